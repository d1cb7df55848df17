// The interactive tool base: board points from the mouse, snapping and the XOR feedback.
#include "res/StrakelResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <gdi/Pen.h>
#include <strakel/EditFunctionModuleObj.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr LONG kSnapPixels = 10;
constexpr int kCrossHalf = 10;

// The grid line nearest to a coordinate, halves rounded away from zero; a line beyond the
// board range gives the one next to it towards zero.
LONG RoundToGrid(LONG nCoord, LONG nStep) {
  const double q = static_cast<double>(nCoord) / nStep;
  int64_t n = static_cast<int64_t>(q);
  if (std::fabs(q - static_cast<double>(n)) >= 0.5) n += q > 0 ? 1 : -1;
  int64_t nGrid = n * nStep;
  if (!InLongRange(nGrid)) nGrid -= nGrid > 0 ? nStep : -nStep;
  return static_cast<LONG>(nGrid);
}

// The view's zoom, or null for a host without a view.
IZoom* ZoomOf(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  return pWnd != nullptr ? pWnd->GetZoom() : nullptr;
}

}  // namespace

CPoint CEditFunctionModuleObj::ToDevice(IZoom* pZoom, POINT pt) {
  pZoom->LPtoDP(&pt);
  return CPoint(pt);
}

void CEditFunctionModuleObj::OnCommand(IFunctionModuleInfo*) {
  m_nEditObjNum = 0;
}

void CEditFunctionModuleObj::OnMouseMove(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) {
  DrawMove(pInfo, pDC);
  Moving(pInfo, pt);
  DrawMove(pInfo, pDC);
}

void CEditFunctionModuleObj::Moving(IFunctionModuleInfo* pInfo, CPoint pt) {
  IZoom* pZoom = ZoomOf(pInfo);
  if (pZoom == nullptr) return;
  POINT ptLogic = pt;
  pZoom->DPtoLP(&ptLogic);
  m_ptLogic = ptLogic;
  m_ptCur = m_ptLogic;
  if (m_bSnap && pInfo->GetGraphicWnd()->GetSnapMode() == 1) OnSnap(pInfo);
}

void CEditFunctionModuleObj::OnSnap(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IZoom* pZoom = pWnd->GetZoom();
  SnapFeature(pInfo);
  if (m_bGrid && pWnd->IsSnapGrid()) SnapGrid(pInfo);
  if (m_bSnapRect && !::IsRectEmpty(&m_rcSnap)) SnapRect(pZoom);
  SnapPoint(POINT{0, 0}, pZoom);
  POINT ptFocus;
  BOOL bBlinking = FALSE;
  if (pWnd->GetFocusPoint(&ptFocus, &bBlinking) && bBlinking) SnapPoint(ptFocus, pZoom);
}

void CEditFunctionModuleObj::SnapFeature(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  IDraw* pDraw = pInfo->GetGraphicWnd()->GetDraw();
  if (pData == nullptr || pDraw == nullptr) return;
  pDraw->PushEditables(TRUE);
  IDraw::PT_OBJ_INFO query;
  query.nDistance = -1;
  POINT ptQuery = m_ptLogic;
  if (pDraw->QueryPoint(pData, &ptQuery, FALSE, &query) && query.pObject != nullptr &&
      !pData->GetSnapPoint(query.pObject, m_ptLogic, &m_ptCur)) {
    m_ptCur = m_ptLogic;
  }
  pDraw->PopEditables();
}

LONG CEditFunctionModuleObj::UsableGridStep(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IDraw* pDraw = pWnd->GetDraw();
  if (pDraw == nullptr) return 0;
  const LONG nStep = pDraw->GetGridStep();
  if (nStep <= 0 || pWnd->GetZoom()->LPtoDP(nStep) < kSnapPixels) return 0;
  return nStep;
}

void CEditFunctionModuleObj::SnapGrid(IFunctionModuleInfo* pInfo) {
  const LONG nStep = UsableGridStep(pInfo);
  if (nStep == 0) return;
  SnapPoint(POINT{RoundToGrid(m_ptLogic.x, nStep), RoundToGrid(m_ptLogic.y, nStep)}, pInfo->GetGraphicWnd()->GetZoom());
}

void CEditFunctionModuleObj::SnapRect(IZoom* pZoom) {
  const RECT& r = m_rcSnap;
  const POINT candidates[] = {{r.left, r.top},
                              {r.right, r.bottom},
                              {r.left, r.bottom},
                              {r.right, r.top},
                              {Midpoint(r.left, r.right), Midpoint(r.top, r.bottom)}};
  for (const POINT& pt : candidates) SnapPoint(pt, pZoom);
}

void CEditFunctionModuleObj::SnapPoint(POINT candidate, IZoom* pZoom) {
  const double fDistance = IMath::CalDispDouble(&candidate, &m_ptLogic);
  if (m_ptCur.x == m_ptLogic.x && m_ptCur.y == m_ptLogic.y) {
    if (fDistance < static_cast<double>(pZoom->DPtoLP(kSnapPixels))) m_ptCur = candidate;
    return;
  }
  if (fDistance < IMath::CalDispDouble(&m_ptCur, &m_ptLogic)) m_ptCur = candidate;
}

void CEditFunctionModuleObj::SnapRectSwitch(IFunctionModuleInfo* pInfo) {
  m_bSnapRect = !m_bSnapRect;
  if (m_bSnapRect) {
    ::SetRectEmpty(&m_rcSnap);
    IGraphicData* pData = pInfo->GetGraphicData();
    ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
    const int nCurrent = pList != nullptr ? pList->GetCurrentLayerIndex() : -1;
    RECT rect;
    if (nCurrent >= 0 && pList->GetLayer(nCurrent)->GetRect(&rect, TRUE, nullptr, TRUE, TRUE)) m_rcSnap = rect;
  }
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(nullptr, FALSE);
}

