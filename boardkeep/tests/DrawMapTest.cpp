// Wiring-map drawing on a side layer: nails, the unmapped colour, simple mode, map lines with
// the test-type flags and the show range, and labels in their tips.
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/IText.h>
#include <boardkeep/IVectorFont.h>
#include <gtest/gtest.h>

#include "DrawCanvas.h"
#include "model/text/DocumentFont.h"

using bktest::CDrawCanvas;
using bktest::MakeZoom;

namespace {

// Draws a small side-layer map into an 80 x 60 pixel canvas and checks nails, lines, labels,
// leaders and texts by counting pixels of known colours. Each kind gets a colour of its own, so a
// count tells which part drew a pixel. The usual path is to add points and lines to m_pMap, set
// switches on m_pDraw, call Draw on a fresh canvas and look at fixed rectangles; some tests ask
// IsMapLineShown or IsProbeShown instead. One pixel is 1000 units and y is turned over, so (20000,
// 20000) lands on pixel (20, 40).
constexpr COLORREF MAP_POINT = 0x30A0E0;
constexpr COLORREF UNMAPPED = 0x2020F0;
constexpr COLORREF MAP_LINE = 0x40F040;
constexpr COLORREF MAP_TEXT = 0xF0F000;
constexpr COLORREF LEADER = 0xA000A0;
constexpr RECT MAP_CANVAS = {0, 0, 80, 60};

// Holds one visible side layer whose pads and lines are absent unless a test adds them, so the
// pixels come from the map.
class DrawMapTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    m_pDraw->SetBrowseNetMode(0);
    // Pixels are compared with exact colour values, so nothing may be mixed with what lies below
    // it.
    m_pDraw->SetDrawTransparent(FALSE);
    m_pDraw->SetComponentVisible(FALSE);
    m_pDraw->SetPartNameVisible(FALSE);
    m_pDraw->SetMapVisible(TRUE);
    m_pDraw->SetMapTextColorSection(0);  // plain colours unless a test turns sections on
    m_pDraw->SetUnMapPtColor(UNMAPPED);
    // Index 0 is the line type that IsMapLineShown reports for the plain lines drawn here.
    m_pDraw->SetMapLineColor(0, MAP_LINE);
    m_pDraw->SetMapTextColor(MAP_TEXT);
    m_pDraw->SetMapTextLineColor(LEADER);
    m_pRoot = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
    ASSERT_NE(m_pRoot, nullptr);
    m_pTop = dynamic_cast<IIctPhysicLayer*>(
        m_pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    ASSERT_NE(m_pTop, nullptr);
    m_pTop->SetLayerType(LAYER_TYPE_TOP);
    m_pTop->SetVisible(TRUE);
    m_pTop->AddLogicLayer()->SetPolarity(1);
    m_pMap = m_pTop->GetMapManager();
  }
  void TearDown() override {
    m_pRoot->Release();
    m_pDraw->Release();
  }

  /// A free test point of the map, 8 pixels across; with a tip it counts as mapped.
  IMapPt* AddPoint(POINT pos, int nNumber, BOOL bTip) {
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetPosition(pos);  // clears the style block: first
    pPt->SetFreeNumberKind(MAP_NUMBER_TEST);
    pPt->SetNumber(nNumber);
    pPt->SetSymbolSize(8000);
    pPt->SetColor(MAP_POINT);
    if (bTip) {
      // The tip lies above the nail: a point at y = 20000 gets one from 28000 to 36000, which is
      // rows 32 to 24 on screen.
      const RECT tip = {pos.x - 6000, pos.y + 8000, pos.x + 6000, pos.y + 16000};
      pPt->SetTipRect(&tip);
    }
    m_pMap->AddMapPt(pPt);
    return pPt;
  }

  // Draws the whole document once. Pixels stay on a canvas, so a changed setting needs a new
  // canvas to be seen by itself.
  void Draw(CDrawCanvas& canvas) {
    IZoom* pZoom = MakeZoom(80, 60);
    canvas.DC()->SetBkColor(0);
    m_pDraw->DrawLayers(canvas.DC(), pZoom, m_pRoot, nullptr);
    pZoom->Release();
  }

