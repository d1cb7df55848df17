// CPolyRaster: grows or shrinks one polygon with voids by a distance on a labelled raster, and
// makes the scan-line fill path of the shrunken area. Every edge is widened into a band whose
// sides are drawn with labels; what survives on the boundary is traced back to exact vertices.
#pragma once

#include "LabelCanvas.h"
#include "RasterTracer.h"

class CPolyRaster : public CRasterTracer {
public:
  /// The board units per pixel that the mill geometry starts from.
  static constexpr int BASE_RESOLUTION = 100;

  ~CPolyRaster() override;

  /// Grows (nDistance > 0) or shrinks (< 0) the polygon and appends the result polygons to
  /// aPolygons; TRUE when aPolygons is not empty afterwards. When shrinking, pFillPath (when
  /// given) receives pairs of points, one horizontal stroke each, nPitch apart.
  BOOL Offset(const CContourList& contours, LONG nDistance, int nResolution, CPtrArray& aPolygons,
              CPointList* pFillPath, int nPitch);
  /// Makes the canvas over the polygon grown by nDistance; the resolution is adapted to keep
  /// the canvas between about one and four million pixels (never above the canvas bound) and
  /// handed back.
  BOOL Create(const CContourList& contours, LONG nDistance, int* pResolution);
  void Release();

  /// Appends one band outline around every edge of every contour (outline first, then voids):
  /// the edge widened to 2 x |nDistance| with round ends in 30 degree steps.
  static void GetEdgeBands(const CContourList& contours, LONG nDistance, CPtrArray& aBands);
  /// Bands beyond this count would overflow the 24-bit label.
  static constexpr INT_PTR MAX_BANDS = 65535;

  /// Label: band number shifted left by 8, or-ed with the band edge index plus 2.
  void GetEdge(int nLabel, const CPtrArray& bands, POINT& a, POINT& b) override;

protected:
  /// Fills the polygon, outline minus voids, with v.
  void FillContours(const CContourList& contours, std::int32_t v);

  CLabelCanvas m_canvas;

private:
  void DrawBands(const CPtrArray& bands, LONG nDistance);
  void KeepBandsNextToRegion();
  void MakeFillPath(CPointList& fillPath, int nPitch);
  bool FindSeed(POINT& seed, int n, POINT& from);
  void FillRegion(const POINT& seed, int n, CPointList& fillPath);
};
