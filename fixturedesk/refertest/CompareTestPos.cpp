// The test-point position comparison of the reference test: board test points against the
// numbered test pads and feet of the reference job, side by side, with the nail-number
// comparison and the nail-to-nail report of the report file. Also the section helpers that the
// comparison stages share.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/INetName.h>
#include <boardkeep/IPad.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <strakel/HtmlFile.h>
#include <strakel/SearchPadByPos.h>

#include "refertest/Function_ReferTest.h"
#include "res/FixturedeskResource.h"
#include "refertest/CompareShared.h"

namespace {

// Matches the numbered pads and feet of the reference job with the board's test points, first the
// top side and then the bottom, and reports what is left over or differs. Matching a side fills
// m_refMatches, which the net, nail-number and nail-to-nail steps read, so it has to run before
// them. During matching the pads' item data serves as a taken flag; MarkNailNumbers later
// overwrites it and reloads m_nailNumbers for one side's map at a time. Differences go to the
// output pane, and to HTML tables when there is a report.
constexpr int kBackupTestPoint = 3;

POINT ItemPosition(IFeature* pItem) {
  POINT pt = {0, 0};
  static_cast<ITestPad*>(pItem)->GetCenter(&pt);
  return pt;
}

int ItemNo(IFeature* pItem) {
  return static_cast<ITestPad*>(pItem)->GetNo();
}

int ItemNet(IFeature* pItem) {
  return static_cast<ITestPad*>(pItem)->GetNet();
}

POINT PadCentre(IPad* pPad) {
  POINT pt = {0, 0};
  pPad->GetCenter(&pt);
  return pt;
}

// The resource string is itself the format, so it has to take exactly one string argument.
CString Formatted(UINT nId, const CString& sArg) {
  CString s;
  s.Format(FixturedeskString(nId), sArg.GetString());
  return s;
}

CString Counted(UINT nId, INT_PTR nCount) {
  CString s;
  // The count is narrowed to int because a variable argument must have the width its format
  // expects, and INT_PTR can be wider.
  s.Format(FixturedeskString(nId), static_cast<int>(nCount));
  return s;
}

// The names as they are, without "NET%d": the comparison of the nets.
CString RawRefNetName(ITestLayer* pLayer, int nNet) {
  INetName* pNames = pLayer->GetLinkedObject();
  return pNames != nullptr ? pNames->GetName(nNet) : CString();
}

CString RawBoardNetName(IGraphicData* pBoard, int nNet) {
  CString sName;
  pBoard->GetNetName(&sName, nNet);
  return sName;
}

}  // namespace

// Section helpers of the comparison stages.

BOOL CFunction_ReferTest::BeginSectionCells(const CString& sTitle, std::initializer_list<CString> headers) {
  // The title goes to the output pane in either case. The result tells the caller whether a table
  // is open, and the callers here use it to guard WriteRow and hand it on to EndSection.
  OutputLine(sTitle);
  if (m_pHtml == nullptr) return FALSE;
  CString sText = sTitle;
  m_pHtml->WriteString(sText, "");
  m_pHtml->Table_Begin(100);
  WriteRow(headers);
  return TRUE;
}

// Needs a report: m_pHtml is used without a test, so callers check it first.
void CFunction_ReferTest::WriteEmptyLine() {
  CString sEmpty;
  m_pHtml->WriteString(sEmpty, "");
}

void CFunction_ReferTest::WriteStageHeading(const CString& sTitle) {
  OutputLine("----" + sTitle + "----");
  if (m_pHtml == nullptr) return;
  WriteEmptyLine();
  CString s = sTitle;
  m_pHtml->WriteString(s, "");
}

// Gives null for an item that found no pad of its own in CompareTestPos_Side.
IPad* CFunction_ReferTest::MatchedPad(IFeature* pItem) const {
  const auto found = m_refMatches.find(pItem);
  return found != m_refMatches.end() ? static_cast<IPad*>(found->second) : nullptr;
}

// The comparison.

