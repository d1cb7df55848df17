// The basic fixture lists of a small two-sided job with a panel, compared byte for byte with
// files written by hand from the lists' formats: every list in inches and millimetres, with and
// without the units of the panel, and once more under a user's locale with a decimal comma.
#include <testforge/OutputBasicAsc.h>

#include <gtest/gtest.h>

#include <clocale>

#include "BasicGoldenRun.h"

namespace fs = std::filesystem;
using tftest::CGoldenJob;

namespace {

using GoldenRun = tftest::BasicGoldenRun<>;
using tftest::MatchesBasicGolden;

// The fixture pins of each number kind (transition pins of the top side only, which has one)
// and the second nails.
void ExpectFixturePinLists(GoldenRun& run, const std::string& sUnit) {
  const struct {
    const char* pszFile;
    int nKind;
  } kinds[] = {{"Ec_Nails", 1}, {"Press_Nails", 2}, {"Trans_Nails", 3}, {"Sw_Nails", 4}, {"Second_Nails", -1}};
  for (const auto& k : kinds) {
    const std::string sFile = std::string(k.pszFile) + ".asc";
    const CString sPath = run.Path(sFile.c_str());
    ASSERT_TRUE(k.nKind < 0 ? run.writer.WriteSecondNails(sPath, &run.job)
                            : run.writer.WriteNailsOfKind(sPath, k.nKind, &run.job));
    EXPECT_TRUE(MatchesBasicGolden(run.Written(sFile.c_str()), std::string(k.pszFile) + "_" + sUnit + ".asc")) << sFile;
  }
}

void ExpectGoldenSet(const char* pszFolder) {
  for (UINT nUnit : {0u, 1u}) {
    const std::string sUnit = nUnit == 0 ? "inch" : "mm";
    for (BOOL bPanel : {FALSE, TRUE}) {
      const std::string sCase = sUnit + (bPanel ? "_panel" : "_board");
      GoldenRun run(nUnit, bPanel, pszFolder);
      ASSERT_TRUE(run.writer.WriteNailsList(run.Path("Nails.asc"), &run.job, FALSE, run.netInfo.Get()));
      ASSERT_TRUE(run.writer.WritePartsList(run.Path("Parts.asc"), &run.job));
      ASSERT_TRUE(run.writer.WritePinsList(run.Path("Pins.asc"), &run.job));
      EXPECT_TRUE(MatchesBasicGolden(run.Written("Nails.asc"), "Nails_" + sCase + ".asc")) << sCase;
      EXPECT_TRUE(MatchesBasicGolden(run.Written("Parts.asc"), "Parts_" + sCase + ".asc")) << sCase;
      EXPECT_TRUE(MatchesBasicGolden(run.Written("Pins.asc"), "Pins_" + sCase + ".asc")) << sCase;
      if (bPanel) continue;
      ASSERT_TRUE(run.writer.WriteNailsList(run.Path("Probe_Shape.txt"), &run.job, TRUE, run.netInfo.Get()));
      ASSERT_TRUE(run.writer.WriteOutlineList(run.Path("Format.asc"), &run.job));
      EXPECT_TRUE(MatchesBasicGolden(run.Written("Probe_Shape.txt"), "Probe_Shape_" + sUnit + ".txt")) << sCase;
      EXPECT_TRUE(MatchesBasicGolden(run.Written("Format.asc"), "Format_" + sUnit + ".asc")) << sCase;
      ExpectFixturePinLists(run, sUnit);
      if (nUnit != 0) continue;
      ASSERT_TRUE(run.writer.WriteNetsList(run.Path("Nets.asc"), &run.job, run.netInfo.Get()));
      EXPECT_TRUE(MatchesBasicGolden(run.Written("Nets.asc"), "Nets.asc"));
    }
  }
}

TEST(BasicListsGolden, TheJobsListsAsWrittenByHand) {
  CGoldenJob job;
  int anCounts[7];
  job.m_root->GetNumberCounts(anCounts);
  ASSERT_EQ(anCounts[0], 6) << "the golden files count on six test nails a unit";
  ASSERT_EQ(anCounts[6], 6);
  ExpectGoldenSet("basic-golden");
}

TEST(BasicListsGolden, AUsersDecimalCommaNeverReachesTheLists) {
  const std::string sOld = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
  ExpectGoldenSet("basic-golden-de");
  std::setlocale(LC_ALL, sOld.c_str());
}

}  // namespace
