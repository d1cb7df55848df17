// Ellipses and rings drawn from the thread's row templates give the very spans of every row
// worked out on its own: random radii and centres far and near, clip boxes cutting them, the
// outlines a pen of each width draws, and radii whose row ends fall on pixel boundaries.
#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <vector>

#include "Rasterizer.h"

namespace {

struct Span {
  int y, x1, x2;
  bool operator==(const Span& o) const { return std::tie(y, x1, x2) == std::tie(o.y, o.x1, o.x2); }
};

class CSpanList : public gdi::ISpanSink {
public:
  void Span(int y, int x1, int x2) override { spans.push_back({y, x1, x2}); }
  std::vector<::Span> spans;
};

struct Ring {
  double cx, cy, orx, ory, irx, iry;
};

// Spans of both ways; false (with the first difference reported) when they differ.
::testing::AssertionResult SameSpans(const Ring& r, const RECT& clip) {
  CSpanList templated, direct;
  gdi::FillEllipseRing(r.cx, r.cy, r.orx, r.ory, r.irx, r.iry, clip, templated);
  gdi::FillEllipseRingRows(r.cx, r.cy, r.orx, r.ory, r.irx, r.iry, clip, direct);
  if (templated.spans == direct.spans) return ::testing::AssertionSuccess();
  size_t i = 0;
  while (i < templated.spans.size() && i < direct.spans.size() && templated.spans[i] == direct.spans[i]) ++i;
  auto show = [&](const std::vector<::Span>& v) {
    return i < v.size() ? std::to_string(v[i].y) + ": " + std::to_string(v[i].x1) + ".." + std::to_string(v[i].x2)
                        : std::string("none");
  };
  return ::testing::AssertionFailure() << "centre (" << r.cx << ", " << r.cy << ") radii " << r.orx << " x " << r.ory
                                       << " inner " << r.irx << " x " << r.iry << " clip " << clip.left << ","
                                       << clip.top << "-" << clip.right << "," << clip.bottom << ": span " << i
                                       << " templated " << show(templated.spans) << ", direct " << show(direct.spans);
}

// A whole or half value in [lo, hi].
double Half(std::mt19937& random, double lo, double hi) {
  return std::floor(std::uniform_real_distribution<double>(lo, hi)(random) * 2) / 2;
}

// A radius from 0.5 to 5000, small ones as likely as large ones.
double Radius(std::mt19937& random) {
  const double r = std::exp(std::uniform_real_distribution<double>(std::log(0.5), std::log(5000.0))(random));
  return std::max(0.5, std::floor(r * 2) / 2);
}

// A clip box about the ring: the whole of it, one cutting through it, or one whose edge lies
// just beside it.
RECT ClipAbout(std::mt19937& random, const Ring& r) {
  const int cx = int(std::floor(r.cx)), cy = int(std::floor(r.cy));
  const int w = int(r.orx) + 2, h = int(r.ory) + 2;
  std::uniform_int_distribution<int> pick(0, 3), near(-3, 3);
  switch (pick(random)) {
    case 0: return RECT{cx - w - 5, cy - h - 5, cx + w + 5, cy + h + 5};
    case 1: {
      std::uniform_int_distribution<int> dx(-w, w), dy(-h, h);
      return RECT{cx + dx(random), cy - h - 2, cx + w + 2, cy + dy(random) + h};
    }
    case 2:
      return RECT{cx + w + near(random) - 2 * w, cy - h + near(random), cx + w + near(random), cy + h + near(random)};
    default: return RECT{cx - w + near(random), cy + near(random), cx + near(random), cy + h + near(random)};
  }
}

}  // namespace

TEST(EllipseRows, TemplatedRowsMatchTheFormulaOnRandomRingsAndDiscs) {
  std::mt19937 random(36);
  const double kCentres[] = {0, 1e3, 65536, 1e6};
  for (int i = 0; i < 1500; ++i) {
    Ring r{};
    r.orx = Radius(random);
    r.ory = random() % 4 == 0 ? r.orx : Radius(random);
    if (random() % 2) {
      r.irx = Half(random, -1, r.orx);
      r.iry = Half(random, -1, r.ory);
    }
    // The same shape about several centres, near the origin and far from it: later ones take
    // their rows from the first one's template.
    for (int k = 0; k < 6; ++k) {
      const double reach = kCentres[random() % 4];
      r.cx = Half(random, -reach, reach);
      r.cy = Half(random, -reach, reach);
      const RECT clip = ClipAbout(random, r);
      ASSERT_TRUE(SameSpans(r, clip));
    }
  }
}

