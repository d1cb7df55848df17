// The probe and map update of one side from the reference nails: probe types that fit each
// reference nail, and map points numbered after the nails with runs and tips.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/IUnit.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <testbench/ISignFootPad.h>

#include <algorithm>

#include "refertest/Function_ReferTest.h"
#include "refertest/MapRuns.h"
#include "res/FixturedeskResource.h"

namespace {

// These values are compared with the usage of a database entry and passed to GetUsageName, so they
// must follow the numbering of the probe database.
constexpr int kPinKindPart = 0;
constexpr int kPinKindNotPart = 1;
constexpr int kPinKindDipNotAssembled = 3;

/// Whether the size passes the range: 0 passes any range, a range of 0 to 0 takes any size.
bool SizeFits(int nSize, int nMin, int nMax) {
  // The upper bound is exclusive: a range of 30 to 50 takes 30 but not 50, so a neighbouring range
  // of 50 to 80 does not compete for the same size.
  return nSize == 0 || (nMin == 0 && nMax == 0) || (nMin <= nSize && nSize < nMax);
}

bool IsRightAngle(float fAngle) {
  // The fraction is dropped before the test, so 0, 270 and 90.4 pass while 45 does not.
  return static_cast<int>(fAngle) % 90 == 0;
}

/// The smaller side of the pad's aperture as a probe sees it: a masked pad at a right angle
/// offers its access rectangle, a turned aperture its extent turned back.
int PadSize(IPad* pPad, IDCodeManager* pApertures) {
  LONG nWidth = 0;
  LONG nHeight = 0;
  float fAngle = 0.0f;
  const int nDCode = pPad->GetDCode();
  // An unknown size is returned as 0, which SizeFits lets through every range, so such a pad is
  // typed by its nail type and usage alone.
  if (pApertures == nullptr || !pApertures->GetDCodeInfo(nDCode, &nWidth, &nHeight, nullptr, nullptr, nullptr, &fAngle))
    return 0;
  RECT rc{};
  if (IsRightAngle(fAngle)) {
    // When the pad gives no access rectangle, the aperture's own size stays in use.
    if (pPad->IsMask() && pPad->GetAccessRect(&rc)) {
      nWidth = rc.right - rc.left;
      nHeight = rc.bottom - rc.top;
    }
  } else if (pApertures->GetRotatedExtent(nDCode, -IMath::Long(fAngle), &rc)) {
    nWidth = rc.right - rc.left;
    nHeight = rc.bottom - rc.top;
  }
  // The smaller side limits the probe: a pad of 60 by 40 counts as 40.
  return static_cast<int>(std::min(nWidth, nHeight));
}

/// The smaller side of the pad's hole; 0 without one.
int HoleSize(IPad* pPad) {
  int cx = 0;
  int cy = 0;
  if (!pPad->GetHole(nullptr, &cx, &cy)) return 0;
  return std::min(cx, cy);
}

}  // namespace

// Returns the index within the row of the first entry that fits, or -1. Where ranges overlap, the
// order of the database therefore decides.
int CFunction_ReferTest::FindProbeType(IProbeDB* pDatabase, int nRow, int nNailType, int nPinKind, int nPadSize,
                                       int nHoleSize) {
  if (pDatabase == nullptr) return -1;
  PROBE_TYPE_ENTRY entry;
  for (int i = 0; i < pDatabase->GetProbeCount(nRow); ++i) {
    // The entry is reused between rounds, so after a failed read it must not be tested: it could
    // still hold the previous type.
    if (!pDatabase->GetProbeType(nRow, i, &entry)) continue;
    if (entry.nTypeNo != nNailType || entry.nUsage != nPinKind) continue;
    if (SizeFits(nPadSize, entry.nMinPad, entry.nMaxPad) && SizeFits(nHoleSize, entry.nMinHole, entry.nMaxHole))
      return i;
  }
  return -1;
}

// The plain count starts at 1 before any unit is looked at, so two plain units and one mirrored
// one give 3 and 1. Deleted units do not count.
void CFunction_ReferTest::CountUnits(ILayerList* pLayers, int& nPlain, int& nMirrored) {
  nPlain = 1;
  nMirrored = 0;
  for (int i = 0; i < pLayers->GetUnitCount(TRUE); ++i) {
    IUnit* pUnit = pLayers->GetUnit(i);
    if (pUnit == nullptr || pUnit->IsDeleted()) continue;
    ++(pUnit->IsMirrored() ? nMirrored : nPlain);
  }
}

// Rebuilds the pad-to-nail map that UpdateProbesFromRef and UpdateMapFromRef look up, so it has to
// run before them. Entry i of matched belongs to entry i of items; if a pad appears twice, the
// later nail wins.
void CFunction_ReferTest::LinkPadsToRef(REF_SIDE& side) {
  side.itemOfPad.clear();
  for (INT_PTR i = 0; i < side.matched.GetSize(); ++i)
    if (side.matched[i] != nullptr)
      side.itemOfPad[static_cast<IFeature*>(static_cast<IPad*>(side.matched[i]))] =
          static_cast<ITestPad*>(side.items[i]);
}

