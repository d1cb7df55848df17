// The Takaya CA9 program of a small two-sided job against files written by hand from the format
// (CR LF, a fixed clock): without merges, with resistors merged, with resistors and capacitors
// merged, and with part centres and the new IC open test; once more under a comma locale.
#include <testforge/OutputTakayaCA9.h>
#include <testing/Golden.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FlyingGolden.h"
#include "TakayaCA9Job.h"

namespace fs = std::filesystem;

using tftest::kFlyingGolden;
using tftest::kNoPoints;

namespace {

struct Ca9Run {
  const char* pszName;
  BOOL bMergeR, bMergeC, bBT;
  const char* pszBottom;  // golden of the bottom side
};

void RunCa9Golden(const Ca9Run& run, const char* pszFolder) {
  const fs::path dir = tftest::FreshFolder(pszFolder);
  tftest::CCa9Job job;
  tftest::CCa9Args a;
  a.args.bMergeByBomR = run.bMergeR;
  a.args.bMergeByBomC = run.bMergeC;
  a.args.bOutputBT = run.bBT;
  if (run.bBT) {
    a.args.bOutputIcOpen = TRUE;
    a.args.iICOpenMethod = 1;
  }
  COutputTakayaCA9 writer(a.args);
  tftest::SetUpCA8(writer, kNoPoints);
  ASSERT_TRUE(writer.Output(dir.c_str(), &job));
  const std::string sPrefix = std::string("ca9_") + run.pszName;
  EXPECT_TRUE(
      vx::test::MatchesGolden(tftest::ReadText(dir / "Board9_top.ca9"), kFlyingGolden / (sPrefix + "_top.ca9")));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "Board9_bot.ca9"), kFlyingGolden / run.pszBottom));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "Board9_TCA9_Report.txt"),
                                      kFlyingGolden / (sPrefix + "_TCA9_Report.txt")));
  EXPECT_TRUE(fs::is_regular_file(dir / "Board9_BCA9_Report.txt"));
  EXPECT_EQ(fs::file_size(dir / "Board9_BCA9_Report.txt"), 0u) << "nothing to report on the bottom";
  const std::vector<std::string> expected = {"Output ...ca9", "Top Side", "Bottom Side"};
  EXPECT_EQ(job.m_output.m_lines, expected);
}

class TakayaCA9Golden : public testing::TestWithParam<Ca9Run> {};

TEST_P(TakayaCA9Golden, SidesAndReportsMatchTheFilesWrittenByHand) {
  RunCa9Golden(GetParam(), (std::string("ca9-golden-") + GetParam().pszName).c_str());
}

INSTANTIATE_TEST_SUITE_P(Runs, TakayaCA9Golden,
                         testing::Values(Ca9Run{"plain", FALSE, FALSE, FALSE, "ca9_plain_bot.ca9"},
                                         Ca9Run{"r", TRUE, FALSE, FALSE, "ca9_plain_bot.ca9"},
                                         Ca9Run{"rc", TRUE, TRUE, FALSE, "ca9_plain_bot.ca9"},
                                         Ca9Run{"bt", FALSE, FALSE, TRUE, "ca9_bt_bot.ca9"}),
                         [](const testing::TestParamInfo<Ca9Run>& info) { return std::string(info.param.pszName); });

TEST(TakayaCA9GoldenLocale, TheSameFilesUnderACommaLocale) {
  tftest::CLocaleRun locale("de_DE.UTF-8");
  if (!locale.m_bSwitched) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  RunCa9Golden(Ca9Run{"rc", TRUE, TRUE, FALSE, "ca9_plain_bot.ca9"}, "ca9-golden-locale");
}

}  // namespace
