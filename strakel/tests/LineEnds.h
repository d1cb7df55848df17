// The ends of a line a tool drew, and comparing board points.
#pragma once

#include <boardkeep/ILine.h>

namespace sktest {

inline POINT Begin(ILine* pLine) {
  POINT pt;
  return *pLine->GetBegin(&pt);
}

inline POINT End(ILine* pLine) {
  POINT pt;
  return *pLine->GetEnd(&pt);
}

inline bool SamePoint(POINT a, POINT b) {
  return a.x == b.x && a.y == b.y;
}

}  // namespace sktest
