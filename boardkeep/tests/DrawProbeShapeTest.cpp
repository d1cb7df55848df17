// Probes shaped by drill features, probes with their own mark, press-bar and extra safety rings,
// the class filter of assistant pins, first test points in the colours of their probes' size
// classes, step-unit copies, and picking probes: the query, selection and the drawn extent.
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "DrawCanvas.h"

using bktest::CDrawCanvas;
using bktest::MakeZoom;

namespace {

// Draws, picks and selects probes on a small board with one top layer and checks the outcome by
// pixels, by the object found or by a string of selection flags. A probe carries a kind and a type
// index, and its look comes from the record stored under them in the board's probe database, so
// the tests fill in records first and then place probes. Probes either stand at a position of
// their own or are attached to a test point pad. The fixture starts with nearly everything but
// probes hidden, and each test switches on what it looks at.
constexpr COLORREF SHAPE_NAIL = 0x20C0F0;
// Each colour channel halved, 0x20C0F0 giving 0x106078. The mask drops a bit that the shift would
// carry from one channel into the next.
constexpr COLORREF HALF_SHAPE_NAIL = (SHAPE_NAIL >> 1) & 0x7F7F7F;
// The canvas is 60 x 60 pixels at 1000 board units a pixel; the probe sits at its centre.
constexpr int CANVAS = 60;
constexpr POINT SHAPE_AT = {30000, 30000};
// Board y grows upwards and pixel rows grow downwards, so a point lies in row 60 - y / 1000. At
// the centre both come to 30.
constexpr int SHAPE_CX = 30;
constexpr int SHAPE_CY = 30;

// Reports each key as up, so that keys held down while the tests run cannot change what is drawn
// or selected.
SHORT NoKeys(int) { return 0; }

struct Element {
  // Positions are in board units relative to the probe, before it is turned.
  POINT a;
  POINT b;  // a slot's end; equal to a for a hole
  // The tool's size in board units, not a tool number.
  int nTool;
};

// Equal end points are what SetShapedType goes by to make a hole instead of a slot.
Element Hole(LONG x, LONG y, int nTool) { return {{x, y}, {x, y}, nTool}; }

// Holds the drawing engine and the board, both made anew for each test, with helpers that write
// probe records, place probes and render the result.
class DrawProbeShapeTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetDrawKeyStateSource(&NoKeys);
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    m_pDraw->SetBrowseNetMode(0);
    m_pDraw->SetSingleKeySelect(TRUE);
    // Without blending a layer's pixels keep their exact colour, which the pixel counts rely on.
    m_pDraw->SetDrawTransparent(FALSE);
    m_pDraw->SetComponentVisible(FALSE);
    m_pDraw->SetPartNameVisible(FALSE);
    m_pDraw->SetProbeVisible(TRUE);
    m_pDraw->SetMapVisible(FALSE);
    m_pRoot = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
    ASSERT_NE(m_pRoot, nullptr);
    m_pTop = dynamic_cast<IIctPhysicLayer*>(
        m_pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    ASSERT_NE(m_pTop, nullptr);
    m_pTop->SetLayerType(LAYER_TYPE_TOP);
    m_pTop->SetVisible(TRUE);
    // Pads stay hidden so that they do not mix with the probes; tests about test points turn them
    // on again.
    m_pTop->SetPadsVisible(FALSE);
    // This becomes logic layer 0, where AddTestPoint puts its pads.
    m_pTop->AddLogicLayer()->SetPolarity(1);
    // Code 10 is the one AddTestPoint gives its pads: a circle 6 pixels across.
    m_pTop->GetDCodeManager()->AddCircle(6000, 10, 0);
  }
  void TearDown() override {
    m_pRoot->Release();
    m_pDraw->Release();
    // The key source is set outside the engine object, so it must be put back or later tests would
    // go on using NoKeys.
    SetDrawKeyStateSource(nullptr);
  }

  // Sizes and spacing are in board units: 4000 gives a nail 4 pixels across, 2 pixels in radius.
  PROBE_TYPE_ENTRY Entry(int nSize, int nSpacing = 0) {
    PROBE_TYPE_ENTRY entry;
    entry.sName = "P";
    entry.crColor = SHAPE_NAIL;
    entry.nSize = nSize;
    entry.nShownSize = nSize;
    entry.nProbeSpacing = nSpacing;
    return entry;
  }

  void SetType(int nKind, int i, PROBE_TYPE_ENTRY entry) {
    m_pRoot->GetProbeDB()->SetProbeType(nKind, i, &entry);
  }

  /// A record whose shape is made of holes and slots round the probe, with a frame.
  void SetShapedType(int nKind, int i, const std::vector<Element>& elements, RECT frame,
                     int nSpacing = 0) {
    PROBE_TYPE_ENTRY entry = Entry(4000, nSpacing);
    entry.pSpecialHole = std::make_unique<PROBE_SPECIAL_HOLE>();
    IDrlLayer* pShape = GetICreateGraphicObj()->CreateDrlLayer();
    for (const Element& e : elements) {
      DRL_TOOL tool;
      tool.nSize = e.nTool;
      // The hole or slot refers to its tool by the number returned here, not by its size.
      const int nTool = pShape->AddTool(tool);
      if (e.a.x == e.b.x && e.a.y == e.b.y) {
        pShape->AddDrlHole()->Set(e.a, nTool);
      } else {
        pShape->AddDrlSlot()->Set(e.a, e.b, 0, nTool);
      }
    }
    entry.pSpecialHole->pDrlLayer.Reset(pShape);
    // The frame is relative to the probe, like the elements. Tests that look at the elements alone
    // pass a frame of zeros.
    entry.pSpecialHole->rcExtent = frame;
    m_pRoot->GetProbeDB()->SetProbeType(nKind, i, &entry);
  }

