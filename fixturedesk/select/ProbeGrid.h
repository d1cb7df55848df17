// CProbeGrid: candidates of the later selection stages in square cells as wide as the largest
// reach two probes of the run can have, so that a collision test looks at nearby candidates only.
// The grid mirrors a list: entries keep the order they were added in, a removal takes out the last
// entry equal to the candidate, and a walk over the entries near a point visits them in list order.
// Candidates must not change their test position while they are entries.
#pragma once

#include <base/WinTypes.h>

#include <cstddef>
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
  /// An entry is chained to the next entry of its cell and to the previous entry of its candidate.
  struct ENTRY {
    TP_CAND* pCand;
    int nNextInCell;
    int nPrevOfCand;
    bool bLive;
  };
  /// A used cell of the open-addressed cell table: its first and last entry; nFirst < 0 when free.
  struct CELL {
    long long x;
    long long y;
    int nFirst;
    int nLast;
  };
  /// A candidate's latest entry in the open-addressed owner table; pCand null when free.
  struct OWNER {
    const TP_CAND* pCand;
    int nLast;
  };

  long long CellOf(long long v) const;
  size_t CellSlot(long long x, long long y) const;
  size_t OwnerSlot(const TP_CAND* pCand) const;
  void GrowCells();
  void GrowOwners();

  long long m_nReach = 0;
  long long m_nCell = 1;
  std::vector<ENTRY> m_entries;
  std::vector<CELL> m_cells;
  size_t m_nUsedCells = 0;
  std::vector<OWNER> m_owners;
  size_t m_nOwners = 0;
  mutable std::vector<int> m_found;
};