  IDraw* m_pDraw = nullptr;
  IIctGraphicData* m_pRoot = nullptr;
  IIctPhysicLayer* m_pTop = nullptr;
  IMapManager* m_pMap = nullptr;
};

}  // namespace

TEST_F(DrawMapTest, NailsInTheirColourUnmappedOnesInTheUnmappedColour) {
  // Turns labels and leaders off, which leaves the nail circles alone on the canvas.
  m_pDraw->SetNailTextVisible(FALSE);
  AddPoint({20000, 20000}, 1, TRUE);
  AddPoint({60000, 20000}, 2, FALSE);
  CDrawCanvas canvas(80, 60);
  Draw(canvas);
  // Circles of radius 4 round (20, 40) and (60, 40).
  EXPECT_EQ(canvas.At(24, 40), MAP_POINT);
  EXPECT_EQ(canvas.At(64, 40), UNMAPPED);
  // The second point was given the map point colour too; lacking a tip, it must not show it.
  EXPECT_EQ(canvas.Count(MAP_POINT, {40, 0, 80, 60}), 0);

  m_pDraw->SetMapSimpleMode(TRUE);
  CDrawCanvas simple(80, 60);
  Draw(simple);
  // Simple mode drops the mapped nails and keeps the unmapped ones, which still need work on the
  // map.
  EXPECT_EQ(simple.Count(MAP_POINT, MAP_CANVAS), 0);
  EXPECT_EQ(simple.At(64, 40), UNMAPPED);

  m_pDraw->SetMapSimpleMode(FALSE);
  // The second argument picks lines (TRUE) or nails (FALSE) and the third is the new state, so
  // this call hides the nails of the test type.
  m_pDraw->SetProbeTypeVisible(MAP_NUMBER_TEST, FALSE, FALSE);
  CDrawCanvas hidden(80, 60);
  Draw(hidden);
  EXPECT_EQ(hidden.Count(MAP_POINT, MAP_CANVAS) + hidden.Count(UNMAPPED, MAP_CANVAS), 0);
}

TEST_F(DrawMapTest, PressBarNailCarriesItsSafetyRing) {
  constexpr COLORREF BAR = 0x8040F0;
  m_pDraw->SetNailTextVisible(FALSE);
  m_pDraw->SetViewerMode(TRUE);  // the probe itself is not drawn with the map
  IProbe* pProbe = m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, 0, {40000, 30000});
  IMapPt* pPt = AddPoint({40000, 30000}, 1, TRUE);
  // The ring's size and colour come from the probe's type, so the point has to be tied to the
  // probe.
  pPt->SetTargetObject(pProbe);
  // Nail radius 4 pixels; the ring runs half the 8000 spacing further out, at radius 8.
  const RECT ring = {47, 28, 50, 33};
  // The ring needs class 3 and shape 3 together; the other two cases change one of them each.
  const struct {
    int nClass, nShape;
    BOOL bRing;
  } cases[] = {{3, 3, TRUE}, {3, 0, FALSE}, {1, 3, FALSE}};
  for (const auto& c : cases) {
    PROBE_TYPE_ENTRY entry;
    entry.sName = "BAR";
    entry.crColor = BAR;
    entry.nShape = c.nShape;
    entry.nSize = 8000;
    entry.nProbeSpacing = 8000;
    entry.nAssistTestType = static_cast<BYTE>(c.nClass);
    // Replaces the type the existing probe refers to, so each pass draws the same probe with new
    // values.
    m_pRoot->GetProbeDB()->SetProbeType(PROBE_KIND_ASSIST, 0, &entry);
    CDrawCanvas canvas(80, 60);
    Draw(canvas);
    EXPECT_EQ(canvas.Count(BAR, ring) > 0, c.bRing) << c.nClass << " " << c.nShape;
    // The ring ends at about x = 48, so a pixel from 52 on would mean that the spacing was counted
    // too large.
    EXPECT_EQ(canvas.Count(BAR, {52, 0, 80, 60}), 0);
  }
}