  // The size must be that of the canvas, or the zoom would no longer put the board's points on the
  // expected pixels.
  void Draw(CDrawCanvas& canvas, int nSize = CANVAS) {
    IZoom* pZoom = MakeZoom(nSize, nSize);
    canvas.DC()->SetBkColor(0);
    m_pDraw->DrawLayers(canvas.DC(), pZoom, m_pRoot, nullptr);
    pZoom->Release();
  }

  // Renders again on each call, so a flag changed between two calls shows in the second count. The
  // area leaves out its right and bottom edges: a rectangle from x to x + 1 is one pixel wide.
  int Pixels(COLORREF cr, RECT area = {0, 0, CANVAS, CANVAS}) {
    CDrawCanvas canvas(CANVAS, CANVAS);
    Draw(canvas);
    return canvas.Count(cr, area);
  }

  /// Pixels of a colour within 1.5 pixels of the circle of radius r round the centre.
  static int OnRing(CDrawCanvas& canvas, int r, COLORREF cr) {
    int n = 0;
    for (int y = 0; y < CANVAS; y++) {
      for (int x = 0; x < CANVAS; x++) {
        const double d = std::hypot(x - SHAPE_CX, y - SHAPE_CY);
        // Lines are 3 pixels wide, so 1.5 pixels to either side take in a whole ring. Rings at 24
        // and 27 pixels still count apart, since their bands meet only at 25.5, a distance no
        // whole-pixel offset has.
        if (std::fabs(d - r) <= 1.5 && canvas.At(x, y) == cr) n++;
      }
    }
    return n;
  }

  IProbe* AddFixtureProbe(int nKind, int nTypeIndex, POINT pos = SHAPE_AT) {
    IProbe* pProbe = m_pTop->GetProbeList()->CreateProbe(nKind, nTypeIndex, pos);
    // Marks the probe to be repeated in step units; the step-unit test clears this on one probe to
    // see it left out.
    pProbe->SetInUnit(1);
    return pProbe;
  }

  // The pad's centre is also its test point position. Kind 0 is what the tests treat as a first
  // test point, and the net stays -1 unless a test browses or selects by net.
  IPad* AddTestPoint(POINT c, int nTpKind, int nNet = -1) {
    IPad* pPad = m_pTop->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode(c, 10);
    pPad->SetTestPoint(&c);
    pPad->SetExtInt(nTpKind);
    pPad->SetNet(nNet);
    return pPad;
  }

  IProbe* AddTestPointProbe(IPad* pPad, int nTypeIndex) {
    IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
    // The probe gets no position here; it stands where its pad is.
    pProbe->AttachTo(pPad);
    pProbe->SetType(PROBE_KIND_SMD);
    pProbe->SetTypeIndex(nTypeIndex);
    m_pTop->GetProbeList()->AddProbe(pProbe);
    return pProbe;
  }

  IDraw* m_pDraw = nullptr;
  IIctGraphicData* m_pRoot = nullptr;
  IIctPhysicLayer* m_pTop = nullptr;
};

}  // namespace

TEST_F(DrawProbeShapeTest, TurnedShapeMatchesItsMask) {
  // A slot of no width from the probe 6 pixels along +x, in a frame 10 x 8 pixels round it;
  // turned a quarter anticlockwise the slot points up and the frame stands upright.
  SetShapedType(PROBE_KIND_ASSIST, 0, {{{0, 0}, {6000, 0}, 0}}, {-2000, -4000, 8000, 4000});
  // A quarter turn takes (x, y) to (-y, x). The slot's end (6000, 0) goes to (0, 6000), 6 pixels
  // above the probe, and the frame, which ran from -2 to 8 pixels across, now runs from -2 to 8
  // upwards.
  AddFixtureProbe(PROBE_KIND_ASSIST, 0, {12000, 12000})->SetAngle(90.0f);
  CDrawCanvas canvas(24, 24);
  Draw(canvas, 24);
  // The frame's turned corners fall on pixels 8 and 16 across, rows 4 and 14 down; the slot
  // runs from the probe at (12, 12) up to row 6. Every line is 3 pixels wide.
  const char* expected =
      "........................\n"
      "........................\n"
      "........................\n"
      ".......###########......\n"
      ".......###########......\n"
      ".......###########......\n"
      ".......###.###.###......\n"
      ".......###.###.###......\n"
      ".......###.###.###......\n"
      ".......###.###.###......\n"
      ".......###.###.###......\n"
      ".......###.###.###......\n"
      ".......###.###.###......\n"
      ".......###########......\n"
      ".......###########......\n"
      ".......###########......\n"
      "........................\n"
      "........................\n"
      "........................\n"
      "........................\n"
      "........................\n"
      "........................\n"
      "........................\n"
      "........................\n";
  // The mask also shows that the shape stands in place of the plain nail: no circle of the
  // record's 4000 units appears round (12, 12).
  EXPECT_EQ(canvas.Mask({{SHAPE_NAIL, '#'}, {0, '.'}}), expected);
}

