// Primitives against hand-made pixel masks, XOR restoration and index colours.
#include "Canvas.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
// Masks are compared as text, one character a pixel, so the drawings checked through this legend
// keep to these three colours.
const std::vector<std::pair<COLORREF, char>> kLegend = {{kWhite, '.'}, {kBlack, '#'}, {kGrey, 'o'}};

// The drawing is a plain function pointer, so it captures nothing and has only the DC to work on.
// The expected text has to match the canvas size given beside it: one string per row and one
// character per column.
struct MaskCase {
  const char* name;
  int width, height;
  void (*draw)(CDC& dc);
  std::string expected;
};

// LineTo leaves out its end point. The first line therefore paints columns 1 to 5 of row 1, and
// the diagonal paints (1,3), (2,4) and (3,5) but not (4,6).
void ThinLine(CDC& dc) {
  dc.MoveTo(1, 1);
  dc.LineTo(6, 1);
  dc.MoveTo(1, 3);
  dc.LineTo(4, 6);
}

// A plain pen wider than one pixel has round ends that reach past both end points. With width 5
// the reach is 2, so the line from 5 to 10 covers columns 3 to 12.
void RoundLine(CDC& dc) {
  CPen pen(PS_SOLID, 5, kBlack);
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(5, 5);
  dc.LineTo(10, 5);
  // The pen is a local object, so it must leave the DC before it is destroyed at the closing
  // brace.
  dc.SelectObject(old);
}

// The right and bottom edges are exclusive: the box (2,1)-(8,5) covers columns 2 to 7 and rows 1
// to 4. Its outer ring is pen, and the brush fills columns 3 to 6 of rows 2 and 3.
void FramedRectangle(CDC& dc) {
  CBrush brush(kGrey);
  CBrush* old = dc.SelectObject(&brush);
  dc.Rectangle(2, 1, 8, 5);
  dc.SelectObject(old);
}

// Without a pen the box loses one more column and row: (1,1)-(5,4) fills columns 1 to 3 and rows 1
// to 2 only. The null pen may stay selected, because each case draws on a canvas of its own.
void PenlessRectangle(CDC& dc) {
  CBrush brush(kGrey);
  CBrush* oldBrush = dc.SelectObject(&brush);
  dc.SelectStockObject(NULL_PEN);
  dc.Rectangle(1, 1, 5, 4);
  dc.SelectObject(oldBrush);
}

// The ellipse stays inside its exclusive box, touching columns 1 and 8 and rows 1 and 6.
void FramedEllipse(CDC& dc) {
  CBrush brush(kGrey);
  CBrush* old = dc.SelectObject(&brush);
  dc.Ellipse(1, 1, 9, 7);
  dc.SelectObject(old);
}

// A five-pointed star drawn in one stroke crosses itself: its centre is outside by ALTERNATE
// and inside by WINDING.
const POINT kStar[5] = {{5, 0}, {8, 9}, {0, 3}, {10, 3}, {2, 9}};

// In row 4 the pixels 4 to 6 belong to the star's centre. A ray from there crosses two edges, an
// even number, so they stay white here while the WINDING case fills them.
void StarAlternate(CDC& dc) {
  dc.SelectStockObject(NULL_PEN);
  dc.SelectStockObject(BLACK_BRUSH);
  dc.SetPolyFillMode(ALTERNATE);
  dc.Polygon(kStar, 5);
}

// Both edges crossed from the centre run the same way round, so the winding number is 2, not 0,
// and the centre is filled.
void StarWinding(CDC& dc) {
  dc.SelectStockObject(NULL_PEN);
  dc.SelectStockObject(BLACK_BRUSH);
  dc.SetPolyFillMode(WINDING);
  dc.Polygon(kStar, 5);
}

// Both contours run the same way round, so the hole exists only under the default ALTERNATE mode;
// WINDING would count 2 inside it and fill it. The hole covers columns 3 to 6 of rows 3 and 4.
void PolygonWithHole(CDC& dc) {
  const POINT pts[8] = {{1, 1}, {9, 1}, {9, 7}, {1, 7}, {3, 3}, {7, 3}, {7, 5}, {3, 5}};
  const INT counts[2] = {4, 4};
  dc.SelectStockObject(NULL_PEN);
  dc.SelectStockObject(BLACK_BRUSH);
  dc.PolyPolygon(pts, counts, 2);
}

// The hatch repeats every 8 pixels from the canvas origin, with lines at column 4 and row 3. On
// this 14 x 12 canvas that gives columns 4 and 12 and rows 3 and 11.
void HatchCross(CDC& dc) {
  CBrush brush(HS_CROSS, kBlack);
  const RECT r{0, 0, 14, 12};
  dc.SetBkMode(TRANSPARENT);
  dc.FillRect(&r, &brush);
}

// Dots are three pixels on and three off: columns 0 to 2, 6 to 8, then 12 and 13, where the line
// stops short of its end point at 14. Transparent mode leaves the gaps unpainted.
void DottedLine(CDC& dc) {
  CPen pen(PS_DOT, 1, kBlack);
  CPen* old = dc.SelectObject(&pen);
  dc.SetBkMode(TRANSPARENT);
  dc.MoveTo(0, 1);
  dc.LineTo(14, 1);
  dc.SelectObject(old);
}