void CEditFunctionModuleObj::OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) {
  DrawMove(pInfo, pDC);
  LeaveEdit(pInfo);
}

void CEditFunctionModuleObj::LeaveEdit(IFunctionModuleInfo* pInfo) {
  // The points stay unset until the mouse moves again, so the next feedback starts clean.
  m_ptLogic = POINT{kUnset, kUnset};
  m_ptCur = m_ptLogic;
  // Grid dots are set, not XORed, and the snap rectangle is drawn only by painting: neither can
  // be taken back by drawing it again, so the next tool starts on a fresh picture.
  if (pInfo->GetGraphicWnd() == nullptr) return;
  const bool bGridShown = m_bSnap && m_bGrid && UsableGridStep(pInfo) != 0;
  const bool bRectShown = m_bSnapRect && !::IsRectEmpty(&m_rcSnap);
  if (bGridShown || bRectShown) pInfo->GetGraphicWnd()->Invalidate(nullptr, FALSE);
}

void CEditFunctionModuleObj::OnDraw(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CGdiObject* pOldPen = pDC->SelectStockObject(WHITE_PEN);
  const int nOldRop = pDC->SetROP2(R2_XORPEN);
  CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
  DrawMove(pInfo, pDC);
  if (m_bSnap && m_bGrid) DrawSnapGrid(pInfo, pDC);
  if (m_bSnapRect && !::IsRectEmpty(&m_rcSnap)) DrawSnapRect(pInfo, pDC);
  pDC->SetROP2(nOldRop);
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
}

void CEditFunctionModuleObj::DrawSnapGrid(IFunctionModuleInfo* pInfo, CDC* pDC) {
  const LONG nStep = UsableGridStep(pInfo);
  if (nStep == 0) return;
  IZoom* pZoom = pInfo->GetGraphicWnd()->GetZoom();
  RECT view;
  pZoom->GetClientRect(&view);
  pZoom->DPtoLP(&view);
  const int64_t nFirstX = static_cast<int64_t>(view.left / nStep) * nStep;
  const int64_t nLastX = (static_cast<int64_t>(view.right / nStep) + 1) * nStep;
  const int64_t nFirstY = static_cast<int64_t>(view.top / nStep) * nStep;
  const int64_t nLastY = (static_cast<int64_t>(view.bottom / nStep) + 1) * nStep;
  for (int64_t x = nFirstX; x <= nLastX; x += nStep) {
    if (!InLongRange(x)) continue;
    for (int64_t y = nFirstY; y <= nLastY; y += nStep) {
      if (!InLongRange(y)) continue;
      pDC->SetPixelV(ToDevice(pZoom, POINT{static_cast<LONG>(x), static_cast<LONG>(y)}), RGB(255, 255, 255));
    }
  }
}

void CEditFunctionModuleObj::DrawSnapRect(IFunctionModuleInfo* pInfo, CDC* pDC) {
  RECT rect = m_rcSnap;
  pInfo->GetGraphicWnd()->GetZoom()->LPtoDP(&rect);
  rect.right += 1;
  rect.bottom += 1;
  CPen pen(PS_DOT, 1, RGB(255, 255, 255));
  CPen* pOldPen = pDC->SelectObject(&pen);
  pDC->Rectangle(&rect);
  pDC->MoveTo(rect.left, rect.top);
  pDC->LineTo(rect.right, rect.bottom);
  pDC->MoveTo(rect.left, rect.bottom);
  pDC->LineTo(rect.right, rect.top);
  pDC->SelectObject(pOldPen);
}

bool CEditFunctionModuleObj::HasSnapped() const {
  if (IsUnset(m_ptCur) || IsUnset(m_ptLogic)) return false;
  return m_ptCur.x != m_ptLogic.x || m_ptCur.y != m_ptLogic.y;
}

void CEditFunctionModuleObj::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd == nullptr || IsUnset(m_ptLogic)) return;
  IZoom* pZoom = pWnd->GetZoom();
  const UINT nType = pWnd->GetCursorType();
  CPoint pos;
  if (HasSnapped()) {
    pos = ToDevice(pZoom, m_ptCur);
    DrawCross(pDC, pos, kCrossHalf);
  } else {
    if (nType == 0) return;
    pos = ToDevice(pZoom, m_ptLogic);
  }
  if (nType == 0) return;
  RECT client;
  pZoom->GetClientRect(&client);
  const int w = client.right;
  const int h = client.bottom;
  if (nType == 2) {
    pDC->MoveTo(0, pos.y - pos.x);
    pDC->LineTo(w, pos.y - pos.x + w);
    pDC->MoveTo(0, pos.y + pos.x);
    pDC->LineTo(w, pos.y + pos.x - w);
    return;
  }
  pDC->MoveTo(0, pos.y);
  pDC->LineTo(w, pos.y);
  pDC->MoveTo(pos.x, 0);
  pDC->LineTo(pos.x, h);
}

void CEditFunctionModuleObj::DrawCross(CDC* pDC, CPoint pt, int s) {
  pDC->MoveTo(pt.x - s, pt.y - s);
  pDC->LineTo(pt.x + s + 1, pt.y + s + 1);
  pDC->MoveTo(pt.x - s, pt.y + s);
  pDC->LineTo(pt.x + s + 1, pt.y - s - 1);
}

void CEditFunctionModuleObj::AddEditObjNum(IFunctionModuleInfo* pInfo, int n, BOOL bShow) {
  m_nEditObjNum += n;
  if (!bShow) return;
  CString sText;
  sText.Format(StrakelString(IDS_EDITED_FEATURES), n, m_nEditObjNum);
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->SetStatusText(sText);
}
