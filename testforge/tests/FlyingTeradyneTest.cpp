// The Flying Teradyne files of a small job against files written by hand from the format (also
// under a comma locale), the field texts, the entries of parts numbered beyond 999, the names
// of an untitled board's files, a board file that cannot be saved and jobs refused whole.
#include <common/BoardUnits.h>
#include <testforge/OutputFlyingTeradyne.h>
#include <testing/Golden.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "FlyingGolden.h"
#include "FlyingTeradyneJob.h"
#include "RangeEnds.h"
#include "TakayaJob.h"
#include "res/FlyingResource.h"

namespace fs = std::filesystem;

using tftest::kFlyingGolden;

namespace {

void RunTeradyneGolden(const char* pszFolder) {
  const fs::path dir = tftest::FreshFolder(pszFolder);
  tftest::CFlyingTeradyneJob job;
  COutputFlyingTeradyne writer;
  writer.m_clock = tftest::TakayaClock;
  ASSERT_TRUE(writer.Output(dir.c_str(), &job));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "Board15.Esf"), kFlyingGolden / "teradyne.Esf"));
  EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / "Board15.Esh"), kFlyingGolden / "teradyne.Esh"));
  EXPECT_TRUE(job.m_output.m_lines.empty());
}

TEST(FlyingTeradyneFiles, BoardAndShortFilesMatchTheFilesWrittenByHand) {
  RunTeradyneGolden("teradyne-golden");
}

TEST(FlyingTeradyneFiles, TheSameFilesUnderACommaLocale) {
  tftest::CLocaleRun locale("de_DE.UTF-8");
  if (!locale.m_bSwitched) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  RunTeradyneGolden("teradyne-golden-locale");
}

TEST(FlyingTeradyneFields, ValuesStepUpTheirUnitsAndCoordinatesKeepTheirColumns) {
  const struct {
    const char *pszValue, *pszUnit, *pszField;
  } values[] = {{"4700", "o", "004.700Ko"},  {"47", "o", "047.000 o"},    {"100000", "pF", "100.000nF"},
                {"4.7e6", "o", "004.700Mo"}, {"2500", "uH", "002.500mH"}, {"1500", "V", "001.500 V"},
                {"0.5", "", "000.500  "},    {"5e9", "o", "5000.000M"}};
  for (const auto& v : values)
    EXPECT_STREQ(COutputFlyingTeradyne::ValueField(v.pszValue, v.pszUnit), v.pszField) << v.pszValue << v.pszUnit;
  const struct {
    long long nUnits;
    const char* pszText;
  } coordinates[] = {{48602, "0012.345"}, {-5906, "-001.500"}, {0, "0000.000"}, {-100000, "-025.400"}};
  for (const auto& c : coordinates) EXPECT_STREQ(COutputFlyingTeradyne::MillimetreText(c.nUnits), c.pszText);
}

TEST(FlyingTeradyneFiles, PinsNumberedBeyond999LandInOneEntryEachAndOthersAreNamed) {
  const fs::path dir = tftest::FreshFolder("teradyne-blocks");
  tftest::CFlyingBoard board;
  board.m_wnd.m_sTitle = "B";
  board.SetNets({"A"});
  board.Add("J1", 17,
            {{{0, 0}, 0, false, false, 1}, {{1000, 0}, 0, false, false, 1500}, {{2000, 0}, 0, false, false, 10000}});
  COutputFlyingTeradyne writer;
  ASSERT_TRUE(writer.Output(dir.c_str(), &board));
  const std::string sText = tftest::ReadText(dir / "B.Esf");
  EXPECT_NE(sText.find("\r\nS2026"), std::string::npos);
  EXPECT_NE(sText.find("0000200001"), std::string::npos) << "two entries, one net";
  EXPECT_NE(sText.find("\r\nP100CN  00002J1A "), std::string::npos);
  EXPECT_NE(sText.find("\r\nL00001001"), std::string::npos);
  EXPECT_NE(sText.find("\r\nL00002501"), std::string::npos) << "pin 1500 is the block's 501st";
  EXPECT_EQ(sText.find("\r\nL00001999"), std::string::npos);
  ASSERT_EQ(board.m_output.m_lines.size(), 1u);
  EXPECT_EQ(board.m_output.m_lines[0], std::string(FlyingString(IDS_FLYING_PIN_NO_ENTRY).GetString()) + "J1");
}