// The pattern runs on through the corners without starting again. On the top row it paints columns
// 9 to 7 and 3 to 1; the gap then takes the corner (0,0) and the two pixels below it, and the next
// dot ends on the bottom left corner.
void DottedFrame(CDC& dc) {
  CPen pen(PS_DOT, 1, kBlack);
  CPen* old = dc.SelectObject(&pen);
  dc.SelectStockObject(NULL_BRUSH);
  dc.SetBkMode(TRANSPARENT);
  dc.Rectangle(0, 0, 10, 6);
  dc.SelectObject(old);
}

// A one-pixel box has no frame: every side has length zero.
void TinyRectangles(CDC& dc) {
  CBrush brush(kGrey);
  CBrush* old = dc.SelectObject(&brush);
  dc.Rectangle(1, 1, 2, 2);
  // A box one pixel wide but three high still has sides with length, so column 3 is black in rows
  // 1 to 3, with no room for the brush.
  dc.Rectangle(3, 1, 4, 4);
  dc.SelectObject(old);
}

// Lines from a centre pixel whose ideal path passes exactly half-way between two pixels.
void FanLines(CDC& dc, std::initializer_list<POINT> ends) {
  // Each line starts again at the centre (5,5), which is painted, and leaves out its own end
  // point.
  for (const POINT& p : ends) {
    dc.MoveTo(5, 5);
    dc.LineTo(p.x, p.y);
  }
}

// From (5,5) to (9,7) the path passes column 6 at height 5.5, and the tie goes to the upper pixel
// (6,5). From (5,5) to (7,9) it passes row 6 at column 5.5 and takes the right pixel (6,6).
void TiesDownRightUpLeft(CDC& dc) { FanLines(dc, {{9, 7}, {1, 3}, {7, 9}, {3, 1}}); }
// The mirrored slopes check that the tie rule does not depend on direction: towards (9,3) the
// height 4.5 at column 6 gives (6,4), again the upper pixel.
void TiesUpRightDownLeft(CDC& dc) { FanLines(dc, {{9, 3}, {1, 7}, {7, 1}, {3, 9}}); }

void OpaqueDottedTies(CDC& dc) {
  CPen pen(PS_DOT, 1, kBlack);
  CPen* old = dc.SelectObject(&pen);
  // The background mode is left at its opaque default, so the gaps of the pen are painted in this
  // colour. Along the line the pixels run three black, three grey, two black, and the half-way
  // heights at odd columns take the upper row.
  dc.SetBkColor(kGrey);
  dc.MoveTo(0, 1);
  dc.LineTo(8, 5);
  dc.SelectObject(old);
}

// A wide flat-ended line drawn with a pen made from a 2 x 2 checker pattern.
void PatternPenLine(CDC& dc) {
  CTestCanvas checker(2, 2);
  checker.Fill(kWhite);
  checker.DC().SetPixelV(0, 0, kBlack);
  checker.DC().SetPixelV(1, 1, kBlack);
  const LOGBRUSH lb{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(checker.Bitmap())};
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 4, &lb, 0, nullptr);
  // A grey ground makes the white pixels of the pattern visible as paint, where on white they
  // could not be told from gaps.
  dc.FillSolidRect(0, 0, 8, 8, kGrey);
  HGDIOBJ old = dc.SelectObject(pen);
  dc.MoveTo(1, 4);
  // Flat ends add nothing, so the line covers columns 1 to 6, and its width of 4 covers rows 2 to
  // 5. Black falls where column plus row is even, as in the checker placed at the canvas origin,
  // not at the line's start.
  dc.LineTo(7, 4);
  dc.SelectObject(old);
  // The pen is deleted while the canvas holding its pattern bitmap still exists.
  DeleteObject(pen);
}

// Pens made by ExtCreatePen with a solid brush.
HPEN GeometricPen(DWORD style, int width, COLORREF colour = kBlack) {
  // The caller owns the returned pen; the drawings here hand it to WithPen, which deletes it.
  const LOGBRUSH lb{BS_SOLID, colour, 0};
  return ExtCreatePen(PS_GEOMETRIC | style, DWORD(width), &lb, 0, nullptr);
}

// Takes over the pen: it is selected for the length of the call, then the old pen is put back, and
// only then is it deleted. A handle passed in must not be used again afterwards, so a second
// drawing needs a new pen.
template <class F>
void WithPen(CDC& dc, HPEN pen, F&& draw) {
  HGDIOBJ old = dc.SelectObject(pen);
  draw(dc);
  dc.SelectObject(old);
  DeleteObject(pen);
}

// A right-angled polyline 16 wide: square ends reach half a width past the end points, the
// outer corners of the two segments are joined by a straight bevel.
void SquareCapsBevelJoin(CDC& dc) {
  WithPen(dc, GeometricPen(PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_BEVEL, 16), [](CDC& d) {
    // Half the width is 8, so the square cap starts at column 10 - 8 = 2 and the lower one ends
    // before row 28 + 8 = 36. The bevel cuts the outer corner from (26,2) to (34,10), which is why
    // rows 2 to 9 grow by one pixel each.
    const POINT pts[3] = {{10, 10}, {26, 10}, {26, 28}};
    d.Polyline(pts, 3);
  });
}

// Each cap on a polyline of one repeated point and on a corner holding a zero-length segment:
// round gives a disc, square an axis-aligned square, flat nothing; the repeated corner point
// still joins its neighbours with a bevel and adds no cap of its own.
void ZeroLengthPolyPolyline(CDC& dc, DWORD cap, int dx) {
  // The first two points are one spot given twice; the other four form a corner whose middle point
  // (12,16) is repeated. The shift dx lets several cap styles stand side by side on one canvas.
  const POINT pts[6] = {{6 + dx, 6}, {6 + dx, 6}, {4 + dx, 16}, {12 + dx, 16}, {12 + dx, 16}, {12 + dx, 22}};
  const DWORD counts[2] = {2, 4};
  WithPen(dc, GeometricPen(PS_SOLID | cap | PS_JOIN_BEVEL, 8), [&](CDC& d) { d.PolyPolyline(pts, counts, 2); });
}

