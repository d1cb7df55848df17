// Tests of the automatic press-bar placement command: a whole run's pins, lines, undo step and
// repeatability, the failures that end a run before anything changes, the bottom side left
// off, a stop request, the dialog's rules and the stored settings.
#include <DialogScript.h>
#include <IUndo.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <gtest/gtest.h>
#include <nailsmith/AutoAddBalancePin.h>
#include <testing/PromptScript.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "PlacementBoard.h"
#include "pressbar/AutoPressBarDlg.h"
#include "res/NailsmithResource.h"

using nstest::CPlacementBoard;
using nstest::CPlacementHost;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Runs the press-bar command on small built boards and compares the pins on both sides with the
// output lines, undo records and prompts it leaves. Most tests fill in the module with Configure
// and call Place directly; the dialog test goes through OnThreadCommand, where a script answers
// the dialog before placement starts. Types have to be set on a board before a run, and expected
// prompts queued before the call that raises them. Pins are read back in list order, which the
// tests match against the order of the output lines.
constexpr RECT kBalanceBoard = {0, 0, 120000, 80000};
constexpr int kBarAssist = 0;
constexpr int kShoreAssist = 1;

// Press bars stand 5000 wide (their top size), shores 3000.
void AddTypes(const CPlacementBoard& board) {
  board.SetAssist(kBarAssist, "bar", 2000, 1000, 2000, 5000, 3, 500, 1500);
  board.SetAssist(kShoreAssist, "shore", 3000, 800, 2000, 0, 0, 1500, 1500);
}

// Sets by hand what the dialog would otherwise supply, since Place shows no dialog. The near
// radius is the largest the dialog stores, which gives shores the widest room to move off their
// bars.
void Configure(CFunction_AutoAddBalancePin& module) {
  module.m_iTopProbeNo = kBarAssist;
  module.m_iBotProbeNo = kShoreAssist;
  module.m_nTopBalanceToBalance = 5000;
  module.m_nBotBalanceToBalance = 1000;
  module.m_nNearRadio = kMostNearRadio;
}

// A top component, and a column of bottom components under which press bars of the single
// pass find their shores beside them.
void AddComponents(CPlacementBoard& board) {
  board.AddPart("U1", 0, tftest::Bga9(), 0, {30000, 40000});
  // Four columns, x 52000 to 64000, of 19 rows, y 4000 to 76000: 76 bottom components. They block
  // bottom cells, so some shores cannot stand right under their bars, which the bMoved check
  // relies on.
  for (LONG x = 52000; x <= 64000; x += 4000) {
    for (LONG y = 4000; y < 80000; y += 4000) {
      const std::string sName = "R" + std::to_string(x) + "_" + std::to_string(y);
      board.AddPart(sName.c_str(), 0, tftest::Bga9(), 0, {x, y}, true);
    }
  }
}

struct PIN {
  LONG x;
  LONG y;
  bool operator==(const PIN& o) const { return x == o.x && y == o.y; }
};

// Reads the pins in list order and does not skip deleted ones, so a count taken here includes pins
// that were deleted before or after the run.
std::vector<PIN> BalancePins(const CPlacementBoard& board, bool bTop) {
  std::vector<PIN> pins;
  IProbeList* pList = board.Side(bTop)->GetProbeList();
  for (int i = 0; i < pList->GetProbe2Count(); ++i) {
    POINT pt;
    pList->GetProbe2(i)->GetPosition(&pt);
    pins.push_back({pt.x, pt.y});
  }
  return pins;
}

double Distance(const PIN& a, const PIN& b) {
  return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* pszPrefix) {
  return s.rfind(pszPrefix, 0) == 0;
}

}  // namespace

