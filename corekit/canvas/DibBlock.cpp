// CDibBlock: grid layout and per-block zoom set-up. The grid reaches 3 pixels left of the world
// rectangle and 4 right of it, 4 above and 5 below, so that shapes on its border are whole; less
// on a side that lies on an end of the coordinate range, where the grid is moved inwards. A world
// wider than the range is laid out over the range: its last row and column of blocks are moved
// back to end where the range ends.
#include "DibBlock.h"

#include <corekit/IDib.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>

#include <common/GrowRect.h>
#include <common/Saturate.h>

#include <algorithm>
#include <new>

namespace {

long long FloorDivide(long long a, long long b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The blocks along one direction: nCount blocks nBlock pixels long, nStep apart, the last moved
// back by nBack pixels.
struct BlockRow {
  long long nCount = 0;
  long long nBlock = 0;
  long long nStep = 0;
  long long nBack = 0;
  long long Length() const { return (nCount - 1) * nStep + nBlock - nBack; }
};

// Lays out the blocks along one direction over nLength pixels: the count is the length over the
// block size, rounded, at least 1; the block long enough that the blocks cover the length. A grid
// that would pass the range's nRange pixels keeps its blocks, as many as cover the range, and the
// last is moved back to end where the range ends.
bool LayOutBlocks(long long nLength, long long nRange, int nOverlap, int nBlockSize, BlockRow* pRow) {
  BlockRow row;
  row.nCount = std::max<long long>(1, IMath::Long(static_cast<double>(nLength) / nBlockSize));
  row.nBlock = std::min(((row.nCount - 1) * nOverlap + nLength + row.nCount - 1) / row.nCount, nRange);
  if (row.nBlock <= nOverlap || row.nBlock > INT32_MAX) return false;
  row.nStep = row.nBlock - nOverlap;
  if (row.Length() > nRange) {
    row.nCount = (nRange - row.nBlock + row.nStep - 1) / row.nStep + 1;
    row.nBack = (row.nCount - 1) * row.nStep + row.nBlock - nRange;
  }
  *pRow = row;
  return row.nCount <= INT32_MAX;
}

// The blocks along one direction from *pFirst to *pLast whose pixels meet the pixels p0 to p1, both
// from the grid's first pixel: block i starts at i * nStep, the last nBack pixels sooner.
bool MeetingBlocks(long long p0, long long p1, long long nCount, long long nStep, long long nBack, long long nBlock,
                   int* pFirst, int* pLast) {
  long long nFirst = std::max(0LL, FloorDivide(p0 - nBlock, nStep) + 1);
  long long nLast = std::min(nCount - 2, FloorDivide(p1, nStep));
  const long long nLastStart = (nCount - 1) * nStep - nBack;
  if (nLastStart <= p1 && nLastStart + nBlock > p0) {
    nFirst = std::min(nFirst, nCount - 1);
    nLast = nCount - 1;
  }
  if (nFirst > nLast) return false;
  *pFirst = static_cast<int>(nFirst);
  *pLast = static_cast<int>(nLast);
  return true;
}

}  // namespace

IDibBlock* CreateIDibBlock() {
  return new (std::nothrow) CDibBlock();
}

CDibBlock::~CDibBlock() {
  if (m_pDib) m_pDib->Release();
}

// A scale or block size below 1, or an overlap that leaves no step between blocks, can't lay out
// a grid and is refused. A world wider than the range at the scale is laid out over the range.
BOOL CDibBlock::Create(const RECT* pWorld, int nScale, int nOverlap, int nBlockSize) {
  if (!pWorld || nScale < 1 || nBlockSize < 1 || nOverlap < 0) return FALSE;
  if (!m_pDib) m_pDib = CreateIDib();
  if (!m_pDib) return FALSE;
  m_nScale = nScale;
  const long long nWidth = (static_cast<long long>(pWorld->right) - pWorld->left) / nScale + 7;
  const long long nHeight = (static_cast<long long>(pWorld->bottom) - pWorld->top) / nScale + 9;
  if (nWidth < 1 || nHeight < 1) return FALSE;
  BlockRow columns;
  BlockRow rows;
  if (!LayOutBlocks(nWidth, RangePixels(nScale), nOverlap, nBlockSize, &columns) ||
      !LayOutBlocks(nHeight, RangePixels(nScale), nOverlap, nBlockSize, &rows))
    return FALSE;
  // A world on an end of the range moves the grid inwards, so that every block keeps its scale.
  long long nOriginX = static_cast<long long>(pWorld->left) / nScale - 3;
  long long nOriginY = static_cast<long long>(pWorld->top) / nScale - 4;
  if (!FitGridInRange(&nOriginX, columns.Length(), nScale) || !FitGridInRange(&nOriginY, rows.Length(), nScale))
    return FALSE;
  m_nOriginX = static_cast<int>(nOriginX);
  m_nOriginY = static_cast<int>(nOriginY);
  m_nColumns = static_cast<int>(columns.nCount);
  m_nRows = static_cast<int>(rows.nCount);
  m_nColumnStep = static_cast<int>(columns.nStep);
  m_nRowStep = static_cast<int>(rows.nStep);
  m_nColumnBack = static_cast<int>(columns.nBack);
  m_nRowBack = static_cast<int>(rows.nBack);
  return m_pDib->Create(static_cast<int>(columns.nBlock), static_cast<int>(rows.nBlock), 32);
}

void CDibBlock::GetBlockCount(int* pRows, int* pColumns) {
  if (pRows) *pRows = m_nRows;
  if (pColumns) *pColumns = m_nColumns;
}

CDC* CDibBlock::BeginBlock(DWORD dwFill, IZoom* pZoom, int nRow, int nColumn) {
  if (!m_pDib) return nullptr;
  PlaceBlock(pZoom, nRow, nColumn);
  return m_pDib->GetDC(dwFill, TRUE);
}

void CDibBlock::PlaceBlock(IZoom* pZoom, int nRow, int nColumn) {
  if (!m_pDib || !pZoom) return;
  SIZE size = m_pDib->GetSize();
  pZoom->SetClientSize(&size);
  RECT rc;
  GetBlockRect(nRow, nColumn, &rc);
  pZoom->SetViewRect(&rc);
}

// Worked in 64 bits and held in the range, though the grid is laid out inside it.
void CDibBlock::GetBlockRect(int nRow, int nColumn, RECT* pWorld) {
  const SIZE size = m_pDib ? m_pDib->GetSize() : SIZE{0, 0};
  const long long nColumnBack = nColumn == m_nColumns - 1 ? m_nColumnBack : 0;
  const long long nRowBack = nRow == m_nRows - 1 ? m_nRowBack : 0;
  const long long nLeft = (static_cast<long long>(nColumn) * m_nColumnStep - nColumnBack + m_nOriginX) * m_nScale;
  const long long nTop = (static_cast<long long>(nRow) * m_nRowStep - nRowBack + m_nOriginY) * m_nScale;
  *pWorld = RECT{SatLong(nLeft), SatLong(nTop), SatLong(nLeft + static_cast<long long>(size.cx) * m_nScale),
                 SatLong(nTop + static_cast<long long>(size.cy) * m_nScale)};
}

BOOL CDibBlock::GetBlockRange(const RECT* pWorld, int nMarginPixels, int* pRow0, int* pColumn0, int* pRow1,
                              int* pColumn1) {
  if (!m_pDib || !pWorld || m_nColumnStep < 1 || m_nRowStep < 1) return FALSE;
  const SIZE size = m_pDib->GetSize();
  // The pixels the rectangle covers, grown.
  const long long nMargin = std::max(nMarginPixels, 0) + 1LL;
  const long long x0 = FloorDivide(pWorld->left, m_nScale) - nMargin - m_nOriginX;
  const long long x1 = FloorDivide(pWorld->right, m_nScale) + nMargin - m_nOriginX;
  const long long y0 = FloorDivide(pWorld->top, m_nScale) - nMargin - m_nOriginY;
  const long long y1 = FloorDivide(pWorld->bottom, m_nScale) + nMargin - m_nOriginY;
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!MeetingBlocks(x0, x1, m_nColumns, m_nColumnStep, m_nColumnBack, size.cx, &c0, &c1) ||
      !MeetingBlocks(y0, y1, m_nRows, m_nRowStep, m_nRowBack, size.cy, &r0, &r1))
    return FALSE;
  *pRow0 = r0;
  *pColumn0 = c0;
  *pRow1 = r1;
  *pColumn1 = c1;
  return TRUE;
}

void CDibBlock::EndBlock() {
  if (m_pDib) m_pDib->ReleaseDC();
}

IDib* CDibBlock::GetDib() {
  return m_pDib;
}