// Shifts of 0, 20 and 40 keep the three figures apart on the 60-pixel canvas. In the third one
// nothing appears around (46,6), since a flat cap gives a single point no extent.
void ZeroLengthSegments(CDC& dc) {
  ZeroLengthPolyPolyline(dc, PS_ENDCAP_ROUND, 0);
  ZeroLengthPolyPolyline(dc, PS_ENDCAP_SQUARE, 20);
  ZeroLengthPolyPolyline(dc, PS_ENDCAP_FLAT, 40);
}

// Crossing polylines of one call are painted once: XOR leaves no hole where they overlap.
void CrossingPolyPolylineOnce(CDC& dc) {
  // XOR with white turns the white canvas black, and a second pass would turn it white again. The
  // bars overlap in columns 7 to 12 and rows 7 to 12, so painting them separately would leave a
  // white square there.
  dc.SetROP2(R2_XORPEN);
  WithPen(dc, GeometricPen(PS_SOLID | PS_ENDCAP_FLAT, 6, kWhite), [](CDC& d) {
    const POINT pts[4] = {{2, 10}, {18, 10}, {10, 2}, {10, 18}};
    const DWORD counts[2] = {2, 2};
    d.PolyPolyline(pts, counts, 2);
  });
}

// A dashed pattern starts with a dash, so a zero-length line is its round cap.
void DashedZeroLength(CDC& dc) {
  // With width 8 the cap is a disc around (6,6), in columns and rows 2 to 9.
  WithPen(dc, GeometricPen(PS_DASH | PS_ENDCAP_ROUND, 8), [](CDC& d) {
    d.MoveTo(6, 6);
    d.LineTo(6, 6);
  });
}

