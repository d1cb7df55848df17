// The VIA comparison of the reference test: the board pads that are not component pins against
// the test pads of the reference job, side by side: differing aperture, drill or solder mask,
// vias of the reference only and pads of the board only.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <strakel/HtmlFile.h>
#include <strakel/SearchPadByPos.h>

#include <cstdlib>

#include "refertest/Function_ReferTest.h"
#include "res/FixturedeskResource.h"
#include "refertest/CompareShared.h"

namespace {

// Compares the vias of the reference job with the board pads near them, one side after the other.
// The pads' item data carries the state: 1 is a pad still unaccounted for, 0 a component pin or a
// pad already used by a via. Candidates must therefore be marked before the vias are compared, and
// the pads still at 1 afterwards form the board-only list. Differing vias are written while the
// loop runs; the two leftover lists follow in tables of their own.
constexpr long long kViaWindow = 400;
constexpr int kApertureTolerance = 100;

// What one reference via found on the board.
enum VIA_OUTCOME { VIA_MATCHED = 0, VIA_REF_ONLY = 1, VIA_DIFFERENT = 2 };

// The three tests of a via against one board pad.
struct VIA_RESULT {
  // The flags start as TRUE and are overwritten for each pad tested, so they describe a single pad
  // and do not add up over several.
  BOOL bSize = TRUE;
  BOOL bDrill = TRUE;
  BOOL bMask = TRUE;
  BOOL Same() const { return bSize && bDrill && bMask; }
};

// The window is a square, not a circle: an offset of 400 in both axes is inside, 401 in one axis
// is outside. Widening to long long before subtracting keeps far-apart coordinates from
// overflowing.
bool InWindow(const POINT& a, const POINT& b) {
  return std::llabs(static_cast<long long>(a.x) - b.x) <= kViaWindow &&
         std::llabs(static_cast<long long>(a.y) - b.y) <= kViaWindow;
}

CString Reason(const VIA_RESULT& result) {
  CString sReason;
  const std::pair<BOOL, UINT> checks[] = {{result.bSize, IDS_VIA_SIZE_DIFFERENT},
                                          {result.bDrill, IDS_VIA_DRILL_DIFFERENT},
                                          {result.bMask, IDS_VIA_MASK_DIFFERENT}};
  for (const auto& [bSame, nId] : checks) {
    if (bSame) continue;
    // The comma goes only between reasons, so if drill and mask differ the result is the drill
    // text, a comma and the mask text.
    if (!sReason.IsEmpty()) sReason += ",";
    sReason += FixturedeskString(nId);
  }
  return sReason;
}

// Every board pad becomes a candidate (1), then every pin of a live component drops out (0).
void MarkViaCandidates(IIctPhysicLayer* pLayer, IGraphicData* pBoard) {
  pLayer->SetItemDataAll(1, OBJ_PAD);
  auto* pIct = dynamic_cast<IIctGraphicData*>(pBoard);
  IPartManager* pParts = pIct != nullptr ? pIct->GetPartManager() : nullptr;
  // Without a part manager no pins can be excluded, and every pad of the layer stays a candidate.
  if (pParts == nullptr) return;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    // Pins of a deleted part are not cleared, so their pads stay in the comparison.
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    for (int k = 0; k < pPart->GetPinCount(); ++k) {
      if (IFeature* pPin = pPart->GetPin(k, nullptr)) pPin->SetItemData(0);
    }
  }
}

}  // namespace

void CFunction_ReferTest::CompareVia(IFunctionModuleInfo* pInfo) {
  WriteStageHeading(FixturedeskString(IDS_VIA_COMPARE));
  BOOL bDone = CompareVia_Side(pInfo, m_pTopLayer, m_pTopTestLayer);
  // The bottom is compared only if the top did not fail. A side with nothing to compare counts as
  // done, so a board with one side does not report a failure.
  if (bDone) bDone = CompareVia_Side(pInfo, m_pBotLayer, m_pBotTestLayer);
  if (!bDone) OutputLine(FixturedeskString(IDS_FAILURE));
}

BOOL CFunction_ReferTest::CompareVia_Side(IFunctionModuleInfo* pInfo, IIctPhysicLayer* pLayer, ITestLayer* pTestLayer) {
  // A side without copper or without reference has nothing to compare.
  if (pLayer == nullptr || pTestLayer == nullptr) return TRUE;
  CSearchPadByPos index(m_pCreateObj, 1);
  // The only way this method fails; it leaves before any heading or table has been started.
  if (!index.Create(pLayer, kCell, kCell)) return FALSE;
  const CString sLabel = pLayer->GetLayerType() == LAYER_TYPE_TOP ? "TOP" : "BOTTOM";
  // The table of differing vias is written even when it stays empty.
  BeginSection("[" + sLabel + "]", {IDS_VIA_DESCRIPTION, IDS_XY, IDS_VIA_LAYER}, TRUE);
  MarkViaCandidates(pLayer, m_pGraphicData);
  CPtrArray refOnly;
  int nDiffering = 0;
  for (int i = 0; i < pTestLayer->GetTestPadCount(); ++i) {
    ITestPad* pVia = pTestLayer->GetTestPad(i);
    if (pVia == nullptr || pVia->IsDeleted()) continue;
    // A matched via needs no action here, because CompareOneVia has already cleared the pad and it
    // drops out of the board-only list.
    switch (CompareOneVia(index, pLayer, pTestLayer, pVia, sLabel)) {
      case VIA_REF_ONLY: refOnly.Add(pVia); break;
      case VIA_DIFFERENT: ++nDiffering; break;
      default: break;
    }
  }
  // The table of differing vias has to end before the reference-only and board-only sections begin
  // their own.
  if (m_pHtml != nullptr) m_pHtml->Table_End();
  CPtrArray boardOnly;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic == nullptr || pLogic->GetPolarity() == 0) continue;
    for (int k = 0; k < pLogic->GetPadCount(); ++k) {
      IPad* pPad = pLogic->GetPad(k);
      // A pad still at 1 is neither a pin of a live part nor used by a via.
      if (pPad != nullptr && !pPad->IsDeleted() && pPad->GetItemData() == 1) boardOnly.Add(pPad);
    }
  }
  CString sTitle;
  sTitle.Format(FixturedeskString(IDS_VIA_EXIT_ONLY), static_cast<const char*>(m_sTestJob));
  OutputViaRefOnly(refOnly, sTitle, pTestLayer);
  IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  sTitle.Format(FixturedeskString(IDS_VIA_EXIT_ONLY),
                static_cast<const char*>(pView != nullptr ? pView->GetTitle() : CString()));
  // FALSE leaves out the nail column, as these pads are compared as vias and not as test points.
  OutputBoardOnly(boardOnly, sTitle, pLayer, FALSE);
  if (refOnly.IsEmpty() && boardOnly.IsEmpty() && nDiffering == 0) OutputLine("OK");
  return TRUE;
}

