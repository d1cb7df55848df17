// What the later selection stages share over their records: a net's candidate by index, the
// collision of two candidates' probes, and the house sort of record pointers by keys.
#pragma once

#include <fixturedesk/SelectTestPt.h>

#include <algorithm>
#include <vector>

namespace selectrec {

inline TP_CAND* Cand(const TP_NET* pNet, INT_PTR i) {
  return static_cast<TP_CAND*>(pNet->aCands[i]);
}

/// Whether the two probes collide, with the larger of their spacings.
inline BOOL Collide(const TP_CAND* a, const TP_CAND* b) {
  return ProbesCollide(a->ptTest, a->nProbeSize, b->ptTest, b->nProbeSize,
                       std::max(a->nProbeSpacing, b->nProbeSpacing));
}

/// Sorts the pointers by their keys, ascending, with ISort::SortDoubleRecord, whose order of equal
/// keys the later stages inherit.
void SortByKeys(CPtrArray& items, const std::vector<double>& keys);

}  // namespace selectrec
