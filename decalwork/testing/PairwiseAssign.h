// The pin assignment of the placement search in its plain pairwise form: every candidate scans
// every pin. The tests, the fuzz target and the benchmark hold the indexed form to it.
#pragma once

#include <base/Array.h>
#include <base/WinTypes.h>

#include <vector>

namespace decaltest {

inline BOOL AssignPinsPairwise(const std::vector<POINT>& candidates, const std::vector<POINT>& pattern,
                               const POINT& shift, int nTolerance, CArray<int, int>* pPinMap) {
  pPinMap->SetSize(static_cast<INT_PTR>(pattern.size()));
  for (INT_PTR i = 0; i < pPinMap->GetSize(); ++i) pPinMap->SetAt(i, -1);
  for (size_t k = 0; k < candidates.size(); ++k) {
    const LONGLONG qx = static_cast<LONGLONG>(candidates[k].x) - shift.x;
    const LONGLONG qy = static_cast<LONGLONG>(candidates[k].y) - shift.y;
    size_t i = 0;
    for (; i < pattern.size(); ++i) {
      const LONGLONG dx = qx - pattern[i].x;
      const LONGLONG dy = qy - pattern[i].y;
      if (pPinMap->GetAt(static_cast<INT_PTR>(i)) < 0 && dx < nTolerance && -dx < nTolerance && dy < nTolerance &&
          -dy < nTolerance)
        break;
    }
    if (i == pattern.size()) return FALSE;
    pPinMap->SetAt(static_cast<INT_PTR>(i), static_cast<int>(k));
  }
  return TRUE;
}

}  // namespace decaltest
