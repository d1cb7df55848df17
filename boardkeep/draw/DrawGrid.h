// CDrawGrid: a board rectangle divided into cells, with a margin strip round it that carries
// the ticks and the labels of the columns and rows. The wiring map's region grid and the
// press-check grid are both drawn by it.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CDC;
class IUnit;
class IZoom;

/// The layout and labels of one grid; lengths in board units.
struct GRID_SPEC {
  RECT rect = {0, 0, 0, 0};    ///< the divided rectangle R; top is its smaller y
  int nCols = 0;               ///< whole cells across
  int nRows = 0;               ///< whole cells down
  LONG nPitchX = 0;
  LONG nPitchY = 0;
  LONG nMargin = 0;            ///< width of the strip round R
  int nInnerStyle = 0;         ///< inner lines: 0 solid, 1 one-pixel dotted, 2 none
  BOOL bInnerFrame = FALSE;    ///< R is framed as well as R inflated by the margin
  BOOL bColsAscending = TRUE;  ///< labels run with growing x
  BOOL bRowsAscending = TRUE;  ///< labels run with growing y
  BOOL bColsNumeric = FALSE;
  BOOL bRowsNumeric = FALSE;
  BOOL bColsVertical = FALSE;  ///< labels turned by 90 degrees
  BOOL bRowsVertical = FALSE;
};

class CDrawGrid {
public:
  /// A grid whose points pass through the step unit (none: null) before the view.
  CDrawGrid(const GRID_SPEC& spec, IUnit* pUnit);

  /// Whether the rectangle and the pitches make a grid at all.
  BOOL IsDrawable() const;
  /// Ticks, frames, inner lines and labels in the colour, lines nPenWidth pixels wide.
  void Draw(CDC* pDC, IZoom* pZoom, COLORREF cr, int nPenWidth) const;
  /// The cells along one axis: the whole ones, and one more when the rest of R beyond them
  /// is wider than 1000 units.
  int CellCount(BOOL bCols) const;
  /// The label of the k-th cell: letters from "A"; digits from "1" to "9", then letters from
  /// "A". Empty when the character would leave printable ASCII.
  static CString Label(int k, BOOL bNumeric);

private:
  /// A board point through the unit and the view.
  POINT Screen(IZoom* pZoom, long long x, long long y) const;
  void Line(CDC* pDC, IZoom* pZoom, long long x1, long long y1, long long x2,
            long long y2) const;
  void Frame(CDC* pDC, IZoom* pZoom, long long nInflate) const;
  void DrawTicks(CDC* pDC, IZoom* pZoom) const;
  void DrawInnerLines(CDC* pDC, IZoom* pZoom, COLORREF cr, int nPenWidth) const;
  void DrawLabels(CDC* pDC, IZoom* pZoom, COLORREF cr) const;
  /// One label centred in the board rectangle (x1, y1)-(x2, y2), turned when bVertical.
  void DrawLabel(CDC* pDC, IZoom* pZoom, const CString& sText, long long x1, long long y1,
                 long long x2, long long y2, BOOL bVertical, int nHeight) const;

  GRID_SPEC m_spec;
  IUnit* m_pUnit;
};
