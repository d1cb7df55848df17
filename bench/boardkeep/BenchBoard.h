// The synthetic board of the archive benchmarks: nFeatures pads and lines spread over 8 graphic
// layers, 10,000 two-pin components on the first layer and 50,000 named nets. Other benchmarks
// (the viewer's start) build the same board.
#pragma once

#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>

namespace benchboard {

constexpr int kLayers = 8;
constexpr int kNets = 50'000;
constexpr int kComponents = 10'000;

inline IIctGraphicData* NewRoot() {
  return static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
}

// nFeatures pads and lines, half each, on 8 layers of one logic layer each.
inline void FillBoard(IIctGraphicData* pRoot, int nFeatures) {
  for (int nLayer = 0; nLayer < kLayers; ++nLayer) {
    auto* pLayer = static_cast<IPhysicLayer*>(pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    const int nDCode = pLayer->GetDCodeManager()->AddCircle(1000 + nLayer, -1, 0);
    ILogicLayer* pLogic = pLayer->AddLogicLayer();
    const int nPerLayer = nFeatures / kLayers / 2;
    for (int i = 0; i < nPerLayer; ++i) {
      IPad* pPad = pLogic->AddPad();
      pPad->SetCenterAndDCode(POINT{i * 50, nLayer * 10}, nDCode);
      pPad->SetNet(i % kNets);
      ILine* pLine = pLogic->AddLine();
      pLine->Set(POINT{i * 50, 0}, POINT{i * 50 + 40, 300}, nDCode);
      pLine->SetNet(i % kNets);
    }
  }
  auto* pFirst = static_cast<IPhysicLayer*>(pRoot->GetLayerList()->GetLayer(0));
  ILogicLayer* pPads = pFirst->GetLogicLayer(0);
  for (int i = 0; i < kComponents && 2 * i + 1 < pPads->GetPadCount(); ++i) {
    IPart* pPart = pRoot->GetPartManager()->CreatePart(nullptr);
    CString sName;
    sName.Format("U%d", i);
    pPart->SetName(sName);
    pPart->AddPin(pPads->GetPad(2 * i), 1, pFirst);
    pPart->AddPin(pPads->GetPad(2 * i + 1), 2, pFirst);
  }
  pRoot->SetNetCount(kNets);
  for (int i = 0; i < kNets; ++i) {
    CString s;
    s.Format("NET%d", i);
    pRoot->SetNetName(i, s);
  }
}

}  // namespace benchboard
