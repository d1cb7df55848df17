// CProbeGrid: candidates of the later selection stages in square cells as wide as the largest
// reach two probes of the run can have, so that a collision test looks at nearby candidates only.
// The grid mirrors a list: entries keep the order they were added in, a removal takes out the last
// entry equal to the candidate, and a walk over the entries near a point visits them in list order.
// Each entry keeps its candidate's test position and side, so that a walk reads no candidate that
// is out of reach or on the other side. Candidates must not change their test position or side
// while they are entries.
#pragma once

#include <base/WinTypes.h>

#include <cstddef>
#include <vector>

class CPtrArray;
class IProbeDB;
struct TP_CAND;

class CProbeGrid {
public:
  /// A walk over the entries of either side.
  static constexpr int BOTH_SIDES = -1;

  /// Entries farther apart than nReach in x or in y are never returned together.
  explicit CProbeGrid(long long nReach);
  /// An empty grid whose tables are sized for nEntries entries.
  CProbeGrid(long long nReach, size_t nEntries);
  /// A grid holding the candidates of the list, in its order.
  CProbeGrid(long long nReach, const CPtrArray& cands);

  void Add(TP_CAND* pCand);
  /// Adds the candidate whose test position and side are pt and bTop, without reading it.
  void Add(TP_CAND* pCand, const POINT& pt, BYTE bTop);
  /// Takes out the last entry equal to pCand; nothing when there is none.
  void Remove(const TP_CAND* pCand);
  /// The entries within the reach of pt in both axes, in list order: those whose candidates' bTop
  /// is nSide, or all with BOTH_SIDES.
  void Near(const POINT& pt, std::vector<TP_CAND*>& out, int nSide = BOTH_SIDES) const;
  /// The same entries as their positions among all entries ever added, ascending: with no removal,
  /// their positions in the list the grid was built from.
  void NearEntries(const POINT& pt, std::vector<int>& out, int nSide = BOTH_SIDES) const;

  /// The largest half sum of sizes plus spacing any two probes of these nets can have: every probe
  /// choice of every candidate, as the probe database gives it, and every candidate's probe now.
  static long long ReachOf(const CPtrArray& nets, IProbeDB* pProbeDB);

private:
  /// An entry is chained to the next entry of its cell; it keeps what a walk filters on.
  struct ENTRY {
    TP_CAND* pCand;
    POINT pt;
    int nNextInCell;
    BYTE bTop;
    bool bLive;
  };
  /// A used cell of the open-addressed cell table: its first and last entry; nFirst < 0 when free.
  struct CELL {
    long long x;
    long long y;
    int nFirst;
    int nLast;
  };
  long long CellOf(long long v) const;
  size_t CellSlot(long long x, long long y) const;
  /// The first entry of the cell, -1 when it has none.
  int FirstEntry(long long x, long long y) const;
  void GrowCells();

  long long m_nReach = 0;
  long long m_nCell = 1;
  std::vector<ENTRY> m_entries;
  std::vector<CELL> m_cells;
  /// Whether each slot of m_cells holds a cell: a byte a slot, read where the table would be.
  std::vector<BYTE> m_taken;
  size_t m_nUsedCells = 0;
  mutable std::vector<int> m_found;
};
