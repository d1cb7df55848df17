// CRasterTracer: turns the labelled boundary pixels of a canvas back into polygons with voids.
// A label names an edge of the caller's edge source; the vertices of a traced contour are the
// exact meeting points of consecutive edges, so the raster decides only which edges form the
// result and in which order.
#pragma once

#include <base/Collections.h>
#include <base/WinTypes.h>

class CLabelCanvas;

/// A polygon as contours: element 0 is the outline, every further one a void, each a
/// heap-allocated CArray<POINT, POINT> that the list's owner deletes.
using CContourList = CPtrArray;
using CPointList = CArray<POINT, POINT>;

class CRasterTracer {
public:
  virtual ~CRasterTracer() = default;

  /// The edge that a label names in the edge source.
  virtual void GetEdge(int nLabel, const CPtrArray& edges, POINT& a, POINT& b) = 0;

  /// Traces every labelled boundary left on the canvas and appends one contour list per
  /// polygon (outline first, then its voids) to aPolygons. The canvas is cleared as it goes.
  void TraceContours(const CPtrArray& edges, CLabelCanvas& canvas, int nTolerance, CPtrArray& aPolygons);

  /// Deletes every contour of every polygon and every polygon list, and empties the list.
  static void FreePolygonLists(CPtrArray& aPolygons);
  /// Deletes every contour of a contour list and empties it.
  static void FreeContours(CContourList& contours);
  /// 1 when B's first point lies inside A, else 2 when A's first point lies inside B, else 0.
  static int ContourRelation(const CPointList& a, const CPointList& b);

private:
  bool FindContour(CLabelCanvas& canvas, POINT& start, CArray<int, int>& aLabels, CPointList& aPositions);
  CPointList* BuildPolygon(const CPtrArray& edges, const CLabelCanvas& canvas, int nTolerance,
                           const CArray<int, int>& aLabels, const CPointList& aPositions);
};
