// CProbeGrid: candidates of the later selection stages in square cells as wide as the largest
// reach two probes of the run can have, so that a collision test looks at nearby candidates only.
// The grid mirrors a list: entries keep the order they were added in, a removal takes out the last
// entry equal to the candidate, and a walk over the entries near a point visits them in list order.
// Candidates must not change their test position while they are entries.
#pragma once

#include <base/WinTypes.h>

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

class CPtrArray;
class IProbeDB;
struct TP_CAND;

class CProbeGrid {
public:
  /// Entries farther apart than nReach in x or in y are never returned together.
  explicit CProbeGrid(long long nReach);
  /// A grid holding the candidates of the list, in its order.
  CProbeGrid(long long nReach, const CPtrArray& cands);

  void Add(TP_CAND* pCand);
  /// Takes out the last entry equal to pCand; nothing when there is none.
  void Remove(const TP_CAND* pCand);
  /// The entries within the reach of pt in both axes, in list order.
  void Near(const POINT& pt, std::vector<TP_CAND*>& out) const;
  /// The same entries as their positions among all entries ever added, ascending: with no removal,
  /// their positions in the list the grid was built from.
  void NearEntries(const POINT& pt, std::vector<int>& out) const;

  /// The largest half sum of sizes plus spacing any two probes of these nets can have: every probe
  /// choice of every candidate, as the probe database gives it, and every candidate's probe now.
  static long long ReachOf(const CPtrArray& nets, IProbeDB* pProbeDB);

private:
  struct CELL_HASH {
    size_t operator()(const std::pair<long long, long long>& cell) const;
  };
  struct ENTRY {
    TP_CAND* pCand;
    bool bLive;
  };
  long long CellOf(long long v) const;

  long long m_nReach = 0;
  long long m_nCell = 1;
  std::vector<ENTRY> m_entries;
  std::unordered_map<std::pair<long long, long long>, std::vector<int>, CELL_HASH> m_cells;
  std::unordered_map<const TP_CAND*, std::vector<int>> m_byCand;
  mutable std::vector<int> m_found;
};