TEST_F(DrawProbeShapeTest, MarkedElementsAreDottedOnlyWhenShownAndFlaggedOnesCrossed) {
  SetShapedType(PROBE_KIND_ASSIST, 0, {Hole(-12000, 0, 8000), Hole(12000, 0, 8000)},
                {0, 0, 0, 0});
  IProbe* pProbe = AddFixtureProbe(PROBE_KIND_ASSIST, 0);
  const RECT left = {SHAPE_CX - 18, SHAPE_CY - 6, SHAPE_CX - 5, SHAPE_CY + 7};
  // Both windows are 13 pixels square and centred on their hole, at columns 18 and 42, so their
  // counts can be compared directly.
  const RECT right = {SHAPE_CX + 6, SHAPE_CY - 6, SHAPE_CX + 19, SHAPE_CY + 7};
  const int nSolid = Pixels(SHAPE_NAIL, right);
  ASSERT_GT(nSolid, 0);
  EXPECT_EQ(Pixels(SHAPE_NAIL, left), nSolid);
  // Elements are numbered in the order they were given: 1 is the right hole, 0 the left one.
  pProbe->SetHoleDeleted(1, TRUE);
  m_pDraw->SetShapeMarkedVisible(FALSE);
  EXPECT_EQ(Pixels(SHAPE_NAIL, right), 0);
  EXPECT_EQ(Pixels(SHAPE_NAIL, left), nSolid);
  m_pDraw->SetShapeMarkedVisible(TRUE);
  // Dots leave gaps in the same outline, so there must be some pixels but fewer than in the solid
  // ring.
  const int nDotted = Pixels(SHAPE_NAIL, right);
  EXPECT_GT(nDotted, 0);
  EXPECT_LT(nDotted, nSolid);
  // The hole's ring leaves its centre empty until the element is flagged for a cross.
  const RECT centre = {SHAPE_CX - 12, SHAPE_CY, SHAPE_CX - 11, SHAPE_CY + 1};
  EXPECT_EQ(Pixels(SHAPE_NAIL, centre), 0);
  pProbe->SetHoleBak(0, TRUE);
  // The window is a single pixel at the hole's middle, so a count of 1 means the cross passes
  // through it.
  EXPECT_EQ(Pixels(SHAPE_NAIL, centre), 1);
}

TEST_F(DrawProbeShapeTest, OwnMarkReplacesTheBuiltInCrosses) {
  // Half size a = 10 pixels; the own mark is a "+" of half length 5.
  const struct {
    int nCode;
    std::vector<POINT> on;
    std::vector<POINT> off;
  } cases[] = {
      {0, {{0, 0}, {5, 0}, {10, 0}}, {{8, 0}}},
      {5, {{0, 0}, {0, -5}, {10, 0}}, {{15, 0}, {0, -15}}},
      {7, {{0, 0}, {5, 0}, {10, 0}}, {{8, 0}, {0, 8}}},
      {12, {{0, 0}, {5, 0}}, {{8, 0}, {0, -8}}},
  };
  PROBE_TYPE_ENTRY entry = Entry(20000);
  IProbe* pProbe = AddFixtureProbe(PROBE_KIND_GUIDE, 0);
  pProbe->SetBak(1);
  for (const auto& c : cases) {
    entry.nShape = c.nCode;
    // Only the record changes from case to case. The probe stays the same and takes the new shape
    // at the next drawing, as it refers to the record by kind and index.
    m_pRoot->GetProbeDB()->SetProbeType(PROBE_KIND_GUIDE, 0, &entry);
    CDrawCanvas canvas(CANVAS, CANVAS);
    Draw(canvas);
    bktest::ExpectShapeAt(canvas, SHAPE_CX, SHAPE_CY, SHAPE_NAIL, c.nCode, c.on, c.off);
  }
}

TEST_F(DrawProbeShapeTest, PressBarRingsFollowTheirOwnFlags) {
  // Size 10 pixels, press-bar size 20, spacing 8: the safety ring lies at 10 + 4 pixels; the
  // extra distance 20 puts the extra ring at 10 + 10; the extra radii are 24 and 27 pixels.
  PROBE_TYPE_ENTRY entry = Entry(10000, 8000);
  entry.nTopSize = 20000;
  entry.nAssistTestType = 3;
  entry.nComponentSpacingLow = 24000;
  entry.nComponentSpacingHigh = 27000;
  m_pRoot->GetProbeDB()->SetProbeType(PROBE_KIND_ASSIST, 0, &entry);
  // This distance belongs to the whole database, not to a single record.
  m_pRoot->GetProbeDB()->SetSecondLength(20000);
  AddFixtureProbe(PROBE_KIND_ASSIST, 0);
  struct Rings {
    int nSafety;
    int nExtra;
    int nR1;
    int nR2;
  };
  auto rings = [&]() {
    CDrawCanvas canvas(CANVAS, CANVAS);
    Draw(canvas);
    // The safety and extra rings keep the nail's full colour, while the two spacing radii are
    // looked for in the halved one.
    return Rings{OnRing(canvas, 14, SHAPE_NAIL), OnRing(canvas, 20, SHAPE_NAIL), OnRing(canvas, 24, HALF_SHAPE_NAIL),
                 OnRing(canvas, 27, HALF_SHAPE_NAIL)};
  };
  m_pDraw->SetProbeSpaceVisible(TRUE);
  Rings r = rings();
  // Counts cannot be negative, so a sum of zero means that each ring is missing.
  EXPECT_EQ(r.nSafety + r.nExtra + r.nR1 + r.nR2, 0) << "press bars ignore the probe rings";
  m_pDraw->SetProbeSpaceVisible(FALSE);
  m_pDraw->SetPressBarSpaceVisible(TRUE);
  r = rings();
  EXPECT_GT(r.nSafety, 0);
  EXPECT_GT(r.nR1, 0);
  EXPECT_GT(r.nR2, 0);
  EXPECT_EQ(r.nExtra, 0);
  m_pDraw->SetPressBarSpaceVisible(FALSE);
  // With the ordinary press-bar flag off again, only the ring at 20 pixels may appear, which shows
  // that neither flag brings in the other's rings.
  m_pDraw->SetPressBarExtraSpaceVisible(1);
  r = rings();
  EXPECT_GT(r.nExtra, 0);
  EXPECT_EQ(r.nSafety + r.nR1 + r.nR2, 0);

  // Another class rings its nail (half of 10 pixels, plus 4) when probe rings are shown.
  entry.nAssistTestType = 1;
  m_pRoot->GetProbeDB()->SetProbeType(PROBE_KIND_ASSIST, 0, &entry);
  m_pDraw->SetPressBarExtraSpaceVisible(0);
  m_pDraw->SetProbeSpaceVisible(TRUE);
  CDrawCanvas canvas(CANVAS, CANVAS);
  Draw(canvas);
  EXPECT_GT(OnRing(canvas, 9, SHAPE_NAIL), 0);
  EXPECT_GT(OnRing(canvas, 24, HALF_SHAPE_NAIL), 0);
  // The press-bar size of 20000 is still in the record, but a pin of this class is measured by its
  // nail, so nothing may lie at 14 pixels.
  EXPECT_EQ(OnRing(canvas, 14, SHAPE_NAIL), 0);
}

