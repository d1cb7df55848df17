// CRasterTiling: the tile layout of an analysis raster, computed in 64 bits.
#include <joinscan/RasterTiling.h>

#include <common/GrowRect.h>
#include <common/Saturate.h>

#include <algorithm>
#include <cmath>

namespace {

// Tiles along one direction: the raster length over the target rounded to the nearest integer,
// at least 1; the tile length rounded up so that the tiles cover the raster.
bool Split(long long nLength, int nTarget, int nOverlap, int* pCount, int* pTile, int* pStep) {
  const long long nCount = std::max(1LL, std::llround(static_cast<double>(nLength) / nTarget));
  if (nCount > CRasterTiling::kMaxTiles) return false;
  const long long nTile = ((nCount - 1) * nOverlap + nLength + nCount - 1) / nCount;
  if (nTile > 0x7FFFFFFF / 8) return false;
  *pCount = static_cast<int>(nCount);
  *pTile = static_cast<int>(nTile);
  *pStep = static_cast<int>(nTile) - nOverlap;
  return true;
}

long long FloorDiv(long long a, long long b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The tiles along one direction, from *pFirst to *pLast, whose pixels the pixels p0 to p1 meet.
bool Meet(long long p0, long long p1, long long nOrigin, int nTile, int nStep, int nCount, int* pFirst, int* pLast) {
  const long long nStepOrOne = std::max(nStep, 1);
  const long long nFirst = std::max(0LL, FloorDiv(p0 - nOrigin - (nTile - 1), nStepOrOne));
  const long long nLast = std::min<long long>(nCount - 1, FloorDiv(p1 - nOrigin, nStepOrOne));
  if (nFirst > nLast) return false;
  *pFirst = static_cast<int>(nFirst);
  *pLast = static_cast<int>(nLast);
  return true;
}

}  // namespace

BOOL CRasterTiling::Create(const RECT& rcBoard, int nResolution, int nTargetSize, int nOverlap) {
  if (nResolution < 1 || nTargetSize < 2 || nOverlap < 0) return FALSE;
  nWidth = (static_cast<long long>(rcBoard.right) - rcBoard.left) / nResolution + 7;
  nHeight = (static_cast<long long>(rcBoard.bottom) - rcBoard.top) / nResolution + 9;
  nLeft = static_cast<long long>(rcBoard.left) / nResolution - 3;
  nTop = static_cast<long long>(rcBoard.top) / nResolution - 4;
  if (!Split(nWidth, nTargetSize, nOverlap, &nColumns, &nTileWidth, &nColumnStep)) return FALSE;
  if (!Split(nHeight, nTargetSize, nOverlap, &nRows, &nTileHeight, &nRowStep)) return FALSE;
  if (GetTileCount() > kMaxTiles) return FALSE;
  // A board at an end of the range moves the raster inwards: its margin there would leave it.
  if (!FitGridInRange(&nLeft, static_cast<long long>(nColumns - 1) * nColumnStep + nTileWidth, nResolution) ||
      !FitGridInRange(&nTop, static_cast<long long>(nRows - 1) * nRowStep + nTileHeight, nResolution))
    return FALSE;
  // Every tile's board rectangle must stay in 32-bit board units.
  const long long nRight = (nLeft + static_cast<long long>(nColumns - 1) * nColumnStep + nTileWidth) * nResolution;
  const long long nBottom = (nTop + static_cast<long long>(nRows - 1) * nRowStep + nTileHeight) * nResolution;
  const bool bFits = InLongRange(nLeft * nResolution) && InLongRange(nTop * nResolution) && InLongRange(nRight) &&
                     InLongRange(nBottom);
  return bFits ? TRUE : FALSE;
}

void CRasterTiling::GetTileWorld(int nRow, int nColumn, int nResolution, long long* pLeft, long long* pTop) const {
  *pLeft = (static_cast<long long>(nColumnStep) * nColumn + nLeft) * nResolution;
  *pTop = (static_cast<long long>(nRowStep) * nRow + nTop) * nResolution;
}

BOOL CRasterTiling::GetTileRange(const RECT& rc, int nResolution, int nMargin, int* pRow0, int* pColumn0, int* pRow1,
                                 int* pColumn1) const {
  if (nResolution < 1) return FALSE;
  const bool bColumns = Meet(FloorDiv(rc.left, nResolution) - nMargin, FloorDiv(rc.right, nResolution) + nMargin, nLeft,
                             nTileWidth, nColumnStep, nColumns, pColumn0, pColumn1);
  const bool bRows =
      bColumns && Meet(FloorDiv(rc.top, nResolution) - nMargin, FloorDiv(rc.bottom, nResolution) + nMargin, nTop,
                       nTileHeight, nRowStep, nRows, pRow0, pRow1);
  return bRows ? TRUE : FALSE;
}
