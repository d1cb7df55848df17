// The road of a generated PADS board of 1000 components (import, net statistics, test-point
// selection, probe assignment, auto-map, Jet, TRI, the basic fixture set and the fixture drills):
// every file it writes keeps its bytes. The golden list gives each file its size and SHA-256
// digest with the dates and times of its headers replaced by "D-M-Y H:M"; the files themselves
// stay in the build tree (road-1k beside the test program) when the list differs.
#include <QByteArray>
#include <QCryptographicHash>
#include <gtest/gtest.h>
#include <testing/Golden.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "BoardRoad.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The header dates of the lists and programs: "15-December-2026 10:57", "2026-12-15 10:57"; the
// wire list writes its numbers unpadded ("2026-1-5 9:3").
std::string WithoutDates(const std::string& sText) {
  static const std::regex dates(
      R"(\b\d{1,2}-[A-Z][a-z]+-\d{4}\s+\d{1,2}:\d{2}\b|\b\d{4}-\d{1,2}-\d{1,2} \d{1,2}:\d{1,2}\b)");
  return std::regex_replace(sText, dates, "D-M-Y H:M");
}

std::string DigestList(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::string sList;
  for (const fs::path& file : files) {
    const std::string sBytes = WithoutDates(ReadBytes(file));
    const QByteArray digest = QCryptographicHash::hash(QByteArray(sBytes.data(), static_cast<qsizetype>(sBytes.size())),
                                                       QCryptographicHash::Sha256)
                                  .toHex();
    sList += file.filename().string() + " " + std::to_string(sBytes.size()) + " " + digest.toStdString() + "\n";
  }
  return sList;
}

TEST(BoardRoad, HeaderDatesAreMaskedAtAnyTimeOfDay) {
  for (const char* pszDate :
       {"2026-12-15 10:57", "2026-12-15 15:2", "2027-1-5 9:03", "15-December-2026 10:57", "5-January-2027  9:05"})
    EXPECT_EQ(WithoutDates(std::string("at ") + pszDate + "\n"), "at D-M-Y H:M\n") << pszDate;
}

TEST(BoardRoad, EveryFileOfAThousandComponentRoadKeepsItsBytes) {
  const fs::path dir = fs::read_symlink("/proc/self/exe").parent_path() / "road-1k";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto stage = [](const char*, const std::function<bool()>& run) { return run(); };
  ASSERT_TRUE(RunBoardRoad(1000, dir, stage, [](const std::string&) {}));
  const fs::path golden = fs::path(FIXTUREDESK_GOLDEN_DIR) / "road-1k.digests";
  const ::testing::AssertionResult same = vx::test::MatchesGolden(DigestList(dir), golden);
  EXPECT_TRUE(same);
  if (same) fs::remove_all(dir);
}

}  // namespace