TEST_F(DrawMapTest, MapLineFollowsItsFlagsAndTheShowRange) {
  m_pDraw->SetNailTextVisible(FALSE);
  IMapPt* pA = AddPoint({20000, 30000}, 3, TRUE);
  IMapPt* pB = AddPoint({60000, 30000}, 7, TRUE);
  IMapLine* pLine = GetICreateGraphicObj()->CreateMapLine();
  pLine->SetEnds(pA, pB);
  m_pMap->AddMapLine(pLine);
  // Lies between the two nail circles, which end at x = 24 and begin at x = 56, so only the line
  // can colour it.
  const RECT middle = {30, 28, 50, 33};
  CDrawCanvas shown(80, 60);
  Draw(shown);
  // The right edge is not counted: columns 30 to 49 of a line one pixel thick give 20.
  EXPECT_EQ(shown.Count(MAP_LINE, middle), 20);

  COLORREF cr = 0;
  int nType = -1;
  // The start values 0 and -1 differ from the expected ones, so the checks below prove that both
  // outputs were written.
  EXPECT_TRUE(m_pDraw->IsMapLineShown(pLine, FALSE, &cr, &nType));
  EXPECT_EQ(cr, MAP_LINE);
  EXPECT_EQ(nType, 0);
  int nFrom = 1;
  int nTo = 5;  // the second end (7) lies outside
  m_pDraw->SetShowRange(TRUE, &nFrom, &nTo);
  // A line needs both ends in the range: 3 lies within 1 to 5, but 7 does not, and that is enough
  // to hide it.
  EXPECT_FALSE(m_pDraw->IsMapLineShown(pLine, FALSE, nullptr, nullptr));
  CDrawCanvas ranged(80, 60);
  Draw(ranged);
  EXPECT_EQ(ranged.Count(MAP_LINE, middle), 0);
  EXPECT_TRUE(m_pDraw->IsProbeShown(pA, FALSE));
  EXPECT_FALSE(m_pDraw->IsProbeShown(pB, FALSE));
  m_pDraw->SetShowRange(FALSE, nullptr, nullptr);

  // With TRUE as the second argument the switch acts on the lines of the type, not on its nails.
  m_pDraw->SetProbeTypeVisible(MAP_NUMBER_TEST, TRUE, FALSE);
  EXPECT_FALSE(m_pDraw->IsMapLineShown(pLine, FALSE, nullptr, nullptr));
  // A unit is drawn: points without target probes are not in it.
  m_pDraw->SetProbeTypeVisible(MAP_NUMBER_TEST, TRUE, TRUE);
  EXPECT_FALSE(m_pDraw->IsMapLineShown(pLine, TRUE, nullptr, nullptr));
  EXPECT_FALSE(m_pDraw->IsProbeShown(pA, TRUE));
}

TEST_F(DrawMapTest, LabelInItsTipWithALeaderFromTheNail) {
  AddPoint({40000, 20000}, 12, TRUE);
  CDrawCanvas canvas(80, 60);
  Draw(canvas);
  // Tip from (34, 32) to (46, 24) on screen, above the nail at (40, 40).
  const RECT text = canvas.Extent(MAP_TEXT);
  // Guards the bounds below, which would say nothing about a label that was not drawn at all.
  ASSERT_GE(text.right, text.left);
  EXPECT_GE(text.left, 34);
  EXPECT_LE(text.right, 46);
  EXPECT_GE(text.top, 24);
  EXPECT_LE(text.bottom, 32);
  // Covers the gap between the tip's lower edge at y = 32 and the top of the nail's circle at y =
  // 36.
  EXPECT_GT(canvas.Count(LEADER, {38, 32, 43, 37}), 0);
  m_pDraw->SetNailTextVisible(FALSE);
  CDrawCanvas without(80, 60);
  Draw(without);
  EXPECT_EQ(without.Count(MAP_TEXT, MAP_CANVAS) + without.Count(LEADER, MAP_CANVAS), 0);
}

