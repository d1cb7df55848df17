// The zoom-area tool and base of the two-click rectangle tools.
#include "res/StrakelResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPreviewWnd.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <strakel/FunctionE_ZoomArea.h>

#include <algorithm>

namespace {

/// Below this many pixels each way two clicks are taken as one click in place.
constexpr LONG kClickInPlacePixels = 8;

CRect Normalised(POINT a, POINT b) {
  return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

bool IsClickInPlace(IZoom* pZoom, const CRect& rect) {
  return pZoom->LPtoDP(rect.Width()) < kClickInPlacePixels && pZoom->LPtoDP(rect.Height()) < kClickInPlacePixels;
}

}  // namespace

void CFunctionE_ZoomArea::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint, bool) {
  POINT pt = ClickPoint();
  // Fixing the first corner drops the cursor point until the mouse moves: a second click before
  // any move is a click on the first corner itself.
  if (IsUnset(pt) && m_bTracking) pt = m_ptFirst;
  if (IsUnset(pt)) return;
  // The feedback goes before the points it was drawn at are dropped.
  DrawMove(pInfo, pDC);
  if (!m_bTracking) {
    m_ptFirst = pt;
    m_ptLogic = POINT{kUnset, kUnset};
    m_ptCur = m_ptLogic;
    m_bTracking = 1;
    return;
  }
  CRect rect = Normalised(m_ptFirst, pt);
  TrackRectDone(rect, pInfo);
  ResetContent(pInfo);
}

int CFunctionE_ZoomArea::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_ZOOM_AREA);
  return 1;
}

void CFunctionE_ZoomArea::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CMoveFunctionModule::DrawMove(pInfo, pDC);
  const POINT pt = ClickPoint();
  if (!m_bTracking || IsUnset(m_ptFirst) || IsUnset(pt)) return;
  CRect rect = Normalised(m_ptFirst, pt);
  pInfo->GetGraphicWnd()->GetZoom()->LPtoDP(&rect);
  pDC->Rectangle(&rect);
}

void CFunctionE_ZoomArea::Moving(IFunctionModuleInfo* pInfo, CPoint pt) {
  const BOOL bSnap = m_bSnap;
  if (m_bTracking) m_bSnap = FALSE;
  CMoveFunctionModule::Moving(pInfo, pt);
  m_bSnap = bSnap;
}

int CFunctionE_ZoomArea::HasContent() {
  return m_bTracking;
}

int CFunctionE_ZoomArea::ResetContent(IFunctionModuleInfo*) {
  if (!m_bTracking) return 0;
  m_bTracking = 0;
  m_ptFirst = POINT{kUnset, kUnset};
  m_ptLogic = m_ptFirst;
  m_ptCur = m_ptFirst;
  return 1;
}

void CFunctionE_ZoomArea::TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IZoom* pZoom = pWnd->GetZoom();
  // Two clicks on almost one point span no area to fit: they zoom in one step about it.
  if (IsClickInPlace(pZoom, rect))
    pWnd->ZoomIn();
  else
    pZoom->SetViewRect(&rect);
  pWnd->Invalidate(nullptr, FALSE);
  IPreviewWnd* pPreview = pInfo->GetPreviewWnd();
  if (pPreview == nullptr) return;
  RECT view;
  pZoom->GetClientRect(&view);
  pZoom->DPtoLP(&view);
  pPreview->ViewLocateCur(&view);
}
