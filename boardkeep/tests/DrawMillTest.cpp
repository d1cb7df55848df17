// Mill layers in the drawing engine: depth fills (hatches and spaced patterns), the styles of
// depths with and without a table entry, hidden depths, the depth legend and its labels, tool
// paths in the outline styles, printing, hit tests, queries and selections.
#include <boardkeep/IColorLine.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IMillZBrushRemark.h>
#include <corekit/IMath.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawBoard.h"
#include "DrawCanvas.h"

using bktest::CDrawBoard;
using bktest::CDrawCanvas;
using bktest::MakeZoom;
using bktest::RED;
using bktest::WHITE;

namespace {

constexpr COLORREF DARK_GREEN = 0x00AA00;
constexpr COLORREF DARK_BLUE = 0xCC0000;
constexpr COLORREF GREY = 0x404040;

struct DEPTH_ROW {
  int nZ;
  BYTE byShown;
  BYTE byFill;
  COLORREF cr;
};

class DrawMillTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    m_pDraw->SetBrowseNetMode(0);
    m_pBoard = new CDrawBoard;
    ILayerList* pList = m_pBoard->GetLayerList();
    m_pLayer = static_cast<IMillLayer*>(pList->CreateLayer(LAYER_KIND_MILL));
    m_pLayer->SetVisible(TRUE);
    pList->SetCurrentLayer(pList->IndexOf(m_pLayer));
    MILL_TOOL tool;
    tool.nSize = 4000;
    m_pLayer->SetTool(1, tool);
    tool.nSize = 2000;
    m_pLayer->SetTool(2, tool);
  }
  void TearDown() override {
    // The depth styles of the engine are shared by every engine of the process.
    m_pDraw->SetMillZStyleTable(CArray<int, int>(), CByteArray(), CArray<int, int>());
    m_pBoard->Release();
    m_pDraw->Release();
  }

  IMillPoly* Poly(const RECT& r, int nZ, int nTool = 1) {
    const POINT pts[] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom},
                         {r.left, r.bottom}};
    IMillPoly* p = m_pLayer->AddMillPoly();
    p->SetOutline(pts, 4, nTool, nZ);
    return p;
  }
  void SetDepths(const std::vector<DEPTH_ROW>& rows) {
    CArray<int, int> z, colors;
    CByteArray shown, fill;
    for (const DEPTH_ROW& r : rows) {
      z.Add(r.nZ);
      shown.Add(r.byShown);
      fill.Add(r.byFill);
      colors.Add(static_cast<int>(r.cr));
    }
    m_pLayer->SetZTable(z, shown, fill, colors);
  }
  IMillZBrushRemark* Legend(POINT start, POINT pane, int nRowHeight, int nSpace, int nUnit,
                            int nColumns, int nColumnWidth) {
    IMillZBrushRemark* p = GetICreateGraphicObj()->CreateMillZBrushRemark();
    p->Set(&start, nRowHeight, &pane, nSpace, nUnit, nColumns, nColumnWidth);
    m_pLayer->AddRemark(p);
    return p;
  }

  IDraw* m_pDraw = nullptr;
  CDrawBoard* m_pBoard = nullptr;
  IMillLayer* m_pLayer = nullptr;
};

}  // namespace

