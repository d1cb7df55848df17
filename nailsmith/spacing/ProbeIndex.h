// CProbeIndex: the probes of the probe lists a spacing check looks at, filed by position in a
// uniform grid, so that a check meets only the probes near it. The probe types come from the
// database the index was made with, the one of the board the lists belong to. A list is filed
// when first checked (or never, for an index of a few checks); probes made afterwards join
// through Added. Deleted probes stay filed and
// are passed over, as undo may bring them back at the same place.
#pragma once

#include <base/WinTypes.h>
#include <boardkeep/ProbeTips.h>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

class IProbe;
class IProbeDB;
class IProbeList;
struct PROBE_TYPE_ENTRY;

class CProbeIndex {
public:
  /// Without bFile the lists are read probe by probe at every check: cheaper for a few checks.
  explicit CProbeIndex(IProbeDB* pProbeDB, bool bFile = true) : m_pProbeDB(pProbeDB), m_bFile(bFile) {}

  /// TRUE when a probe of the type at pos keeps its spacing to every test-point probe of the
  /// list, and to every fixture probe when bWithFixture; FALSE for a type the database lacks.
  BOOL CheckSpacing(IProbeList* pList, int nKind, int nType, const POINT& pos, BOOL bWithFixture);
  /// A fixture probe just made in the list (CreateProbe).
  void Added(IProbeList* pList, IProbe* pProbe);

private:
  struct ENTRY {
    IProbe* pProbe;
    POINT pos;
    bool bFixture;
  };
  // One list's probes: those that can be too close to anything, by grid cell.
  struct FILED {
    std::unordered_map<uint64_t, std::vector<ENTRY>> cells;
    size_t nCount = 0;
    int64_t nMostRadius = 0;
    int64_t nMostSpacing = 0;
  };

  FILED& Filed(IProbeList* pList);
  void File(FILED& filed, IProbe* pProbe, bool bFixture);
  bool TooClose(const PROBE_TYPE_ENTRY& type, const POINT& pos, const ENTRY& other) const;
  BOOL ScanSpacing(IProbeList* pList, const PROBE_TYPE_ENTRY& type, const POINT& pos, BOOL bWithFixture) const;

  IProbeDB* m_pProbeDB;
  bool m_bFile;
  std::map<IProbeList*, FILED> m_lists;
  // The tips of the pair a check measures, kept between checks.
  mutable std::vector<PROBE_TIP> m_tips;
  mutable std::vector<PROBE_TIP> m_otherTips;
};
