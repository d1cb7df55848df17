// Walks the live pads of the positive logic layers of one side layer.
#pragma once

#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>

namespace testability {

template <class F>
void ForEachLivePad(IPhysicLayer* pLayer, F f) {
  if (!pLayer) return;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (!pLogic || pLogic->GetPolarity() == 0) continue;
    for (int j = 0; j < pLogic->GetPadCount(); ++j) {
      IPad* pPad = pLogic->GetPad(j);
      if (pPad && !pPad->IsDeleted()) f(pPad);
    }
  }
}

/// The pads with a test point.
template <class F>
void ForEachTestPad(IPhysicLayer* pLayer, F f) {
  ForEachLivePad(pLayer, [&f](IPad* pPad) {
    if (pPad->GetTestPoint(nullptr)) f(pPad);
  });
}

}  // namespace testability