TEST_F(DrawMillTest, DepthFillIsAHatchOrAPatternOfTheSpacingThatShowsWhatLiesBelow) {
  // One depth, 12 x 8 pixels from (2, 2); lines 1 pixel wide. A pattern period is the line
  // plus the spacing (4 pixels), root 2 times that for diagonals (6); hatches repeat every 8.
  struct {
    BYTE byFill;
    int nSpacing;
    const char* pszMask;
  } cases[] = {
      {0, 3000,
       "................\n"
       "................\n"
       "..#############.\n"
       "..#...........#.\n"
       "..#...........#.\n"
       "..#############.\n"
       "..#...........#.\n"
       "..#...........#.\n"
       "..#...........#.\n"
       "..#############.\n"
       "..#############.\n"
       "................\n"},
      {2, 3000,
       "................\n"
       "................\n"
       "..#############.\n"
       "..#..#.....#..#.\n"
       "..#...#.....#.#.\n"
       "..#....#.....##.\n"
       "..#.....#.....#.\n"
       "..##.....#....#.\n"
       "..#.#.....#...#.\n"
       "..#..#.....#..#.\n"
       "..#############.\n"
       "................\n"},
      {1, 0,
       "................\n"
       "................\n"
       "..#############.\n"
       "..#.#.......#.#.\n"
       "..#.#.......#.#.\n"
       "..#.#.......#.#.\n"
       "..#.#.......#.#.\n"
       "..#.#.......#.#.\n"
       "..#.#.......#.#.\n"
       "..#.#.......#.#.\n"
       "..#############.\n"
       "................\n"},
  };
  IZoom* pZoom = MakeZoom(16, 12);
  IMillPoly* pPoly = Poly({2000, 2000, 14000, 10000}, 500);
  for (const auto& c : cases) {
    SetDepths({{500, 1, c.byFill, RED}});
    m_pDraw->SetMillFillLine(1000, c.nSpacing);
    CDrawCanvas canvas(16, 12);
    canvas.Fill(GREY);
    m_pDraw->DrawLayer(canvas.DC(), pZoom, m_pLayer);
    EXPECT_EQ(canvas.Mask({{GREY, '.'}, {RED, '#'}}), c.pszMask) << int(c.byFill);
  }
  // A selected polygon keeps its fill inside a 2-pixel highlight outline.
  pPoly->SetSelected(TRUE);
  CDrawCanvas selected(16, 12);
  selected.Fill(GREY);
  m_pDraw->DrawLayer(selected.DC(), pZoom, m_pLayer);
  const RECT r = selected.Extent(WHITE);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.top, 1);
  EXPECT_EQ(r.right, 14);
  EXPECT_EQ(r.bottom, 10);
  EXPECT_EQ(selected.At(12, 4), RED);
  pZoom->Release();

  // A board unit per pixel: the default hatch (0.5 wide, 2 apart) would want a pattern bitmap
  // 7500 pixels square; it keeps its proportions at a 256-pixel period instead, here two
  // 51-pixel lines between the two sides of the outline.
  IZoom* pDeep = MakeZoom(600, 200, 1.0);
  Poly({10, 60, 590, 140}, 700);
  SetDepths({{500, 0, 0, RED}, {700, 1, 1, RED}});
  m_pDraw->SetMillFillLine(500, 2000);
  CDrawCanvas deep(600, 200);
  deep.Fill(GREY);
  m_pDraw->DrawLayer(deep.DC(), pDeep, m_pLayer);
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < 600; x++) {
    if (deep.At(x, 100) != RED) continue;
    if (runs.empty() || runs.back().second != x - 1) runs.push_back({x, x});
    runs.back().second = x;
  }
  const std::vector<std::pair<int, int>> expected = {{0, 35}, {102, 152}, {358, 408}, {565, 599}};
  EXPECT_EQ(runs, expected);
  pDeep->Release();
}

