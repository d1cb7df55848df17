// CDibBlock: grid layout and per-block zoom set-up. The grid reaches 3 pixels left of the world
// rectangle and 4 right of it, 4 above and 5 below, so that shapes on its border are whole; less
// on a side that lies on an end of the coordinate range, where the grid is moved inwards.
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

}  // namespace

IDibBlock* CreateIDibBlock() { return new (std::nothrow) CDibBlock(); }

CDibBlock::~CDibBlock() {
  if (m_pDib) m_pDib->Release();
}

// A scale or block size below 1, or an overlap that leaves no step between blocks, can't lay out
// a grid and is refused.
BOOL CDibBlock::Create(const RECT* pWorld, int nScale, int nOverlap, int nBlockSize) {
  if (!pWorld || nScale < 1 || nBlockSize < 1 || nOverlap < 0) return FALSE;
  if (!m_pDib) m_pDib = CreateIDib();
  if (!m_pDib) return FALSE;
  m_nScale = nScale;
  const long long nWidth = (static_cast<long long>(pWorld->right) - pWorld->left) / nScale + 7;
  const long long nHeight = (static_cast<long long>(pWorld->bottom) - pWorld->top) / nScale + 9;
  if (nWidth < 1 || nHeight < 1) return FALSE;
  m_nColumns = static_cast<int>(IMath::Long(static_cast<double>(nWidth) / nBlockSize));
  m_nRows = static_cast<int>(IMath::Long(static_cast<double>(nHeight) / nBlockSize));
  if (m_nColumns == 0) m_nColumns = 1;
  if (m_nRows == 0) m_nRows = 1;
  const long long nBlockWidth = ((m_nColumns - 1LL) * nOverlap + nWidth + m_nColumns - 1) / m_nColumns;
  const long long nBlockHeight = ((m_nRows - 1LL) * nOverlap + nHeight + m_nRows - 1) / m_nRows;
  if (nBlockWidth <= nOverlap || nBlockHeight <= nOverlap || nBlockWidth > INT32_MAX || nBlockHeight > INT32_MAX)
    return FALSE;
  m_nColumnStep = static_cast<int>(nBlockWidth) - nOverlap;
  m_nRowStep = static_cast<int>(nBlockHeight) - nOverlap;
  // A world on an end of the range moves the grid inwards, so that every block keeps its scale.
  long long nOriginX = static_cast<long long>(pWorld->left) / nScale - 3;
  long long nOriginY = static_cast<long long>(pWorld->top) / nScale - 4;
  if (!FitGridInRange(&nOriginX, (m_nColumns - 1LL) * m_nColumnStep + nBlockWidth, nScale) ||
      !FitGridInRange(&nOriginY, (m_nRows - 1LL) * m_nRowStep + nBlockHeight, nScale))
    return FALSE;
  m_nOriginX = static_cast<int>(nOriginX);
  m_nOriginY = static_cast<int>(nOriginY);
  return m_pDib->Create(static_cast<int>(nBlockWidth), static_cast<int>(nBlockHeight), 32);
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
  const long long nLeft = (static_cast<long long>(nColumn) * m_nColumnStep + m_nOriginX) * m_nScale;
  const long long nTop = (static_cast<long long>(nRow) * m_nRowStep + m_nOriginY) * m_nScale;
  *pWorld = RECT{SatLong(nLeft), SatLong(nTop), SatLong(nLeft + static_cast<long long>(size.cx) * m_nScale),
                 SatLong(nTop + static_cast<long long>(size.cy) * m_nScale)};
}

BOOL CDibBlock::GetBlockRange(const RECT* pWorld, int nMarginPixels, int* pRow0, int* pColumn0, int* pRow1,
                              int* pColumn1) {
  if (!m_pDib || !pWorld || m_nColumnStep < 1 || m_nRowStep < 1) return FALSE;
  const SIZE size = m_pDib->GetSize();
  // The pixels the rectangle covers, grown; block i covers the pixels from i * step on, as many
  // as the canvas is wide (or high).
  const long long nMargin = std::max(nMarginPixels, 0) + 1LL;
  const long long x0 = FloorDivide(pWorld->left, m_nScale) - nMargin - m_nOriginX;
  const long long x1 = FloorDivide(pWorld->right, m_nScale) + nMargin - m_nOriginX;
  const long long y0 = FloorDivide(pWorld->top, m_nScale) - nMargin - m_nOriginY;
  const long long y1 = FloorDivide(pWorld->bottom, m_nScale) + nMargin - m_nOriginY;
  const long long c0 = std::max(0LL, FloorDivide(x0 - size.cx, m_nColumnStep) + 1);
  const long long c1 = std::min<long long>(m_nColumns - 1, FloorDivide(x1, m_nColumnStep));
  const long long r0 = std::max(0LL, FloorDivide(y0 - size.cy, m_nRowStep) + 1);
  const long long r1 = std::min<long long>(m_nRows - 1, FloorDivide(y1, m_nRowStep));
  if (c0 > c1 || r0 > r1) return FALSE;
  *pRow0 = static_cast<int>(r0);
  *pColumn0 = static_cast<int>(c0);
  *pRow1 = static_cast<int>(r1);
  *pColumn1 = static_cast<int>(c1);
  return TRUE;
}

void CDibBlock::EndBlock() {
  if (m_pDib) m_pDib->ReleaseDC();
}

IDib* CDibBlock::GetDib() { return m_pDib; }
