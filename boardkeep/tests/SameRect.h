// Comparing a rectangle a board object reports with the one a test expects.
#pragma once

#include <base/WinTypes.h>

namespace bktest {

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline bool SameRect(const RECT& rc, LONG l, LONG t, LONG r, LONG b) {
  return rc.left == l && rc.top == t && rc.right == r && rc.bottom == b;
}

}  // namespace bktest
