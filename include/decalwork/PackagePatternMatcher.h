// PackagePatternMatcher: decides from the pad centres of one component whether they form a
// package of a named type at a named angle, and in which order the pads are pins 1, 2, 3 ...
// It never guesses the type and never changes the board: the caller names type and angle and
// gets the pads rearranged into pin order, the pin numbers and (for ball grids) the ball names.
#pragma once

#include <base/Array.h>
#include <base/WinTypes.h>
#include <common/BoardUnits.h>

#include <vector>

#include "DecalworkExport.h"

class IDCodeManager;
struct CustomPackageSetting;

/// The package types, as components and stored packages keep them.
enum PACKAGE_TYPE {
  PACKAGE_SOT23 = 0,
  PACKAGE_SOIC = 1,
  PACKAGE_QFP = 2,
  PACKAGE_PLCC = 3,
  PACKAGE_BGA = 4,
  PACKAGE_CUSTOM = 5,
};

/// How the balls of a grid are numbered.
enum BGA_NUMBERING {
  BGA_NUMBERING_NORMAL = 0,
  BGA_NUMBERING_OUTER_INNER = 1,
  BGA_NUMBERING_UNREGULAR = 2,
};

/// Sides of a package, in the order NearestSide weighs them.
enum PACKAGE_SIDE {
  PACKAGE_SIDE_LEFT = 0,
  PACKAGE_SIDE_RIGHT = 1,
  PACKAGE_SIDE_TOP = 2,
  PACKAGE_SIDE_BOTTOM = 3,
};

/// The options of one recognition beyond pads, angle and type.
struct PATTERN_OPTIONS {
  const CustomPackageSetting* pCustom = nullptr;
  int nFirstPin = 0;
  int nBgaNumbering = BGA_NUMBERING_NORMAL;
  BOOL bBgaHorizontal = TRUE;
  BOOL bAAAfterA = TRUE;
  int nUnregularTolerance = 0;
};

class DECALWORK_API PackagePatternMatcher {
public:
  using CPoints = std::vector<POINT>;
  using CIndexes = std::vector<int>;

  /// The lettered lines of a ball grid: 20 single letters and 20 x 20 double ones.
  static constexpr int MAX_LETTERED_LINES = 420;
  /// A ball grid may hold this many cells per pad (and at least MIN_GRID_BOUND cells): far more
  /// than any real package, far fewer than a few stray pads with a small pitch would ask for.
  static constexpr int MAX_CELLS_PER_PAD = 64;
  static constexpr int MIN_GRID_BOUND = 4096;

  explicit PackagePatternMatcher(int nTolerance);
  virtual ~PackagePatternMatcher();

  /// The interactive entry: finds the PLCC first pin under pFirstPin, matches, reports a failure
  /// in a message box and makes the numbers continuous on request.
  BOOL StudyPads(CPtrArray* pPads, CArray<int, int>* pPinNumbers, CStringArray* pPinNames, int nAngle, int nType,
                 const CustomPackageSetting* pCustom, const POINT* pFirstPin, int nBgaNumbering, BOOL bBgaHorizontal,
                 BOOL bAAAfterA, int nUnregularTolerance, IDCodeManager* pDCodes, BOOL bClockwise,
                 BOOL bContinuous) const;
  /// The recognition proper, silent. On FALSE the pads are untouched and numbers and names empty.
  BOOL Match(CPtrArray* pPads, CArray<int, int>* pPinNumbers, CStringArray* pPinNames, int nAngle, int nType,
             const CustomPackageSetting* pCustom, int nFirstPin, int nBgaNumbering, BOOL bBgaHorizontal, BOOL bAAAfterA,
             int nUnregularTolerance, BOOL bClockwise) const;
  /// Closes the gaps between the numbers 0..10000, keeping their order; others stay as they are.
  static void MakeContinuous(CArray<int, int>* pPinNumbers);