TEST_F(DrawMapTest, StepTextFilledWithThePartNumberInItsOwnColour) {
  constexpr COLORREF STEP = 0x10E0A0;
  IVectorFont* pFonts = GetICreateGraphicObj()->CreateVectorFont();
  pFonts->Load();
  SetDocumentVectorFont(pFonts);
  IText* pText = GetICreateGraphicObj()->CreateText();
  const POINT at = {10000, 20000};
  // The text holds a placeholder that is replaced when it is drawn, so one text can show different
  // part numbers.
  pText->Set("<PN>", &at, 20000, 2000, 0, 0, 0, 0, 0);
  pText->SetColor(STEP);
  m_pMap->AddStepText(pText);
  CDrawCanvas empty(80, 60);
  Draw(empty);
  EXPECT_EQ(empty.Count(STEP, MAP_CANVAS), 0);  // no part number: an empty text
  m_pDraw->SetStepPartNumber("X7");
  CDrawCanvas filled(80, 60);
  Draw(filled);
  EXPECT_GT(filled.Count(STEP, MAP_CANVAS), 10);
  CString sTemplate;
  EXPECT_EQ(*pText->GetText(&sTemplate), "<PN>");  // the map's own text keeps its template
  // Cleared before the release, so the document is not left with a released font.
  SetDocumentVectorFont(nullptr);
  pFonts->Release();
}

TEST_F(DrawMapTest, LinksJoinTheFirstTestPointOfTheNet) {
  constexpr COLORREF SECOND = 0x8080F0;
  constexpr COLORREF ASSIST = 0xF08080;
  m_pDraw->SetNailTextVisible(FALSE);
  m_pDraw->SetSecondTpLineColor(SECOND);
  m_pDraw->SetMapAssistLinkColor(ASSIST);
  m_pDraw->SetSecondMapLineVisible(TRUE);
  m_pDraw->SetMapAssistLinkVisible(TRUE);
  m_pTop->GetDCodeManager()->AddCircle(2000, 10, 0);
  // The pads differ in their kind, 0 and 2, and share a net; the second link runs between them.
  for (const auto& [x, nKind] : {std::pair<LONG, int>{20000, 0}, {60000, 2}}) {
    IPad* pPad = m_pTop->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode({x, 30000}, 10);
    const POINT tp = {x, 30000};
    pPad->SetTestPoint(&tp);  // the kind belongs to the test point: first
    pPad->SetExtInt(nKind);
    pPad->SetNet(5);
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetOwner(pPad, {x, 30000});
    // The pad of kind 0 gets number 4, the number the assist point below carries.
    pPt->SetNumber(x == 20000 ? 4 : 9);
    m_pMap->AddMapPt(pPt);
  }
  // A second-list point without a pad links by its number.
  IMapPt* pAssist = GetICreateGraphicObj()->CreateMapPt();
  pAssist->SetPosition({20000, 10000});
  pAssist->SetFreeNumberKind(MAP_NUMBER_TEST);
  pAssist->SetNumber(4);
  // Goes into the second list, which is where the assist link starts: from (20, 50) up to the nail
  // of number 4 at (20, 30).
  m_pMap->AddMapPt2(pAssist);
  CDrawCanvas canvas(80, 60);
  Draw(canvas);
  // The net's link crosses this area at y = 30 over 20 columns, clear of both nails.
  EXPECT_GT(canvas.Count(SECOND, {30, 29, 50, 32}), 15);
  EXPECT_GT(canvas.Count(ASSIST, {18, 38, 23, 48}), 5);
  m_pDraw->SetSecondMapLineVisible(FALSE);
  m_pDraw->SetMapAssistLinkVisible(FALSE);
  CDrawCanvas without(80, 60);
  Draw(without);
  EXPECT_EQ(without.Count(SECOND, MAP_CANVAS) + without.Count(ASSIST, MAP_CANVAS), 0);
}

