// The golden files of the basic lists and one prepared writer on a golden job that writes them.
#pragma once

#include <testing/Golden.h>

#include <string>

#include "BasicListBoard.h"

namespace tftest {

/// Whether sActual is the golden file sName of the basic lists; a mismatch keeps the actual text in
/// the build tree and names the first line that differs.
inline ::testing::AssertionResult MatchesBasicGolden(const std::string& sActual, const std::string& sName) {
  return vx::test::MatchesGolden(sActual, std::filesystem::path(TESTFORGE_TEST_DATA) / "basic" / sName);
}

/// One prepared writer on a golden job with its net statistics, writing into a fresh folder.
template <class Job = CGoldenJob>
struct BasicGoldenRun {
  BasicGoldenRun(UINT nUnit, BOOL bMultiUnit, const char* pszFolder)
      : options(GoldenOptions(nUnit, bMultiUnit)), writer(FALSE, &options), dir(FreshFolder(pszFolder)) {
    writer.m_clock = FixedClock;
    EXPECT_TRUE(writer.PrepareOutput(&job));
    netInfo.Reset(writer.CreateNetInfo(&job));
  }
  CString Path(const char* pszName) const { return (dir / pszName).c_str(); }
  std::string Written(const char* pszName) const { return ReadText(dir / pszName); }

  Job job;
  BasicOptions options;
  COutputBasicAsc writer;
  CQvRef<IIctNetInfo> netInfo;
  std::filesystem::path dir;
};

}  // namespace tftest
