// CQuickSearchPos: the point bucket grid.
#include <strakel/QuickSearchPos.h>

#include <algorithm>
#include <new>

namespace {
constexpr int kMaxCells = 1000;
constexpr int kCellSize = 10000;  // 0.1 inch
}  // namespace

int CQuickSearchPos::Format(long long nValue, int nLow, int nHigh) {
  return static_cast<int>(std::min<long long>(std::max<long long>(nValue, nLow), nHigh));
}

void CQuickSearchPos::ResetContent() {
  m_first.clear();
  m_indexes.clear();
  m_nColumns = m_nRows = 0;
  m_nOffsetX = m_nOffsetY = 0;
  m_nCellWidth = m_nCellHeight = 1;
  m_pPoints = nullptr;
}

int CQuickSearchPos::CellOf(POINT pt) const {
  const int c = Format((pt.x + m_nOffsetX) / m_nCellWidth, 0, m_nColumns - 1);
  const int r = Format((pt.y + m_nOffsetY) / m_nCellHeight, 0, m_nRows - 1);
  return r * m_nColumns + c;
}

void CQuickSearchPos::FileIndexes(const CArray<POINT, POINT>& points) {
  // A counting sort by cell: one array for all cells however many points share one, filled in
  // point order so that every cell keeps its filing order.
  const size_t nCells = static_cast<size_t>(m_nRows) * static_cast<size_t>(m_nColumns);
  const size_t nPoints = static_cast<size_t>(points.GetSize());
  std::vector<int> cells(nPoints);
  m_first.assign(nCells + 1, 0);
  for (size_t i = 0; i < nPoints; ++i) {
    cells[i] = CellOf(points.GetAt(static_cast<INT_PTR>(i)));
    ++m_first[static_cast<size_t>(cells[i]) + 1];
  }
  for (size_t c = 0; c < nCells; ++c) m_first[c + 1] += m_first[c];
  m_indexes.resize(nPoints);
  // Each cell's entry walks to its end while the cell fills, then the entries move up one.
  for (size_t i = 0; i < nPoints; ++i)
    m_indexes[static_cast<size_t>(m_first[static_cast<size_t>(cells[i])]++)] = static_cast<int>(i);
  for (size_t c = nCells; c > 0; --c) m_first[c] = m_first[c - 1];
  m_first[0] = 0;
}

BOOL CQuickSearchPos::Create(const CArray<POINT, POINT>* pPoints) {
  ResetContent();
  if (pPoints == nullptr) return FALSE;
  long long nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
  for (INT_PTR i = 0; i < pPoints->GetSize(); ++i) {
    const POINT pt = pPoints->GetAt(i);
    nLeft = i == 0 ? pt.x - 1LL : std::min(nLeft, pt.x - 1LL);
    nTop = i == 0 ? pt.y - 1LL : std::min(nTop, pt.y - 1LL);
    nRight = i == 0 ? pt.x + 1LL : std::max(nRight, pt.x + 1LL);
    nBottom = i == 0 ? pt.y + 1LL : std::max(nBottom, pt.y + 1LL);
  }
  const int nColumns = Format((nRight - nLeft) / kCellSize, 1, kMaxCells);
  const int nRows = Format((nBottom - nTop) / kCellSize, 1, kMaxCells);
  m_nColumns = nColumns;
  m_nRows = nRows;
  m_nOffsetX = -nLeft;
  m_nOffsetY = -nTop;
  m_nCellWidth = static_cast<int>((nRight - nLeft) / nColumns + 1);
  m_nCellHeight = static_cast<int>((nBottom - nTop) / nRows + 1);
  try {
    FileIndexes(*pPoints);
  } catch (const std::bad_alloc&) {
    ResetContent();
    return FALSE;
  }
  m_pPoints = pPoints;
  return TRUE;
}

int CQuickSearchPos::SearchPos(POINT pt, CDWordArray& result) {
  // An index never built has no cell to look in.
  if (m_pPoints == nullptr || m_first.empty()) return 0;
  const size_t nCell = static_cast<size_t>(CellOf(pt));
  const int nEnd = m_first[nCell + 1];
  if (m_first[nCell] == nEnd) return 0;
  for (int k = m_first[nCell]; k < nEnd; ++k) {
    const int i = m_indexes[static_cast<size_t>(k)];
    const POINT p = m_pPoints->GetAt(i);
    if (p.x == pt.x && p.y == pt.y) result.Add(static_cast<DWORD>(i));
  }
  return static_cast<int>(result.GetSize());
}
