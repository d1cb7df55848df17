// The ruler and user-origin tools.
#include "res/StrakelResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <boardkeep/IGraphicData.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <strakel/FunctionE_Ruler.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Measures the distance between two clicked points and, in a second tool, sets the user origin
// with one click. Both work with m_ptCur, the current point of the move base, instead of the raw
// click position, and ignore a click while it is unset. The ruler's state is m_ptFirst: the first
// click fills it, mouse moves then show the running distance in the status text, and the second
// click shows the final distance and empties it for the next measurement.
constexpr UINT kKeyX = 0x58;
constexpr int kRulerCross = 5;
constexpr LONG kOriginMarkPixels = 8;

CString ToolText(UINT nName, UINT nKey) {
  return StrakelString(nName) + ":" + StrakelString(nKey);
}

}  // namespace

// The code 0x58 is the capital X; a small x, 0x78, is not taken here. A result of 0 tells the
// caller that the key was not used.
int PointToolOnChar(CEditFunctionModuleObj& tool, IFunctionModuleInfo* pInfo, UINT nChar) {
  if (nChar != kKeyX) return 0;
  tool.SnapRectSwitch(pInfo);
  return 1;
}

CFunctionE_Ruler::CFunctionE_Ruler() {
  m_bGrid = TRUE;
}

void CFunctionE_Ruler::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint, bool) {
  if (IsUnset(m_ptCur)) return;
  if (IsUnset(m_ptFirst)) {
    m_ptFirst = m_ptCur;
    return;
  }
  ShowRuler(pInfo);
  m_ptFirst = POINT{kUnset, kUnset};
}

void CFunctionE_Ruler::OnMouseMove(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) {
  // The base goes first, so that the distance shown below is the one to the moved point.
  CMoveFunctionModule::OnMouseMove(pInfo, pDC, pt);
  if (!IsUnset(m_ptFirst)) ShowRuler(pInfo);
}

int CFunctionE_Ruler::OnChar(IFunctionModuleInfo* pInfo, CDC*, UINT nChar) {
  return PointToolOnChar(*this, pInfo, nChar);
}

int CFunctionE_Ruler::GetCommandStr(CString& sText) {
  sText = ToolText(IDS_MEASURE, IDS_RULER_KEY);
  return 1;
}

void CFunctionE_Ruler::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CMoveFunctionModule::DrawMove(pInfo, pDC);
  if (IsUnset(m_ptCur) || IsUnset(m_ptFirst)) return;
  IZoom* pZoom = pInfo->GetGraphicWnd()->GetZoom();
  POINT first = m_ptFirst;
  POINT cur = m_ptCur;
  pZoom->LPtoDP(&first);
  pZoom->LPtoDP(&cur);
  DrawCross(pDC, CPoint(first), kRulerCross);
  DrawCross(pDC, CPoint(cur), kRulerCross);
  pDC->MoveTo(first.x, first.y);
  pDC->LineTo(cur.x, cur.y);
}

int CFunctionE_Ruler::HasContent() {
  return IsUnset(m_ptFirst) ? 0 : 1;
}

int CFunctionE_Ruler::ResetContent(IFunctionModuleInfo*) {
  if (IsUnset(m_ptFirst)) return 0;
  m_ptFirst = POINT{kUnset, kUnset};
  return 1;
}

CString CFunctionE_Ruler::FormatDistance(IUnitInfo* pUnitInfo, POINT first, POINT second) {
  // Widened before subtracting: -2000000000 and 2000000000 lie 4000000000 apart, more than a
  // signed 32-bit value can hold.
  const int64_t dx = std::llabs(static_cast<int64_t>(second.x) - first.x);
  const int64_t dy = std::llabs(static_cast<int64_t>(second.y) - first.y);
  const auto d = static_cast<int64_t>(std::llround(std::hypot(static_cast<double>(dx), static_cast<double>(dy))));
  // Without unit information (a dialog's layer preview without a host) the distance is given
  // in board units.
  const UINT nUnit = pUnitInfo != nullptr ? pUnitInfo->GetUnit() : 0;
  auto text = [&](int64_t nValue) {
    if (pUnitInfo != nullptr) return pUnitInfo->ValueToString(static_cast<long>(nValue), nUnit, UINT(-1), FALSE, FALSE);
    CString sBoard;
    sBoard.Format("%lld", static_cast<long long>(nValue));
    return sBoard;
  };
  // From (0, 0) to (30, 40) without unit information this gives 50(cx30,cy40): the straight
  // distance, then its two axis parts.
  CString sValue = text(d) + "(cx" + text(dx) + ",cy" + text(dy) + ")";
  CString sText;
  sText.Format(StrakelString(IDS_DISTANCE), sValue.GetString());
  return sText;
}

// m_ptFirst is not checked here; a caller must make sure it is set, or the unset mark would enter
// the distance.
void CFunctionE_Ruler::ShowRuler(IFunctionModuleInfo* pInfo) {
  if (IsUnset(m_ptCur)) return;
  pInfo->GetGraphicWnd()->SetStatusText(FormatDistance(pInfo->GetUnitInfo(), m_ptFirst, m_ptCur));
}

CFunctionE_SetUserOrigin::CFunctionE_SetUserOrigin() {
  m_bGrid = TRUE;
}

void CFunctionE_SetUserOrigin::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint, bool) {
  if (IsUnset(m_ptCur)) return;
  IGraphicData* pData = pInfo->GetGraphicData();
  POINT old = {0, 0};
  // Read before SetOrigin replaces it, because the mark at the old place has to be repainted too.
  pData->GetOrigin(&old);
  const POINT pt = m_ptCur;
  pData->SetOrigin(pt);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  // The origin is stored with the board.
  pWnd->SetModifiedFlag(TRUE);
  if (pWnd->GetAbsUserXY() != 1) return;
  // Turning a pixel length into board units keeps the square 8 pixels to either side of the mark
  // whatever the zoom: at 100 units a pixel, r is 800.
  const LONG r = pWnd->GetZoom()->DPtoLP(kOriginMarkPixels);
  for (const POINT& mark : {pt, old}) {
    RECT square = {mark.x - r, mark.y - r, mark.x + r, mark.y + r};
    pWnd->Invalidate(&square, TRUE);
  }
}

int CFunctionE_SetUserOrigin::OnChar(IFunctionModuleInfo* pInfo, CDC*, UINT nChar) {
  return PointToolOnChar(*this, pInfo, nChar);
}

int CFunctionE_SetUserOrigin::GetCommandStr(CString& sText) {
  sText = ToolText(IDS_SET_USER_ORIGIN, IDS_ORIGIN_KEY);
  return 1;
}
