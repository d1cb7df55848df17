// The test-point position comparison of the reference test: board test points against the
// numbered test pads and feet of the reference job, side by side, with the nail-number
// comparison and the nail-to-nail report of the report file.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <strakel/HtmlFile.h>
#include <strakel/SearchPadByPos.h>

#include "refertest/CompareSections.h"
#include "refertest/Function_ReferTest.h"
#include "res/FixturedeskResource.h"

namespace {

constexpr int kCell = 10000;
constexpr int kBackupTestPoint = 3;

BOOL IsFoot(IFeature* pItem) {
  return pItem->GetTypeCode() == OBJ_TESTFOOT;
}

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

CString Number(long long n) {
  CString s;
  s.Format("%lld", n);
  return s;
}

CString ViewTitle(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  return pView != nullptr ? pView->GetTitle() : CString();
}

CString Formatted(UINT nId, const CString& sArg) {
  CString s;
  s.Format(FixturedeskString(nId), static_cast<const char*>(sArg));
  return s;
}

}  // namespace

void CFunction_ReferTest::CompareTestPos(IFunctionModuleInfo* pInfo, BOOL bNailToNail) {
  const CString sTitle = FixturedeskString(IDS_TP_POS_COMPARE);
  m_pOutputWnd->OutputText("----" + sTitle + "----", nullptr, nullptr);
  if (m_pHtml != nullptr) {
    WriteEmptyLine(*m_pHtml);
    CString s = sTitle;
    m_pHtml->WriteString(s, "");
  }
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
  if (m_bCompareNail) {
    if (bTop) nNailDiff += CompareNailNo(topPts, m_pTopLayer->GetMapManager(), m_pTopTestLayer, m_pBotTestLayer, pInfo);
    if (bBot) nNailDiff += CompareNailNo(botPts, m_pBotLayer->GetMapManager(), m_pBotTestLayer, m_pTopTestLayer, pInfo);
  }
  if (nDiff == 0 && nNailDiff == 0) m_pOutputWnd->OutputText("OK", nullptr, nullptr);
  if (!bNailToNail || nDiff != 0) return;
  CNailToNail nails;
  if (bTop) CollectNailMap(nails, topPts, m_pTopLayer->GetMapManager(), m_pTopTestLayer, m_pBotTestLayer);
  if (bBot) CollectNailMap(nails, botPts, m_pBotLayer->GetMapManager(), m_pBotTestLayer, m_pTopTestLayer);
  OutputNailToNail(nails);
}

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
      if (pFoot == nullptr || pFoot->IsDeleted() || pFoot->GetNo() == -1) continue;
      if ((pFoot->IsOtherSide() != FALSE) == (bOtherSide != FALSE)) items.Add(pFoot);
    }
  }
}

void CFunction_ReferTest::CollectRefItems(ITestLayer* pTestLayer, ITestLayer* pOtherTest, CPtrArray& items) {
  for (int i = 0; i < pTestLayer->GetTestPadCount(); ++i) {
    ITestPad* pPad = pTestLayer->GetTestPad(i);
    if (pPad != nullptr && !pPad->IsDeleted() && pPad->GetNo() != -1) items.Add(pPad);
  }
  CollectRefFeet(items, pTestLayer, FALSE);
  CollectRefFeet(items, pOtherTest, TRUE);
}

IPad* CFunction_ReferTest::MatchedPad(IFeature* pItem) const {
  const auto found = m_refMatches.find(pItem);
  return found != m_refMatches.end() ? static_cast<IPad*>(found->second) : nullptr;
}

