// Files of the export tests.
#include "FabFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fabtest {

// Gives the export tests repeatable surroundings: an empty folder per test, a fixed date, and file
// contents read in binary mode so that line ends stay as written.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::tm Date(int nYear, int nMonth, int nDay) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so 2026, 12 is stored as 126, 11.
  t.tm_year = nYear - 1900;
  t.tm_mon = nMonth - 1;
  t.tm_mday = nDay;
  return t;
}

std::filesystem::path TestFolder() {
  const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string sName = std::string("fabscribe_") + pInfo->test_suite_name() + "_" + pInfo->name();
  for (char& c : sName) {
    // Parameterized tests have slashes in their names, which would create nested folders.
    if (c == '/') c = '_';
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / sName;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace fabtest
