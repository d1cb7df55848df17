// Reading the test objects that graphic layers of older files carried.
#include "model/ict/LegacyTestObjects.h"

#include <apertory/IDCodeManager.h>
#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <common/QvRef.h>

namespace {

// Old pad records: 0 without aperture size and shape, 1 with them.
constexpr int kPadVersion = 1;
constexpr int kPartVersion = 0;
// Version 1 added the foot's name, version 2 the other-side value.
constexpr int kFootVersion = 2;
// Version-0 pads were round, 2000 units across.
constexpr LONG kOldPadSize = 2000;
constexpr int kShapeRound = 1;
// Feet become square apertures of this size.
constexpr LONG kFootSize = 1000;
// The smallest records: a version-0 pad, a part without feet (empty name), a version-0 foot.
constexpr UINT kMinLegacyPadBytes = 20;
// One byte for the empty name's length, 4 for the angle, 16 dropped bytes and 4 for the foot count
// make 25.
constexpr UINT kMinLegacyPartBytes = 25;
// A point of 8 bytes and three integers of 4 make 20.
constexpr UINT kMinLegacyFootBytes = 20;

// The caller owns the new layer and must release it or hand it on.
ITestLayer* NewTestLayerLike(ILayer* pSource) {
  ITestLayer* pLayer = GetICreateGraphicObj()->CreateTestLayer();
  if (pLayer == nullptr) return nullptr;
  CString sName;
  pLayer->SetName(*pSource->GetName(&sName));
  pLayer->SetLineColor(pSource->GetLineColor());
  pLayer->SetPadColor(pSource->GetPadColor());
  return pLayer;
}

// Gives the layer to the caller when the slot is free; releases it otherwise.
void HandBack(ITestLayer* pLayer, ILayer** ppReplacement) {
  if (ppReplacement != nullptr && *ppReplacement == nullptr) {
    *ppReplacement = pLayer;
    return;
  }
  pLayer->Release();
}

BOOL ReadPads(CArchive& ar, ITestLayer* pLayer, int nCount, int nVersion) {
  IDCodeManager* pApertures = pLayer->GetDCodeManager();
  for (int i = 0; i < nCount; ++i) {
    POINT ptCenter;
    int nNo = 0;
    int nType = 0;
    int nNet = 0;
    ar >> ptCenter >> nNo >> nType >> nNet;
    // These defaults stand for version-0 records, which carry neither field; later records
    // overwrite both.
    POINT size = {kOldPadSize, kOldPadSize};
    int nShape = kShapeRound;
    if (nVersion >= 1) ar >> size >> nShape;
    ITestPad* pPad = pLayer->CreateTestPad();
    if (pPad == nullptr) return FALSE;
    pPad->SetCenter(ptCenter);
    pPad->SetNet(nNet);
    pPad->SetNo(nNo);
    pPad->SetPadType(nType);
    pPad->SetMask(1);
    // A round pad takes its diameter from size.x alone; any other shape value becomes a rectangle
    // of size.x by size.y.
    pPad->SetDCode(nShape == kShapeRound ? pApertures->AddCircle(size.x, -1, 0)
                                         : pApertures->AddRect(size.x, size.y, 0.0f, -1, 0));
  }
  return TRUE;
}

BOOL ReadFoot(CArchive& ar, ITestLayer* pLayer, ITestPart* pPart, int nVersion) {
  POINT pt;
  int nFootNo = 0;
  int nNet = 0;
  int nDropped = 0;
  // The last integer has no use here but must be read, or the fields after it would be taken from
  // the wrong place.
  ar >> pt >> nFootNo >> nNet >> nDropped;
  CString sName;
  int nOtherSide = 0;
  if (nVersion >= 1) ar >> sName;
  if (nVersion >= 2) ar >> nOtherSide;
  ITestFoot* pFoot = pPart->CreateFoot();
  if (pFoot == nullptr) return FALSE;
  pFoot->SetCenter(pt);
  pFoot->SetFootNo(nFootNo);
  pFoot->SetNet(nNet);
  pFoot->SetName(sName);
  pFoot->SetOtherSide(nOtherSide);
  pFoot->SetDCode(pLayer->GetDCodeManager()->AddRect(kFootSize, kFootSize, 0.0f, -1, 0));
  pFoot->SetMask(1);
  return TRUE;
}

BOOL ReadPart(CArchive& ar, ITestLayer* pLayer) {
  CString sName;
  int nAngle = 0;
  BYTE dropped[16];
  ar >> sName >> nAngle;
  // These bytes are passed over to reach the foot count; a short read means the data has ended.
  if (ar.Read(dropped, sizeof(dropped)) != sizeof(dropped)) return FALSE;
  ITestPart* pPart = pLayer->CreateTestPart();
  if (pPart == nullptr) return FALSE;
  pPart->SetNameAndAngle(sName, nAngle);
  int nFeet = 0;
  ar >> nFeet;
  // The version is stored only after a count other than 0, so reading it for a part without feet
  // would eat into the next record.
  if (nFeet != 0) {
    int nVersion = 0;
    ar >> nVersion;
    // The sign is tested before the cast, which would turn -1 into a huge unsigned count.
    if (nFeet < 0 || !ar.CanHold(static_cast<ULONGLONG>(nFeet), kMinLegacyFootBytes)) return FALSE;
    if (nVersion < 0 || nVersion > kFootVersion) return FALSE;
    for (int k = 0; k < nFeet; ++k) {
      if (!ReadFoot(ar, pLayer, pPart, nVersion)) return FALSE;
    }
  }
  // Done last, once the feet and the apertures that size them exist.
  pPart->CalcRect(pLayer->GetDCodeManager());
  return TRUE;
}

// Reads a list head: the count and, when it is not 0, the record version.
BOOL ReadHead(CArchive& ar, UINT nMinBytes, int* pCount, int* pVersion) {
  ar >> *pCount;
  if (*pCount == 0) return TRUE;
  ar >> *pVersion;
  // Checking the count against the remaining data stops a damaged count from driving a long loop
  // of object creation.
  return *pCount > 0 && ar.CanHold(static_cast<ULONGLONG>(*pCount), nMinBytes);
}

}  // namespace

