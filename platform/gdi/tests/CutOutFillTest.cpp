// The fill of a surface with voids gives, pixel for pixel, what a reference of its own gives: each
// pixel goes by the last void (in order) that holds it, inside by the fill rule (each void counted
// on its own) or on its one-pixel edge: an island paints it, a cut-out leaves it; a pixel no void
// holds is painted where the outline holds it, inside by the fill rule or on its edge. A painted
// pixel on the edge of what decides it is the pen's, any other the brush's; every pixel is painted
// once. The reference counts each pixel's sample point against the polygons and steps the edges
// with a line stepper of its own. A table of shapes (cut-outs that overlap, reach beyond the
// outline or cross themselves; islands and cut-outs in every order, nested two and three deep) and
// random ones, by both fill rules, through clip boxes and through rows of one, two and three bands
// above, between, across and below the shapes; then the same through a DC's banded clip region.
#include <gdi/Gdi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Canvas.h"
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

// The nearest whole number to num / den (den > 0), halves taken down or up.
int64_t NearestDown(int64_t num, int64_t den) {
  const int64_t twice = 2 * num - den;
  return twice >= 0 ? (twice + 2 * den - 1) / (2 * den) : -((-twice) / (2 * den));
}
int64_t NearestUp(int64_t num, int64_t den) {
  const int64_t twice = 2 * num + den;
  return twice >= 0 ? twice / (2 * den) : -((-twice + 2 * den - 1) / (2 * den));
}

// The pixels a one-pixel pen steps through round a closed polygon: along each edge, one a step on
// its longer axis, the end left out, the other axis rounded to the nearest pixel (a half taken up
// on an x-major edge, right on a y-major one).
std::vector<bool> EdgePixels(const Polygon& pts) {
  std::vector<bool> on(kSize * kSize, false);
  const auto mark = [&on](int64_t x, int64_t y) {
    if (x >= 0 && x < kSize && y >= 0 && y < kSize) on[size_t(y) * kSize + size_t(x)] = true;
  };
  for (size_t i = 0; i < pts.size(); ++i) {
    const POINT& a = pts[i];
    const POINT& b = pts[(i + 1) % pts.size()];
    const int64_t dx = int64_t(b.x) - a.x;
    const int64_t dy = int64_t(b.y) - a.y;
    const int64_t nSteps = std::max(std::abs(dx), std::abs(dy));
    for (int64_t k = 0; k < nSteps; ++k) {
      if (std::abs(dx) >= std::abs(dy))
        mark(a.x + (dx > 0 ? k : -k), NearestDown(a.y * nSteps + dy * k, nSteps));
      else
        mark(NearestUp(a.x * nSteps + dx * k, nSteps), a.y + (dy > 0 ? k : -k));
    }
  }
  return on;
}

struct Void {
  Polygon pts;
  bool bIsland;
};

struct Shape {
  const char* name;
  Polygon outline;
  std::vector<Void> voids;
};

Polygon Box(LONG l, LONG t, LONG r, LONG b) {
  return {{l, t}, {r, t}, {r, b}, {l, b}};
}

Void Cut(Polygon pts) {
  return {std::move(pts), false};
}
Void Island(Polygon pts) {
  return {std::move(pts), true};
}

enum class EPixel { None, Brush, Pen };

// What the reference gives the pixel (x, y).
class CReference {
public:
  CReference(const Shape& shape, bool bWinding) : m_shape(shape), m_bWinding(bWinding) {
    m_outlineEdge = EdgePixels(shape.outline);
    for (const Void& v : shape.voids) m_voidEdges.push_back(EdgePixels(v.pts));
  }

  EPixel At(int x, int y) const {
    const size_t k = size_t(y) * kSize + size_t(x);
    for (size_t i = m_shape.voids.size(); i-- > 0;) {
      const Void& v = m_shape.voids[i];
      const bool bEdge = m_voidEdges[i][k];
      if (!bEdge && !Inside(v.pts, m_bWinding, x, y)) continue;
      if (!v.bIsland) return EPixel::None;
      return bEdge ? EPixel::Pen : EPixel::Brush;
    }
    if (m_outlineEdge[k]) return EPixel::Pen;
    return Inside(m_shape.outline, m_bWinding, x, y) ? EPixel::Brush : EPixel::None;
  }
  const std::vector<bool>& OutlineEdge() const { return m_outlineEdge; }
  const std::vector<bool>& VoidEdge(size_t i) const { return m_voidEdges[i]; }

private:
  const Shape& m_shape;
  bool m_bWinding;
  std::vector<bool> m_outlineEdge;
  std::vector<std::vector<bool>> m_voidEdges;
};

