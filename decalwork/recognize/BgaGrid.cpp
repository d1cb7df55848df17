// The ball-grid rule of the recognition engine: the pitch measured along the bottom row and the
// left column, the grid of cells the balls must fill, and the three numberings: letter-number
// names, the spiral from the outside in, and rows gathered by nearness for irregular grids.
#include <decalwork/PackagePatternMatcher.h>

#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <limits>

#include "recognize/PatternPoints.h"

using namespace patternpoints;

namespace {

// The 20 letters of ball names: the alphabet without I, O, Q, S, X and Z.
constexpr char kLetters[] = "ABCDEFGHJKLMNPRTUVWY";
constexpr int kLetterCount = 20;

// The walk over a filled grid: every visited position takes the running number, a position with
// a ball also hands the ball its number (and name).
struct CGridWalk {
  const PackagePatternMatcher::CIndexes& grid;
  PackagePatternMatcher::CIndexes* pOrder;
  CArray<int, int>* pNumbers;
  CStringArray* pNames;
  int nRunning = 1;

  void Visit(size_t nCell, const CString* pName) {
    const int nPad = grid[nCell];
    if (nPad >= 0) {
      pOrder->push_back(nPad);
      pNumbers->Add(nRunning);
      if (pName != nullptr) pNames->Add(*pName);
    }
    ++nRunning;
  }
};

// The names of the lettered lines in walking order, each with the grid line it names: with
// bAAAfterA the lines take the names in walking order, otherwise the single letters keep the first
// 20 lines and the double names take the lines after them.
struct LINE_NAME {
  int nLine;
  CString sName;
};

std::vector<LINE_NAME> NameLines(int nLines, BOOL bAAAfterA) {
  std::vector<LINE_NAME> names;
  if (nLines <= kLetterCount) {
    for (int k = 0; k < nLines; ++k) names.push_back({k, CString(kLetters[k])});
    return names;
  }
  int nDoubles = 0;
  for (int nSingle = 0; nSingle < kLetterCount; ++nSingle) {
    names.push_back({bAAAfterA ? static_cast<int>(names.size()) : nSingle, CString(kLetters[nSingle])});
    for (int k = 0; k < kLetterCount && kLetterCount + nDoubles < nLines; ++k, ++nDoubles) {
      CString sName;
      sName.Format("%c%c", kLetters[nSingle], kLetters[k]);
      names.push_back({bAAAfterA ? static_cast<int>(names.size()) : kLetterCount + nDoubles, sName});
    }
  }
  return names;
}

void NumberByLetters(CGridWalk* pWalk, int nColumns, int nRows, BOOL bHorizontal, BOOL bAAAfterA) {
  const int nLines = bHorizontal ? nRows : nColumns;
  const int nAlong = bHorizontal ? nColumns : nRows;
  for (const LINE_NAME& line : NameLines(nLines, bAAAfterA)) {
    for (int nPos = 0; nPos < nAlong; ++nPos) {
      const int nRow = bHorizontal ? line.nLine : nPos;
      const int nColumn = bHorizontal ? nPos : line.nLine;
      CString sName;
      sName.Format("%s%d", static_cast<const char*>(line.sName), nPos + 1);
      pWalk->Visit(static_cast<size_t>(nRow) * static_cast<size_t>(nColumns) + static_cast<size_t>(nColumn), &sName);
    }
  }
}

void NumberSpiral(CGridWalk* pWalk, int nColumns, int nRows) {
  auto cell = [nColumns](int nRow, int nColumn) {
    return static_cast<size_t>(nRow) * static_cast<size_t>(nColumns) + static_cast<size_t>(nColumn);
  };
  for (int r = 0; r < nRows - r && r < nColumns - r; ++r) {
    const int nTop = nRows - r - 1;
    const int nRight = nColumns - r - 1;
    for (int c = r; c <= nRight; ++c) pWalk->Visit(cell(r, c), nullptr);
    for (int w = r + 1; w <= nTop; ++w) pWalk->Visit(cell(w, nRight), nullptr);
    if (nTop == r || nRight == r) continue;
    for (int c = nRight - 1; c >= r; --c) pWalk->Visit(cell(nTop, c), nullptr);
    for (int w = nTop - 1; w > r; --w) pWalk->Visit(cell(w, r), nullptr);
  }
}

// The points with x and y exchanged, so that columns are gathered as rows.
PackagePatternMatcher::CPoints Transposed(const PackagePatternMatcher::CPoints& points) {
  PackagePatternMatcher::CPoints swapped(points.size());
  for (size_t i = 0; i < points.size(); ++i) swapped[i] = {points[i].y, points[i].x};
  return swapped;
}

}  // namespace

