// The command "StepTextOverlapCheck": tips that overlap each other (or another tip's leader)
// and map lines that run over assist test points, each reported at its position.
#include <wireweave/TipCommands.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <new>

#include "res/WireweaveResource.h"
#include "tips/TipDialogs.h"

namespace {

// Finds tips that collide and map lines that cross assist points, and lists each spot in the
// output window. OnThreadCommand picks the current graphic layer, asks for the three choices and
// calls Check, which resets the count, caches the window, unit and layer pointers and runs the
// chosen parts. CheckTips turns tips into records and compares them in pairs; CheckAssist tests
// line segments against symbol squares. Both go through Report, which depends on the pointers
// Check has cached.
constexpr int kMostReports = 300;

// The box is the tip trimmed across its text direction, the leader holds its vertices in order,
// and the bounds cover both, so that one rectangle test can dismiss a pair.
struct TIP_RECORD {
  CRect box;
  CRect bounds;
  std::vector<POINT> leader;
};

// Reversed edges count as empty too, and so does an all-zero rectangle.
bool IsEmptyRect(const RECT& rc) {
  return rc.left >= rc.right || rc.top >= rc.bottom;
}

// Trims an eighth off each long side, so that tips whose rims barely meet are not reported. A
// horizontal tip of 4000 x 2000 loses 250 at top and bottom and is tested as 4000 x 1500; a
// vertical one is trimmed at left and right.
TIP_RECORD MakeRecord(IMapPt* pPt) {
  TIP_RECORD record;
  RECT rc;
  pPt->GetTipRect(&rc);
  if (pPt->IsTipHorizontal() != 0) {
    // The difference is taken in 64 bits, since two far-apart LONG edges could overflow in 32.
    const LONG n = static_cast<LONG>((static_cast<std::int64_t>(rc.bottom) - rc.top) / 8);
    rc.top = SatAdd(rc.top, n);
    rc.bottom = SatSub(rc.bottom, n);
  } else {
    const LONG n = static_cast<LONG>((static_cast<std::int64_t>(rc.right) - rc.left) / 8);
    rc.left = SatAdd(rc.left, n);
    rc.right = SatSub(rc.right, n);
  }
  record.box = CRect(rc);
  RECT rcBounds = rc;
  for (int i = 0; i < pPt->GetVertexCount(); ++i) {
    POINT pt;
    pPt->GetVertex(&pt, i);
    record.leader.push_back(pt);
    // Without the vertices in the bounds, the quick test in CheckTips would drop pairs where only
    // a leader reaches the other tip.
    IMath::RectOrPt(&rcBounds, &pt);
  }
  record.bounds = CRect(rcBounds);
  return record;
}

POINT CentreOf(const CRect& rc) {
  return POINT{Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)};
}

bool LeaderCrosses(const std::vector<POINT>& leader, const CRect& box) {
  // Starting at 1 pairs each vertex with the one before it; a leader of fewer than two vertices
  // has no segment and crosses nothing.
  for (size_t i = 1; i < leader.size(); ++i)
    if (IMath::LineCrossRect(CPoint(leader[i - 1]), CPoint(leader[i]), box)) return true;
  return false;
}

}  // namespace

void CFunction_StepTextOverlapCheck::GetDoingDescription(CString& sDescription) {
  sDescription = WireweaveString(IDS_WIREWEAVE_TIP_OVERLAP);
}

void CFunction_StepTextOverlapCheck::Report(POINT pt) {
  // Counted before the window test, so Check returns the right number even when there is no output
  // window.
  ++m_nReports;
  if (m_pOutput == nullptr) return;
  CString sX;
  CString sY;
  if (m_pUnitInfo != nullptr) {
    const UINT nUnit = m_pUnitInfo->GetUnit();
    sX = m_pUnitInfo->ValueToString(pt.x, nUnit, kUnitDecimals, FALSE, FALSE);
    sY = m_pUnitInfo->ValueToString(pt.y, nUnit, kUnitDecimals, FALSE, FALSE);
  } else {
    // Without unit information the raw board coordinates are printed.
    sX.Format("%d", pt.x);
    sY.Format("%d", pt.y);
  }
  CString sLine;
  sLine.Format("--X%s Y%s", static_cast<const char*>(sX), static_cast<const char*>(sY));
  m_pOutput->OutputPos(sLine, m_pLayer, &pt);
}

