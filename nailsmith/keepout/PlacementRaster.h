// The raster the automatic placements search: 400 board units per cell over the board
// outline's bounding rectangle, row 0 at the board's top, with its transform.
#pragma once

#include <base/WinTypes.h>
#include <common/QvRef.h>
#include <corekit/IDib.h>
#include <corekit/IZoom.h>

#include <cstdint>

class CCellCanvas;

/// Board units per raster cell.
constexpr int kPlacementCell = 400;
/// Fewer cells than this across or down: the board is too small to place on.
constexpr int kLeastPlacementCells = 100;
/// The most cells a placement raster may have; a larger board is refused before anything changes.
constexpr int64_t kMostPlacementCells = 60000000;

enum class RASTER_FIT { Fits, TooSmall, TooLarge };

struct PLACEMENT_SIZE {
  int64_t nColumns = 0;
  int64_t nRows = 0;
  RASTER_FIT fit = RASTER_FIT::TooSmall;
};

/// The raster size of a board rectangle: columns rounded up to a multiple of 4 once the
/// least size is met.
PLACEMENT_SIZE PlacementSize(const RECT& rcBoard);
/// A zeroed (all blocked) 8-bit canvas of the size; empty when it cannot be made.
CQvRef<IDib> NewPlacementRaster(const PLACEMENT_SIZE& size);
/// The transform that maps the board rectangle onto the raster.
CQvRef<IZoom> NewPlacementTransform(const PLACEMENT_SIZE& size, const RECT& rcBoard);
/// The cells of an 8-bit canvas.
CCellCanvas CanvasOf(IDib* pRaster);
