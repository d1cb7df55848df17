// The placement raster and its transform.
#include "keepout/PlacementRaster.h"

#include <algorithm>
#include <cstdlib>

#include "keepout/CellCanvas.h"

// Sizes, creates and wraps the 8-bit raster that placements search. PlacementSize must report Fits
// before a raster can be made, and the same size and board rectangle set up the transform, so
// cells and board units agree. CanvasOf gives direct access to the raster's own bits.
PLACEMENT_SIZE PlacementSize(const RECT& rcBoard) {
  PLACEMENT_SIZE size;
  size.nColumns = std::llabs(int64_t{rcBoard.right} - rcBoard.left) / kPlacementCell;
  size.nRows = std::llabs(int64_t{rcBoard.bottom} - rcBoard.top) / kPlacementCell;
  if (size.nColumns < kLeastPlacementCells || size.nRows < kLeastPlacementCells) return size;
  size.nColumns = (size.nColumns + 3) / 4 * 4;
  size.fit = size.nColumns * size.nRows > kMostPlacementCells ? RASTER_FIT::TooLarge : RASTER_FIT::Fits;
  return size;
}

CQvRef<IDib> NewPlacementRaster(const PLACEMENT_SIZE& size) {
  CQvRef<IDib> raster(CreateINoPaintDib());
  // Also refuses a size whose fit is TooSmall or TooLarge.
  if (!raster || size.fit != RASTER_FIT::Fits) return {};
  if (!raster->Create(static_cast<int>(size.nColumns), static_cast<int>(size.nRows), 8)) return {};
  return raster;
}

CQvRef<IZoom> NewPlacementTransform(const PLACEMENT_SIZE& size, const RECT& rcBoard) {
  CQvRef<IZoom> zoom(CreateZoom());
  if (!zoom) return zoom;
  SIZE client{static_cast<LONG>(size.nColumns), static_cast<LONG>(size.nRows)};
  zoom->SetClientSize(&client);
  RECT rc = rcBoard;
  zoom->SetViewRect(&rc);
  return zoom;
}

CCellCanvas CanvasOf(IDib* pRaster) {
  const CSize size = pRaster->GetSize();
  // Rows are padded to whole 4-byte units: 101 columns would take 104 bytes, 104 take exactly 104.
  const int nStride = (size.cx * pRaster->GetBitCount() + 31) / 32 * 4;
  return CCellCanvas(pRaster->GetBits(nullptr), size.cx, size.cy, nStride);
}
