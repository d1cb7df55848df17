// The circle tool.
#include "dialog/InputRadioDlg.h"
#include "draw/AddToolSupport.h"
#include "res/StrakelResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <strakel/FunctionE_AddCircle.h>
#include <strakel/PhysicLayerEditor.h>

#include <climits>
#include <cmath>

namespace {

// Draws a circle on the current graphic layer, either through three rim points or from a centre
// and a radius. Clicks collect points in m_arrPoints; when the mode has enough, the list is
// emptied and DoAddCircle stores a full arc. In centre mode a typed radius can replace the second
// click. State changes sit between two DrawMove calls, the first with the old state and the second
// with the new.
constexpr int kThreePoint = 0;
constexpr int kCentreRadius = 1;

void DrawCircle(CDC* pDC, CPoint centre, LONG r) {
  pDC->Ellipse(centre.x - r, centre.y - r, centre.x + r, centre.y + r);
}

}  // namespace

CFunctionE_AddCircle::CFunctionE_AddCircle() {
  m_bGrid = TRUE;
}

int CFunctionE_AddCircle::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_ADD_ROUND) + ":" + StrakelString(IDS_ADD_ROUND_KEYS);
  return 1;
}

int CFunctionE_AddCircle::HasContent() {
  return static_cast<int>(m_arrPoints.GetSize());
}

int CFunctionE_AddCircle::ResetContent(IFunctionModuleInfo*) {
  if (m_arrPoints.GetSize() == 0) return 0;
  m_arrPoints.RemoveAll();
  return 1;
}

// Finds the point equally far from p1, p2 and p3 and takes its distance to p1 as the radius. The
// result is scaled back to the units that came in, so OnLButtonDown can pass board points and
// DrawMove device points. On false, cx and cy may already be written, so the outputs count after
// true alone.
bool CFunctionE_AddCircle::RecCircleFromThree(CPoint p1, CPoint p2, CPoint p3, LONG& cx, LONG& cy, LONG& r) {
  const double x1 = p1.x * INCH_PER_UNIT, y1 = p1.y * INCH_PER_UNIT;
  const double x2 = p2.x * INCH_PER_UNIT, y2 = p2.y * INCH_PER_UNIT;
  const double x3 = p3.x * INCH_PER_UNIT, y3 = p3.y * INCH_PER_UNIT;
  const double s1 = x1 * x1 + y1 * y1, s2 = x2 * x2 + y2 * y2, s3 = x3 * x3 + y3 * y3;
  // Twice the signed area of the triangle, so it is also zero when two points coincide. For (0,
  // 0), (2, 0) and (0, 2) inches d is -4, and the formulas below give the centre (1, 1).
  const double d = (y1 - y3) * (x2 - x1) - (x1 - x3) * (y2 - y1);
  // Points on one line have no circle through them.
  if (d == 0) return false;
  const double fx = (s1 * (y3 - y2) + s2 * (y1 - y3) + s3 * (y2 - y1)) / (2 * d) * UNITS_PER_INCH;
  const double fy = (s1 * (x3 - x2) + s2 * (x1 - x3) + s3 * (x2 - x1)) / (-2 * d) * UNITS_PER_INCH;
  // Nearly straight points push the centre very far out, beyond what a LONG can hold.
  if (!FitsLong(fx) || !FitsLong(fy)) return false;
  cx = IMath::Long(fx);
  cy = IMath::Long(fy);
  const POINT centre = {cx, cy};
  const POINT first = p1;
  const double fr = IMath::CalDispDouble(&first, &centre);
  if (!FitsLong(fr)) return false;
  r = IMath::CalDisp(&first, &centre);
  return true;
}

// The click position is ignored in favour of m_ptCur, so a click does nothing while that is unset.
// Three points on one line are discarded without a circle.
void CFunctionE_AddCircle::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint, bool) {
  if (IsUnset(m_ptCur)) return;
  DrawMove(pInfo, pDC);
  m_arrPoints.Add(m_ptCur);
  LONG cx = 0, cy = 0, r = 0;
  if (m_nAddMode == kThreePoint && m_arrPoints.GetSize() == 3) {
    const bool bCircle = RecCircleFromThree(m_arrPoints[0], m_arrPoints[1], m_arrPoints[2], cx, cy, r);
    m_arrPoints.RemoveAll();
    if (bCircle) DoAddCircle(pInfo, cx, cy, r);
  } else if (m_nAddMode == kCentreRadius && m_arrPoints.GetSize() == 2) {
    const POINT centre = m_arrPoints[0];
    r = IMath::CalDisp(&m_arrPoints[0], &m_arrPoints[1]);
    m_arrPoints.RemoveAll();
    DoAddCircle(pInfo, centre.x, centre.y, r);
  }
  DrawMove(pInfo, pDC);
}

