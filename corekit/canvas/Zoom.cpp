// CZoom: mapping, fitting, zooming, panning and the view history of the board view transform.
#include "Zoom.h"

#include <corekit/IMath.h>

#include <base/Cursor.h>
#include <common/Saturate.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

LONG Round(double v) { return IMath::Long(v); }
long long Trunc(double v) { return TruncTo<long long>(v); }

// The view stays inside the 32-bit board coordinates: a side is at most the whole range and a
// view that reaches past an end is moved back inside, so that it never wraps.
constexpr long long kFirstCoordinate = INT_MIN;
constexpr long long kLastCoordinate = INT_MAX;
// The difference is 4294967295, which a 32-bit int cannot hold, so both ends are declared as
// 64-bit values.
constexpr long long kWholeRange = kLastCoordinate - kFirstCoordinate;

// Device values stay within 2^28 pixels of the view, far off any canvas, so that drawing code
// may add sizes and offsets to them without overflowing.
constexpr double DEVICE_LIMIT = 1 << 28;

LONG DeviceRound(double v) { return IMath::Long(std::clamp(v, -DEVICE_LIMIT, DEVICE_LIMIT)); }

// Cuts the fraction toward zero. NaN is answered first because std::clamp passes it through and
// converting it to int is undefined.
int DeviceTrunc(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::trunc(std::clamp(v, -DEVICE_LIMIT, DEVICE_LIMIT)));
}

void Normalize(RECT* pRect) {
  if (pRect->left > pRect->right) std::swap(pRect->left, pRect->right);
  if (pRect->top > pRect->bottom) std::swap(pRect->top, pRect->bottom);
}

}  // namespace

// Gives null when memory runs out, since the allocation does not throw.
IZoom* CreateZoom() { return new (std::nothrow) CZoom(); }

// The object must have come from new, as CreateZoom's does, and must not be touched after this
// call.
void CZoom::Delete() { delete this; }

// The division needs a nonzero m_fZoom. It starts at 1, and Update and SetZoom store nothing but
// positive values.
LONG CZoom::DPtoLP(LONG nLength) { return Round(nLength / m_fZoom); }

// Maps two opposite corners and then reorders them, because a mirrored axis swaps which corner has
// the smaller coordinate.
void CZoom::DPtoLP(RECT* pRect) {
  POINT a{pRect->left, pRect->top};
  POINT b{pRect->right, pRect->bottom};
  DPtoLP(&a);
  DPtoLP(&b);
  *pRect = RECT{a.x, a.y, b.x, b.y};
  Normalize(pRect);
}

// Undoes the mirroring in pixels first, then the scale, then the view's origin. With a client
// height of 100, Y mirrored, zoom 2 and a view top of 10, pixel y 30 becomes 70, then 35, then 45.
void CZoom::DPtoLP(POINT* pPoint) {
  const LONG x = m_bMirrorX ? m_nClientWidth - pPoint->x : pPoint->x;
  const LONG y = m_bMirrorY ? m_nClientHeight - pPoint->y : pPoint->y;
  pPoint->x = Round(x / m_fZoom + m_rcView.left);
  pPoint->y = Round(y / m_fZoom + m_rcView.top);
}

// Adding 0.9 before the cut rounds a positive length up unless its fraction is under a tenth: 10
// units at zoom 0.25 give 2.5 + 0.9 = 3.4, so 3 pixels.
LONG CZoom::LPtoDP(LONG nLength) { return DeviceTrunc(nLength * m_fZoom + 0.9); }

void CZoom::LPtoDP(RECT* pRect) {
  POINT a{pRect->left, pRect->top};
  POINT b{pRect->right, pRect->bottom};
  LPtoDP(&a);
  LPtoDP(&b);
  *pRect = RECT{a.x, a.y, b.x, b.y};
  Normalize(pRect);
}

// The exact reverse order of the point version of DPtoLP: origin, scale, then mirroring. The
// subtraction is done in double because two distant 32-bit coordinates can differ by more than a
// LONG holds.
void CZoom::LPtoDP(POINT* pPoint) {
  LONG x = DeviceRound((static_cast<double>(pPoint->x) - m_rcView.left) * m_fZoom);
  LONG y = DeviceRound((static_cast<double>(pPoint->y) - m_rcView.top) * m_fZoom);
  if (m_bMirrorX) x = m_nClientWidth - x;
  if (m_bMirrorY) y = m_nClientHeight - y;
  pPoint->x = x;
  pPoint->y = y;
}

