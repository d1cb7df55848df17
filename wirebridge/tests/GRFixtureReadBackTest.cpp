// The eight drill files of a GenRad fixture run read back: by the import library's Excellon
// reader in the format they were written in, and by gerbv, which reads each and writes its own;
// both give every file's holes with their tools' sizes.
#include <common/BoardUnits.h>
#include <gtest/gtest.h>
#include <wirebridge/Function_ConvertGRFixtureToNails.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ConverterHost.h"
#include "DrillReadBack.h"

namespace {

using HOLE = wbtest::DRILL_HIT;

const char* const kReadBackDrills[] = {"drill-t.drl", "drill-b.drl", "receptacle-t.drl", "receptacle-b.drl",
                                       "nail-t.drl",  "nail-b.drl",  "drill-t-Bak.drl",  "drill-b-Bak.drl"};

// The holes a hand-written file lists: tool sizes in millimetres, hits in thousandths of one.
std::vector<HOLE> Listed(const std::string& text) {
  std::map<int, long> sizes;
  std::vector<HOLE> holes;
  long nSize = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    int nTool = 0;
    double fMm = 0.0;
    long x = 0;
    long y = 0;
    if (std::sscanf(line.c_str(), "T%dC%lf", &nTool, &fMm) == 2) {
      sizes[nTool] = std::lround(fMm * UNITS_PER_MM);
    } else if (std::sscanf(line.c_str(), "T%d", &nTool) == 1) {
      nSize = sizes[nTool];
    } else if (std::sscanf(line.c_str(), "X%ldY%ld", &x, &y) == 2) {
      holes.push_back({nSize, std::lround(x * UNITS_PER_MM / 1000.0), std::lround(y * UNITS_PER_MM / 1000.0)});
    }
  }
  return holes;
}

// The same holes within the tolerances, whatever their order.
void ExpectSame(std::vector<HOLE> want, std::vector<HOLE> got, long nPosition, long nSize, const std::string& sWhat) {
  ASSERT_EQ(got.size(), want.size()) << sWhat;
  for (const HOLE& w : want) {
    const auto it = std::find_if(got.begin(), got.end(), [&](const HOLE& g) {
      return std::labs(g.nSize - w.nSize) <= nSize && std::labs(g.nX - w.nX) <= nPosition &&
             std::labs(g.nY - w.nY) <= nPosition;
    });
    ASSERT_NE(it, got.end()) << sWhat << ": " << w.nSize << " at " << w.nX << "," << w.nY;
    got.erase(it);
  }
}

std::filesystem::path WriteDrills() {
  const std::filesystem::path data = std::filesystem::path(WIREBRIDGE_TEST_DATA) / "genrad";
  const std::filesystem::path folder = wbtest::TestFolder();
  wbtest::CConverterHost host;
  CFunction_ConvertGRFixtureToNails module;
  for (BOOL* p : {&module.m_bNoPin, &module.m_bTransferPin, &module.m_bPowerInjection, &module.m_bSparePin,
                  &module.m_bTestjetHole, &module.m_bToolingPin})
    *p = TRUE;
  module.m_bConvertNailByNar = FALSE;
  module.m_FileFormat = kDefaultFileFormat;
  EXPECT_TRUE(module.ConvertFixture(&host, (data / "BOARD7.TOP").string().c_str(),
                                    (data / "BOARD7.BOT").string().c_str(), folder.string().c_str()));
  return folder;
}

}  // namespace

TEST(GRFixtureReadBackTest, ExcellonReaderFindsEveryFilesHoles) {
  const std::filesystem::path folder = WriteDrills();
  for (const char* pszFile : kReadBackDrills) {
    const std::string text = wbtest::ReadBytes(folder / pszFile);
    // One written step of a thousandth of a millimetre is 3.94 units.
    ExpectSame(Listed(text), wbtest::ReadDrillHits(folder / pszFile, kDefaultFileFormat), 4, 4, pszFile);
  }
}

TEST(GRFixtureReadBackTest, GerbvFindsEveryFilesHoles) {
  if (std::system("command -v gerbv > /dev/null 2>&1") != 0) GTEST_SKIP() << "gerbv is not installed";
  const std::filesystem::path folder = WriteDrills();
  for (const char* pszFile : kReadBackDrills) {
    const std::filesystem::path theirs = folder / (std::string("gerbv-") + pszFile);
    const std::string sCommand = "timeout 120 gerbv -x drill -o '" + theirs.string() + "' '" +
                                 (folder / pszFile).string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(sCommand.c_str()), 0) << pszFile;
    // gerbv writes inch 2.4 with sizes to a thousandth of an inch.
    ExpectSame(Listed(wbtest::ReadBytes(folder / pszFile)), wbtest::ReadDrillHits(theirs, {2, 4, 0, 1, 0, 1, 0, 0}), 15,
               51, pszFile);
  }
}
