// The Windows rectangle rules of CRect and the RECT free functions.
#include <base/Geometry.h>

#include <algorithm>
#include <cstdint>

namespace {

// Sides moved past the 32-bit range stay at its ends rather than wrapping round.
LONG SaturatedSum(LONG a, int64_t b) {
  return vx::detail::SaturatedLong(a + b);
}

}  // namespace

void CRect::NormalizeRect() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

BOOL CRect::IntersectRect(const RECT* a, const RECT* b) { return ::IntersectRect(this, a, b); }
BOOL CRect::UnionRect(const RECT* a, const RECT* b) { return ::UnionRect(this, a, b); }

// The result must stay one rectangle, so the overlap is removed only when it spans the full width
// or height and touches an edge. (0,0,10,10) minus (6,-5,20,20) has the overlap (6,0,10,10) and
// leaves (0,0,6,10). FALSE means that nothing is left.
BOOL CRect::SubtractRect(const RECT* a, const RECT* b) {
  CRect src(*a);
  CRect cut;
  if (!cut.IntersectRect(a, b)) {
    *this = src;
    return !src.IsRectEmpty();
  }
  if (cut == src) {
    SetRectEmpty();
    return FALSE;
  }
  // Only a cut that spans a whole side shrinks the rectangle.
  if (cut.top == src.top && cut.bottom == src.bottom) {
    // A band through the middle touches neither edge and leaves the rectangle as it was.
    if (cut.left == src.left) src.left = cut.right;
    else if (cut.right == src.right) src.right = cut.left;
  } else if (cut.left == src.left && cut.right == src.right) {
    if (cut.top == src.top) src.top = cut.bottom;
    else if (cut.bottom == src.bottom) src.bottom = cut.top;
  }
  *this = src;
  return TRUE;
}

// Sides in reversed order count as empty too.
BOOL IsRectEmpty(const RECT* rc) { return rc->right <= rc->left || rc->bottom <= rc->top; }

BOOL PtInRect(const RECT* rc, POINT pt) {
  // Right and bottom are exclusive, so rectangles that share an edge never both contain a point.
  return pt.x >= rc->left && pt.x < rc->right && pt.y >= rc->top && pt.y < rc->bottom;
}

BOOL SetRect(RECT* rc, int l, int t, int r, int b) {
  *rc = RECT{l, t, r, b};
  return TRUE;
}

BOOL SetRectEmpty(RECT* rc) { return SetRect(rc, 0, 0, 0, 0); }

BOOL CopyRect(RECT* dst, const RECT* src) {
  *dst = *src;
  return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL InflateRect(RECT* rc, int dx, int dy) {
  // Widened before the negation, because the lowest int has no positive counterpart in 32 bits.
  rc->left = SaturatedSum(rc->left, -int64_t{dx});
  rc->top = SaturatedSum(rc->top, -int64_t{dy});
  rc->right = SaturatedSum(rc->right, dx);
  rc->bottom = SaturatedSum(rc->bottom, dy);
  return TRUE;
}

BOOL OffsetRect(RECT* rc, int dx, int dy) {
  rc->left = SaturatedSum(rc->left, dx);
  rc->right = SaturatedSum(rc->right, dx);
  rc->top = SaturatedSum(rc->top, dy);
  rc->bottom = SaturatedSum(rc->bottom, dy);
  return TRUE;
}

BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
  // Built apart from dst, which may be one of the inputs. Touching sides do not overlap: 0..10 and
  // 10..20 give left 10 and right 10, which is empty.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    SetRectEmpty(dst);
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
  const BOOL aEmpty = IsRectEmpty(a);
  const BOOL bEmpty = IsRectEmpty(b);
  if (aEmpty && bEmpty) {
    SetRectEmpty(dst);
    return FALSE;
  }
  // An empty input is ignored rather than stretching the result to its corner: (0,0,0,0) with
  // (50,50,60,60) gives (50,50,60,60).
  if (aEmpty) {
    *dst = *b;
    return TRUE;
  }
  if (bEmpty) {
    *dst = *a;
    return TRUE;
  }
  RECT r{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
         std::max(a->bottom, b->bottom)};
  *dst = r;
  return TRUE;
}