int CFunction_ReferTest::CompareTestPos_Side(IFunctionModuleInfo* pInfo, ITestLayer* pTestLayer,
                                             ITestLayer* pOtherTest, IIctPhysicLayer* pLayer, CPtrArray& testPts) {
  CSearchPadByPos index(m_pCreateObj, 0);
  if (!index.Create(testPts, pLayer->GetDCodeManager(), kCell, kCell)) return 0;
  for (INT_PTR i = 0; i < testPts.GetSize(); ++i) static_cast<IPad*>(testPts[i])->SetItemData(0);
  CPtrArray items;
  CollectRefItems(pTestLayer, pOtherTest, items);
  CPtrArray refOnly;
  CPtrArray posDiff;
  CArray<int, int> distances;
  CPtrArray netDiff;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    auto* pItem = static_cast<IFeature*>(items[i]);
    const POINT pt = ItemPosition(pItem);
    IPad* pPad = index.SearchPad(pt);
    if (pPad == nullptr || pPad->GetItemData() != 0) {
      refOnly.Add(pItem);
      m_refMatches.erase(pItem);
      continue;
    }
    const POINT ptPad = PadCentre(pPad);
    const LONG nDist = IMath::CalDisp(&pt, &ptPad);
    if (nDist > m_nNailTor) {
      posDiff.Add(pItem);
      distances.Add(nDist);
    }
    if (m_bCompareTPNet &&
        BoardNetName(m_pGraphicData, pPad->GetNet(), FALSE) != RefNetNameOf(pTestLayer, ItemNet(pItem))) {
      netDiff.Add(pItem);
    }
    pPad->SetItemData(1);
    m_refMatches[pItem] = pPad;
  }
  const BOOL bTop = pLayer->GetLayerType() == LAYER_TYPE_TOP;
  OutputRefOnly(refOnly, Formatted(IDS_TP_EXIT_ONLY, m_sTestJob), bTop, pTestLayer, pOtherTest);
  CPtrArray boardOnly;
  for (INT_PTR i = 0; i < testPts.GetSize(); ++i) {
    if (static_cast<IPad*>(testPts[i])->GetItemData() == 0) boardOnly.Add(testPts[i]);
  }
  OutputBoardOnly(boardOnly, Formatted(IDS_TP_EXIT_ONLY, ViewTitle(pInfo)), pLayer, TRUE);
  OutputNailPosDiff(posDiff, distances, pTestLayer, TRUE);
  OutputNetDiff(netDiff, pInfo, pTestLayer);
  return static_cast<int>(refOnly.GetSize() + boardOnly.GetSize() + netDiff.GetSize());
}

CString CFunction_ReferTest::SidePrefix(BOOL bTop) {
  return bTop ? "(T)" : "(B)";
}

void CFunction_ReferTest::OutputRefOnly(CPtrArray& items, const CString& sTitle, BOOL bTop, ITestLayer* pTestLayer,
                                        ITestLayer* pOtherTest) {
  CCompareSection section(m_pOutputWnd, m_pHtml);
  section.SetHeading(SidePrefix(bTop) + sTitle + Number(items.GetSize()),
                     {FixturedeskString(IDS_NUMBER), FixturedeskString(IDS_NAIL_NO), FixturedeskString(IDS_XY),
                      FixturedeskString(IDS_NET)});
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    auto* pItem = static_cast<IFeature*>(items[i]);
    const BOOL bOther = IsFoot(pItem) && static_cast<ITestFoot*>(pItem)->IsOtherSide();
    CString sLine;
    sLine.Format(" -- %3d. %d", static_cast<int>(i + 1), ItemNo(pItem));
    section.AddEntry(sLine, bOther ? pOtherTest : pTestLayer, pItem,
                     {Number(i + 1), Number(ItemNo(pItem)), PositionText(m_pUnitInfo, ItemPosition(pItem)),
                      RefNetName(m_pTopTestLayer, m_pBotTestLayer, ItemNet(pItem), TRUE)});
  }
}

void CFunction_ReferTest::MarkNailNumbers(CPtrArray& pads, IMapManager* pMap, CNailMarks& marks) {
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) static_cast<IPad*>(pads[i])->SetItemData(1);
  marks.clear();
  if (pMap == nullptr) return;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    IFeature* pOwner = pPt != nullptr ? pPt->GetOwner() : nullptr;
    if (pOwner == nullptr || pOwner->IsDeleted()) continue;
    pOwner->SetItemData(SatAdd(pPt->GetNumber(), 2));
    marks[pOwner] = pPt->GetNumber();
  }
}

int CFunction_ReferTest::BoardNailNo(const CNailMarks& marks, IFeature* pPad) {
  const auto found = marks.find(pPad);
  return found != marks.end() ? found->second : -1;
}