BOOL PackagePatternMatcher::MatchBga(const CPoints& points, int nBgaNumbering, BOOL bBgaHorizontal, const RECT& rect,
                                     CIndexes* pOrder, CArray<int, int>* pPinNumbers, CStringArray* pPinNames,
                                     BOOL bAAAfterA, int nUnregularTolerance) const {
  if (nBgaNumbering == BGA_NUMBERING_UNREGULAR)
    return OrderIrregularRows(points, bBgaHorizontal, nUnregularTolerance, pOrder);
  if (nBgaNumbering != BGA_NUMBERING_NORMAL && nBgaNumbering != BGA_NUMBERING_OUTER_INNER) return FALSE;
  return MatchGrid(points, rect, nBgaNumbering, bBgaHorizontal, bAAAfterA, pOrder, pPinNumbers, pPinNames);
}

BOOL PackagePatternMatcher::PitchFits(LONGLONG nSpan, int nPitch) const {
  if (nPitch <= 0 || nPitch < m_nTolerance) return FALSE;
  const LONGLONG r = nSpan % nPitch;
  return std::min(r, nPitch - r) <= m_nTolerance;
}

BOOL PackagePatternMatcher::MatchGrid(const CPoints& points, const RECT& rect, int nBgaNumbering, BOOL bBgaHorizontal,
                                      BOOL bAAAfterA, CIndexes* pOrder, CArray<int, int>* pPinNumbers,
                                      CStringArray* pPinNames) const {
  const int nPitchX = MeasurePitch(points, rect, TRUE);
  const int nPitchY = MeasurePitch(points, rect, FALSE);
  const LONGLONG nWidth = static_cast<LONGLONG>(rect.right) - rect.left;
  const LONGLONG nHeight = static_cast<LONGLONG>(rect.bottom) - rect.top;
  if (!PitchFits(nWidth, nPitchX) || !PitchFits(nHeight, nPitchY)) return FALSE;
  const LONG nColumns = SatAdd(IMath::Long(static_cast<double>(nWidth) / nPitchX), 1);
  const LONG nRows = SatAdd(IMath::Long(static_cast<double>(nHeight) / nPitchY), 1);
  if (nColumns < 2 || nRows < 2) return FALSE;
  if (nBgaNumbering == BGA_NUMBERING_NORMAL && (bBgaHorizontal ? nRows : nColumns) > MAX_LETTERED_LINES) return FALSE;
  CIndexes grid;
  if (!BuildGrid(points, rect, &grid, nColumns, nRows, nPitchX, nPitchY)) return FALSE;
  CGridWalk walk{grid, pOrder, pPinNumbers, pPinNames};
  if (nBgaNumbering == BGA_NUMBERING_OUTER_INNER)
    NumberSpiral(&walk, nColumns, nRows);
  else
    NumberByLetters(&walk, nColumns, nRows, bBgaHorizontal, bAAAfterA);
  return TRUE;
}

