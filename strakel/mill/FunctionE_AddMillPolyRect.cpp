// The rectangle and round mill-polygon tools, and the adding of mill outlines and voids that all
// three mill-polygon add tools share.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <common/GrowRect.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <strakel/FunctionE_AddMillPolyRect.h>
#include <strakel/UndoModifyFeature.h>

#include <cmath>

#include "dialog/InputSizeDlg.h"
#include "draw/AddToolSupport.h"
#include "mill/AddMillDlg.h"
#include "mill/MillPathBuilder.h"
#include "res/MillResource.h"
#include "res/StrakelResource.h"

namespace {

// Adds mill polygons and voids from a dragged rectangle, a circle given by centre and rim, or a
// shape of typed size placed with one click. The mouse handlers and AddShape turn the input into
// outline points for DoAdd, which asks for the values and then creates a polygon or cuts a void
// into the one holding the outline. m_bInputSize chooses the typed-size path in both OnLButtonDown
// and DrawMove. A state change is bracketed by DrawMove calls, one with the old state and one with
// the new.
constexpr int kCircleSteps = 72;
// 72 steps of 5 degrees make the full circle, so this and kCircleSteps have to change together.
constexpr double kStepDegrees = 5;

// Adds nSteps points at growing angles, the first at nFromDegrees. A full circle from 0 ends at
// 355 degrees, so the outline does not repeat its first point.
void AddArc(CArray<POINT, POINT>& points, POINT centre, double fRadius, int nFromDegrees, int nSteps) {
  for (int i = 0; i < nSteps; ++i) {
    const double a = (nFromDegrees + i * kStepDegrees) * IMath::DEG_TO_RAD;
    points.Add(POINT{IMath::Long(fRadius * std::cos(a) + centre.x), IMath::Long(fRadius * std::sin(a) + centre.y)});
  }
}

// Whether p lies inside the polygon's outline and outside its voids.
bool InsideMillPoly(IMillPoly* pPoly, const POINT& p) {
  if (!IMath::PtInPolygon(p, pPoly->GetPoints(), pPoly->GetPointCount())) return false;
  for (int v = 0; v < pPoly->GetVoidCount(); ++v)
    if (IMath::PtInPolygon(p, pPoly->GetVoidPoints(v), pPoly->GetVoidPointCount(v))) return false;
  return true;
}

// Returns null even when the void was cut, since there is no new polygon to hand back; AddShape
// then adds no ring to it.
IMillPoly* AddVoid(IMillLayer* pLayer, const POINT* pPoints, int nCount, IFunctionModuleInfo* pInfo) {
  IMillPoly* pHolder = CFunctionE_AddMillPolyRect::PtInMillPoly(pLayer, pPoints, nCount);
  if (pHolder == nullptr) return nullptr;
  CQvRef<CUndoModifyFeature> pRecord(new CUndoModifyFeature(StrakelString(IDS_ADD_MILL_POLY)));
  // The holder is recorded before AddVoid changes it, so that undo has the earlier state to return
  // to.
  pRecord->PushFeature(pHolder);
  pHolder->AddVoid(pPoints, nCount);
  // Paths built earlier do not take the new void into account.
  CFunctionE_AddMillPolyRect::RebuildPaths(pHolder, pLayer);
  addtool::InvalidateFeature(pInfo, pHolder, pLayer);
  if (pInfo->GetUndoWnd()) pInfo->GetUndoWnd()->Add(pRecord.Detach());
  pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
  return nullptr;
}

}  // namespace

CFunctionE_AddMillPolyRect::CFunctionE_AddMillPolyRect(int nType) : m_nType(nType) {
  m_bSnap = TRUE;
  m_bGrid = TRUE;
  m_bSnapCorner = 1;
}

int CFunctionE_AddMillPolyRect::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_ADD_MILL_POLY) + ":" + StrakelString(IDS_ADD_MILL_RECT_KEYS);
  return 1;
}

