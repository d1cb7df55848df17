// The ICT rules of the redundant-pad removal: component pins are marked before each layer's
// pass and win every comparison they take part in.
#include <IFunctionModuleInfo.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <testforge/IctRemoveRedundantPads.h>

#include <new>

// Protects component pins while redundant pads are removed from a layer. The marking step puts
// PIN_MARK into the item data of the layer's pins, the comparison picks which of two pads has
// priority, and CanDelete refuses marked pads. Marking therefore has to come first; without a part
// manager no pin is protected.
void CFunction_IctRemoveRedundantPads::PrevDoRemove_Layer(IPhysicLayer* pLayer, IFunctionModuleInfo* pInfo) {
  auto* pData = pInfo ? dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData()) : nullptr;
  IPartManager* pParts = pData ? pData->GetPartManager() : nullptr;
  if (!pParts) return;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (!pPart || pPart->IsDeleted()) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      if (pPart->GetPinLayer(j) != pLayer) continue;
      IFeature* pPin = pPart->GetPin(j, nullptr);
      // Or-ed in so that the other bits of the item data survive.
      if (pPin) pPin->SetItemData(pPin->GetItemData() | PIN_MARK);
    }
  }
}

// TRUE means A has priority. Pin, mask and test point decide in that order, and the level counts
// only when all three agree: 5 against 5 gives TRUE, 4 against 5 FALSE.
BOOL CFunction_IctRemoveRedundantPads::DoRemove_SameDCodePads_LevelPrior(IPad* pA, int nLevelA, IPad* pB, int nLevelB) {
  const bool bPinA = (nLevelA & PIN_MARK) != 0;
  if (bPinA != ((nLevelB & PIN_MARK) != 0)) return bPinA;
  const bool bMaskA = pA->IsMask() != 0;
  if (bMaskA != (pB->IsMask() != 0)) return bMaskA;
  const bool bTestA = pA->GetTestPoint(nullptr) != 0;
  if (bTestA != (pB->GetTestPoint(nullptr) != 0)) return bTestA;
  return (nLevelA & 0xFFFF) >= (nLevelB & 0xFFFF);
}

BOOL CFunction_IctRemoveRedundantPads::CanDelete(IPad* pPad) {
  return (pPad->GetItemData() & PIN_MARK) == 0;
}

IFunctionModule* CreateFunction_IctRemoveRedundantPads() {
  // Gives null instead of throwing when memory runs out.
  return new (std::nothrow) CFunction_IctRemoveRedundantPads;
}
