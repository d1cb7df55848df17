// Tests of the press reports: press bars without a partner within 200 units on the other side,
// and the press balance report's regions, filters, names and stored difference.
#include <DialogScript.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <gtest/gtest.h>
#include <nailsmith/PressReports.h>
#include <testing/PromptScript.h>

#include <string>
#include <vector>

#include "PlacementBoard.h"
#include "res/NailsmithResource.h"

using nstest::CNailBoard;
using nstest::CNailHost;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

using Lines = std::vector<std::string>;

// Assistant types: 0 a press bar, 1 a plain assistant pin.
void AddBarTypes(const CNailBoard& board) {
  PROBE_TYPE_ENTRY bar = nstest::Type("bar", 2000, 1000);
  // Apart from the name, this value is what separates the bar from the pin below, which gets the
  // same two dimensions. A report that leaves the pin out must therefore be looking at the test
  // type.
  bar.nAssistTestType = 3;
  board.SetType(PROBE_KIND_ASSIST, 0, bar);
  board.SetType(PROBE_KIND_ASSIST, 1, nstest::Type("pin", 2000, 1000));
}

// The output pane with what each line points at, positions included.
class CPositionOutput : public nstest::CRecordingOutput {
public:
  // The text joins the base class's line list, so Texts() returns headings and region lines in
  // their order; the layer is dropped. The point is copied by value and read without a check, so a
  // line sent through here must carry one.
  void OutputPos(const char* pszText, ILayer*, POINT* pPt) override {
    m_lines.push_back({pszText, nullptr, nullptr});
    m_positions.push_back(*pPt);
  }
  // Grows just with the lines sent through OutputPos, so its indexes do not match those of
  // m_lines. Nothing here empties it between two reports on one host.
  std::vector<POINT> m_positions;
};

class CPressDrawingView : public CRecordingGraphicWnd {
public:
  // Hands out a drawing object that the test can reach too, so the grid step the command sets on
  // the view can be read back.
  IDraw* GetDraw() override { return m_draw.Get(); }
  CQvRef<IDraw> m_draw{GetICreateGraphicObj()->CreateDraw()};
};

class CReportHost : public CNailHost {
public:
  explicit CReportHost(const CNailBoard& board) : CNailHost(board) { m_pGraphicWnd = &m_drawingView; }
  // Replaces the base host's output, so tests on this host must read m_positionOutput and not
  // m_output.
  IOutputWnd* GetOutputWnd() override { return &m_positionOutput; }
  CPressDrawingView m_drawingView;
  CPositionOutput m_positionOutput;
};

}  // namespace

TEST(ListDiffXYPressTest, BarsWithinTwoHundredUnitsArePartnersAndTheRestAreListed) {
  CNailBoard board;
  AddBarTypes(board);
  board.AddProbe(true, PROBE_KIND_ASSIST, 0, {10000, 10000});
  // The limit holds per axis: the straight distance here is about 281, yet the two count as
  // partners.
  board.AddProbe(false, PROBE_KIND_ASSIST, 0, {10199, 9801});  // 199 off in both: partners
  board.AddProbe(true, PROBE_KIND_ASSIST, 0, {20000, 20000});
  board.AddProbe(false, PROBE_KIND_ASSIST, 0, {20000, 20200});  // 200 off in Y: not
  board.AddProbe(true, PROBE_KIND_ASSIST, 0, {30000, 30000});   // two top bars over one bottom bar
  // Partners are not used up: the bottom bar is 50 off in X and Y from both top bars, so none of
  // the three is listed.
  board.AddProbe(true, PROBE_KIND_ASSIST, 0, {30100, 30000});
  board.AddProbe(false, PROBE_KIND_ASSIST, 0, {30050, 30050});
  board.AddProbe(true, PROBE_KIND_ASSIST, 1, {40000, 40000});  // not a press bar
  // A deleted bar has to be skipped. It has no partner, so counting it would raise the top total
  // below from 1 to 2.
  board.AddProbe(true, PROBE_KIND_ASSIST, 0, {50000, 50000})->SetDeleted(TRUE);
  CNailHost host(board);
  CFunction_ListDiffXYPress().OnCommand(&host);
  EXPECT_EQ(host.m_output.Texts(), (Lines{"List press-bar that top/bottom XY is different", "Top layer -- 1",
                                          "   X20000 Y20000 [bar]", "Bottom layer -- 1", "   X20000 Y20200 [bar]"}));
  // Index 2 is the first listed bar, after the title and the top count. Its line must carry the
  // probe's layer and a feature, not just text.
  EXPECT_EQ(host.m_output.m_lines[2].pLayer, static_cast<ILayer*>(board.m_pTop));
  EXPECT_NE(host.m_output.m_lines[2].pFeature, nullptr);
}

