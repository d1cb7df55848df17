// Drill-layer slots laid out for the rout outline: a closed square loop, and separate small
// squares, each of a given number of slots.
#pragma once

#include <base/WinTypes.h>

#include <vector>

namespace bktest {

struct SLOT {
  POINT from;
  POINT to;
};

/// A square loop of nSlots slots of 40 units, nSlots / 4 to a side.
inline std::vector<SLOT> SlotLoop(int nSlots) {
  const int nPerSide = nSlots / 4;
  constexpr LONG kStep = 40;
  const POINT corners[] = {{0, 0}, {nPerSide * kStep, 0}, {nPerSide * kStep, nPerSide * kStep}, {0, nPerSide * kStep}};
  std::vector<SLOT> slots;
  for (int side = 0; side < 4; ++side) {
    const POINT a = corners[side];
    const POINT b = corners[(side + 1) % 4];
    for (int i = 0; i < nPerSide; ++i) {
      const POINT p = {a.x + (b.x - a.x) / nPerSide * i, a.y + (b.y - a.y) / nPerSide * i};
      const POINT q = {a.x + (b.x - a.x) / nPerSide * (i + 1), a.y + (b.y - a.y) / nPerSide * (i + 1)};
      slots.push_back({p, q});
    }
  }
  return slots;
}

/// nSlots / 4 separate squares of 1000 units, 160 to a row.
inline std::vector<SLOT> SlotSquares(int nSlots) {
  std::vector<SLOT> slots;
  for (int i = 0; i < nSlots / 4; ++i) {
    const LONG x = (i % 160) * 3000;
    const LONG y = (i / 160) * 3000;
    slots.push_back({{x, y}, {x + 1000, y}});
    slots.push_back({{x + 1000, y}, {x + 1000, y + 1000}});
    slots.push_back({{x + 1000, y + 1000}, {x, y + 1000}});
    slots.push_back({{x, y + 1000}, {x, y}});
  }
  return slots;
}

}  // namespace bktest
