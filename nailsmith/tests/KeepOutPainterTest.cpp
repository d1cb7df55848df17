// Tests of the keep-out raster painter: the board with its edge band and the probes' discs
// compared cell by cell with a small reference rasteriser, then the component, pad, hole and
// listed-component rules by the cells they must and must not block.
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/ISurface.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PlacementBoard.h"
#include "keepout/CellCanvas.h"
#include "keepout/KeepOutPainter.h"
#include "keepout/PlacementRaster.h"

using nstest::CNailHost;
using nstest::CPlacementBoard;

namespace {

// 200 x 150 cells of 400 units.
constexpr RECT kKeepOutBoard = {0, 0, 80000, 60000};

// Holds a board with assistant type 0 as the pin to be placed, and a raster fitted to its outline.
// The constructor's order matters: the outline gives the rectangle, that gives the raster size,
// and both give the transform, so cells and board points correspond.
class CPaintFixture {
public:
  CPaintFixture() : m_host(m_board) {
    m_board.SetAssist(0, "new", 2000, 1000, 2000);
    m_outline = CQvRef<ISurface>(GetICreateGraphicObj()->CreateSurface());
    m_board.Root()->GetLayerList()->GetBoardOutline(m_outline.Get());
    RECT rc;
    m_outline->GetRect(&rc, nullptr);
    m_size = PlacementSize(rc);
    m_zoom = NewPlacementTransform(m_size, rc);
    m_raster = NewPlacementRaster(m_size);
  }

  // Paints with the given rules, on the top side unless they name another, and returns the cells
  // row by row, so cell (x, y) is at y * Width() + x. The raster is kept between calls and is not
  // cleared here, so a repeated call starts from the cells the last one left.
  std::vector<BYTE> Paint(const KEEP_OUT_RULES& given) {
    KEEP_OUT_RULES rules = given;
    if (rules.pSide == nullptr) rules.pSide = m_board.m_pTop;
    CKeepOutPainter().Paint(m_raster.Get(), m_zoom.Get(), m_outline.Get(), &m_host, rules);
    const CCellCanvas canvas = CanvasOf(m_raster.Get());
    std::vector<BYTE> cells;
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x) cells.push_back(canvas.Get(x, y));
    return cells;
  }
  // Nonzero cells are free. The converted point is used as an index without a range check, so it
  // must lie on the raster.
  bool FreeAt(const std::vector<BYTE>& cells, POINT pt) const {
    m_zoom->LPtoDP(&pt);
    return cells[static_cast<size_t>(pt.y) * Width() + pt.x] != 0;
  }
  int Width() const { return static_cast<int>(m_size.nColumns); }
  int Height() const { return static_cast<int>(m_size.nRows); }
  POINT Cell(POINT pt) const {
    m_zoom->LPtoDP(&pt);
    return pt;
  }
  // Converts a length, where Cell converts a position.
  long Cells(long n) const { return m_zoom->LPtoDP(n); }

  CPlacementBoard m_board{kKeepOutBoard};
  CNailHost m_host;
  CQvRef<ISurface> m_outline;
  PLACEMENT_SIZE m_size;
  CQvRef<IZoom> m_zoom;
  CQvRef<IDib> m_raster;
};

// The reference shapes: cells by their centres, discs by their bounding squares.
class CReference {
public:
  // Starts with all cells blocked; Rect then frees the board, and Band and Disc block parts of it
  // again.
  CReference(int w, int h) : m_w(w), m_h(h), m_cells(static_cast<size_t>(w) * h, 0) {}

  void Rect(POINT a, POINT b, BYTE v) {
    for (int y = 0; y < m_h; ++y)
      for (int x = 0; x < m_w; ++x) {
        const double cx = x + 0.5;
        const double cy = y + 0.5;
        // Taking min and max makes the order of the corners irrelevant, so it does not matter
        // whether the transform turns the y axis over.
        if (cx > std::min(a.x, b.x) && cx < std::max(a.x, b.x) && cy > std::min(a.y, b.y) && cy < std::max(a.y, b.y))
          At(x, y) = v;
      }
  }
  void Band(const std::vector<POINT>& ring, double fWidth) {
    for (int y = 0; y < m_h; ++y)
      for (int x = 0; x < m_w; ++x)
        for (size_t i = 0; i < ring.size(); ++i) {
          // The remainder closes the ring: the last point is joined to the first. A band of width
          // 10 blocks centres up to 5 cells from the line, on either side.
          if (Distance(x + 0.5, y + 0.5, ring[i], ring[(i + 1) % ring.size()]) <= fWidth / 2) At(x, y) = 0;
        }
  }
  void Disc(POINT c, long p) {
    for (int y = 0; y < m_h; ++y)
      for (int x = 0; x < m_w; ++x)
        if (std::hypot(x + 0.5 - c.x, y + 0.5 - c.y) <= p) At(x, y) = 0;
  }
  // A cell stays free only if it and its four direct neighbours are free. The outermost cells are
  // left blocked, which also keeps the neighbour reads inside the array. The result is a copy, so
  // it is taken after the last shape is drawn.
  std::vector<BYTE> Eroded() const {
    std::vector<BYTE> out(m_cells.size(), 0);
    for (int y = 1; y + 1 < m_h; ++y)
      for (int x = 1; x + 1 < m_w; ++x) {
        const bool bFree = Get(x, y) && Get(x - 1, y) && Get(x + 1, y) && Get(x, y - 1) && Get(x, y + 1);
        out[static_cast<size_t>(y) * m_w + x] = bFree ? 1 : 0;
      }
    return out;
  }

private:
  static double Distance(double px, double py, POINT a, POINT b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Position of the nearest point along the segment, 0 at a and 1 at b; the clamp makes points
    // past an end measure to that end. The squared length is the divisor, so a and b must differ.
    const double t = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - a.x - t * dx, py - a.y - t * dy);
  }
  BYTE& At(int x, int y) { return m_cells[static_cast<size_t>(y) * m_w + x]; }
  BYTE Get(int x, int y) const { return m_cells[static_cast<size_t>(y) * m_w + x]; }

  int m_w;
  int m_h;
  std::vector<BYTE> m_cells;
};