TEST(ListDiffXYPressTest, ASideWithoutBarsLeavesTheOtherWholeAndMatchedSidesKeepTheirHeader) {
  CNailBoard board;
  AddBarTypes(board);
  board.AddProbe(true, PROBE_KIND_ASSIST, 0, {10000, 10000});
  CNailHost host(board);
  CFunction_ListDiffXYPress().OnCommand(&host);
  EXPECT_EQ(host.m_output.Texts(), (Lines{"List press-bar that top/bottom XY is different", "Top layer -- 1",
                                          "   X10000 Y10000 [bar]", "Bottom layer -- 0"}));
  board.AddProbe(false, PROBE_KIND_ASSIST, 0, {10000, 10000});
  // The second run uses the same host. The exact match below holds only if the first run's lines
  // are gone from the output.
  CFunction_ListDiffXYPress().OnCommand(&host);
  EXPECT_EQ(host.m_output.Texts(),
            (Lines{"List press-bar that top/bottom XY is different", "Top layer -- 0", "Bottom layer -- 0"}));
}

namespace {

// A 25000 x 100000 map area in steps of 10000: three columns (the last partial) and ten rows.
struct CPressBoard : CNailBoard {
  CPressBoard() {
    PROBE_TYPE_ENTRY light = nstest::Type("light", 2000, 1000);
    // 1.5 and 4.0 are exact in a float, so the sums and their two-decimal texts can be compared
    // without a tolerance.
    light.fPress = 1.5f;
    PROBE_TYPE_ENTRY heavy = nstest::Type("heavy", 2000, 1000);
    heavy.fPress = 4.0f;
    SetType(PROBE_KIND_SMD, 0, light);
    SetType(PROBE_KIND_SMD, 1, heavy);
    Root()->GetIctPara()->rcMapRegion = RECT{0, 0, 25000, 100000};
    AddProbe(true, PROBE_KIND_SMD, 0, {5000, 5000});     // A1: T 1.5
    AddProbe(false, PROBE_KIND_SMD, 1, {5000, 5000});    // A1: B 4
    AddProbe(true, PROBE_KIND_SMD, 1, {22000, 5000});    // C1, the partial column: T 4
    // Column 15000 / 10000 = 1 gives B; row 95000 / 10000 = 9 is the tenth, written as the single
    // character A so that the name stays two characters long.
    AddProbe(false, PROBE_KIND_SMD, 0, {15000, 95000});  // BA, row 9: B 1.5
    AddProbe(true, PROBE_KIND_SMD, 0, {25000, 5000});    // x = right: not counted
    AddProbe(true, PROBE_KIND_SMD, 0, {5000, 100000});   // y = bottom: not counted
  }
};

// Runs the report without its dialog. The four options are all set because a new command object
// starts from stored values, which an earlier test may have changed.
Lines Report(CReportHost& host, int iType, int iCompare, double fValue, int bIgnoreZero) {
  CFunction_PressReport report;
  report.m_iType = iType;
  report.m_iCompare = iCompare;
  report.m_fValue = fValue;
  report.m_bIgnoreZero = bIgnoreZero;
  report.Report(&host, 10000);
  return host.m_positionOutput.Texts();
}

}  // namespace

TEST(PressReportTest, RegionsAreSummedNamedAndFilteredAsAsked) {
  CPressBoard board;
  CReportHost host(board);
  const std::string sHead = "---Press report---";
  struct CASE {
    const char* pszName;
    int iType, iCompare;
    double fValue;
    int bIgnoreZero;
    Lines regions;
  };
  // Type 1 compares bottom minus top with the value: A1 gives 4 - 1.5 = 2.5, C1 gives 0 - 4 = -4,
  // BA gives 1.5 - 0 = 1.5. Compare 0 keeps differences above the value, 1 those below. In the
  // last case the empty regions' 0 is also below 2, so it is the ignore-zero option that keeps
  // them out.
  const CASE cases[] = {
      {"every region with force", 0, 0, 0.0, 1, {"A1: T1.50, B4.00", "C1: T4.00, B0.00", "BA: T0.00, B1.50"}},
      {"bottom above top", 1, 0, 0.0, 1, {"A1: T1.50, B4.00", "BA: T0.00, B1.50"}},
      {"bottom below top", 1, 1, 0.0, 1, {"C1: T4.00, B0.00"}},
      {"below a positive value, zero regions still out", 1, 1, 2.0, 1, {"C1: T4.00, B0.00", "BA: T0.00, B1.50"}},
  };
  for (const CASE& c : cases) {
    Lines expected{sHead};
    expected.insert(expected.end(), c.regions.begin(), c.regions.end());
    expected.insert(expected.end(), {"", "Done."});
    EXPECT_EQ(Report(host, c.iType, c.iCompare, c.fValue, c.bIgnoreZero), expected) << c.pszName;
  }
  // Every region, the empty ones too: 3 x 10; the first points at its centre.
  EXPECT_EQ(Report(host, 0, 0, 0.0, 0).size(), 3u + 30u);
  // Position 0 dates from the first report run on this host, since the positions pile up. It is A1
  // in that report, and its centre is half a step from the corner: 10000 / 2 = 5000.
  EXPECT_EQ(host.m_positionOutput.m_positions[0].x, 5000);
  EXPECT_EQ(host.m_positionOutput.m_positions[0].y, 5000);
}

