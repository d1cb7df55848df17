// CPoint, CSize and CRect over the Win32 value types, with the Windows rectangle rules: a
// rectangle holds its left and top edges but not its right and bottom edges, and UnionRect
// ignores rectangles that have no area.
#pragma once

#include <base/WinTypes.h>

#include "platform_baseExport.h"

// CPoint::operator-(const POINT&) returns a CSize by value, so the name has to be known before
// CPoint; its body waits until CSize is complete.
class CSize;
class CRect;

namespace vx::detail {

/// A side, length or centre computed wide and held in the 32-bit range: a rectangle near the ends
/// of the range (or the unset one, right of its left) stays at the ends instead of wrapping round.
constexpr LONG SaturatedLong(long long n) {
  // The lower bound is written -kMax - 1 because the range is one longer below zero: 3000000000
  // gives 2147483647 and -3000000000 gives -2147483648.
  constexpr long long kMax = 0x7FFFFFFF;
  return static_cast<LONG>(n > kMax ? kMax : n < -kMax - 1 ? -kMax - 1 : n);
}

}  // namespace vx::detail

// Adds operators but no data to POINT, so copying a CPoint into a plain POINT loses nothing. The
// arithmetic here is plain LONG arithmetic without the saturation CRect uses, so callers keep sums
// and differences within range.
class CPoint : public POINT {
public:
  CPoint() : POINT{0, 0} {}
  CPoint(LONG initX, LONG initY) : POINT{initX, initY} {}
  CPoint(const POINT& pt) : POINT(pt) {}
  explicit CPoint(const SIZE& sz) : POINT{sz.cx, sz.cy} {}
  // Takes x from the low word and y from the high word. The SHORT casts keep the sign, which
  // coordinates left of or above the origin need: 0xFFFE0003 gives (3, -2), where without them y
  // would be 65534.
  explicit CPoint(DWORD packed) : POINT{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))} {}

  void Offset(LONG dx, LONG dy) { x += dx; y += dy; }
  void Offset(const POINT& pt) { Offset(pt.x, pt.y); }
  void SetPoint(LONG nx, LONG ny) { x = nx; y = ny; }

  bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
  bool operator!=(const POINT& o) const { return !(*this == o); }
  CPoint& operator+=(const POINT& o) { x += o.x; y += o.y; return *this; }
  CPoint& operator-=(const POINT& o) { x -= o.x; y -= o.y; return *this; }
  CPoint& operator+=(const SIZE& s) { x += s.cx; y += s.cy; return *this; }
  CPoint& operator-=(const SIZE& s) { x -= s.cx; y -= s.cy; return *this; }
  CPoint operator-() const { return CPoint(-x, -y); }
  CPoint operator+(const POINT& o) const { return CPoint(x + o.x, y + o.y); }
  CPoint operator+(const SIZE& s) const { return CPoint(x + s.cx, y + s.cy); }
  CPoint operator-(const SIZE& s) const { return CPoint(x - s.cx, y - s.cy); }
  inline CSize operator-(const POINT& o) const;
};

// The distance counterpart of CPoint, with the same unsaturated arithmetic. Negative extents are
// kept as given, so a CSize can also hold a displacement to the left or upwards.
class CSize : public SIZE {
public:
  CSize() : SIZE{0, 0} {}
  CSize(LONG initCX, LONG initCY) : SIZE{initCX, initCY} {}
  CSize(const SIZE& sz) : SIZE(sz) {}
  explicit CSize(const POINT& pt) : SIZE{pt.x, pt.y} {}

