// CClippedOutline: the part of a closed outline that can show in a box of target points, found
// through the outline's index: a polygon whose fill paints, inside the box, the very pixels the
// whole outline's fill paints, by either fill rule, and the runs of edges a round pen must
// stroke there.
//
// The fill counts, on each row, the edges crossing it left of a pixel, each row an edge spans
// from its top row down to the row before its bottom one. So an edge wholly above or below the
// box's rows is left out; an edge whose part in the box's rows lies wholly right of the box is
// left out too; the edges whose part in the rows lies wholly left of the box count on each row
// only by their sum, and become vertical edges on the box's left side over the spans of rows
// where that sum is not zero, as many as it says (by the alternate rule, whether it is odd). Such
// edges are told in board units, before they are converted, against the box taken back to the
// board with a margin for the rounding. Only the edges the index files near the box are looked
// at: the sum of those wholly beyond a column line left of the box is the index's winding along
// the line, less what the edges looked at add beyond it. Only the edges crossing the box and the
// rows where the sum changes are converted. The pieces are joined through the box's right side,
// where nothing the fill counts for a pixel inside lies.
#pragma once

#include <base/WinTypes.h>

#include "OutlineIndex.h"

#include <functional>
#include <utility>
#include <vector>

class CClippedOutline {
public:
  enum class EResult {
    Nothing,  // no edge of the outline meets the box's rows: nothing shows in the box
    Clipped,  // Fill() and the stroke runs hold what shows
    Whole     // the outline is best drawn whole
  };

  /// rcBox: the target box, wide enough round the clip for the pen; rcBoard: the box in board
  /// units, wide enough to hold every board point that lands in the box, and a pixel or two more.
  /// nPen: the pen's width in pixels, round-ended and round-joined when wider than one. bWinding:
  /// whether the fill is by winding rather than alternate.
  EResult Make(const COutlineIndex& index, const POINT* pPoints, int nCount, const RECT& rcBox, const RECT& rcBoard,
               int nPen, bool bWinding, const std::function<POINT(const POINT&)>& toTarget);

  const std::vector<POINT>& Fill() const { return m_fill; }
  /// The open polylines the pen strokes, one after another, and their point counts.
  const std::vector<POINT>& StrokePoints() const { return m_strokePoints; }
  const std::vector<DWORD>& StrokeCounts() const { return m_strokeCounts; }
  /// The points converted to the target by the last Make.
  long long Converted() const { return m_nConverted; }
  /// The index cells the last Make walked (and rows of winding read), and the edges they held.
  long long CellsWalked() const { return m_near.nCells; }
  long long EdgesHanded() const { return m_near.nHanded; }

private:
  enum class EKind { Away, Kept, Left, Right };

  POINT Convert(const POINT& p, const std::function<POINT(const POINT&)>& toTarget);
  bool ShowsThreePoints(const COutlineIndex& index, const POINT* pPoints,
                        const std::function<POINT(const POINT&)>& toTarget);
  EKind KindOf(const POINT& a, const POINT& b) const;
  /// The side of the box the edge's part in the board rows lies wholly beyond, or Kept.
  EKind BoardKindOf(const POINT& a, const POINT& b) const;
  /// The target row of a board point's end of an edge wholly beside the box, held to the box's rows.
  LONG SideRow(int nPoint, const POINT* pPoints, const std::function<POINT(const POINT&)>& toTarget);
  /// Point nPoint in the target, converted once where two edges after one another take it.
  POINT At(int nPoint, const POINT* pPoints, const std::function<POINT(const POINT&)>& toTarget);
  void AddLeft(LONG y0, LONG y1);
  /// The target row of a board row of the box's, held to the box's rows; the box's side beyond.
  LONG TargetRow(long long y, const std::function<POINT(const POINT&)>& toTarget);
  /// Board rows [y0, y1) held to the box's, nBy edges down them on the left side.
  void AddLeftRows(long long y0, long long y1, int nBy, const std::function<POINT(const POINT&)>& toTarget);
  /// Takes off what an edge looked at adds beyond the line to the winding the index counted there.
  void TakeBeyondLine(const COutlineIndex& index, const POINT* pPoints, int nEdge,
                      const std::function<POINT(const POINT&)>& toTarget);
  /// The winding beyond the line, on the left side.
  void AddLineWinding(const std::function<POINT(const POINT&)>& toTarget);
  void AddEdge(int nEdge, const POINT* pPoints, const std::function<POINT(const POINT&)>& toTarget);
  /// Whether kept entry j2 is the edge right after kept entry j1.
  bool Follows(size_t j1, size_t j2) const;
  void Emit(const POINT& p);
  /// A piece of the fill from the box's right side, through the points, back to the right side.
  void EmitPiece(const POINT* pPoints, size_t n);
  void MakeFill();
  void EmitLeftSide();
  void MakeStroke();

  RECT m_rcBox = {0, 0, 0, 0};
  RECT m_rcBoard = {0, 0, 0, 0};
  bool m_bWinding = false;
  bool m_bFlipX = false;
  bool m_bFlipY = false;
  int m_nCount = 0;
  long long m_nConverted = 0;
  COutlineIndex::BoxEdges m_near;
  /// The edges crossing the box, their ends in target points.
  std::vector<int> m_kept;
  std::vector<POINT> m_from;
  std::vector<POINT> m_to;
  /// The last point converted by At, by its index.
  int m_nLastPoint = -1;
  POINT m_lastPoint = {0, 0};
  /// The rows where edges left of the box start and stop, and the sum they add there.
  std::vector<std::pair<LONG, int>> m_leftEnds;
  std::vector<POINT> m_fill;
  std::vector<POINT> m_strokePoints;
  std::vector<DWORD> m_strokeCounts;
};
