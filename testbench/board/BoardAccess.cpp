// The board reads shared by the marker and the net statistics.
#include "board/BoardAccess.h"

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>

// Reads board objects for callers that go on to index per-net arrays or use a concrete type. An
// object's kind is tested before it is downcast, and a missing layer, a deleted pin or an
// out-of-range net becomes null or -1, so the caller has one value to test. The part helpers other
// than IsLivePart and LivePartCount use their part pointer directly, so IsLivePart has to come
// first.
IIctPhysicLayer* FindSideLayer(IIctGraphicData* pRoot, int nType) {
  ILayerList* pLayers = pRoot != nullptr ? pRoot->GetLayerList() : nullptr;
  if (pLayers == nullptr) return nullptr;
  const int nIndex = pLayers->FindLayerByType(nType);
  if (nIndex < 0) return nullptr;
  ILayer* pLayer = pLayers->GetLayer(nIndex);
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return nullptr;
  return static_cast<IIctPhysicLayer*>(pLayer);
}

IPad* LivePinPad(IPart* pPart, int i, int* pValue) {
  // The value is requested before the pin is checked, so it belongs to a usable pad only when the
  // result is not null.
  IFeature* pPin = pPart->GetPin(i, pValue);
  if (pPin == nullptr || pPin->IsDeleted() || pPin->GetTypeCode() != OBJ_PAD) return nullptr;
  return static_cast<IPad*>(pPin);
}

bool IsLivePart(IPart* pPart) {
  return pPart != nullptr && !pPart->IsDeleted();
}

bool IsTestPointClass(IPart* pPart) {
  return pPart->GetPartClass() == PART_CLASS_TEST_POINT;
}

bool IsOnSideLayer(IPart* pPart, IPhysicLayer* pTop, IPhysicLayer* pBottom) {
  return (pTop != nullptr && pPart->IsOnLayer(pTop)) || (pBottom != nullptr && pPart->IsOnLayer(pBottom));
}

int LivePartCount(IPartManager* pParts) {
  if (pParts == nullptr) return 0;
  int nLive = 0;
  for (int i = 0; i < pParts->GetPartCount(); ++i) nLive += IsLivePart(pParts->GetPart(i)) ? 1 : 0;
  return nLive;
}

bool HasHole(IPad* pPad) {
  return pPad->GetHole(nullptr, nullptr, nullptr) != FALSE;
}

int CheckedNet(IGraphicFeature* pFeature, int nNetCount) {
  const int nNet = pFeature->GetNet();
  // With 5 nets, 0 to 4 pass unchanged, while 5 and -2 both give -1.
  return nNet >= 0 && nNet < nNetCount ? nNet : -1;
}
