// The surface tool.
#include "draw/AddToolSupport.h"
#include "res/StrakelResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <strakel/FunctionE_AddSurface.h>
#include <strakel/PhysicLayerEditor.h>

namespace {

// Collects clicked points in m_arrPoints and, on a right click, makes a surface of them on the
// current graphic layer. DrawEdges draws the edges between the points, while DrawMove draws the
// band from the first point over the cursor to the last. Both are removed by drawing them a second
// time, so the old shape has to be drawn again before the points or the snap mode change.
constexpr int kSnapPrevious = 1;
constexpr int kSnapNext = 2;
constexpr int kSnapBoth = 3;

}  // namespace

CFunctionE_AddSurface::CFunctionE_AddSurface() {
  m_bGrid = TRUE;
}

int CFunctionE_AddSurface::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_ADD_SURFACE) + ":" + StrakelString(IDS_ADD_SURFACE_KEYS);
  return 1;
}

int CFunctionE_AddSurface::HasContent() {
  return static_cast<int>(m_arrPoints.GetSize());
}

int CFunctionE_AddSurface::ResetContent(IFunctionModuleInfo*) {
  if (m_arrPoints.GetSize() == 0) return 0;
  m_arrPoints.RemoveAll();
  return 1;
}

// Aligns the cursor with the neighbours the new point would have: the last point, the first point,
// or both, depending on m_nHVMode. With a single point, first and last are the same, so mode 3
// uses it as the only reference.
CPoint CFunctionE_AddSurface::AddSurface_GetHVPoint() {
  const INT_PTR n = m_arrPoints.GetSize();
  if (n == 0) return CPoint(m_ptCur);
  CPoint last(m_arrPoints[n - 1]);
  CPoint first(m_arrPoints[0]);
  switch (m_nHVMode) {
    case kSnapPrevious: return GetHVPoint(last, nullptr);
    case kSnapNext: return GetHVPoint(first, nullptr);
    case kSnapBoth: return n > 1 ? GetHVPoint(last, &first) : GetHVPoint(first, nullptr);
    default: return CPoint(m_ptCur);
  }
}

void CFunctionE_AddSurface::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint, bool) {
  if (IsUnset(m_ptCur)) return;
  DrawMove(pInfo, pDC);
  POINT pt = AddSurface_GetHVPoint();
  m_arrPoints.Add(pt);
  DrawMove(pInfo, pDC);
  // Only the newest edge is drawn, as a second pass over the older ones would wipe them out. With
  // four points the start index is 2, which gives just the edge from point 2 to point 3.
  if (m_arrPoints.GetSize() > 1) DrawEdges(pInfo, pDC, m_arrPoints.GetSize() - 2);
}

void CFunctionE_AddSurface::DrawEdges(IFunctionModuleInfo* pInfo, CDC* pDC, INT_PTR nFirst) {
  IZoom* pZoom = pInfo->GetGraphicWnd()->GetZoom();
  for (INT_PTR i = nFirst; i + 1 < m_arrPoints.GetSize(); ++i) {
    pDC->MoveTo(ToDevice(pZoom, m_arrPoints[i]));
    pDC->LineTo(ToDevice(pZoom, m_arrPoints[i + 1]));
  }
}

void CFunctionE_AddSurface::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CMoveFunctionModule::DrawMove(pInfo, pDC);
  const INT_PTR n = m_arrPoints.GetSize();
  if (n == 0 || IsUnset(m_ptCur)) return;
  IZoom* pZoom = pInfo->GetGraphicWnd()->GetZoom();
  const CPoint moving = ToDevice(pZoom, AddSurface_GetHVPoint());
  pDC->MoveTo(ToDevice(pZoom, m_arrPoints[0]));
  pDC->LineTo(moving);
  // With one point the leg back would retrace the first leg and cancel it.
  if (n < 2) return;
  pDC->LineTo(ToDevice(pZoom, m_arrPoints[n - 1]));
}

void CFunctionE_AddSurface::OnDraw(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CMoveFunctionModule::OnDraw(pInfo, pDC);
  if (m_arrPoints.GetSize() < 2) return;
  CGdiObject* pOldPen = pDC->SelectStockObject(WHITE_PEN);
  // XOR drawing with a white pen inverts the pixels, so a later identical pass restores them. The
  // old mode, pen and brush are put back before returning.
  const int nOldRop = pDC->SetROP2(R2_XORPEN);
  CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
  DrawEdges(pInfo, pDC, 0);
  pDC->SetROP2(nOldRop);
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
}

int CFunctionE_AddSurface::OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) {
  if (m_arrPoints.GetSize() == 0) return CMoveFunctionModule::OnRButtonDown(pInfo, pDC, pt);
  // The band and the fixed edges go the way they came; the snap grid and rectangle stay.
  DrawMove(pInfo, pDC);
  DrawEdges(pInfo, pDC, 0);
  // A surface needs at least three points; with fewer, the edges are just erased and the points
  // dropped.
  if (m_arrPoints.GetSize() > 2) TrackPolyDone(m_arrPoints, pInfo);
  ResetContent(pInfo);
  return 1;
}

void CFunctionE_AddSurface::OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) {
  // Erases the fixed edges; with fewer than two points there are none.
  if (m_arrPoints.GetSize() > 1) DrawEdges(pInfo, pDC, 0);
  CMoveFunctionModule::OnExitEdit(pInfo, pDC);
}

int CFunctionE_AddSurface::OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) {
  if (nChar == 'X') {
    SnapRectSwitch(pInfo);
    return 1;
  }
  if (nChar != ' ') return 0;
  DrawMove(pInfo, pDC);
  // Steps through 0, 1, 2, 3 and back to 0, where 0 leaves the cursor unaligned.
  m_nHVMode = (m_nHVMode + 1) % 4;
  DrawMove(pInfo, pDC);
  return 1;
}

void CFunctionE_AddSurface::TrackPolyDone(CArray<POINT, POINT&>& points, IFunctionModuleInfo* pInfo) {
  ILayer* pLayer = addtool::CurrentLayer(pInfo);
  if (addtool::KindOf(pLayer) != LAYER_KIND_GRAPHIC) return;
  CPhysicLayerEditor editor(static_cast<IPhysicLayer*>(pLayer), pInfo->GetCreateGraphicObj());
  ISurface* pSurface = editor.AddSurface(points.GetData(), static_cast<int>(points.GetSize()), 0);
  if (pSurface == nullptr) return;
  addtool::CommitOne(pInfo, pSurface);
  addtool::InvalidateFeature(pInfo, pSurface, nullptr);
}