TEST(AutoAddBalancePinTest, PlacesSpacedBarsWithNearbyShoresAsOneUndoStep) {
  CPlacementBoard board(kBalanceBoard);
  AddTypes(board);
  AddComponents(board);
  CPlacementHost host(board);
  CFunction_AutoAddBalancePin module;
  Configure(module);
  module.Place(&host, TRUE);

  const std::vector<std::string> lines = host.m_output.Texts();
  // Four heading lines and the summary are the least a finished run writes; the fixed indexes
  // below need them.
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "---Auto add press-bar---");
  EXPECT_EQ(lines[1], "Initialize");
  EXPECT_EQ(lines[2], "Get information");
  EXPECT_EQ(lines[3], "Begin adding");
  const std::vector<PIN> bars = BalancePins(board, true);
  const std::vector<PIN> shores = BalancePins(board, false);
  ASSERT_GE(bars.size(), 4u);
  char szDone[64];
  std::snprintf(szDone, sizeof szDone, "Done.(T%zu, B%zu)", bars.size(), shores.size());
  EXPECT_EQ(lines.back(), szDone);
  // Every pin has its line, pointing at it; a shore's line follows its bar's.
  size_t nBar = 0;
  // nBar and nShore walk the two pin lists in step with the lines, so a missing, extra or
  // reordered line shows up as a mismatch.
  size_t nShore = 0;
  bool bMoved = false;
  // Starts after the four heading lines and stops before the last one, the summary.
  for (size_t i = 4; i + 1 < lines.size(); ++i) {
    const auto& line = host.m_output.m_lines[i];
    char szExpected[64];
    // A shore's line begins with three spaces, so this prefix matches bar lines only.
    if (StartsWith(line.sText, "--")) {
      ASSERT_LT(nBar, bars.size());
      std::snprintf(szExpected, sizeof szExpected, "--X%d Y%d", bars[nBar].x, bars[nBar].y);
      EXPECT_EQ(line.sText, szExpected);
      EXPECT_EQ(line.pLayer, static_cast<ILayer*>(board.m_pTop));
      EXPECT_EQ(line.pFeature, board.Side(true)->GetProbeList()->GetProbe2(static_cast<int>(nBar)));
      ++nBar;
      continue;
    }
    ASSERT_LT(nShore, shores.size());
    std::snprintf(szExpected, sizeof szExpected, "   --X%d Y%d", shores[nShore].x, shores[nShore].y);
    EXPECT_EQ(line.sText, szExpected);
    EXPECT_EQ(line.pLayer, static_cast<ILayer*>(board.m_pBottom));
    // nBar - 1 is the bar whose line came last, which needs a bar line before the first shore
    // line. The 400 allows one cell beyond the radius for rounding to the raster.
    EXPECT_LE(Distance(shores[nShore], bars[nBar - 1]), kMostNearRadio + 400);
    // One shore standing away from its bar is enough to show that the search around the bar was
    // used.
    bMoved = bMoved || !(shores[nShore] == bars[nBar - 1]);
    ++nShore;
  }
  EXPECT_EQ(nBar, bars.size());
  EXPECT_EQ(nShore, shores.size());
  EXPECT_TRUE(bMoved) << "no shore had to move off its bar: the fixture does not reach the stencil";
  // Bars keep the gap edge to edge, to within a cell's diagonal.
  for (size_t i = 0; i < bars.size(); ++i)
    for (size_t j = i + 1; j < bars.size(); ++j) EXPECT_GE(Distance(bars[i], bars[j]), 5000 + 5000 - 566);
  // The same rule for shores: gap 1000 plus width 3000, less the diagonal of a 400-unit cell
  // (about 566), so centres lie at least 3434 apart.
  for (size_t i = 0; i < shores.size(); ++i)
    for (size_t j = i + 1; j < shores.size(); ++j) EXPECT_GE(Distance(shores[i], shores[j]), 1000 + 3000 - 566);

  ASSERT_EQ(host.m_undo.m_records.size(), 1u);
  EXPECT_TRUE(host.m_view.m_bModified);
  EXPECT_GE(host.m_view.m_nInvalidates.load(), 1);
  // Undo marks the pins deleted and leaves them in the list, so the loop below still finds them by
  // index.
  host.m_undo.m_records[0]->Undo(&host);
  IProbeList* pTop = board.Side(true)->GetProbeList();
  for (int i = 0; i < pTop->GetProbe2Count(); ++i) EXPECT_TRUE(pTop->GetProbe2(i)->IsDeleted());

  // The same board again gives the same pins.
  CPlacementBoard again(kBalanceBoard);
  AddTypes(again);
  AddComponents(again);
  CPlacementHost host2(again);
  // Uses the same module object again, so state left over from the first run would also show up as
  // a difference.
  module.Place(&host2, TRUE);
  EXPECT_EQ(BalancePins(again, true), bars);
  EXPECT_EQ(BalancePins(again, false), shores);
}

