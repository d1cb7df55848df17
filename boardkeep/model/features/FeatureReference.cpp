// The feature reference record of pins, map-point owners and probe targets.
#include "model/features/FeatureReference.h"

#include <base/Archive.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/ICorekit.h>

// Stores a pad as a position and logic-layer pair and resolves that pair back to a pad on load.
BOOL SerializePadReference(CArchive& ar, IPhysicLayer* pLayer, IFeature*& pPad) {
  UINT nVersion = 0;
  if (!ICorekit::Serialize_Version(ar, 0, nVersion)) return FALSE;
  if (ar.IsStoring()) {
    const LONGLONG nFound = (pPad != nullptr && pLayer != nullptr) ? pLayer->FindFeature(pPad) : -1;
    // The low 32 bits hold the position and the high ones the logic layer: 0x0000000200000005 is
    // position 5 in layer 2.
    const int nPosition = nFound == -1 ? -1 : static_cast<int>(nFound & 0xFFFFFFFF);
    const int nLogic = nFound == -1 ? -1 : static_cast<int>(nFound >> 32);
    ar << nPosition << nLogic;
    return TRUE;
  }
  int nPosition = -1;
  int nLogic = -1;
  ar >> nPosition >> nLogic;
  pPad = nullptr;
  if ((nPosition == -1 && nLogic == -1) || pLayer == nullptr) return TRUE;
  IFeature* pFeature = pLayer->GetFeatureAt(nPosition, nLogic);
  // A pair that leads to nothing, or to something other than a pad, still counts as a successful
  // load and leaves pPad null.
  if (pFeature == nullptr || pFeature->GetTypeCode() != OBJ_PAD) return TRUE;
  pFeature->AddRef();
  pPad = pFeature;
  return TRUE;
}
