// CRasterTiling: how a board rectangle is cut into raster tiles for the net analysis. The raster
// reaches 3 pixels beyond the smallest x, 4 beyond the largest x, 4 beyond the smallest y and
// 5 beyond the largest y, moved inwards where that margin would leave the coordinate range; tiles
// of about the target size share one line of pixels.
#pragma once

#include <base/WinTypes.h>

#include "JoinscanExport.h"

struct JOINSCAN_API CRasterTiling {
  /// More tiles than this are refused: far coordinates at a fine precision.
  static constexpr long long kMaxTiles = 65536;
  /// The side of a tile, in pixels, that the analysis aims at.
  static constexpr int kTargetSize = 3000;

  long long nLeft = 0, nTop = 0;      // raster origin, pixels (board coordinate / resolution)
  long long nWidth = 0, nHeight = 0;  // whole raster, pixels
  int nRows = 1, nColumns = 1;
  int nTileWidth = 0, nTileHeight = 0;
  int nColumnStep = 0, nRowStep = 0;

  /// Lays out the tiles; FALSE for a resolution below 1, a target below 2 or too many tiles.
  BOOL Create(const RECT& rcBoard, int nResolution, int nTargetSize = kTargetSize, int nOverlap = 1);
  long long GetTileCount() const { return static_cast<long long>(nRows) * nColumns; }
  /// The board rectangle of tile (row, column), in board units (64-bit: far boards).
  void GetTileWorld(int nRow, int nColumn, int nResolution, long long* pLeft, long long* pTop) const;
  /// The tiles whose pixels a board rectangle grown by nMargin pixels on every side meets, rows
  /// and columns both inclusive; FALSE when it meets none.
  BOOL GetTileRange(const RECT& rc, int nResolution, int nMargin, int* pRow0, int* pColumn0, int* pRow1,
                    int* pColumn1) const;
};
