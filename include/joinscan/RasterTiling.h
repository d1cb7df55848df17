// CRasterTiling: how a board rectangle is cut into raster tiles for the net analysis. The raster
// reaches 3 pixels beyond the smallest x, 4 beyond the largest x, 4 beyond the smallest y and
// 5 beyond the largest y, less where that margin would leave the coordinate range; tiles of about
// the target size share one line of pixels, all of one size and one step apart.
//
// A grid that fits in the range is moved inwards as a whole where it would leave it. One that does
// not (its tiles, rounded up, reach past a raster as long as the range) keeps its even step: it
// starts where the raster starts along x and ends where the raster ends along y, so that only the
// last column's tiles pass the range's high end and only the first row's its low end. The tiles'
// canvases show y upwards, their first memory row the highest: such a tile's view is cut to the
// range with its pixels where the whole tile has them. Tiles wholly outside the range are left out.
#pragma once

#include <base/WinTypes.h>

#include "JoinscanExport.h"

struct JOINSCAN_API CRasterTiling {
  /// More tiles than this are refused: far coordinates at a fine precision.
  static constexpr long long kMaxTiles = 65536;
  /// The side of a tile, in pixels, that the analysis aims at.
  static constexpr int kTargetSize = 3000;

  long long nLeft = 0, nTop = 0;              // the first tile's first pixel (board coordinate / resolution)
  long long nRasterLeft = 0, nRasterTop = 0;  // raster origin, pixels, always in the range
  long long nWidth = 0, nHeight = 0;          // whole raster, pixels
  int nRows = 1, nColumns = 1;
  int nTileWidth = 0, nTileHeight = 0;
  int nColumnStep = 0, nRowStep = 0;

  /// Lays out the tiles; FALSE for a resolution below 1, a target below 2 or too many tiles.
  BOOL Create(const RECT& rcBoard, int nResolution, int nTargetSize = kTargetSize, int nOverlap = 1);
  long long GetTileCount() const { return static_cast<long long>(nRows) * nColumns; }
  /// The view of tile (row, column): its board rectangle cut to the range and the canvas pixels
  /// that rectangle covers from the canvas's first column and its last memory row, at nResolution
  /// units a pixel. Set on a canvas of the tile's size, a zoom puts every point where the whole
  /// tile would put it; the pixels past the cut show what lies outside the range: nothing. FALSE
  /// for a resolution below 1 or a tile off the grid.
  BOOL GetTileView(int nRow, int nColumn, int nResolution, RECT* pView, SIZE* pClient) const;
  /// The tiles whose pixels a board rectangle grown by nMargin pixels on every side meets, rows
  /// and columns both inclusive; FALSE when it meets none.
  BOOL GetTileRange(const RECT& rc, int nResolution, int nMargin, int* pRow0, int* pColumn0, int* pRow1,
                    int* pColumn1) const;
};
