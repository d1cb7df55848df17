// The NAR compare's files: the compare listing, the nail list and the nail map of a two-board
// NAR against a small job with a step unit, byte for byte; where the nail files go; the three
// files replaced together or not at all; grid names; and the whole command through its dialog.
#include <DialogScript.h>
#include <testforge/OutputNarMap.h>
#include <testing/Golden.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "NarListJob.h"
#include "TesterHost.h"
#include "res/ReportResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
namespace fs = std::filesystem;

namespace nartest {

// 5 March 2026, 14:07 in the time zone of the run.
inline std::time_t FixedTime() {
  std::tm t = {};
  // tm_year counts from 1900 and tm_mon from 0, so 126 is 2026 and 2 is March.
  t.tm_year = 126;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 14;
  t.tm_min = 7;
  // A negative value lets mktime work out whether daylight saving applies, so the local clock
  // reads 14:07 in whatever zone the test runs.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

inline fs::path Data(const char* pszName) {
  return fs::path(TESTFORGE_TEST_DATA) / "nar" / pszName;
}

}  // namespace nartest

namespace {

using nartest::CListJob;

// Pins the run time, because text made from the current time would differ from the stored files on
// every run.
CQvRef<CFunction_OutputNarMap> Module() {
  CQvRef<CFunction_OutputNarMap> module(new CFunction_OutputNarMap);
  module->m_tRunTime = nartest::FixedTime();
  return module;
}

// Takes the module through a run without its dialog. A failed Read skips WriteFiles through the
// &&, but EndRun is still called, so the same module can be used for another run, as the base name
// test does.
BOOL Compare(CFunction_OutputNarMap& module, CListJob& job, const fs::path& nar, const fs::path& compare) {
  module.BeginRun(&job);
  BOOL bWritten = module.Read(nar.c_str()) && module.WriteFiles(compare.c_str());
  module.EndRun();
  return bWritten;
}

}  // namespace

TEST(OutputNarMapTest, TheThreeFilesOfATwoBoardNarMatchTheGoldens) {
  const fs::path dir = tftest::FreshFolder("nar-golden");
  CListJob job;
  auto module = Module();
  // Only the listing's name is passed in; the names of the two nail files come from it, "cmp.txt"
  // giving "cmp_Nail.asc" and "cmp_NailMap.asc".
  ASSERT_TRUE(Compare(*module.Get(), job, fs::path(TESTFORGE_TEST_DATA) / "nar" / "twoboards.nar", dir / "cmp.txt"));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "cmp.txt"), nartest::Data("twoboards.txt")));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "cmp_Nail.asc"), nartest::Data("twoboards_Nail.asc")));
  EXPECT_TRUE(
      vx::test::MatchesGolden(tftest::ReadText(dir / "cmp_NailMap.asc"), nartest::Data("twoboards_NailMap.asc")));
  EXPECT_EQ(job.m_output.m_lines.front(), "Input file--Nar");
  EXPECT_EQ(job.m_output.m_lines.back(), "Output map file");
}

TEST(OutputNarMapTest, TheNailFilesTakeTheBaseOfTheLastPathComponent) {
  const fs::path dir = tftest::FreshFolder("nar-base");
  fs::create_directories(dir / "fix.v2");
  const fs::path nar = dir / "in.nar";
  std::ofstream(nar) << "*/\nF11 GND F1 c U1.1\n";
  CListJob job;
  auto module = Module();
  // "cmp" has no extension while its folder has a dot. Cutting the whole path at its last dot
  // would turn "fix.v2/cmp" into "fix" and put "fix_Nail.asc" one folder too high.
  ASSERT_TRUE(Compare(*module.Get(), job, nar, dir / "fix.v2" / "cmp"));
  EXPECT_TRUE(fs::exists(dir / "fix.v2" / "cmp_Nail.asc"));
  EXPECT_TRUE(fs::exists(dir / "fix.v2" / "cmp_NailMap.asc"));
  EXPECT_FALSE(fs::exists(dir / "fix_Nail.asc"));
  // Just the last extension goes: "list.cmp.txt" keeps "list.cmp" as its base.
  ASSERT_TRUE(Compare(*module.Get(), job, nar, dir / "fix.v2" / "list.cmp.txt"));
  EXPECT_TRUE(fs::exists(dir / "fix.v2" / "list.cmp_NailMap.asc"));
}

TEST(OutputNarMapTest, AFileThatCannotBeWrittenLeavesAllThreeAsTheyWere) {
  const fs::path dir = tftest::FreshFolder("nar-fail");
  const fs::path nar = dir / "in.nar";
  std::ofstream(nar) << "*/\nF11 GND F1 c U1.1\n";
  std::ofstream(dir / "cmp.txt") << "old listing";
  std::ofstream(dir / "cmp_Nail.asc") << "old nails";
  // A folder that already has the nail map's name makes that one file impossible to write, while
  // the other two could be replaced.
  fs::create_directories(dir / "cmp_NailMap.asc");
  CListJob job;
  auto module = Module();
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(Compare(*module.Get(), job, nar, dir / "cmp.txt"));
  const auto shown = Prompts().GetShown();
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().sText.Find("Fail to open file!"), -1);
  EXPECT_NE(shown.back().sText.Find("cmp_NailMap.asc"), -1);
  // The listing and the nail list must keep their old text although nothing was wrong with their
  // own paths.
  EXPECT_EQ(tftest::ReadText(dir / "cmp.txt"), "old listing");
  EXPECT_EQ(tftest::ReadText(dir / "cmp_Nail.asc"), "old nails");
}