// Width and height must agree with the rows written beside them. The name also becomes part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
const MaskCase kCases[] = {
    {"ThinLineLeavesEndPoint", 8, 7, ThinLine,
     Rows({"........",
           ".#####..",
           "........",
           ".#......",
           "..#.....",
           "...#....",
           "........"})},
    {"RoundEndedWideLineIsItsCapsule", 16, 11, RoundLine,
     Rows({"................",
           "................",
           "................",
           "....########....",
           "...##########...",
           "...##########...",
           "...##########...",
           "....########....",
           "................",
           "................",
           "................"})},
    {"RectangleLeavesRightAndBottom", 10, 6, FramedRectangle,
     Rows({"..........",
           "..######..",
           "..#oooo#..",
           "..#oooo#..",
           "..######..",
           ".........."})},
    {"PenlessRectangleIsOneSmaller", 6, 5, PenlessRectangle,
     Rows({"......",
           ".ooo..",
           ".ooo..",
           "......",
           "......"})},
    {"EllipseInsideItsBox", 10, 8, FramedEllipse,
     Rows({"..........",
           "...####...",
           "..#oooo#..",
           ".#oooooo#.",
           ".#oooooo#.",
           "..#oooo#..",
           "...####...",
           ".........."})},
    {"SelfCrossingAlternate", 11, 10, StarAlternate,
     Rows({"...........",
           ".....#.....",
           ".....#.....",
           "####..####.",
           "..##...##..",
           "...#...#...",
           "...#..#....",
           "...##.##...",
           "...#...#...",
           "..........."})},
    {"SelfCrossingWinding", 11, 10, StarWinding,
     Rows({"...........",
           ".....#.....",
           ".....#.....",
           "##########.",
           "..#######..",
           "...#####...",
           "...####....",
           "...##.##...",
           "...#...#...",
           "..........."})},
    {"PolygonWithHole", 10, 8, PolygonWithHole,
     Rows({"..........",
           ".########.",
           ".########.",
           ".##....##.",
           ".##....##.",
           ".########.",
           ".########.",
           ".........."})},
    {"HatchCross", 14, 12, HatchCross,
     Rows({"....#.......#.",
           "....#.......#.",
           "....#.......#.",
           "##############",
           "....#.......#.",
           "....#.......#.",
           "....#.......#.",
           "....#.......#.",
           "....#.......#.",
           "....#.......#.",
           "....#.......#.",
           "##############"})},
    // The dash pattern starts at the top-right corner and runs anticlockwise.
    {"DottedRectangleStartsTopRight", 10, 6, DottedFrame,
     Rows({".###...###",
           "..........",
           ".........#",
           "#........#",
           "#........#",
           "#...###..."})},
    {"OnePixelRectangleIsEmpty", 5, 5, TinyRectangles,
     Rows({".....",
           "...#.",
           "...#.",
           "...#.",
           "....."})},
    // On a tie x-major lines take the upper pixel and y-major lines the right one, whichever
    // way they run.
    {"DiagonalTiesDownRightUpLeft", 11, 11, TiesDownRightUpLeft,
     Rows({"...........",
           "...........",
           "....#......",
           "..#.#......",
           "...###.....",
           ".....##....",
           "......###..",
           "......#....",
           ".......#...",
           "...........",
           "..........."})},
    {"DiagonalTiesUpRightDownLeft", 11, 11, TiesUpRightDownLeft,
     Rows({"...........",
           "...........",
           ".......#...",
           "......#.#..",
           "......##...",
           "....##.....",
           "..##.#.....",
           "....#......",
           "....#......",
           "...........",
           "..........."})},
    {"OpaqueDottedLineTies", 9, 6, OpaqueDottedTies,
     Rows({".........",
           "##.......",
           "..#o.....",
           "....oo...",
           "......##.",
           "........."})},
    // A patterned pen paints its pattern, aligned on the canvas like a brush.
    {"PatternPenPaintsItsPattern", 8, 8, PatternPenLine,
     Rows({"oooooooo",
           "oooooooo",
           "o.#.#.#o",
           "o#.#.#.o",
           "o.#.#.#o",
           "o#.#.#.o",
           "oooooooo",
           "oooooooo"})},
    {"DottedLine", 15, 3, DottedLine,
     Rows({"...............",
           "###...###...##.",
           "..............."})},
    // Wide geometric pens; an even width sits half a pixel up and left of its path.
    {"SquareCapsBevelJoin", 40, 40, SquareCapsBevelJoin,
     Rows({"........................................",
           "........................................",
           "..#########################.............",
           "..##########################............",
           "..###########################...........",
           "..############################..........",
           "..#############################.........",
           "..##############################........",
           "..###############################.......",
           "..################################......",
           "..################################......",
           "..################################......",
           "..################################......",
           "..################################......",
           "..################################......",
           "..################################......",
           "..################################......",
           "..################################......",
           "..................################......",
           "..................################......",
           "..................################......",
           "..................################......",
           "..................################......",
           "..................################......",
           "..................################......",
           "..................################......",
           "..................################......",
           "..................################......",
           "..................################......",
           "..................################......",
           "..................################......",
           "..................################......",
           "..................################......",
           "..................################......",
           "..................################......",
           "..................################......",
           "........................................",
           "........................................",
           "........................................",
           "........................................"})},
    {"ZeroLengthSegmentsTakeTheirCaps", 60, 28, ZeroLengthSegments,
     Rows({"............................................................",
           "............................................................",
           "....####..............########..............................",
           "...######.............########..............................",
           "..########............########..............................",
           "..########............########..............................",
           "..########............########..............................",
           "..########............########..............................",
           "...######.............########..............................",
           "....####..............########..............................",
           "............................................................",
           "............................................................",
           "..###########.......#############...........#########.......",
           ".#############......##############..........##########......",
           "###############.....###############.........###########.....",
           "################....################........############....",
           "################....################........############....",
           "################....################........############....",
           ".###############....################........############....",
           "..##############....################........############....",
           "........########............########............########....",
           "........########............########............########....",
           "........########............########........................",
           "........########............########........................",
           ".........######.............########........................",
           "..........####..............########........................",
           "............................................................",
           "............................................................"})},
    {"CrossingPolyPolylinePaintsOnce", 20, 20, CrossingPolyPolylineOnce,
     Rows({"....................",
           "....................",
           ".......######.......",
           ".......######.......",
           ".......######.......",
           ".......######.......",
           ".......######.......",
           "..################..",
           "..################..",
           "..################..",
           "..################..",
           "..################..",
           "..################..",
           ".......######.......",
           ".......######.......",
           ".......######.......",
           ".......######.......",
           ".......######.......",
           "....................",
           "...................."})},
    {"DashedZeroLengthIsItsCap", 12, 12, DashedZeroLength,
     Rows({"............",
           "............",
           "....####....",
           "...######...",
           "..########..",
           "..########..",
           "..########..",
           "..########..",
           "...######...",
           "....####....",
           "............",
           "............"})},
};

class PrimitiveMask : public ::testing::TestWithParam<MaskCase> {};

// Each case gets a new white canvas and DC, so tools, modes and raster operations that a drawing
// leaves behind cannot reach the next case.
TEST_P(PrimitiveMask, MatchesHandMadeMask) {
  const MaskCase& c = GetParam();
  CTestCanvas canvas(c.width, c.height);
  canvas.Fill(kWhite);
  c.draw(canvas.DC());
  EXPECT_EQ(canvas.Mask(kLegend), c.expected) << c.name;
}

