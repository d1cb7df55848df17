// The fill of a surface with cut-outs gives, pixel for pixel, what counting each pixel on its own
// gives: inside the outline by the fill rule and inside no cut-out (each cut-out counted on its
// own, by the same rule), off the cut-outs' one-pixel edges; the outline's edge painted where no
// cut-out lies; every pixel painted once. A table of shapes (cut-outs that overlap, that reach
// beyond the outline or lie wholly outside it, that cross themselves) and random ones, by both
// fill rules and through clip boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "PixelCount.h"
#include "Rasterizer.h"
#include "RowSpans.h"

// A namespace of its own: the fill tests of the batch keep names like these file-local.
namespace cutoutfill {

using filltest::CPixelCount;
using filltest::kSize;

using Polygon = std::vector<POINT>;

// Whether the sample point (x, y) is inside one polygon by the top-left rule.
bool Inside(const Polygon& pts, bool bWinding, int x, int y) {
  return filltest::Inside(pts, {int(pts.size())}, bWinding, x, y);
}

// The pixels a one-pixel pen steps through round a closed polygon.
std::vector<bool> EdgePixels(const Polygon& pts) {
  std::vector<bool> on(kSize * kSize, false);
  const RECT box{0, 0, kSize, kSize};
  for (size_t i = 0; i < pts.size(); ++i) {
    const POINT& a = pts[i];
    const POINT& b = pts[(i + 1) % pts.size()];
    gdi::WalkLine(a.x, a.y, b.x, b.y, box, [&on](int x, int y, int) { on[size_t(y) * kSize + size_t(x)] = true; });
  }
  return on;
}

struct Shape {
  const char* name;
  Polygon outline;
  std::vector<Polygon> cutOuts;
};

Polygon Box(LONG l, LONG t, LONG r, LONG b) {
  return {{l, t}, {r, t}, {r, b}, {l, b}};
}

// Fills the shape through the clip, over the rows given (every row where none are), and checks
// every pixel against its own count; with bOneSink the brush and the edge go to one sink.
void CheckShape(const Shape& shape, bool bWinding, const RECT& clip, const std::vector<gdi::RowRange>& rows,
                bool bOneSink) {
  std::vector<POINT> cuts;
  std::vector<int> cutCounts;
  gdi::CRowSpans outlineEdge, cutEdges;
  for (size_t i = 0; i < shape.outline.size(); ++i) {
    const POINT& a = shape.outline[i];
    const POINT& b = shape.outline[(i + 1) % shape.outline.size()];
    gdi::WalkLine(a.x, a.y, b.x, b.y, clip, [&outlineEdge](int x, int y, int) { outlineEdge.Span(y, x, x + 1); });
  }
  std::vector<std::vector<bool>> cutEdgePixels;
  for (const Polygon& cut : shape.cutOuts) {
    cuts.insert(cuts.end(), cut.begin(), cut.end());
    cutCounts.push_back(int(cut.size()));
    for (size_t i = 0; i < cut.size(); ++i) {
      const POINT& a = cut[i];
      const POINT& b = cut[(i + 1) % cut.size()];
      gdi::WalkLine(a.x, a.y, b.x, b.y, clip, [&cutEdges](int x, int y, int) { cutEdges.Span(y, x, x + 1); });
    }
    cutEdgePixels.push_back(EdgePixels(cut));
  }
  const int nOutline = int(shape.outline.size());
  const gdi::CutOutShape cutShape{shape.outline.data(), &nOutline,        1,
                                  cuts.data(),          cutCounts.data(), int(cutCounts.size())};
  CPixelCount brush, pen;
  gdi::FillCutOut(cutShape, bWinding, outlineEdge, cutEdges, clip, rows, brush, bOneSink ? brush : pen);
  const auto inRows = [&rows](int y) {
    return rows.empty() ||
           std::any_of(rows.begin(), rows.end(), [y](const gdi::RowRange& r) { return y >= r.y1 && y < r.y2; });
  };
  const std::vector<bool> outlineEdgePixels = EdgePixels(shape.outline);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const size_t k = size_t(y) * kSize + size_t(x);
      const bool bInClip = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom && inRows(y);
      bool bCut = false;
      for (size_t c = 0; c < shape.cutOuts.size(); ++c)
        bCut = bCut || Inside(shape.cutOuts[c], bWinding, x, y) || cutEdgePixels[c][k];
      const bool bEdge = bInClip && !bCut && outlineEdgePixels[k];
      const bool bFill = bInClip && !bCut && !outlineEdgePixels[k] && Inside(shape.outline, bWinding, x, y);
      const char* pszRule = bWinding ? " winding" : " alternate";
      if (bOneSink) {
        ASSERT_EQ(brush.At(x, y), bFill || bEdge ? 1 : 0)
            << shape.name << pszRule << ": one sink at (" << x << ", " << y << ")";
        continue;
      }
      ASSERT_EQ(brush.At(x, y), bFill ? 1 : 0) << shape.name << pszRule << ": brush at (" << x << ", " << y << ")";
      ASSERT_EQ(pen.At(x, y), bEdge ? 1 : 0) << shape.name << pszRule << ": pen at (" << x << ", " << y << ")";
    }
  }
}