TEST_F(DrawProbeShapeTest, ShapedProbeRingsEveryElement) {
  // The spacing of 6000 adds half of itself, 3 pixels, to the 2-pixel radius of each element.
  SetShapedType(PROBE_KIND_ASSIST, 0, {Hole(-12000, 0, 4000), Hole(12000, 0, 4000)},
                {0, 0, 0, 0}, 6000);
  AddFixtureProbe(PROBE_KIND_ASSIST, 0)->SetAngle(90.0f);
  m_pDraw->SetProbeSpaceVisible(TRUE);
  CDrawCanvas canvas(CANVAS, CANVAS);
  Draw(canvas);
  // Each element turned onto the vertical axis, ringed at 2 + 3 pixels.
  for (const int dy : {-12, 12}) {
    // The window covers 4 to 6 pixels above the element's middle. The ring at 5 pixels crosses it,
    // while the element's own outline at 2 pixels stays short of it.
    EXPECT_GT(canvas.Count(SHAPE_NAIL, {SHAPE_CX - 6, SHAPE_CY + dy - 6, SHAPE_CX + 7, SHAPE_CY + dy - 3}), 0) << dy;
    EXPECT_GT(canvas.Count(SHAPE_NAIL, {SHAPE_CX - 6, SHAPE_CY + dy + 4, SHAPE_CX + 7, SHAPE_CY + dy + 7}), 0) << dy;
  }
  // Unturned, the right element would lie at column 42. Turned, its ring ends near column 36, so
  // this strip must be empty.
  EXPECT_EQ(canvas.Count(SHAPE_NAIL, {SHAPE_CX + 8, 0, CANVAS, CANVAS}), 0);
}

TEST_F(DrawProbeShapeTest, AssistantPinsFollowTheClassFlags) {
  // Flags in the order of the record: press bar, EC, SW, transition, other.
  using SETTER = void (*)(IDraw*, BOOL);
  // Plain function pointers let the five flags be set by index, in the order that flagOf refers
  // to.
  const SETTER setters[5] = {[](IDraw* p, BOOL b) { p->SetPressBarProbeVisible(b); },
                             [](IDraw* p, BOOL b) { p->SetEcProbeVisible(b); },
                             [](IDraw* p, BOOL b) { p->SetSwProbeVisible(b); },
                             [](IDraw* p, BOOL b) { p->SetTransProbeVisible(b); },
                             [](IDraw* p, BOOL b) { p->SetOtherProbeVisible(b); }};
  // Record class (1 SW, 2 EC, 3 press bar, 4 transition, others) to the flag that shows it.
  const int flagOf[6] = {4, 2, 1, 0, 3, 4};
  PROBE_TYPE_ENTRY entry = Entry(20000);
  AddFixtureProbe(PROBE_KIND_ASSIST, 0);
  for (int nClass = 0; nClass < 6; nClass++) {
    entry.nAssistTestType = static_cast<BYTE>(nClass);
    m_pRoot->GetProbeDB()->SetProbeType(PROBE_KIND_ASSIST, 0, &entry);
    for (int f = 0; f < 5; f++) {
      for (BOOL bOthers : {TRUE, FALSE}) {
        // All five flags are written on each pass, so no setting is left over from the pass
        // before. With bOthers TRUE flag f alone is off, otherwise it alone is on.
        for (int g = 0; g < 5; g++) setters[g](m_pDraw, g == f ? !bOthers : bOthers);
        // All on but f, or all off but f.
        const bool bShown = bOthers ? f != flagOf[nClass] : f == flagOf[nClass];
        EXPECT_EQ(Pixels(SHAPE_NAIL) > 0, bShown) << "class " << nClass << " flag " << f
                                            << (bOthers ? " off" : " alone on");
      }
    }
  }
}