bool InRows(const std::vector<gdi::RowRange>& rows, int y) {
  return rows.empty() ||
         std::any_of(rows.begin(), rows.end(), [y](const gdi::RowRange& r) { return y >= r.y1 && y < r.y2; });
}

// Adds the marked pixels within the clip to a span set.
void AddPixels(const std::vector<bool>& on, const RECT& clip, gdi::CRowSpans& spans) {
  for (int y = int(clip.top); y < clip.bottom; ++y) {
    for (int x = int(clip.left); x < clip.right; ++x)
      if (on[size_t(y) * kSize + size_t(x)]) spans.Span(y, x, x + 1);
  }
}

// Fills the shape through the clip, over the rows given (every row where none are), and checks
// every pixel against the reference; with bOneSink the brush and the edge go to one sink.
void CheckShape(const Shape& shape, bool bWinding, const RECT& clip, const std::vector<gdi::RowRange>& rows,
                bool bOneSink) {
  const CReference reference(shape, bWinding);
  std::vector<POINT> voidPoints;
  std::vector<int> voidCounts;
  std::vector<unsigned char> islands;
  gdi::CRowSpans outlineEdge, voidEdges;
  AddPixels(reference.OutlineEdge(), clip, outlineEdge);
  const bool bIslands = std::any_of(shape.voids.begin(), shape.voids.end(), [](const Void& v) { return v.bIsland; });
  for (size_t i = 0; i < shape.voids.size(); ++i) {
    const Void& v = shape.voids[i];
    voidPoints.insert(voidPoints.end(), v.pts.begin(), v.pts.end());
    voidCounts.push_back(int(v.pts.size()));
    islands.push_back(v.bIsland ? 1 : 0);
    voidEdges.SetTag(bIslands ? int(i) + 1 : 0);
    AddPixels(reference.VoidEdge(i), clip, voidEdges);
  }
  const int nOutline = int(shape.outline.size());
  const gdi::CutOutShape cutShape{shape.outline.data(),
                                  &nOutline,
                                  1,
                                  voidPoints.data(),
                                  voidCounts.data(),
                                  int(voidCounts.size()),
                                  bIslands ? islands.data() : nullptr};
  CPixelCount brush, pen;
  gdi::FillCutOut(cutShape, bWinding, outlineEdge, voidEdges, clip, rows, brush, bOneSink ? brush : pen);
  const char* pszRule = bWinding ? " winding" : " alternate";
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const bool bInClip = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom && InRows(rows, y);
      const EPixel e = bInClip ? reference.At(x, y) : EPixel::None;
      if (bOneSink) {
        ASSERT_EQ(brush.At(x, y), e != EPixel::None ? 1 : 0)
            << shape.name << pszRule << ": one sink at (" << x << ", " << y << ")";
        continue;
      }
      ASSERT_EQ(brush.At(x, y), e == EPixel::Brush ? 1 : 0)
          << shape.name << pszRule << ": brush at (" << x << ", " << y << ")";
      ASSERT_EQ(pen.At(x, y), e == EPixel::Pen ? 1 : 0)
          << shape.name << pszRule << ": pen at (" << x << ", " << y << ")";
    }
  }
}

