// Probe drawing on a side layer: nail shapes by shape code, the black-record rule, safety
// rings, the probe filter and probes without a database record.
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <gtest/gtest.h>

#include "DrawCanvas.h"

using bktest::CDrawCanvas;
using bktest::MakeZoom;

namespace {

// Counts look for exactly this value. It differs from the background 0 and from 0xFF00FF, the
// colour expected for probes without a type, so the three can be told apart on one canvas.
constexpr COLORREF PROBE_NAIL = 0x20C0F0;
// The probe sits at the canvas centre (40, 30); its nail is 20 pixels across.
constexpr POINT PROBE_AT = {40000, 30000};
// PROBE_AT in pixels: the tests count on 1000 units a pixel, so 40000 becomes 40 and 30000 becomes
// 30. Change the two constants together with PROBE_AT.
constexpr int PROBE_CX = 40;
constexpr int PROBE_CY = 30;

// Each test places probes on one top layer, changes display flags or the type record, draws the
// whole board and looks at pixels. SetUp turns off what could cover or blend with a probe, SetType
// writes the record that a probe refers to by kind and index, and Draw or NailPixels renders the
// state of that moment.
class DrawProbeTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    m_pDraw->SetBrowseNetMode(0);
    m_pDraw->SetDrawTransparent(FALSE);
    m_pDraw->SetComponentVisible(FALSE);
    m_pDraw->SetPartNameVisible(FALSE);
    m_pDraw->SetProbeVisible(TRUE);
    m_pRoot = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
    ASSERT_NE(m_pRoot, nullptr);
    // dynamic_cast gives null if the created layer has no IIctPhysicLayer interface. The assertion
    // below then ends SetUp, and gtest skips the test body that would use m_pTop.
    m_pTop = dynamic_cast<IIctPhysicLayer*>(
        m_pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    ASSERT_NE(m_pTop, nullptr);
    m_pTop->SetLayerType(LAYER_TYPE_TOP);
    m_pTop->SetVisible(TRUE);
    // AddTestPointProbe puts a pad at the same centre as its probe. With pads hidden, the pixels
    // counted there come from the probe.
    m_pTop->SetPadsVisible(FALSE);
    // AddTestPointProbe fetches logic layer 0, so one must exist before a test adds a pad.
    m_pTop->AddLogicLayer()->SetPolarity(1);
    SetType(PROBE_KIND_GUIDE, 0, PROBE_NAIL, 0);
  }
  void TearDown() override {
    m_pRoot->Release();
    m_pDraw->Release();
  }

  // Writes a complete record, so a second call for the same kind and index replaces the colour,
  // shape and name together. Probes already placed are expected to follow, because they refer to
  // the record by kind and index. The size class ends up in nTypeNo, which SetProbeSizeVisible
  // filters on.
  void SetType(int nKind, int i, COLORREF cr, int nShape, int nSizeClass = 1,
               const char* pszName = "P") {
    PROBE_TYPE_ENTRY entry;
    entry.sName = pszName;
    entry.crColor = cr;
    entry.nShape = nShape;
    // 20000 units are 20 pixels, hence the half size of 10 used in the pixel offsets below.
    entry.nSize = 20000;
    entry.nProbeSpacing = 8000;
    entry.nTypeNo = nSizeClass;
    m_pRoot->GetProbeDB()->SetProbeType(nKind, i, &entry);
  }

  // The zoom is made for 80 x 60 pixels, so the canvas passed in must have that size. A test on a
  // smaller canvas repeats these steps with its own zoom.
  void Draw(CDrawCanvas& canvas) {
    IZoom* pZoom = MakeZoom(80, 60);
    canvas.DC()->SetBkColor(0);
    m_pDraw->DrawLayers(canvas.DC(), pZoom, m_pRoot, nullptr);
    pZoom->Release();
  }

  /// A test-point probe of a type on a pad whose test point has the kind.
  IProbe* AddTestPointProbe(int nTypeIndex, int nTpKind, int nNet) {
    IPad* pPad = m_pTop->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode(PROBE_AT, 10);
    pPad->SetTestPoint(&PROBE_AT);
    // The tests use 2 for a second test point and 3 for a backup one; the filter and the backup
    // sign depend on it.
    pPad->SetExtInt(nTpKind);
    pPad->SetNet(nNet);
    IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
    pProbe->AttachTo(pPad);
    pProbe->SetType(PROBE_KIND_SMD);
    // An index of -1 leaves the probe without a type record. Other indices are looked up among the
    // PROBE_KIND_SMD records, so a test must call SetType for that kind first.
    pProbe->SetTypeIndex(nTypeIndex);
    // This probe comes from the factory, so it has to be put in the list by hand, unlike those
    // made with the list's own CreateProbe.
    m_pTop->GetProbeList()->AddProbe(pProbe);
    return pProbe;
  }