TEST_F(DrawMapTest, SectionsColourLinesLabelsAndNailsByNumber) {
  m_pDraw->SetMapTextColorSection(1);
  m_pDraw->SetMapTextSectionEqual(1);
  // Index -1 sets the one length shared by all sections when they are equal. With length 10,
  // number n falls in section (n - 1) / 10.
  m_pDraw->SetMapTextSectionLength(-1, 10);
  m_pDraw->SetMapTextSectionColor(0, 0x0101F1);
  m_pDraw->SetMapTextSectionColor(1, 0x02F102);
  IMapPt* pA = AddPoint({20000, 30000}, 10, TRUE);  // numbers 1-10: section 0
  IMapPt* pB = AddPoint({60000, 30000}, 11, TRUE);  // 11-20: section 1
  IMapLine* pLine = GetICreateGraphicObj()->CreateMapLine();
  pLine->SetEnds(pA, pB);
  m_pMap->AddMapLine(pLine);
  COLORREF cr = 0;
  ASSERT_TRUE(m_pDraw->IsMapLineShown(pLine, FALSE, &cr, nullptr));
  // The ends lie in different sections, and the line takes that of its first end: number 10 gives
  // (10 - 1) / 10 = 0.
  EXPECT_EQ(cr, 0x0101F1u);
  int nFrom = 0;
  // Both ends lie within 0 to 100, so the line stays shown and the range changes nothing but its
  // colour.
  int nTo = 100;
  m_pDraw->SetShowRange(TRUE, &nFrom, &nTo);
  ASSERT_TRUE(m_pDraw->IsMapLineShown(pLine, FALSE, &cr, nullptr));
  EXPECT_EQ(cr, MAP_LINE);  // no sections while the show range is on
  m_pDraw->SetShowRange(FALSE, nullptr, nullptr);

  m_pDraw->SetNailSectionColor(1);
  CDrawCanvas canvas(80, 60);
  Draw(canvas);
  // Pixel 64 is the right edge of the circle round (60, 30).
  EXPECT_EQ(canvas.At(64, 30), 0x02F102u);  // the second nail in its section colour
  // The labels are drawn in their section colours as well, so the plain text colour must not
  // appear.
  EXPECT_EQ(canvas.Count(MAP_TEXT, MAP_CANVAS), 0);
}

// Unequal sections follow one another from section 0 and repeat after their total; lengths of
// any size (a damaged settings record can hold them) cost nothing to look up.
TEST_F(DrawMapTest, UnequalSectionsRepeatAfterTheirTotal) {
  m_pDraw->SetMapTextColorSection(1);
  m_pDraw->SetMapTextSectionEqual(0);
  // Gives each of the 20 sections a different colour, so the colour found names the section that
  // was chosen.
  for (int s = 0; s < 20; ++s) m_pDraw->SetMapTextSectionColor(s, 0x010000u * (s + 1));
  struct CASE {
    int anLength[3];
    int nNumber;
    int nSection;
  };
  // With lengths 3, 0 and 2 the total is 5: numbers 1 to 3 are section 0, 4 and 5 are section 2,
  // and 6 starts again at section 0. Empty and negative lengths take no numbers. In the last cases
  // the total of 5 and 0x7FFFFFFF does not fit a 32-bit int, yet the number must still land in
  // section 1.
  const CASE cases[] = {
      {{3, 0, 2}, 1, 0},          {{3, 0, 2}, 3, 0},          {{3, 0, 2}, 4, 2},
      {{3, 0, 2}, 6, 0},          {{3, -7, 2}, 4, 2},         {{5, 0x7FFFFFFF, 0}, 6, 1},
      {{5, 0x7FFFFFFF, 0}, 0x7FFFFFFF, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.anLength[0] << "," << c.anLength[1] << "," << c.anLength[2] << " number "
                                    << c.nNumber);
    // Sections beyond the third are set to 0, so they add nothing to the total.
    for (int s = 0; s < 20; ++s) m_pDraw->SetMapTextSectionLength(s, s < 3 ? c.anLength[s] : 0);
    // Has to follow the new lengths and come before the lookup, which works from the sections
    // built here.
    m_pDraw->BuildMapTextSections();
    IMapPt* pA = AddPoint({20000, 30000}, c.nNumber, TRUE);
    // Both ends carry the same number, so it does not matter which of them decides the colour.
    IMapPt* pB = AddPoint({60000, 30000}, c.nNumber, TRUE);
    IMapLine* pLine = GetICreateGraphicObj()->CreateMapLine();
    pLine->SetEnds(pA, pB);
    m_pMap->AddMapLine(pLine);
    COLORREF cr = 0;
    ASSERT_TRUE(m_pDraw->IsMapLineShown(pLine, FALSE, &cr, nullptr));
    EXPECT_EQ(cr, 0x010000u * (c.nSection + 1));
  }
}

