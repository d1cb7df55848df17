// The layer preview control: showing layers, painting, the home view and the module's input.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IUnit.h>
#include <common/BoardUnits.h>
#include <corekit/IZoom.h>
#include <gdi/Bitmap.h>
#include <gdi/DC.h>
#include <strakel/FunctionE_ZoomArea.h>
#include <strakel/LayerPreviewCtrl.h>
#include <ui/ClientDC.h>
#include <ui/PaintDC.h>

#include <algorithm>
#include <utility>
#include <vector>

// Shows a set of layers in a control that can be zoomed, and passes mouse and keys to a function
// module. SetLayer and SetLayers swap the held references, take the window's size, go to the home
// view and ask for a repaint; painting then runs through DoDraw into a memory bitmap. Input goes
// to the callback's module, or to the control's own zoom tool if the callback gives none. Host
// services are handed on from the host info and are null without it.
CLayerPreviewCtrl::CLayerPreviewCtrl() : CZoomWndImpl(nullptr), m_pOwnModule(new CFunctionE_ZoomArea) {}

CLayerPreviewCtrl::~CLayerPreviewCtrl() {
  ResetLayers();
}

// Host services.

IProgressBar* CLayerPreviewCtrl::GetProgressBar() {
  return m_pHostInfo != nullptr ? m_pHostInfo->GetProgressBar() : nullptr;
}

IOutputWnd* CLayerPreviewCtrl::GetOutputWnd() {
  return m_pHostInfo != nullptr ? m_pHostInfo->GetOutputWnd() : nullptr;
}

IUnitInfo* CLayerPreviewCtrl::GetUnitInfo() {
  return m_pHostInfo != nullptr ? m_pHostInfo->GetUnitInfo() : nullptr;
}

IGraphicData* CLayerPreviewCtrl::GetGraphicData() {
  return m_pHostInfo != nullptr ? m_pHostInfo->GetGraphicData() : nullptr;
}

ICreateGraphicObj* CLayerPreviewCtrl::GetCreateGraphicObj() {
  return m_pHostInfo != nullptr ? m_pHostInfo->GetCreateGraphicObj() : nullptr;
}

// The rectangle is ignored: a module that asks for a part gets the whole control repainted.
void CLayerPreviewCtrl::Invalidate(RECT*, BOOL) {
  Repaint();
}

void CLayerPreviewCtrl::ZoomHome() {
  CZoomWndImpl::ZoomHome();
}

void CLayerPreviewCtrl::ZoomIn() {
  CZoomWndImpl::ZoomIn();
}

void CLayerPreviewCtrl::ZoomOut() {
  CZoomWndImpl::ZoomOut();
}

void CLayerPreviewCtrl::SetStatusText(const char* pszText) {
  if (m_pCallBack != nullptr) m_pCallBack->SetStatusText(pszText);
}

void CLayerPreviewCtrl::Repaint() {
  // Layers can be set before the window exists; there is nothing to repaint then.
  if (GetSafeHwnd() != nullptr) CStatic::Invalidate(TRUE);
}

// Showing layers.

void CLayerPreviewCtrl::EnsureDraw(ICreateGraphicObj* pFactory) {
  // The draw object is made once, by the first factory given; later factories are not used. Until
  // there is one, OnPaint leaves the control black.
  if (m_pDraw || pFactory == nullptr) return;
  m_pDraw.Reset(pFactory->CreateDraw());
  InitializeDraw();
}

void CLayerPreviewCtrl::InitializeDraw() {
  if (m_pHostInfo == nullptr || !m_pDraw) return;
  IGraphicWnd* pHostView = m_pHostInfo->GetGraphicWnd();
  IDraw* pHostDraw = pHostView != nullptr ? pHostView->GetDraw() : nullptr;
  // The host view's grid step is copied, so a later change there is not followed until this runs
  // again.
  if (pHostDraw != nullptr) m_pDraw->SetGridStep(pHostDraw->GetGridStep());
}