int PackagePatternMatcher::MeasurePitch(const CPoints& points, const RECT& rect, BOOL bAlongRow) const {
  const LONG nLowest = bAlongRow ? rect.top : rect.left;
  std::vector<SORT_DOUBLE_RECORD> records;
  for (size_t i = 0; i < points.size(); ++i) {
    if (static_cast<LONGLONG>(Coordinate(points[i], !bAlongRow)) - nLowest >= m_nTolerance) continue;
    SORT_DOUBLE_RECORD record{};
    record.data.nWord[0] = static_cast<int>(i);
    record.fKey = static_cast<double>(Coordinate(points[i], bAlongRow));
    records.push_back(record);
  }
  if (records.size() < 2 || !SortRecords(&records)) return 0;
  std::vector<LONGLONG> gaps(records.size() - 1);
  for (size_t k = 0; k + 1 < records.size(); ++k)
    gaps[k] = static_cast<LONGLONG>(records[k + 1].fKey - records[k].fKey);
  const LONGLONG nSmallest = *std::min_element(gaps.begin(), gaps.end());
  LONGLONG nSum = 0;
  LONGLONG nCount = 0;
  for (LONGLONG nGap : gaps) {
    if (nGap - nSmallest >= m_nTolerance) continue;
    nSum += nGap;
    ++nCount;
  }
  // With a tolerance above 0 the smallest gap always takes part; with none, no gap does.
  return nCount == 0 ? 0 : SatLong(nSum / nCount);
}

BOOL PackagePatternMatcher::BuildGrid(const CPoints& points, const RECT& rect, CIndexes* pGrid, int nColumns, int nRows,
                                      int nPitchX, int nPitchY) const {
  if (nColumns < 1 || nRows < 1 || nPitchX <= 0 || nPitchY <= 0) return FALSE;
  const LONGLONG nCells = static_cast<LONGLONG>(nColumns) * nRows;
  const LONGLONG nBound = std::max<LONGLONG>(
      MIN_GRID_BOUND, static_cast<LONGLONG>(MAX_CELLS_PER_PAD) * static_cast<LONGLONG>(points.size()));
  if (nCells > nBound) return FALSE;
  pGrid->assign(static_cast<size_t>(nCells), -1);
  for (size_t i = 0; i < points.size(); ++i) {
    const LONGLONG dx = static_cast<LONGLONG>(points[i].x) - rect.left;
    const LONGLONG dy = static_cast<LONGLONG>(points[i].y) - rect.top;
    const LONGLONG rx = dx % nPitchX;
    const LONGLONG ry = dy % nPitchY;
    if ((rx > m_nTolerance && rx < nPitchX - m_nTolerance) || (ry > m_nTolerance && ry < nPitchY - m_nTolerance))
      return FALSE;
    const LONG nColumn = IMath::Long(static_cast<double>(dx) / nPitchX);
    const LONG nRow = IMath::Long(static_cast<double>(dy) / nPitchY);
    if (nColumn < 0 || nColumn >= nColumns || nRow < 0 || nRow >= nRows) return FALSE;
    int& nCell = (*pGrid)[static_cast<size_t>(nRow) * static_cast<size_t>(nColumns) + static_cast<size_t>(nColumn)];
    if (nCell >= 0) return FALSE;
    nCell = static_cast<int>(i);
  }
  return TRUE;
}

BOOL PackagePatternMatcher::OrderIrregularRows(const CPoints& points, BOOL bHorizontal, int nRowTolerance,
                                               CIndexes* pOrder) {
  const CPoints swapped = bHorizontal ? CPoints() : Transposed(points);
  const CPoints& pts = bHorizontal ? points : swapped;
  // The lowest point always belongs to its own row, so a negative tolerance cannot stall the walk.
  const LONGLONG nTolerance = std::max(nRowTolerance, 0);
  std::vector<bool> taken(pts.size(), false);
  size_t nLeft = pts.size();
  while (nLeft > 0) {
    LONG nLowest = std::numeric_limits<LONG>::max();
    for (size_t i = 0; i < pts.size(); ++i)
      if (!taken[i]) nLowest = std::min(nLowest, pts[i].y);
    CIndexes row;
    for (size_t i = 0; i < pts.size(); ++i) {
      if (taken[i] || static_cast<LONGLONG>(pts[i].y) - nLowest > nTolerance) continue;
      taken[i] = true;
      row.push_back(static_cast<int>(i));
    }
    if (!SortIndexes(pts, &row, TRUE, TRUE)) return FALSE;
    pOrder->insert(pOrder->end(), row.begin(), row.end());
    nLeft -= row.size();
  }
  return TRUE;
}
