// "DrlCollisionCheck": holes closer than the spacing are selected and listed, with the bounds,
// the overlap option, the 99-line limit and the settings the command keeps.
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlSlot.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <strakel/Function_DrlCollisionCheck.h>
#include <ui/ListBox.h>

#include <filesystem>
#include <random>

#include "MillToolFixture.h"
#include "ReadLayer.h"

using milltool_test::MillToolTest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// A board view with a real drawing engine, so that the check can clear the selection.
class CCollisionView : public CRecordingGraphicWnd {
public:
  // The view keeps the drawing engine in a CQvRef, so the raw pointer GetDraw hands out stays
  // valid for as long as the view exists.
  CCollisionView() : m_pDraw(GetICreateGraphicObj()->CreateDraw()) {}
  IDraw* GetDraw() override { return m_pDraw.Get(); }

private:
  CQvRef<IDraw> m_pDraw;
};

// A test puts holes on layers made by Drill, runs Check, then reads the outcome in two places:
// Selected for the features marked on a layer and Lines for the text written to the output.
class DrlCollisionCheckTest : public MillToolTest {
protected:
  void SetUp() override {
    MillToolTest::SetUp();
    // This comes after the base SetUp, and the view is a member of the fixture, so the host's
    // pointer to it holds throughout the test body.
    m_host.m_pGraphicWnd = &m_view;
  }
  IDrlLayer* Drill(int nToolSize = 1000) { return m_board.AddDrill(0, 0, nToolSize); }
  /// Checks the layers with a spacing in board units.
  void Check(std::initializer_list<IDrlLayer*> layers, long nSafety = 394, bool bAllow = false) {
    // The settings are written straight into the command, without the dialog, so whatever the
    // registry holds has no influence on these tests. The default 394 is 3.94 mil, as the dialog
    // test shows.
    m_command.m_nSafty = nSafety;
    m_command.m_bAllowDouble = bAllow ? 1 : 0;
    CArray<int, int> aLayers;
    // DoCheck receives positions in the board's layer list rather than pointers, so a layer has to
    // be in that list before it can be checked.
    for (IDrlLayer* p : layers) aLayers.Add(IndexOf(p));
    m_command.DoCheck(&m_host, aLayers);
  }
  static std::vector<int> Selected(IDrlLayer* pLayer) {
    std::vector<int> selected;
    // The indexes come out in ascending feature order, which lets the tests compare them directly
    // with a literal vector.
    for (int i = 0; i < pLayer->GetFeatureCount(); ++i)
      if (pLayer->GetFeature(i)->IsSelected()) selected.push_back(i);
    return selected;
  }
  static int CountLines(const std::vector<std::string>& lines, char cFirst) {
    int n = 0;
    // The empty test must stand first, because s[0] is only meaningful for a line that has text.
    // The conditional applies to both tests together.
    for (const std::string& s : lines) n += !s.empty() && s[0] == cFirst ? 1 : 0;
    return n;
  }

  CCollisionView m_view;
  CFunction_DrlCollisionCheck m_command;
};

// d = 394 + 500 + 500 = 1394: the test is strictly below.
TEST_F(DrlCollisionCheckTest, HolesCollideWhenTheirCentresAreCloserThanSpacingAndRadii) {
  // With the overlap option, centres less than 50 units apart are let through: 0 and 49 give no
  // collision, while 50 is again a collision because it is below 1394.
  const struct {
    LONG nApart;
    bool bAllow;
    bool bCollide;
  } cases[] = {{1393, false, true}, {1394, false, false}, {0, false, true},
               {0, true, false},    {49, true, false},    {50, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nApart);
    // Each case gets a layer of its own. Those of earlier cases stay on the board but are not
    // passed to Check, so their holes cannot affect the result.
    IDrlLayer* pDrill = Drill();
    nettest::CNetBoard::Hole(pDrill, 0, 0);
    nettest::CNetBoard::Hole(pDrill, c.nApart, 0);
    Check({pDrill}, 394, c.bAllow);
    const std::vector<int> expected = c.bCollide ? std::vector<int>{0, 1} : std::vector<int>{};
    EXPECT_EQ(Selected(pDrill), expected);
  }
}