void CLayerPreviewCtrl::ResetLayers() {
  m_layers.clear();
  m_pLayerList.Reset();
}

void CLayerPreviewCtrl::KeepList(ILayerList* pList) {
  m_pLayerList = CQvRef<ILayerList>::Share(pList);
}

void CLayerPreviewCtrl::UpdateWndSize() {
  if (GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  Size(client.Width(), client.Height());
}

void CLayerPreviewCtrl::SetLayer(ILayer* pLayer, ILayerList* pList, ICreateGraphicObj* pFactory) {
  EnsureDraw(pFactory);
  // The new references come first, so that a layer shown again is never freed in between.
  CQvRef<ILayer> layer = CQvRef<ILayer>::Share(pLayer);
  CQvRef<ILayerList> list = CQvRef<ILayerList>::Share(pList);
  ResetLayers();
  m_pLayerList = list;
  // The size is brought up to date before ZoomHome, so that the home view is worked out for the
  // present client area.
  UpdateWndSize();
  if (layer) {
    m_layers.push_back(std::move(layer));
    ZoomHome();
  }
  Repaint();
}

void CLayerPreviewCtrl::SetLayers(const CPtrArray& layers, ILayerList* pList, ICreateGraphicObj* pFactory,
                                  int bVisibleOnly) {
  // The choice is stored and SetLayer leaves it alone, so it also governs a layer shown through
  // SetLayer later.
  m_bVisibleOnly = bVisibleOnly;
  EnsureDraw(pFactory);
  // All new references are gathered before ResetLayers lets go of the old ones, as in SetLayer.
  // The entries have to be layers, not null, since drawing calls each one.
  std::vector<CQvRef<ILayer>> held;
  for (INT_PTR i = 0; i < layers.GetSize(); ++i) held.push_back(CQvRef<ILayer>::Share(static_cast<ILayer*>(layers[i])));
  CQvRef<ILayerList> list = CQvRef<ILayerList>::Share(pList);
  ResetLayers();
  m_pLayerList = list;
  m_layers = std::move(held);
  UpdateWndSize();
  if (!m_layers.empty()) ZoomHome();
  Repaint();
}

bool CLayerPreviewCtrl::Shows(ILayer* pLayer) {
  return m_bVisibleOnly == 0 || pLayer->IsVisible() != 0;
}

IFunctionModule* CLayerPreviewCtrl::GetFunctionModule() {
  // The callback is asked anew for each event, so the host can change its module between two of
  // them.
  IFunctionModule* pModule = m_pCallBack != nullptr ? m_pCallBack->GetFunctionModule() : nullptr;
  return pModule != nullptr ? pModule : m_pOwnModule.Get();
}

// Drawing.

void CLayerPreviewCtrl::DoDraw(CDC* pDC) {
  IZoom* pZoom = GetShareZoom();
  // The callback draws twice: here beneath the layers, and with FALSE after them, on top.
  if (m_pCallBack != nullptr) m_pCallBack->OnDraw(pDC, pZoom, m_pDraw.Get(), TRUE);
  if (m_pDraw) {
    m_pDraw->SetDrawUnit(nullptr);
    for (const CQvRef<ILayer>& layer : m_layers) {
      if (Shows(layer.Get())) m_pDraw->DrawLayer(pDC, pZoom, layer.Get());
    }
    // The first pass draws each shown layer in its own place; this one repeats the checked layers
    // for each live unit. With three shown layers, two of them checked, and two units, DrawLayer
    // runs 3 + 2 * 2 = 7 times.
    const int nUnits = m_pLayerList ? m_pLayerList->GetUnitCount(TRUE) : 0;
    for (int u = 0; u < nUnits; ++u) {
      IUnit* pUnit = m_pLayerList->GetUnit(u);
      if (pUnit == nullptr || pUnit->IsDeleted()) continue;
      for (const CQvRef<ILayer>& layer : m_layers) {
        ILayer* pLayer = layer.Get();
        if (!Shows(pLayer) || pLayer->IsChecked() == 0) continue;
        m_pDraw->SetDrawUnit(pUnit);
        m_pDraw->DrawLayer(pDC, pZoom, pLayer);
      }
    }
    // The last unit is taken off again, so that it does not carry over into the callback's
    // drawing.
    m_pDraw->SetDrawUnit(nullptr);
  }
  if (m_pCallBack != nullptr) m_pCallBack->OnDraw(pDC, pZoom, m_pDraw.Get(), FALSE);
  GetFunctionModule()->OnDraw(this, pDC);
}

void CLayerPreviewCtrl::GetDrawRect(RECT* pRect) {
  CRect united(BOARD_EMPTY_EXTENT);
  const CRect empty = united;
  const int nUnits = m_pLayerList ? m_pLayerList->GetUnitCount(TRUE) : 0;
  for (const CQvRef<ILayer>& layer : m_layers) {
    ILayer* pLayer = layer.Get();
    RECT rc;
    // A layer that reports no extent is left out together with its copies in the units.
    if (!Shows(pLayer) || !pLayer->GetRect(&rc, FALSE, nullptr, TRUE, TRUE)) continue;
    united.UnionRect(&united, &rc);
    if (pLayer->IsChecked() == 0) continue;
    for (int u = 0; u < nUnits; ++u) {
      IUnit* pUnit = m_pLayerList->GetUnit(u);
      if (pUnit == nullptr || pUnit->IsDeleted()) continue;
      // TransformRect works in place, so each unit starts from a fresh copy of the layer's extent.
      RECT rcUnit = rc;
      pUnit->TransformRect(&rcUnit);
      united.UnionRect(&united, &rcUnit);
    }
  }
  RECT rcExtra;
  if (m_pCallBack != nullptr && m_pCallBack->GetDrawRect(&rcExtra)) united.UnionRect(&united, &rcExtra);
  // An empty result is handed back without a margin, which would turn it into something other than
  // the empty extent.
  if (united == empty) {
    *pRect = BOARD_EMPTY_EXTENT;
    return;
  }
  // The margin is a fortieth of the longer side: an extent of 8,000 by 2,000 grows by 200 on each
  // side. The sides are taken in 64 bits, because the distance between two coordinates can be more
  // than a LONG holds.
  const LONG nMargin = static_cast<LONG>(std::max<long long>(static_cast<long long>(united.right) - united.left,
                                                             static_cast<long long>(united.bottom) - united.top) /
                                         40);
  united.InflateRect(nMargin, nMargin);
  *pRect = united;
}

void CLayerPreviewCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap bitmap;
  // A client area shrunk to 0 by 0 still asks for a bitmap of 1 by 1.
  bitmap.CreateCompatibleBitmap(&dc, std::max(1, client.Width()), std::max(1, client.Height()));
  CBitmap* pOld = memory.SelectObject(&bitmap);
  memory.FillSolidRect(&client, RGB(0, 0, 0));
  if (m_pDraw) DoDraw(&memory);
  dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  // The bitmap is destroyed before the memory DC, and GDI does not delete a bitmap that is still
  // selected, so the old one goes back first.
  memory.SelectObject(pOld);
}

