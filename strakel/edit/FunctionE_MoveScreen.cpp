// The pan tool: grab, drag a snapshot, drop.
#include "res/StrakelResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/IDraw.h>
#include <corekit/IDib.h>
#include <corekit/ITransparent.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <strakel/FunctionE_MoveScreen.h>
#include <ui/CmdTarget.h>
#include <ui/Wnd.h>

namespace {

// Pans the board with two clicks: the first grabs a point, the second drops it. Grab renders a
// snapshot twice the size of the view, OnMouseMove copies the matching part of it to the screen,
// and Drop shifts the real view once at the end. During the drag zooming is disabled and the view
// is left alone, so both points are measured in the same coordinates. A right click and leaving
// the tool go through Reset, which also drops.
constexpr UINT kDragCursor = 3057;
constexpr UINT kIdleCursor = 3058;

HCURSOR LoadToolCursor(UINT nId) {
  CResourceScope scope(StrakelResources());
  return ::LoadCursor(nullptr, MAKEINTRESOURCE(nId));
}

}  // namespace

CFunctionE_MoveScreen::CFunctionE_MoveScreen() = default;

CFunctionE_MoveScreen::~CFunctionE_MoveScreen() = default;

void CFunctionE_MoveScreen::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  POINT ptBoard = pt;
  pWnd->GetZoom()->DPtoLP(&ptBoard);
  // m_bDragging still holds the state before this click: a grab passes FALSE and turns zooming
  // off, a drop passes TRUE and turns it on again.
  pWnd->EnableZoom(m_bDragging);
  if (m_bDragging) {
    Drop(pInfo, ptBoard);
    return;
  }
  Grab(pInfo, pDC, ptBoard);
}

void CFunctionE_MoveScreen::Grab(IFunctionModuleInfo* pInfo, CDC* pDC, POINT ptGrab) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IDraw* pDraw = pWnd->GetDraw();
  if (!m_pCanvas) m_pCanvas.Reset(CreateITransparent());
  if (!m_pSnapZoom) m_pSnapZoom.Reset(CreateZoom());
  if (!m_pCanvas || !m_pSnapZoom || pDraw == nullptr) {
    // The click has already turned zooming off, so a grab that fails must turn it back on;
    // m_bDragging is still FALSE and the next click tries again.
    pWnd->EnableZoom(TRUE);
    return;
  }
  CCmdTarget waiting;
  waiting.BeginWaitCursor();
  m_bDragging = TRUE;
  IZoom* pZoom = pWnd->GetZoom();
  RECT client;
  pZoom->GetClientRect(&client);
  m_nWidth = client.right;
  m_nHeight = client.bottom;
  RECT view = client;
  pZoom->DPtoLP(&view);
  // Twice the view, centred on the grabbed point: it sits at pixel (W, H) of the snapshot.
  RECT wide = view;
  // With a view from 0 to 8000 and a grab at 2000, left becomes 0 - 6000 = -6000 and right 8000 +
  // 2000 = 10000: twice as wide, with 2000 in the middle.
  wide.left -= view.right - ptGrab.x;
  wide.top -= view.bottom - ptGrab.y;
  wide.right += ptGrab.x - view.left;
  wide.bottom += ptGrab.y - view.top;
  SIZE size = {2 * m_nWidth, 2 * m_nHeight};
  m_pSnapZoom->SetMirrorMode(pZoom->GetMirrorMode());
  m_pSnapZoom->SetClientSize(&size);
  m_pSnapZoom->SetViewRect(&wide);
  // A host without board data (a dialog's layer preview) pans without the snapshot.
  if (IGraphicData* pData = pInfo->GetGraphicData()) pDraw->DrawLayers(pDC, m_pSnapZoom.Get(), pData, m_pCanvas.Get());
  m_ptGrab = ptGrab;
  waiting.EndWaitCursor();
}

void CFunctionE_MoveScreen::OnMouseMove(IFunctionModuleInfo*, CDC* pDC, CPoint pt) {
  if (!m_bDragging) return;
  IDib* pDib = m_pCanvas->GetDib();
  if (pDib == nullptr) return;
  const RECT target = {0, 0, m_nWidth, m_nHeight};
  // Puts the middle of the snapshot under the cursor: with a width of 800 and the cursor at 200,
  // copying starts at pixel 600, so pixel 800 lands on 200. A cursor inside the window keeps the
  // start between 0 and 800, within the 1600 pixels drawn.
  pDib->Draw(pDC, &target, m_nWidth - pt.x, m_nHeight - pt.y, SRCCOPY);
}

void CFunctionE_MoveScreen::Drop(IFunctionModuleInfo* pInfo, POINT ptDrop) {
  m_bDragging = FALSE;
  POINT offset = {m_ptGrab.x - ptDrop.x, m_ptGrab.y - ptDrop.y};
  pInfo->GetGraphicWnd()->GetZoom()->OffsetView(&offset);
}

int CFunctionE_MoveScreen::Reset(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  // OnExitEdit has no click position to give, so the cursor is read and taken from screen to
  // client to board coordinates.
  POINT pt;
  ::GetCursorPos(&pt);
  if (CWnd* pView = pWnd->GetWnd()) pView->ScreenToClient(&pt);
  pWnd->GetZoom()->DPtoLP(&pt);
  pWnd->EnableZoom(TRUE);
  if (!m_bDragging) return 0;
  Drop(pInfo, pt);
  return 1;
}

int CFunctionE_MoveScreen::OnRButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  return Reset(pInfo);
}

void CFunctionE_MoveScreen::OnExitEdit(IFunctionModuleInfo* pInfo, CDC*) {
  Reset(pInfo);
}

HICON CFunctionE_MoveScreen::GetHcursor() {
  // Loaded on first use: a tool made without a user interface (a factory test) loads nothing.
  if (m_hDragCursor == nullptr) m_hDragCursor = LoadToolCursor(kDragCursor);
  if (m_hIdleCursor == nullptr) m_hIdleCursor = LoadToolCursor(kIdleCursor);
  return m_bDragging ? m_hDragCursor : m_hIdleCursor;
}

int CFunctionE_MoveScreen::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_ZOOM_PAN);
  return 1;
}