// The shapes of the table: cut-outs alone, then islands and cut-outs in every order.
std::vector<Shape> TableShapes() {
  // A star crossing itself: inside by winding, not by alternate, in its middle.
  const Polygon star = {{24, 4}, {36, 40}, {6, 16}, {42, 16}, {12, 40}};
  // A U open at the top, its notch 16 to 32 across, down to 34.
  const Polygon u = {{4, 4}, {16, 4}, {16, 34}, {32, 34}, {32, 4}, {44, 4}, {44, 44}, {4, 44}};
  return {
      {"no void", Box(4, 4, 36, 36), {}},
      {"overlapping cut-outs",
       Box(2, 2, 38, 38),
       {Cut(Box(6, 6, 20, 20)), Cut(Box(14, 14, 30, 30)), Cut(Box(16, 8, 34, 12))}},
      {"cut-outs beyond the outline",
       Box(8, 8, 30, 30),
       {Cut(Box(0, 0, 12, 40)), Cut(Box(25, 20, 40, 26)), Cut(Box(33, 33, 39, 39))}},
      {"a cut-out inside another, wound the other way",
       Box(2, 2, 38, 38),
       {Cut(Box(6, 6, 34, 34)), Cut({{12, 12}, {12, 28}, {28, 28}, {28, 12}})}},
      {"a star cut out of a box", Box(1, 1, 47, 47), {Cut(star)}},
      {"a box cut out of a star", star, {Cut(Box(15, 12, 25, 20))}},
      {"slanted edges",
       {{3, 2}, {37, 9}, {31, 38}, {1, 30}},
       {Cut({{10, 10}, {26, 13}, {18, 30}}), Cut({{20, 5}, {36, 20}, {22, 22}})}},
      // Nested rings, all centred: each later one over the ones before it.
      {"cut-out, island, cut-out nested",
       Box(2, 2, 46, 46),
       {Cut(Box(7, 7, 41, 41)), Island(Box(12, 12, 36, 36)), Cut(Box(17, 17, 31, 31))}},
      {"island, cut-out, island, cut-out nested",
       Box(2, 2, 46, 46),
       {Island(Box(20, 20, 28, 28)), Cut(Box(7, 7, 41, 41)), Island(Box(12, 12, 36, 36)), Cut(Box(17, 17, 31, 31))}},
      {"the same rings from the inside out",
       Box(2, 2, 46, 46),
       {Cut(Box(17, 17, 31, 31)), Island(Box(12, 12, 36, 36)), Cut(Box(7, 7, 41, 41))}},
      {"an island before the cut-out that holds it",
       Box(2, 2, 46, 46),
       {Island(Box(18, 18, 30, 30)), Cut(Box(8, 8, 40, 40))}},
      {"an island after the cut-out that holds it",
       Box(2, 2, 46, 46),
       {Cut(Box(8, 8, 40, 40)), Island(Box(18, 18, 30, 30))}},
      {"a cut-out over an island's right half",
       Box(2, 2, 46, 46),
       {Cut(Box(6, 6, 42, 42)), Island(Box(12, 12, 36, 36)), Cut(Box(24, 8, 40, 40))}},
      {"an island with its hole in a U's notch", u, {Island(Box(18, 10, 30, 30)), Cut(Box(22, 16, 26, 24))}},
      {"an island beyond the outline", Box(2, 2, 20, 20), {Cut(Box(6, 6, 16, 16)), Island(Box(24, 24, 44, 44))}},
      {"islands and cut-outs sharing edges",
       Box(2, 2, 46, 46),
       {Island(Box(10, 10, 24, 24)), Cut(Box(24, 10, 38, 24)), Island(Box(10, 24, 38, 38)), Cut(Box(10, 10, 24, 24))}},
      {"a star island over a cut-out",
       Box(1, 1, 47, 47),
       {Cut(Box(4, 4, 44, 44)), Island(star), Cut(Box(20, 14, 28, 22))}},
      {"slanted islands and cut-outs",
       {{3, 2}, {45, 9}, {39, 46}, {1, 38}},
       {Cut({{8, 6}, {40, 12}, {30, 42}, {4, 30}}), Island({{12, 10}, {34, 16}, {18, 38}}),
        Cut({{20, 5}, {44, 26}, {22, 30}}), Island({{22, 18}, {30, 20}, {26, 26}})}},
  };
}

// Rows of one, two and three bands apart: above the shapes, between them, across their voids and
// below them, some starting well below a void's top so that its edges end in the rows passed over.
std::vector<std::vector<gdi::RowRange>> RowSets() {
  return {{},
          {{0, 3}, {9, 10}, {14, 25}, {31, 40}},
          {{0, 2}, {20, 30}},
          {{30, 31}, {33, 40}},
          {{3, 5}, {44, 48}},
          {{10, 14}, {26, 27}, {40, 48}},
          {{0, 1}, {15, 18}, {35, 38}},
          {{22, 23}}};
}

TEST(CutOutFill, PaintsWhatEachPixelsOwnReferenceSays) {
  const RECT clips[] = {{0, 0, kSize, kSize}, {7, 5, 29, 33}};
  for (const Shape& shape : TableShapes()) {
    for (const bool bWinding : {false, true}) {
      for (const RECT& clip : clips) {
        for (const std::vector<gdi::RowRange>& rows : RowSets()) {
          CheckShape(shape, bWinding, clip, rows, false);
          CheckShape(shape, bWinding, clip, rows, true);
        }
      }
    }
  }
}