// OnPaint covers the whole client area, so erasing first would only make it flicker.
BOOL CLayerPreviewCtrl::OnEraseBkgnd(CDC*) {
  return TRUE;
}

// Size and creation.

void CLayerPreviewCtrl::OnSize(UINT nType, int cx, int cy) {
  CStatic::OnSize(nType, cx, cy);
  Size(cx, cy);
}

int CLayerPreviewCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  const int nResult = CStatic::OnCreate(lpCreateStruct);
  // A result of -1 means that the creation failed and there is no window to measure.
  if (nResult != -1) UpdateWndSize();
  return nResult;
}

// Mouse and keys.

template <class F>
void CLayerPreviewCtrl::WithToolDC(F f, bool bClip) {
  // Without a window f is not called at all, so callers need a default for what it would return.
  if (GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  if (bClip) {
    CRect client;
    GetClientRect(&client);
    dc.IntersectClipRect(&client);
  }
  CGdiObject* pOldPen = dc.SelectStockObject(WHITE_PEN);
  CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
  // In XOR mode the same figure drawn a second time vanishes, which lets a module move its rubber
  // band without a repaint.
  const int nOldRop = dc.SetROP2(R2_XORPEN);
  f(GetFunctionModule(), &dc);
  dc.SetROP2(nOldRop);
  dc.SelectObject(pOldBrush);
  dc.SelectObject(pOldPen);
}

void CLayerPreviewCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  // Takes the focus, so that keys typed after a click come to the preview.
  SetFocus();
  WithToolDC([this, point](IFunctionModule* pModule, CDC* pDC) { pModule->OnLButtonDown(this, pDC, point, false); });
  CStatic::OnLButtonDown(nFlags, point);
}