TEST_F(DrawProbeShapeTest, FirstTestPointsTakeTheColourOfTheirProbesSizeClass) {
  constexpr COLORREF CLASS3 = 0x0000C0;
  m_pTop->SetPadsVisible(TRUE);
  m_pTop->SetPadColor(0x101010);
  // With probes hidden, the colours read below come from the test point marks and not from nails
  // lying over them.
  m_pDraw->SetProbeVisible(FALSE);
  PROBE_TYPE_ENTRY entry = Entry(4000);
  entry.nTypeNo = 3;
  m_pRoot->GetProbeDB()->SetProbeType(PROBE_KIND_SMD, 0, &entry);
  // The same local record is changed and stored again under index 1; the first test point below
  // still expects index 0 to have type number 3.
  entry.nTypeNo = 2;
  m_pRoot->GetProbeDB()->SetProbeType(PROBE_KIND_SMD, 1, &entry);
  // Kind 0 and class 3. The checks below read class 0 as the ordinary colour of a kind.
  m_pDraw->SetTestPointColor(0, 3, CLASS3);
  // Four pads in a row: a probe of class 3, a probe of class 2, no probe, and a class 3 probe on a
  // test point of kind 1. Only the first meets both conditions for the new colour.
  AddTestPointProbe(AddTestPoint({10000, 30000}, 0), 0);
  AddTestPointProbe(AddTestPoint({25000, 30000}, 0), 1);
  AddTestPoint({40000, 30000}, 0);
  AddTestPointProbe(AddTestPoint({55000, 30000}, 1), 0);
  CDrawCanvas canvas(CANVAS, CANVAS);
  Draw(canvas);
  // Beside each mark, inside the pad of 3 pixels radius.
  EXPECT_EQ(canvas.At(12, 32), CLASS3);
  EXPECT_EQ(canvas.At(27, 32), m_pDraw->GetTestPointColor(0, 0)) << "class 2 keeps the colour";
  EXPECT_EQ(canvas.At(42, 32), m_pDraw->GetTestPointColor(0, 0)) << "no probe";
  EXPECT_EQ(canvas.At(57, 32), m_pDraw->GetTestPointColor(1, 0)) << "only first test points";
}

TEST_F(DrawProbeShapeTest, StepUnitsRepeatTestPointsAndProbes) {
  m_pTop->SetPadsVisible(TRUE);
  SetType(PROBE_KIND_GUIDE, 0, Entry(10000));
  AddFixtureProbe(PROBE_KIND_GUIDE, 0, {10000, 40000});
  // Kept out of units, this probe must appear once, on the board itself.
  AddFixtureProbe(PROBE_KIND_GUIDE, 0, {10000, 50000})->SetInUnit(0);
  AddTestPoint({10000, 20000}, 0);
  ISurface* pOutline = GetICreateGraphicObj()->CreateSurface();
  const POINT square[] = {{0, 0}, {25000, 0}, {25000, 60000}, {0, 60000}};
  pOutline->SetOutline(square, 4, 0);
  IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
  pUnit->InitUnit(pOutline, 1);
  pOutline->Release();
  // Shifts the copy 30 pixels to the right, so what is drawn at column 15 on the board is expected
  // at column 45 in the unit.
  pUnit->Apply({30000, 0}, nullptr, 0, {0, 0});
  m_pRoot->GetLayerList()->AddUnit(pUnit);
  const COLORREF crTp = m_pDraw->GetTestPointColor(0, 0);
  m_pDraw->SetShowUnitGraphic(TRUE);
  CDrawCanvas canvas(CANVAS, CANVAS);
  Draw(canvas);
  // The probe's middle is pixel (10, 20) and its radius 5 pixels, so column 15 is its right edge;
  // 30 more gives 45.
  EXPECT_EQ(canvas.At(45, 20), SHAPE_NAIL) << "probe in the unit";
  EXPECT_EQ(canvas.At(15, 20), SHAPE_NAIL) << "probe on the board";
  EXPECT_NE(canvas.At(45, 10), SHAPE_NAIL) << "a probe kept out of units";
  EXPECT_EQ(canvas.At(15, 10), SHAPE_NAIL);
  // The test point lies at pixel (10, 40). Its copy is at (40, 40), sampled two pixels across and
  // two down.
  EXPECT_EQ(canvas.At(42, 42), crTp) << "test point in the unit";
  m_pDraw->SetShowUnitGraphic(FALSE);
  CDrawCanvas plain(CANVAS, CANVAS);
  Draw(plain);
  EXPECT_NE(plain.At(45, 20), SHAPE_NAIL);
  EXPECT_NE(plain.At(42, 42), crTp);
}