int CFunctionE_AddCircle::OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) {
  switch (nChar) {
    case ' ':
      DrawMove(pInfo, pDC);
      m_nAddMode = m_nAddMode == kThreePoint ? kCentreRadius : kThreePoint;
      DrawMove(pInfo, pDC);
      return 1;
    case '\r':
      // InputRadius reads m_arrPoints[0], so a centre must be stored first. Enter counts as
      // handled even when this test fails.
      if (m_nAddMode == kCentreRadius && m_arrPoints.GetSize() > 0) InputRadius(pInfo, pDC);
      return 1;
    case 'X': SnapRectSwitch(pInfo); return 1;
    default: return 0;
  }
}

void CFunctionE_AddCircle::InputRadius(IFunctionModuleInfo* pInfo, CDC* pDC) {
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  CInputRadioDlg dlg(pInfo->GetGraphicWnd()->GetWnd());
  dlg.m_pUnitInfo = pUnitInfo;
  dlg.m_fRadio = addtool::DisplayLength(pUnitInfo, m_nRadius);
  LONG nRadius = 0;
  // Cancelling, or a length that does not convert, leaves m_nRadius and the stored centre
  // unchanged.
  if (dlg.DoModal() != IDOK || !addtool::BoardLength(pUnitInfo, dlg.m_fRadio, nRadius)) return;
  m_nRadius = nRadius;
  DrawMove(pInfo, pDC);
  const POINT centre = m_arrPoints[0];
  m_arrPoints.RemoveAll();
  DoAddCircle(pInfo, centre.x, centre.y, m_nRadius);
  DrawMove(pInfo, pDC);
}

void CFunctionE_AddCircle::DoAddCircle(IFunctionModuleInfo* pInfo, LONG cx, LONG cy, LONG r) {
  ILayer* pLayer = addtool::CurrentLayer(pInfo);
  const int nDCode = addtool::PaneSelection(pInfo);
  // The layer is checked here and not while points are collected, so a shape finished on another
  // kind of layer is dropped. The kind test must precede the cast.
  if (addtool::KindOf(pLayer) != LAYER_KIND_GRAPHIC || nDCode == -1) return;
  IArc* pArc = CPhysicLayerEditor::GetPositiveLogicLayer(static_cast<IPhysicLayer*>(pLayer))->AddArc();
  pArc->Set(POINT{cx, cy}, r, 0.0f, 360.0f, nDCode);
  addtool::InvalidateFeature(pInfo, pArc, pLayer);
  addtool::CommitOne(pInfo, pArc);
}

void CFunctionE_AddCircle::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CMoveFunctionModule::DrawMove(pInfo, pDC);
  if (m_arrPoints.GetSize() == 0 || IsUnset(m_ptCur)) return;
  IZoom* pZoom = pInfo->GetGraphicWnd()->GetZoom();
  const CPoint first = ToDevice(pZoom, m_arrPoints[0]);
  const CPoint cursor = ToDevice(pZoom, m_ptCur);
  if (m_nAddMode == kCentreRadius) {
    pDC->MoveTo(first);
    pDC->LineTo(cursor);
    const POINT a = first, b = cursor;
    DrawCircle(pDC, first, IMath::CalDisp(&a, &b));
    return;
  }
  LONG cx = 0, cy = 0, r = 0;
  // The cursor stands in for the third point. If no circle fits, control falls through to the
  // preview used for a single point.
  if (m_arrPoints.GetSize() == 2) {
    const CPoint second = ToDevice(pZoom, m_arrPoints[1]);
    if (cursor != second && RecCircleFromThree(first, cursor, second, cx, cy, r)) {
      DrawCircle(pDC, CPoint(cx, cy), r);
      return;
    }
  }
  pDC->MoveTo(first);
  pDC->LineTo(cursor);
  const POINT a = first, b = cursor;
  // First point to cursor is the diameter: (100, 100) and (160, 180) lie 100 apart, giving centre
  // (130, 140) and radius 50.
  DrawCircle(pDC, CPoint((first.x + cursor.x) / 2, (first.y + cursor.y) / 2), IMath::CalDisp(&a, &b) / 2);
}