TEST_F(DrlCollisionCheckTest, ReportsEachLayerWithPositionsOrOK) {
  IDrlLayer* pClear = Drill();
  nettest::CNetBoard::Hole(pClear, 0, 0);
  IDrlLayer* pClose = Drill();
  pClose->SetName("Close");
  nettest::CNetBoard::Hole(pClose, 100000, 200000);
  nettest::CNetBoard::Hole(pClose, 100500, 200000);
  Check({pClear, pClose});
  // Every checked layer gives a heading, followed by OK or by one line for each colliding hole.
  // The holes are 500 apart, below 1394, and 100000 units print as 1000.00 because there are 100
  // units to a mil.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Space checking", "Drill ...", "OK", "Close ...", "X1000.00 Y2000.00",
                                               "X1005.00 Y2000.00", "Done"}));
  // Index 4 is the first position line, X1000.00 Y2000.00.
  EXPECT_EQ(m_host.output.targets[4], true);
  // The sum lets either of the two views be the one that is redrawn.
  EXPECT_GT(m_host.view.m_nInvalidates.load() + m_view.m_nInvalidates.load(), 0);
}

TEST_F(DrlCollisionCheckTest, OneHundredFiftyCollidingHolesAreAllSelectedAndNinetyNineListed) {
  IDrlLayer* pDrill = Drill();
  // Neighbours are 1000 apart and collide, while holes two steps apart are at 2000 and do not.
  // Each hole is therefore caught only through its direct neighbours, including the two at the
  // ends.
  for (int i = 0; i < 150; ++i) nettest::CNetBoard::Hole(pDrill, i * 1000, 0);
  Check({pDrill});
  EXPECT_EQ(Selected(pDrill).size(), 150u);
  // The limit applies to the listing alone: after 99 positions a single "... ..." line stands for
  // the other 51 holes, which are selected all the same.
  EXPECT_EQ(CountLines(Lines(), 'X'), 99);
  EXPECT_EQ(m_host.output.Count("... ..."), 1);
}

TEST_F(DrlCollisionCheckTest, CirclesCountByTheirRadiusAndSlotsNever) {
  IDrlLayer* pDrill = Drill();
  IDrlCircle* pCircle = pDrill->AddDrlCircle();
  // The circle's own radius of 5000 gives d = 5894, so the hole at 5800 collides. With the tool's
  // radius of 500, d would be 1394 and the pair would be clear.
  pCircle->Set(POINT{0, 0}, 5000, 0, 1);
  nettest::CNetBoard::Hole(pDrill, 5800, 0);   // 5800 < 394 + 5000 + 500
  nettest::CNetBoard::Hole(pDrill, 50000, 0);  // a slot lies across it
  IDrlSlot* pSlot = pDrill->AddDrlSlot();
  // The slot runs straight over the hole at 50000, which is feature 2. That index missing from the
  // expected result shows that slots take no part.
  pSlot->Set(POINT{49000, 0}, POINT{51000, 0}, 0, 1);
  // The deleted hole shares its centre with the live one added next. If deleted features were
  // compared, indexes 4 and 5 would be selected too.
  nettest::CNetBoard::Hole(pDrill, 80000, 0)->SetDeleted(TRUE);
  nettest::CNetBoard::Hole(pDrill, 80000, 0);
  Check({pDrill});
  EXPECT_EQ(Selected(pDrill), (std::vector<int>{0, 1}));
}

