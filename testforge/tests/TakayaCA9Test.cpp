// The CA9 writer's rules one by one: the node table, a pin that has no probe position, values
// that cannot be combined, names from imported data, and a report file that cannot be saved.
#include <boardkeep/IPropertyObj.h>
#include <testforge/OutputTakayaCA9.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>

#include "TakayaCA9Job.h"
#include "res/FlyingResource.h"

namespace fs = std::filesystem;

using tftest::kNoPoints;

namespace {

// A board with only what a test adds: nets A (top test point, nail 3) and B (bottom test point).
struct SmallCa9Run {
  // Net indexes follow SetNets: 0 is A, 1 is B, 2 is C. Nail 3 on A is the largest nail number, so
  // the first position without a nail becomes node 4, and a step from A to C reads "N3 N4".
  explicit SmallCa9Run(const char* pszFolder) : dir(tftest::FreshFolder(pszFolder)) {
    board.m_wnd.m_sTitle = "B";
    board.SetNets({"A", "B", "C"});
    board.TestPad(false, {0, 100000}, 0, 0, 3);
    board.TestPad(true, {20000, 100000}, 1);
    board.TestPad(false, {40000, 100000}, 2);
  }
  // Each call builds its own writer from a.args, so a test must change the options before it calls
  // Run, and no node numbers carry over from an earlier writer.
  BOOL Run() {
    COutputTakayaCA9 writer(a.args);
    tftest::SetUpCA8(writer, kNoPoints);
    return writer.Output(dir.c_str(), &board);
  }
  std::string Top() const { return tftest::ReadText(dir / "B_top.ca9"); }
  fs::path dir;
  tftest::CFlyingBoard board;
  tftest::CCa9Args a;
};

TEST(TakayaCA9Nodes, NailsKeepTheirNumbersAndOtherPositionsAreNumberedAboveThem) {
  tftest::CCa9Args a;
  COutputTakayaCA9 writer(a.args);
  // New numbers start one above the largest nail, here at 41, so they cannot collide with a nail's
  // number.
  writer.m_nMaxNail = 40;
  EXPECT_EQ(writer.GetNodeNumber("p A", FALSE, 12), 12);
  EXPECT_EQ(writer.GetNodeNumber("q B", FALSE, 40), 40);
  EXPECT_EQ(writer.GetNodeNumber("r C", FALSE, -1), 41);
  EXPECT_EQ(writer.GetNodeNumber("r C", FALSE, -1), 41) << "the same text and net again";
  EXPECT_EQ(writer.GetNodeNumber("r D", FALSE, -1), 42) << "the same place on another net";
  EXPECT_EQ(writer.GetNodeNumber("p A", FALSE, 12), 12);
  // Nail 12 already stands for "p A", so this text takes the next free number after 41 and 42.
  EXPECT_EQ(writer.GetNodeNumber("s A", FALSE, 12), 43) << "the nail's number holds another text";
  // A known text and net is found again even when the caller passes no nail.
  EXPECT_EQ(writer.GetNodeNumber("p A", FALSE, -1), 12);
  EXPECT_EQ(writer.GetNodeNumber("p A", TRUE, -1), 41) << "the short table numbers on its own";
  COutputText list;
  writer.WriteNodeList(list, writer.m_nodes);
  // The list runs in ascending order of numbers. The short table's own 41 is absent because
  // m_nodes holds the other table.
  EXPECT_EQ(list.GetText(), "@N\r\n12: p A\r\n40: q B\r\n41: r C\r\n42: r D\r\n43: s A\r\n@CE\r\n");
}

TEST(TakayaCA9Nodes, WithoutNailsNumbersStartAtOneAndTheyEndAtTheLargestInt) {
  tftest::CCa9Args a;
  COutputTakayaCA9 writer(a.args);
  EXPECT_EQ(writer.GetNodeNumber("p A", FALSE, -1), 1);
  // One number is left above this nail: INT_MAX goes to "r A", and the next request gets -1
  // instead of overflowing.
  writer.m_nMaxNail = INT_MAX - 1;
  EXPECT_EQ(writer.GetNodeNumber("q A", FALSE, INT_MAX - 1), INT_MAX - 1);
  EXPECT_EQ(writer.GetNodeNumber("r A", FALSE, -1), INT_MAX);
  EXPECT_EQ(writer.GetNodeNumber("s A", FALSE, -1), -1) << "no number is left";
  // The refused "s A" adds no entry; "p A", "q A" and "r A" remain.
  EXPECT_EQ(writer.m_nodes.texts.size(), 3u);
}

TEST(TakayaCA9Steps, APinWithoutProbePositionLeavesItsStepOutAndNamesThePartOnce) {
  SmallCa9Run run("ca9-no-probe");
  // Mounted as DIP, yet its pads have no drilled hole: its own pins give no probe position.
  IPart* pDip = run.board.Add("R9", 3, {{{0, 0}, 0}, {{10000, 0}, 1}});
  PROP_ROW mount;
  mount.nKind = PROP_KIND_LIST;
  mount.sValue = "DIP";
  ASSERT_TRUE(pDip->SetPropValue(2, 2, mount));
  // The test rests on this state: a part still taken as SMD could be probed at its pads.
  ASSERT_FALSE(pDip->IsSMD());
  tftest::CFlyingBoard::SetValues(pDip, "1K", "5", "5");
  tftest::CFlyingBoard::SetValues(run.board.Add("R1", 3, {{{0, 50000}, 0}, {{5000, 50000}, 2}}), "2K", "5", "5");
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(run.Top().find(" R9 "), std::string::npos);
  EXPECT_NE(run.Top().find(" R1 2Ko * * R N3 N4 @T 5 5\r\n"), std::string::npos);
  int nNamed = 0;
  // The whole line is compared, message text plus part name. Both pins of R9 lack a position, yet
  // the part must be named once.
  for (const std::string& s : run.board.m_output.m_lines)
    nNamed += s == std::string(FlyingString(IDS_FLYING_NO_PROBE_POSITION).GetString()) + "R9";
  EXPECT_EQ(nNamed, 1);
}

TEST(TakayaCA9Steps, ValuesThatCannotBeCombinedKeepTheFirstAndAreStillReportedAsSkipped) {
  SmallCa9Run run("ca9-no-combine");
  run.a.args.bMergeByBomC = TRUE;
  // The values carry no unit, so 10 and 22 cannot be added. C1 keeps its 10 and still gets the
  // star of a merged part.
  tftest::CFlyingBoard::SetValues(run.board.Add("C1", 5, {{{0, 0}, 0}, {{5000, 0}, 2}}), "10", "5", "5");
  tftest::CFlyingBoard::SetValues(run.board.Add("C2", 5, {{{0, 10000}, 0}, {{5000, 10000}, 2}}), "22", "5", "5");
  ASSERT_TRUE(run.Run());
  // The "@N" right after the step proves that no line for C2 follows it.
  EXPECT_NE(run.Top().find("\r\n C1* 10 * * C N3 N4 @T 5 5\r\n@N\r\n"), std::string::npos);
  EXPECT_EQ(run.Top().find(" C2 "), std::string::npos);
  EXPECT_NE(
      std::find(run.board.m_output.m_lines.begin(), run.board.m_output.m_lines.end(), "Can't add value:[C1:10][C2:22]"),
      run.board.m_output.m_lines.end());
  EXPECT_NE(tftest::ReadText(run.dir / "B_TCA9_Report.txt").find("C2 (value = 22) is skipped. Equivalent Part ref C1"),
            std::string::npos);
}

TEST(TakayaCA9Steps, LineBreaksInNamesAndValuesBecomeBlanks) {
  SmallCa9Run run("ca9-line-breaks");
  run.a.args.bMergeByBomR = TRUE;
  IPart* pPart = run.board.Add("R1", 3, {{{0, 0}, 0}, {{5000, 0}, 2}});
  pPart->SetName("R\r\n1");
  tftest::CFlyingBoard::SetValues(pPart, "1K", "5", "5");
  ASSERT_TRUE(run.Run());
  // CR and LF each become one blank, which gives the two blanks between "R" and "1".
  EXPECT_NE(run.Top().find("\r\n R  1 1Ko * * R N3 N4 @T 5 5\r\n"), std::string::npos);
}

TEST(TakayaCA9Steps, AReportThatCannotBeSavedStopsTheRunBeforeItsSideFile) {
  SmallCa9Run run("ca9-report-blocked");
  tftest::CFlyingBoard::SetValues(run.board.Add("R1", 3, {{{0, 0}, 0}, {{5000, 0}, 2}}), "1K", "5", "5");
  // A folder with the report's name makes saving fail. The top report is saved before the top side
  // file, so none of the later files may exist.
  fs::create_directory(run.dir / "B_TCA9_Report.txt");
  EXPECT_FALSE(run.Run());
  EXPECT_FALSE(fs::exists(run.dir / "B_top.ca9"));
  EXPECT_FALSE(fs::exists(run.dir / "B_bot.ca9"));
  EXPECT_FALSE(fs::exists(run.dir / "B_BCA9_Report.txt"));
}

}  // namespace