TEST_F(DrawMillTest, DepthStylesComeFromTheLayerTheEngineOrThePaletteAndHiddenDepthsStayAway) {
  // Depths 100 and 0 have no style anywhere and take the first two automatic ones (horizontal
  // and vertical hatches); 300 takes the engine's cross; the layer hides 200. Through-milling
  // comes last.
  IZoom* pZoom = MakeZoom(40, 12);
  Poly({1000, 1000, 9000, 11000}, 100);
  Poly({11000, 1000, 19000, 11000}, 200);
  Poly({21000, 1000, 29000, 11000}, 300);
  Poly({31000, 1000, 39000, 11000}, 0);
  SetDepths({{200, 0, 0, DARK_BLUE}});
  CArray<int, int> z, colors;
  CByteArray fill;
  z.Add(300);
  fill.Add(4);
  colors.Add(static_cast<int>(DARK_GREEN));
  m_pDraw->SetMillZStyleTable(z, fill, colors);
  m_pDraw->SetMillFillLine(1000, 0);
  CDrawCanvas canvas(40, 12);
  canvas.Fill(GREY);
  m_pDraw->DrawLayer(canvas.DC(), pZoom, m_pLayer);
  constexpr COLORREF FIRST = 0x0000FF;
  constexpr COLORREF SECOND = 0x5BADFF;
  struct {
    int x, y;
    COLORREF cr;
  } pixels[] = {{1, 5, FIRST},   {4, 3, FIRST},   {4, 5, GREY},    {11, 5, GREY},
                {14, 8, GREY},   {21, 5, DARK_GREEN},  {24, 3, DARK_GREEN},  {28, 5, DARK_GREEN},
                {22, 5, GREY},   {31, 5, SECOND}, {36, 5, SECOND}, {34, 5, GREY},
                {34, 8, GREY}};
  for (const auto& p : pixels) EXPECT_EQ(canvas.At(p.x, p.y), p.cr) << p.x << "," << p.y;

  // Mill areas carry no nets: browsing shows none of them.
  m_pDraw->SetBrowseNet(3);
  CDrawCanvas browsed(40, 12);
  browsed.Fill(GREY);
  m_pDraw->DrawLayer(browsed.DC(), pZoom, m_pLayer);
  m_pDraw->SetBrowseNetMode(0);
  EXPECT_EQ(browsed.Count(GREY, {0, 0, 40, 12}), 40 * 12);
  pZoom->Release();
}

TEST_F(DrawMillTest, LegendBoxesRunInRowsAndColumnsTurnedByTheLegendAngle) {
  // Three depths; two boxes per row 20 units apart, rows 10 apart; 4 x 2 pixel boxes (too low
  // for labels). The polygons themselves lie far outside the view.
  IZoom* pZoom = MakeZoom(60, 40);
  Poly({900000, 0, 901000, 1000}, 300);
  Poly({900000, 0, 901000, 1000}, 100);
  Poly({900000, 0, 901000, 1000}, 0);
  const COLORREF colors[] = {RED, DARK_GREEN, DARK_BLUE};
  SetDepths({{100, 1, 0, RED}, {300, 1, 0, DARK_GREEN}, {0, 1, 0, DARK_BLUE}});
  m_pDraw->SetMillFillLine(1000, 0);
  struct {
    int nAngle;
    POINT start;
    RECT boxes[3];
  } cases[] = {
      // Along x by columns, downwards by rows.
      {0, {2000, 38000}, {{2, 2, 6, 4}, {22, 2, 26, 4}, {2, 12, 6, 14}}},
      // Turned a quarter: columns go up, rows to the right.
      {90, {10000, 5000}, {{10, 31, 12, 35}, {10, 11, 12, 15}, {20, 31, 22, 35}}},
      // Turned half round: columns go left, rows up.
      {180, {50000, 5000}, {{46, 33, 50, 35}, {26, 33, 30, 35}, {46, 23, 50, 25}}},
  };
  for (const auto& c : cases) {
    IMillZBrushRemark* pLegend = Legend(c.start, {4000, 2000}, 10000, 1000, 1, 2, 20000);
    pLegend->SetAngle(c.nAngle);
    CDrawCanvas canvas(60, 40);
    canvas.Fill(GREY);
    m_pDraw->DrawLayer(canvas.DC(), pZoom, m_pLayer);
    for (int p = 0; p < 3; p++) {
      const RECT r = canvas.Extent(colors[p]);
      const RECT& e = c.boxes[p];
      EXPECT_TRUE(r.left == e.left && r.top == e.top && r.right == e.right &&
                  r.bottom == e.bottom)
          << c.nAngle << " box " << p << ": " << r.left << "," << r.top << " " << r.right << ","
          << r.bottom;
    }
    pLegend->SetDeleted(TRUE);
  }
  pZoom->Release();
}