void CFunction_ReferTest::CompareTestPos(IFunctionModuleInfo* pInfo, BOOL bNailToNail) {
  WriteStageHeading(FixturedeskString(IDS_TP_POS_COMPARE));
  // The matches of an earlier run are dropped here, once for both sides; the two side passes then
  // add to the same map.
  m_refMatches.clear();
  CPtrArray topPts;
  CPtrArray botPts;
  if (m_pTopLayer != nullptr) CollectTestPtPads(m_pTopLayer, topPts);
  if (m_pBotLayer != nullptr) CollectTestPtPads(m_pBotLayer, botPts);
  const BOOL bTop = m_pTopLayer != nullptr && m_pTopTestLayer != nullptr;
  const BOOL bBot = m_pBotLayer != nullptr && m_pBotTestLayer != nullptr;
  int nDiff = 0;
  if (bTop) nDiff += CompareTestPos_Side(pInfo, m_pTopTestLayer, m_pBotTestLayer, m_pTopLayer, topPts);
  if (bBot) nDiff += CompareTestPos_Side(pInfo, m_pBotTestLayer, m_pTopTestLayer, m_pBotLayer, botPts);
  int nNailDiff = 0;
  // Nail numbers are compared only after both sides are matched, since the comparison looks up the
  // pad stored for an item.
  if (m_bCompareNail && bTop)
    nNailDiff += CompareNailNo(topPts, m_pTopLayer->GetMapManager(), m_pTopTestLayer, m_pBotTestLayer, pInfo);
  if (m_bCompareNail && bBot)
    nNailDiff += CompareNailNo(botPts, m_pBotLayer->GetMapManager(), m_pBotTestLayer, m_pTopTestLayer, pInfo);
  if (nDiff == 0 && nNailDiff == 0) OutputLine("OK");
  // The nail-to-nail report needs a clean position and net result, that is nDiff of 0. Differing
  // nail numbers do not stop it, because showing how the numbers correspond is what its tables do.
  if (!bNailToNail || nDiff != 0) return;
  std::map<int, int> nails;
  if (bTop) CollectNailMap(nails, topPts, m_pTopLayer->GetMapManager(), m_pTopTestLayer, m_pBotTestLayer);
  if (bBot) CollectNailMap(nails, botPts, m_pBotLayer->GetMapManager(), m_pBotTestLayer, m_pTopTestLayer);
  OutputNailToNail(nails);
}

// Gathers the live pads that carry a test point from the logic layers whose polarity is not 0.
// Pads whose extra integer equals kBackupTestPoint stay out, so they are neither matched nor
// listed as board-only.
void CFunction_ReferTest::CollectTestPtPads(IIctPhysicLayer* pLayer, CPtrArray& pads) {
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic == nullptr || pLogic->GetPolarity() == 0) continue;
    for (int k = 0; k < pLogic->GetPadCount(); ++k) {
      IPad* pPad = pLogic->GetPad(k);
      if (pPad == nullptr || pPad->IsDeleted() || !pPad->GetTestPoint(nullptr)) continue;
      if (pPad->GetExtInt() != kBackupTestPoint) pads.Add(pPad);
    }
  }
}

void CFunction_ReferTest::CollectRefFeet(CPtrArray& items, ITestLayer* pTestLayer, BOOL bOtherSide) {
  if (pTestLayer == nullptr) return;
  for (int i = 0; i < pTestLayer->GetTestPartCount(); ++i) {
    ITestPart* pPart = pTestLayer->GetTestPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    for (int k = 0; k < pPart->GetFootCount(); ++k) {
      ITestFoot* pFoot = pPart->GetFoot(k);
      // The number -1 marks a foot that takes no part in the comparison; the test pads are
      // filtered by the same rule in CollectRefItems.
      if (pFoot == nullptr || pFoot->IsDeleted() || pFoot->GetNo() == -1) continue;
      // Both flags are reduced to true or false before they are compared, so two different nonzero
      // BOOL values still count as equal.
      if ((pFoot->IsOtherSide() != FALSE) == (bOtherSide != FALSE)) items.Add(pFoot);
    }
  }
}

// Collects what probes one side of the board. For the top these are the top layer's pads, the feet
// of its parts that stay on their own side, and the feet of the bottom layer's parts flagged as
// other side. A foot therefore lands in the list of one side only.
void CFunction_ReferTest::CollectRefItems(ITestLayer* pTestLayer, ITestLayer* pOtherTestLayer, CPtrArray& items) {
  for (int i = 0; i < pTestLayer->GetTestPadCount(); ++i) {
    ITestPad* pPad = pTestLayer->GetTestPad(i);
    if (pPad != nullptr && !pPad->IsDeleted() && pPad->GetNo() != -1) items.Add(pPad);
  }
  CollectRefFeet(items, pTestLayer, FALSE);
  CollectRefFeet(items, pOtherTestLayer, TRUE);
}

