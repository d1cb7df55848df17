// Tests of the map report: number runs, the counts per side and group (free nodes and assist
// points left out), second test points listed apart, the unit counts with shifted runs over plain
// and mirrored units, and the dialog's "Units" switch, HTML file and the paths it cannot save at.
#include <DialogScript.h>
#include <boardkeep/IPad.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <wireweave/MapReport.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RefusedSavePaths.h"
#include "TipBoard.h"
#include "report/MapReportDlg.h"
#include "report/MapReportTable.h"
#include "res/MapNumberResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using wwtest::CTipBoard;

namespace {

std::vector<std::string> Row(const std::vector<MAP_REPORT_ROW>& rows, int n) {
  std::vector<std::string> cells;
  for (const CString& s : rows[static_cast<size_t>(n)]) cells.emplace_back(s.GetString());
  return cells;
}

IUnit* AddUnit(CTipBoard& board, bool bMirrored) {
  IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
  pUnit->InitUnit(nullptr, board.m_root->GetLayerList()->NextUnitNumber());
  const int nMirror = 1;
  const POINT origin = {0, 0};
  if (bMirrored) pUnit->Apply(origin, &nMirror, 1, origin);
  board.m_root->GetLayerList()->AddUnit(pUnit);
  return pUnit;
}

}  // namespace

TEST(MapReportTest, RunsAreAscendingMaximalAndJoined) {
  EXPECT_STREQ(RunsText(NumberRuns({10, 9, 7, 3, 2, 1, 2})), "1 - 3, 7, 9 - 10");
  EXPECT_STREQ(RunsText(NumberRuns({})), "");
  EXPECT_STREQ(RunsText(NumberRuns({2147483647, 2147483646, 0})), "0, 2147483646 - 2147483647");
}

// Free nodes, deleted points and assist points are never counted; a press bar counts in its own
// block; the empty bottom side gives zeros and an empty range.
TEST(MapReportTest, CountsPerSideAndGroupWithRangesAndTotals) {
  CTipBoard board;
  for (int n : {1, 2, 3, 7, 9, 10, -1}) board.TestPoint({n * 10000, 0}, n);
  board.FreeNode({5000, 5000});
  board.TestPoint({0, 9000}, 4)->SetDeleted(TRUE);
  board.AssistPoint({0, 19000}, 5, 1);
  board.PressBar({0, 29000}, 12, FALSE);
  const std::vector<MAP_REPORT_ROW> rows = BuildMapReport(board.m_root.Get(), false);
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(Row(rows, 0),
            (std::vector<std::string>{"", "Maped probe count", "Nail no. range", "Unmaped probe count", "Total"}));
  EXPECT_EQ(Row(rows, 1), (std::vector<std::string>{"Top side", "6", "1 - 3, 7, 9 - 10", "1", "7"}));
  EXPECT_EQ(Row(rows, 2), (std::vector<std::string>{"Bottom side", "0", "", "0", "0"}));
  EXPECT_EQ(Row(rows, 3), (std::vector<std::string>{"Total", "6", "---", "1", "7"}));
  EXPECT_EQ(Row(rows, 4), (std::vector<std::string>{"", "", "", "", ""}));
  EXPECT_EQ(Row(rows, 5)[0], "Top side[EC-probes]");
  EXPECT_EQ(Row(rows, 9)[0], "Top side[Switch probes]");
  EXPECT_EQ(Row(rows, 13), (std::vector<std::string>{"Top side[Press-bar]", "1", "12", "0", "1"}));
  EXPECT_EQ(Row(rows, 19)[0], "Total[Transition probe]");
}

TEST(MapReportTest, SecondTestPointRunsFollowWhenNotForSecondTpIsSet) {
  CTipBoard board;
  for (int n : {1, 2, 3}) board.TestPoint({n * 10000, 0}, n);
  IMapPt* pSecond = board.TestPoint({40000, 0}, 4);
  static_cast<IPad*>(pSecond->GetOwner())->SetExtInt(2);
  EXPECT_EQ(Row(BuildMapReport(board.m_root.Get(), false), 1)[2], "1 - 4");
  board.m_root->GetIctPara()->bNotForSecondTP = 1;
  EXPECT_EQ(Row(BuildMapReport(board.m_root.Get(), false), 1),
            (std::vector<std::string>{"Top side", "4", "1 - 3, 4", "0", "4"}));
}