  void SetSize(LONG ncx, LONG ncy) { cx = ncx; cy = ncy; }
  bool operator==(const SIZE& o) const { return cx == o.cx && cy == o.cy; }
  bool operator!=(const SIZE& o) const { return !(*this == o); }
  CSize& operator+=(const SIZE& o) { cx += o.cx; cy += o.cy; return *this; }
  CSize& operator-=(const SIZE& o) { cx -= o.cx; cy -= o.cy; return *this; }
  CSize operator+(const SIZE& o) const { return CSize(cx + o.cx, cy + o.cy); }
  CSize operator-(const SIZE& o) const { return CSize(cx - o.cx, cy - o.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
};

// The difference of two points is a displacement, not a position: (10, 7) - (4, 2) gives the size
// (6, 5). Subtracting a SIZE instead gives a point.
inline CSize CPoint::operator-(const POINT& o) const { return CSize(x - o.x, y - o.y); }

class PLATFORM_BASE_API CRect : public RECT {
public:
  CRect() : RECT{0, 0, 0, 0} {}
  // Stores the sides as given, without ordering them, so a rectangle may have its right left of
  // its left; Width() is then negative and IsRectEmpty() true.
  CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  CRect(const RECT& rc) : RECT(rc) {}
  // Dereferences rc at once, so it must not be null.
  CRect(const RECT* rc) : RECT(*rc) {}
  // As the right and bottom edges lie outside, adding the size gives exactly that width and
  // height: (10, 20) with size (30, 40) becomes {10, 20, 40, 60}.
  CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  // The cast comes before the subtraction, so the difference is formed in 64 bits: from
  // -2000000000 to 2000000000 it is 4000000000, returned as 2147483647.
  LONG Width() const { return vx::detail::SaturatedLong(static_cast<long long>(right) - left); }
  LONG Height() const { return vx::detail::SaturatedLong(static_cast<long long>(bottom) - top); }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // The sum is formed wide, and half of it always fits a LONG again, so no saturation is needed.
  // Division rounds toward zero: sides 0 and 3 give 1, sides -3 and 0 give -1.
  CPoint CenterPoint() const {
    return CPoint(static_cast<LONG>((static_cast<long long>(left) + right) / 2),
                  static_cast<LONG>((static_cast<long long>(top) + bottom) / 2));
  }

  // Lets a CRect be passed where a RECT* is expected. The pointer is to this object itself, so
  // writes through it change the rectangle and it is valid no longer than the object.
  operator RECT*() { return this; }
  operator const RECT*() const { return this; }

  // A rectangle with no area: zero or negative width or height.
  BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
  // Stricter than IsRectEmpty(): {5, 5, 5, 5} is empty but not null.
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // Left/top edge inside, right/bottom edge outside.
  BOOL PtInRect(POINT pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }

  void SetRect(LONG l, LONG t, LONG r, LONG b) { left = l; top = t; right = r; bottom = b; }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void CopyRect(const RECT* rc) { *static_cast<RECT*>(this) = *rc; }
  // Compares sides, not areas, so two empty rectangles at different places are unequal.
  BOOL EqualRect(const RECT* rc) const {
    return left == rc->left && top == rc->top && right == rc->right && bottom == rc->bottom;
  }
  void NormalizeRect();
  // Sides moved past the 32-bit range stay at its ends.
  void InflateRect(LONG dx, LONG dy) { InflateRect(dx, dy, dx, dy); }
  void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
  // The members of rc are read as four separate amounts, one for each side, not as a rectangle.
  void InflateRect(const RECT* rc) { InflateRect(rc->left, rc->top, rc->right, rc->bottom); }
  // Positive amounts push a side outwards and negative ones pull it in. {10, 10, 20, 20} inflated
  // by 3 on every side becomes {7, 7, 23, 23}, so the width grows by 6.
  void InflateRect(LONG l, LONG t, LONG r, LONG b) {
    left = vx::detail::SaturatedLong(static_cast<long long>(left) - l);
    top = vx::detail::SaturatedLong(static_cast<long long>(top) - t);
    right = vx::detail::SaturatedLong(static_cast<long long>(right) + r);
    bottom = vx::detail::SaturatedLong(static_cast<long long>(bottom) + b);
  }
  void DeflateRect(LONG dx, LONG dy) { DeflateRect(dx, dy, dx, dy); }
  void DeflateRect(SIZE s) { DeflateRect(s.cx, s.cy); }
  // The sides may cross, as nothing stops them at the middle: {0, 0, 10, 10} deflated by 6 becomes
  // {6, 6, 4, 4}, which IsRectEmpty() reports as empty.
  void DeflateRect(LONG l, LONG t, LONG r, LONG b) {
    left = vx::detail::SaturatedLong(static_cast<long long>(left) + l);
    top = vx::detail::SaturatedLong(static_cast<long long>(top) + t);
    right = vx::detail::SaturatedLong(static_cast<long long>(right) - r);
    bottom = vx::detail::SaturatedLong(static_cast<long long>(bottom) - b);
  }
  // Each side saturates by itself, so the size is kept only while both sides stay in range: left
  // 2147483640 and right 2147483645 moved by 10 both end at 2147483647.
  void OffsetRect(LONG dx, LONG dy) {
    left = vx::detail::SaturatedLong(static_cast<long long>(left) + dx);
    top = vx::detail::SaturatedLong(static_cast<long long>(top) + dy);
    right = vx::detail::SaturatedLong(static_cast<long long>(right) + dx);
    bottom = vx::detail::SaturatedLong(static_cast<long long>(bottom) + dy);
  }
  void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
  void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
  void MoveToX(LONG x) {
    // The right side must be computed while left still holds the old value, since right - left is
    // the width to keep. Moving sides 10 and 30 to x = 100 gives 100 + 30 - 10 = 120.
    right = vx::detail::SaturatedLong(static_cast<long long>(x) + right - left);
    left = x;
  }
  void MoveToY(LONG y) {
    // Bottom before top, for the same reason as in MoveToX.
    bottom = vx::detail::SaturatedLong(static_cast<long long>(y) + bottom - top);
    top = y;
  }
  void MoveToXY(LONG x, LONG y) { MoveToX(x); MoveToY(y); }
  void MoveToXY(POINT pt) { MoveToXY(pt.x, pt.y); }

  // Returns FALSE and leaves an empty (0,0,0,0) rectangle when the two do not overlap.
  BOOL IntersectRect(const RECT* a, const RECT* b);
  // Empty rectangles add nothing; two empty rectangles give (0,0,0,0).
  BOOL UnionRect(const RECT* a, const RECT* b);
  BOOL SubtractRect(const RECT* a, const RECT* b);

  bool operator==(const RECT& o) const { return EqualRect(&o) != 0; }
  bool operator!=(const RECT& o) const { return !EqualRect(&o); }
  CRect& operator+=(POINT pt) { OffsetRect(pt); return *this; }
  CRect& operator-=(POINT pt) { OffsetRect(-pt.x, -pt.y); return *this; }
  // This object is both destination and first source, so IntersectRect has to read the sides it
  // needs before overwriting them; UnionRect below is called the same way.
  CRect& operator&=(const RECT& rc) { IntersectRect(this, &rc); return *this; }
  CRect& operator|=(const RECT& rc) { UnionRect(this, &rc); return *this; }
  CRect operator+(POINT pt) const { CRect r(*this); r.OffsetRect(pt); return r; }
  CRect operator-(POINT pt) const { CRect r(*this); r.OffsetRect(-pt.x, -pt.y); return r; }
  // Works into a separate rectangle, leaving both operands unchanged; operands that do not overlap
  // give (0,0,0,0).
  CRect operator&(const RECT& rc) const { CRect r; r.IntersectRect(this, &rc); return r; }
  CRect operator|(const RECT& rc) const { CRect r; r.UnionRect(this, &rc); return r; }
};

// The Win32 free functions on RECT, with the same rules as CRect.
PLATFORM_BASE_API BOOL IsRectEmpty(const RECT* rc);
PLATFORM_BASE_API BOOL PtInRect(const RECT* rc, POINT pt);
// Inside CRect's own members these names find the member functions first, so a call to the free
// function there needs a leading ::.
PLATFORM_BASE_API BOOL SetRect(RECT* rc, int l, int t, int r, int b);
PLATFORM_BASE_API BOOL SetRectEmpty(RECT* rc);
PLATFORM_BASE_API BOOL CopyRect(RECT* dst, const RECT* src);
PLATFORM_BASE_API BOOL EqualRect(const RECT* a, const RECT* b);
PLATFORM_BASE_API BOOL InflateRect(RECT* rc, int dx, int dy);
PLATFORM_BASE_API BOOL OffsetRect(RECT* rc, int dx, int dy);
// The destination comes first, then the two sources. A CRect can be given for any of the three
// through its pointer conversions.
PLATFORM_BASE_API BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
PLATFORM_BASE_API BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
