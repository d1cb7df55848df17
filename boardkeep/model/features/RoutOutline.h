// CRoutOutline: chains the routed slots and drilled arcs of a rout layer into closed polygons.
// The segments may come in any order and direction, duplicated, and with small gaps.
#pragma once

#include <base/WinTypes.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class IDrlFeature;

/// Segment ends filed by square grid cell, so that a chain looks for its next segment only among
/// the ends near its current point.
class CChainEndGrid {
public:
  explicit CChainEndGrid(LONG nCell) : m_nCell(nCell) {}
  void Add(int nSegment, const POINT& pt);
  /// Appends the segments not yet used that have an end in the cell of pt or one next to it,
  /// and forgets the used ones met on the way.
  void Gather(const POINT& pt, const std::vector<BYTE>& used, std::vector<int>& segments);

private:
  int64_t CellOf(LONG v) const;
  static uint64_t Key(int64_t nColumn, int64_t nRow);

  LONG m_nCell;
  std::unordered_map<uint64_t, std::vector<int>> m_cells;
};

class CRoutOutline {
public:
  /// Takes the live slots and arcs of the features, skipping segments whose ends are equal.
  void Collect(IDrlFeature* const* ppFeatures, int nCount);
  /// Drops segments of the same kind with the same midpoint (halfway along an arc) that start
  /// where the other starts or ends.
  void RemoveDuplicates();
  int GetSegmentCount() const { return static_cast<int>(m_segments.size()); }
  /// Chains every segment into closed polygons. An open chain answers FALSE at once with its
  /// open end in *pOpenEnd when bStopAtOpen is set; otherwise it is dropped.
  BOOL Chain(BOOL bStopAtOpen, POINT* pOpenEnd);
  const std::vector<std::vector<POINT>>& GetPolygons() const { return m_polygons; }
  /// The first point of every closed chain, those too short to be a polygon included.
  const std::vector<POINT>& GetChainStarts() const { return m_chainStarts; }
  /// Whether a segment of the feature belongs to a chain walked by the last Chain.
  BOOL IsChained(IDrlFeature* pFeature) const { return m_chained.count(pFeature) != 0; }

private:
  struct SEGMENT {
    POINT ptStart;
    POINT ptEnd;
    IDrlFeature* pFeature;
    BOOL bArc;
  };

  /// The midpoint of a slot, or the point halfway along an arc.
  static POINT Midpoint(const SEGMENT& segment);
  /// Walks one chain from segment nFirst; FALSE when it stays open (*pOpenEnd: its end).
  BOOL ChainFrom(int nFirst, std::vector<BYTE>& used, POINT* pOpenEnd);
  /// FindNextChainSegment over the segments whose ends lie near ptCurrent.
  int NextSegment(const POINT& ptPrevious, const POINT& ptCurrent, const std::vector<BYTE>& used, BOOL* pAtStart);
  /// Runs a chain search on the candidates alone (sorted, so that ties go as over all segments).
  template <typename Search>
  int SearchAmong(std::vector<int>& candidates, Search search);
  /// Appends the points of a segment travelled forward or backward; sets the entry reference
  /// point *pEntry and the exit point *pExit.
  void Emit(const SEGMENT& segment, BOOL bForward, std::vector<POINT>& points, POINT* pEntry, POINT* pExit);
  void EmitArc(const SEGMENT& segment, BOOL bForward, std::vector<POINT>& points, POINT* pEntry, POINT* pExit);

  std::vector<SEGMENT> m_segments;
  std::vector<std::vector<POINT>> m_polygons;
  std::vector<POINT> m_chainStarts;
  std::unordered_set<IDrlFeature*> m_chained;
  // Ends within 20 units lie in neighbouring cells of the first grid, ends within 1000 in those
  // of the second.
  CChainEndGrid m_nearEnds{64};
  CChainEndGrid m_farEnds{1024};
};