void CFunction_ReferTest::OutputBoardOnly(CPtrArray& pads, const CString& sTitle, IIctPhysicLayer* pLayer,
                                          BOOL bNailNo) {
  CNailMarks marks;
  if (bNailNo && !pads.IsEmpty()) MarkNailNumbers(pads, pLayer->GetMapManager(), marks);
  CCompareSection section(m_pOutputWnd, m_pHtml);
  const CString sNo = FixturedeskString(IDS_NUMBER);
  const CString sXY = FixturedeskString(IDS_XY);
  const CString sNet = FixturedeskString(IDS_NET);
  const CString sHeading = SidePrefix(pLayer == m_pTopLayer) + sTitle + Number(pads.GetSize());
  if (bNailNo) {
    section.SetHeading(sHeading, {sNo, FixturedeskString(IDS_NAIL_NO), sXY, sNet});
  } else {
    section.SetHeading(sHeading, {sNo, sXY, sNet});
  }
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(pads[i]);
    const POINT pt = PadCentre(pPad);
    const CString sNail = bNailNo ? Number(BoardNailNo(marks, pPad)) : CString();
    CString sLine;
    sLine.Format(" -- %3d. %s(%s,%s)", static_cast<int>(i + 1), static_cast<const char*>(sNail),
                 static_cast<const char*>(LengthText(m_pUnitInfo, pt.x)),
                 static_cast<const char*>(LengthText(m_pUnitInfo, pt.y)));
    const CString sNetName = BoardNetName(m_pGraphicData, pPad->GetNet(), TRUE);
    if (bNailNo) {
      section.AddEntry(sLine, pLayer, pPad, {Number(i + 1), sNail, PositionText(m_pUnitInfo, pt), sNetName});
    } else {
      section.AddEntry(sLine, pLayer, pPad, {Number(i + 1), PositionText(m_pUnitInfo, pt), sNetName});
    }
  }
}

void CFunction_ReferTest::OutputNetDiff(CPtrArray& items, IFunctionModuleInfo* pInfo, ITestLayer* pTestLayer) {
  CCompareSection section(m_pOutputWnd, m_pHtml);
  CString sHeading;
  sHeading.Format(FixturedeskString(IDS_NAIL_NET_DIFFERENT), static_cast<int>(items.GetSize()));
  const CString sNet = FixturedeskString(IDS_NET);
  section.SetHeading(SidePrefix(pTestLayer == m_pTopTestLayer) + sHeading,
                     {FixturedeskString(IDS_NUMBER), FixturedeskString(IDS_NAIL_NO), FixturedeskString(IDS_XY),
                      sNet + " - " + m_sTestJob, sNet + " - " + ViewTitle(pInfo)});
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    auto* pItem = static_cast<IFeature*>(items[i]);
    IPad* pPad = MatchedPad(pItem);
    const CString sRef = RefNetName(m_pTopTestLayer, m_pBotTestLayer, ItemNet(pItem), TRUE);
    const CString sBoard = BoardNetName(m_pGraphicData, pPad != nullptr ? pPad->GetNet() : -1, TRUE);
    CString sLine;
    sLine.Format(" -- %3d. %-5d [%s, %s]", static_cast<int>(i + 1), ItemNo(pItem), static_cast<const char*>(sRef),
                 static_cast<const char*>(sBoard));
    section.AddEntry(sLine, pTestLayer, pItem,
                     {Number(i + 1), Number(ItemNo(pItem)), PositionText(m_pUnitInfo, ItemPosition(pItem)), sRef,
                      sBoard});
  }
}

void CFunction_ReferTest::OutputNailPosDiff(CPtrArray& items, CArray<int, int>& distances, ITestLayer* pTestLayer,
                                            BOOL bReport) {
  CCompareSection section(m_pOutputWnd, bReport ? m_pHtml : nullptr);
  CString sHeading;
  sHeading.Format(FixturedeskString(IDS_NAIL_POS_DIFFERENT), static_cast<int>(items.GetSize()));
  section.SetHeading(SidePrefix(pTestLayer == m_pTopTestLayer) + sHeading,
                     {FixturedeskString(IDS_NUMBER), FixturedeskString(IDS_NAIL_NO), FixturedeskString(IDS_OFFSET),
                      FixturedeskString(IDS_XY), FixturedeskString(IDS_NET)});
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    auto* pItem = static_cast<IFeature*>(items[i]);
    const CString sDist = LengthText(m_pUnitInfo, i < distances.GetSize() ? distances[i] : 0);
    CString sLine;
    sLine.Format(" -- %3d. %-5d [%s]", static_cast<int>(i + 1), ItemNo(pItem), static_cast<const char*>(sDist));
    section.AddEntry(sLine, pTestLayer, pItem,
                     {Number(i + 1), Number(ItemNo(pItem)), sDist, PositionText(m_pUnitInfo, ItemPosition(pItem)),
                      RefNetName(m_pTopTestLayer, m_pBotTestLayer, ItemNet(pItem), TRUE)});
  }
}

