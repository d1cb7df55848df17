// COutlineIndex: the edges of one closed outline of board points filed in a grid of cells, each
// in the cells it passes through, and the winding of the outline along each of the grid's column
// lines, made for a line when a box first reads it. The grid's lines lie where the points are
// dense, each column and row holding about as many points: content far from a box does not make
// its cells finer. The index gives, for what a box needs of the outline, the cells the box meets:
// the edges near it one by one, and what lies wholly beside it as a sum on each row.
// COutlineIndexCache keeps one index for each outline drawn through it, found by the outline's
// point array.
#pragma once

#include <base/WinTypes.h>

#include <array>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

class COutlineIndex {
public:
  /// Edge i runs from point i to point i + 1, the last edge back to point 0.
  COutlineIndex(const POINT* pPoints, int nCount);

  /// The rows of an edge where it lies left of a column: it counts on the rows from its upper end
  /// to the row before its lower one, on those where its column there is below the line's.
  struct LeftRows {
    LONG nFrom = 0;  // the rows nFrom up to nTo, nTo left out; none where they are equal
    LONG nTo = 0;
    int nDir = 0;  // +1 for an edge down the rows, -1 up, 0 level
  };

  /// What a box needs of the outline: the edges that may reach it or lie between it and a column
  /// line beside it, and the winding, on the box's rows, of the edges crossing each row on the far
  /// side of the line (the sum of their directions).
  struct BoxEdges {
    std::vector<int> edges;  // ascending, each once
    long long nLine = 0;     // the line's column
    int nWinding = 0;        // the winding on the box's top row
    /// Down the box's rows, where the winding changes and by how much.
    std::vector<std::pair<LONG, int>> changes;
    long long nCells = 0;   // the cells walked and rows of winding read
    long long nHanded = 0;  // the edges the cells held, once for each cell
  };

  /// Whether the index describes these points: the same array, count and sample points.
  bool IsOf(const POINT* pPoints, int nCount) const;
  /// The smallest rectangle holding every point.
  const RECT& Bounds() const { return m_bounds; }
  /// The points of the leftmost, rightmost, lowest and highest coordinate.
  const std::array<int, 4>& Extremes() const { return m_extremes; }
  /// The edges whose rows meet [nTop, nBottom], ascending.
  void EdgesInRows(LONG nTop, LONG nBottom, std::vector<int>* pEdges) const;
  /// The rows of an edge left of column x (exactly: x is not reached).
  LeftRows RowsLeftOf(int nEdge, long long x) const;
  /// What the box rc (inclusive) needs, its line a grid line at least two columns left of
  /// rc.left, or right of rc.right when bRight; the winding then counts the edges left of the
  /// line, or right of it (where it is the negated winding left of it: the edges crossing a row
  /// of a closed outline sum to nothing). Every edge with a part in the box's rows between the
  /// line and the box's far side is among the edges; every other edge lies there wholly beyond
  /// the box's far side or wholly beyond the line.
  void EdgesNearBox(const RECT& rc, bool bRight, BoxEdges* pOut) const;

private:
  static constexpr int kSamples = 8;

  int ColumnOf(long long x) const;
  int RowOf(long long y) const;
  /// RowOf(y), stepped to from row nRow: quick where y lies near it.
  int RowFrom(int nRow, long long y) const;
  long long LineX(int nLine) const { return m_columnX[static_cast<size_t>(nLine)]; }
  const POINT& From(int nEdge) const { return m_pPoints[nEdge]; }
  const POINT& To(int nEdge) const { return m_pPoints[nEdge + 1 < m_nCount ? nEdge + 1 : 0]; }
  /// Shapes the grid; how many edges each of its cells holds, when it was counted.
  std::vector<int> ShapeGrid();
  /// The points in the order of their x (bColumns) or y, the order along the outline among equals.
  std::vector<int> OrderBy(bool bColumns) const;
  /// Lines at the quantiles of the points' x (bColumns) or y, in their order, about nParts parts,
  /// the first at the least value and the last one past the greatest; fewer while the edges would
  /// cross more than their budget. *pParts: each point's part; *pCrossings: how many parts the
  /// edges span, in all.
  std::vector<long long> Quantiles(const std::vector<int>& order, int nParts, bool bColumns, std::vector<int>* pParts,
                                   double* pCrossings) const;
  /// The cells an edge passes through, a unit of margin round it, by column.
  template <class Visit>
  void ForEachCellOf(int nEdge, const Visit& visit) const;
  /// How many edges each cell holds, row by row.
  std::vector<int> CellLoads() const;
  void FileEdges(std::vector<int> loads);
  /// The rows along a line where the winding left of it changes, down the rows, and the winding
  /// from each on; none above the first.
  struct Line {
    std::vector<LONG> rows;
    std::vector<int> windings;
    bool bMade = false;
  };
  /// Line nLine (0 to columns), made when first asked for.
  const Line& LineOf(int nLine) const;
  /// The edges with one end left of line nLine (1 to columns - 1) and the other not, ascending.
  std::vector<int> EdgesAcross(int nLine) const;
  /// The edges filed in the cells of columns c0..c1 and rows r0..r1, ascending, each once.
  void EdgesInCells(int c0, int c1, int r0, int r1, std::vector<int>* pEdges, long long* pCells,
                    long long* pHanded) const;

  const POINT* m_pPoints;
  int m_nCount;
  RECT m_bounds = {0, 0, 0, 0};
  std::array<int, 4> m_extremes = {0, 0, 0, 0};
  std::array<POINT, kSamples> m_samples = {};
  std::vector<long long> m_columnX;  // the columns' left sides, then one past the last column
  std::vector<long long> m_rowY;     // the rows' top sides, then one past the last row
  int m_nColumns = 1;
  int m_nRows = 1;
  /// While the index is made: each point's column and row.
  std::vector<int> m_pointColumns;
  std::vector<int> m_pointRows;
  /// The edges of cell (c, r) are m_filed[m_starts[r * columns + c]] up to the next cell's start.
  std::vector<int> m_starts;
  std::vector<int> m_filed;
  /// The column lines' windings, each made on the first box that reads it.
  mutable std::vector<Line> m_lines;
  mutable std::mutex m_lineMutex;
};

class COutlineIndexCache {
public:
  /// The index of the outline, made on the first call for its points.
  const COutlineIndex& Get(const POINT* pPoints, int nCount);

private:
  std::unordered_map<const POINT*, std::unique_ptr<COutlineIndex>> m_indexes;
};