TEST(FlyingTeradyneFiles, AnUntitledBoardNamesItsFilesUntitledAndKeepsItsEmptyTitleInside) {
  const fs::path dir = tftest::FreshFolder("teradyne-untitled");
  tftest::CFlyingBoard board;
  COutputFlyingTeradyne writer;
  ASSERT_TRUE(writer.Output(dir.c_str(), &board));
  EXPECT_EQ(tftest::ReadText(dir / "Untitled.Esf").substr(0, 30), "C ----------------------\r\nC \r\n");
  EXPECT_TRUE(fs::is_regular_file(dir / "Untitled.Esh"));
  EXPECT_FALSE(fs::exists(dir / ".Esf"));
}

TEST(FlyingTeradyneFiles, ABoardFileThatCannotBeSavedIsNamedAndTheShortFileStillWritten) {
  const fs::path dir = tftest::FreshFolder("teradyne-esf-blocked");
  tftest::CFlyingBoard board;
  board.m_wnd.m_sTitle = "B";
  fs::create_directory(dir / "B.Esf");
  COutputFlyingTeradyne writer;
  EXPECT_FALSE(writer.Output(dir.c_str(), &board));
  EXPECT_EQ(board.m_output.m_lines, std::vector<std::string>{"Output ESF File Fail."});
  EXPECT_TRUE(fs::is_regular_file(dir / "B.Esh"));
}

// The P, L and J records of a small job (R1 on nets A and B, a test pad on A) with its origin at
// o: the lines of the board file after its header, and the output pane; no lines when no file.
struct TERADYNE_RUN {
  std::vector<std::string> records;
  std::vector<std::string> pane;
};

TERADYNE_RUN RunMovedJob(POINT o) {
  const fs::path dir = tftest::FreshFolder("teradyne-moved");
  tftest::CFlyingBoard board;
  board.MovedJob(o);
  COutputFlyingTeradyne writer;
  writer.m_clock = tftest::TakayaClock;
  TERADYNE_RUN run;
  const BOOL bDone = writer.Output(dir.c_str(), &board);
  run.pane = board.m_output.m_lines;
  EXPECT_EQ(bDone != FALSE, run.pane.empty());
  EXPECT_EQ(fs::exists(dir / "M.Esh"), fs::exists(dir / "M.Esf"))
      << "the job's files are written together or not at all";
  if (!fs::exists(dir / "M.Esf")) return run;
  std::istringstream in(tftest::ReadText(dir / "M.Esf"));
  for (std::string sLine; std::getline(in, sLine);)
    if (!sLine.empty() && std::string("PLJ").find(sLine[0]) != std::string::npos) run.records.push_back(sLine);
  return run;
}

// Where a record's X and Y columns begin.
size_t CoordinateColumn(char cRecord) {
  switch (cRecord) {
    case 'P': return 55;
    case 'L': return 16;
    default: return 11;
  }
}

// Moved within the columns (9999.999 mm to -999.999 mm) the job's records are the centred job's,
// the coordinates moved; a position beyond them stops the board file, naming the part, pin or
// net that holds it, where a wider number would shift every field after it.
TEST(FlyingTeradyneFiles, AJobMovedToTheEndsOfItsColumnsOrOfTheRange) {
  const TERADYNE_RUN centred = RunMovedJob({0, 0});
  ASSERT_EQ(centred.records.size(), 4u) << "P, two L and one J";
  const auto mm = [](LONG n) { return n * MM_PER_UNIT; };
  const POINT fitting[] = {{39360000, 39350000}, {-3937000, -3937000}, {39360000, -3937000}};
  for (const POINT& o : fitting) {
    SCOPED_TRACE(tftest::OriginText(o));
    const TERADYNE_RUN moved = RunMovedJob(o);
    ASSERT_EQ(moved.records.size(), centred.records.size());
    for (size_t i = 0; i < moved.records.size(); ++i) {
      const std::string& m = moved.records[i];
      const std::string& c = centred.records[i];
      ASSERT_EQ(m.size(), c.size()) << m;
      const size_t k = CoordinateColumn(c[0]);
      EXPECT_EQ(m.substr(0, k), c.substr(0, k));
      EXPECT_EQ(m.substr(k + 16), c.substr(k + 16));
      EXPECT_NEAR(std::stod(m.substr(k, 8)) - mm(o.x), std::stod(c.substr(k, 8)), 1.01e-3) << m;
      EXPECT_NEAR(std::stod(m.substr(k + 8, 8)) - mm(o.y), std::stod(c.substr(k + 8, 8)), 1.01e-3) << m;
    }
  }
  const std::string sRefused = FlyingString(IDS_FLYING_TOO_WIDE).GetString();
  const struct {
    POINT o;
    const char* pszOwner;
  } refused[] = {{{-3937010, 0}, "R1.1"}, {{39365000, 0}, "R1.2"}, {{0, 39360000}, "A"}};
  for (const auto& r : refused) {
    SCOPED_TRACE(tftest::OriginText(r.o));
    const TERADYNE_RUN moved = RunMovedJob(r.o);
    EXPECT_TRUE(moved.records.empty());
    EXPECT_EQ(moved.pane, std::vector<std::string>{sRefused + r.pszOwner});
  }
  for (const POINT& o : tftest::RangeEndOrigins(20000)) {
    SCOPED_TRACE(tftest::OriginText(o));
    const TERADYNE_RUN moved = RunMovedJob(o);
    EXPECT_TRUE(moved.records.empty());
    EXPECT_EQ(moved.pane, std::vector<std::string>{sRefused + "R1"});
  }
}