TEST_F(DrawProbeShapeTest, BackupSignsAtFlaggedElementsOfAssistantPins) {
  constexpr COLORREF SIGN = 0x3030F0;
  // The signs are expected with the probes hidden and the map shown, so they do not depend on the
  // nails being drawn.
  m_pDraw->SetProbeVisible(FALSE);
  m_pDraw->SetMapVisible(TRUE);
  m_pDraw->SetBackupNailVisible(TRUE);
  m_pDraw->SetBackupSignColor(SIGN);
  m_pDraw->SetBackupTpSignSize(10000);
  SetShapedType(PROBE_KIND_ASSIST, 0, {Hole(-10000, 0, 4000), Hole(10000, 0, 4000)},
                {0, 0, 0, 0});
  IProbe* pShaped = AddFixtureProbe(PROBE_KIND_ASSIST, 0);
  pShaped->SetAngle(90.0f);
  // Element 1 at (10000, 0) turns to (0, 10000) and so shows above the probe, at pixel (30, 20).
  // Element 0 goes below it and stays without a sign.
  pShaped->SetHoleBak(1, TRUE);
  pShaped->SetBak(1);  // a shaped pin signs its elements, not itself
  // Plain pins of 2 pixels radius: the sign's arms of 5 pixels reach out of the nail.
  SetType(PROBE_KIND_ASSIST, 1, Entry(4000));
  AddFixtureProbe(PROBE_KIND_ASSIST, 1, {10000, 10000})->SetBak(1);
  AddFixtureProbe(PROBE_KIND_ASSIST, 1, {50000, 10000});
  CDrawCanvas canvas(CANVAS, CANVAS);
  Draw(canvas);
  EXPECT_EQ(canvas.At(SHAPE_CX, SHAPE_CY - 10), SIGN);
  // The element's radius is only 2 pixels, so 4 pixels to the side can only be the sign's arm.
  EXPECT_EQ(canvas.At(SHAPE_CX + 4, SHAPE_CY - 10), SIGN);
  EXPECT_NE(canvas.At(SHAPE_CX, SHAPE_CY + 10), SIGN);
  EXPECT_NE(canvas.At(SHAPE_CX, SHAPE_CY), SIGN);
  // The flagged plain pin lies at pixel (10, 50); this is the tip of its sign's right arm.
  EXPECT_EQ(canvas.At(15, 50), SIGN);
  EXPECT_NE(canvas.At(55, 50), SIGN);
}

TEST_F(DrawProbeShapeTest, QueryHitsAShapedProbeThroughItsTurnedShape) {
  // The frame is wide enough to hold the probe's own position, so a pick that went by the frame
  // would wrongly hit at (30000, 30000).
  SetShapedType(PROBE_KIND_ASSIST, 0, {Hole(8000, 0, 4000)},
                {-10000, -10000, 10000, 10000});
  IProbe* pShaped = AddFixtureProbe(PROBE_KIND_ASSIST, 0);
  pShaped->SetAngle(90.0f);
  SetType(PROBE_KIND_GUIDE, 0, Entry(10000));
  IProbe* pPlain = AddFixtureProbe(PROBE_KIND_GUIDE, 0, {50000, 50000});
  const int nTop = m_pRoot->GetLayerList()->IndexOf(m_pTop);
  // The turned element lies at (30000, 38000) with a radius of 2000, so 1500 above it still hits.
  // For the plain probe of radius 5000, the point 4000 to the side hits, while 4000 in both
  // directions is about 5657 away and misses.
  const struct {
    POINT pt;
    IProbe* pExpected;
  } cases[] = {
      {{30000, 38000}, pShaped},   // the element, turned up
      {{30000, 39500}, pShaped},   // inside its tool radius
      {{38000, 30000}, nullptr},   // where the element lies unturned
      {{30000, 30000}, nullptr},   // the frame's middle is no element
      {{54000, 50000}, pPlain},    // within half the diameter
      {{54000, 54000}, nullptr},   // outside it
  };
  for (const auto& c : cases) {
    IDraw::PT_OBJ_INFO info;
    POINT pt = c.pt;
    const BOOL bFound = m_pDraw->QueryPoint(m_pRoot, &pt, FALSE, &info);
    EXPECT_EQ(bFound, c.pExpected != nullptr) << c.pt.x << "," << c.pt.y;
    // The fields of info are compared only after a hit.
    if (!bFound) continue;
    EXPECT_EQ(info.pObject, c.pExpected);
    EXPECT_EQ(info.nDistance, 0);
    EXPECT_EQ(info.nLayer, nTop);
  }
  POINT pt = {30000, 38000};
  IDraw::PT_OBJ_INFO vetoed;
  // The filter turns down each candidate, so a point that hit the shaped probe above must now find
  // nothing.
  vetoed.pfnFilter = [](IFeature*, void*) -> BOOL { return FALSE; };
  EXPECT_FALSE(m_pDraw->QueryPoint(m_pRoot, &pt, FALSE, &vetoed));
  m_pDraw->SetProbeVisible(FALSE);
  IDraw::PT_OBJ_INFO hidden;
  EXPECT_FALSE(m_pDraw->QueryPoint(m_pRoot, &pt, FALSE, &hidden));
}

TEST_F(DrawProbeShapeTest, BrowsingPicksOnlyProbesOnBrowsedPads) {
  SetType(PROBE_KIND_SMD, 0, Entry(10000));
  // The pad is on net 5, and browsing reaches the probe through that net. The guide probe below
  // has no pad and is out of reach while a net is browsed.
  IProbe* pProbe = AddTestPointProbe(AddTestPoint({20000, 20000}, 0, 5), 0);
  SetType(PROBE_KIND_GUIDE, 0, Entry(10000));
  AddFixtureProbe(PROBE_KIND_GUIDE, 0, {40000, 20000});
  auto found = [&](POINT pt) {
    IDraw::PT_OBJ_INFO info;
    return m_pDraw->QueryPoint(m_pRoot, &pt, FALSE, &info) ? info.pObject : nullptr;
  };
  // A shaped probe on a browsed pad is picked through its shape, whose holes have no net.
  SetShapedType(PROBE_KIND_SMD, 1, {Hole(8000, 0, 4000)}, {-10000, -10000, 10000, 10000});
  IProbe* pShaped = AddTestPointProbe(AddTestPoint({60000, 20000}, 0, 5), 1);
  m_pDraw->SetBrowseNet(5);
  EXPECT_EQ(found({20000, 20000}), pProbe);
  EXPECT_EQ(found({40000, 20000}), nullptr);
  // The hole lies 8000 to the right of the pad at 60000, so the shape is hit at 68000.
  EXPECT_EQ(found({68000, 20000}), pShaped);
  // No pad here is on net 9, so neither probe may be found, whatever its shape.
  m_pDraw->SetBrowseNet(9);
  EXPECT_EQ(found({20000, 20000}), nullptr);
  EXPECT_EQ(found({68000, 20000}), nullptr);
  m_pDraw->SetBrowseNetMode(0);
}