BOOL LoadLegacyTestObjects(CArchive& ar, ILayer* pSource, ILayer** ppReplacement) {
  int nPads = 0;
  int nPadVersion = 0;
  if (!ReadHead(ar, kMinLegacyPadBytes, &nPads, &nPadVersion)) return FALSE;
  if (nPads != 0) {
    if (nPadVersion < 0 || nPadVersion > kPadVersion) return FALSE;
    // The reference holder releases the layer on any early return; Detach gives it up only once
    // all pads are read.
    CQvRef<ITestLayer> layer(NewTestLayerLike(pSource));
    if (!layer || !ReadPads(ar, layer.Get(), nPads, nPadVersion)) return FALSE;
    HandBack(layer.Detach(), ppReplacement);
  }
  int nParts = 0;
  int nPartVersion = 0;
  if (!ReadHead(ar, kMinLegacyPartBytes, &nParts, &nPartVersion)) return FALSE;
  if (nParts == 0) return TRUE;
  if (nPartVersion != kPartVersion) return FALSE;
  // Looked up after the pads were handled: if their layer went into the slot, the parts join it
  // and both end up in one test layer.
  ILayer* pHeld = ppReplacement != nullptr ? *ppReplacement : nullptr;
  // The slot may hold another kind of layer, so the kind is checked before the cast.
  if (pHeld != nullptr && pHeld->GetLayerKind() == LAYER_KIND_TEST) {
    auto* pTest = static_cast<ITestLayer*>(pHeld);
    for (int i = 0; i < nParts; ++i) {
      if (!ReadPart(ar, pTest)) return FALSE;
    }
    return TRUE;
  }
  // Parts are read even when HandBack will release this layer, because the archive must end up
  // behind the block for whatever is read next.
  CQvRef<ITestLayer> layer(NewTestLayerLike(pSource));
  if (!layer) return FALSE;
  for (int i = 0; i < nParts; ++i) {
    if (!ReadPart(ar, layer.Get())) return FALSE;
  }
  HandBack(layer.Detach(), ppReplacement);
  return TRUE;
}