void CFunction_StepTextOverlapCheck::CheckTips(IFunctionModuleInfo* pInfo, IMapManager* pMap) {
  if (m_pOutput != nullptr)
    m_pOutput->OutputText("---" + WireweaveString(IDS_WIREWEAVE_TIP_OVERLAP) + "---", nullptr, nullptr);
  std::vector<TIP_RECORD> records;
  auto collect = [&](IMapPt* pPt) {
    RECT rc;
    pPt->GetTipRect(&rc);
    if (!IsEmptyRect(rc)) records.push_back(MakeRecord(pPt));
  };
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) collect(pMap->GetMapPt(i));
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i) collect(pMap->GetMapPt2(i));
  IProgressBar* pBar = pInfo->GetProgressBar();
  if (pBar != nullptr) {
    pBar->Show(TRUE);
    pBar->SetPos(0);
  }
  // There are about n * n / 2 pairs, so a step every n * n / 200 pairs moves the bar about 100
  // times. For 200 tips that is 19900 pairs with a step at every 201st, 99 in all.
  const double dStep = static_cast<double>(records.size()) * static_cast<double>(records.size()) / 200.0;
  double dCount = 0;
  for (size_t k = 0; k < records.size(); ++k) {
    // Starting at k + 1 visits each pair once and never compares a tip with itself.
    for (size_t i = k + 1; i < records.size(); ++i) {
      const TIP_RECORD& a = records[k];
      const TIP_RECORD& b = records[i];
      if (++dCount > dStep) {
        dCount = 0;
        if (pBar != nullptr) pBar->StepIt();
      }
      if (!IMath::RectCrossRect(a.bounds, b.bounds)) continue;
      if (IMath::RectCrossRect(a.box, b.box)) {
        CRect meet;
        meet.IntersectRect(&a.box, &b.box);
        CRect all;
        all.UnionRect(&a.box, &b.box);
        // Boxes that only touch have an empty intersection, so the centre of their union serves
        // instead: boxes from 0 to 10 and from 10 to 20 are reported at 10, on the shared edge.
        Report(CentreOf(meet.IsRectEmpty() ? all : meet));
        // Overlapping boxes give one report for the pair; their leaders are not tested as well.
        continue;
      }
      if (!m_bTipLine) continue;
      // Both directions are tested, so a pair can yield two reports, each at the tip that the
      // other's leader crosses.
      if (LeaderCrosses(b.leader, a.box)) Report(CentreOf(a.box));
      if (LeaderCrosses(a.leader, b.box)) Report(CentreOf(b.box));
    }
    // Tested once per outer tip, so a crowded tip can carry the count past the limit before the
    // list is closed with dots.
    if (m_nReports > kMostReports) {
      if (m_pOutput != nullptr) m_pOutput->OutputText("... ...", nullptr, nullptr);
      break;
    }
  }
  if (pBar != nullptr) pBar->Show(FALSE);
  if (m_pOutput != nullptr) m_pOutput->OutputText("", nullptr, nullptr);
}

void CFunction_StepTextOverlapCheck::CheckAssist(IMapManager* pMap) {
  if (m_pOutput != nullptr)
    m_pOutput->OutputText("---" + WireweaveString(IDS_WIREWEAVE_ASSIST_OVERLAP) + "---", nullptr, nullptr);
  std::vector<std::pair<CPoint, CPoint>> segments;
  for (int i = 0; i < pMap->GetMapLineCount(); ++i) {
    IMapLine* pLine = pMap->GetMapLine(i);
    // Lines without both ends have no segment, and the position calls below need both pointers.
    if (pLine->IsDeleted() || pLine->GetEnd(TRUE) == nullptr || pLine->GetEnd(FALSE) == nullptr) continue;
    POINT a;
    POINT b;
    pLine->GetEnd(TRUE)->GetPosition(&a);
    pLine->GetEnd(FALSE)->GetPosition(&b);
    segments.emplace_back(CPoint(a), CPoint(b));
  }
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i) {
    RECT rc;
    pMap->GetMapPt2(i)->GetSymbolRect(&rc);
    const CRect square(rc);
    for (const auto& [a, b] : segments) {
      if (!IMath::LineCrossRect(a, b, square)) continue;
      Report(CentreOf(square));
      // One report per assist point is enough, however many lines run over it.
      break;
    }
  }
  if (m_pOutput != nullptr) m_pOutput->OutputText("", nullptr, nullptr);
}

int CFunction_StepTextOverlapCheck::Check(IFunctionModuleInfo* pInfo, ILayer* pLayer, IMapManager* pMap) {
  m_pLayer = pLayer;
  m_pOutput = pInfo->GetOutputWnd();
  m_pUnitInfo = pInfo->GetUnitInfo();
  // Reset before either part runs, because the limit in CheckTips and the returned total both read
  // this count.
  m_nReports = 0;
  if (m_pOutput != nullptr) m_pOutput->ResetContent();
  if (m_bTipTip) CheckTips(pInfo, pMap);
  if (m_bAssist) CheckAssist(pMap);
  if (m_pOutput != nullptr) m_pOutput->OutputText(WireweaveString(IDS_WIREWEAVE_DONE), nullptr, nullptr);
  return m_nReports;
}

void CFunction_StepTextOverlapCheck::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (pList == nullptr || pList->GetCurrentLayerIndex() < 0) return;
  ILayer* pLayer = pList->GetLayer(pList->GetCurrentLayerIndex());
  auto* pIct = dynamic_cast<IIctPhysicLayer*>(pLayer);
  // The cast of a null layer yields null, so testing after it is sound; the kind test keeps out
  // layers that are not graphic ones.
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC || pIct == nullptr) return;
  IMapManager* pMap = pIct->GetMapManager();
  if (pMap == nullptr || pMap->GetMapPtCount() + pMap->GetMapPt2Count() == 0) return;
  // Must stand before the dialog is created, and it lasts until the command returns.
  CResourceScope scope(WireweaveResources());
  COverlapCheckDlg dlg;
  dlg.m_bTipTip = m_bTipTip;
  dlg.m_bTipLine = m_bTipLine;
  dlg.m_bAssist = m_bAssist;
  if (dlg.DoModal() != IDOK) return;
  // The choices are copied back only after OK, so they are the starting values the next time this
  // object runs and Cancel leaves them as they were.
  m_bTipTip = dlg.m_bTipTip;
  m_bTipLine = dlg.m_bTipLine;
  m_bAssist = dlg.m_bAssist;
  Check(pInfo, pLayer, pMap);
}

IFunctionModule* CreateFunction_StepTextOverlapCheck() {
  // Returns null instead of throwing when memory runs out.
  return new (std::nothrow) CFunction_StepTextOverlapCheck;
}