void CLayerPreviewCtrl::OnRButtonDown(UINT nFlags, CPoint point) {
  // The preview has no context menu, so the module's answer does not matter.
  WithToolDC([this, point](IFunctionModule* pModule, CDC* pDC) { pModule->OnRButtonDown(this, pDC, point); });
  CStatic::OnRButtonDown(nFlags, point);
}

void CLayerPreviewCtrl::OnMouseMove(UINT nFlags, CPoint point) {
  WithToolDC([this, point](IFunctionModule* pModule, CDC* pDC) { pModule->OnMouseMove(this, pDC, point); }, true);
  // Windows can send a move message with the mouse at rest; the module gets each one, the callback
  // only real changes of position.
  if (point.x != m_ptLastMouse.x || point.y != m_ptLastMouse.y) {
    m_ptLastMouse = point;
    // The conversion works in place, so it is done on a copy and the base class still gets pixels.
    POINT ptBoard = point;
    GetShareZoom()->DPtoLP(&ptBoard);
    if (m_pCallBack != nullptr) m_pCallBack->OnMouseMove(ptBoard.x, ptBoard.y);
  }
  CStatic::OnMouseMove(nFlags, point);
}

BOOL CLayerPreviewCtrl::DoChar(UINT nChar) {
  int nUsed = 0;
  WithToolDC([this, nChar, &nUsed](IFunctionModule* pModule, CDC* pDC) { nUsed = pModule->OnChar(this, pDC, nChar); });
  // The module has the first claim on a character; the zoom keys are tried only if it answers 0 or
  // there is no window.
  return nUsed != 0 || Char(nChar);
}

BOOL CLayerPreviewCtrl::PreTranslateMessage(MSG* pMsg) {
  // TRUE ends the message here, so that a used character is not dispatched and handled again in
  // OnChar.
  if (pMsg->message == WM_CHAR && DoChar(static_cast<UINT>(pMsg->wParam))) return TRUE;
  return CStatic::PreTranslateMessage(pMsg);
}

void CLayerPreviewCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The platform hands characters to the window rather than to PreTranslateMessage, so they
  // take the same road here.
  if (DoChar(nChar)) return;
  CStatic::OnChar(nChar, nRepCnt, nFlags);
}

void CLayerPreviewCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_HOME) {
    ZoomHome();
    return;
  }
  // Char is given a virtual key code here, not a character as in DoChar.
  if (Char(nChar)) return;
  CStatic::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CLayerPreviewCtrl::OnMButtonDown(UINT nFlags, CPoint point) {
  MButtonDown(point);
  CStatic::OnMButtonDown(nFlags, point);
}

void CLayerPreviewCtrl::OnMButtonUp(UINT nFlags, CPoint point) {
  MButtonUp(point);
  CStatic::OnMButtonUp(nFlags, point);
}

BOOL CLayerPreviewCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  // Only the turn of the wheel is passed on, not the cursor's place.
  MouseWheel(zDelta);
  return CStatic::OnMouseWheel(nFlags, zDelta, pt);
}