// Pairs the reference items of one side with board pads and outputs four lists: reference-only,
// board-only, distance and net differences. A distance or net difference does not undo the
// pairing, so such an item still has a matched pad for the later nail steps.
int CFunction_ReferTest::CompareTestPos_Side(IFunctionModuleInfo* pInfo, ITestLayer* pTestLayer,
                                             ITestLayer* pOtherTestLayer, IIctPhysicLayer* pLayer, CPtrArray& testPts) {
  CSearchPadByPos index(m_pCreateObj, 0);
  if (!index.Create(testPts, pLayer->GetDCodeManager(), kCell, kCell)) return 0;
  // Item data 0 means the pad is still free. It is reset here because other steps leave their own
  // values in the same field.
  for (INT_PTR i = 0; i < testPts.GetSize(); ++i) static_cast<IPad*>(testPts[i])->SetItemData(0);
  CPtrArray items;
  CollectRefItems(pTestLayer, pOtherTestLayer, items);
  CPtrArray refOnly;
  CPtrArray posDiff;
  CArray<int, int> distances;
  CPtrArray netDiff;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    auto* pItem = static_cast<IFeature*>(items[i]);
    const POINT pt = ItemPosition(pItem);
    IPad* pPad = index.SearchPad(pt);
    // A board pad can be taken once. If two reference items find the same pad, the first in list
    // order keeps it and the second is reported as reference-only.
    if (pPad == nullptr || pPad->GetItemData() != 0) {
      refOnly.Add(pItem);
      m_refMatches.erase(pItem);
      continue;
    }
    const POINT ptPad = PadCentre(pPad);
    const LONG nDist = IMath::CalDisp(&pt, &ptPad);
    if (nDist > m_nNailTor) {
      posDiff.Add(pItem);
      // posDiff and distances grow together, so an index into one fits the other. With a tolerance
      // of 50, a distance of 50 passes and 51 is listed.
      distances.Add(nDist);
    }
    // Raw names are compared, not net numbers: two unnamed nets count as equal even if one is net
    // 4 and the other net 9. With the "NET%d" fallback they would differ.
    if (m_bCompareTPNet &&
        RawBoardNetName(m_pGraphicData, pPad->GetNet()) != RawRefNetName(pTestLayer, ItemNet(pItem))) {
      netDiff.Add(pItem);
    }
    pPad->SetItemData(1);
    m_refMatches[pItem] = pPad;
  }
  OutputRefOnly(refOnly, Formatted(IDS_TP_EXIT_ONLY, m_sTestJob), pLayer->GetLayerType() == LAYER_TYPE_TOP, pTestLayer,
                pOtherTestLayer);
  // The free pads have to be collected before OutputBoardOnly runs, because with nail numbers it
  // overwrites the item data that marks them as free.
  CPtrArray boardOnly;
  for (INT_PTR i = 0; i < testPts.GetSize(); ++i) {
    if (static_cast<IPad*>(testPts[i])->GetItemData() == 0) boardOnly.Add(testPts[i]);
  }
  OutputBoardOnly(boardOnly, Formatted(IDS_TP_EXIT_ONLY, ViewTitle(pInfo)), pLayer, TRUE);
  OutputNailPosDiff(posDiff, distances, pTestLayer, TRUE);
  OutputNetDiff(netDiff, pInfo, pTestLayer);
  return static_cast<int>(refOnly.GetSize() + boardOnly.GetSize() + netDiff.GetSize());
}

void CFunction_ReferTest::OutputRefOnly(CPtrArray& items, CString sTitle, BOOL bTop, ITestLayer* pTestLayer,
                                        ITestLayer* pOtherTestLayer) {
  if (items.IsEmpty()) return;
  const BOOL bTable = BeginSection(SidePrefix(bTop) + sTitle + Number(items.GetSize()),
                                   {IDS_NUMBER, IDS_NAIL_NO, IDS_XY, IDS_NET}, TRUE);
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    auto* pItem = static_cast<IFeature*>(items[i]);
    // A foot of the other side's test part lives on that layer.
    const BOOL bOther = pItem->GetTypeCode() == OBJ_TESTFOOT && static_cast<ITestFoot*>(pItem)->IsOtherSide();
    OutputEntry(static_cast<int>(i + 1), Number(ItemNo(pItem)), bOther ? pOtherTestLayer : pTestLayer, pItem);
    if (bTable)
      WriteRow({Number(i + 1), Number(ItemNo(pItem)), PositionText(ItemPosition(pItem)), RefNetName(ItemNet(pItem))});
  }
  EndSection(bTable);
}