// Expects an ordered rectangle in board coordinates. Touching an edge counts as visible, and the
// test runs against m_rcVisible, which is a little larger than the view.
BOOL CZoom::IsRectVisible(const RECT* pRect) {
  if (pRect->left > m_rcVisible.right || pRect->right < m_rcVisible.left ||
      pRect->top > m_rcVisible.bottom)
    return FALSE;
  return pRect->bottom >= m_rcVisible.top;
}

RECT* CZoom::GetClientRect(RECT* pRect) {
  *pRect = RECT{0, 0, m_nClientWidth, m_nClientHeight};
  return pRect;
}

// Widens the view by a hundredth of its width on all four sides, so the vertical margin follows
// the width too. A view 250 wide gets 2 units per side; one narrower than 100 gets none.
void CZoom::RecomputeVisible() {
  m_rcVisible = m_rcView;
  const double m = (static_cast<double>(m_rcView.right) - m_rcView.left) / 100;
  if (std::fabs(m) < 1) return;
  m_rcVisible.left = Round(m_rcVisible.left - std::trunc(m));
  m_rcVisible.top = Round(m_rcVisible.top - std::trunc(m));
  m_rcVisible.right = Round(m_rcVisible.right + std::trunc(m));
  m_rcVisible.bottom = Round(m_rcVisible.bottom + std::trunc(m));
}

// Records the current view as the newest entry. A new view ends the forward history, as ZoomNext
// would otherwise lead to views that no longer follow from this one. The oldest entry falls out
// beyond kMaxHistory.
void CZoom::Push() {
  m_nextViews.clear();
  m_prevViews.push_front(CHistoryEntry{m_rcView, m_fZoom});
  if (m_prevViews.size() > kMaxHistory) m_prevViews.pop_back();
}

// The request is rebuilt from the restored view, so that the next zoom or pan starts there and not
// at the view that was left. Nothing is pushed here; ZoomPrev and ZoomNext move the entries
// between the lists themselves.
void CZoom::Restore(const CHistoryEntry& entry) {
  m_rcView = entry.rcView;
  m_fZoom = entry.fZoom;
  m_nReqX = m_rcView.left;
  m_nReqY = m_rcView.top;
  m_nReqWidth = static_cast<long long>(m_rcView.right) - m_rcView.left;
  m_nReqHeight = static_cast<long long>(m_rcView.bottom) - m_rcView.top;
  RecomputeVisible();
}

// The fit every zoom and pan ends with: the requested rectangle fills the client area at the
// largest zoom that shows all of it. A requested side or a client side of 0 keeps the previous
// zoom: a zoom of 0 or infinity would make every later mapping undefined.
void CZoom::Update() {
  // The zoom is worked out from the request, so the sides must be within range before the
  // division.
  ClampRequest();
  if (m_nReqWidth > 0 && m_nReqHeight > 0) {
    const double fx = static_cast<double>(m_nClientWidth) / m_nReqWidth;
    const double fy = static_cast<double>(m_nClientHeight) / m_nReqHeight;
    // The smaller ratio wins: a client of 200 by 100 pixels and a request of 100 by 100 give 2 and
    // 1, and at zoom 1 both sides fit.
    const double f = fy < fx ? fy : fx;
    if (f > 0) m_fZoom = f;
  }
  ViewFromRequest();
  RecomputeVisible();
  Push();
}

// The sides come first because the last permitted origin depends on them. The results are written
// back, so a pan beyond the end leaves no excess that a pan the other way would have to use up
// first.
void CZoom::ClampRequest() {
  m_nReqWidth = std::clamp(m_nReqWidth, 0LL, kWholeRange);
  m_nReqHeight = std::clamp(m_nReqHeight, 0LL, kWholeRange);
  m_nReqX = std::clamp(m_nReqX, kFirstCoordinate, kLastCoordinate - m_nReqWidth);
  m_nReqY = std::clamp(m_nReqY, kFirstCoordinate, kLastCoordinate - m_nReqHeight);
}

