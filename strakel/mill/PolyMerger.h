// CPolyMerger: the union of two polygons with voids on a labelled raster: both are filled, every
// contour edge is drawn with a label naming it, and the boundary that survives is traced back
// to exact vertices.
#pragma once

#include "LabelCanvas.h"
#include "RasterTracer.h"

class CPolyMerger : public CRasterTracer {
public:
  /// Voids and edges per contour beyond these would overflow the labels.
  static constexpr INT_PTR MAX_VOIDS = 126;
  static constexpr INT_PTR MAX_EDGES = 65533;

  /// TRUE when the union is one outline whose voids do not nest; out then receives its
  /// contours, outline first. Polygons whose labels would overflow are refused.
  BOOL Merge(const CContourList& a, const CContourList& b, int nResolution, CContourList& out);
  /// Label: ((polygon << 7) | contour) << 16 | (edge index + 2).
  void GetEdge(int nLabel, const CPtrArray& polygons, POINT& a, POINT& b) override;
  /// TRUE when one void of the polygon lies in another.
  static BOOL HasNestedVoids(const CContourList& contours);

private:
  BOOL Create(const CContourList& a, const CContourList& b, int* pResolution);
  bool DrawPolygons(const CContourList& a, const CContourList& b);
  void DrawLabels(const CContourList& contours, int nPolygon);

  CLabelCanvas m_canvas;
};