  /// Runs the rule of nType on points already in the package's own frame; fills the order (and,
  /// for a grid, numbers and names).
  BOOL MatchType(const CPoints& points, int nType, const PATTERN_OPTIONS& options, CIndexes* pOrder,
                 CArray<int, int>* pPinNumbers, CStringArray* pPinNames) const;

  BOOL MatchSot23(const CPoints& points, const RECT& rect, CIndexes* pOrder) const;
  BOOL MatchSoic(const CPoints& points, const RECT& rect, CIndexes* pOrder) const;
  BOOL MatchQfp(const CPoints& points, const RECT& rect, CIndexes* pOrder) const;
  BOOL MatchPlcc(const CPoints& points, const RECT& rect, int nFirstPin, CIndexes* pOrder) const;
  BOOL MatchBga(const CPoints& points, int nBgaNumbering, BOOL bBgaHorizontal, const RECT& rect, CIndexes* pOrder,
                CArray<int, int>* pPinNumbers, CStringArray* pPinNames, BOOL bAAAfterA, int nUnregularTolerance) const;
  BOOL MatchCustom(const CPoints& points, const RECT& rect, const CustomPackageSetting& setting,
                   CIndexes* pOrder) const;

  /// Low y below the integer middle of the rectangle; a point on the middle is high.
  static void SplitByMiddle(const CPoints& points, const RECT& rect, CIndexes* pHigh, CIndexes* pLow);
  /// At least two points, all within the tolerance (inclusive) of the first in y (or x).
  BOOL IsAligned(const CPoints& points, const CIndexes& indexes, BOOL bByX) const;
  /// Orders the indexes by x or y through the shared double-keyed quicksort, so equal keys end
  /// as that sort leaves them; descending is the ascending result read backwards.
  static BOOL SortIndexes(const CPoints& points, CIndexes* pIndexes, BOOL bByX, BOOL bAscending);
  /// The side of the rectangle nearest to the point, ties settled by the shared quicksort.
  static int NearestSide(const POINT& pt, const RECT& rect);
  /// The first pad whose aperture rectangle holds the point (left and top edges in, right and
  /// bottom out); -1 without table, for the unset point (BOARD_UNSET, BOARD_UNSET) or when none
  /// does.
  static int FindPadAtPoint(CPtrArray* pPads, IDCodeManager* pDCodes, const POINT& pt);
  /// The bounding rectangle, empty start values when there are no points.
  static RECT BoundingRect(const CPoints& points);

  /// The mean pitch along the bottom row (or, with bAlongRow FALSE, the left column); 0 when
  /// fewer than two balls stand there.
  int MeasurePitch(const CPoints& points, const RECT& rect, BOOL bAlongRow) const;
  /// Puts every ball in its cell (row-major from the bottom left, -1 for empty); FALSE when a
  /// ball strays from the grid, two share a cell or the grid is beyond the bound.
  BOOL BuildGrid(const CPoints& points, const RECT& rect, CIndexes* pGrid, int nColumns, int nRows, int nPitchX,
                 int nPitchY) const;
  /// "Unregular": rows gathered bottom up by the row tolerance, each left to right.
  static BOOL OrderIrregularRows(const CPoints& points, BOOL bHorizontal, int nRowTolerance, CIndexes* pOrder);

  int GetTolerance() const { return m_nTolerance; }

private:
  BOOL MatchOneOrTwoRows(const CPoints& points, const RECT& rect, const CustomPackageSetting& setting,
                         CIndexes* pOrder) const;
  BOOL MatchTwoRows(CPoints points, RECT rect, const CustomPackageSetting& setting, CIndexes* pOrder) const;
  BOOL MatchFourRows(const CPoints& points, const RECT& rect, const CustomPackageSetting& setting,
                     CIndexes* pOrder) const;
  BOOL MatchGrid(const CPoints& points, const RECT& rect, int nBgaNumbering, BOOL bBgaHorizontal, BOOL bAAAfterA,
                 CIndexes* pOrder, CArray<int, int>* pPinNumbers, CStringArray* pPinNames) const;
  BOOL PitchFits(LONGLONG nSpan, int nPitch) const;

  int m_nTolerance;
};