TEST_F(DrawProbeShapeTest, SelectionTakesProbesByTheirFlagsAndSameTypeAndSize) {
  PROBE_TYPE_ENTRY entry = Entry(4000);
  for (int nKind : {PROBE_KIND_SMD, PROBE_KIND_GUIDE, PROBE_KIND_ASSIST}) {
    m_pRoot->GetProbeDB()->SetProbeType(nKind, 0, &entry);
    m_pRoot->GetProbeDB()->SetProbeType(nKind, 1, &entry);
  }
  IProbe* pGuideA = AddFixtureProbe(PROBE_KIND_GUIDE, 0, {10000, 10000});
  IProbe* pGuideB = AddFixtureProbe(PROBE_KIND_GUIDE, 0, {20000, 10000});
  // Same kind and same size as the first two, but another type index, which is enough to keep it
  // out of the same-type selection.
  IProbe* pGuideOther = AddFixtureProbe(PROBE_KIND_GUIDE, 1, {30000, 10000});
  IProbe* pAssist = AddFixtureProbe(PROBE_KIND_ASSIST, 0, {40000, 10000});
  IProbe* pTest = AddTestPointProbe(AddTestPoint({50000, 10000}, 0, 5), 0);
  const IProbe* all[] = {pGuideA, pGuideB, pGuideOther, pAssist, pTest};
  // One digit for each probe in the order of the array above: three guides, the assistant pin,
  // then the test point's probe.
  auto selected = [&]() {
    std::string s;
    for (const IProbe* p : all) s += const_cast<IProbe*>(p)->IsSelected() ? '1' : '0';
    return s;
  };
  RECT dirty;
  // The TRUE before the rectangle widens the click to probes of the same type and size. The second
  // guide is taken 10000 units away, the assistant pin is not, although its index and size agree.
  EXPECT_TRUE(
      m_pDraw->SelectAtPoint(m_pRoot, {10000, 10000}, nullptr, nullptr, FALSE, TRUE, &dirty));
  EXPECT_EQ(selected(), "11000");
  // The side layer reports the probes as its selection.
  EXPECT_TRUE(m_pTop->HasSelection());
  // The changed area must reach from the left edge of the first guide, 10000 - 2000, to the right
  // edge of the second, 20000 + 2000. More is allowed, less is not.
  EXPECT_LE(dirty.left, 8000);
  EXPECT_GE(dirty.right, 22000);
  EXPECT_TRUE(
      m_pDraw->SelectAtPoint(m_pRoot, {30000, 10000}, nullptr, nullptr, FALSE, FALSE, &dirty));
  // Without widening, the click takes one probe and drops the earlier selection.
  EXPECT_EQ(selected(), "00100");

  const RECT everything = {0, 0, CANVAS * 1000, CANVAS * 1000};
  // Each row switches one setting away from its start value and lists who is still taken.
  // Switching off guide pins, by editing or by visibility, drops all three guides; viewer mode
  // leaves only the test point's probe.
  const struct {
    void (IDraw::*pSet)(BOOL);
    const char* pszExpected;
  } flags[] = {
      {nullptr, "11111"},
      {&IDraw::SetGuidePinEditable, "00011"},
      {&IDraw::SetAssistHoleEditable, "11101"},
      {&IDraw::SetProbeEditable, "11110"},
      {&IDraw::SetGuidePinVisible, "00011"},
      {&IDraw::SetViewerMode, "00001"},
  };
  for (const auto& f : flags) {
    // Viewer mode restricts when on, the other flags when off, so it is set to TRUE where they are
    // set to FALSE.
    const BOOL bViewer = f.pSet == &IDraw::SetViewerMode;
    if (f.pSet != nullptr) (m_pDraw->*f.pSet)(bViewer);
    m_pDraw->SelectInRect(m_pRoot, everything, nullptr, nullptr, FALSE, &dirty);
    EXPECT_EQ(selected(), f.pszExpected);
    // Puts the setting back, so that each row tests one flag by itself.
    if (f.pSet != nullptr) (m_pDraw->*f.pSet)(!bViewer);
  }
  m_pDraw->ClearSelection(m_pRoot, &dirty);
  EXPECT_EQ(selected(), "00000");
  EXPECT_FALSE(m_pTop->HasSelection());
  // A probe has no net and no D-code.
  m_pDraw->SelectNet(m_pRoot, 5, nullptr, nullptr, FALSE, &dirty);
  // The probe's pad is on net 5 and has a D-code, yet selecting by either must not carry over to
  // the probe.
  m_pDraw->SelectByDCode(m_pRoot, -1, nullptr, nullptr, &dirty);
  EXPECT_EQ(selected(), "00000");
}