// The case's own name replaces the running index, so a failing drawing can be found and run by
// name.
INSTANTIATE_TEST_SUITE_P(Table, PrimitiveMask, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The seed is fixed, so two canvases of the same size and depth receive identical bytes. The
// ellipse test relies on this to tell painted pixels from untouched ones.
void Noise(CTestCanvas& canvas) {
  std::mt19937 rng(7);
  BYTE* p = canvas.Bits();
  const size_t n = canvas.Snapshot().size();
  for (size_t i = 0; i < n; ++i) p[i] = BYTE(rng());
}

// Combining a pixel twice with the same value by XOR gives the pixel back. This holds even for a
// shape that crosses itself, as long as both passes touch the same pixels equally often, so a
// leftover means that the two passes differed.
TEST(XorDrawing, TwiceRestoresTheCanvas) {
  using Draw = void (*)(CDC&);
  // The lambdas capture nothing, which lets them convert to the plain function pointer type above.
  const std::pair<const char*, Draw> kDraws[] = {
      {"line", [](CDC& dc) { dc.MoveTo(3, 4); dc.LineTo(57, 31); }},
      {"polyline", [](CDC& dc) {
         // The path crosses itself and returns to its first point, so it includes pixels that more
         // than one segment could claim.
         const POINT p[5] = {{2, 2}, {40, 5}, {10, 30}, {50, 40}, {2, 2}};
         dc.Polyline(p, 5);
       }},
      {"wide polyline", [](CDC& dc) {
         // This entry replaces the one-pixel pen selected by the loop with a wide one, and puts it
         // back before its own pen is destroyed.
         CPen pen(PS_SOLID, 7, RGB(10, 200, 30));
         CPen* old = dc.SelectObject(&pen);
         const POINT p[4] = {{5, 5}, {50, 10}, {20, 40}, {55, 45}};
         dc.Polyline(p, 4);
         dc.SelectObject(old);
       }},
      {"rectangle", [](CDC& dc) { dc.Rectangle(4, 6, 40, 33); }},
      {"ellipse", [](CDC& dc) { dc.Ellipse(4, 6, 53, 41); }},
      {"text", [](CDC& dc) {
         // Transparent mode keeps the background box of the text out of the drawing, so only the
         // glyphs are combined with the canvas.
         dc.SetBkMode(TRANSPARENT);
         dc.SetTextColor(RGB(255, 0, 255));
         dc.TextOut(3, 3, CString("XOR text"));
       }},
  };
  for (const auto& [name, draw] : kDraws) {
    RGBQUAD grey[256];
    // Despite its name the table is not grey: blue and red rise with the index while green falls.
    // All 256 entries are distinct, so each byte of noise is a valid index with its own colour on
    // the 8-bit canvas.
    for (int i = 0; i < 256; ++i) grey[i] = {BYTE(i), BYTE(255 - i), BYTE(i), 0};
    for (int bits : {32, 8}) {
      CTestCanvas canvas(64, 48, bits, grey, bits == 8 ? 256 : 0);
      Noise(canvas);
      // The reference is taken after the noise and before the first pass.
      const std::vector<BYTE> before = canvas.Snapshot();
      CDC& dc = canvas.DC();
      dc.SetROP2(R2_XORPEN);
      CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
      CPen* old = dc.SelectObject(&pen);
      draw(dc);
      // Without this check a drawing that paints nothing would pass the restoration test below.
      EXPECT_TRUE(canvas.Snapshot() != before) << name << " drew nothing on " << bits << " bits";
      draw(dc);
      EXPECT_TRUE(canvas.Snapshot() == before) << name << " on " << bits << " bits";
      dc.SelectObject(old);
    }
  }
}

// An ellipse whose pen and brush paint alike covers exactly the pixels of its outline and
// its inside drawn in two colours, on every size, pen width and operation.
TEST(EllipseSameColours, CoverOutlineAndInsideExactly) {
  // The boxes run from 2 x 2 pixels, smaller than the widest pen, over flat and tall shapes to one
  // that begins left of and above the canvas.
  const RECT kBoxes[] = {{3, 4, 5, 6}, {3, 4, 8, 7}, {2, 3, 13, 12}, {1, 2, 30, 19}, {5, 1, 12, 29}, {-6, -4, 20, 11}};
  constexpr COLORREF kPen = RGB(200, 40, 10), kOther = RGB(20, 90, 240);
  for (int rop : {R2_COPYPEN, R2_XORPEN}) {
    for (int width : {1, 2, 3, 6}) {
      for (const RECT& box : kBoxes) {
        // The noise is laid down anew on each call and the pen is always the same, so two canvases
        // drawn for one box differ only in the brush colour.
        auto draw = [&](CTestCanvas& canvas, COLORREF brushColour) {
          Noise(canvas);
          CDC& dc = canvas.DC();
          dc.SetROP2(rop);
          CPen pen(PS_SOLID, width, kPen);
          CBrush brush(brushColour);
          CPen* op = dc.SelectObject(&pen);
          CBrush* ob = dc.SelectObject(&brush);
          dc.Ellipse(box.left, box.top, box.right, box.bottom);
          // Both tools leave the DC before the local pen and brush are destroyed.
          dc.SelectObject(op);
          dc.SelectObject(ob);
        };
        // One canvas takes pen and brush alike, one takes them in two colours, and the third keeps
        // the bare noise as the reference.
        CTestCanvas same(32, 32), split(32, 32), noise(32, 32);
        draw(same, kPen);
        draw(split, kOther);
        Noise(noise);
        int differing = 0, touched = 0;
        for (int y = 0; y < 32; ++y)
          for (int x = 0; x < 32; ++x) {
            const DWORD base = noise.Raw32(x, y), s = same.Raw32(x, y);
            // A pixel counts as covered when it no longer equals the noise. Under XOR a pixel
            // painted twice in the same colour would fall back to the noise, so outline and inside
            // overlapping in the one-colour drawing would show up here.
            const bool touchedSplit = split.Raw32(x, y) != base;
            touched += touchedSplit;
            // Only coverage is compared, since the colours differ by design: the sum counts pixels
            // that one canvas changed and the other did not.
            differing += (s != base) != touchedSplit;
          }
        // Two ellipses that both drew nothing would also agree, so at least one pixel must have
        // changed.
        EXPECT_GT(touched, 0);
        EXPECT_EQ(differing, 0) << "rop " << rop << " width " << width << " box " << box.left << "," << box.top << ","
                                << box.right << "," << box.bottom;
      }
    }
  }
}

TEST(IndexColours, ValuesAbove24BitsReadBackExactly) {
  CTestCanvas canvas(40, 30);
  // The canvas starts at raw 0, and both colours store a value other than 0, so 0 later means
  // unpainted.
  canvas.Fill(0);
  CDC& dc = canvas.DC();
  const std::vector<BYTE> before = canvas.Snapshot();
  // The first value uses the top byte, which a plain RGB colour leaves at 0; the second is an
  // ordinary colour with three different channels, so a swap of channels would show.
  const COLORREF a = 0x01000001, b = 0x00ABCDEF;
  for (COLORREF v : {a, b}) {
    CPen pen(PS_SOLID, 1, v);
    CBrush brush(v);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&brush);
    // The ellipse is drawn second and overlaps the rectangle in columns 12 to 19 and rows 10 to
    // 17. The probes avoid doubt: (6,6) lies in the rectangle alone and (20,17) just right of it,
    // near the ellipse's centre.
    if (v == a) dc.Rectangle(5, 5, 20, 18);
    else dc.Ellipse(12, 10, 30, 25);
    dc.SelectObject(op);
    dc.SelectObject(ob);
  }
  EXPECT_EQ(dc.GetPixel(6, 6), a);
  // In memory red and blue change places while the top byte stays: 0x01000001 is stored as
  // 0x01010000, and below 0x00ABCDEF as 0x00EFCDAB.
  EXPECT_EQ(canvas.Raw32(6, 6), 0x01010000u);
  EXPECT_EQ(dc.GetPixel(20, 17), b);
  EXPECT_EQ(canvas.Raw32(20, 17), 0x00EFCDABu);
  // Nothing outside the two features changed.
  int changed = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inRect = x >= 5 && x < 20 && y >= 5 && y < 18;
      const bool inEllipse = x >= 12 && x < 30 && y >= 10 && y < 25;
      // Inside the ellipse's box its corners may rightly stay 0, so there any of the three values
      // passes; outside both boxes the raw pixel must still be 0.
      if (!inRect && !inEllipse) changed += canvas.Raw32(x, y) != 0;
      else EXPECT_TRUE(dc.GetPixel(x, y) == a || dc.GetPixel(x, y) == b || dc.GetPixel(x, y) == 0);
    }
  EXPECT_EQ(changed, 0);
}