// Loads the nail numbers of one map and discards those loaded before, so BoardNailNo answers for
// the most recently marked map alone. If several map points have the same owner, the last one
// counts.
void CFunction_ReferTest::MarkNailNumbers(CPtrArray& pads, IMapManager* pMap) {
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) static_cast<IPad*>(pads[i])->SetItemData(1);
  m_nailNumbers.clear();
  if (pMap == nullptr) return;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    IFeature* pOwner = pPt != nullptr ? pPt->GetOwner() : nullptr;
    if (pOwner == nullptr || pOwner->IsDeleted()) continue;
    // The shift by 2 keeps real numbers apart from the 1 given to pads without a map point: nail 0
    // is stored as 2 and nail 5 as 7.
    pOwner->SetItemData(SatAdd(pPt->GetNumber(), 2));
    m_nailNumbers[pOwner] = pPt->GetNumber();
  }
}

// Gives -1 for a pad without a map point and also for null, as null is not entered as a key.
int CFunction_ReferTest::BoardNailNo(IFeature* pPad) const {
  const auto found = m_nailNumbers.find(pPad);
  return found != m_nailNumbers.end() ? found->second : -1;
}

// Also serves the via comparison, which passes bNailNo as FALSE. Then the item data and the loaded
// nail numbers stay untouched and the nail column is left out.
void CFunction_ReferTest::OutputBoardOnly(CPtrArray& pads, CString sTitle, IIctPhysicLayer* pLayer, BOOL bNailNo) {
  if (pads.IsEmpty()) return;
  if (bNailNo) MarkNailNumbers(pads, pLayer->GetMapManager());
  const CString sHeading = SidePrefix(pLayer == m_pTopLayer) + sTitle + Number(pads.GetSize());
  const BOOL bTable = bNailNo ? BeginSection(sHeading, {IDS_NUMBER, IDS_NAIL_NO, IDS_XY, IDS_NET}, TRUE)
                              : BeginSection(sHeading, {IDS_NUMBER, IDS_XY, IDS_NET}, TRUE);
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(pads[i]);
    const POINT pt = PadCentre(pPad);
    // Without nail numbers this text is empty, and the output line starts directly with the
    // bracket of the position.
    const CString sNail = bNailNo ? Number(BoardNailNo(pPad)) : CString();
    CString sText;
    sText.Format("%s(%s,%s)", sNail.GetString(), LengthText(pt.x).GetString(), LengthText(pt.y).GetString());
    OutputEntry(static_cast<int>(i + 1), sText, pLayer, pPad);
    if (!bTable) continue;
    if (bNailNo) {
      WriteRow({Number(i + 1), sNail, PositionText(pt), BoardNetName(pPad->GetNet())});
    } else {
      WriteRow({Number(i + 1), PositionText(pt), BoardNetName(pPad->GetNet())});
    }
  }
  EndSection(bTable);
}

void CFunction_ReferTest::OutputNetDiff(CPtrArray& items, IFunctionModuleInfo* pInfo, ITestLayer* pTestLayer) {
  if (items.IsEmpty()) return;
  const CString sNet = FixturedeskString(IDS_NET);
  const BOOL bTable =
      BeginSectionCells(SidePrefix(pTestLayer == m_pTopTestLayer) + Counted(IDS_NAIL_NET_DIFFERENT, items.GetSize()),
                        {FixturedeskString(IDS_NUMBER), FixturedeskString(IDS_NAIL_NO), FixturedeskString(IDS_XY),
                         sNet + " - " + m_sTestJob, sNet + " - " + ViewTitle(pInfo)});
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    auto* pItem = static_cast<IFeature*>(items[i]);
    IPad* pPad = MatchedPad(pItem);
    const CString sRef = RefNetName(ItemNet(pItem));
    const CString sBoard = BoardNetName(pPad != nullptr ? pPad->GetNet() : -1);
    CString sText;
    // The number is left-aligned in five places so that the brackets line up: nail 12 is followed
    // by three filler blanks and the separating one.
    sText.Format("%-5d [%s, %s]", ItemNo(pItem), sRef.GetString(), sBoard.GetString());
    OutputEntry(static_cast<int>(i + 1), sText, pTestLayer, pItem);
    if (bTable) WriteRow({Number(i + 1), Number(ItemNo(pItem)), PositionText(ItemPosition(pItem)), sRef, sBoard});
  }
  EndSection(bTable);
}

// Nail numbers.