TEST(OutputNarMapTest, GridNamesFollowTheRegionsAndTheirOrder) {
  // The right and bottom edges count as inside: 2600 / 26 and 900 / 9 both give 100. Point (150,
  // 250) is then column 1, row 2, or "B3"; with both orders 0 the count runs from the far end, 25
  // - 1 = 24 and 8 - 2 = 6, or "Y7". With 12 rows of 75, y = 675 is row 9, and '1' + 9 is ':'.
  const RECT grid = {0, 0, 2599, 899};  // cells of 100 x 100
  const struct {
    POINT pt;
    int nColumns, nRows;
    BYTE bColumnOrder, bRowOrder;
    const char* pszName;
  } cases[] = {
      {{0, 0}, 26, 9, 1, 1, "A1"},           {{2599, 899}, 26, 9, 1, 1, "Z9"},    {{150, 250}, 26, 9, 1, 1, "B3"},
      {{150, 250}, 26, 9, 0, 0, "Y7"},       {{-5000, 99999}, 26, 9, 1, 1, "A9"},  // clamped into the grid
      {{150, 250}, 0, 9, 1, 1, "A1"},                                              // no regions
      {{0, 675}, 1, 12, 1, 1, "A:"},                                               // past "9" in character order
      {{2599, 0}, 30, 1, 1, 1, "^"},                                               // past "Z" likewise
      {{0, 0}, 1000000, 1000000, 0, 0, "p"},                                       // any count stays a character
  };
  for (const auto& c : cases) {
    const CString sName =
        CFunction_OutputNarMap::GridName(c.pt, grid, c.nColumns, c.nRows, c.bColumnOrder, c.bRowOrder);
    EXPECT_EQ(sName.GetLength(), 2);
    // A search instead of an equality test, since cases such as "^" give just one of the two
    // characters; the length check above covers the other.
    EXPECT_NE(sName.Find(c.pszName), -1) << c.pt.x << "," << c.pt.y << " " << sName.GetString();
  }
}

TEST(OutputNarMapTest, TheCommandRunsFromItsDialogAndRenumbersWhenAllFits) {
  const fs::path dir = tftest::FreshFolder("nar-command");
  const fs::path nar = dir / "all.nar";
  // Each of the four lines finds its nail in the job, which the renumbering depends on.
  std::ofstream(nar) << "*/\nF11 GND F1 c U1.1\nF12 VCC F2 c U1.2\nF13 N1 F3 c U1.3\nF14 ZZ F4 c Q1.1\n";
  CListJob job;
  auto module = Module();
  Prompts().ExpectDialog(IDD_NAR_MAP, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_NAR_PATH, nar.c_str());
                           d.Type(IDC_NAR_COMPARE_PATH, (dir / "cmp.txt").c_str());
                           d.Check(IDC_NAR_UPDATE_NAILS);
                           d.Press(IDOK);
                         }));
  module->OnThreadCommand(&job);
  EXPECT_TRUE(module->m_bUpdateNails);
  EXPECT_EQ(module->m_sNarPath, nar.c_str());
  // The script leaves the inch box alone, so 1 is the unit of a run without it.
  EXPECT_EQ(module->m_nUnit, 1);
  const std::vector<std::string>& lines = job.m_output.m_lines;
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "---Output NAR compare file---");
  EXPECT_EQ(lines[1], "");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Update nail"), lines.end());
  EXPECT_EQ(lines.back(), "End");
  // The whole renumbering makes a single undo record, however many nails it changes.
  EXPECT_EQ(job.m_undo.records.size(), 1u);
  EXPECT_TRUE(job.m_wnd.m_bModified);
  EXPECT_NE(tftest::ReadText(dir / "cmp_NailMap.asc").find("F1          ->   F11 ;\r\n"), std::string::npos);
  IMapManager* pTop = job.m_pTop->GetMapManager();
  // The NAR pairs F11 with the nail known as F1, so the first top point now carries 11.
  EXPECT_EQ(pTop->GetMapPt(0)->GetNumber(), 11);
  EXPECT_TRUE(module->GetRecords().empty());

  // Cancel: nothing is written and the pane stays.
  Prompts().ExpectDialog(IDD_NAR_MAP, DriveDialog([](CDialogDriver& d) { d.Press(IDCANCEL); }));
  module->OnThreadCommand(&job);
  EXPECT_EQ(job.m_output.m_lines.back(), "End");
  // The one reset belongs to the first run; a cancelled dialog must not clear the pane.
  EXPECT_EQ(job.m_output.m_nResets, 1);
}

TEST(OutputNarMapTest, NailNumbersTheWiringMapRefusesAreWrittenAndNamed) {
  const fs::path dir = tftest::FreshFolder("nar-big");
  const fs::path nar = dir / "in.nar";
  std::ofstream(nar) << "*/\nF2147483647 GND F1 c U1.1\nF12 VCC F2 c U1.2\n";
  CListJob job;
  auto module = Module();
  // A number the wiring map refuses is no failure: the files are still written and the run reports
  // success.
  ASSERT_TRUE(Compare(*module.Get(), job, nar, dir / "cmp.txt"));
  EXPECT_NE(tftest::ReadText(dir / "cmp_NailMap.asc").find("F1          ->   F2147483647 ;\r\n"), std::string::npos);
  // F2147483647 is the largest 32-bit signed value and far above the limit, F12 is below it, so
  // exactly one line carries the message.
  EXPECT_EQ(std::count_if(job.m_output.m_lines.begin(), job.m_output.m_lines.end(),
                          [](const std::string& s) { return s.find("above 100000") != std::string::npos; }),
            1);
}
