// The zoom-and-pan behaviour of board and preview windows.
#include <common/BoardUnits.h>
#include <corekit/IZoom.h>
#include <stagehand/ZoomWndImpl.h>
#include <ui/Wnd.h>

#include <utility>

namespace {

// Zoom home on an empty board shows 5 by 5 inches.
constexpr RECT kEmptyBoardView = {0, 0, 500000, 500000};

// All four edges are compared, so a real board that happens to share one or two values with the
// empty marker still counts as drawn.
bool IsEmptyExtent(const RECT& r) {
  return r.left == BOARD_EMPTY_EXTENT.left && r.top == BOARD_EMPTY_EXTENT.top && r.right == BOARD_EMPTY_EXTENT.right &&
         r.bottom == BOARD_EMPTY_EXTENT.bottom;
}

// The Windows virtual-key codes of the arrow keys, named here so that Char can switch on them
// beside the characters + and -.
constexpr UINT kKeyLeft = 37;
constexpr UINT kKeyUp = 38;
constexpr UINT kKeyRight = 39;
constexpr UINT kKeyDown = 40;

}  // namespace

// The object ends up owning one reference either way: a zoom passed in gets an AddRef, while the
// one from CreateZoom is kept as it comes. The destructor gives that reference back.
CZoomWndImpl::CZoomWndImpl(IZoom* pZoom) : m_pZoom(pZoom) {
  if (m_pZoom != nullptr) {
    m_pZoom->AddRef();
  } else {
    m_pZoom = CreateZoom();
  }
}

// A copy shares the zoom instead of cloning it, so panning through one object moves the view of
// the other. A drag in progress is copied with its start point.
CZoomWndImpl::CZoomWndImpl(const CZoomWndImpl& other)
    : m_pZoom(other.m_pZoom), m_bDragging(other.m_bDragging), m_ptDragStart(other.m_ptDragStart) {
  if (m_pZoom != nullptr) m_pZoom->AddRef();
}

CZoomWndImpl& CZoomWndImpl::operator=(const CZoomWndImpl& other) {
  if (this == &other) return *this;
  // The new reference is taken before the old one is released, so the count of a zoom that both
  // objects share does not dip in between.
  if (other.m_pZoom != nullptr) other.m_pZoom->AddRef();
  if (m_pZoom != nullptr) m_pZoom->Release();
  m_pZoom = other.m_pZoom;
  m_bDragging = other.m_bDragging;
  m_ptDragStart = other.m_ptDragStart;
  return *this;
}

CZoomWndImpl::~CZoomWndImpl() {
  if (m_pZoom != nullptr) m_pZoom->Release();
}

// While this empty body is the one that runs, Refresh and ZoomHome show their effect through
// InvalidateWnd alone.
void CZoomWndImpl::RefreshPreviewWnd(BOOL, CRect*) {}

void CZoomWndImpl::Refresh() {
  RefreshPreviewWnd(FALSE, nullptr);
}

void CZoomWndImpl::InvalidateWnd() {
  CWnd* pWnd = GetZoomWnd();
  if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) pWnd->Invalidate(TRUE);
}

void CZoomWndImpl::Size(int cx, int cy) {
  if (m_pZoom == nullptr) return;
  SIZE size = {cx, cy};
  m_pZoom->SetClientSize(&size);
  RECT rect = {0, 0, cx, cy};
  // The zoom itself turns the client rectangle from pixels into logical coordinates, and the
  // result becomes the view. The view thus follows the window's size instead of keeping its
  // earlier extent.
  m_pZoom->DPtoLP(&rect);
  m_pZoom->SetViewRect(&rect);
  Refresh();
  InvalidateWnd();
}

void CZoomWndImpl::MouseWheel(short zDelta) {
  // The sign alone decides: a delta of 120 and one of 360 both zoom in by one call, and 0 counts
  // as zooming in.
  if (zDelta >= 0) {
    ZoomIn();
  } else {
    ZoomOut();
  }
}