TEST(PressReportTest, AnEmptyMapAreaReportsNoRegion) {
  CPressBoard board;
  // The probes stay on the board, but an area without width or height has no columns or rows, so
  // even with zero regions asked for nothing is listed.
  board.Root()->GetIctPara()->rcMapRegion = RECT{0, 0, 0, 0};
  CReportHost host(board);
  EXPECT_EQ(Report(host, 0, 0, 0.0, 0), (Lines{"---Press report---", "", "Done."}));
}

TEST(PressReportTest, DialogSetsTheViewsGridStepAndTheDifferenceKeepsItsThousandths) {
  CPressBoard board;
  CReportHost host(board);
  {
    CFunction_PressReport report;
    // The script is just queued here; it runs when OnCommand opens the dialog further down.
    Prompts().ExpectDialog(IDD_PRESS_REPORT, DriveDialog([](CDialogDriver& d) {
                             EXPECT_STREQ(d.Text(IDC_PRESS_GRID), "50000");
                             // A step that is no number is refused with the data exchange's message.
                             for (const char* pszBad : {"N/A", "12abc"}) {
                               d.Type(IDC_PRESS_GRID, pszBad);
                               d.Press(IDOK);
                               EXPECT_FALSE(d.Ended()) << pszBad;
                             }
                             // Zero does parse as a number, so this tests a separate rule: a step
                             // of 0 could not divide the area into regions.
                             d.Type(IDC_PRESS_GRID, "0");
                             d.Press(IDOK);
                             EXPECT_FALSE(d.Ended());
                             d.Check(IDC_PRESS_ONLY);
                             // Asking for the difference swaps the usable fields: the value
                             // becomes editable and the ignore-zero box is greyed.
                             EXPECT_FALSE(d.Item(IDC_PRESS_IGNORE_ZERO)->IsWindowEnabled());
                             EXPECT_TRUE(d.Item(IDC_PRESS_VALUE)->IsWindowEnabled());
                             d.Choose(IDC_PRESS_COMPARE, "<");
                             d.Type(IDC_PRESS_VALUE, "1.2");
                             d.Type(IDC_PRESS_GRID, "10000");
                             d.Press(IDOK);
                           }));
    Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK);
    // The prompt record is shared with earlier tests, so indexes count from here: nBefore is the
    // dialog itself, the next two are the messages for the two bad texts.
    const size_t nBefore = Prompts().GetShown().size();
    report.OnCommand(&host);
    Prompts().CheckAllUsed();
    const auto shown = Prompts().GetShown();
    ASSERT_GE(shown.size(), nBefore + 3);
    EXPECT_STREQ(shown[nBefore + 1].sText, "Please enter a number.");
    EXPECT_STREQ(shown[nBefore + 2].sText, "Please enter a number.");
    EXPECT_EQ(host.m_drawingView.m_draw->GetPressCheckGridStep(), 10000);
    EXPECT_EQ(report.m_iCompare, 1);
    // The first object is still alive here, so the new one can only have read a choice that was
    // stored on OK, not on destruction.
    EXPECT_EQ(CFunction_PressReport().m_iCompare, 1) << "kept when confirmed, however the program ends later";
    EXPECT_EQ(host.m_positionOutput.Texts().back(), "Done.");
    // Changed after OnCommand has returned, so it reaches the next object only through what the
    // destructor stores at the end of this block.
    report.m_fValue = 1.2;
  }
  CFunction_PressReport reloaded;
  // 1.2 has no exact binary form, and a detour through float would come back as about 1.20000005
  // and fail this comparison.
  EXPECT_DOUBLE_EQ(reloaded.m_fValue, 1.2);
  EXPECT_EQ(reloaded.m_iType, 1);
  {
    CFunction_PressReport stored;
    stored.m_fValue = 0.1;
  }
  EXPECT_DOUBLE_EQ(CFunction_PressReport().m_fValue, 0.1);
}