  // Every call draws on a new canvas, so pixels from an earlier state of the flags cannot be
  // counted again. Zero means that no probe was drawn in its record's colour; a magenta probe does
  // not count.
  int NailPixels() {
    CDrawCanvas canvas(80, 60);
    Draw(canvas);
    return canvas.Count(PROBE_NAIL, {0, 0, 80, 60});
  }

  IDraw* m_pDraw = nullptr;
  IIctGraphicData* m_pRoot = nullptr;
  IIctPhysicLayer* m_pTop = nullptr;
};

// Sample pixels for one shape code. The offsets follow from the half size of 10: a diagonal point
// of a circle lies at 10 * 0.707, about 7, and the lower corners of the triangle of code 2 at 10 *
// cos 30 = 8.7, about 9, and 10 * sin 30 = 5.
struct ShapeCase {
  int nCode;
  std::vector<POINT> on;   // offsets from the centre that the shape covers
  std::vector<POINT> off;  // offsets it leaves empty
};

}  // namespace

TEST_F(DrawProbeTest, NailShapesFollowTheirCodes) {
  // Half size a = 10 pixels.
  const ShapeCase cases[] = {
      {0, {{10, 0}, {-10, 0}, {0, 10}, {7, 7}}, {{0, 0}, {12, 12}, {5, 0}}},
      {1, {{7, 0}, {7, 7}, {-7, -7}}, {{0, 0}, {10, 0}}},
      {2, {{0, -10}, {9, 5}, {-9, 5}}, {{0, 0}, {0, 10}}},
      {3, {{10, 0}, {-10, 0}}, {{0, 0}, {0, 12}}},
      {4, {{10, 0}, {0, 10}, {5, 5}}, {{0, 0}, {8, 8}}},
      {5, {{0, 0}, {18, 0}, {0, -18}, {10, 0}}, {{5, 5}}},
      {7, {{0, 0}, {10, 0}, {7, 7}}, {{18, 0}, {4, 4}}},
      {12, {{0, 0}, {10, 0}, {0, -10}}, {{5, 5}, {7, 7}}},
      {13, {{0, 0}, {10, 0}, {6, 6}, {-6, 6}}, {{0, 10}}},
      {14, {{0, 0}, {4, 0}, {10, 0}}, {{7, 0}}},
      {15, {{0, 0}, {4, 4}, {10, 0}, {10, 10}, {-10, 10}}, {{0, 5}}},
      {16, {{0, 0}, {5, 5}, {10, 0}}, {{12, 12}}},
  };
  // One probe serves all cases. The loop rewrites its record instead of the probe, so this also
  // checks that the shape is read from the record at drawing time.
  m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_GUIDE, 0, PROBE_AT);
  for (const ShapeCase& c : cases) {
    SetType(PROBE_KIND_GUIDE, 0, PROBE_NAIL, c.nCode);
    // A new canvas for each code; otherwise the shape before it would fill pixels that must stay
    // empty.
    CDrawCanvas canvas(80, 60);
    Draw(canvas);
    bktest::ExpectShapeAt(canvas, PROBE_CX, PROBE_CY, PROBE_NAIL, c.nCode, c.on, c.off);
  }
}

TEST_F(DrawProbeTest, BlackRecordIsDrawnNearBlackAndSelectedInTheHighlight) {
  // Replaces the record from SetUp with colour 0, which is also the background. Drawn as it
  // stands, the nail could not be seen, so 0x0A0A0A is expected.
  SetType(PROBE_KIND_GUIDE, 0, 0, 0);
  IProbe* pProbe = m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_GUIDE, 0, PROBE_AT);
  CDrawCanvas canvas(80, 60);
  Draw(canvas);
  // Shape 0 is a hollow circle of radius 10, so its outline is tested at 10 pixels from the centre
  // and not at the centre itself.
  EXPECT_EQ(canvas.At(PROBE_CX + 10, PROBE_CY), 0x0A0A0Au);
  pProbe->SetSelected(TRUE);
  CDrawCanvas selected(80, 60);
  Draw(selected);
  EXPECT_EQ(selected.At(PROBE_CX + 10, PROBE_CY), m_pDraw->GetHighlightColor());
}