TEST_F(DrlCollisionCheckTest, LayersAreNeverComparedWithEachOtherAndTheOldSelectionGoes) {
  IDrlLayer* pFirst = Drill();
  IDrlLayer* pSecond = Drill();
  // Both holes lie at (0, 0), the closest they can be, so pooling the features of the two layers
  // would select them at once.
  nettest::CNetBoard::Hole(pFirst, 0, 0);
  nettest::CNetBoard::Hole(pSecond, 0, 0);
  IDrlLayer* pOther = Drill();
  // This layer is not among those checked, yet its selection must go: the old selection is cleared
  // on the whole board, not just on the layers passed in.
  nettest::CNetBoard::Hole(pOther, 0, 0)->SetSelected(TRUE);
  Check({pFirst, pSecond});
  EXPECT_TRUE(Selected(pFirst).empty());
  EXPECT_TRUE(Selected(pSecond).empty());
  EXPECT_TRUE(Selected(pOther).empty());
}

// Spacings a registry may hold: negative ones find nothing, ones near the end of the range
// find every pair without wrapping.
TEST_F(DrlCollisionCheckTest, ExtremeSpacingsNeitherWrapNorFail) {
  IDrlLayer* pDrill = Drill();
  nettest::CNetBoard::Hole(pDrill, -2000000000, 0);
  nettest::CNetBoard::Hole(pDrill, 0, 0);
  nettest::CNetBoard::Hole(pDrill, 10, 0);
  // The sum of spacing and radii stays far below zero here, and no distance can be smaller than
  // that.
  Check({pDrill}, -2147483647);
  EXPECT_TRUE(Selected(pDrill).empty());
  // d = 2147483647 + 500 + 500 no longer fits in 32 bits. Computed in a wider type it exceeds even
  // the largest distance, 2000000010, so all three holes collide.
  Check({pDrill}, 2147483647);
  EXPECT_EQ(Selected(pDrill), (std::vector<int>{0, 1, 2}));
}

// The pairs found through the grid are those of comparing every pair, on random layers.
TEST_F(DrlCollisionCheckTest, GridFindsWhatEveryPairFinds) {
  // The fixed seed gives the same layers on each run, so a failing nRun can be repeated.
  std::mt19937 random(229);
  for (int nRun = 0; nRun < 60; ++nRun) {
    SCOPED_TRACE(nRun);
    const size_t n = 1 + random() % 80;
    std::vector<POINT> centres;
    std::vector<long> radii;
    for (size_t i = 0; i < n; ++i) {
      centres.push_back(POINT{static_cast<LONG>(random() % 60000), static_cast<LONG>(random() % 60000)});
      // About one radius in eight may reach 19999 while the others stay below 2000. A few large
      // circles among small ones collide over long distances, which a search limited to near cells
      // could miss.
      radii.push_back(static_cast<long>(random() % 8 == 0 ? random() % 20000 : random() % 2000));
    }
    // The spacing runs from -500 to 2499, so d can be negative for small radii; such a pair is
    // dropped by the first test below.
    const long nSafety = static_cast<long>(random() % 3000) - 500;
    const bool bAllow = random() % 2 == 0;
    std::vector<bool> expected(n, false);
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = i + 1; j < n; ++j) {
        const long long d = static_cast<long long>(nSafety) + radii[i] + radii[j];
        // A pair further apart than d on one axis is also further apart than d in a straight line,
        // so this skips no collision. Equality passes on to the exact distance test, which rejects
        // it.
        if (std::llabs(centres[i].x - centres[j].x) > d || std::llabs(centres[i].y - centres[j].y) > d) continue;
        const LONG nDistance = IMath::CalDisp(&centres[i], &centres[j]);
        if (nDistance >= d || (bAllow && nDistance < 50)) continue;
        expected[i] = expected[j] = true;
      }
    }
    EXPECT_EQ(CFunction_DrlCollisionCheck::FindColliding(centres, radii, nSafety, bAllow), expected);
  }
}