// The clamp guarantees that all four sums fit a LONG before they are cast.
void CZoom::ViewFromRequest() {
  ClampRequest();
  m_rcView = RECT{static_cast<LONG>(m_nReqX), static_cast<LONG>(m_nReqY), static_cast<LONG>(m_nReqX + m_nReqWidth),
                  static_cast<LONG>(m_nReqY + m_nReqHeight)};
}

// Shifts the request so that the board point at pPos becomes its centre; Scale then resizes around
// that centre. A negative pPos->x means there is no pointer position, and the client centre is
// used.
void CZoom::Focus(POINT* pPos, POINT* pOrigin) {
  const BOOL bAtPointer = pPos->x >= 0;
  LONG x = bAtPointer ? pPos->x : m_nClientWidth / 2;
  LONG y = bAtPointer ? pPos->y : m_nClientHeight / 2;
  if (m_bMirrorX) x = m_nClientWidth - x;
  if (m_bMirrorY) y = m_nClientHeight - y;
  if (x < m_nClientWidth && y < m_nClientHeight && m_nClientWidth > 0 && m_nClientHeight > 0) {
    // The shift is the point's offset in the view less half the view. With a client width of 100,
    // a request 200 wide and x 75, it is 150 - 100 + 0.5, cut to 50.
    m_nReqX += Trunc(static_cast<double>(x) / m_nClientWidth * m_nReqWidth - m_nReqWidth * 0.5 + 0.5);
    m_nReqY += Trunc(static_cast<double>(y) / m_nClientHeight * m_nReqHeight - m_nReqHeight * 0.5 + 0.5);
  }
  // The chosen point now lies in the middle of the client area, so the cursor is moved there to
  // stay on it. pOrigin is added as the client area's screen position.
  if (bAtPointer && pOrigin)
    SetCursorPos(pOrigin->x + m_nClientWidth / 2, pOrigin->y + m_nClientHeight / 2);
}

// fFactor is the relative change of the sides, not their new ratio: 0.4 turns a width of 100 into
// 140. The origin moves back by half the growth, here trunc(-20.5) = -20, which keeps the centre
// in place.
void CZoom::Scale(double fFactor) {
  const double dw = m_nReqWidth * fFactor;
  const double dh = m_nReqHeight * fFactor;
  m_nReqX += Trunc((dw + 1) * -0.5);
  m_nReqY += Trunc((dh + 1) * -0.5);
  m_nReqWidth += Trunc(dw + 0.5);
  m_nReqHeight += Trunc(dh + 0.5);
  Update();
}

void CZoom::ZoomIn(POINT* pPos, POINT* pOrigin) {
  // Checked before Focus, so that a refused zoom leaves the request and the cursor alone.
  if (m_nReqWidth < 1 || m_nReqHeight < 1) return;
  Focus(pPos, pOrigin);
  // The reciprocal of ZoomOut's ratio: a step of 0.4 divides the sides by 1.4, a relative change
  // of about -0.286.
  Scale(1.0 / (1.0 + m_fZoomStep) - 1.0);
}

void CZoom::ZoomOut(POINT* pPos, POINT* pOrigin) {
  if (m_nReqWidth > 100000000 || m_nReqHeight > 100000000) return;
  Focus(pPos, pOrigin);
  Scale(m_fZoomStep);
}

// Zooms to a rectangle given in client pixels.
void CZoom::ZoomRect(RECT* pRect) {
  RECT r = *pRect;
  if (m_bMirrorX) {
    r.left = m_nClientWidth - r.left;
    r.right = m_nClientWidth - r.right;
  }
  if (m_bMirrorY) {
    r.top = m_nClientHeight - r.top;
    r.bottom = m_nClientHeight - r.bottom;
  }
  // Mirroring reverses the order of the edges, and a drag may run in either direction, so they are
  // sorted before widths are taken.
  Normalize(&r);
  if (m_nClientWidth > 0 && m_nClientHeight > 0) {
    const double fw = static_cast<double>(r.right - r.left) / m_nClientWidth;
    const double fh = static_cast<double>(r.bottom - r.top) / m_nClientHeight;
    // One fraction for both sides keeps the request's proportions. A frame covering 0.5 of the
    // width and 0.2 of the height halves both sides.
    const double f = std::max(fw, fh);
    const long long w = Trunc(m_nReqWidth * f);
    const long long h = Trunc(m_nReqHeight * f);
    // A frame that would leave a side of 1 unit or less, such as a click without a drag, does not
    // change the request.
    if (w > 1 && h > 1) {
      m_nReqX += Trunc(static_cast<double>(r.left) / m_nClientWidth * m_nReqWidth);
      m_nReqY += Trunc(static_cast<double>(r.top) / m_nClientHeight * m_nReqHeight);
      m_nReqWidth = w;
      m_nReqHeight = h;
    }
  }
  Update();
}