TEST_F(DrawProbeTest, SafetyRingOutsideTheNailOnlyWhenShown) {
  m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_GUIDE, 0, PROBE_AT);
  // Ring radius: half the diameter (10) plus half the spacing (4) pixels.
  const RECT ring = {PROBE_CX + 13, PROBE_CY - 2, PROBE_CX + 16, PROBE_CY + 3};
  // The nail ends near x = 50 and the rectangle starts at 53, so a nail pixel cannot pass for the
  // ring.
  m_pDraw->SetProbeSpaceVisible(FALSE);
  CDrawCanvas without(80, 60);
  Draw(without);
  EXPECT_EQ(without.Count(PROBE_NAIL, ring), 0);
  m_pDraw->SetProbeSpaceVisible(TRUE);
  CDrawCanvas with(80, 60);
  Draw(with);
  EXPECT_GT(with.Count(PROBE_NAIL, ring), 0);
  // The ring of radius 14 is centred on x = 54. Nothing from x = 57 on means that its radius is
  // not larger, for example from adding the full spacing of 8.
  EXPECT_EQ(with.Count(PROBE_NAIL, {PROBE_CX + 17, 0, 80, 60}), 0);
}

TEST_F(DrawProbeTest, TestPointProbesFollowTheFilter) {
  // Size class 3 differs from the default 1, so the flag for class 3 can be tested apart from that
  // of untyped probes.
  SetType(PROBE_KIND_SMD, 0, PROBE_NAIL, 0, 3);
  AddTestPointProbe(0, 2, 5);  // on a second test point, size class 3, net 5
  EXPECT_GT(NailPixels(), 0);
  m_pDraw->SetSecondTpVisible(FALSE);
  EXPECT_EQ(NailPixels(), 0);
  // Each flag is turned on again before the next goes off, so a count of zero can be put down to a
  // single flag.
  m_pDraw->SetSecondTpVisible(TRUE);
  m_pDraw->SetProbeSizeVisible(3, FALSE);
  EXPECT_EQ(NailPixels(), 0);
  m_pDraw->SetProbeSizeVisible(3, TRUE);
  m_pDraw->SetSmdProbeVisible(FALSE);
  EXPECT_EQ(NailPixels(), 0);
  m_pDraw->SetSmdProbeVisible(TRUE);
  m_pDraw->SetBrowseNet(9);  // the pad is not in the browse
  EXPECT_EQ(NailPixels(), 0);
  m_pDraw->SetBrowseNet(5);
  EXPECT_GT(NailPixels(), 0);
  // Ends the browse that SetBrowseNet started. With net 5 still browsed, the probe of net 6 added
  // below would be filtered out.
  m_pDraw->SetBrowseNetMode(0);
  m_pDraw->SetProbeVisible(FALSE);
  EXPECT_EQ(NailPixels(), 0);
  // A probe without a type is of size class 1 and follows that class's flag.
  m_pDraw->SetProbeVisible(TRUE);
  AddTestPointProbe(-1, 0, 6);
  // Both probes share one centre, but the typed one is drawn in PROBE_NAIL, so counting magenta
  // singles out the untyped one.
  for (BOOL bShown : {TRUE, FALSE}) {
    m_pDraw->SetProbeSizeVisible(1, bShown);
    CDrawCanvas canvas(80, 60);
    Draw(canvas);
    EXPECT_EQ(canvas.Count(0xFF00FF, {0, 0, 80, 60}) > 0, bShown);
  }
}

TEST_F(DrawProbeTest, FixtureProbesFollowTheirFlagsAndHiddenNames) {
  SetType(PROBE_KIND_ASSIST, 0, PROBE_NAIL, 0, 1, "AS1");
  IProbe* pGuide = m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_GUIDE, 0, PROBE_AT);
  m_pDraw->SetGuidePinProbeVisible(FALSE);
  EXPECT_EQ(NailPixels(), 0);
  // Takes the guide probe out of the picture, so the pixels counted from here on belong to the
  // assist probe.
  pGuide->SetDeleted(TRUE);
  m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, 0, PROBE_AT);
  EXPECT_GT(NailPixels(), 0);
  // Names are matched against sName of the type record. This setter governs the view with probes
  // shown; the map view is tested with SetNameVisible.
  m_pDraw->SetNameVisible2("AS1", FALSE);
  EXPECT_EQ(NailPixels(), 0);
  m_pDraw->SetNameVisible2("AS1", TRUE);
  m_pDraw->SetAssistPinVisible(FALSE);
  EXPECT_EQ(NailPixels(), 0);
}

TEST_F(DrawProbeTest, ProbeWithoutRecordIsSkippedAndUntypedProbeIsMagenta) {
  m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_GUIDE, 7, PROBE_AT);  // no type 7
  EXPECT_EQ(NailPixels(), 0);
  m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_GUIDE, -1, {20000, 30000});
  CDrawCanvas canvas(80, 60);
  Draw(canvas);
  // Diameter 10000: a circle of 5 pixels round (20, 30).
  EXPECT_EQ(canvas.At(25, 30), 0xFF00FFu);
  // The centre stays empty: the mark is an outline and not a filled disc.
  EXPECT_NE(canvas.At(20, 30), 0xFF00FFu);
}

