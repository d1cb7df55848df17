// CClippedOutline: the part of a closed outline that can show in a box of target points, found
// through the outline's index: a polygon whose fill paints, inside the box, the very pixels the
// whole outline's fill paints, by either fill rule, and the runs of edges a round pen must
// stroke there.
//
// The fill counts, on each row, the edges crossing it left of a pixel. So an edge wholly above
// or below the box's rows is left out (the pieces on either side of a run of them end on the same
// side of the rows, and the segment joining them crosses none of the box's rows), and an edge
// wholly left or right of the box becomes a vertical edge on that side of the box over the same
// rows, in the same direction: every pixel inside sees the same crossings to its left. Vertical
// edges one after another on one column merge, and the pieces are joined by level segments,
// which cross no row.
#pragma once

#include <base/WinTypes.h>

#include <functional>
#include <vector>

class COutlineIndex;

class CClippedOutline {
public:
  enum class EResult {
    Nothing,  // no edge of the outline meets the box's rows: nothing shows in the box
    Clipped,  // Fill() and the stroke runs hold what shows
    Whole     // the outline is best drawn whole
  };

  /// rcBox: the target box, wide enough round the clip for the pen; nTop and nBottom: board
  /// rows holding every board point that lands in the box's rows. nPen: the pen's width in
  /// pixels, round-ended and round-joined when wider than one.
  EResult Make(const COutlineIndex& index, const POINT* pPoints, int nCount, const RECT& rcBox, LONG nTop, LONG nBottom,
               int nPen, const std::function<POINT(const POINT&)>& toTarget);

  const std::vector<POINT>& Fill() const { return m_fill; }
  /// The open polylines the pen strokes, one after another, and their point counts.
  const std::vector<POINT>& StrokePoints() const { return m_strokePoints; }
  const std::vector<DWORD>& StrokeCounts() const { return m_strokeCounts; }
  /// The points converted to the target by the last Make.
  long long Converted() const { return m_nConverted; }

private:
  enum class EKind { Away, Kept, Left, Right };

  POINT Convert(const POINT& p, const std::function<POINT(const POINT&)>& toTarget);
  bool ShowsThreePoints(const COutlineIndex& index, const POINT* pPoints,
                        const std::function<POINT(const POINT&)>& toTarget);
  EKind KindOf(const POINT& a, const POINT& b) const;
  /// Whether band entry j2 is the edge right after band entry j1.
  bool Follows(size_t j1, size_t j2) const;
  void Emit(const POINT& p);
  void EmitPiece(size_t k);
  void MakeFill();
  void MakeStroke();

  RECT m_rcBox = {0, 0, 0, 0};
  int m_nCount = 0;
  long long m_nConverted = 0;
  /// The edges meeting the rows, their ends in target points and their kinds.
  std::vector<int> m_edges;
  std::vector<POINT> m_from;
  std::vector<POINT> m_to;
  std::vector<EKind> m_kinds;
  /// Entries of m_edges on the box's rows.
  std::vector<size_t> m_band;
  std::vector<POINT> m_fill;
  std::vector<POINT> m_strokePoints;
  std::vector<DWORD> m_strokeCounts;
};
