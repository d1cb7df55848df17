// CTileOccupancy: the tiles of a raster tiling that the drawing of a graphic layer can reach. A
// feature reaches the tiles that its reach rectangle meets, grown by a margin for the pens'
// rounding; a tile no feature reaches holds no pixel of the layer, so it need not be cleared,
// painted or scanned.
#pragma once

#include <base/WinTypes.h>
#include <joinscan/RasterTiling.h>

#include <vector>

#include "JoinscanExport.h"

class IDCodeManager;
class IGraphicFeature;
class IPhysicLayer;

class JOINSCAN_API CTileOccupancy {
public:
  /// How far beyond its reach rectangle a feature is still taken to paint, in pixels: past the
  /// hundredth of a tile's width by which the drawing calls take a feature as shown, and a pen's
  /// rounding.
  static constexpr int kReachPixels = 3000 / 100 + 4;

  /// No tile of the tiling is reached yet.
  void Reset(const CRasterTiling& tiling, int nResolution);
  /// The live features of every logic layer of the layer reach their tiles, each by its reach
  /// rectangle grown by kReachPixels: one pass over the features.
  void AddLayer(IPhysicLayer* pLayer);
  /// The tiles that a board rectangle grown by nMargin pixels meets are reached.
  void AddRect(const RECT& rc, int nMargin);
  /// FALSE for a tile no feature reaches, and for one outside the tiling.
  BOOL IsReached(int nRow, int nColumn) const;

private:
  CRasterTiling m_tiling;
  int m_nResolution = 1;
  std::vector<char> m_reached;  // row x columns + column
};

/// The board rectangle outside which a feature paints nothing, as the drawing calls take it: its
/// rectangle with the apertures, and an arc's whole circle, since its drawing is only tested
/// against that.
JOINSCAN_API RECT GetFeatureReach(IGraphicFeature* pFeature, IDCodeManager* pApertures);