// Returns the new polygon, or null after a cancel, for a void, on a layer that is not a mill layer
// or with fewer than 3 points. pPara carries the last values into the next dialog.
IMillPoly* CFunctionE_AddMillPolyRect::DoAdd(const POINT* pPoints, int nCount, ADD_MILL_PARA* pPara,
                                             IFunctionModuleInfo* pInfo) {
  ILayer* pLayer = addtool::CurrentLayer(pInfo);
  if (addtool::KindOf(pLayer) != LAYER_KIND_MILL || nCount < 3) return nullptr;
  auto* pMill = static_cast<IMillLayer*>(pLayer);
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  CAddMillDlg dlg(pInfo->GetGraphicWnd()->GetWnd());
  dlg.m_pUnitInfo = pUnitInfo;
  dlg.m_nTool = pPara->nTool;
  dlg.m_fZ = addtool::DisplayLength(pUnitInfo, pPara->nZ);
  dlg.m_bVoid = pPara->bVoid;
  if (dlg.DoModal() != IDOK) return nullptr;
  // A void stores nothing but the flag, so the tool and Z of the last polygon are offered again
  // next time.
  pPara->bVoid = dlg.m_bVoid;
  if (pPara->bVoid) return AddVoid(pMill, pPoints, nCount, pInfo);
  LONG nZ = 0;
  if (!addtool::BoardLength(pUnitInfo, dlg.m_fZ, nZ)) return nullptr;
  pPara->nTool = dlg.m_nTool;
  pPara->nZ = nZ;
  IMillPoly* pPoly = pInfo->GetCreateGraphicObj()->CreateMillPoly();
  pPoly->SetOutline(pPoints, nCount, pPara->nTool, pPara->nZ);
  pMill->AddFeature(pPoly);
  addtool::CommitOne(pInfo, pPoly);
  addtool::InvalidateFeature(pInfo, pPoly, pLayer);
  return pPoly;
}

// Searches from the end of the feature list, so of several holders the last one in it is found.
// All points must lie in the same polygon and outside its voids.
IMillPoly* CFunctionE_AddMillPolyRect::PtInMillPoly(IMillLayer* pLayer, const POINT* pPoints, int nCount) {
  for (int i = pLayer->GetFeatureCount() - 1; i >= 0; --i) {
    IMillFeature* pFeature = pLayer->GetFeature(i);
    if (pFeature->IsDeleted() || pFeature->GetTypeCode() != OBJ_MILLPOLY) continue;
    auto* pPoly = static_cast<IMillPoly*>(pFeature);
    bool bAll = pPoly->GetPointCount() >= 3;
    for (int k = 0; k < nCount && bAll; ++k) bAll = InsideMillPoly(pPoly, pPoints[k]);
    if (bAll) return pPoly;
  }
  return nullptr;
}

void CFunctionE_AddMillPolyRect::RebuildPaths(IMillPoly* pPoly, IMillLayer* pLayer) {
  // Just the kinds of path the polygon already has are rebuilt, with the parameters it carries;
  // one without paths gets none.
  if (pPoly->GetPathPointCount()) {
    CMillPathBuilder builder(pPoly->GetParam1(), pPoly->GetParam2());
    builder.Build(pPoly, pLayer, FALSE, pPoly->GetParam3(), pPoly->GetParam4() == 1);
  }
  if (pPoly->GetAccuratePathPointCount()) {
    CMillPathBuilder builder(FALSE, pPoly->GetParam2());
    builder.Build(pPoly, pLayer, TRUE, 0, FALSE);
  }
}

void CFunctionE_AddMillPolyRect::AddCircleToPolyPt(CArray<POINT, POINT>& points, CPoint centre, LONG nRadius) {
  AddArc(points, centre, static_cast<double>(nRadius), 0, kCircleSteps);
}

void CFunctionE_AddMillPolyRect::AddRectToPolyPt(CArray<POINT, POINT>& points, const CRect& rect) {
  points.Add(POINT{rect.left, rect.top});
  points.Add(POINT{rect.right, rect.top});
  points.Add(POINT{rect.right, rect.bottom});
  points.Add(POINT{rect.left, rect.bottom});
}

void CFunctionE_AddMillPolyRect::OblongToPts(CPoint c, LONG w, LONG h, CArray<POINT, POINT>& points) {
  // 37 points at 5 degrees span 180 degrees with both ends included. A width of 300 and height of
  // 100 give nHalf 100 and radius 50, so the shape reaches 150 to each side of the centre.
  constexpr int kEndPoints = 37;
  // Half the straight part between the two end arcs.
  const int64_t nHalf = (int64_t{w} - h) / 2;
  if (w > h) {
    const double r = static_cast<double>(h / 2);
    AddArc(points, MovedPoint(c, nHalf, 0), r, -90, kEndPoints);
    AddArc(points, MovedPoint(c, -nHalf, 0), r, 90, kEndPoints);
    return;
  }
  // nHalf is zero or negative here, hence the reversed signs: a width of 100 and height of 300
  // give -100, and the arc from 0 to 180 degrees is centred at c.y + 100.
  const double r = static_cast<double>(w / 2);
  AddArc(points, MovedPoint(c, 0, -nHalf), r, 0, kEndPoints);
  AddArc(points, MovedPoint(c, 0, nHalf), r, 180, kEndPoints);
}