void CZoom::SetViewRect(RECT* pRect) {
  // Both client sides are divisors below.
  if (m_nClientWidth == 0 || m_nClientHeight == 0) return;
  m_nReqX = pRect->left;
  m_nReqY = pRect->top;
  m_nReqWidth = std::abs(static_cast<long long>(pRect->right) - pRect->left);
  m_nReqHeight = std::abs(static_cast<long long>(pRect->bottom) - pRect->top);
  // Cross-multiplied comparison of the two aspect ratios: nWide is larger when the rectangle is
  // relatively wider than the client area.
  const long long nWide = m_nReqWidth * m_nClientHeight;
  const long long nTall = m_nClientWidth * m_nReqHeight;
  if (nWide > nTall) {
    const long long h = Trunc(static_cast<double>(m_nReqWidth) * m_nClientHeight / m_nClientWidth + 0.5);
    m_nReqY += Trunc((h - m_nReqHeight + 1) * -0.5);
    m_nReqHeight = h;
  } else {
    // The narrower side grows to the client's proportions, half on each side. A 100 by 100
    // rectangle in a 200 by 100 client becomes 200 wide and its origin moves by trunc(-50.5) =
    // -50.
    const long long w = Trunc(static_cast<double>(m_nReqHeight) * m_nClientWidth / m_nClientHeight + 0.5);
    m_nReqX += Trunc((w - m_nReqWidth + 1) * -0.5);
    m_nReqWidth = w;
  }
  Update();
}

void CZoom::Pan(long long nDx, long long nDy) {
  m_nReqX += nDx;
  m_nReqY += nDy;
  Update();
}

// The pan directions are those on screen, so a mirrored axis reverses the sign on the board. With
// the default step of 0.8, a request 100 wide moves by 80.
void CZoom::PanLeft() {
  const long long d = Trunc(m_nReqWidth * m_fPanStep);
  Pan(m_bMirrorX ? d : -d, 0);
}

void CZoom::PanRight() {
  const long long d = Trunc(m_nReqWidth * m_fPanStep);
  Pan(m_bMirrorX ? -d : d, 0);
}

void CZoom::PanUp() {
  const long long d = Trunc(m_nReqHeight * m_fPanStep);
  Pan(0, m_bMirrorY ? d : -d);
}

void CZoom::PanDown() {
  const long long d = Trunc(m_nReqHeight * m_fPanStep);
  Pan(0, m_bMirrorY ? -d : d);
}

// Finds the board point now at the client centre and pans by its distance from pPoint. The
// difference is taken in 64 bits, as it may exceed a LONG.
void CZoom::CenterAt(POINT* pPoint) {
  POINT c{m_nClientWidth / 2, m_nClientHeight / 2};
  DPtoLP(&c);
  Pan(static_cast<long long>(pPoint->x) - c.x, static_cast<long long>(pPoint->y) - c.y);
}

void CZoom::ZoomPrev() {
  // The front entry is the view on show, so going back needs a second one behind it.
  if (m_prevViews.size() < 2) return;
  m_nextViews.push_front(m_prevViews.front());
  m_prevViews.pop_front();
  if (m_nextViews.size() > kMaxHistory) m_nextViews.pop_back();
  Restore(m_prevViews.front());
}

void CZoom::ZoomNext() {
  if (m_nextViews.empty()) return;
  // Copied, since pop_front destroys the element a reference would point to.
  const CHistoryEntry entry = m_nextViews.front();
  m_nextViews.pop_front();
  Restore(entry);
  // Done without Push, which would clear the remaining forward entries.
  m_prevViews.push_front(entry);
  if (m_prevViews.size() > kMaxHistory) m_prevViews.pop_back();
}