CReference BoardReference(const CPaintFixture& f) {
  CReference ref(f.Width(), f.Height());
  const POINT a = f.Cell({kKeepOutBoard.left, kKeepOutBoard.top});
  const POINT b = f.Cell({kKeepOutBoard.right, kKeepOutBoard.bottom});
  // Has to come before the band, which blocks cells that this frees.
  ref.Rect(a, b, 1);
  // The band is centred on the outline, so it takes double the 2000 units to keep that much clear
  // inside the board. At 400 units a cell this is 10 cells, 5 of them inside.
  ref.Band({a, {b.x, a.y}, b, {a.x, b.y}}, f.Cells(2 * 2000));
  return ref;
}

}  // namespace

TEST(KeepOutPainterTest, ProbeDiscsFollowTheLargerSpacingAndTheExtraOfAssistantTypes) {
  struct CASE {
    const char* pszName;
    int nKind;
    int nOwnSpacing;
    std::vector<int> extra;
    int nExpectedGap;  // -1: the probe blocks nothing
  };
  const CASE cases[] = {
      {"no own spacing, extra ignored", PROBE_KIND_ASSIST, 0, {0, 5000}, -1},
      {"extra above own", PROBE_KIND_ASSIST, 1500, {0, 3000}, 3000},
      {"index beyond the table", PROBE_KIND_ASSIST, 1500, {0}, 1500},
      {"extra below own", PROBE_KIND_ASSIST, 1500, {0, 1200}, 1500},
      {"new type's spacing is larger", PROBE_KIND_ASSIST, 500, {}, 1000},
      {"not an assistant pin", PROBE_KIND_SMD, 1500, {0, 3000}, 1500},
  };
  for (const CASE& c : cases) {
    CPaintFixture f;
    // The probe has type 1 while the pin to be placed has type 0, so entry 1 of the extra table is
    // the one that applies to it.
    f.m_board.SetType(c.nKind, 1, nstest::Type("old", 1200, c.nOwnSpacing));
    const POINT pos{30000, 20000};
    f.m_board.AddProbe(true, c.nKind, 1, pos);
    CArray<int, int> extra;
    for (int n : c.extra) extra.Add(n);
    KEEP_OUT_RULES rules;
    rules.nType = 0;
    rules.pTypeSpacing = &extra;
    const std::vector<BYTE> cells = f.Paint(rules);
    CReference ref = BoardReference(f);
    // Radius of the old pin (1200 / 2), the gap, and radius of the new pin (2000 / 2). For "extra
    // above own" the gap is the largest of 1500, 3000 and 1000, giving 600 + 3000 + 1000 = 4600
    // units, plus one cell.
    if (c.nExpectedGap >= 0) ref.Disc(f.Cell(pos), f.Cells(600 + c.nExpectedGap + 1000) + 1);
    EXPECT_EQ(cells, ref.Eroded()) << c.pszName;
  }
}

TEST(KeepOutPainterTest, PressBarTopSizesCountOnBothSidesOfTheGap) {
  CPaintFixture f;
  f.m_board.SetAssist(0, "bar", 2000, 1000, 2000, 8000, 3);
  f.m_board.SetAssist(1, "old bar", 1000, 500, 0, 6000, 3);
  const POINT pos{50000, 30000};
  f.m_board.AddProbe(true, PROBE_KIND_ASSIST, 1, pos);
  KEEP_OUT_RULES rules;
  rules.nType = 0;
  const std::vector<BYTE> cells = f.Paint(rules);
  CReference ref = BoardReference(f);
  // The top sizes replace the pin sizes: 6000 / 2 for the old bar and 8000 / 2 for the new one,
  // with the larger spacing of 1000 and 500 between them.
  ref.Disc(f.Cell(pos), f.Cells(3000 + 1000 + 4000) + 1);
  EXPECT_EQ(cells, ref.Eroded());
}