/// The board file's and the short file's texts; empty when not there.
std::pair<std::string, std::string> JobFiles(const fs::path& dir, const char* pszTitle) {
  const fs::path esf = dir / (std::string(pszTitle) + ".Esf");
  const fs::path esh = dir / (std::string(pszTitle) + ".Esh");
  return {fs::exists(esf) ? tftest::ReadText(esf) : "", fs::exists(esh) ? tftest::ReadText(esh) : ""};
}

// A job of as many part entries, or nets, as five columns number is written whole; one more is
// refused, naming the part of the first entry or the first net past them, and writes neither
// file: an earlier run's board file stays as it was and no short file is made beside it.
TEST(FlyingTeradyneFiles, PartEntriesOrNetsPastFiveDigitsRefuseTheWholeJob) {
  const fs::path dir = tftest::FreshFolder("teradyne-numbering");
  const auto refused = [&dir](tftest::CFlyingBoard& board, const char* pszHeader, const std::function<void()>& grow,
                              UINT nRefusal, const char* pszNamed) {
    COutputFlyingTeradyne writer;
    ASSERT_TRUE(writer.Output(dir.c_str(), &board));
    const auto [sEsf, sEsh] = JobFiles(dir, "N");
    EXPECT_NE(sEsf.find(pszHeader), std::string::npos);
    EXPECT_FALSE(sEsh.empty());
    fs::remove(dir / "N.Esh");
    grow();
    COutputFlyingTeradyne again;
    EXPECT_FALSE(again.Output(dir.c_str(), &board));
    EXPECT_EQ(board.m_output.m_lines, std::vector<std::string>{std::string(FlyingString(nRefusal)) + pszNamed});
    EXPECT_EQ(JobFiles(dir, "N"), std::make_pair(sEsf, std::string()));
  };
  {
    SCOPED_TRACE("part entries");
    tftest::CFlyingBoard board;
    board.m_wnd.m_sTitle = "N";
    board.SetNets({"A"});
    // Pins numbered into all ten blocks give a part ten entries: its own and nine at the end, in
    // an order of their own.
    std::vector<tftest::FLY_PIN> pins;
    for (int g = 0; g < 10; ++g) pins.push_back({{g * 1000, 0}, 0, false, false, g * 999 + 1});
    for (int k = 1; k <= 9999; ++k) board.Add("BIG", 17, pins);
    for (int k = 1; k <= 9; ++k) board.Add(("S" + std::to_string(k)).c_str(), 17, {{{0, 0}, 0}});
    const auto grow = [&board] { board.Add("S10", 17, {{{0, 0}, 0}}); };
    refused(board, "9999900001", grow, IDS_FLYING_TOO_MANY_ENTRIES, "BIG");
  }
  {
    SCOPED_TRACE("nets");
    tftest::CFlyingBoard board;
    board.m_wnd.m_sTitle = "N";
    board.m_root->SetNetCount(99999);
    board.Add("R1", 3, {{{0, 0}, 0}, {{10000, 0}, 99998}});
    const auto grow = [&board] {
      board.m_root->SetNetCount(100000);
      board.m_root->SetNetName(99999, "N100000");
    };
    refused(board, "0000199999", grow, IDS_FLYING_TOO_MANY_NETS, "N100000");
  }
}

}  // namespace