// Gives each probe on a pad with a reference nail the database type that fits its nail type, pin
// kind, pad size and hole size. A probe without a fitting type keeps the one it has and is
// reported.
void CFunction_ReferTest::UpdateProbesFromRef(REF_SIDE& side, IProbeDB* pDatabase) {
  IProbeList* pProbes = side.pLayer->GetProbeList();
  auto* pRoot = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  if (pProbes == nullptr || pRoot == nullptr) return;
  pProbes->SyncTestPointProbes(side.pLayer, FALSE);
  CQvRef<ISignFootPad> signs(CreateISignFootPad());
  if (signs) {
    signs->Create(pRoot, m_pCreateObj);
    signs->ResetSigns(0);
    signs->SignFootPads(0, nullptr, 1, m_bAnalyzePartSetup ? 2 : 1, 0, 100, FALSE, FALSE);
  }
  IDCodeManager* pApertures = side.pLayer->GetDCodeManager();
  for (int i = 0; i < pProbes->GetProbeCount(); ++i) {
    IProbe* pProbe = pProbes->GetProbe(i);
    auto* pPad = dynamic_cast<IPad*>(pProbe->GetAttached());
    const auto found = pPad != nullptr ? side.itemOfPad.find(pPad) : side.itemOfPad.end();
    // A probe whose pad took no reference nail has nothing to be typed after.
    if (found == side.itemOfPad.end()) continue;
    // The pad's sign is read from its item data, so the signing above has to be finished before
    // this loop.
    const int nSign = pPad->GetItemData();
    const int nRow = pProbe->GetType();
    int nPinKind = nSign == 0 ? kPinKindNotPart : kPinKindPart;
    // Sign 0 means no component pin and sign 1 a component pin. Any other sign also counts as a
    // component pin, except on a probe that is not SMD while the part setup is analyzed: there a
    // sign of 2 selects the not-assembled kind.
    if (nRow != PROBE_KIND_SMD && nSign != 0 && m_bAnalyzePartSetup && nSign != 1) nPinKind = kPinKindDipNotAssembled;
    // An SMD probe gets hole size 0, which fits every hole range.
    const int nHoleSize = nRow == PROBE_KIND_SMD ? 0 : HoleSize(pPad);
    const int nNailType = found->second->GetPadType();
    const int nType = FindProbeType(pDatabase, nRow, nNailType, nPinKind, PadSize(pPad, pApertures), nHoleSize);
    if (nType >= 0) {
      pProbe->SetTypeIndex(nType);
      continue;
    }
    CString sRow;
    CString sKind;
    // A missing database also ends here, since FindProbeType then returns -1; the line is written
    // with both names empty.
    if (pDatabase != nullptr) {
      pDatabase->GetKindName(&sRow, nRow);
      pDatabase->GetUsageName(&sKind, nPinKind);
    }
    CString sLine;
    sLine.Format(FixturedeskString(IDS_NO_PROBE_IN_DATABASE), sRow.GetString(), nNailType, sKind.GetString());
    if (m_pOutputWnd != nullptr) m_pOutputWnd->OutputText(sLine, side.pLayer, pProbe);
  }
}

// Numbers the map points after their nails; the lines and tips follow only when the tips are to be
// tidied.
void CFunction_ReferTest::UpdateMapFromRef(REF_SIDE& side, IFunctionModuleInfo* pInfo) {
  IMapManager* pMap = side.pLayer->GetMapManager();
  if (pMap == nullptr) return;
  // Clearing has to come before CheckTargets, because the loop below numbers the points the
  // manager holds after that call.
  if (m_bTidyStepText) pMap->RemoveAll();
  int nPlain = 1;
  int nMirrored = 0;
  CountUnits(m_pGraphicData->GetLayerList(), nPlain, nMirrored);
  pMap->CheckTargets(side.pLayer, FALSE, nullptr, nPlain, nMirrored);
  std::vector<MAP_RUN_POINT> points;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    IFeature* pOwner = pPt->GetOwner();
    if (pPt->IsDeleted() || pOwner == nullptr) continue;
    // A point whose pad took no reference nail keeps its number and gets no run.
    const auto found = side.itemOfPad.find(pOwner);
    if (found == side.itemOfPad.end()) continue;
    pPt->SetNumber(found->second->GetNo());
    points.push_back({pPt, found->second->GetNo()});
  }
  if (points.empty() || !m_bTidyStepText) return;
  CPtrArray tips;
  JoinMapRuns(points, m_nStepText, pMap, m_pCreateObj, tips);
  // The second list of points bypasses JoinMapRuns: its live, numbered points get a tip but no run
  // line, and they follow the run tips in the array.
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i)
    if (IMapPt* pPt = pMap->GetMapPt2(i); !pPt->IsDeleted() && pPt->GetNumber() != -1) tips.Add(pPt);
  PlaceMapTips(tips, pMap, pInfo);
}
