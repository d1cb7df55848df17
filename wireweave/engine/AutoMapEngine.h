// CAutoMapEngine: the wiring order of a set of nail positions, cell by cell over a grid laid on
// the map area. Only the cells that hold points are kept: the visit position of a cell and the
// cell at a visit position are computed, so a grid of any size costs memory in step with the
// points.
#pragma once

#include <base/Array.h>
#include <base/Geometry.h>
#include <base/WinTypes.h>
#include <corekit/IDrlPathProgress.h>

#include <cstdint>
#include <vector>

class IDrlPath;
class IProgressBar;

/// The points of one grid cell, in input order until the run reorders them; indices keeps each
/// point's index into the input list in step with points.
struct AUTOMAP_CELL {
  int64_t nVisit = 0;
  std::vector<POINT> points;
  std::vector<int> indices;
  RECT rect = {0, 0, 0, 0};
};

class CAutoMapEngine : public IDrlPathProgress {
public:
  /// pBar (may be null) receives the optimiser's progress.
  explicit CAutoMapEngine(IProgressBar* pBar) : m_pBar(pBar) {}

  /// Writes order[0..N-1], the input indices in wiring order, without resizing order. FALSE,
  /// with order untouched, when no optimiser can be made (with a message), when nx or ny is
  /// below 1 or when order is shorter than points.
  BOOL Run(const CArray<POINT, POINT&>& points, CArray<int, int>& order, int nx, int ny, BOOL bLeftStart,
           BOOL bBottomStart, BOOL bHorz, BOOL bZ, const CRect& area);

  BOOL IsStopped() override { return FALSE; }
  void ShowLength(double) override {}
  void SetText(const char*) override {}
  void SetPos(int nPos) override;
  void StepIt() override;

private:
  struct GRID {
    int64_t x0, y0, w, h;
    int64_t nx, ny;
    bool bLeft, bBottom, bHorz, bZ;
  };
  enum SIDE { SIDE_MIN_X = 0, SIDE_MAX_X = 1, SIDE_MIN_Y = 2, SIDE_MAX_Y = 3 };

  static GRID MakeGrid(int nx, int ny, BOOL bLeftStart, BOOL bBottomStart, BOOL bHorz, BOOL bZ, const CRect& area);
  static int64_t VisitOf(const GRID& g, int64_t col, int64_t row);
  static void CellAt(const GRID& g, int64_t nVisit, int64_t& col, int64_t& row);
  static RECT CellRect(const GRID& g, int64_t col, int64_t row);
  static POINT CellCentre(const GRID& g, int64_t nVisit);
  static bool LineFromLow(const GRID& g, int64_t nLine);
  static int EntrySide(const GRID& g, int64_t nVisit);
  static int ExitSide(const GRID& g, int64_t nVisit);
  static POINT StartCorner(const GRID& g, const RECT& rc);
  static POINT EndCorner(const GRID& g, const RECT& rc);

  void FillCells(const GRID& g, const CArray<POINT, POINT&>& points);
  void OrderCells(const GRID& g);
  static int FindExtremePoint(const AUTOMAP_CELL& cell, int nSide);
  static void SwapPoints(AUTOMAP_CELL& cell, size_t a, size_t b);
  static void PinCornerPoint(AUTOMAP_CELL& cell, const POINT& corner, bool bToFront);
  void WalkCells(const GRID& g, IDrlPath* pPath, const CArray<POINT, POINT&>& points, CArray<int, int>& order);

  IProgressBar* m_pBar;
  std::vector<AUTOMAP_CELL> m_cells;
  // Reused from cell to cell.
  std::vector<POINT> m_path;
  std::vector<int> m_pathOrder;
};