void CFunctionE_AddMillPolyRect::AddShape(IFunctionModuleInfo* pInfo, POINT c) {
  const LONG w2 = m_nWidth / 2;
  const LONG h2 = m_nHeight / 2;
  CArray<POINT, POINT> points;
  switch (m_nShape) {
    // The round shape uses the width alone, as DrawShape does.
    case SHAPE_ROUND: AddCircleToPolyPt(points, c, w2); break;
    case SHAPE_DIAMOND:
      points.Add(MovedPoint(c, w2, 0));
      points.Add(MovedPoint(c, 0, h2));
      points.Add(MovedPoint(c, -w2, 0));
      points.Add(MovedPoint(c, 0, -h2));
      break;
    case SHAPE_DONUT: OblongToPts(c, m_nWidth, m_nHeight, points); break;
    default: AddRectToPolyPt(points, CRect(RectAround(c, w2, h2))); break;
  }
  IMillPoly* pPoly = DoAdd(points.GetData(), static_cast<int>(points.GetSize()), &m_para, pInfo);
  if (pPoly == nullptr || m_nShape != SHAPE_DONUT) return;
  CArray<POINT, POINT> inner;
  // The ring comes off both sides: 300 by 100 with a ring of 20 leaves a void of 260 by 60. The
  // 64-bit type keeps the doubling from overflowing.
  const int64_t nRings = 2 * int64_t{m_nRingWidth};
  OblongToPts(c, SatLong(m_nWidth - nRings), SatLong(m_nHeight - nRings), inner);
  pPoly->AddVoid(inner.GetData(), static_cast<int>(inner.GetSize()));
}

void CFunctionE_AddMillPolyRect::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) {
  // The click counts at m_ptCur, the point the preview is drawn around, not at pt.
  const POINT c = m_ptCur;
  if (IsUnset(c)) return;
  if (m_bInputSize && m_nWidth > 0 && m_nHeight > 0) {
    AddShape(pInfo, c);
    return;
  }
  if (m_nType != TYPE_ROUND) {
    CFunctionE_ZoomArea::OnLButtonDown(pInfo, pDC, pt, bDblClk);
    return;
  }
  DrawMove(pInfo, pDC);
  if (IsUnset(m_ptCentre)) {
    m_ptCentre = c;
    DrawMove(pInfo, pDC);
    return;
  }
  CArray<POINT, POINT> points;
  AddCircleToPolyPt(points, m_ptCentre, IMath::CalDisp(&c, &m_ptCentre));
  // The centre is cleared before DoAdd opens its dialog, so after a cancel the next click starts a
  // new circle.
  m_ptCentre = POINT{kUnset, kUnset};
  DoAdd(points.GetData(), static_cast<int>(points.GetSize()), &m_para, pInfo);
}

void CFunctionE_AddMillPolyRect::TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo) {
  CArray<POINT, POINT> points;
  AddRectToPolyPt(points, rect);
  DoAdd(points.GetData(), static_cast<int>(points.GetSize()), &m_para, pInfo);
}

int CFunctionE_AddMillPolyRect::OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) {
  if (nChar == 'X') {
    SnapRectSwitch(pInfo);
    return 1;
  }
  if (nChar != ' ') return 0;
  DrawMove(pInfo, pDC);
  // The mode cannot change in the middle of a drag.
  if (!m_bTracking) SwitchInputSize(pInfo);
  DrawMove(pInfo, pDC);
  return 1;
}

