// CPolySetUnion: the engine behind IMath::MergePolys, the union of many polygons at once. Every
// edge is cut where other outlines cross or touch it; a piece is on the outline when no other
// polygon covers its outer side, and the kept pieces are linked into the ring.
#pragma once

#include <base/WinTypes.h>

#include <cstdint>
#include <vector>

class CPolySetUnion {
public:
  /// bFollowSteps: the ring takes the start and direction that uniting the polygons one by one
  /// in their order gives, where that can be followed.
  explicit CPolySetUnion(bool bFollowSteps = true) : m_bFollowSteps(bFollowSteps) {}

  /// Appends the union ring of the polygons (given one after another, with their point counts)
  /// to out; false, with out untouched, when the union is not one ring without holes or a
  /// polygon has fewer than 3 points left after cleaning.
  bool Run(const POINT* pPoints, const int* pCounts, int nPolys, std::vector<POINT>& out);

private:
  struct Cut {
    int nEdge;
    std::int64_t nAlong;  // position along the edge, for ordering
    POINT point;
  };
  struct Piece {
    POINT from, to;
    int nEdge;
    bool bShared;  // runs along another outline on the same side
  };

  bool Load(const POINT* pPoints, const int* pCounts, int nPolys);
  void FollowSteps(const POINT* pPoints, const int* pCounts, int nPolys, std::vector<POINT>& ring) const;
  void BuildGrid();
  void FindCuts();
  void TestPair(int e, int f);
  void AddCut(int e, const POINT& p);
  /// Cuts every edge into pieces and keeps those on the outline, in edge order.
  void MakePieces();
  bool IsKept(Piece& piece) const;
  bool Link(std::vector<int>& ring) const;
  void MakeRing(const std::vector<int>& order, std::vector<POINT>& ring) const;
  bool IsEarlierStart(int u, int v) const;
  int PolyOfPiece(int k) const;

  const POINT& EndOf(int e) const;
  RECT BoxOf(int e) const;
  int CellCol(std::int64_t x) const;
  int CellRow(std::int64_t y) const;

  bool m_bFollowSteps;
  // Polygons, counter-clockwise, one after another; polygon p holds points m_first[p] to
  // m_first[p + 1] - 1, and edge k runs from point k to the next point of its polygon.
  std::vector<POINT> m_points;
  std::vector<int> m_first;
  std::vector<int> m_polyOf;
  std::vector<bool> m_reversed;  // the polygon was given clockwise
  std::vector<RECT> m_boxes;

  // Bucket grid: the edges whose box meets each cell, and the polygons whose box does.
  std::int64_t m_nMinX = 0, m_nMinY = 0, m_nCell = 1;
  int m_nCols = 1, m_nRows = 1;
  std::vector<int> m_edgeStart, m_edgeCells;
  std::vector<int> m_polyStart, m_polyCells;

  std::vector<Cut> m_cuts;
  std::vector<Piece> m_kept;
};
