// The Seica node and part files of a small two-sided job against files written by hand from the
// format (also under a comma locale), the names of an untitled board's files, and a node file
// that cannot be saved.
#include <testforge/OutputSeica.h>
#include <testing/Golden.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FlyingGolden.h"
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

}  // namespace
