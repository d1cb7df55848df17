// The HP 3070 files of a small job compared byte for byte with files checked line by line against
// their formats: in inches and in tenths of a mil, with the built-in options and with options
// files, plain and as a panel with and without a mirrored unit; every row once more under a
// non-C locale.
#include <gtest/gtest.h>
#include <testing/Golden.h>

#include <filesystem>
#include <functional>
#include <string>

#include "HPJob.h"

namespace fs = std::filesystem;

namespace {

fs::path Data(const std::string& sName) {
  return fs::path(TESTFORGE_TEST_DATA) / "hp" / sName;
}

struct GoldenRow {
  const char* pszStem;
  int nUnit;
  BOOL bAllUnits;
  const char* pszOptions;  // a file of the test data, or "" for none
  std::function<void(tftest::CHPJob&)> setUp;
};

TEST(HP3070Golden, FilesMatchTheCheckedFiles) {
  const GoldenRow rows[] = {
      {"inch", 0, FALSE, "", nullptr},
      {"tenthmil", 1, FALSE, "", nullptr},
      {"options-plain", 0, FALSE, "options-plain.txt", nullptr},
      {"panel", 0, TRUE, "options-fixed.txt",
       [](tftest::CHPJob& job) {
         job.Unit(200000, false);
         job.Unit(400000, false)->SetDeleted(TRUE);
         job.Unit(600000, false);
       }},
      {"panel-mirrored", 1, TRUE, "",
       [](tftest::CHPJob& job) {
         job.Unit(200000, false);
         job.Unit(400000, true);
       }},
  };
  for (const char* pszLocale : {"C", "de_DE.UTF-8"}) {
    for (const GoldenRow& row : rows) {
      const tftest::CLocaleRun locale(pszLocale);
      if (!locale.m_bSwitched) continue;
      const fs::path dir = tftest::FreshFolder("hp-golden");
      tftest::CHPJob job;
      if (row.setUp) row.setUp(job);
      const std::string sOptions = *row.pszOptions == '\0' ? std::string() : Data(row.pszOptions).string();
      auto pWriter = tftest::MakeHPWriter(row.nUnit, row.bAllUnits, sOptions.c_str());
      ASSERT_TRUE(pWriter->Output(dir.c_str(), &job)) << row.pszStem;
      for (const char* pszFile : {"BOARD", "BOARD_XY"}) {
        const std::string sGolden = std::string(row.pszStem) + "." + pszFile;
        EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / pszFile), Data(sGolden)))
            << row.pszStem << " " << pszFile << " " << pszLocale;
      }
    }
  }
}

}  // namespace