BOOL CZoomWndImpl::Char(UINT nChar) {
  switch (nChar) {
    case kKeyLeft: PanLeft(); return TRUE;
    case kKeyUp: PanUp(); return TRUE;
    case kKeyRight: PanRight(); return TRUE;
    case kKeyDown: PanDown(); return TRUE;
    case '+': ZoomIn(); return TRUE;
    case '-': ZoomOut(); return TRUE;
    default: return FALSE;
  }
}

void CZoomWndImpl::ZoomHome() {
  if (m_pZoom == nullptr) return;
  RECT rect;
  GetDrawRect(&rect);
  // Copied before the empty marker is replaced, so RefreshPreviewWnd receives the extent as
  // GetDrawRect gave it, even when the view falls back to kEmptyBoardView.
  CRect drawn(rect);
  if (IsEmptyExtent(rect)) rect = kEmptyBoardView;
  m_pZoom->SetViewRect(&rect);
  RefreshPreviewWnd(TRUE, &drawn);
  InvalidateWnd();
}

// Gives the cursor in client pixels and the client area's top left corner on the screen. With that
// corner at (100, 50) and the cursor at (130, 90) on the screen, the results are (30, 40) and
// (100, 50). Without a window both stay (0, 0).
void CZoomWndImpl::CursorPoints(POINT& ptCursor, POINT& ptOrigin) {
  ptCursor = {0, 0};
  ptOrigin = {0, 0};
  CWnd* pWnd = GetZoomWnd();
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) return;
  GetCursorPos(&ptCursor);
  pWnd->ScreenToClient(&ptCursor);
  pWnd->ClientToScreen(&ptOrigin);
}

void CZoomWndImpl::Act(void (IZoom::*pfnAction)()) {
  if (m_pZoom == nullptr) return;
  (m_pZoom->*pfnAction)();
  Refresh();
  InvalidateWnd();
}

void CZoomWndImpl::ZoomAboutCursor(void (IZoom::*pfnZoom)(POINT*, POINT*)) {
  if (m_pZoom == nullptr) return;
  POINT ptCursor;
  POINT ptOrigin;
  CursorPoints(ptCursor, ptOrigin);
  (m_pZoom->*pfnZoom)(&ptCursor, &ptOrigin);
  Refresh();
  InvalidateWnd();
}

void CZoomWndImpl::ZoomIn() {
  ZoomAboutCursor(&IZoom::ZoomIn);
}
void CZoomWndImpl::ZoomOut() {
  ZoomAboutCursor(&IZoom::ZoomOut);
}
void CZoomWndImpl::ZoomPrev() {
  Act(&IZoom::ZoomPrev);
}
void CZoomWndImpl::PanUp() {
  Act(&IZoom::PanUp);
}
void CZoomWndImpl::PanDown() {
  Act(&IZoom::PanDown);
}
void CZoomWndImpl::PanLeft() {
  Act(&IZoom::PanLeft);
}
void CZoomWndImpl::PanRight() {
  Act(&IZoom::PanRight);
}

void CZoomWndImpl::MButtonDown(CPoint& pt) {
  if (m_pZoom == nullptr) return;
  m_bDragging = TRUE;
  m_ptDragStart = pt;
  // The start is kept in logical coordinates from the moment of the press, since MButtonUp
  // subtracts the end point in the same coordinates.
  m_pZoom->DPtoLP(&m_ptDragStart);
}

void CZoomWndImpl::MButtonUp(CPoint& pt) {
  // A release without a press before it is ignored, as m_ptDragStart would then hold an old or
  // unset start.
  if (m_pZoom == nullptr || !m_bDragging) return;
  POINT ptEnd = pt;
  m_pZoom->DPtoLP(&ptEnd);
  // Start minus end, so the board follows the mouse: dragging from x 1000 to x 1400 offsets the
  // view by -400.
  POINT offset = {m_ptDragStart.x - ptEnd.x, m_ptDragStart.y - ptEnd.y};
  m_pZoom->OffsetView(&offset);
  InvalidateWnd();
  m_bDragging = FALSE;
}