TEST(AutoAddBalancePinTest, BoardsThatCannotBePlacedOnEndBeforeAnythingChanges) {
  struct CASE {
    const char* pszName;
    RECT rcOutline;  // empty: no outline
    int nBarType;
    const char* pszMessage;  // null: none
    const char* pszLast;
  };
  // At 400 units a cell, 39999 down gives 99 whole cells, one short of 100. A side of 7874015
  // gives 19685 cells, and the message shows the width as 19688, the next multiple of four. Type 7
  // was never set on the board; that run ends with an empty summary instead of "Failure!".
  const CASE cases[] = {
      {"no outline", {0, 0, 0, 0}, kBarAssist, "No outline layer, continue?", "Failure!"},
      {"under 100 cells down", {0, 0, 120000, 39999}, kBarAssist, nullptr, "Failure!"},
      {"a 2 m board",
       {0, 0, 7874015, 7874015},
       kBarAssist,
       "The board needs 19688 x 19685 raster cells, more than 60000000: nothing is placed.",
       "Failure!"},
      {"a type beyond the database", {0, 0, 120000, 80000}, 7, nullptr, "Done.(T0, B0)"},
  };
  for (const CASE& c : cases) {
    CPlacementBoard board(c.rcOutline);
    AddTypes(board);
    CPlacementHost host(board);
    CFunction_AutoAddBalancePin module;
    Configure(module);
    module.m_iTopProbeNo = c.nBarType;
    // Cases with a null message queue nothing, as those runs are expected to end without a prompt.
    if (c.pszMessage != nullptr) {
      Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
        EXPECT_STREQ(prompt.sText, c.pszMessage) << c.pszName;
        // Masks out everything but the button bits, so the icon is free to change.
        EXPECT_EQ(prompt.nType & MB_TYPEMASK, static_cast<UINT>(MB_OK)) << c.pszName;
        return IDOK;
      });
    }
    module.Place(&host, TRUE);
    // Fails if a queued message was never shown, which the checks on the board alone would miss.
    Prompts().CheckAllUsed();
    ASSERT_FALSE(host.m_output.m_lines.empty()) << c.pszName;
    EXPECT_EQ(host.m_output.Texts().back(), c.pszLast) << c.pszName;
    EXPECT_TRUE(BalancePins(board, true).empty()) << c.pszName;
    // A run that places nothing must not leave an empty undo step behind.
    EXPECT_TRUE(host.m_undo.m_records.empty()) << c.pszName;
    EXPECT_FALSE(host.m_view.m_bModified) << c.pszName;
  }
}

TEST(AutoAddBalancePinTest, WithTheBottomSideOffTheSinglePassPlacesBarsWithoutShores) {
  CPlacementBoard board(kBalanceBoard);
  AddTypes(board);
  CPlacementHost host(board);
  CFunction_AutoAddBalancePin module;
  Configure(module);
  module.Place(&host, FALSE);
  // The number of bars is left to the placer; the summary is then checked against the count
  // actually found.
  const size_t nBars = BalancePins(board, true).size();
  EXPECT_GE(nBars, 4u);
  EXPECT_TRUE(BalancePins(board, false).empty());
  EXPECT_EQ(host.m_output.Texts().back(), "Done.(T" + std::to_string(nBars) + ", B0)");
  // Turning the bottom side off for a run must not clear the chosen shore type.
  EXPECT_EQ(module.m_iBotProbeNo, kShoreAssist);
}

TEST(AutoAddBalancePinTest, AStopKeepsThePinsSoFarAsOneStepWithoutTheSummary) {
  CPlacementBoard board(kBalanceBoard);
  AddTypes(board);
  CPlacementHost host(board);
  // The stop is already set when the run starts, yet one bar and its shore are still expected: the
  // request takes effect after a bar and its shore, not between them.
  host.m_view.m_bStop = TRUE;
  CFunction_AutoAddBalancePin module;
  Configure(module);
  module.Place(&host, TRUE);
  EXPECT_EQ(BalancePins(board, true).size(), 1u);
  EXPECT_EQ(BalancePins(board, false).size(), 1u);
  // The stop line takes the place of the "Done." summary, while the pins placed so far still form
  // one undo step.
  EXPECT_EQ(host.m_output.Texts().back(), "User stop");
  EXPECT_EQ(host.m_undo.m_records.size(), 1u);
}

TEST(AutoAddBalancePinTest, AnUnreadablePressBarListEndsTheRunBeforePainting) {
  CPlacementBoard board(kBalanceBoard);
  AddTypes(board);
  // Puts text in the root's comment that cannot be read as the press-bar settings.
  board.Root()->SetComment("NOPE");
  CPlacementHost host(board);
  CFunction_AutoAddBalancePin module;
  Configure(module);
  // Two messages are expected in this order; the first is only answered, and the text of the
  // second is checked.
  Prompts().ExpectMessage(IDOK).ExpectMessage([](const vx::MessagePrompt& prompt) {
    EXPECT_STREQ(prompt.sText, "\"[Press bar -- component] setting\" be invalid!");
    return IDOK;
  });
  module.Place(&host, TRUE);
  Prompts().CheckAllUsed();
  // Ending on this line shows that "Begin adding" was never reached.
  EXPECT_EQ(host.m_output.Texts().back(), "Get information");
  EXPECT_TRUE(BalancePins(board, true).empty());
}

