// CRoutOutline: chains the routed slots and drilled arcs of a rout layer into closed polygons.
#include "model/features/RoutOutline.h"

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlSlot.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/ISort.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/features/ArcGeometry.h"
#include "model/ModelFunctions.h"

namespace {

// Ends this close on both axes close a chain at once; ends this close close it when nothing
// else continues it.
constexpr LONG kCloseGap = 20;
constexpr LONG kFarCloseGap = 1000;
// Arcs are walked in steps of 15 degrees.
constexpr double kArcStep = 0.26179938779166667;

bool Same(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// Measures each axis on its own, so the reach is a square: with a gap of 20, points 20 apart on
// both axes still match although they lie about 28 apart.
bool Within(const POINT& a, const POINT& b, LONG nGap) {
  return std::labs(static_cast<long>(a.x) - b.x) <= nGap && std::labs(static_cast<long>(a.y) - b.y) <= nGap;
}

}  // namespace

// Segments keep the plain feature pointer, and Midpoint and EmitArc go back to the arc through it,
// so the features must outlive the use of this object.
void CRoutOutline::Collect(IDrlFeature* const* ppFeatures, int nCount) {
  m_segments.clear();
  for (int i = 0; i < nCount; ++i) {
    IDrlFeature* pFeature = ppFeatures[i];
    if (pFeature->IsDeleted()) continue;
    SEGMENT segment = {{0, 0}, {0, 0}, pFeature, FALSE};
    if (pFeature->GetTypeCode() == OBJ_DRLARC) {
      auto* pArc = static_cast<IDrlArc*>(pFeature);
      pArc->GetStartPoint(&segment.ptStart);
      pArc->GetEndPoint(&segment.ptEnd);
      segment.bArc = TRUE;
    } else if (pFeature->GetTypeCode() == OBJ_DRLSLOT) {
      auto* pSlot = static_cast<IDrlSlot*>(pFeature);
      pSlot->GetBegin(&segment.ptStart);
      pSlot->GetEnd(&segment.ptEnd);
    } else {
      continue;
    }
    // Equal ends give no direction to travel in. This also leaves out an arc whose start and end
    // points coincide.
    if (!Same(segment.ptStart, segment.ptEnd)) m_segments.push_back(segment);
  }
}

void CRoutOutline::RemoveDuplicates() {
  const int n = GetSegmentCount();
  const CQvRef<ISort> sort(CreateISort());
  if (!sort || n < 2) return;
  std::vector<SORT_KEY_RECORD> records(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const POINT mid = Midpoint(m_segments[static_cast<size_t>(i)]);
    records[static_cast<size_t>(i)] = {i, mid.x, mid.y};
  }
  // Sorting brings equal midpoints together, so one pass over neighbours replaces comparing all
  // pairs. nValue carries the index back into m_segments.
  sort->SortKeyRecord(records.data(), n);
  std::vector<BYTE> duplicate(static_cast<size_t>(n), 0);
  for (size_t i = 1; i < records.size(); ++i) {
    const SORT_KEY_RECORD& prev = records[i - 1];
    const SORT_KEY_RECORD& cur = records[i];
    if (prev.nKey1 != cur.nKey1 || prev.nKey2 != cur.nKey2) continue;
    const SEGMENT& a = m_segments[static_cast<size_t>(prev.nValue)];
    const SEGMENT& b = m_segments[static_cast<size_t>(cur.nValue)];
    if (a.bArc != b.bArc) continue;
    // Testing both ends finds a segment drawn the other way round: (0, 0)-(10, 0) and (10, 0)-(0,
    // 0) share the midpoint (5, 0) and an end. The crossing slot (5, -5)-(5, 5) has the same
    // midpoint but no common end, so it stays.
    if (Same(b.ptStart, a.ptStart) || Same(b.ptStart, a.ptEnd)) duplicate[static_cast<size_t>(cur.nValue)] = 1;
  }
  // Erasing from the back keeps the lower indices valid, and the remaining segments keep their
  // order.
  for (int i = n - 1; i >= 0; --i) {
    if (duplicate[static_cast<size_t>(i)]) m_segments.erase(m_segments.begin() + i);
  }
}

POINT CRoutOutline::Midpoint(const SEGMENT& segment) {
  if (!segment.bArc) {
    return POINT{::Midpoint(segment.ptStart.x, segment.ptEnd.x), ::Midpoint(segment.ptStart.y, segment.ptEnd.y)};
  }
  // The middle of the arc itself: two half circles share their chord's midpoint but are no
  // duplicates of each other.
  auto* pArc = static_cast<IDrlArc*>(segment.pFeature);
  POINT center;
  pArc->GetCenter(&center);
  // Half circles with starts 0 and 180 and sweeps of 180 get the middle angles 90 and 270, hence
  // different points.
  const double fMiddle = pArc->GetStartAngle() + pArc->GetSweepAngle() / 2.0;
  return ArcPointAt(center, pArc->GetRadius(), fMiddle);
}

void CChainEndGrid::Add(int nSegment, const POINT& pt) {
  m_cells[Key(CellOf(pt.x), CellOf(pt.y))].push_back(nSegment);
}

void CChainEndGrid::Gather(const POINT& pt, const std::vector<BYTE>& used, std::vector<int>& segments) {
  const int64_t nColumn = CellOf(pt.x);
  const int64_t nRow = CellOf(pt.y);
  for (int64_t dx = -1; dx <= 1; ++dx) {
    for (int64_t dy = -1; dy <= 1; ++dy) {
      const auto it = m_cells.find(Key(nColumn + dx, nRow + dy));
      if (it == m_cells.end()) continue;
      // A used segment does not become free again during a Chain, so dropping it here for good
      // shortens later lookups.
      std::erase_if(it->second, [&used](int i) { return used[static_cast<size_t>(i)] != 0; });
      // A segment with both ends nearby is appended twice; SearchAmong removes the repeat.
      segments.insert(segments.end(), it->second.begin(), it->second.end());
    }
  }
}

int64_t CChainEndGrid::CellOf(LONG v) const {
  // Rounds down rather than towards zero. With cells of 64, -1 falls in cell -1 and 63 in cell 0;
  // plain division would put both in cell 0 and make that cell twice as wide.
  const int64_t q = v / m_nCell;
  return v % m_nCell < 0 ? q - 1 : q;
}

uint64_t CChainEndGrid::Key(int64_t nColumn, int64_t nRow) {
  // The row passes through 32 unsigned bits first, since a negative row would otherwise spread its
  // sign over the column's half.
  return (static_cast<uint64_t>(static_cast<uint32_t>(nColumn)) << 32) | static_cast<uint32_t>(nRow);
}

// Collect must have left at least one segment, because the walk begins with segment 0. The results
// of an earlier call are discarded.
BOOL CRoutOutline::Chain(BOOL bStopAtOpen, POINT* pOpenEnd) {
  m_polygons.clear();
  m_chainStarts.clear();
  m_chained.clear();
  // The grids are filled afresh on each call, as Gather removes used segments from them.
  m_nearEnds = CChainEndGrid(64);
  m_farEnds = CChainEndGrid(1024);
  // Segment 0 starts the first chain and is never looked for.
  for (size_t i = 1; i < m_segments.size(); ++i) {
    for (const POINT& pt : {m_segments[i].ptStart, m_segments[i].ptEnd}) {
      m_nearEnds.Add(static_cast<int>(i), pt);
      m_farEnds.Add(static_cast<int>(i), pt);
    }
  }
  std::vector<BYTE> used(m_segments.size(), 0);
  // Moves only forward, so finding the starts of all chains takes one pass over the segments in
  // total.
  size_t nNextFree = 1;
  int nFirst = 0;
  while (nFirst >= 0) {
    POINT ptOpen = {0, 0};
    // Segments of a dropped open chain stay marked as used, so the loop goes on to the next free
    // one and is sure to end.
    if (!ChainFrom(nFirst, used, &ptOpen) && bStopAtOpen) {
      if (pOpenEnd != nullptr) *pOpenEnd = ptOpen;
      return FALSE;
    }
    while (nNextFree < used.size() && used[nNextFree]) ++nNextFree;
    nFirst = nNextFree < used.size() ? static_cast<int>(nNextFree) : -1;
  }
  // All segments are used by now, so features of dropped open chains count as chained too. After
  // the early FALSE return the set is empty.
  for (size_t i = 0; i < used.size(); ++i) {
    if (used[i]) m_chained.insert(m_segments[i].pFeature);
  }
  return TRUE;
}

template <typename Search>
int CRoutOutline::SearchAmong(std::vector<int>& candidates, Search search) {
  if (candidates.empty()) return -1;
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  // Entry 0 stands for segment 0, which the searches pass over.
  const size_t n = candidates.size() + 1;
  std::vector<POINT> starts(n, POINT{0, 0});
  std::vector<POINT> ends(n, POINT{0, 0});
  // Gather has already left out the used segments, so no candidate needs a mark.
  std::vector<BYTE> none(n, 0);
  for (size_t k = 1; k < n; ++k) {
    const SEGMENT& segment = m_segments[static_cast<size_t>(candidates[k - 1])];
    starts[k] = segment.ptStart;
    ends[k] = segment.ptEnd;
  }
  const int k = search(starts.data(), ends.data(), none.data(), static_cast<int>(n));
  // Undoes the shift by one: for candidates {4, 9} a result of 2 means segment 9. A result of 0 or
  // less means nothing was found.
  return k > 0 ? candidates[static_cast<size_t>(k - 1)] : -1;
}

int CRoutOutline::NextSegment(const POINT& ptPrevious, const POINT& ptCurrent, const std::vector<BYTE>& used,
                              BOOL* pAtStart) {
  std::vector<int> candidates;
  m_nearEnds.Gather(ptCurrent, used, candidates);
  const int n = SearchAmong(candidates, [&](const POINT* pStarts, const POINT* pEnds, const BYTE* pNone, int nCount) {
    return FindJoiningChainSegment(pStarts, pEnds, pNone, nCount, &ptPrevious, &ptCurrent, pAtStart);
  });
  if (n >= 0) return n;
  // The wider grid is asked only when nothing joins nearby, so a distant end cannot win over a
  // joining one.
  candidates.clear();
  m_farEnds.Gather(ptCurrent, used, candidates);
  return SearchAmong(candidates, [&](const POINT* pStarts, const POINT* pEnds, const BYTE* pNone, int nCount) {
    return FindNearestChainEnd(pStarts, pEnds, pNone, nCount, &ptCurrent, pAtStart);
  });
}

BOOL CRoutOutline::ChainFrom(int nFirst, std::vector<BYTE>& used, POINT* pOpenEnd) {
  const POINT S = m_segments[static_cast<size_t>(nFirst)].ptStart;
  std::vector<POINT> points{S};
  int nCurrent = nFirst;
  BOOL bForward = TRUE;
  used[static_cast<size_t>(nFirst)] = 1;
  for (;;) {
    POINT E;
    POINT X;
    Emit(m_segments[static_cast<size_t>(nCurrent)], bForward, points, &E, &X);
    // The first slot enters at S itself, so it cannot close the chain alone: a slot from (0, 0) to
    // (15, 0) ends within 20 of its start. An arc reports a reference point instead, which lets a
    // nearly full circle close by itself.
    const bool bAway = !Same(E, S);
    if (bAway && Within(X, S, kCloseGap)) break;
    BOOL bAtStart = FALSE;
    const int nNext = NextSegment(E, X, used, &bAtStart);
    if (nNext >= 0) {
      nCurrent = nNext;
      // Meeting the next segment at its start means travelling it forward, otherwise backward.
      bForward = bAtStart;
      used[static_cast<size_t>(nNext)] = 1;
      continue;
    }
    // Tried after the search, so that a chain passing within 1000 of its start is not cut short
    // while segments still continue it.
    if (bAway && Within(X, S, kFarCloseGap)) break;
    *pOpenEnd = X;
    return FALSE;
  }
  m_chainStarts.push_back(S);
  // Polygons are closed implicitly, so a last point equal to the first is dropped. One that is
  // merely close stays as a vertex.
  if (Same(points.back(), S)) points.pop_back();
  if (points.size() > 2) m_polygons.push_back(points);
  return TRUE;
}

void CRoutOutline::Emit(const SEGMENT& segment, BOOL bForward, std::vector<POINT>& points, POINT* pEntry,
                        POINT* pExit) {
  if (segment.bArc) {
    EmitArc(segment, bForward, points, pEntry, pExit);
    return;
  }
  *pEntry = bForward ? segment.ptStart : segment.ptEnd;
  *pExit = bForward ? segment.ptEnd : segment.ptStart;
  // Only the exit is added, since the previous exit, or S, already stands for the entry. A small
  // gap is thus bridged by a straight edge.
  points.push_back(*pExit);
}

void CRoutOutline::EmitArc(const SEGMENT& segment, BOOL bForward, std::vector<POINT>& points, POINT* pEntry,
                           POINT* pExit) {
  auto* pArc = static_cast<IDrlArc*>(segment.pFeature);
  POINT center;
  pArc->GetCenter(&center);
  const int r = pArc->GetRadius();
  const double a = pArc->GetStartAngle();
  // More than a turn (a stored sweep is any float) would walk the circle without end.
  const double fStored = pArc->GetSweepAngle();
  // NaN needs its own test because clamp would let it through. A sweep of 0 skips the stepping
  // loop and leaves just the exit point.
  const double w = std::isnan(fStored) ? 0.0 : std::clamp(fStored, -360.0, 360.0);
  *pExit = bForward ? segment.ptEnd : segment.ptStart;
  double fExit = a;
  if (bForward) {
    fExit = a + w;
    // Brings the angle back by one turn: start 300 with sweep 90 gives 390, then 30; start 30 with
    // sweep -90 gives -60, then 300.
    if (fExit >= 360.0) fExit -= 360.0;
    if (fExit < 0.0) fExit += 360.0;
  }
  // The reference point lies behind the exit point, against the direction of travel.
  const bool bTurnsDown = bForward ? w < 0.0 : w > 0.0;
  // Radius 100 about (0, 0), start 0 and sweep 90, travelled backward: the exit is (100, 0) at
  // angle 0 and the reference (100, 100). The pair points straight down, the direction in which
  // the arc arrives.
  POINT ref = {r, bTurnsDown ? r : -r};
  IMath::Rotate(&ref, fExit);
  *pEntry = POINT{SatAdd(center.x, ref.x), SatAdd(center.y, ref.y)};
  const double fFirst = (bForward ? a : a + w) * IMath::DEG_TO_RAD;
  const double fSweep = (bForward ? w : -w) * IMath::DEG_TO_RAD;
  const double fLast = fFirst + fSweep;
  const double fStep = fSweep >= 0.0 ? kArcStep : -kArcStep;
  // Begins one step in, as the entry is already covered, and stops short of the end. A sweep of
  // 100 degrees gives inner points at 15, 30, 45, 60, 75 and 90, and then the exact exit follows.
  for (double t = fFirst + fStep; fSweep >= 0.0 ? t < fLast : t > fLast; t += fStep) {
    points.push_back(POINT{TruncTo<LONG>(center.x + r * std::cos(t) + 0.5),
                           TruncTo<LONG>(center.y + r * std::sin(t) + 0.5)});
  }
  // An inner point may round onto the exit, which would double the vertex. The list is never empty
  // here, as ChainFrom puts S in first.
  if (!Same(points.back(), *pExit)) points.push_back(*pExit);
}