// Radii of Pythagorean triples put row ends exactly on pixel boundaries, where only the small
// nudge of the formula decides; a centre far out rounds each end before the nudge.
TEST(EllipseRows, RowEndsOnPixelBoundariesMatchFarFromTheOrigin) {
  const double kRadii[] = {2.5, 5, 6.5, 12.5, 13, 25, 32.5, 65, 85, 325, 1105};
  const double kOffsets[] = {0, 0.5, 999999, 999999.5, -999999.5, 1048576, 12345678.5, 536870911.5};
  for (double r : kRadii)
    for (double x : kOffsets)
      for (double y : {0.0, 0.5, -700001.5, 700001.0}) {
        const int cx = int(std::floor(x)), cy = int(std::floor(y)), w = int(r) + 3;
        const RECT clip{cx - w, cy - w, cx + w, cy + w};
        EXPECT_TRUE(SameSpans(Ring{x, y, r, r, 0, 0}, clip));
        EXPECT_TRUE(SameSpans(Ring{x, y, r, r, r - 1, r - 1}, clip));
      }
}

// Row ends a few roundings beside a pixel boundary: about a centre far out, the rounding of
// the centre's sum tips them over the boundary, which the shifted template rows must not miss.
TEST(EllipseRows, RowEndsJustBesideABoundaryMatchFarFromTheOrigin) {
  constexpr double kRy = 2000;
  // The row through (almost) the middle of an ellipse centred on a whole row has dy = 0.5.
  const double fMiddle = std::sqrt(1 - (0.5 / kRy) * (0.5 / kRy));
  for (int k = -40; k <= 40; ++k) {
    const double fEnd = 100.5 + k * 1.5e-8;
    const Ring shape{0, 0, fEnd / fMiddle, kRy, 0, 0};
    // A shape drawn whole a second time gets the template that the far ones take their rows
    // from.
    for (int k = 0; k < 2; ++k) ASSERT_TRUE(SameSpans(shape, RECT{-200, -2010, 200, 2010}));
    for (double cx : {536870912.0, 536870911.5, 402653184.0, 268435455.5, 1e6 + 0.5}) {
      const int x = int(std::floor(cx));
      EXPECT_TRUE(SameSpans(Ring{cx, 7, shape.orx, kRy, 0, 0}, RECT{x - 200, 4, x + 200, 10}));
    }
  }
}

// The outline of a pen of width w about a box: outer radii grown by (w - 1) / 2, inner ones
// shrunk by (w + 1) / 2, as the DC draws an ellipse's outline.
TEST(EllipseRows, PenOutlinesMatchTheFormula) {
  std::mt19937 random(360);
  for (int i = 0; i < 400; ++i) {
    const int l = int(random() % 2000000) - 1000000, t = int(random() % 2000000) - 1000000;
    const int w = 1 + int(random() % 400), h = random() % 3 == 0 ? w : 1 + int(random() % 400);
    const double cx = l + w / 2.0, cy = t + h / 2.0, rx = w / 2.0, ry = h / 2.0;
    for (int pen = 1; pen <= 9; pen += 2 + int(random() % 3)) {
      const double grow = (pen - 1) / 2.0, shrink = (pen + 1) / 2.0;
      const Ring ring{cx, cy, rx + grow, ry + grow, rx - shrink, ry - shrink};
      EXPECT_TRUE(SameSpans(ring, RECT{l - 10, t - 10, l + w + 10, t + h + 10}));
      EXPECT_TRUE(SameSpans(ring, RECT{l + w / 3, t - 10, l + w + 10, t + h / 2}));
    }
  }
}

// Centres off the half-pixel grid, huge radii and empty clip boxes take the formula's own way;
// slivers thinner than a row's centre spacing have no rows at all.
TEST(EllipseRows, UnusualShapesMatchTheFormula) {
  const RECT clip{-50, -40, 60, 70};
  const RECT empty{10, 10, 10, 40};
  const Ring kRings[] = {{0.25, 3.75, 20, 30, 0, 0}, {3, 4, 20000, 35, 0, 0}, {3, 4, 35, 20000, 10, 19000},
                         {1e12, 0, 30, 30, 0, 0},    {5.5, 4, 30, 21, 0, 0},  {7, 9, 30, 0.25, 0, 0},
                         {7, 9.5, 0.25, 30, 0, 0}};
  for (const Ring& r : kRings) {
    EXPECT_TRUE(SameSpans(r, clip));
    EXPECT_TRUE(SameSpans(r, empty));
  }
}