TEST_F(DrawMillTest, LegendLabelFollowsTheBoxInTheLegendUnit) {
  // A 10-pixel box from (2, 10) down; the label starts 2 pixels after it, 10 pixels high.
  struct {
    int nUnit;
    int nZ;
    const char* pszText;
  } cases[] = {{0, 50000, "0.500Inch"}, {1, 39370, "10.0mm"}, {2, 1234, "12.34mil"},
               {1, 0, "Mill through"}};
  IZoom* pZoom = MakeZoom(120, 24);
  for (const auto& c : cases) {
    m_pLayer->RemoveAll();
    Poly({900000, 0, 901000, 1000}, c.nZ);
    SetDepths({{c.nZ, 1, 0, RED}});
    Legend({2000, 14000}, {4000, 10000}, 12000, 2000, c.nUnit, 1, 0);
    CDrawCanvas canvas(120, 24);
    m_pDraw->DrawLayer(canvas.DC(), pZoom, m_pLayer);

    CDrawCanvas expected(120, 24);
    CFont font;
    font.CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    CDC* pDC = expected.DC();
    CFont* pOld = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RED);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(8, 10, CString(c.pszText));
    pDC->SelectObject(pOld);
    const std::string sLabel = canvas.Mask({{0, '.'}, {RED, '#'}});
    const std::string sExpected = expected.Mask({{0, '.'}, {RED, '#'}});
    // The box takes columns 2 to 6; the rest of every row is the label.
    for (int y = 0; y < 24; y++) {
      EXPECT_EQ(sLabel.substr(y * 121 + 7, 113), sExpected.substr(y * 121 + 7, 113))
          << c.pszText << " row " << y;
    }
    EXPECT_GT(expected.Count(RED, {8, 0, 120, 24}), 20) << c.pszText;
  }
  pZoom->Release();
}

TEST_F(DrawMillTest, ToolPathsShowInTheOutlineStylesAndLiftAtPenUps) {
  // Tool 1 is 4 pixels wide, tool 2 (the accurate one) 2 pixels.
  IZoom* pZoom = MakeZoom(40, 20);
  IMillPoly* pPoly = Poly({2000, 2000, 38000, 18000}, 100);
  const POINT path[] = {{6000, 10000}, {26000, 10000}, {IMath::PEN_UP, IMath::PEN_UP},
                        {6000, 4000}, {20000, 4000}};
  pPoly->SetPath(path, 5);
  const POINT accurate[] = {{32000, 3000}, {32000, 17000}};
  pPoly->SetAccuratePath(accurate, 2);
  pPoly->SetAccurateTool(2);
  SetDepths({{100, 1, 0, RED}});
  constexpr COLORREF HALF = 0x00007F;
  struct {
    int nStyle;
    int nShowPath;
    COLORREF crCentre, crBeside, crJoin, crAccurateBeside;
  } cases[] = {
      // Wide halved track with its centre line in the full colour; the accurate path dotted.
      {1, 1, RED, HALF, GREY, HALF},
      // Thin: one pixel in the halved colour.
      {2, 1, HALF, GREY, GREY, GREY},
      {1, 0, GREY, GREY, GREY, GREY},
  };
  for (const auto& c : cases) {
    m_pDraw->SetLineWidthStyle(c.nStyle);
    m_pDraw->SetShowMillPath(c.nShowPath);
    CDrawCanvas canvas(40, 20);
    canvas.Fill(GREY);
    m_pDraw->DrawLayer(canvas.DC(), pZoom, m_pLayer);
    EXPECT_EQ(canvas.At(15, 10), c.crCentre) << c.nStyle << c.nShowPath;
    EXPECT_EQ(canvas.At(15, 9), c.crBeside) << c.nStyle << c.nShowPath;
    EXPECT_EQ(canvas.At(15, 12), GREY) << c.nStyle << c.nShowPath;
    EXPECT_EQ(canvas.At(15, 16), c.crCentre) << c.nStyle << c.nShowPath;
    // Nothing joins the end of the first run to the start of the second.
    EXPECT_EQ(canvas.At(16, 13), c.crJoin) << c.nStyle << c.nShowPath;
    EXPECT_EQ(canvas.At(31, 6), c.crAccurateBeside) << c.nStyle << c.nShowPath;
    // The outline in the depth colour, hollow.
    EXPECT_EQ(canvas.At(2, 10), RED) << c.nStyle << c.nShowPath;
    EXPECT_EQ(canvas.At(4, 5), GREY) << c.nStyle << c.nShowPath;
  }
  // The accurate path of style 1 mixes dots of the full colour into its halved track.
  m_pDraw->SetLineWidthStyle(1);
  m_pDraw->SetShowMillPath(1);
  CDrawCanvas dotted(40, 20);
  dotted.Fill(GREY);
  m_pDraw->DrawLayer(dotted.DC(), pZoom, m_pLayer);
  const RECT column = {32, 3, 33, 17};
  EXPECT_GT(dotted.Count(RED, column), 1);
  EXPECT_GT(dotted.Count(HALF, column), 1);
  pZoom->Release();
}