TEST(AutoAddBalancePinTest, DialogRefusesBadValuesAndOkStoresThemWithTheTypeSpacingTable) {
  CPlacementBoard board(kBalanceBoard);
  AddTypes(board);
  board.SetAssist(2, "guide", 1000, 500);
  // Puts type 2 in use, which earns it a grid row. The pin added next has the shore type but is
  // deleted, so that type gets none.
  board.AddProbe(false, PROBE_KIND_ASSIST, 2, POINT{50000, 50000});
  board.AddProbe(true, PROBE_KIND_ASSIST, kShoreAssist, POINT{20000, 50000})->SetDeleted(TRUE);
  CPlacementHost host(board);
  CFunction_AutoAddBalancePin module;
  // -1 stands for no type chosen, which makes the first OK below fail.
  module.m_iTopProbeNo = -1;
  module.m_iBotProbeNo = -1;
  module.m_nNearRadio = 1000;
  Prompts().ExpectDialog(IDD_AUTO_PRESS_BAR, DriveDialog([](CDialogDriver& d) {
                           EXPECT_STREQ(d.Text(IDC_APB_NEAR), "1000");
                           EXPECT_FALSE(d.Item(IDC_APB_TOP_SIDE)->IsWindowEnabled());
                           // One row per assistant type in use by a pin that is not deleted, its spacing empty.
                           CGridCtrl& grid = d.As<CAutoPressBarDlg>()->m_grid;
                           // The heading row plus one row for "guide".
                           EXPECT_EQ(grid.GetRowCount(), 2);
                           EXPECT_STREQ(grid.GetItemText(1, 0), "guide");
                           EXPECT_STREQ(grid.GetItemText(1, 1), "");
                           grid.SetItemText(1, 1, "2500");
                           d.Press(IDOK);  // no press-bar type yet
                           EXPECT_FALSE(d.Ended());
                           d.Choose(IDC_APB_TOP_TYPE, "bar");
                           d.Choose(IDC_APB_BOT_TYPE, "shore");
                           d.Type(IDC_APB_HOLE, "-1");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_APB_HOLE, "100");
                           d.Type(IDC_APB_NEAR, "-5");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           // Above the limit but not refused: the value is stored as
                           // kMostNearRadio, as checked after the run. The OK that follows fails
                           // on the bottom spacing of 0 instead.
                           d.Type(IDC_APB_NEAR, "50000");
                           d.Type(IDC_APB_BOT_SPACING, "0");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           // With the bottom side off, its spacing of 0 no longer blocks OK, so
                           // the next press ends the dialog.
                           d.Check(IDC_APB_BOTTOM_SIDE, BST_UNCHECKED);
                           EXPECT_FALSE(d.Item(IDC_APB_BOT_SPACING)->IsWindowEnabled());
                           d.Press(IDOK);
                         }));
  // Shows the dialog and, once it is confirmed, runs the placement, so both the settings and the
  // pins can be checked afterwards.
  module.OnThreadCommand(&host);
  Prompts().CheckAllUsed();
  EXPECT_EQ(module.m_iTopProbeNo, kBarAssist);
  EXPECT_EQ(module.m_nHolePinSafty, 100);
  EXPECT_EQ(module.m_nNearRadio, kMostNearRadio);
  {
    // Kept when confirmed, however the program ends later.
    const CFunction_AutoAddBalancePin confirmed;
    EXPECT_EQ(confirmed.m_nHolePinSafty, 100);
    EXPECT_EQ(confirmed.m_nNearRadio, kMostNearRadio);
  }
  // The table is indexed by type number, not by grid row: the 2500 typed in row 1 lands at index
  // 2, and type 0, which had no row, holds 0.
  ASSERT_EQ(module.m_aTypeSpacing.GetSize(), 3);
  EXPECT_EQ(module.m_aTypeSpacing[2], 2500);
  EXPECT_EQ(module.m_aTypeSpacing[0], 0);
  EXPECT_TRUE(BalancePins(board, false).size() == 1u) << "bottom side off: no shore added";
  // The deleted shore pin added at the start is still counted here, so at least 2 means at least
  // one new bar.
  EXPECT_GE(BalancePins(board, true).size(), 2u);
}
