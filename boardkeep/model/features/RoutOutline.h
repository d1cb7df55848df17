// CRoutOutline: chains the routed slots and drilled arcs of a rout layer into closed polygons.
// The segments may come in any order and direction, duplicated, and with small gaps.
#pragma once

#include <base/WinTypes.h>

#include <vector>

class IDrlFeature;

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
  /// Appends the points of a segment travelled forward or backward; sets the entry reference
  /// point *pEntry and the exit point *pExit.
  void Emit(const SEGMENT& segment, BOOL bForward, std::vector<POINT>& points, POINT* pEntry, POINT* pExit);
  void EmitArc(const SEGMENT& segment, BOOL bForward, std::vector<POINT>& points, POINT* pEntry, POINT* pExit);

  std::vector<SEGMENT> m_segments;
  std::vector<std::vector<POINT>> m_polygons;
};