TEST_F(DrawMillTest, PrintedLayerIsTheScreenImageWithoutWhite) {
  IZoom* pZoom = MakeZoom(40, 20);
  IMillPoly* pPoly = Poly({2000, 2000, 38000, 18000}, 100);
  const POINT hole[] = {{10000, 6000}, {20000, 6000}, {20000, 14000}, {10000, 14000}};
  pPoly->AddVoid(hole, 4);
  Poly({24000, 4000, 36000, 16000}, 200);
  SetDepths({{100, 1, 0, RED}, {200, 1, 4, DARK_GREEN}});
  m_pDraw->SetMillFillLine(1000, 3000);
  constexpr COLORREF PAPER = 0x123456;
  CDrawCanvas screen(40, 20);
  screen.Fill(PAPER);
  m_pDraw->DrawLayer(screen.DC(), pZoom, m_pLayer);
  CDrawCanvas printer(40, 20);
  printer.Fill(PAPER);
  printer.DC()->m_bPrinting = TRUE;
  m_pDraw->DrawLayer(printer.DC(), pZoom, m_pLayer);
  const std::vector<std::pair<COLORREF, char>> legend = {
      {PAPER, '.'}, {RED, 'r'}, {DARK_GREEN, 'g'}, {WHITE, 'W'}, {0, 'K'}};
  const std::string sPrinted = printer.Mask(legend);
  EXPECT_EQ(sPrinted, screen.Mask(legend));
  EXPECT_EQ(sPrinted.find_first_of("WK?"), std::string::npos) << sPrinted;
  EXPECT_EQ(printer.At(15, 10), PAPER);
  pZoom->Release();
}

TEST_F(DrawMillTest, HitTestsCoverTheOutlineOnly) {
  const POINT triangle[] = {{0, 0}, {10000, 0}, {0, 10000}};
  IMillPoly* pPoly = m_pLayer->AddMillPoly();
  pPoly->SetOutline(triangle, 3, 1, 100);
  IMillPoly* pEmpty = m_pLayer->AddMillPoly();
  struct {
    IMillPoly* pPoly;
    POINT pt;
    int nExpected;
  } cases[] = {{pPoly, {2000, 2000}, IDraw::DISTANCE_INSIDE},
               {pPoly, {0, 0}, IDraw::DISTANCE_INSIDE},
               {pPoly, {9000, 9000}, -1},
               {pPoly, {20000, 0}, -1},
               {pEmpty, {0, 0}, -1}};
  for (const auto& c : cases) {
    POINT pt = c.pt;
    EXPECT_EQ(m_pDraw->PtInMillFeature(&pt, c.pPoly, m_pLayer), c.nExpected)
        << pt.x << "," << pt.y;
  }
}

