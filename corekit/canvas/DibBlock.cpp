// CDibBlock: grid layout and per-block zoom set-up. The grid reaches 3 pixels left of the world
// rectangle and 4 right of it, 4 above and 5 below, so that shapes on its border are whole.
#include "DibBlock.h"

#include <corekit/IDib.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>

#include <new>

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
  m_nOriginX = pWorld->left / nScale - 3;
  m_nOriginY = pWorld->top / nScale - 4;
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
  return m_pDib->Create(static_cast<int>(nBlockWidth), static_cast<int>(nBlockHeight), 32);
}

void CDibBlock::GetBlockCount(int* pRows, int* pColumns) {
  if (pRows) *pRows = m_nRows;
  if (pColumns) *pColumns = m_nColumns;
}

CDC* CDibBlock::BeginBlock(DWORD dwFill, IZoom* pZoom, int nRow, int nColumn) {
  if (!m_pDib) return nullptr;
  if (pZoom) {
    SIZE size = m_pDib->GetSize();
    pZoom->SetClientSize(&size);
    const LONG nLeft = (nColumn * m_nColumnStep + m_nOriginX) * m_nScale;
    const LONG nTop = (nRow * m_nRowStep + m_nOriginY) * m_nScale;
    RECT rc{nLeft, nTop, nLeft + size.cx * m_nScale, nTop + size.cy * m_nScale};
    pZoom->SetViewRect(&rc);
  }
  return m_pDib->GetDC(dwFill, TRUE);
}

void CDibBlock::EndBlock() {
  if (m_pDib) m_pDib->ReleaseDC();
}

IDib* CDibBlock::GetDib() { return m_pDib; }
