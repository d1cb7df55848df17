// The live pads of a copper layer's positive logic layers, in logic-layer and pad order.
#pragma once

#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>

template <typename Visit>
void ForEachLivePad(IPhysicLayer* pLayer, Visit visit) {
  if (pLayer == nullptr) return;
  for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    if (pLogic == nullptr || pLogic->GetPolarity() == 0) continue;
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      if (pPad != nullptr && !pPad->IsDeleted()) visit(pPad);
    }
  }
}