int CFunction_ReferTest::CompareNailNo(CPtrArray& testPts, IMapManager* pMap, ITestLayer* pTestLayer,
                                       ITestLayer* pOtherTestLayer, IFunctionModuleInfo* pInfo) {
  // The map of this side has to be loaded first, since a previous call may have left the other
  // side's numbers in m_nailNumbers.
  MarkNailNumbers(testPts, pMap);
  CPtrArray items;
  CollectRefItems(pTestLayer, pOtherTestLayer, items);
  CPtrArray diffs;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    auto* pItem = static_cast<IFeature*>(items[i]);
    IPad* pPad = MatchedPad(pItem);
    // Unmatched items are skipped, as the position comparison has already listed them. A matched
    // pad without a nail yields -1, which no collected item has as its number, so it is reported
    // as a difference.
    if (pPad != nullptr && ItemNo(pItem) != BoardNailNo(pPad)) diffs.Add(pItem);
  }
  OutputNailNoDiff(diffs, pInfo, pTestLayer);
  return static_cast<int>(diffs.GetSize());
}

void CFunction_ReferTest::OutputNailNoDiff(CPtrArray& items, IFunctionModuleInfo* pInfo, ITestLayer* pTestLayer) {
  if (items.IsEmpty()) return;
  const CString sNail = FixturedeskString(IDS_NAIL_NO);
  const BOOL bTable =
      BeginSectionCells(SidePrefix(pTestLayer == m_pTopTestLayer) + Counted(IDS_NAIL_NO_DIFFERENT, items.GetSize()),
                        {FixturedeskString(IDS_NUMBER), FixturedeskString(IDS_XY), FixturedeskString(IDS_NET),
                         sNail + " - " + m_sTestJob, sNail + " - " + ViewTitle(pInfo)});
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    auto* pItem = static_cast<IFeature*>(items[i]);
    const CString sRef = RefNetName(ItemNet(pItem));
    // Relies on the numbers CompareNailNo has just loaded, so the output has to come before the
    // other side is marked.
    const int nBoard = BoardNailNo(MatchedPad(pItem));
    CString sText;
    sText.Format("%s [%d, %d]", sRef.GetString(), ItemNo(pItem), nBoard);
    OutputEntry(static_cast<int>(i + 1), sText, pTestLayer, pItem);
    if (bTable)
      WriteRow({Number(i + 1), PositionText(ItemPosition(pItem)), sRef, Number(ItemNo(pItem)), Number(nBoard)});
  }
  EndSection(bTable);
}

// Reference number -> board nail number of its matched pad; a later item of the same number,
// or the bottom side after the top, overwrites. Negative reference numbers are left out.
void CFunction_ReferTest::CollectNailMap(std::map<int, int>& nailMap, CPtrArray& testPts, IMapManager* pMap,
                                         ITestLayer* pTestLayer, ITestLayer* pOtherTestLayer) {
  // Loaded again for this side, because the nail-number comparison or the other side has replaced
  // the numbers since.
  MarkNailNumbers(testPts, pMap);
  CPtrArray items;
  CollectRefItems(pTestLayer, pOtherTestLayer, items);
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    auto* pItem = static_cast<IFeature*>(items[i]);
    IPad* pPad = MatchedPad(pItem);
    // A matched pad without a nail is entered with -1; the table by reference number shows it,
    // while the inverse table leaves it out.
    if (pPad != nullptr && ItemNo(pItem) >= 0) nailMap[ItemNo(pItem)] = BoardNailNo(pPad);
  }
}

void CFunction_ReferTest::OutputNailToNail(std::map<int, int>& nailMap) {
  if (m_pHtml == nullptr) return;
  WriteEmptyLine();
  CString sTitle = FixturedeskString(IDS_MAP_TO_MAP);
  m_pHtml->WriteString(sTitle, "");
  // Board nail -> reference number; the highest reference number of a nail wins.
  std::map<int, int> inverse;
  // The map is walked by rising reference number, so a later write replaces a lower one. From 3 to
  // 7, 5 to 7 and 6 to -1 the inverse holds only 7 to 5.
  for (const auto& [nRef, nBoard] : nailMap) {
    if (nBoard >= 0) inverse[nBoard] = nRef;
  }
  WriteNailTable("Vex", "Other", inverse);
  WriteEmptyLine();
  WriteNailTable("Other", "Vex", nailMap);
}

// Needs a report, which OutputNailToNail has checked. The rows come out in rising order of the
// first column, since std::map keeps its keys sorted.
void CFunction_ReferTest::WriteNailTable(const char* pszFirst, const char* pszSecond, const std::map<int, int>& rows) {
  m_pHtml->Table_Begin(100);
  WriteRow({pszFirst, pszSecond});
  for (const auto& [nKey, nValue] : rows) WriteRow({Number(nKey), Number(nValue)});
  m_pHtml->Table_End();
}
