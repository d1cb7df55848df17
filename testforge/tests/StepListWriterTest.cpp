// The step-list programs beyond their golden files: TESCON's continuation files, files that
// cannot be saved, SanXing's node field, the SRC IC file names from imported part names,
// names and values that are not one clean line, and the measuring modes of Okano.
#include <boardkeep/IPart.h>
#include <testforge/StepListWriters.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "StepListJob.h"

namespace fs = std::filesystem;

namespace {

bool PaneHas(const tftest::CLinesOutputWnd& pane, const std::string& sPart) {
  return std::any_of(pane.m_lines.begin(), pane.m_lines.end(),
                     [&](const std::string& s) { return s.find(sPart) != std::string::npos; });
}

// One IC of n + 1 pins on two nails gives n chain steps.
struct ChainBoard : tftest::CStepBoard {
  explicit ChainBoard(int nSteps) {
    m_wnd.m_sTitle = "Long";
    SetNets({"A", "B"});
    std::vector<int> nets(static_cast<size_t>(nSteps) + 1);
    for (size_t i = 0; i < nets.size(); ++i) nets[i] = static_cast<int>(i % 2);
    IPart* pU1 = AddPart("U1", 0, nets);
    Nail(Pin(pU1, 0), 1);
    Nail(Pin(pU1, 1), 2);
  }
};

// The expected TESCON file of steps nFirst to nLast of the chain, from the line format.
std::string TesconFile(int nFirst, int nLast) {
  std::string s = "\xE0\r\r\n\xA0\r\r\n`\r\n\r\n\r\n00000\r\n00000\r\n\r\n@\r\na\r\n   0   0\r\nA\r\nb\r\n";
  s += std::to_string(nLast - nFirst + 1) + "\r\n";
  for (int n = nFirst; n <= nLast; ++n) {
    char acName[64];
    std::snprintf(acName, sizeof(acName), "U1/%d-%d", n, n + 1);
    char acLine[160];
    std::snprintf(acLine, sizeof(acLine),
                  " %.4d %-8.8s %2s .... %4d %4d    0    0    0    0    0 %7s 0 %2s %7s ......\r\n", n, acName, "A1",
                  n % 2 == 1 ? 1 : 2, n % 2 == 1 ? 2 : 1, "o", "0", "o");
    s += acLine;
  }
  return s + "\x42\r\n\x80\r\n\xC0\r\n";
}

// At most 4000 steps a file: 9000 steps give the board's file and "_2" with 4000 each and "_3"
// with 1000, numbers running on; exactly 4000 stay in one file.
TEST(StepListWriters, TesconSplitsStepsIntoFilesOfFourThousand) {
  const struct {
    int nSteps;
    std::vector<std::pair<const char*, std::pair<int, int>>> files;
  } cases[] = {
      {9000, {{"Long.pga", {1, 4000}}, {"Long_2.pga", {4001, 8000}}, {"Long_3.pga", {8001, 9000}}}},
      {4000, {{"Long.pga", {1, 4000}}}},
  };
  for (const auto& c : cases) {
    const fs::path dir = tftest::FreshFolder("steplist-tescon");
    ChainBoard board(c.nSteps);
    COutputTescon writer(StepWriterArgs{FALSE, FALSE, FALSE, FALSE, FALSE});
    ASSERT_TRUE(writer.Output(dir.c_str(), &board));
    for (const auto& [pszFile, range] : c.files)
      EXPECT_EQ(tftest::ReadText(dir / pszFile), TesconFile(range.first, range.second)) << c.nSteps << " " << pszFile;
    EXPECT_FALSE(fs::exists(dir / ("Long_" + std::to_string(c.files.size() + 1) + ".pga"))) << c.nSteps;
  }
}

TEST(StepListWriters, TesconNamesAContinuationFileItCannotSaveAndFails) {
  const fs::path dir = tftest::FreshFolder("steplist-tescon-fail");
  fs::create_directory(dir / "Long_2.pga");
  ChainBoard board(9000);
  COutputTescon writer(StepWriterArgs{FALSE, FALSE, FALSE, FALSE, FALSE});
  EXPECT_FALSE(writer.Output(dir.c_str(), &board));
  EXPECT_TRUE(PaneHas(board.m_leadOutput, "Long_2.pga"));
  EXPECT_EQ(tftest::ReadText(dir / "Long.pga"), TesconFile(1, 4000));
  EXPECT_EQ(tftest::ReadText(dir / "Long_3.pga"), TesconFile(8001, 9000));
}

// A second file that cannot be saved ends the run FALSE; the first is written whole.
TEST(StepListWriters, TwoFileProgramsFailWhenTheSecondCannotBeSaved) {
  const struct {
    const char* pszBlocked;
    const char* pszFirst;
    std::function<std::unique_ptr<COutputIctStep>()> make;
  } cases[] = {
      {"Job1.bom", "Job1.atd", [] { return std::make_unique<COutputAgilentI1000>(); }},
      {"Job1.tx3", "Job1.tx1",
       [] {
         return std::make_unique<COutputOkano>(StepWriterArgs{FALSE, FALSE, FALSE, FALSE, TRUE});
       }},
  };
  for (const auto& c : cases) {
    const fs::path dir = tftest::FreshFolder("steplist-second-fail");
    fs::create_directory(dir / c.pszBlocked);
    tftest::CStepListJob job;
    EXPECT_FALSE(c.make()->Output(dir.c_str(), &job)) << c.pszBlocked;
    EXPECT_GT(tftest::ReadText(dir / c.pszFirst).size(), 100u) << c.pszFirst;
  }
}

TEST(StepListWriters, BoardWithoutTitleWritesUntitledFiles) {
  const fs::path dir = tftest::FreshFolder("steplist-untitled");
  tftest::CStepListJob job;
  job.m_wnd.m_sTitle = "";
  COutputAgilentI1000 writer;
  ASSERT_TRUE(writer.Output(dir.c_str(), &job));
  EXPECT_TRUE(fs::is_regular_file(dir / "Untitled.atd"));
  EXPECT_TRUE(fs::is_regular_file(dir / "Untitled.bom"));
}

// Nail 12345 cut to four characters would be nail 1234: the run stops, writing nothing.
TEST(StepListWriters, SanXingRefusesANodeWiderThanItsField) {
  for (const int nNail : {9999, 12345}) {
    const fs::path dir = tftest::FreshFolder("steplist-sanxing-node");
    tftest::CStepBoard board;
    board.m_wnd.m_sTitle = "Wide";
    board.SetNets({"A", "B"});
    IPart* pR1 = board.AddPart("R1", 3, {0, 1});
    tftest::CStepBoard::SetValues(pR1, "10");
    board.Nail(tftest::CStepBoard::Pin(pR1, 0), nNail);
    board.Nail(tftest::CStepBoard::Pin(pR1, 1), 2);
    COutputSanXing writer(SanXingWriterArgs{TRUE, TRUE, TRUE, FALSE});
    const BOOL bDone = writer.Output(dir.c_str(), &board);
    if (nNail == 9999) {
      ASSERT_TRUE(bDone);
      EXPECT_NE(tftest::ReadText(dir / "Wide.pga").find("    1 R1       A1 .... 9999 2    "), std::string::npos);
      continue;
    }
    EXPECT_FALSE(bDone);
    EXPECT_TRUE(PaneHas(board.m_leadOutput, "R1"));
    EXPECT_FALSE(fs::exists(dir / "Wide.pga"));
  }
}

// Part names from imported data never leave the folder; names that clean alike stay apart; an
// IC file that cannot be saved is named and fails the run while the rest is written.
TEST(StepListWriters, SrcIcFilesAreNamedSafely) {
  const fs::path dir = tftest::FreshFolder("steplist-src-names");
  tftest::CStepBoard board;
  board.m_wnd.m_sTitle = "Src";
  board.SetNets({"A", "B"});
  for (const char* pszName : {"..\\..\\x", "a/b", "a:b", "U9"}) board.AddPart(pszName, 0, {0, 1, 0});
  fs::create_directory(dir / "U9.ics");
  COutputSrcIcs writer(SrcWriterArgs{FALSE, FALSE});
  EXPECT_FALSE(writer.Output(dir.c_str(), &board));
  for (const char* pszFile : {".._.._X.ics", "A_B.ics", "A_B_2.ics", "Anet.QD", "Src.tdf"})
    EXPECT_TRUE(fs::is_regular_file(dir / pszFile)) << pszFile;
  EXPECT_NE(tftest::ReadText(dir / "A_B_2.ics").find("Name=A:B\r\n"), std::string::npos);
  EXPECT_TRUE(PaneHas(board.m_leadOutput, "U9.ics"));
  EXPECT_FALSE(fs::exists(dir.parent_path() / "X.ics"));
}

// Line breaks and NUL bytes inside names and values are written as blanks, so every step is
// one line; kilobyte names widen their fields.
TEST(StepListWriters, NamesAndValuesStayOnOneLine) {
  const fs::path dir = tftest::FreshFolder("steplist-one-line");
  tftest::CStepBoard board;
  board.m_wnd.m_sTitle = "Odd";
  board.SetNets({"A", "B"});
  const std::string sLong(3000, 'R');
  IPart* pBroken = board.AddPart("R\n1", 3, {0, 1});
  tftest::CStepBoard::SetValues(pBroken, "4\r7");
  board.AddPart(sLong.c_str(), 3, {0, 1});
  COutputHIOKI writer;
  ASSERT_TRUE(writer.Output(dir.c_str(), &board));
  const std::string sText = tftest::ReadText(dir / "Odd.dxt");
  EXPECT_EQ(std::count(sText.begin(), sText.end(), '\n'), 2);
  EXPECT_EQ(std::count(sText.begin(), sText.end(), '\r'), 2);
  EXPECT_NE(sText.find("R 1"), std::string::npos);
  EXPECT_NE(sText.find("," + sLong + ","), std::string::npos);
}

TEST(StepListWriters, TakayaWithoutNailsGroupsNoPins) {
  const fs::path dir = tftest::FreshFolder("steplist-takaya-no-nails");
  tftest::CStepBoard board;
  board.m_wnd.m_sTitle = "Bare";
  board.SetNets({"A", "B"});
  board.AddPart("R1", 3, {0, 1});
  COutputTakaya writer(StepWriterArgs{FALSE, FALSE, FALSE, FALSE, FALSE});
  ASSERT_TRUE(writer.Output(dir.c_str(), &board));
  const std::string sText = tftest::ReadText(dir / "Bare.ta3");
  EXPECT_NE(sText.find("Max pin No.     :0\r\n"), std::string::npos);
  EXPECT_NE(sText.find("@GS (GROUP STEP)\r\n1(1,1)\r\n"), std::string::npos);
  EXPECT_NE(sText.find("@GP (GROUP PIN)\r\n1(1,0)\r\n"), std::string::npos);
}

TEST(StepListWriters, OkanoModesByClassAndValue) {
  const struct {
    int nClass;
    BOOL bForce;
    const char *pszValue, *pszUnit;
    int nMode, nRange;
    const char *pszOutValue, *pszTolerance;
  } cases[] = {
      {3, FALSE, "10", "o", 1, 0, "10", "10 %"},       {3, FALSE, "9.99", "o", 2, 0, "9.99", "10 %"},
      {3, FALSE, "1e999", "o", 1, 0, "1e999", "10 %"}, {3, FALSE, "nan", "o", 2, 0, "nan", "10 %"},
      {5, FALSE, "100", "nF", 4, 0, "100", "30 %"},    {5, FALSE, "99", "nF", 7, 0, "99", "30 %"},
      {9, FALSE, "", "o", 13, 0, "", "30 %"},          {14, FALSE, "1", "uH", 9, 0, "1", "30 %"},
      {2, FALSE, "", "o", 10, 2, "0.700", "30 %"},     {17, FALSE, "", "o", 14, 0, "", "30 %"},
      {0, TRUE, "", "", 10, 5, "0.700", "30 %"},
  };
  for (const auto& c : cases) {
    CString sValue = c.pszValue, sUnit = c.pszUnit, sPlus, sMinus;
    int nMode = -1, nRange = -1;
    COutputOkano::GetOkanoMode(c.nClass, c.bForce, sValue, sUnit, sPlus, sMinus, nMode, nRange);
    EXPECT_EQ(nMode, c.nMode) << c.nClass << " " << c.pszValue;
    EXPECT_EQ(nRange, c.nRange) << c.nClass << " " << c.pszValue;
    EXPECT_EQ(sValue, c.pszOutValue) << c.nClass << " " << c.pszValue;
    EXPECT_EQ(sPlus, c.pszTolerance);
    EXPECT_EQ(sMinus, c.pszTolerance);
  }
}

}  // namespace
