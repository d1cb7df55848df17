// CTileOccupancy: the tiles of a raster tiling that the drawing of a graphic layer can reach. A
// feature reaches the tiles that its drawn shape meets, grown by a margin for the pens'
// rounding; a tile no feature reaches holds no pixel of the layer, so it need not be cleared,
// painted or scanned.
#pragma once

#include <base/WinTypes.h>
#include <joinscan/RasterTiling.h>

#include <vector>

#include "JoinscanExport.h"

class IPhysicLayer;

class JOINSCAN_API CTileOccupancy {
public:
  /// How far beyond its drawn shape a feature is still taken to paint, in pixels: past the
  /// hundredth of a tile's width by which the drawing calls take a feature as shown, and a pen's
  /// rounding.
  static constexpr int kReachPixels = 3000 / 100 + 4;

  /// No tile of the tiling is reached yet.
  void Reset(const CRasterTiling& tiling, int nResolution);
  /// The live features of every logic layer of the layer reach their tiles, each by its drawn
  /// shape grown by kReachPixels: one pass over the features, each walked along its shape.
  void AddLayer(IPhysicLayer* pLayer);
  /// The tiles reached so far.
  long long GetReachedCount() const;
  /// FALSE for a tile no feature reaches, and for one outside the tiling.
  BOOL IsReached(int nRow, int nColumn) const;

private:
  CRasterTiling m_tiling;
  int m_nResolution = 1;
  std::vector<char> m_reached;  // row x columns + column
};
