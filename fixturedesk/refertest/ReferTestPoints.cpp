// The test-point reference: the board pads under the reference nails take test points and kinds.
#include <IOutputWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IPad.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <corekit/IMath.h>
#include <fixturedesk/SelectTestPt.h>
#include <strakel/SearchPadByPos.h>

#include <array>

#include "refertest/Function_ReferTest.h"
#include "res/FixturedeskResource.h"
#include "refertest/CompareShared.h"

namespace {

// An item with this number makes its pad a backup point, whatever its net already holds.
constexpr int kBackupNumber = 32000;
// TestPointKind returns one of these four values, and MatchRefItems stores it in the pad's ext
// int.
constexpr int kKindFirst = 0;
constexpr int kKindAssistant = 1;
constexpr int kKindSecond = 2;
constexpr int kKindBackup = 3;

// Feet pass through here as well as pads. Number -1 marks an item without a nail, so it takes no
// part in the reference.
bool IsReferenceItem(ITestPad* pItem) {
  return !pItem->IsDeleted() && pItem->GetNo() != -1;
}

}  // namespace

// Clears the referenced sides first, then matches top before bottom, then numbers the second
// lists. The result is FALSE if either side failed, though the other side is still carried out.
BOOL CFunction_ReferTest::ReferTestPts(IFunctionModuleInfo* pInfo, BOOL bProbe, BOOL bMapNo) {
  OutputLine("----" + FixturedeskString(IDS_TEST_POINT_REFERENCE) + "----");
  std::array<REF_SIDE, 2> sides;
  sides[0].pLayer = m_pTopLayer;
  sides[0].pTestLayer = m_pTopTestLayer;
  sides[1].pLayer = m_pBotLayer;
  sides[1].pTestLayer = m_pBotTestLayer;
  // Only a side that is referenced gives up its test points: the other keeps its own.
  for (const REF_SIDE& side : sides)
    if (side.pLayer != nullptr && side.pTestLayer != nullptr)
      CFunction_SelectTestPt::ClearSideTestPoints(side.pLayer, m_bTidyStepText);
  // One record serves both sides, so a net given its first nail on top is already known when the
  // bottom is matched.
  NET_RECORD netRecord;
  BOOL bResult = TRUE;
  const char* const names[] = {"(TOP)", "(BOTTOM)"};
  for (size_t i = 0; i < sides.size(); ++i) {
    if (sides[i].pLayer == nullptr || sides[i].pTestLayer == nullptr) continue;
    if (ReferTestPts_Side(pInfo, sides[i], netRecord, bProbe, bMapNo)) continue;
    OutputLine(FixturedeskString(IDS_FAIL_REFER_PROBE) + names[i]);
    bResult = FALSE;
  }
  IMapManager* pTopMap = m_pTopLayer != nullptr ? m_pTopLayer->GetMapManager() : nullptr;
  IMapManager* pBotMap = m_pBotLayer != nullptr ? m_pBotLayer->GetMapManager() : nullptr;
  // Runs after both sides, because each map is numbered against the other one; the partner passed
  // may be null.
  if (pTopMap != nullptr) pTopMap->NumberSecondList(pBotMap);
  if (pBotMap != nullptr) pBotMap->NumberSecondList(pTopMap);
  return bResult;
}

// The order matters: matching fills side.matched from side.items, and linking, probes and map come
// after it. A failed match returns before any of them runs.
BOOL CFunction_ReferTest::ReferTestPts_Side(IFunctionModuleInfo* pInfo, REF_SIDE& side, NET_RECORD& netRecord,
                                            BOOL bProbe, BOOL bMapNo) {
  CollectRefItems_Layer(side.pTestLayer, side.items);
  if (!MatchRefItems(pInfo, side, netRecord)) return FALSE;
  LinkPadsToRef(side);
  if (bProbe) {
    OutputLine(FixturedeskString(IDS_UPDATE_PROBE_INFO));
    // The cast gives null when the graphic data is of another kind, and the update then gets a
    // null probe database.
    auto* pIct = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
    UpdateProbesFromRef(side, pIct != nullptr ? pIct->GetProbeDB() : nullptr);
  }
  if (bMapNo) {
    OutputLine(FixturedeskString(IDS_UPDATE_MAP_INFO));
    UpdateMapFromRef(side, pInfo);
  }
  return TRUE;
}

// Appends to items without clearing it, pads before feet. That order decides which nail reaches a
// net or a pad first in MatchRefItems.
void CFunction_ReferTest::CollectRefItems_Layer(ITestLayer* pTestLayer, CPtrArray& items) {
  for (int i = 0; i < pTestLayer->GetTestPadCount(); ++i)
    if (ITestPad* pPad = pTestLayer->GetTestPad(i); IsReferenceItem(pPad)) items.Add(pPad);
  for (int i = 0; i < pTestLayer->GetTestPartCount(); ++i) {
    ITestPart* pPart = pTestLayer->GetTestPart(i);
    if (pPart->IsDeleted()) continue;
    for (int f = 0; f < pPart->GetFootCount(); ++f)
      if (ITestFoot* pFoot = pPart->GetFoot(f); IsReferenceItem(pFoot)) items.Add(pFoot);
  }
}

// Prefers the first candidate with a net, falls back to the first candidate, and gives null for an
// empty list.
IPad* CFunction_ReferTest::FindNetPad(CPtrArray& candidates) {
  for (INT_PTR i = 0; i < candidates.GetSize(); ++i)
    if (auto* pPad = static_cast<IPad*>(candidates[i]); pPad->GetNet() != -1) return pPad;
  return candidates.GetSize() > 0 ? static_cast<IPad*>(candidates[0]) : nullptr;
}

