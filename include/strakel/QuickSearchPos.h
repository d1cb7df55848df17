// CQuickSearchPos: a bucket grid over an array of points that finds the indexes of the points
// at exactly a given position. The point array is not copied and must not change while used.
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <base/WinTypes.h>

#include <vector>

#include "StrakelExport.h"

class STRAKEL_API CQuickSearchPos {
public:
  CQuickSearchPos() = default;
  virtual ~CQuickSearchPos() = default;
  CQuickSearchPos(const CQuickSearchPos&) = delete;
  CQuickSearchPos& operator=(const CQuickSearchPos&) = delete;

  /// Builds the grid (cells of about 0.1 inch); an earlier grid is dropped first.
  BOOL Create(const CArray<POINT, POINT>* pPoints);
  /// Appends the index of every point equal to pt; the size of the array afterwards, or 0
  /// (array left alone) when the point's cell holds no point or nothing was indexed.
  int SearchPos(POINT pt, CDWordArray& result);
  BOOL IsCreated() const { return m_pPoints != nullptr; }

private:
  void ResetContent();
  static int Format(long long nValue, int nLow, int nHigh);
  int CellOf(POINT pt) const;
  /// Files every point's index under its cell.
  void FileIndexes(const CArray<POINT, POINT>& points);

  // The cells' point indexes side by side, each cell's in filing order: cell c holds
  // m_indexes[m_first[c], m_first[c + 1]).
  std::vector<int> m_first;
  std::vector<int> m_indexes;
  int m_nColumns = 0;
  int m_nRows = 0;
  long long m_nOffsetX = 0;  // minus the left of the covered rectangle
  long long m_nOffsetY = 0;  // minus its top
  int m_nCellWidth = 1;
  int m_nCellHeight = 1;
  const CArray<POINT, POINT>* m_pPoints = nullptr;
};
