// The probe position grid of the spacing checks.
#include "spacing/ProbeIndex.h"

#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ProbeTips.h>

#include <algorithm>

namespace {

// Board units per grid cell: a few probe spacings.
constexpr int kCellShift = 15;
// Probes this much nearer than the spacing still pass.
constexpr int64_t kTolerance = 100;

// The mask keeps a negative cy from spilling its sign bits into the half that holds cx: cell (1,
// -1) becomes 0x1FFFFFFFF.
uint64_t Key(int64_t cx, int64_t cy) {
  return (static_cast<uint64_t>(cx) << 32) ^ (static_cast<uint64_t>(cy) & 0xFFFFFFFFu);
}

}  // namespace

// Files a list at the first question about it and reuses the result afterwards.
CProbeIndex::FILED& CProbeIndex::Filed(IProbeList* pList) {
  auto found = m_lists.find(pList);
  if (found != m_lists.end()) return found->second;
  FILED& filed = m_lists[pList];
  for (int i = 0; i < pList->GetProbeCount(); ++i) File(filed, pList->GetProbe(i), false);
  for (int i = 0; i < pList->GetProbe2Count(); ++i) File(filed, pList->GetProbe2(i), true);
  return filed;
}

// A list not yet filed is left alone, as Filed will read all its probes later. The new probe is
// filed as a fixture probe, so checks without the fixture pass over it.
void CProbeIndex::Added(IProbeList* pList, IProbe* pProbe) {
  auto found = m_lists.find(pList);
  if (found == m_lists.end() || pProbe == nullptr) return;
  File(found->second, pProbe, true);
}

// A probe of no known type or of spacing 0 is never too close, so it is not filed.
void CProbeIndex::File(FILED& filed, IProbe* pProbe, bool bFixture) {
  PROBE_TYPE_ENTRY type;
  if (m_pProbeDB == nullptr || !m_pProbeDB->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &type)) return;
  if (type.nProbeSpacing == 0) return;
  POINT pos;
  pProbe->GetPosition(&pos);
  // The shift rounds down, so x = -1 falls into cell -1 and not into cell 0 with x = 1. A cell is
  // 32768 units wide.
  filed.cells[Key(pos.x >> kCellShift, pos.y >> kCellShift)].push_back({pProbe, pos, bFixture});
  ++filed.nCount;
  // These maxima let CheckSpacing bound its search without knowing the neighbours' types.
  filed.nMostRadius = std::max<int64_t>(filed.nMostRadius, GetProbeTipReach(type));
  filed.nMostSpacing = std::max<int64_t>(filed.nMostSpacing, type.nProbeSpacing);
}

bool CProbeIndex::TooClose(const PROBE_TYPE_ENTRY& type, const POINT& pos, const ENTRY& other) const {
  PROBE_TYPE_ENTRY otherType;
  if (!m_pProbeDB->GetProbeType(other.pProbe->GetType(), other.pProbe->GetTypeIndex(), &otherType)) return false;
  if (otherType.nProbeSpacing == 0) return false;
  GetProbeTips(type, pos, nullptr, m_tips);
  GetProbeTips(otherType, other.pos, other.pProbe, m_otherTips);
  // The larger of the two required spacings decides.
  return AreTipsTooClose(m_tips, m_otherTips, std::max(type.nProbeSpacing, otherType.nProbeSpacing)) != FALSE;
}

// Answers without the grid, reading each probe's position at the time of the call.
BOOL CProbeIndex::ScanSpacing(IProbeList* pList, const PROBE_TYPE_ENTRY& type, const POINT& pos,
                              BOOL bWithFixture) const {
  auto tooClose = [&](IProbe* pProbe) {
    ENTRY entry{pProbe, {}, false};
    pProbe->GetPosition(&entry.pos);
    return !pProbe->IsDeleted() && TooClose(type, pos, entry);
  };
  for (int i = 0; i < pList->GetProbeCount(); ++i) {
    if (tooClose(pList->GetProbe(i))) return FALSE;
  }
  for (int i = 0; bWithFixture && i < pList->GetProbe2Count(); ++i) {
    if (tooClose(pList->GetProbe2(i))) return FALSE;
  }
  return TRUE;
}

// TRUE means far enough from all probes considered; an unknown type gives FALSE, a spacing of 0
// gives TRUE.
BOOL CProbeIndex::CheckSpacing(IProbeList* pList, int nKind, int nType, const POINT& pos, BOOL bWithFixture) {
  PROBE_TYPE_ENTRY type;
  if (m_pProbeDB == nullptr || !m_pProbeDB->GetProbeType(nKind, nType, &type)) return FALSE;
  if (type.nProbeSpacing == 0) return TRUE;
  if (!m_bFile) return ScanSpacing(pList, type, pos, bWithFixture);
  const FILED& filed = Filed(pList);
  // The farthest that any filed probe could still matter. With tip reaches of 1000 and 2000 and
  // spacings of 5000 and 8000 it is 1000 + 2000 + 8000 - 100 = 10900; at x = 30000 that spans
  // 19100 to 40900, cells 0 and 1.
  const int64_t nReach = int64_t{GetProbeTipReach(type)} + filed.nMostRadius +
                         std::max<int64_t>(type.nProbeSpacing, filed.nMostSpacing) - kTolerance;
  auto tooClose = [&](const ENTRY& entry) {
    return (bWithFixture || !entry.bFixture) && !entry.pProbe->IsDeleted() && TooClose(type, pos, entry);
  };
  const int64_t x0 = (pos.x - nReach) >> kCellShift, x1 = (pos.x + nReach) >> kCellShift;
  const int64_t y0 = (pos.y - nReach) >> kCellShift, y1 = (pos.y + nReach) >> kCellShift;
  // A window of more cells than probes is cheaper to pass over probe by probe.
  if (nReach < 0 || (x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<int64_t>(filed.nCount)) {
    for (const auto& [nKey, entries] : filed.cells) {
      if (std::any_of(entries.begin(), entries.end(), tooClose)) return FALSE;
    }
    return TRUE;
  }
  for (int64_t cx = x0; cx <= x1; ++cx) {
    for (int64_t cy = y0; cy <= y1; ++cy) {
      // Uses find because most windows may include empty cells, which have no entry.
      auto found = filed.cells.find(Key(cx, cy));
      if (found == filed.cells.end()) continue;
      if (std::any_of(found->second.begin(), found->second.end(), tooClose)) return FALSE;
    }
  }
  return TRUE;
}