TEST_F(DrawProbeTest, SquareNailIsAHollowSquareOfThePenWidth) {
  // Filled in by hand because SetType fixes the size at 20000, and this canvas is too small for
  // that.
  PROBE_TYPE_ENTRY entry;
  entry.crColor = PROBE_NAIL;
  entry.nShape = 1;
  entry.nSize = 12000;
  m_pRoot->GetProbeDB()->SetProbeType(PROBE_KIND_GUIDE, 0, &entry);
  // At 1000 units a pixel this is pixel (8, 6), the middle of the 16 x 12 canvas.
  m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_GUIDE, 0, {8000, 6000});
  CDrawCanvas canvas(16, 12);
  IZoom* pZoom = MakeZoom(16, 12);
  canvas.DC()->SetBkColor(0);
  m_pDraw->DrawLayers(canvas.DC(), pZoom, m_pRoot, nullptr);
  pZoom->Release();
  // Half size 6 gives a square of half side 4 round (8, 6), its outline 3 pixels wide.
  const char* expected =
      "................\n"
      "...###########..\n"
      "...###########..\n"
      "...###########..\n"
      "...###.....###..\n"
      "...###.....###..\n"
      "...###.....###..\n"
      "...###.....###..\n"
      "...###.....###..\n"
      "...###########..\n"
      "...###########..\n"
      "...###########..\n";
  // The outline runs along x = 4 and x = 12, and 3 pixels of width cover 3 to 5 and 11 to 13.
  // Comparing the full picture also catches a stray pixel or a side that is one pixel too wide.
  EXPECT_EQ(canvas.Mask({{PROBE_NAIL, '#'}, {0, '.'}}), expected);
}

TEST_F(DrawProbeTest, BackupSignAtProbesOnBackupTestPointsWithTheMap) {
  constexpr COLORREF SIGN = 0x3030F0;
  // With the probes hidden, the sign must come from the map and the backup flag alone.
  m_pDraw->SetProbeVisible(FALSE);
  m_pDraw->SetMapVisible(TRUE);
  m_pDraw->SetBackupNailVisible(TRUE);
  m_pDraw->SetBackupSignColor(SIGN);
  m_pDraw->SetBackupTpSignSize(10000);
  AddTestPointProbe(-1, 3, 5);
  CDrawCanvas canvas(80, 60);
  Draw(canvas);
  // A "+" of 10 pixels round the probe.
  EXPECT_EQ(canvas.At(PROBE_CX + 5, PROBE_CY), SIGN);
  EXPECT_EQ(canvas.At(PROBE_CX, PROBE_CY - 5), SIGN);
  // A diagonal pixel tells the "+" from a filled box or an "x" of the same size.
  EXPECT_NE(canvas.At(PROBE_CX + 4, PROBE_CY + 4), SIGN);
  m_pDraw->SetBackupNailVisible(FALSE);
  CDrawCanvas hidden(80, 60);
  Draw(hidden);
  EXPECT_EQ(hidden.Count(SIGN, {0, 0, 80, 60}), 0);
}

TEST_F(DrawProbeTest, GuidePinsAndAssistantProbesShowWithTheMap) {
  SetType(PROBE_KIND_ASSIST, 0, PROBE_NAIL, 0, 1, "AS1");
  // With probes off and the map on, guide and assist probes follow other flags than in the probe
  // view: SetGuidePinVisible and SetNameVisible here, SetGuidePinProbeVisible and SetNameVisible2
  // there.
  m_pDraw->SetProbeVisible(FALSE);
  m_pDraw->SetMapVisible(TRUE);
  m_pDraw->SetGuidePinVisible(FALSE);
  IProbe* pGuide = m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_GUIDE, 0, PROBE_AT);
  EXPECT_EQ(NailPixels(), 0);
  m_pDraw->SetGuidePinVisible(TRUE);
  EXPECT_GT(NailPixels(), 0);
  pGuide->SetDeleted(TRUE);
  IProbe* pAssist = m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, 0, PROBE_AT);
  EXPECT_GT(NailPixels(), 0);
  m_pDraw->SetNameVisible("AS1", FALSE);
  EXPECT_EQ(NailPixels(), 0);
  m_pDraw->SetNameVisible("AS1", TRUE);
  m_pDraw->SetViewerMode(TRUE);
  EXPECT_EQ(NailPixels(), 0);
  // The kinds above 3 are assistant probes as well: a hidden name hides them too.
  m_pDraw->SetViewerMode(FALSE);
  pAssist->SetDeleted(TRUE);
  // No record is set for this kind, so the nail colour and the name "AS1" have to come from the
  // assist record. That is what the two checks below rely on.
  m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST + 1, 0, PROBE_AT);
  EXPECT_GT(NailPixels(), 0);
  m_pDraw->SetNameVisible("AS1", FALSE);
  EXPECT_EQ(NailPixels(), 0);
}