int CFunction_ReferTest::CompareNailNo(CPtrArray& testPts, IMapManager* pMap, ITestLayer* pTestLayer,
                                       ITestLayer* pOtherTest, IFunctionModuleInfo* pInfo) {
  CNailMarks marks;
  MarkNailNumbers(testPts, pMap, marks);
  CPtrArray items;
  CollectRefItems(pTestLayer, pOtherTest, items);
  CPtrArray diffs;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    auto* pItem = static_cast<IFeature*>(items[i]);
    IPad* pPad = MatchedPad(pItem);
    if (pPad != nullptr && ItemNo(pItem) != BoardNailNo(marks, pPad)) diffs.Add(pItem);
  }
  OutputNailNoDiff(diffs, pInfo, pTestLayer, marks);
  return static_cast<int>(diffs.GetSize());
}

void CFunction_ReferTest::OutputNailNoDiff(CPtrArray& items, IFunctionModuleInfo* pInfo, ITestLayer* pTestLayer,
                                           const CNailMarks& marks) {
  CCompareSection section(m_pOutputWnd, m_pHtml);
  CString sHeading;
  sHeading.Format(FixturedeskString(IDS_NAIL_NO_DIFFERENT), static_cast<int>(items.GetSize()));
  const CString sNail = FixturedeskString(IDS_NAIL_NO);
  section.SetHeading(SidePrefix(pTestLayer == m_pTopTestLayer) + sHeading,
                     {FixturedeskString(IDS_NUMBER), FixturedeskString(IDS_XY), FixturedeskString(IDS_NET),
                      sNail + " - " + m_sTestJob, sNail + " - " + ViewTitle(pInfo)});
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    auto* pItem = static_cast<IFeature*>(items[i]);
    const CString sRef = RefNetName(m_pTopTestLayer, m_pBotTestLayer, ItemNet(pItem), TRUE);
    const int nBoard = BoardNailNo(marks, MatchedPad(pItem));
    CString sLine;
    sLine.Format(" -- %3d. %s [%d, %d]", static_cast<int>(i + 1), static_cast<const char*>(sRef), ItemNo(pItem),
                 nBoard);
    section.AddEntry(sLine, pTestLayer, pItem,
                     {Number(i + 1), PositionText(m_pUnitInfo, ItemPosition(pItem)), sRef, Number(ItemNo(pItem)),
                      Number(nBoard)});
  }
}

void CFunction_ReferTest::CollectNailMap(CNailToNail& nails, CPtrArray& testPts, IMapManager* pMap,
                                         ITestLayer* pTestLayer, ITestLayer* pOtherTest) {
  CNailMarks marks;
  MarkNailNumbers(testPts, pMap, marks);
  CPtrArray items;
  CollectRefItems(pTestLayer, pOtherTest, items);
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    auto* pItem = static_cast<IFeature*>(items[i]);
    IPad* pPad = MatchedPad(pItem);
    if (pPad != nullptr && ItemNo(pItem) >= 0) nails[ItemNo(pItem)] = BoardNailNo(marks, pPad);
  }
}

void CFunction_ReferTest::OutputNailToNail(const CNailToNail& nails) {
  if (m_pHtml == nullptr) return;
  WriteEmptyLine(*m_pHtml);
  CString sTitle = FixturedeskString(IDS_MAP_TO_MAP);
  m_pHtml->WriteString(sTitle, "");
  // Board nail -> reference number; the highest reference number of a nail wins.
  std::map<int, int> inverse;
  for (const auto& [nRef, nBoard] : nails) {
    if (nBoard >= 0) inverse[nBoard] = nRef;
  }
  WriteNailTable("Vex", "Other", inverse);
  WriteEmptyLine(*m_pHtml);
  WriteNailTable("Other", "Vex", nails);
}

void CFunction_ReferTest::WriteNailTable(const char* pszFirst, const char* pszSecond, const std::map<int, int>& rows) {
  m_pHtml->Table_Begin(100);
  m_pHtml->Table_Row_Begin();
  CCompareSection::WriteCell(*m_pHtml, pszFirst);
  CCompareSection::WriteCell(*m_pHtml, pszSecond);
  m_pHtml->Table_Row_End();
  for (const auto& [nKey, nValue] : rows) {
    m_pHtml->Table_Row_Begin();
    CCompareSection::WriteCell(*m_pHtml, Number(nKey));
    CCompareSection::WriteCell(*m_pHtml, Number(nValue));
    m_pHtml->Table_Row_End();
  }
  m_pHtml->Table_End();
}