TEST(CutOutFill, RandomShapesPaintWhatEachPixelsOwnReferenceSays) {
  std::mt19937 random(77);
  std::uniform_int_distribution<int> coord(-6, kSize + 6), nPoints(3, 9), nVoids(0, 5), nBand(0, kSize);
  const auto polygon = [&]() {
    Polygon p(size_t(nPoints(random)));
    for (POINT& q : p) q = POINT{coord(random), coord(random)};
    return p;
  };
  // One to three bands apart, in order.
  const auto bands = [&]() {
    std::vector<int> ends;
    for (int k = 2 * (1 + int(random() % 3)); k > 0; --k) ends.push_back(nBand(random));
    std::sort(ends.begin(), ends.end());
    std::vector<gdi::RowRange> rows;
    for (size_t k = 0; k + 1 < ends.size(); k += 2) {
      if (ends[k] >= ends[k + 1] || (!rows.empty() && rows.back().y2 >= ends[k])) continue;
      rows.push_back({ends[k], ends[k + 1]});
    }
    return rows;
  };
  for (int nCase = 0; nCase < 600; ++nCase) {
    Shape shape{"random", polygon(), {}};
    for (int k = nVoids(random); k > 0; --k) shape.voids.push_back({polygon(), random() % 2 == 0});
    const RECT clip = nCase % 2 == 0 ? RECT{0, 0, kSize, kSize} : RECT{5, 3, 31, 36};
    const std::vector<gdi::RowRange> rows = nCase % 3 == 1 ? std::vector<gdi::RowRange>{} : bands();
    SCOPED_TRACE(nCase);
    CheckShape(shape, nCase % 3 == 0, clip, rows, nCase % 5 == 0);
  }
}

// Through a DC: a one-pixel pen and a brush of other colours, a clip region of two or three bands
// (one of them of two rectangles side by side), both fill modes, the voids' island flags handed in.
TEST(CutOutFill, ThroughAClipRegionOfBandsPaintsWhatTheReferenceSays) {
  constexpr COLORREF kPaper = RGB(255, 255, 255), kBrush = RGB(0, 0, 255), kPen = RGB(255, 0, 0);
  const std::vector<std::vector<RECT>> regions = {
      {{0, 0, kSize, 6}, {0, 20, kSize, 30}},
      {{0, 13, kSize, 16}, {0, 30, kSize, 31}},
      {{4, 0, 44, 3}, {0, 18, 20, 25}, {28, 18, kSize, 25}, {0, 40, kSize, kSize}},
      {{0, 33, kSize, 36}, {0, 44, kSize, kSize}},
  };
  for (const Shape& shape : TableShapes()) {
    for (const bool bWinding : {false, true}) {
      for (const std::vector<RECT>& rects : regions) {
        CTestCanvas canvas(kSize, kSize);
        canvas.Fill(kPaper);
        CDC& dc = canvas.DC();
        CRgn clip;
        clip.CreateRectRgn(0, 0, 0, 0);
        for (const RECT& rc : rects) {
          CRgn part;
          part.CreateRectRgn(rc.left, rc.top, rc.right, rc.bottom);
          clip.CombineRgn(&clip, &part, RGN_OR);
        }
        dc.SelectClipRgn(&clip);
        CPen pen(PS_SOLID, 1, kPen);
        CBrush brush(kBrush);
        CPen* pOldPen = dc.SelectObject(&pen);
        CBrush* pOldBrush = dc.SelectObject(&brush);
        dc.SetPolyFillMode(bWinding ? WINDING : ALTERNATE);
        std::vector<POINT> voidPoints;
        std::vector<INT> voidCounts;
        std::vector<BYTE> islands;
        for (const Void& v : shape.voids) {
          voidPoints.insert(voidPoints.end(), v.pts.begin(), v.pts.end());
          voidCounts.push_back(INT(v.pts.size()));
          islands.push_back(v.bIsland ? 1 : 0);
        }
        const INT nOutline = INT(shape.outline.size());
        const vx::FIGURES outline{shape.outline.data(), &nOutline, 1};
        const vx::FIGURES voids{voidPoints.data(), voidCounts.data(), int(voidCounts.size())};
        ASSERT_TRUE(vx::FillCutOut(dc.m_hDC, outline, outline, TRUE, voids, islands.data()));
        dc.SelectObject(pOldPen);
        dc.SelectObject(pOldBrush);
        dc.SelectClipRgn(nullptr);
        const CReference reference(shape, bWinding);
        for (int y = 0; y < kSize; ++y) {
          for (int x = 0; x < kSize; ++x) {
            const bool bInClip = std::any_of(rects.begin(), rects.end(), [x, y](const RECT& rc) {
              return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
            });
            const EPixel e = bInClip ? reference.At(x, y) : EPixel::None;
            const COLORREF expected = e == EPixel::Pen ? kPen : e == EPixel::Brush ? kBrush : kPaper;
            ASSERT_EQ(::GetPixel(dc.m_hDC, x, y), expected)
                << shape.name << (bWinding ? " winding" : " alternate") << " region " << (&rects - regions.data())
                << " at (" << x << ", " << y << ")";
          }
        }
      }
    }
  }
}

}  // namespace cutoutfill