// The spacing is shown in the display unit and kept, with the option, in the registry.
TEST_F(DrlCollisionCheckTest, DialogShowsAndKeepsTheSpacingAndOption) {
  IDrlLayer* pDrill = Drill();
  nettest::CNetBoard::Hole(pDrill, 0, 0);
  // At 1500 apart the holes are clear with the old spacing (d = 1394) and collide with the typed
  // one (d = 1600), so the selection proves that the new value was used.
  nettest::CNetBoard::Hole(pDrill, 1500, 0);
  CString sShown;
  // The script has to be registered before OnCommand, because the dialog opens and closes inside
  // that call.
  Prompts().ExpectDialog(IDD_DRILL_SPACING, DriveDialog([&](CDialogDriver& d) {
                           sShown = d.Text(IDC_DRILL_SPACING_VALUE);
                           d.Type(IDC_DRILL_SPACING_VALUE, "6");
                           dynamic_cast<CCheckListBox*>(d.Item(IDC_DRILL_SPACING_LAYERS))->SetCheck(0, BST_CHECKED);
                           d.Check(IDC_DRILL_SPACING_OVERLAPPED);
                           d.Press(IDOK);
                         }));
  {
    CFunction_DrlCollisionCheck command;
    // Setting the value after construction replaces whatever was loaded, so the dialog is sure to
    // show 3.94.
    command.m_nSafty = 394;
    command.OnCommand(&m_host);
    EXPECT_EQ(command.m_nSafty, 600);
    // A new command loads the kept settings while the first one still exists, so they were saved
    // on OK and not on destruction.
    EXPECT_EQ(CFunction_DrlCollisionCheck().m_nSafty, 600) << "kept when confirmed";
  }
  EXPECT_EQ(sShown, "3.94");
  EXPECT_EQ(Selected(pDrill), (std::vector<int>{0, 1}));
  CFunction_DrlCollisionCheck reloaded;
  EXPECT_EQ(reloaded.m_nSafty, 600);
  EXPECT_EQ(reloaded.m_bAllowDouble, 1);
}

TEST_F(DrlCollisionCheckTest, DialogWithoutDrillLayersOrSpacingNeverCloses) {
  // Each pass breaks one rule only: first a spacing of 5 with no layer to check, then a checked
  // layer with a spacing of 0.
  for (const bool bWithLayer : {false, true}) {
    if (bWithLayer) Drill();
    bool bStayedOpen = false;
    Prompts().ExpectDialog(IDD_DRILL_SPACING, DriveDialog([&](CDialogDriver& d) {
                             auto* pList = dynamic_cast<CCheckListBox*>(d.Item(IDC_DRILL_SPACING_LAYERS));
                             if (pList->GetCount() > 0) pList->SetCheck(0, BST_CHECKED);
                             d.Type(IDC_DRILL_SPACING_VALUE, bWithLayer ? "0" : "5");
                             d.Press(IDOK);
                             // The state is read before Cancel is pressed, since Cancel ends the
                             // dialog and would hide whether OK had already done so.
                             bStayedOpen = !d.Ended();
                             d.Press(IDCANCEL);
                           }));
    m_command.OnCommand(&m_host);
    EXPECT_TRUE(bStayedOpen) << bWithLayer;
  }
}

// A corpus drill file checked at 30 mil: its two holes closer than that, worked out by hand from
// the file (tools of 0.0157 to 0.126 inch, 2.4 inch coordinates), and nothing else.
TEST_F(DrlCollisionCheckTest, CorpusDrillLayerGivesItsGoldenLines) {
  const std::filesystem::path path =
      std::filesystem::path(STRAKEL_CORPUS_DIR) / "boards" / "diptrace" / "mainboard.drl";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "corpus file missing: " << path;
  corpus::CReadLayer read;
  ASSERT_TRUE(read.Read(path));
  auto* pDrill = dynamic_cast<IDrlLayer*>(read.Layer());
  ASSERT_NE(pDrill, nullptr);
  pDrill->AddRef();
  pDrill->SetName("mainboard");
  List()->AddLayer(pDrill);
  // The listed holes are 43.8 mil apart in X and 12.5 in Y, about 45.5 mil in all. They collide at
  // 30 mil because their radii add more than the remaining 15.5.
  Check({pDrill}, 3000);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Space checking", "mainboard ...", "X2275.10 Y1062.50",
                                               "X2318.90 Y1075.00", "Done"}));
  EXPECT_EQ(Selected(pDrill).size(), 2u);
}

}  // namespace