TEST(PaletteCanvas, ColoursMapToExactThenNearestIndex) {
  // RGBQUAD lists blue first, so entry 2 is red and entry 3 a green of 200.
  const RGBQUAD table[4] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {0, 0, 255, 0}, {0, 200, 0, 0}};
  CTestCanvas canvas(4, 1, 8, table, 4);
  CDC& dc = canvas.DC();
  dc.SetPixelV(0, 0, RGB(255, 0, 0));    // exact red
  dc.SetPixelV(1, 0, RGB(0, 190, 10));   // nearest: green
  dc.SetPixelV(2, 0, PALETTEINDEX(1));   // explicit index
  dc.SetPixelV(3, 0, RGB(250, 250, 240));  // nearest: white
  EXPECT_EQ(canvas.Raw8(0, 0), 2);
  EXPECT_EQ(canvas.Raw8(1, 0), 3);
  EXPECT_EQ(canvas.Raw8(2, 0), 1);
  EXPECT_EQ(canvas.Raw8(3, 0), 1);
  // Reading gives the table's colour, not the one asked for: green 190 was stored as index 3 and
  // comes back as 200.
  EXPECT_EQ(dc.GetPixel(1, 0), RGB(0, 200, 0));
}

TEST(PaletteCanvas, ShortTableMatchesOnlyItsOwnEntries) {
  // With blue listed first, entries 2, 3 and 4 are red, green and blue.
  const RGBQUAD five[5] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
  CTestCanvas canvas(2, 1, 8, five, 5);
  CDC& dc = canvas.DC();
  // Olive lies as near red as green: the lower index wins; no colour past the table is used.
  dc.SetPixelV(0, 0, RGB(128, 128, 0));
  // Olive differs from red by 127 and 128 in two channels and from green by the same amounts the
  // other way round. Black, at 128 and 128, is just farther away, so the choice falls between
  // entries 2 and 3.
  EXPECT_EQ(canvas.Raw8(0, 0), 2);
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
  // An index past the table is written straight into the pixel row, since drawing would choose
  // only among the five entries. It must read back as black.
  canvas.Row(0)[1] = 200;
  EXPECT_EQ(dc.GetPixel(1, 0), RGB(0, 0, 0));
  RGBQUAD table[256];
  // The buffer has room for the 256 entries asked for, but the count returned is that of the
  // canvas's own table.
  EXPECT_EQ(GetDIBColorTable(dc.m_hDC, 0, 256, table), 5u);
}

// On a 1-bit canvas a colour that is not one of the two entries draws as the background's
// entry when it is the background colour and as the other entry when it is not.
TEST(MonochromeCanvas, ColoursOffTheTableStandOutFromTheBackground) {
  const RGBQUAD blackWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  // Blue comes first in RGBQUAD, so entry 0 is red and entry 1 is blue.
  const RGBQUAD redBlue[2] = {{0, 0, 255, 0}, {255, 0, 0, 0}};
  // The last member is the entry, 0 or 1, that the line is expected to set in its pixels.
  struct Case { const RGBQUAD* table; COLORREF bk, colour; int index; };
  // In the fifth row the background (50,50,50) is nearest to black, entry 0. The pen (10,10,10) is
  // nearly black too, but it is neither an entry nor the background, so it takes the other entry,
  // 1. In the last row the background goes to red, entry 0, and green therefore to blue, entry 1.
  const Case kCases[] = {
      {blackWhite, kWhite, RGB(200, 200, 200), 0},    // near white, yet not the background
      {blackWhite, kWhite, kWhite, 1},                 // an entry itself
      {blackWhite, RGB(200, 200, 200), RGB(200, 200, 200), 1},  // the background: its nearest
      {blackWhite, RGB(200, 200, 200), RGB(50, 50, 50), 0},
      {blackWhite, RGB(50, 50, 50), RGB(10, 10, 10), 1},
      {redBlue, RGB(0, 0, 250), RGB(255, 0, 0), 0},
      {redBlue, RGB(0, 0, 250), RGB(0, 255, 0), 0},
      {redBlue, RGB(250, 0, 0), RGB(0, 255, 0), 1},
  };
  for (const Case& c : kCases) {
    CTestCanvas canvas(8, 1, 1, c.table, 2);
    CDC& dc = canvas.DC();
    // The background colour takes part in mapping the pen colour, so it is set before the line is
    // drawn.
    dc.SetBkColor(c.bk);
    CPen pen(PS_SOLID, 1, c.colour);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(0, 0);
    // The end point at 8 is left out, so columns 0 to 7 are painted, which is the whole canvas.
    dc.LineTo(8, 0);
    dc.SelectObject(old);
    // Eight pixels of one bit fill a single byte, so a line of entry 1 reads FF and one of entry 0
    // reads 00.
    EXPECT_EQ(canvas.Row(0)[0], c.index ? 0xFF : 0x00)
        << std::hex << c.bk << " " << c.colour;
  }
}