// Two plain units and one mirrored: the board counts as one more plain unit; the test points
// (no target) and the in-unit press bar are unit nails, the other press bar is not. Each live
// unit shifts the runs by one more span (the board's span of the unit nails: 2 test points, 1
// press bar); the mirrored unit's runs land on the bottom.
TEST(MapReportTest, UnitsWeighUnitNailsAndShiftTheirRunsPerLiveUnit) {
  CTipBoard board;
  board.TestPoint({0, 0}, 1);
  board.TestPoint({10000, 0}, 2);
  board.PressBar({20000, 0}, 5, TRUE);
  board.PressBar({30000, 0}, 6, FALSE);
  for (int& n : board.m_root->GetIctPara()->nNailNoSpacing) n = 0;
  AddUnit(board, false);
  AddUnit(board, false)->SetDeleted(TRUE);
  AddUnit(board, false);
  AddUnit(board, true);
  const std::vector<MAP_REPORT_ROW> rows = BuildMapReport(board.m_root.Get(), true);
  EXPECT_EQ(Row(rows, 1), (std::vector<std::string>{"Top side", "6", "1 - 2, 3 - 4, 5 - 6", "0", "6"}));
  EXPECT_EQ(Row(rows, 2), (std::vector<std::string>{"Bottom side", "2", "7 - 8", "0", "2"}));
  EXPECT_EQ(Row(rows, 3), (std::vector<std::string>{"Total", "8", "---", "0", "8"}));
  EXPECT_EQ(Row(rows, 13), (std::vector<std::string>{"Top side[Press-bar]", "4", "5 - 6, 6, 7", "0", "4"}));
  EXPECT_EQ(Row(rows, 14), (std::vector<std::string>{"Bottom side[Press-bar]", "1", "8", "0", "1"}));
}

TEST(MapReportTest, DialogDisablesUnitsWithoutUnitsAndSavesHtmlUnderTheViewTitle) {
  CTipBoard board;
  board.TestPoint({0, 0}, 3);
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "wireweave-map-report";
  std::filesystem::remove(path.string() + ".htm");
  Prompts()
      .ExpectDialog(IDD_MAP_REPORT, DriveDialog([&](CDialogDriver& d) {
                      auto* pDlg = d.As<CMapReportDlg>();
                      EXPECT_FALSE(d.Item(IDC_MAPREPORT_UNITS)->IsWindowEnabled());
                      EXPECT_EQ(pDlg->m_grid.GetColumnWidth(2), 170);
                      EXPECT_STREQ(pDlg->m_grid.GetItemText(1, 2), "3");
                      d.Press(IDC_MAPREPORT_SAVE_AS);
                      d.Press(IDCANCEL);
                    }))
      .ExpectFileSave(path.string().c_str());
  CFunction_MapReport command;
  command.OnCommand(&board);
  std::ifstream file(path.string() + ".htm");
  ASSERT_TRUE(file.good());
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("Map report"), std::string::npos);
  EXPECT_NE(text.str().find("Nail no. range"), std::string::npos);
}

// Save as where no report can be saved names the path and the reason, and the report stays open
// for another try: a system folder that takes no file, and the places of every report.
TEST(MapReportTest, SaveAsWhereNoFileCanBeSavedNamesThePathAndWhy) {
  CTipBoard board;
  board.TestPoint({0, 0}, 3);
  vx::test::CRefusedSavePaths places("wireweave-map-report-refused");
  places.Add("/proc/map.htm", "The folder /proc cannot be written.");
  std::vector<std::string> shown;
  Prompts().ExpectDialog(IDD_MAP_REPORT, DriveDialog([&](CDialogDriver& d) {
                           shown = vx::test::SaveEachRefused(d, IDC_MAPREPORT_SAVE_AS, places.Paths());
                           d.Press(IDCANCEL);
                         }));
  CFunction_MapReport command;
  command.OnCommand(&board);
  places.ExpectRefused(shown);
  EXPECT_FALSE(std::filesystem::exists("/proc/map.htm"));
}

TEST(MapReportTest, UnitsSwitchRefillsTheGrid) {
  CTipBoard board;
  board.TestPoint({0, 0}, 1);
  AddUnit(board, false);
  Prompts().ExpectDialog(IDD_MAP_REPORT, DriveDialog([&](CDialogDriver& d) {
                           auto* pDlg = d.As<CMapReportDlg>();
                           EXPECT_TRUE(d.Item(IDC_MAPREPORT_UNITS)->IsWindowEnabled());
                           EXPECT_STREQ(pDlg->m_grid.GetItemText(1, 1), "1");
                           d.Check(IDC_MAPREPORT_UNITS);
                           EXPECT_STREQ(pDlg->m_grid.GetItemText(1, 1), "2");
                           d.Press(IDCANCEL);
                         }));
  CFunction_MapReport command;
  command.OnCommand(&board);
}
