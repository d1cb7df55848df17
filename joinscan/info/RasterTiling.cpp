// CRasterTiling: the tile layout of an analysis raster, computed in 64 bits.
#include <joinscan/RasterTiling.h>

#include <common/GrowRect.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The first pixel at nScale units a pixel that lies wholly in the 32-bit range, and the one after
// the last.
long long FirstRangePixel(long long nScale) {
  return std::numeric_limits<LONG>::min() / nScale;
}

long long EndRangePixel(long long nScale) {
  return std::numeric_limits<LONG>::max() / nScale;
}

// Tiles along one direction: the raster length over the target rounded to the nearest integer,
// at least 1; the tile length rounded up so that the tiles cover the raster. The whole grid must
// stay within an int's pixels.
bool Split(long long nLength, int nTarget, int nOverlap, int* pCount, int* pTile, int* pStep) {
  const long long nCount = std::max(1LL, std::llround(static_cast<double>(nLength) / nTarget));
  if (nCount > CRasterTiling::kMaxTiles) return false;
  const long long nTile = ((nCount - 1) * nOverlap + nLength + nCount - 1) / nCount;
  if (nTile > 0x7FFFFFFF / 8 || (nCount - 1) * (nTile - nOverlap) + nTile > 0x7FFFFFFF) return false;
  *pCount = static_cast<int>(nCount);
  *pTile = static_cast<int>(nTile);
  *pStep = static_cast<int>(nTile) - nOverlap;
  return true;
}

// One direction of the layout: the raster, nLength pixels from nRaster, and the grid of nCount
// tiles nTile long and nStep apart from nGrid.
struct Axis {
  long long nRaster = 0;
  long long nLength = 0;
  long long nGrid = 0;
  int nCount = 1;
  int nTile = 0;
  int nStep = 0;
  long long GridLength() const { return static_cast<long long>(nCount - 1) * nStep + nTile; }
};

// Places the grid over the raster at nScale units a pixel. A grid that fits in the range starts
// with the raster and is moved inwards with it where it would leave the range. A longer one starts
// with the raster (bEndWithRaster false) or ends with it, the raster held in the range, and loses
// the tiles that lie wholly past the range's end it passes.
void PlaceGrid(Axis* pAxis, long long nScale, bool bEndWithRaster) {
  Axis& a = *pAxis;
  if (FitGridInRange(&a.nRaster, a.GridLength(), nScale)) {
    a.nGrid = a.nRaster;
    return;
  }
  FitGridInRange(&a.nRaster, a.nLength, nScale);  // the raster is at most the range
  const long long nStep = std::max(a.nStep, 1);
  if (!bEndWithRaster) {
    a.nGrid = a.nRaster;
    const long long nIn = (EndRangePixel(nScale) - a.nGrid + nStep - 1) / nStep;
    a.nCount = static_cast<int>(std::min<long long>(a.nCount, nIn));
    return;
  }
  a.nGrid = a.nRaster + a.nLength - a.GridLength();
  const long long nPast = FirstRangePixel(nScale) - a.nGrid - a.nTile;
  const long long nOut = nPast < 0 ? 0 : nPast / nStep + 1;
  a.nGrid += nOut * nStep;
  a.nCount -= static_cast<int>(nOut);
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
  // The margins are dropped where they would leave the range: the raster is at most the range.
  const long long nRange = RangePixels(nResolution);
  Axis x;
  Axis y;
  x.nLength = std::min((static_cast<long long>(rcBoard.right) - rcBoard.left) / nResolution + 7, nRange);
  y.nLength = std::min((static_cast<long long>(rcBoard.bottom) - rcBoard.top) / nResolution + 9, nRange);
  x.nRaster = static_cast<long long>(rcBoard.left) / nResolution - 3;
  y.nRaster = static_cast<long long>(rcBoard.top) / nResolution - 4;
  if (!Split(x.nLength, nTargetSize, nOverlap, &x.nCount, &x.nTile, &x.nStep)) return FALSE;
  if (!Split(y.nLength, nTargetSize, nOverlap, &y.nCount, &y.nTile, &y.nStep)) return FALSE;
  if (static_cast<long long>(x.nCount) * y.nCount > kMaxTiles) return FALSE;
  PlaceGrid(&x, nResolution, false);
  PlaceGrid(&y, nResolution, true);
  nLeft = x.nGrid;
  nTop = y.nGrid;
  nRasterLeft = x.nRaster;
  nRasterTop = y.nRaster;
  nWidth = x.nLength;
  nHeight = y.nLength;
  nColumns = x.nCount;
  nRows = y.nCount;
  nTileWidth = x.nTile;
  nTileHeight = y.nTile;
  nColumnStep = x.nStep;
  nRowStep = y.nStep;
  return TRUE;
}

BOOL CRasterTiling::GetTileView(int nRow, int nColumn, int nResolution, RECT* pView, SIZE* pClient) const {
  if (nResolution < 1 || nRow < 0 || nColumn < 0 || nRow >= nRows || nColumn >= nColumns) return FALSE;
  const long long nLow = FirstRangePixel(nResolution);
  const long long nEnd = EndRangePixel(nResolution);
  const long long x0 = nLeft + static_cast<long long>(nColumnStep) * nColumn;
  const long long y0 = nTop + static_cast<long long>(nRowStep) * nRow;
  const long long x1 = std::min(x0 + nTileWidth, nEnd);
  const long long y1 = std::min(y0 + nTileHeight, nEnd);
  const long long xa = std::max(x0, nLow);
  const long long ya = std::max(y0, nLow);
  *pView = RECT{static_cast<LONG>(xa * nResolution), static_cast<LONG>(ya * nResolution),
                static_cast<LONG>(x1 * nResolution), static_cast<LONG>(y1 * nResolution)};
  *pClient = SIZE{static_cast<LONG>(x1 - xa), static_cast<LONG>(y1 - ya)};
  return TRUE;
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
