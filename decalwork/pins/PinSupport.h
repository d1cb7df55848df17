// What the pin tools share: the union of the rectangles a change touches.
#pragma once

#include <base/WinTypes.h>

#include <algorithm>

struct RECT_UNION {
  RECT rc = {0, 0, 0, 0};
  bool bAny = false;

  void Add(const RECT& r) {
    if (!bAny) {
      rc = r;
      bAny = true;
      return;
    }
    rc = {std::min(rc.left, r.left), std::min(rc.top, r.top), std::max(rc.right, r.right),
          std::max(rc.bottom, r.bottom)};
  }
};
