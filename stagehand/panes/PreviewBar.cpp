// The preview pane: a canvas that fills it.
#include <stagehand/PreviewBar.h>

#include "host/UiHandOver.h"
#include "panes/PreviewCanvas.h"

// Owns the canvas that fills the pane and forwards the host's calls to it. The view, draw and
// repaint calls first try to hand themselves to the UI thread; if that succeeds, the same method
// has run there and the caller just returns. The canvas object exists from construction on, but
// its window only after OnCreate.
CPreviewBar::CPreviewBar() : m_pCanvas(new CPreviewCanvas) {}

CPreviewBar::~CPreviewBar() {
  delete m_pCanvas;
}

void CPreviewBar::SetFunctionModuleInfo(IFunctionModuleInfo* pInfo) {
  m_pCanvas->SetFunctionModuleInfo(pInfo);
}

int CPreviewBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBCGPDockingControlBar::OnCreate(lpCreateStruct) == -1) return -1;
  // Created with an empty rectangle; OnSize gives it the pane's size.
  return m_pCanvas->Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this) ? 0 : -1;
}

void CPreviewBar::OnSize(UINT nType, int cx, int cy) {
  CBCGPDockingControlBar::OnSize(nType, cx, cy);
  // A size message can arrive before the canvas has its window.
  if (m_pCanvas->GetSafeHwnd() != nullptr) m_pCanvas->MoveWindow(0, 0, cx, cy);
}

void CPreviewBar::ViewLocateAll(RECT* pBoard) {
  if (vx::HandedToUiThread([&] { ViewLocateAll(pBoard); })) return;
  m_pCanvas->ViewLocateAll(pBoard);
}

void CPreviewBar::ViewLocateCur(RECT* pVisible) {
  if (vx::HandedToUiThread([&] { ViewLocateCur(pVisible); })) return;
  m_pCanvas->ViewLocateCur(pVisible);
}

void CPreviewBar::ViewFeatures(CPtrArray* pFeatures, ILayer* pLayer) {
  if (vx::HandedToUiThread([&] { ViewFeatures(pFeatures, pLayer); })) return;
  if (pFeatures != nullptr) m_pCanvas->ViewFeatures(*pFeatures, pLayer);
}

IDraw* CPreviewBar::GetDraw() {
  IDraw* pDraw = nullptr;
  if (vx::HandedToUiThread([&] { pDraw = GetDraw(); })) return pDraw;
  return m_pCanvas->GetDraw();
}

void CPreviewBar::Invalidate() {
  if (vx::HandedToUiThread([&] { Invalidate(); })) return;
  if (m_pCanvas->GetSafeHwnd() != nullptr) m_pCanvas->Invalidate(TRUE);
}
