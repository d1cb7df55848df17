// Host services and report files of the comparison stage tests.
#include "refertest/CompareHost.h"

#include <gtest/gtest.h>
#include <testing/Golden.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace rttest {

// Each test writes to a file named after itself, so a second report in the same test replaces the
// first. Outside a running test the info is null and the name falls back to "report".
CString CReferStages::ReportPath() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "refer-compare-tests";
  std::filesystem::create_directories(dir);
  const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string sName = pInfo != nullptr ? std::string(pInfo->name()) : std::string("report");
  return (dir / (sName + ".htm")).string().c_str();
}

// Binary mode keeps line feeds as written. A file that cannot be opened yields an empty string.
std::string CReferStages::ReadReport(const CString& sPath) {
  std::ifstream in(static_cast<const char*>(sPath), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

::testing::AssertionResult MatchesGolden(const std::string& sReport, const char* pszName) {
  return vx::test::MatchesGolden(sReport, std::string(FIXTUREDESK_GOLDEN_DIR) + "/" + pszName);
}

}  // namespace rttest
