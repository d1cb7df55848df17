// The Seica node and part files of a small two-sided job against files written by hand from the
// format (also under a comma locale), the names of an untitled board's files, a node file that
// cannot be saved, and the positions of a job moved to the ends of the range.
#include <common/BoardUnits.h>
#include <testforge/OutputSeica.h>
#include <testing/Golden.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "FlyingGolden.h"
#include "RangeEnds.h"
#include "SeicaJob.h"

namespace fs = std::filesystem;

using tftest::kFlyingGolden;

namespace {

void RunSeicaGolden(const char* pszFolder) {
  const fs::path dir = tftest::FreshFolder(pszFolder);
  tftest::CSeicaJob job;
  COutputSeica writer;
  ASSERT_TRUE(writer.Output(dir.c_str(), &job));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "Board12.nod"), kFlyingGolden / "seica.nod"));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "Board12.par"), kFlyingGolden / "seica.par"));
  EXPECT_TRUE(job.m_output.m_lines.empty());
}

TEST(SeicaFiles, NodeAndPartFilesMatchTheFilesWrittenByHand) {
  RunSeicaGolden("seica-golden");
}

TEST(SeicaFiles, TheSameFilesUnderACommaLocale) {
  tftest::CLocaleRun locale("de_DE.UTF-8");
  if (!locale.m_bSwitched) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  RunSeicaGolden("seica-golden-locale");
}

TEST(SeicaFiles, AnUntitledBoardNamesItsFilesUntitled) {
  const fs::path dir = tftest::FreshFolder("seica-untitled");
  tftest::CSeicaJob job;
  job.m_wnd.m_sTitle = "";
  COutputSeica writer;
  ASSERT_TRUE(writer.Output(dir.c_str(), &job));
  EXPECT_TRUE(fs::is_regular_file(dir / "Untitled.nod"));
  EXPECT_TRUE(fs::is_regular_file(dir / "Untitled.par"));
  EXPECT_FALSE(fs::exists(dir / ".nod"));
}

TEST(SeicaFiles, ANodeFileThatCannotBeSavedIsNamedAndThePartFileStillWritten) {
  const fs::path dir = tftest::FreshFolder("seica-node-blocked");
  tftest::CSeicaJob job;
  fs::create_directory(dir / "Board12.nod");
  COutputSeica writer;
  EXPECT_FALSE(writer.Output(dir.c_str(), &job));
  EXPECT_EQ(job.m_output.m_lines, std::vector<std::string>{"Output Node File Fail."});
  const std::string sParts = tftest::ReadText(dir / "Board12.par");
  EXPECT_NE(sParts.find("\"TP1\""), std::string::npos);
  EXPECT_EQ(sParts.find("VIA"), std::string::npos) << "the vias come from the node file";
}

// The blank-separated fields of the node lines (X and Y in millimetres fourth and fifth) of a
// small job at the origin: R1 on nets A and B and a test pad on A.
std::vector<std::vector<std::string>> MovedNodeLines(POINT o) {
  const fs::path dir = tftest::FreshFolder("seica-moved");
  tftest::CFlyingBoard board;
  board.MovedJob(o);
  COutputSeica writer;
  EXPECT_TRUE(writer.Output(dir.c_str(), &board));
  std::istringstream in(tftest::ReadText(dir / "M.nod"));
  std::vector<std::vector<std::string>> lines;
  for (std::string sLine; std::getline(in, sLine);) {
    if (!sLine.starts_with("\"")) continue;
    std::istringstream fields(sLine);
    lines.emplace_back();
    for (std::string s; fields >> s;) lines.back().push_back(s);
  }
  return lines;
}

// The node positions stand in fields that widen with the value: at each end of the range they
// are the centred job's moved, every other field the same.
TEST(SeicaFiles, AJobAtEachEndOfTheRangeGivesTheCentredPositionsMoved) {
  const std::vector<std::vector<std::string>> centred = MovedNodeLines({0, 0});
  ASSERT_EQ(centred.size(), 3u);
  for (const POINT& o : tftest::RangeEndOrigins(23000, 3000)) {
    SCOPED_TRACE(tftest::OriginText(o));
    const std::vector<std::vector<std::string>> moved = MovedNodeLines(o);
    ASSERT_EQ(moved.size(), centred.size());
    for (size_t i = 0; i < moved.size(); ++i) {
      ASSERT_EQ(moved[i].size(), centred[i].size());
      ASSERT_GT(moved[i].size(), 5u);
      for (size_t k = 0; k < moved[i].size(); ++k) {
        if (k == 3 || k == 4) continue;
        EXPECT_EQ(moved[i][k], centred[i][k]) << "line " << i;
      }
      EXPECT_NEAR(std::stod(moved[i][3]) - o.x * MM_PER_UNIT, std::stod(centred[i][3]), 1.01e-3) << moved[i][3];
      EXPECT_NEAR(std::stod(moved[i][4]) - o.y * MM_PER_UNIT, std::stod(centred[i][4]), 1.01e-3) << moved[i][4];
    }
  }
}

}  // namespace