// A wide segment drawn alone covers exactly what it covers as one figure of a path whose other
// figure lies off the canvas, for every cap, width and slope, clipped or not.
TEST(WideStrokes, ASegmentAloneCoversWhatItCoversInAPath) {
  std::mt19937 rng(23);
  // Points fall up to 20 pixels outside the 40 x 40 canvas, so many segments are cut by its edges.
  // Widths of 2 to 21 cover odd and even pens.
  std::uniform_int_distribution<int> coord(-20, 60), width(2, 21), cap(0, 2);
  const DWORD kCaps[3] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
  CTestCanvas alone(40, 40), inPath(40, 40);
  for (int i = 0; i < 500; ++i) {
    // The last two points are one spot far off the canvas. Even the widest pen reaches only some
    // ten pixels from it, so the second figure adds nothing visible and merely makes the call a
    // path of two figures.
    const POINT pts[4] = {{coord(rng), coord(rng)}, {coord(rng), coord(rng)}, {-500, -500}, {-500, -500}};
    const DWORD style = PS_SOLID | kCaps[cap(rng)];
    const int w = width(rng);
    alone.Fill(kWhite);
    inPath.Fill(kWhite);
    WithPen(alone.DC(), GeometricPen(style, w), [&](CDC& dc) {
      dc.MoveTo(pts[0].x, pts[0].y);
      dc.LineTo(pts[1].x, pts[1].y);
    });
    const DWORD counts[2] = {2, 2};
    // WithPen deleted the first pen, so an equal one is made for the second canvas.
    WithPen(inPath.DC(), GeometricPen(style, w), [&](CDC& dc) { dc.PolyPolyline(pts, counts, 2); });
    ASSERT_EQ(alone.Mask(kLegend), inPath.Mask(kLegend))
        << pts[0].x << "," << pts[0].y << " to " << pts[1].x << "," << pts[1].y << " width " << w << " style " << style;
  }
}

}  // namespace

// Shapes reaching far beyond the canvas cost only what the canvas shows, and draw there as a
// canvas large enough to hold them would.
TEST(FarShapes, TallFrameDrawsItsSides) {
  CTestCanvas canvas(12, 8);
  canvas.Fill(kWhite);
  CDC& dc = canvas.DC();
  dc.SelectStockObject(NULL_BRUSH);
  // The height of 2,000,000,000 still fits a 32-bit integer. Top and bottom lie far outside, so
  // only the sides show, at column 2 and at column 9, since the right edge 10 is exclusive.
  dc.Rectangle(2, -1000000000, 10, 1000000000);
  std::string expected;
  for (int y = 0; y < 8; ++y) expected += "..#......#..\n";
  EXPECT_EQ(canvas.Mask(kLegend), expected);
}

TEST(FarShapes, ClippedThinLinesKeepTheirPixels) {
  // Each line seen through a small canvas and through one holding all of it.
  std::mt19937 rng(11);
  // Coordinates within 300 of the origin, moved by 320, fall between 20 and 620 and so lie wholly
  // on the 640 x 640 canvas.
  std::uniform_int_distribution<int> coord(-300, 300);
  CTestCanvas small(40, 30), big(640, 640);
  for (int i = 0; i < 300; ++i) {
    const int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
    small.Fill(kWhite);
    big.Fill(kWhite);
    small.DC().MoveTo(x0, y0);
    small.DC().LineTo(x1, y1);
    big.DC().MoveTo(x0 + 320, y0 + 320);
    big.DC().LineTo(x1 + 320, y1 + 320);
    // Which pixels a sloping line takes follows from its full length. Starting it afresh where it
    // enters the small canvas could round differently and shift pixels, so each one is compared
    // with the line seen whole.
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(::GetPixel(small.DC().m_hDC, x, y), ::GetPixel(big.DC().m_hDC, x + 320, y + 320))
            << "line " << x0 << "," << y0 << " to " << x1 << "," << y1 << " at " << x << "," << y;
  }
}