TEST_F(DrawMillTest, QueriesAndSelectionsPassHiddenDepthsAndCompareTools) {
  SetDrawKeyStateSource([](int) -> SHORT { return 0; });
  IMillPoly* a = Poly({0, 0, 10000, 10000}, 100, 1);
  IMillPoly* b = Poly({20000, 0, 30000, 10000}, 200, 1);
  IMillPoly* c = Poly({40000, 0, 50000, 10000}, 100, 2);
  IMillPoly* d = Poly({60000, 0, 70000, 10000}, 300, 1);
  IColorLine* pLine = GetICreateGraphicObj()->CreateColorLine();
  pLine->Set({0, 20000}, {70000, 20000}, 0, RED);
  m_pLayer->AddRemark(pLine);
  SetDepths({{200, 0, 0, DARK_BLUE}});

  struct {
    POINT pt;
    IFeature* pExpected;
  } queries[] = {{{5000, 5000}, a}, {{25000, 5000}, nullptr}, {{35000, 20500}, pLine}};
  for (const auto& q : queries) {
    IDraw::PT_OBJ_INFO info;
    POINT pt = q.pt;
    m_pDraw->QueryPoint(m_pBoard, &pt, FALSE, &info);
    EXPECT_EQ(info.pObject, q.pExpected) << pt.x;
  }
  m_pDraw->SetBrowseNet(1);
  IDraw::PT_OBJ_INFO browsed;
  POINT pt = {5000, 5000};
  EXPECT_FALSE(m_pDraw->QueryPoint(m_pBoard, &pt, FALSE, &browsed));
  m_pDraw->SetBrowseNetMode(0);

  // A point with the same code takes every visible polygon of the tool.
  RECT dirty;
  EXPECT_TRUE(m_pDraw->SelectAtPoint(m_pBoard, {5000, 5000}, nullptr, nullptr, FALSE, TRUE,
                                     &dirty));
  EXPECT_TRUE(a->IsSelected() && d->IsSelected());
  EXPECT_FALSE(b->IsSelected() || c->IsSelected());
  EXPECT_EQ(dirty.left, 0);
  EXPECT_EQ(dirty.right, 70000);

  EXPECT_TRUE(m_pDraw->SelectByDCode(m_pBoard, 2, nullptr, nullptr, &dirty));
  EXPECT_TRUE(c->IsSelected());
  EXPECT_FALSE(a->IsSelected() || b->IsSelected() || pLine->IsSelected());

  const POINT area[] = {{15000, -1000}, {35000, -1000}, {35000, 11000}, {15000, 11000}};
  m_pDraw->SelectInPolygon(m_pBoard, area, 4, nullptr, nullptr, FALSE, &dirty);
  EXPECT_FALSE(b->IsSelected());

  EXPECT_TRUE(m_pDraw->SelectInRect(m_pBoard, {-1000, -1000, 80000, 30000}, nullptr, nullptr,
                                    FALSE, &dirty));
  EXPECT_TRUE(a->IsSelected() && c->IsSelected() && d->IsSelected() && pLine->IsSelected());
  EXPECT_FALSE(b->IsSelected());

  // Hidden polygons that are selected are still collected and cleared.
  b->SetSelected(TRUE);
  CPtrArray features;
  int nCount = 0;
  EXPECT_TRUE(m_pDraw->GetSelectedFeatures(m_pBoard, FALSE, &features, nullptr, &nCount,
                                           nullptr));
  EXPECT_EQ(nCount, 5);
  EXPECT_TRUE(m_pDraw->ClearSelection(m_pBoard, &dirty));
  EXPECT_FALSE(a->IsSelected() || b->IsSelected() || c->IsSelected() || d->IsSelected() ||
               pLine->IsSelected());
  SetDrawKeyStateSource(nullptr);
}
