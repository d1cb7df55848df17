// The choice of the component a text names in its plain form: every text walks every candidate.
// The tests and the benchmark hold the grid index to it.
#pragma once

#include <base/WinTypes.h>
#include <corekit/IMath.h>
#include <decalwork/NameCommands.h>

#include <vector>

namespace decaltest {

inline int FindNamedPlain(const std::vector<RECT>& rects, const std::vector<char>& used, POINT pt) {
  int nBest = -1;
  LONG nBestDistance = 0;
  for (size_t i = 0; i < rects.size(); ++i) {
    if (used[i] != 0 || !CNameReferenceIndex::Holds(rects[i], pt)) continue;
    const POINT centre = CNameReferenceIndex::Centre(rects[i]);
    const LONG nDistance = IMath::CalDisp(&pt, &centre);
    if (nBest >= 0 && nDistance >= nBestDistance) continue;
    nBest = static_cast<int>(i);
    nBestDistance = nDistance;
  }
  return nBest;
}

}  // namespace decaltest
