// CPolyMerger: the raster union of two polygons with voids.
#include "PolyMerger.h"

#include <algorithm>
#include <vector>

namespace {

// Joins two polygons by painting them on a shared canvas and tracing the border of the result.
// Merge sets the order: Create sizes the canvas over both outlines, DrawPolygons fills the areas,
// DrawLabels overwrites the edges with labels, and tracing turns those back into vertices through
// GetEdge, which must mirror the packing in DrawLabels. The canvas is released again once tracing
// is done or the fill fails.
const CPointList& Contour(const CContourList& contours, INT_PTR i) {
  return *static_cast<const CPointList*>(contours[i]);
}

bool Fits(const CContourList& contours) {
  if (contours.IsEmpty() || contours.GetSize() - 1 > CPolyMerger::MAX_VOIDS) return false;
  for (INT_PTR i = 0; i < contours.GetSize(); ++i)
    if (Contour(contours, i).GetSize() > CPolyMerger::MAX_EDGES) return false;
  return Contour(contours, 0).GetSize() >= 3;
}

// Widens the limits passed in, so two calls cover both polygons. The voids are left out because
// they only cut into the outline.
void Bounds(const CContourList& contours, std::int64_t& l, std::int64_t& b, std::int64_t& r, std::int64_t& t) {
  const CPointList& outline = Contour(contours, 0);
  for (INT_PTR k = 0; k < outline.GetSize(); ++k) {
    l = std::min<std::int64_t>(l, outline[k].x);
    r = std::max<std::int64_t>(r, outline[k].x);
    b = std::min<std::int64_t>(b, outline[k].y);
    t = std::max<std::int64_t>(t, outline[k].y);
  }
}

// Fills the outline with 1 and cuts the voids out again.
void Fill(CLabelCanvas& canvas, const CContourList& contours) {
  const CPointList& outline = Contour(contours, 0);
  canvas.FillPolygon(outline.GetData(), static_cast<int>(outline.GetSize()), 1);
  for (INT_PTR i = 1; i < contours.GetSize(); ++i) {
    const CPointList& hole = Contour(contours, i);
    canvas.FillPolygon(hole.GetData(), static_cast<int>(hole.GetSize()), 0);
  }
}

}  // namespace

BOOL CPolyMerger::Create(const CContourList& a, const CContourList& b, int* pResolution) {
  // Inverted limits, so that the first vertex replaces all four.
  std::int64_t l = INT64_MAX, bottom = INT64_MAX, r = INT64_MIN, t = INT64_MIN;
  Bounds(a, l, bottom, r, t);
  Bounds(b, l, bottom, r, t);
  return m_canvas.CreateOver(l, bottom, r, t, 0, false, pResolution);
}

bool CPolyMerger::DrawPolygons(const CContourList& a, const CContourList& b) {
  if (a.GetSize() == 1 || b.GetSize() == 1) {
    // The polygon with voids first: the other one then covers what it overlaps.
    const bool bSecondFirst = b.GetSize() > 1;
    Fill(m_canvas, bSecondFirst ? b : a);
    Fill(m_canvas, bSecondFirst ? a : b);
    return true;
  }
  // With voids in both, cutting the second polygon's voids on the shared canvas would erase area
  // the first one covers. It is filled apart and just its set pixels are copied over.
  CLabelCanvas second;
  if (!second.CreateLike(m_canvas)) return false;
  Fill(m_canvas, a);
  Fill(second, b);
  for (int y = 0; y < m_canvas.GetHeight(); ++y)
    for (int x = 0; x < m_canvas.GetWidth(); ++x)
      if (second.Get(x, y)) m_canvas.Set(x, y, second.Get(x, y));
  return true;
}

void CPolyMerger::DrawLabels(const CContourList& contours, int nPolygon) {
  for (INT_PTR c = 0; c < contours.GetSize(); ++c) {
    const CPointList& contour = Contour(contours, c);
    const int m = static_cast<int>(contour.GetSize());
    // Polygon 1, contour 2, third edge (k = 3) gives 130 << 16 | 4 = 8519684. The low part starts
    // at 2, which keeps labels apart from the fill values 0 and 1.
    const std::int32_t nBase = ((nPolygon << 7) | static_cast<int>(c)) << 16;
    for (int k = 1; k <= m; ++k) m_canvas.DrawLine(contour[k - 1], contour[k % m], nBase | (k + 1));
  }
}

BOOL CPolyMerger::Merge(const CContourList& a, const CContourList& b, int nResolution, CContourList& out) {
  if (!Fits(a) || !Fits(b)) return FALSE;
  int res = nResolution;
  if (!Create(a, b, &res)) return FALSE;
  if (!DrawPolygons(a, b)) {
    m_canvas.Release();
    return FALSE;
  }
  DrawLabels(a, 0);
  DrawLabels(b, 1);
  m_canvas.ExtractEdge(false);
  // The order must match the numbers given to DrawLabels, since GetEdge uses the polygon number as
  // an index into this array.
  CPtrArray sources;
  sources.Add(const_cast<CContourList*>(&a));
  sources.Add(const_cast<CContourList*>(&b));
  CPtrArray traced;
  TraceContours(sources, m_canvas, 2 * res, traced);
  m_canvas.Release();
  if (traced.GetSize() != 1 || HasNestedVoids(*static_cast<CContourList*>(traced[0]))) {
    FreePolygonLists(traced);
    return FALSE;
  }
  auto* pResult = static_cast<CContourList*>(traced[0]);
  // The contour pointers pass to out, so just the emptied-out list object is deleted, not the
  // contours.
  out.Append(*pResult);
  delete pResult;
  return TRUE;
}

void CPolyMerger::GetEdge(int nLabel, const CPtrArray& polygons, POINT& a, POINT& b) {
  const auto& contours = *static_cast<const CContourList*>(polygons[nLabel >> 23]);
  const CPointList& contour = Contour(contours, (nLabel >> 16) & 127);
  // Undoes the packing: 8519684 gives polygon 1, contour 2 and edge 4 - 2 = 2. The last edge runs
  // back to vertex 0.
  const INT_PTR e = (nLabel & 0xffff) - 2;
  a = contour[e];
  b = contour[e + 1 < contour.GetSize() ? e + 1 : 0];
}

BOOL CPolyMerger::HasNestedVoids(const CContourList& contours) {
  for (INT_PTR i = 1; i < contours.GetSize(); ++i)
    for (INT_PTR j = i + 1; j < contours.GetSize(); ++j)
      if (ContourRelation(Contour(contours, i), Contour(contours, j))) return TRUE;
  return FALSE;
}