TEST_F(DrawMapTest, UnfinishedLinesAndLeadersDottedOnScreenAndLeftOffPaper) {
  // The printing cases look for the same colours as the screen cases, so printing has to keep
  // colours.
  m_pDraw->SetColorPrint(TRUE);
  // These two points have no tips and so no leaders, which leaves the labelled point's leader as
  // the only one.
  IMapPt* pA = AddPoint({20000, 30000}, 3, FALSE);
  IMapPt* pB = AddPoint({60000, 30000}, 7, FALSE);
  IMapLine* pLine = GetICreateGraphicObj()->CreateMapLine();
  pLine->SetEnds(pA, pB);
  m_pMap->AddMapLine(pLine);
  // A labelled point whose leader runs up from its nail at (40, 55) to its tip at (40, 47).
  IMapPt* pLabelled = AddPoint({40000, 5000}, 12, TRUE);
  const RECT line = {30, 28, 50, 33};
  const RECT leader = {38, 48, 43, 56};
  enum { SOLID, DOTTED, NONE };
  struct CASE {
    BOOL bFinished;
    BOOL bPrinting;
    int nLook;
  };
  const CASE cases[] = {
      {TRUE, FALSE, SOLID}, {FALSE, FALSE, DOTTED}, {TRUE, TRUE, SOLID}, {FALSE, TRUE, NONE}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "finished " << c.bFinished << " printing " << c.bPrinting);
    pLine->SetFlag(static_cast<BYTE>(c.bFinished));
    // The line and the leader each have a flag of their own; both are set alike, so one row of the
    // table describes both.
    pLabelled->SetFlag53(static_cast<BYTE>(c.bFinished));
    CDrawCanvas canvas(80, 60);
    canvas.DC()->m_bPrinting = c.bPrinting;
    Draw(canvas);
    // Every pixel of the line and the leader lies on their one-pixel paths.
    const int nLine = canvas.Count(MAP_LINE, line);
    const int nLeader = canvas.Count(LEADER, leader);
    // Counts again in a strip one pixel high; an equal number means nothing was drawn beside the
    // path.
    EXPECT_EQ(canvas.Count(MAP_LINE, {30, 30, 50, 31}), nLine);
    EXPECT_EQ(canvas.Count(LEADER, {40, 48, 41, 56}), nLeader);
    if (c.nLook == SOLID) {
      EXPECT_EQ(nLine, 20);
      // Rows 48 to 55 of the leader give 8 pixels, as the lower edge at 56 is not counted.
      EXPECT_EQ(nLeader, 8);
    } else if (c.nLook == DOTTED) {
      // Dots cover about half of the 20 pixels; the bounds leave room for where the pattern
      // starts.
      EXPECT_GE(nLine, 8);
      EXPECT_LE(nLine, 12);
      EXPECT_GE(nLeader, 2);
      EXPECT_LE(nLeader, 5);
    } else {
      // On paper an unfinished line or leader is left out altogether instead of being dotted.
      EXPECT_EQ(nLine + nLeader, 0);
    }
    EXPECT_GT(canvas.Count(MAP_TEXT, MAP_CANVAS), 0);  // the label stays
  }
}

TEST_F(DrawMapTest, UnfinishedLabelIsGreyOverItsSectionColour) {
  constexpr COLORREF GREY = 0x808080;
  constexpr COLORREF SECTION = 0x10C0F0;
  m_pDraw->SetMapTextColorSection(1);
  m_pDraw->SetMapTextSectionEqual(1);
  m_pDraw->SetMapTextSectionLength(-1, 10);
  // Number 12 belongs to section 1, as (12 - 1) / 10 = 1.
  m_pDraw->SetMapTextSectionColor(1, SECTION);
  IMapPt* pPt = AddPoint({40000, 20000}, 12, TRUE);
  CDrawCanvas finished(80, 60);
  Draw(finished);
  const int nLabelAndLeader = finished.Count(SECTION, MAP_CANVAS);
  EXPECT_EQ(finished.Count(GREY, MAP_CANVAS), 0);
  // Marks just the label as unfinished. The leader depends on another flag and so keeps its look.
  pPt->SetFlag54(0);
  CDrawCanvas unfinished(80, 60);
  Draw(unfinished);
  // The leader keeps the section colour; the label turns grey.
  const int nLeader = unfinished.Count(SECTION, MAP_CANVAS);
  EXPECT_GT(nLeader, 0);
  EXPECT_GT(unfinished.Count(GREY, MAP_CANVAS), 10);
  // The label covers the same pixels in both drawings, so what the section colour lost must be
  // what the grey gained.
  EXPECT_EQ(unfinished.Count(GREY, MAP_CANVAS), nLabelAndLeader - nLeader);
}
