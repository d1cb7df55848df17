// CDownSizeSet: the test points of one down-size stage of the probe assignment, laid out by
// position. The sweeps visit the records in weight order, which is random on the board; so the
// probes are kept in compact slots sorted by side, band and x, the weight order is a list of slot
// numbers, and each slot knows the three runs of slots (its own band and the two beside it)
// within the largest reach of two probes in x. A recount reads those runs only, which lie side by
// side in memory, and touches no candidate, pad or probe database.
//
// A record is a slot whose probe collides with another record's probe of the same side; the
// stage's candidates that collide with none never become records. The candidates take the probes
// their slots stepped to only when WriteBack is called.
#pragma once

#include <base/WinTypes.h>

#include <utility>
#include <vector>

class CPtrArray;
class CProbeGrid;
class IProbeDB;
struct TP_CAND;

class CDownSizeSet {
public:
  /// The weight by which records are swept: the count, plus 65536 for a Backup TP, so that
  /// Backup TPs step down first.
  static int Weight(int nCount, bool bBackup) { return nCount + (bBackup ? 65536 : 0); }

  /// Lays out the candidates (TP_CAND*) of the stage, without bWithBackup those that are not
  /// Backup TPs; nReach is at least the reach of any two probes the candidates have or may step
  /// to. The records are the colliding candidates, in the list's order, then sorted by weight.
  CDownSizeSet(const CPtrArray& cands, long long nReach, IProbeDB* pProbeDB, bool bWithBackup);

  /// The records in weight order, lightest first.
  const std::vector<int>& Order() const { return m_order; }
  /// The record's new count; 0 takes it out of the set.
  int Recount(int nSlot);
  /// Drops the records taken out, keeping the order of the rest.
  void CloseUp();
  /// Closes up and sorts the records by weight, equal weights in their order.
  void SortByWeight();
  bool IsBackup(int nSlot) const { return m_slots[static_cast<size_t>(nSlot)].bBackup != 0; }
  /// Gives the record's candidate its next smaller probe; false when it has the smallest one.
  bool StepDown(int nSlot);
  /// The candidates whose records stepped down take their new probes.
  void WriteBack();
  TP_CAND* Cand(int nSlot) const { return m_info[static_cast<size_t>(nSlot)].pCand; }
  /// Adds the laid-out candidates to the grid from their slots, in the layout's order: for a
  /// grid asked only whether any entry collides, whose answer no order changes.
  void FileInto(CProbeGrid& grid) const;

private:
  /// What a recount reads of every slot it looks at.
  struct SLOT {
    POINT pt;
    int nSize;
    int nSpacing;
    BYTE bLive;
    BYTE bBackup;
    BYTE bTop;
  };
  /// The runs of slots that may hold a colliding probe: [nBegin, nEnd) of three bands.
  struct RUNS {
    int nBegin[3];
    int nEnd[3];
  };
  /// The rest of a slot.
  struct INFO {
    TP_CAND* pCand;
    int nProbe;
    int nNailType;
    int nFirstColumn;
    int nColumns;
    BYTE bSmd;
    BYTE bStepped;
  };
  /// A probe type of the database as the set uses it.
  struct PROBE {
    int nRow;
    int nColumn;
    bool bFound;
    int nSize;
    int nSpacing;
    int nNailType;
  };

  struct PLACE;
  static bool PlaceBefore(const PLACE& a, const PLACE& b);

  void LayOut(const CPtrArray& cands, bool bWithBackup, std::vector<int>& slotOf, std::vector<PLACE>& places);
  void FindRuns(const std::vector<PLACE>& places, long long nReach);
  int CountCollisions(int nSlot) const;
  const PROBE& ProbeType(int nRow, int nColumn);

  long long m_nBand = 1;
  std::vector<SLOT> m_slots;
  std::vector<RUNS> m_runs;
  std::vector<INFO> m_info;
  /// Each record's weight as of its last count.
  std::vector<int> m_weights;
  std::vector<int> m_columns;
  std::vector<int> m_order;
  std::vector<std::pair<int, int>> m_keyed;
  std::vector<PROBE> m_probes;
  IProbeDB* m_pProbeDB;
};