TEST(KeepOutPainterTest, ATypeThatCannotBeLookedUpLeavesTheRasterAsItIs) {
  CPaintFixture f;
  // Filled with 7, which is neither the 0 nor the 1 of the reference, so a cell painted with
  // either would show.
  CanvasOf(f.m_raster.Get()).Fill(7);
  KEEP_OUT_RULES rules;
  rules.nType = 5;
  const std::vector<BYTE> cells = f.Paint(rules);
  EXPECT_TRUE(std::all_of(cells.begin(), cells.end(), [](BYTE b) { return b == 7; }));
}

TEST(KeepOutPainterTest, ComponentRulesBlockPadsHolesAndListedBottomBodiesOnlyAsTheFlagsSay) {
  CPaintFixture f;
  // A component spacing of 1 unit keeps the bodies to their outlines, so what lies 2000 beyond
  // a body edge is blocked by the grown pads alone.
  f.m_board.SetAssist(0, "new", 2000, 1000, 2000, 0, 0, 1, 1);
  f.m_board.AddPart("U1", 0, tftest::Bga9(), 0, {20000, 30000});
  IPart* pDip = f.m_board.AddPart("J1", 0, tftest::Bga9(), 0, {40000, 30000}, false, true);
  f.m_board.AddPart("J2", 0, tftest::Bga9(), 0, {60000, 30000}, true, true);
  IPart* pListed = f.m_board.AddPart("U9", 0, tftest::Bga9(), 0, {60000, 12000}, true);
  IPart* pListedTop = f.m_board.AddPart("U8", 0, tftest::Bga9(), 0, {20000, 12000});
  pListedTop->SetPartClass(18);
  // The through-hole cases depend on J1 not counting as an SMD part.
  ASSERT_FALSE(pDip->IsSMD());
  auto index = [&](IPart* p) { return f.m_board.Parts()->FindPartIndex(p); };
  // The pad points lie 3300 to the right of the centres of U1 and J1, outside the bodies. The
  // third point is over J2, which stands on the bottom, so only its holes can block it from the
  // top.
  const POINT smdPad{23300, 30000}, dipPad{43300, 30000}, underHole{61000, 30000};
  const POINT listedCentre{60000, 12000}, topListedCentre{20000, 12000}, clear{30000, 45000};

  struct CASE {
    const char* pszName;
    int nPadClearance;
    int nHoleClearance;
    BOOL bIgnoreThroughHole;
    bool bListPair;
    bool bSmdPadFree, bDipPadFree, bUnderHoleFree, bListedFree;
  };
  const CASE cases[] = {
      {"pads grown, holes of the other side", 4000, 2000, FALSE, false, false, false, false, true},
      {"no pad clearance", 0, 2000, FALSE, false, true, true, false, true},
      {"through-hole parts ignored, holes still", 4000, 2000, TRUE, false, false, true, false, true},
      {"no hole clearance", 4000, 0, FALSE, false, false, false, true, true},
      {"a pair entry paints its bottom component", 4000, 2000, FALSE, true, false, false, false, false},
  };
  for (const CASE& c : cases) {
    CArray<int, int> listed;
    // A pair holds the top part's index in the low 16 bits and the bottom part's index plus one
    // above them, so zero there means no partner. Top 4 with bottom 3 gives 0x40004.
    listed.Add(c.bListPair ? index(pListedTop) | ((index(pListed) + 1) << 16) : index(pListedTop));
    KEEP_OUT_RULES rules;
    rules.nType = 0;
    // Gives the painter the bottom side, where J2 and the listed U9 stand.
    rules.pOtherSide = f.m_board.m_pBottom;
    rules.nPadClearance = c.nPadClearance;
    rules.nHoleClearance = c.nHoleClearance;
    rules.bIgnoreTestPoints = TRUE;
    rules.bIgnoreThroughHole = c.bIgnoreThroughHole;
    rules.pListedParts = &listed;
    const std::vector<BYTE> cells = f.Paint(rules);
    EXPECT_EQ(f.FreeAt(cells, smdPad), c.bSmdPadFree) << c.pszName;
    EXPECT_EQ(f.FreeAt(cells, dipPad), c.bDipPadFree) << c.pszName;
    EXPECT_EQ(f.FreeAt(cells, underHole), c.bUnderHoleFree) << c.pszName;
    EXPECT_EQ(f.FreeAt(cells, listedCentre), c.bListedFree) << c.pszName;
    EXPECT_FALSE(f.FreeAt(cells, POINT{20000, 30000})) << c.pszName;  // the body, pads or not
    // U8 is listed in all five cases, and its centre must stay free in each: of a pair only the
    // bottom part is painted.
    EXPECT_TRUE(f.FreeAt(cells, topListedCentre)) << c.pszName;
    EXPECT_TRUE(f.FreeAt(cells, clear)) << c.pszName;
  }
}