void CZoom::ClearHistory() {
  m_prevViews.clear();
  m_nextViews.clear();
}

// Only stores the size; zoom and view keep their values until the next call that goes through
// Update or SetZoom.
void CZoom::SetClientSize(SIZE* pSize) {
  m_nClientWidth = pSize->cx;
  m_nClientHeight = pSize->cy;
}

void CZoom::SetZoomStep(double fStep) { m_fZoomStep = fStep; }
void CZoom::SetPanStep(double fStep) { m_fPanStep = fStep; }
double CZoom::GetZoomStep() { return m_fZoomStep; }
double CZoom::GetPanStep() { return m_fPanStep; }

// A zoom of 0 or below, or one so small that the view would not fit in board coordinates, is
// ignored: it could only produce an undefined mapping.
void CZoom::SetZoom(POINT* pCenter, double fZoom) {
  // Written as a negation so that NaN is refused as well.
  if (!(fZoom > 0)) return;
  const double fw = m_nClientWidth / fZoom;
  const double fh = m_nClientHeight / fZoom;
  if (fw > INT_MAX || fh > INT_MAX) return;
  m_fZoom = fZoom;
  m_nReqWidth = Trunc(fw);
  m_nReqHeight = Trunc(fh);
  // A centre near the end of the 32-bit range moves the view inside it.
  const double fLastX = static_cast<double>(INT_MAX) - m_nReqWidth;
  const double fLastY = static_cast<double>(INT_MAX) - m_nReqHeight;
  m_nReqX = Round(std::clamp(static_cast<double>(pCenter->x) - m_nReqWidth / 2, -2147483648.0, fLastX));
  m_nReqY = Round(std::clamp(static_cast<double>(pCenter->y) - m_nReqHeight / 2, -2147483648.0, fLastY));
  // Update is bypassed because it would derive the zoom again from the truncated sides: 100 pixels
  // at zoom 3 give a width of 33, and 100 / 33 is no longer 3.
  ViewFromRequest();
  RecomputeVisible();
  Push();
}

// Unlike Pan, this does not fit the zoom again; the current value stays even if the client size
// has changed since.
void CZoom::OffsetView(POINT* pOffset) {
  m_nReqX += pOffset->x;
  m_nReqY += pOffset->y;
  ViewFromRequest();
  RecomputeVisible();
  Push();
}

void CZoom::CopyFrom(IZoom* pSource, BOOL bWithHistory) {
  // A null source or another implementation of IZoom fails the cast, and nothing is copied.
  const CZoom* pFrom = dynamic_cast<const CZoom*>(pSource);
  if (!pFrom || pFrom == this) return;
  m_rcView = pFrom->m_rcView;
  m_rcVisible = pFrom->m_rcVisible;
  m_fZoom = pFrom->m_fZoom;
  m_nClientWidth = pFrom->m_nClientWidth;
  m_nClientHeight = pFrom->m_nClientHeight;
  m_nReqX = pFrom->m_nReqX;
  m_nReqY = pFrom->m_nReqY;
  m_nReqWidth = pFrom->m_nReqWidth;
  m_nReqHeight = pFrom->m_nReqHeight;
  m_fZoomStep = pFrom->m_fZoomStep;
  m_fPanStep = pFrom->m_fPanStep;
  // The mirror flags are not copied in either case, so this object keeps its own orientation.
  if (!bWithHistory) return;
  m_prevViews = pFrom->m_prevViews;
  m_nextViews = pFrom->m_nextViews;
}

void CZoom::SetMirrorMode(UINT nMode) {
  switch (nMode) {
    case 0: m_bMirrorX = FALSE; m_bMirrorY = TRUE; break;
    case 2: m_bMirrorX = TRUE; m_bMirrorY = FALSE; break;
    case 3: m_bMirrorX = FALSE; m_bMirrorY = FALSE; break;
    // Mode 1 and all unknown values mirror both axes, and GetMirrorMode reports them as 1.
    default: m_bMirrorX = TRUE; m_bMirrorY = TRUE; break;
  }
}

UINT CZoom::GetMirrorMode() {
  if (m_bMirrorX) return m_bMirrorY ? 1 : 2;
  return m_bMirrorY ? 0 : 3;
}