// Switching off takes effect at once. Switching on needs a confirmed dialog; otherwise the mode
// goes off again.
void CFunctionE_AddMillPolyRect::SwitchInputSize(IFunctionModuleInfo* pInfo) {
  m_bInputSize = !m_bInputSize;
  if (!m_bInputSize) return;
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  CInputSizeDlg dlg(pInfo->GetGraphicWnd()->GetWnd());
  dlg.m_pUnitInfo = pUnitInfo;
  dlg.m_nShape = m_nShape;
  dlg.m_fWidth = addtool::DisplayLength(pUnitInfo, m_nWidth);
  dlg.m_fHeight = addtool::DisplayLength(pUnitInfo, m_nHeight);
  dlg.m_fRingWidth = addtool::DisplayLength(pUnitInfo, m_nRingWidth);
  // The lengths are converted into locals first, so that one failed conversion leaves all the
  // stored sizes as they were.
  LONG nWidth = 0, nHeight = 0, nRing = 0;
  if (dlg.DoModal() != IDOK || !addtool::BoardLength(pUnitInfo, dlg.m_fWidth, nWidth) ||
      !addtool::BoardLength(pUnitInfo, dlg.m_fHeight, nHeight) ||
      !addtool::BoardLength(pUnitInfo, dlg.m_fRingWidth, nRing)) {
    m_bInputSize = FALSE;
    return;
  }
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nRingWidth = nRing;
  m_nShape = dlg.m_nShape;
}

void CFunctionE_AddMillPolyRect::DrawShape(IFunctionModuleInfo* pInfo, CDC* pDC) {
  IZoom* pZoom = pInfo->GetGraphicWnd()->GetZoom();
  const LONG w2 = m_nWidth / 2;
  const LONG h2 = m_nShape == SHAPE_ROUND ? m_nWidth / 2 : m_nHeight / 2;
  CRect box(RectAround(m_ptCur, w2, h2));
  pZoom->LPtoDP(&box);
  switch (m_nShape) {
    case SHAPE_ROUND: pDC->Ellipse(&box); break;
    case SHAPE_DIAMOND: {
      const CPoint c = box.CenterPoint();
      pDC->MoveTo(box.right, c.y);
      pDC->LineTo(c.x, box.top);
      pDC->LineTo(box.left, c.y);
      pDC->LineTo(c.x, box.bottom);
      pDC->LineTo(box.right, c.y);
      break;
    }
    case SHAPE_DONUT: {
      const LONG nRing = pZoom->LPtoDP(m_nRingWidth);
      CRect inner = box;
      inner.DeflateRect(nRing, nRing);
      for (const CRect& r : {box, inner}) {
        // Corner ellipses as wide as the shorter side turn the ends into half circles, matching
        // the outline OblongToPts builds.
        const int e = std::min(r.Width(), r.Height());
        pDC->RoundRect(&r, CPoint(e, e));
      }
      break;
    }
    default: pDC->Rectangle(&box); break;
  }
}

void CFunctionE_AddMillPolyRect::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  // The same size condition as in OnLButtonDown, so the preview shows the shape that a click would
  // place.
  if (m_bInputSize && !IsUnset(m_ptCur) && m_nWidth > 0 && m_nHeight > 0) {
    DrawShape(pInfo, pDC);
    CMoveFunctionModule::DrawMove(pInfo, pDC);
    return;
  }
  if (m_nType == TYPE_ROUND && !IsUnset(m_ptCentre) && !IsUnset(m_ptCur)) {
    const LONG r = IMath::CalDisp(&m_ptCur, &m_ptCentre);
    CRect box(RectAround(m_ptCentre, r, r));
    pInfo->GetGraphicWnd()->GetZoom()->LPtoDP(&box);
    if (box.Width() > 1) pDC->Ellipse(&box);
    CMoveFunctionModule::DrawMove(pInfo, pDC);
    return;
  }
  CFunctionE_ZoomArea::DrawMove(pInfo, pDC);
}

// For the round tool, a centre waiting for its rim point is the unfinished content.
int CFunctionE_AddMillPolyRect::HasContent() {
  if (m_nType == TYPE_ROUND) return !IsUnset(m_ptCentre);
  return CFunctionE_ZoomArea::HasContent();
}

// Returns 1 when a waiting centre was dropped and 0 when there was none.
int CFunctionE_AddMillPolyRect::ResetContent(IFunctionModuleInfo* pInfo) {
  if (m_nType != TYPE_ROUND) return CFunctionE_ZoomArea::ResetContent(pInfo);
  if (IsUnset(m_ptCentre)) return 0;
  m_ptCentre = POINT{kUnset, kUnset};
  return 1;
}