TEST(CutOutFill, PaintsWhatEachPixelsOwnCountSays) {
  // A star crossing itself: inside by winding, not by alternate, in its middle.
  const Polygon star = {{20, 4}, {30, 34}, {5, 14}, {35, 14}, {10, 34}};
  const Shape shapes[] = {
      {"no cut-out", Box(4, 4, 36, 36), {}},
      {"overlapping cut-outs", Box(2, 2, 38, 38), {Box(6, 6, 20, 20), Box(14, 14, 30, 30), Box(16, 8, 34, 12)}},
      {"cut-outs beyond the outline", Box(8, 8, 30, 30), {Box(0, 0, 12, 40), Box(25, 20, 40, 26), Box(33, 33, 39, 39)}},
      {"a cut-out inside another, wound the other way",
       Box(2, 2, 38, 38),
       {Box(6, 6, 34, 34), {{12, 12}, {12, 28}, {28, 28}, {28, 12}}}},
      {"a star cut out of a box", Box(1, 1, 39, 39), {star}},
      {"a box cut out of a star", star, {Box(15, 12, 25, 20)}},
      {"slanted edges",
       {{3, 2}, {37, 9}, {31, 38}, {1, 30}},
       {{{10, 10}, {26, 13}, {18, 30}}, {{20, 5}, {36, 20}, {22, 22}}}},
  };
  const RECT clips[] = {{0, 0, kSize, kSize}, {7, 5, 29, 33}};
  // Every row, or only some: the rows between are passed over.
  const std::vector<gdi::RowRange> rowSets[] = {{}, {{0, 3}, {9, 10}, {14, 25}, {31, 40}}};
  for (const Shape& shape : shapes) {
    for (const bool bWinding : {false, true}) {
      for (const RECT& clip : clips) {
        for (const std::vector<gdi::RowRange>& rows : rowSets) {
          CheckShape(shape, bWinding, clip, rows, false);
          CheckShape(shape, bWinding, clip, rows, true);
        }
      }
    }
  }
}

TEST(CutOutFill, RandomShapesPaintWhatEachPixelsOwnCountSays) {
  std::mt19937 random(77);
  std::uniform_int_distribution<int> coord(-6, kSize + 6), nPoints(3, 9), nCuts(0, 4);
  const auto polygon = [&]() {
    Polygon p(size_t(nPoints(random)));
    for (POINT& q : p) q = POINT{coord(random), coord(random)};
    return p;
  };
  for (int nCase = 0; nCase < 300; ++nCase) {
    Shape shape{"random", polygon(), {}};
    for (int k = nCuts(random); k > 0; --k) shape.cutOuts.push_back(polygon());
    const RECT clip = nCase % 2 == 0 ? RECT{0, 0, kSize, kSize} : RECT{5, 3, 31, 36};
    SCOPED_TRACE(nCase);
    CheckShape(shape, nCase % 3 == 0, clip, {}, nCase % 5 == 0);
  }
}

}  // namespace cutoutfill
