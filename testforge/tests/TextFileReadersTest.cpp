// The setting and option files the writers read: CR alone ends a line, a NUL byte is dropped,
// and a line of megabytes is refused with its place, leaving nothing read by half.
#include <testforge/DeviceSettingTable.h>
#include <testforge/OutputHP3070.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WriterBoard.h"

namespace {

using Lines = std::vector<std::string>;

// Feeds awkward bytes to the two text readers, the device setting table and the HP board options,
// and checks both the data they keep and the message they give. Each case overwrites one file in a
// fresh folder and starts from a new table or result. The limit in this text is 2^20 bytes; the
// long line in the test has twice that.
const std::string kTooLong = ": Line of 1048576 bytes or more, reading stopped";

// The unnamed stream closes at the end of its statement, so the bytes are on disk before the path
// is returned. Binary mode keeps CR and NUL as given.
std::string WriteText(const std::filesystem::path& path, const std::string& sBytes) {
  std::ofstream(path, std::ios::binary) << sBytes;
  return path.string();
}

}  // namespace

TEST(TextFileReaders, SettingAndOptionFilesReadLineByLine) {
  const auto dir = tftest::FreshFolder("text-file-readers");
  const std::string sLong(2 << 20, 'x');

  const std::string sSetting = (dir / "setting.txt").string();
  const struct {
    const char* pszName;
    std::string sBytes;
    Lines output;
  } settings[] = {
      {"CR alone", "TOL\rclass = 3\rtol = 2\rEND\rwrong\r", {"Loading s.txt...", "Error: wrong"}},
      {"NUL byte", std::string("TOL\nclass = 3\nto\0l = 2\nEND\n", 26), {}},
      {"2 MiB line",
       "TOL\nclass = 3\ntol = 2\n" + sLong + "\nTOL\n",
       {"Loading s.txt...", "Error: " + sSetting + ":4" + kTooLong}},
  };
  for (const auto& c : settings) {
    tftest::CWriterBoard board;
    CDeviceSettingTable table;
    // Loading succeeds even with a bad line; errors show in the pane only, and a clean file prints
    // nothing.
    EXPECT_TRUE(table.LoadFile(WriteText(sSetting, c.sBytes).c_str(), "s.txt", &board)) << c.pszName;
    EXPECT_EQ(board.m_output.m_lines, c.output) << c.pszName;
    // In the long-line case the second TOL comes after the stop, so one record remains.
    ASSERT_EQ(table.m_aTolRecords.size(), 1u) << c.pszName;
    EXPECT_EQ(table.m_aTolRecords[0].sTolPlus, "2") << c.pszName;
  }

  const std::string sOptions = (dir / "options.txt").string();
  const struct {
    const char* pszName;
    std::string sBytes;
    BOOL bRead;
    std::string sOptions;
    std::string sFixedNode;
    std::string sError;
  } options[] = {
      {"CR alone", "A OPTIONS\rFIXED NODE OPTIONS\rvcc is 1;\rLIBRARY OPTIONS\r", TRUE,
       "A OPTIONS\r\nLIBRARY OPTIONS\r\n", "FIXED NODE OPTIONS\r\nvcc is 1;\r\n", ""},
      {"NUL byte", std::string("a\0b\r\n", 5), TRUE, "ab\r\n", "", ""},
      {"2 MiB line", "a\n" + sLong + "\nb\n", FALSE, "kept", "", sOptions + ":2" + kTooLong},
  };
  for (const auto& c : options) {
    // A successful read replaces "kept"; a refused one must leave it.
    HP_OPTION_TEXTS out{"kept", ""};
    CString sError;
    EXPECT_EQ(ReadHPBoardOptions(WriteText(sOptions, c.sBytes).c_str(), true, out, sError), c.bRead) << c.pszName;
    EXPECT_EQ(out.sOptions, c.sOptions) << c.pszName;
    EXPECT_EQ(out.sFixedNode, c.sFixedNode) << c.pszName;
    EXPECT_EQ(std::string(sError), c.sError) << c.pszName;
  }
  HP_OPTION_TEXTS out;
  CString sError;
  EXPECT_FALSE(ReadHPBoardOptions((dir / "missing.txt").c_str(), true, out, sError));
  // A missing file fails without a message, unlike a line that is too long.
  EXPECT_TRUE(sError.IsEmpty());
}
