// The synthetic board of the drawing benchmarks: pads and lines, half each, spread over 8
// visible graphic layers on a square grid 2540 units (25.4 mil) apart. Any layer list takes
// it: a drawing test board's or a real board root's.
#pragma once

#include <boardkeep/ILayerList.h>

#include "DrawBoard.h"

namespace benchboard {

constexpr int kLayers = 8;

/// Fills the list with nFeatures pads and lines; the side of the square they cover.
inline int FillSyntheticBoard(ILayerList* pList, int nFeatures) {
  const int nPerLayer = nFeatures / kLayers / 2;
  int nSide = 1;
  while (nSide * nSide < nPerLayer) nSide++;
  for (int l = 0; l < kLayers; l++) {
    IPhysicLayer* pLayer = bktest::CDrawBoard::AddLayerTo(pList, l % 2 == 0 ? LAYER_TYPE_TOP : LAYER_TYPE_SIGNAL,
                                                          0x0000FF + l * 0x100000, 0x00FF00 + l * 0x10);
    for (int i = 0; i < nPerLayer; i++) {
      const POINT c = {(i % nSide) * 2540 + l * 300, (i / nSide) * 2540 + l * 300};
      bktest::CDrawBoard::AddPad(pLayer, c, i % 97);
      bktest::CDrawBoard::AddLine(pLayer, c, {c.x + 2000, c.y + 1200}, i % 97);
    }
  }
  return nSide * 2540;
}

}  // namespace benchboard
