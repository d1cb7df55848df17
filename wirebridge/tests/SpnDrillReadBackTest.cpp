// The drill file of an SPN run read back: by the import library's Excellon reader in the format
// it was written in, and by gerbv, which reads it and writes its own; both give the report's
// holes with their tools' sizes.
#include <gtest/gtest.h>
#include <wirebridge/Function_ConvertGRSpnToDrl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ConverterHost.h"
#include "DrillReadBack.h"

namespace {

using HOLE = wbtest::DRILL_HIT;

// The report's holes: D35 at three places, 12A3 (20 mils) at one.
const HOLE kHoles[] = {{3500, 100000, 200050}, {3500, 150000, 200050}, {3500, -10050, 0}, {2000, 50000, 25000}};

std::vector<HOLE> Read(const std::filesystem::path& path, const _FILE_FORMAT_INFO& format) {
  return wbtest::ReadDrillHits(path, format);
}

// Every expected hole has one partner within the tolerances, and the counts agree.
void ExpectHoles(const std::vector<HOLE>& holes, double fPosition, int nSize) {
  ASSERT_EQ(holes.size(), std::size(kHoles));
  std::vector<bool> used(holes.size(), false);
  for (const HOLE& want : kHoles) {
    bool bFound = false;
    for (size_t k = 0; k < holes.size() && !bFound; ++k) {
      const HOLE& got = holes[k];
      if (used[k] || std::abs(got.nSize - want.nSize) > nSize || std::abs(got.nX - want.nX) > fPosition ||
          std::abs(got.nY - want.nY) > fPosition)
        continue;
      used[k] = true;
      bFound = true;
    }
    EXPECT_TRUE(bFound) << want.nSize << " at " << want.nX << "," << want.nY;
  }
}

std::filesystem::path WriteDrill(const std::filesystem::path& folder, const _FILE_FORMAT_INFO& format) {
  std::filesystem::copy_file(std::filesystem::path(WIREBRIDGE_TEST_DATA) / "board.spn", folder / "board.spn");
  wbtest::CConverterHost host;
  CFunction_ConvertGRSpnToDrl module;
  module.m_sSpnPath = (folder / "board.spn").string().c_str();
  module.m_FileFormat = format;
  EXPECT_TRUE(module.Convert(&host));
  return folder / "board.drl";
}

}  // namespace

TEST(SpnDrillReadBackTest, ExcellonReaderFindsTheSameHolesAndTools) {
  for (const _FILE_FORMAT_INFO& format : {_FILE_FORMAT_INFO{3, 3, 1, 1, 0, 1, 1, 0}, {2, 4, 0, 1, 0, 1, 0, 0}}) {
    const std::filesystem::path folder = wbtest::TestFolder() / std::to_string(format.nUnit);
    std::filesystem::create_directories(folder);
    // One written step: 3.94 units in metric with three decimals, 10 in inch with four.
    ExpectHoles(Read(WriteDrill(folder, format), format), format.nUnit == 1 ? 4.0 : 10.0, format.nUnit == 1 ? 20 : 50);
  }
}

TEST(SpnDrillReadBackTest, GerbvFindsTheSameHolesAndTools) {
  if (std::system("command -v gerbv > /dev/null 2>&1") != 0) GTEST_SKIP() << "gerbv is not installed";
  const std::filesystem::path folder = wbtest::TestFolder();
  const std::filesystem::path ours = WriteDrill(folder, kDefaultFileFormat);
  const std::filesystem::path theirs = folder / "gerbv.drl";
  const std::string sCommand =
      "timeout 120 gerbv -x drill -o '" + theirs.string() + "' '" + ours.string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(sCommand.c_str()), 0);
  // gerbv writes inch 2.4 with sizes to a thousandth of an inch.
  ExpectHoles(Read(theirs, {2, 4, 0, 1, 0, 1, 0, 0}), 4.0 + 10.0 + 1.0, 51);
}