// Tries the pads the index returns for the via's centre and stops at the first that agrees in
// size, drill and mask. If pads lie in the window but none agrees, the via is reported here as
// different; with none in the window the caller lists it as reference-only.
int CFunction_ReferTest::CompareOneVia(CSearchPadByPos& index, IIctPhysicLayer* pLayer, ITestLayer* pTestLayer,
                                       ITestPad* pVia, const CString& sLabel) {
  POINT ptVia = {0, 0};
  pVia->GetCenter(&ptVia);
  CPtrArray cands;
  index.SearchPad(ptVia, &cands);
  VIA_RESULT last;
  BOOL bCounted = FALSE;
  IPad* pLast = nullptr;
  for (INT_PTR i = 0; i < cands.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(cands[i]);
    pLast = pPad;
    POINT ptPad = {0, 0};
    pPad->GetCenter(&ptPad);
    if (!InWindow(ptPad, ptVia)) continue;
    // Records that a pad was near enough to be tested, which separates a differing via from a
    // missing one.
    bCounted = TRUE;
    IDCodeManager* pTable = pLayer->GetDCodeManager();
    // Without an aperture table the size cannot be confirmed and counts as different.
    last.bSize = pTable != nullptr && pTable->IsSameDCodeAs(pPad->GetDCode(), pTestLayer->GetDCodeManager(),
                                                            pVia->GetDCode(), kApertureTolerance);
    last.bDrill = IsSameDrill(pPad, pVia);
    last.bMask = (pPad->IsMask() != FALSE) == (pVia->IsMask() != 0);
    if (last.Same()) {
      pPad->SetItemData(0);
      return VIA_MATCHED;
    }
  }
  if (!bCounted) return VIA_REF_ONLY;
  pLast->SetItemData(0);
  // The reasons come from the last pad tested in the window. If the first differed in size and the
  // second only in drill, just the drill is named.
  const CString sReason = Reason(last);
  m_pOutputWnd->OutputText(sReason + "--" + FormatXY(ptVia), pTestLayer, pVia);
  if (m_pHtml != nullptr) WriteRow({sReason, FormatXY(ptVia), sLabel});
  return VIA_DIFFERENT;
}

BOOL CFunction_ReferTest::IsSameDrill(IPad* pPad, ITestPad* pVia) {
  // The reference keeps a via's drill size where a test pad keeps its hole size and the drill
  // centre as its probing point.
  SIZE szDrill = {0, 0};
  pVia->GetHoleSize(&szDrill);
  POINT ptHole = {0, 0};
  int cx = 0;
  int cy = 0;
  // A pad without a hole agrees only with a via whose drill size is 0 by 0.
  if (!pPad->GetHole(&ptHole, &cx, &cy)) return szDrill.cx == 0 && szDrill.cy == 0;
  POINT ptDrill = {0, 0};
  pVia->GetTestPoint(&ptDrill);
  // Size and centre must be equal to the unit; unlike the aperture test there is no tolerance, so
  // 300 against 301 is a difference.
  return szDrill.cx == cx && szDrill.cy == cy && ptDrill.x == ptHole.x && ptDrill.y == ptHole.y;
}

CString CFunction_ReferTest::FormatXY(const POINT& pt) {
  CString s;
  s.Format("X%s, Y%s", LengthText(pt.x).GetString(), LengthText(pt.y).GetString());
  return s;
}

// Writes no heading or table for an empty list. The number of vias is appended to the title, and
// the row numbers start at 1.
void CFunction_ReferTest::OutputViaRefOnly(CPtrArray& vias, CString sTitle, ITestLayer* pTestLayer) {
  if (vias.IsEmpty()) return;
  CString sCount;
  sCount.Format("%d", static_cast<int>(vias.GetSize()));
  const BOOL bTable =
      BeginSection(SidePrefix(pTestLayer == m_pTopTestLayer) + sTitle + sCount, {IDS_NUMBER, IDS_XY, IDS_NET}, TRUE);
  for (INT_PTR i = 0; i < vias.GetSize(); ++i) {
    auto* pVia = static_cast<ITestPad*>(vias[i]);
    POINT pt = {0, 0};
    pVia->GetCenter(&pt);
    OutputEntry(static_cast<int>(i + 1), FormatXY(pt), pTestLayer, pVia);
    CString sNo;
    sNo.Format("%d", static_cast<int>(i + 1));
    // A reference via's net is looked up in the board's list.
    if (bTable) WriteRow({sNo, PositionText(pt), BoardNetName(pVia->GetNet())});
  }
  EndSection(bTable);
}
