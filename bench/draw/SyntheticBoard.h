// The synthetic board of the drawing benchmarks: pads and lines spread over 8 layers on a square
// grid, half pads and half lines, with the drawing engine that shows it.
#pragma once

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>

#include "DrawBoard.h"

namespace bench {

constexpr int LAYERS = 8;

struct Board {
  explicit Board(int nFeatures) : pBoard(new bktest::CDrawBoard) {
    // Half pads, half lines, on a square grid 2540 units (25.4 mil) apart.
    const int nPerLayer = nFeatures / LAYERS / 2;
    int nSide = 1;
    while (nSide * nSide < nPerLayer) nSide++;
    nExtent = nSide * 2540;
    for (int l = 0; l < LAYERS; l++) {
      IPhysicLayer* pLayer = pBoard->AddLayer(l % 2 == 0 ? LAYER_TYPE_TOP : LAYER_TYPE_SIGNAL, 0x0000FF + l * 0x100000,
                                              0x00FF00 + l * 0x10);
      for (int i = 0; i < nPerLayer; i++) {
        const POINT c = {(i % nSide) * 2540 + l * 300, (i / nSide) * 2540 + l * 300};
        bktest::CDrawBoard::AddPad(pLayer, c, i % 97);
        bktest::CDrawBoard::AddLine(pLayer, c, {c.x + 2000, c.y + 1200}, i % 97);
      }
    }
    pDraw = GetICreateGraphicObj()->CreateDraw();
  }
  ~Board() {
    pDraw->Release();
    pBoard->Release();
  }
  bktest::CDrawBoard* pBoard;
  IDraw* pDraw = nullptr;
  int nExtent = 0;
};

}  // namespace bench