TEST(FarShapes, WideDashesKeepTheirPhaseAndSkipWhatLiesOutside) {
  auto dotted = [](CDC& dc, int x0, int x1) {
    CPen pen(PS_DOT, 3, kBlack);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x0, 5);
    dc.LineTo(x1, 5);
    dc.SelectObject(old);
  };
  // The same line seen through a small canvas and through a wide one holding all of it.
  CTestCanvas small(40, 10);
  small.Fill(kWhite);
  // The line is 2040 pixels long on both canvases, and here its first 2003 pixels lie left of the
  // edge. The dots that show must be the ones a full walk along the line would have reached, not a
  // pattern restarted at the edge.
  dotted(small.DC(), -2003, 37);
  CTestCanvas wide(2050, 10);
  wide.Fill(kWhite);
  dotted(wide.DC(), 0, 2040);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 40; ++x) {
      // Column x here is column x + 2003 there, the same distance from the start of the line.
      EXPECT_EQ(::GetPixel(small.DC().m_hDC, x, y), ::GetPixel(wide.DC().m_hDC, x + 2003, y))
          << x << "," << y;
    }
  }
  // A dotted ring of a hundred million pixels crossing the canvas.
  CTestCanvas canvas(40, 30);
  canvas.Fill(kWhite);
  CPen pen(PS_DOT, 2, kBlack);
  CPen* old = canvas.DC().SelectObject(&pen);
  canvas.DC().SelectStockObject(NULL_BRUSH);
  // The ring's right-hand extreme is near (19,15), where it passes the canvas as an almost
  // straight upright line. Walking the dots along the whole outline would take far too long, so
  // the parts outside must be skipped.
  canvas.DC().Ellipse(-200000000 + 20, -100000000 + 15, 20, 100000000 + 15);
  canvas.DC().SelectObject(old);
  // Only the presence of a dot is checked, not where it falls.
  EXPECT_NE(canvas.Mask(kLegend).find('#'), std::string::npos);
}

TEST(SolidColor, RecolouredToolsPaintAsNewOnesOfThatColour) {
  CTestCanvas recoloured(40, 30), fresh(40, 30);
  recoloured.Fill(0);
  fresh.Fill(0);
  CPen pen(PS_SOLID, 3, RGB(1, 2, 3));
  CBrush brush(RGB(1, 2, 3));
  // Pen and brush stay selected while their colour changes, so a DC that went on using the colour
  // seen at selection would paint wrongly.
  CPen* pOldPen = recoloured.DC().SelectObject(&pen);
  CBrush* pOldBrush = recoloured.DC().SelectObject(&brush);
  const COLORREF colours[] = {0x00ABCDEF, 0x00000102, 0x00FF0000};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(vx::SetSolidColor(pen.GetSafeHandle(), colours[i]));
    ASSERT_TRUE(vx::SetSolidColor(brush.GetSafeHandle(), colours[i]));
    // Each ellipse is 4 right and 3 down from the last and overlaps it, so a colour applied one
    // step late would show in the comparison.
    recoloured.DC().Ellipse(4 * i, 3 * i, 20 + 4 * i, 15 + 3 * i);
    // The reference canvas gets a new pen and brush for each step; they leave the DC before they
    // are destroyed at the end of the pass.
    CPen freshPen(PS_SOLID, 3, colours[i]);
    CBrush freshBrush(colours[i]);
    CPen* pFreshPen = fresh.DC().SelectObject(&freshPen);
    CBrush* pFreshBrush = fresh.DC().SelectObject(&freshBrush);
    fresh.DC().Ellipse(4 * i, 3 * i, 20 + 4 * i, 15 + 3 * i);
    fresh.DC().SelectObject(pFreshPen);
    fresh.DC().SelectObject(pFreshBrush);
  }
  recoloured.DC().SelectObject(pOldPen);
  recoloured.DC().SelectObject(pOldBrush);
  EXPECT_EQ(recoloured.Snapshot(), fresh.Snapshot());
  // The point (18,13) is near the centre of the third ellipse, in the box (8,6)-(28,21), so it
  // must hold the last colour. This also rules out two canvases that agree because both stayed
  // empty.
  EXPECT_EQ(recoloured.DC().GetPixel(18, 13), 0x00FF0000u);
}

TEST(SolidColor, OnlyOwnPlainPensAndSolidBrushesChange) {
  LOGBRUSH hatch = {BS_HATCHED, RGB(9, 9, 9), HS_CROSS};
  // A geometric pen is solid in its line style here but hatched in its brush, so it has no single
  // plain colour to replace.
  HPEN hHatchPen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 4, &hatch, 0, nullptr);
  HBRUSH hHatch = CreateHatchBrush(HS_CROSS, RGB(9, 9, 9));
  HBITMAP hBitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  const HGDIOBJ refused[] = {
      GetStockObject(BLACK_PEN), GetStockObject(WHITE_BRUSH), hHatchPen, hHatch, hBitmap, nullptr};
  // Shared stock tools, hatched tools, a bitmap and a null handle must all be turned down.
  for (const HGDIOBJ h : refused) EXPECT_FALSE(vx::SetSolidColor(h, RGB(1, 1, 1))) << h;
  LOGPEN stock = {};
  // The stock pen is shared by the whole program, so besides the refusal its colour is read back
  // to show that it is still black.
  GetObject(GetStockObject(BLACK_PEN), sizeof(stock), &stock);
  EXPECT_EQ(stock.lopnColor, RGB(0, 0, 0));
  DeleteObject(hHatchPen);
  DeleteObject(hHatch);
  DeleteObject(hBitmap);
  HPEN hGone = CreatePen(PS_SOLID, 1, 0);
  DeleteObject(hGone);
  // The handle value outlives its object, so the call has to notice that nothing stands behind it
  // any more.
  EXPECT_FALSE(vx::SetSolidColor(hGone, RGB(1, 1, 1)));
}