// The first nail seen on a net is recorded as its first. If net 5 meets nails 12, 12 and 40, the
// kinds are first, assistant and second. A backup nail returns before the lookup, so it never
// claims the net.
int CFunction_ReferTest::TestPointKind(int nNumber, int nNet, NET_RECORD& netRecord) {
  if (nNumber == kBackupNumber) return kKindBackup;
  const auto first = netRecord.find(nNet);
  if (first == netRecord.end()) {
    netRecord.emplace(nNet, nNumber);
    return kKindFirst;
  }
  return first->second == nNumber ? kKindAssistant : kKindSecond;
}

// Walks the items in order and gives each usable one a board pad. FALSE comes only from a failed
// index, before any pad is changed.
BOOL CFunction_ReferTest::MatchRefItems(IFunctionModuleInfo*, REF_SIDE& side, NET_RECORD& netRecord) {
  CSearchPadByPos index(m_pCreateObj, 0);
  if (!index.Create(side.pLayer, kCell, kCell)) return FALSE;
  const CString sSide = SidePrefix(side.pLayer->GetLayerType() == LAYER_TYPE_TOP);
  side.matched.RemoveAll();
  // Entry i of matched belongs to entry i of items; an ignored item keeps the null set here.
  side.matched.SetSize(side.items.GetSize());
  std::array<CPtrArray, 3> ignored;  // no pad, pad without net, pad already taken
  CPtrArray offsetItems;
  CArray<int, int> offsets;
  int nCount = 0;
  CPtrArray candidates;
  for (INT_PTR i = 0; i < side.items.GetSize(); ++i) {
    auto* pItem = static_cast<ITestPad*>(side.items[i]);
    POINT at{};
    pItem->GetCenter(&at);
    candidates.RemoveAll();
    IPad* pPad = index.SearchPad(at, &candidates);
    // Pads can overlap at one position, so a hit without a net gives way to a candidate that has
    // one.
    if (pPad != nullptr && pPad->GetNet() == -1) pPad = FindNetPad(candidates);
    if (pPad == nullptr) {
      ignored[0].Add(pItem);
      continue;
    }
    if (pPad->GetNet() == -1) {
      ignored[1].Add(pItem);
      continue;
    }
    // The pad was taken by an earlier nail, which keeps it. Old points must therefore be cleared
    // before matching.
    if (pPad->GetTestPoint(nullptr)) {
      ignored[2].Add(pItem);
      continue;
    }
    // The test point goes to the nail's position, not to the pad's centre.
    pPad->SetTestPoint(&at);
    POINT centre{};
    pPad->GetCenter(&centre);
    const LONG nOffset = IMath::CalDisp(&at, &centre);
    // A nail beyond the tolerance is listed but still matched and counted.
    if (nOffset > m_nNailTor) {
      offsetItems.Add(pItem);
      offsets.Add(nOffset);
    }
    pPad->SetExtInt(TestPointKind(pItem->GetNo(), pPad->GetNet(), netRecord));
    side.matched[i] = pPad;
    ++nCount;
  }
  CString sLine;
  sLine.Format("%s%s: %d", sSide.GetString(), FixturedeskString(IDS_TEST_POINT_REFERENCE).GetString(), nCount);
  OutputLine(sLine);
  // Same order as the three ignored lists; each title is a format that takes the count.
  const UINT titles[] = {IDS_NAIL_IGNORED_NO_PAD, IDS_NAIL_IGNORED_NO_NET, IDS_NAIL_IGNORED_OVERLAPPED};
  for (size_t l = 0; l < ignored.size(); ++l) {
    if (ignored[l].GetSize() == 0) continue;
    sLine.Format(FixturedeskString(titles[l]), static_cast<int>(ignored[l].GetSize()));
    OutputLine(sSide + sLine);
    for (INT_PTR k = 0; k < ignored[l].GetSize(); ++k) {
      auto* pItem = static_cast<ITestPad*>(ignored[l][k]);
      sLine.Format("%d", pItem->GetNo());
      OutputEntry(static_cast<int>(k + 1), sLine, side.pTestLayer, pItem);
    }
  }
  if (!m_bCompareTestPos) OutputNailPosDiff(offsetItems, offsets, side.pTestLayer, FALSE);
  return TRUE;
}

// distances[k] must belong to items[k]. Every item goes to the output window, and the table row is
// written only when BeginSection opened a table.
void CFunction_ReferTest::OutputNailPosDiff(CPtrArray& items, CArray<int, int>& distances, ITestLayer* pTestLayer,
                                            BOOL bReport) {
  if (items.GetSize() == 0) return;
  CString sTitle;
  sTitle.Format(FixturedeskString(IDS_NAIL_POS_DIFF), static_cast<int>(items.GetSize()));
  const BOOL bTable = BeginSection(SidePrefix(pTestLayer == m_pTopTestLayer) + sTitle,
                                   {IDS_NUMBER, IDS_NAIL_NO, IDS_OFFSET, IDS_XY, IDS_NET}, bReport);
  CString sText;
  for (INT_PTR k = 0; k < items.GetSize(); ++k) {
    auto* pItem = static_cast<ITestPad*>(items[k]);
    const CString sOffset = LengthText(distances[k]);
    sText.Format("%-5d [%s]", pItem->GetNo(), sOffset.GetString());
    OutputEntry(static_cast<int>(k + 1), sText, pTestLayer, pItem);
    if (!bTable) continue;
    POINT at{};
    pItem->GetCenter(&at);
    CString sEntry;
    CString sNumber;
    sEntry.Format("%d", static_cast<int>(k + 1));
    sNumber.Format("%d", pItem->GetNo());
    WriteRow({sEntry, sNumber, sOffset, PositionText(at), RefNetName(pItem->GetNet())});
  }
  EndSection(bTable);
}
