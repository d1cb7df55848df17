// The preview canvas: locate mode and features mode.
#include "PreviewCanvas.h"

#include <IFunctionModuleInfo.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/ILayer.h>
#include <common/BoardUnits.h>
#include <corekit/IZoom.h>
#include <gdi/Brush.h>
#include <gdi/DC.h>
#include <gdi/Pen.h>
#include <ui/BCGPDockingControlBar.h>
#include <ui/PaintDC.h>

#include <algorithm>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
/// The repaint kept while a worker command owns the features shown.
constexpr UINT kRepaintWork = 1;

}  // namespace

CPreviewCanvas::CPreviewCanvas() : CZoomWndImpl(nullptr) {}

CPreviewCanvas::~CPreviewCanvas() {
  ReleaseFeatures();
  if (m_pDraw != nullptr) m_pDraw->Release();
}

void CPreviewCanvas::ReleaseFeatures() {
  for (INT_PTR i = 0; i < m_features.GetSize(); ++i) static_cast<IFeature*>(m_features[i])->Release();
  m_features.RemoveAll();
  if (m_pLayer != nullptr) m_pLayer->Release();
  m_pLayer = nullptr;
}

void CPreviewCanvas::Repaint() {
  if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
}

void CPreviewCanvas::ViewLocateAll(const RECT* pBoard) {
  if (m_nMode == MODE_FEATURES) {
    Repaint();
    m_nMode = MODE_LOCATE;
  }
  if (pBoard != nullptr) m_rectBoard = *pBoard;
  ZoomHome();
}

void CPreviewCanvas::ViewLocateCur(const RECT* pVisible) {
  if (GetSafeHwnd() == nullptr) return;
  if (m_nMode == MODE_FEATURES) {
    m_nMode = MODE_LOCATE;
    ZoomHome();
  }
  if (pVisible != nullptr) m_rectCur = *pVisible;
  Repaint();
}

void CPreviewCanvas::ViewFeatures(const CPtrArray& features, ILayer* pLayer) {
  m_nMode = MODE_FEATURES;
  // The new references come first, so that a feature shown again is never freed in between.
  CRect united(BOARD_EMPTY_EXTENT);
  const CRect start = united;
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    pFeature->AddRef();
    CRect rc;
    pFeature->GetRect(&rc, pLayer);
    united.UnionRect(&united, &rc);
  }
  if (pLayer != nullptr) pLayer->AddRef();
  ReleaseFeatures();
  m_features.Copy(features);
  m_pLayer = pLayer;
  m_rectFeatures = united == start ? CRect(0, 0, 0, 0) : united;
  ZoomHome();
  Repaint();
}

IDraw* CPreviewCanvas::GetDraw() {
  if (m_pDraw == nullptr && m_pInfo != nullptr && m_pInfo->GetCreateGraphicObj() != nullptr)
    m_pDraw = m_pInfo->GetCreateGraphicObj()->CreateDraw();
  return m_pDraw;
}

void CPreviewCanvas::GetDrawRect(RECT* pRect) {
  CRect rc = m_nMode == MODE_LOCATE ? m_rectBoard : m_rectFeatures;
  if (rc.IsRectEmpty()) {
    *pRect = BOARD_EMPTY_EXTENT;
    return;
  }
  const LONG nMargin = std::min(rc.Width(), rc.Height()) / 10;
  rc.InflateRect(nMargin, nMargin);
  *pRect = rc;
}

BOOL CPreviewCanvas::OnEraseBkgnd(CDC*) {
  return TRUE;
}

void CPreviewCanvas::OnSize(UINT nType, int cx, int cy) {
  CStatic::OnSize(nType, cx, cy);
  Size(cx, cy);
  // Both modes show their whole rectangle: one reported before the pane had this size is fitted
  // again.
  ZoomHome();
}

void CPreviewCanvas::OnPaint() {
  CPaintDC dc(this);
  auto* pPane = dynamic_cast<CBCGPDockingControlBar*>(GetParent());
  if (m_nMode == MODE_FEATURES && pPane != nullptr && CBCGPDockingControlBar::IsHeld()) {
    // The features belong to a running worker command: the last picture stays until it is done.
    pPane->RunWhenFree(kRepaintWork, [this] { Repaint(); });
    return;
  }
  CRect client;
  GetClientRect(&client);
  Paint(&dc, client);
}

void CPreviewCanvas::Paint(CDC* pDC, const CRect& client) {
  pDC->FillSolidRect(&client, RGB(0, 0, 0));
  if (m_nMode == MODE_LOCATE)
    PaintLocate(pDC);
  else
    PaintFeatures(pDC);
}

void CPreviewCanvas::PaintLocate(CDC* pDC) {
  // Rectangles the board view has not reported yet are not drawn, and without a board (no job
  // open) there is no visible part of it to show.
  IZoom* pZoom = GetShareZoom();
  if (m_rectBoard.IsRectEmpty()) return;
  CRect board = m_rectBoard;
  pZoom->LPtoDP(&board);
  board.NormalizeRect();
  pDC->Draw3dRect(&board, kWhite, kWhite);
  if (m_rectCur.IsRectEmpty()) return;
  CRect cur = m_rectCur;
  pZoom->LPtoDP(&cur);
  cur.NormalizeRect();
  if (cur.Width() >= 2)
    pDC->FillSolidRect(&cur, kRed);
  else
    pDC->SetPixel(cur.left, cur.top, kRed);
}

void CPreviewCanvas::PaintFeatures(CDC* pDC) {
  IDraw* pDraw = GetDraw();
  if (pDraw == nullptr) return;
  CPen pen(PS_SOLID, 1, kRed);
  CBrush solid(kRed);
  CPen* pOldPen = pDC->SelectObject(&pen);
  CBrush* pOldBrush = pDraw->GetLineWidthStyle() == 0 ? pDC->SelectObject(&solid)
                                                      : static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
  for (INT_PTR i = 0; i < m_features.GetSize(); ++i)
    pDraw->DrawObject(pDC, GetShareZoom(), static_cast<IFeature*>(m_features[i]), m_pLayer, kRed);
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
}