TEST_F(DrawProbeShapeTest, ClickPassesOverProbesThatCannotBeEdited) {
  PROBE_TYPE_ENTRY entry = Entry(4000);
  for (int nKind : {PROBE_KIND_SMD, PROBE_KIND_GUIDE, PROBE_KIND_ASSIST}) {
    m_pRoot->GetProbeDB()->SetProbeType(nKind, 0, &entry);
  }
  IProbe* pGuide = AddFixtureProbe(PROBE_KIND_GUIDE, 0, {10000, 10000});
  IProbe* pAssist = AddFixtureProbe(PROBE_KIND_ASSIST, 0, {40000, 10000});
  IProbe* pTest = AddTestPointProbe(AddTestPoint({50000, 10000}, 0, 5), 0);
  IProbe* const all[] = {pGuide, pAssist, pTest};
  auto found = [&]() {
    std::string s;
    for (IProbe* p : all) {
      POINT pt;
      p->GetPosition(&pt);
      IDraw::PT_OBJ_INFO info;
      // The hit must be the probe itself: finding another object at its position counts as not
      // found.
      s += m_pDraw->QueryPoint(m_pRoot, &pt, FALSE, &info) && info.pObject == p ? '1' : '0';
    }
    return s;
  };
  // The same flags as in the selection test, here for one probe of each kind: guide, assistant
  // pin, test point probe.
  const struct {
    void (IDraw::*pSet)(BOOL);
    const char* pszExpected;
  } flags[] = {
      {nullptr, "111"},
      {&IDraw::SetGuidePinEditable, "011"},
      {&IDraw::SetAssistHoleEditable, "101"},
      {&IDraw::SetProbeEditable, "110"},
      {&IDraw::SetGuidePinVisible, "011"},
      {&IDraw::SetViewerMode, "001"},
  };
  for (const auto& f : flags) {
    const BOOL bViewer = f.pSet == &IDraw::SetViewerMode;
    if (f.pSet != nullptr) (m_pDraw->*f.pSet)(bViewer);
    EXPECT_EQ(found(), f.pszExpected);
    RECT dirty;
    m_pDraw->SelectAtPoint(m_pRoot, {10000, 10000}, nullptr, nullptr, FALSE, FALSE, &dirty);
    // Clicking on the guide must agree with the query, so the first digit of the row also says
    // whether it becomes selected.
    EXPECT_EQ(pGuide->IsSelected() != FALSE, f.pszExpected[0] == '1');
    // Clears the selection, or a guide selected in one row could still count as selected in the
    // next.
    m_pDraw->ClearSelection(m_pRoot, &dirty);
    if (f.pSet != nullptr) (m_pDraw->*f.pSet)(!bViewer);
  }
}

TEST_F(DrawProbeShapeTest, DrawnExtentHoldsTheProbesThatShow) {
  SetType(PROBE_KIND_GUIDE, 0, Entry(10000));
  PROBE_TYPE_ENTRY assist = Entry(4000);
  // Gives this type a name of its own, so that hiding it by name leaves the guide, named "P", in
  // the extent.
  assist.sName = "AS";
  m_pRoot->GetProbeDB()->SetProbeType(PROBE_KIND_ASSIST, 0, &assist);
  AddFixtureProbe(PROBE_KIND_GUIDE, 0, {10000, 10000});
  AddFixtureProbe(PROBE_KIND_ASSIST, 0, {40000, 40000});
  RECT rect;
  ASSERT_TRUE(m_pDraw->GetDrawRect(m_pRoot, &rect));
  // The guide's centre at 10000 less its radius of 5000.
  EXPECT_EQ(rect.left, 5000);
  // In this rectangle bottom holds the largest y: the assistant pin's 40000 plus its radius of
  // 2000.
  EXPECT_EQ(rect.bottom, 42000);
  m_pDraw->SetNameVisible("AS", FALSE);
  ASSERT_TRUE(m_pDraw->GetDrawRect(m_pRoot, &rect));
  // Only the guide is left, which reaches up to 10000 + 5000.
  EXPECT_EQ(rect.bottom, 15000);
  m_pDraw->SetGuidePinVisible(FALSE);
  // The assistant pin is still hidden by name, so nothing remains to measure and the call reports
  // that by returning FALSE.
  EXPECT_FALSE(m_pDraw->GetDrawRect(m_pRoot, &rect));
}

TEST_F(DrawProbeShapeTest, ShapeTurnedIntoTheViewIsDrawnFromAProbeOutsideIt) {
  // The probe lies 10 pixels below the canvas; its element, 20 pixels along +x, turns up into
  // the view at (30, 50).
  SetShapedType(PROBE_KIND_ASSIST, 0, {Hole(20000, 0, 6000)}, {0, 0, 0, 0});
  // Whether to draw must be judged by the turned shape. The probe's own position is out of view,
  // and so would be its unturned element, level with it 10 pixels below the canvas.
  AddFixtureProbe(PROBE_KIND_ASSIST, 0, {30000, -10000})->SetAngle(90.0f);
  CDrawCanvas canvas(CANVAS, CANVAS);
  Draw(canvas);
  // The window holds the element's ring, 3 pixels in radius round pixel (30, 50).
  EXPECT_GT(canvas.Count(SHAPE_NAIL, {26, 46, 35, 55}), 0);
  EXPECT_EQ(canvas.Count(SHAPE_NAIL, {0, 0, CANVAS, 45}), 0);
}
