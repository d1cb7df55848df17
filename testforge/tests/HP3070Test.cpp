// The HP 3070 writer's rules one by one: the options file split, pin and foot names, device
// types, net names, panel placements, outlines, coordinates at the ends of the range, failed
// saves, test-point parts, boards past the foot-pad marker's limit and a job moved to the ends
// of the range.
#include <boardkeep/IPartManager.h>
#include <common/BoardUnits.h>
#include <gtest/gtest.h>
#include <testbench/ISignFootPad.h>

#include <climits>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "HPJob.h"
#include "RangeEnds.h"

namespace fs = std::filesystem;

namespace {

// Expected texts are written with bare LF and turned into the writer's CR LF here. The input must
// hold no CR LF of its own, as "\r\n" would come out as "\r\r\n".
std::string Crlf(std::string s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(HP3070Options, TheFileIsCopiedLineByLineAndTheFixedNodeBlockSplitOffForPanels) {
  struct Case {
    const char* pszName;
    std::string sText;
    bool bSplit;
    std::string sOptions;
    std::string sFixedNode;
  };
  // The header carries leading blanks and a trailing blank and tab to show that these don't hide
  // it. The block ends just before the next OPTIONS line, here "LIBRARY OPTIONS".
  const std::string kBlock = "A OPTIONS\n  FIXED NODE OPTIONS \t\nvcc is 1;\nLIBRARY OPTIONS\nlib ;\n";
  // Texts without a final line end gain one, as "x;" does in the block that runs to the end. In
  // the last row "X OPTIONS" closes the block, and the second FIXED NODE header stays in the
  // general options, since one block at most is split off.
  const Case cases[] = {
      {"verbatim without split", kBlock, false, kBlock, ""},
      {"block split off", kBlock, true, "A OPTIONS\nLIBRARY OPTIONS\nlib ;\n", "  FIXED NODE OPTIONS \t\nvcc is 1;\n"},
      {"mixed case starts nothing", "Fixed Node Options\nx;\n", true, "Fixed Node Options\nx;\n", ""},
      {"block to the end", "FIXED NODE OPTIONS\nx;", true, "", "FIXED NODE OPTIONS\nx;\n"},
      {"CR LF read as one line end", "a\r\nb", false, "a\nb\n", ""},
      {"empty file", "", true, "", ""},
      {"only one block", "FIXED NODE OPTIONS\nX OPTIONS\nFIXED NODE OPTIONS\ny;\n", true,
       "X OPTIONS\nFIXED NODE OPTIONS\ny;\n", "FIXED NODE OPTIONS\n"},
  };
  for (const Case& c : cases) {
    const HP_OPTION_TEXTS out = SplitHPBoardOptions(c.sText, c.bSplit);
    EXPECT_EQ(out.sOptions, Crlf(c.sOptions)) << c.pszName;
    EXPECT_EQ(out.sFixedNode, Crlf(c.sFixedNode)) << c.pszName;
  }
  // Any bytes, and lines of megabytes, pass as they are.
  const std::string sLong(3 << 20, '\xE9');
  // The explicit length 4 keeps the zero byte, where a plain literal would stop after "a". The
  // expected text below has length 5 because the LF became CR LF.
  std::string sBinary = std::string("a\0b\n", 4) + sLong;
  const HP_OPTION_TEXTS out = SplitHPBoardOptions(sBinary, true);
  EXPECT_EQ(out.sOptions, std::string("a\0b\r\n", 5) + sLong + "\r\n");
}

TEST(HP3070Names, PinNamesAndFootNamesByClass) {
  tftest::CHPJob job;
  IPart* pDiode = job.AddPart("DX", 1, {0, 1});
  IPart* pIc = job.AddPart("UX", 0, {0, 1, 2, 3});
  pIc->SetPinName(0, "VCC.1");
  // Nine characters are one too many: this name is refused and the pin number stands in, while the
  // eight of "EIGHT__8" pass. Dots and blanks inside an accepted name turn into underscores.
  pIc->SetPinName(1, "LONGNAME9");
  pIc->SetPinName(2, "A B");
  pIc->SetPinName(3, "EIGHT__8");
  IPart* pCap = job.AddPart("CX", 5, {0, 1});
  struct Case {
    IPart* pPart;
    int nPin;
    BOOL bDiodeAC;
    const char* pszFoot;  // "" lets the service use the pin number
  };
  const Case cases[] = {
      {pDiode, 0, TRUE, "DX.A"}, {pDiode, 1, TRUE, "DX.C"}, {pDiode, 0, FALSE, ""},        {pIc, 0, TRUE, "UX.VCC_1"},
      {pIc, 1, TRUE, ""},        {pIc, 2, TRUE, "UX.A_B"},  {pIc, 3, TRUE, "UX.EIGHT__8"}, {pCap, 0, TRUE, ""},
  };
  for (const Case& c : cases) {
    // The last constructor argument is the diode choice: TRUE names a diode's pins A and C, FALSE
    // leaves the foot name empty.
    COutputHP3070 writer(0, FALSE, FALSE, FALSE, c.bDiodeAC);
    int nValue = 0;
    c.pPart->GetPin(c.nPin, &nValue);
    CString sFoot;
    writer.GetFootName(&sFoot, c.pPart, nValue, c.nPin);
    EXPECT_STREQ(sFoot, c.pszFoot) << c.pszFoot;
  }
  COutputHP3070 writer(0, FALSE, FALSE, FALSE, TRUE);
  // The label falls back to the pin's number counted from one, so index 1 gives "2", both for a
  // name that is too long and for a pin without one.
  EXPECT_STREQ(writer.PinLabel(pIc, 1), "2");
  EXPECT_STREQ(writer.PinLabel(pCap, 1), "2");
}

TEST(HP3070DeviceTypes, ClassPinCountAndZeroValueChooseTheSection) {
  tftest::CHPJob job;
  // Only class, pin count and value matter here, so all pins share net 0. A null value skips
  // SetValues, which is a different case from a value that isn't a number, such as "*".
  auto part = [&job](int nClass, int nPins, const char* pszValue) {
    IPart* pPart = job.AddPart("X", nClass, std::vector<int>(static_cast<size_t>(nPins), 0));
    if (pszValue != nullptr) tftest::CWriterBoard::SetValues(pPart, pszValue);
    return pPart;
  };
  struct Case {
    int nClass, nPins;
    const char* pszValue;
    BOOL bTransistorToPinLibrary;
    HP_DEVICE_TYPE nType;
  };
  // A jumper needs two pins and a value that reads as plain zero: " 0.0 " counts, "0R" does not,
  // and a third pin sends the same class to the pin library. Class 20 is a potentiometer with
  // three pins but not with four, and class 2 with three pins is a transistor unless the writer is
  // told to use the pin library.
  const Case cases[] = {
      {3, 2, "0", FALSE, HP_JUMPER},          {3, 2, " 0.0 ", FALSE, HP_JUMPER},
      {3, 2, "0R", FALSE, HP_RESISTOR},       {3, 2, "*", FALSE, HP_RESISTOR},
      {3, 2, nullptr, FALSE, HP_RESISTOR},    {3, 3, "0", FALSE, HP_PIN_LIBRARY},
      {24, 2, "10", FALSE, HP_RESISTOR},      {27, 2, "0", FALSE, HP_JUMPER},
      {14, 2, "0", FALSE, HP_JUMPER},         {20, 4, "1K", FALSE, HP_PIN_LIBRARY},
      {20, 3, "1K", FALSE, HP_POTENTIOMETER}, {2, 2, nullptr, FALSE, HP_PIN_LIBRARY},
      {2, 3, nullptr, TRUE, HP_PIN_LIBRARY},  {2, 3, nullptr, FALSE, HP_TRANSISTOR},
      {9, 3, nullptr, FALSE, HP_PIN_LIBRARY}, {17, 1, nullptr, FALSE, HP_CONNECTOR},
      {7, 2, nullptr, FALSE, HP_UNDEFINED},   {8, 2, nullptr, FALSE, HP_UNDEFINED},
      {28, 2, nullptr, FALSE, HP_UNDEFINED},  {15, 2, nullptr, FALSE, HP_PIN_LIBRARY},
  };
  for (const Case& c : cases) {
    COutputHP3070 writer(0, FALSE, c.bTransistorToPinLibrary, FALSE, FALSE);
    EXPECT_EQ(writer.DeviceType(part(c.nClass, c.nPins, c.pszValue)), c.nType)
        << c.nClass << " " << c.nPins << " " << (c.pszValue != nullptr ? c.pszValue : "-");
  }
}

TEST(HP3070Names, NetNamesKeepTheNumberSign) {
  COutputHP3070 writer(0, FALSE, FALSE, FALSE, FALSE);
  CString sName = "A#1 (x).y/z";
  // The result counts the replaced characters: blank, "(", ")", "." and "/" make five, and the
  // number sign stays.
  EXPECT_EQ(writer.FormatName(sName, 0), 5);
  EXPECT_STREQ(sName, "A#1__x__y_z");
  // With formatting off the name must come back untouched and the count must be 0.
  writer.m_bFormatNetName = FALSE;
  sName = "A B";
  EXPECT_EQ(writer.FormatName(sName, 0), 0);
  EXPECT_STREQ(sName, "A B");
}

TEST(HP3070Panel, MirrorsAndTurnsBecomeTheTestersPlacement) {
  struct Case {
    int nAngle;
    BOOL bX, bY;
    int nOutAngle;
    BOOL bOutX, bOutY;
  };
  // Mirroring in both axes equals a half turn, so 270 with both gives 270 + 180 - 360 = 90 with
  // none. A half turn with one mirror equals the other mirror alone, so 180 with X becomes 0 with
  // Y. At 90 the two mirrors change places.
  const Case cases[] = {
      {180, TRUE, TRUE, 0, FALSE, FALSE},  {0, TRUE, TRUE, 180, FALSE, FALSE}, {270, TRUE, TRUE, 90, FALSE, FALSE},
      {90, TRUE, FALSE, 90, FALSE, TRUE},  {90, FALSE, TRUE, 90, TRUE, FALSE}, {180, TRUE, FALSE, 0, FALSE, TRUE},
      {270, TRUE, FALSE, 90, TRUE, FALSE}, {0, TRUE, FALSE, 0, TRUE, FALSE},   {90, FALSE, FALSE, 90, FALSE, FALSE},
  };
  for (const Case& c : cases) {
    // NormalizeHPPlacement rewrites its arguments, so it works on copies and the row keeps its
    // inputs for the failure message.
    int nAngle = c.nAngle;
    BOOL bX = c.bX, bY = c.bY;
    NormalizeHPPlacement(nAngle, bX, bY);
    EXPECT_EQ(nAngle, c.nOutAngle) << c.nAngle << c.bX << c.bY;
    EXPECT_EQ(bX, c.bOutX) << c.nAngle << c.bX << c.bY;
    EXPECT_EQ(bY, c.bOutY) << c.nAngle << c.bX << c.bY;
  }
}

// A ring of n points whose lowest point (least x, then least y) is not the first.
std::string OutlineText(int nPoints, int nUnit, BOOL bMirrorX = FALSE) {
  std::vector<POINT> points;
  // The least x falls at index n - 3. For 100 points that is i = 97, giving (100000, 194000), or
  // 1.00000, 1.94000 in inches, while the list itself starts at x = 103000.
  for (int i = 0; i < nPoints; ++i) points.push_back({1000 * ((i + 3) % nPoints) + 100000, 2000 * i});
  CQvRef<ISurface> surface(GetICreateGraphicObj()->CreateSurface());
  surface->SetOutline(points.data(), nPoints, 0);
  COutputHP3070 writer(nUnit, FALSE, FALSE, FALSE, FALSE);
  writer.m_bMirrorX = bMirrorX;
  COutputText text;
  writer.WriteOutline(text, surface.Get());
  return text.GetText();
}

TEST(HP3070Outline, UpTo100PointsOneByOneFromTheLowestBeyondThatTheCorners) {
  const std::string s100 = OutlineText(100, 0);
  // The blank line, the OUTLINE line and 100 points make 102 line ends.
  EXPECT_EQ(std::count(s100.begin(), s100.end(), '\n'), 102);
  EXPECT_EQ(s100.substr(0, 55), "\r\nOUTLINE\r\n   1.00000,  1.94000\r\n   1.01000,  1.96000\r\n");
  // The ring is rotated, not sorted: the point stored just before the lowest one, i = 96, comes
  // last and carries the semicolon.
  EXPECT_NE(s100.find("   1.99000,  1.92000;\r\n"), std::string::npos);
  // With 101 points x runs from 100000 to 200000 and y from 0 to 200000, so the four corners of
  // that box replace the ring.
  EXPECT_EQ(OutlineText(101, 0),
            "\r\nOUTLINE\r\n   1.00000, 0.00000\r\n   2.00000, 0.00000\r\n   2.00000, 2.00000\r\n"
            "   1.00000, 2.00000;\r\n");
  EXPECT_EQ(OutlineText(101, 1),
            "\r\nOUTLINE\r\n   10000.0, 0.0\r\n   20000.0, 0.0\r\n   20000.0, 20000.0\r\n   10000.0, 20000.0;\r\n");
}

TEST(HP3070Outline, CoordinatesAtTheEndsOfTheRangePrintWithoutOverflow) {
  CQvRef<ISurface> surface(GetICreateGraphicObj()->CreateSurface());
  const POINT points[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}};
  surface->SetOutline(points, 3, 0);
  COutputHP3070 writer(1, FALSE, FALSE, FALSE, FALSE);
  // Mirroring negates x, and -INT_MIN doesn't fit in an int. The expected 214748364.7 is INT_MAX
  // in tenths, one unit short of the exact value, while y, which isn't negated, still prints as
  // -214748364.8.
  writer.m_bMirrorX = TRUE;
  COutputText text;
  writer.WriteOutline(text, surface.Get());
  EXPECT_EQ(text.GetText(),
            "\r\nOUTLINE\r\n   214748364.7,  -214748364.8\r\n   -214748364.7,  -214748364.8\r\n"
            "   -214748364.7,  214748364.7;\r\n");
}

TEST(HP3070Run, AFileThatCannotBeSavedIsNamedAndTheOthersAreWritten) {
  const fs::path dir = tftest::FreshFolder("hp-failed-save");
  // A folder that already has the name of the output file makes saving BOARD fail without touching
  // the rights of the test folder.
  fs::create_directories(dir / "BOARD");
  tftest::CHPJob job;
  auto pWriter = tftest::MakeHPWriter(0, FALSE);
  EXPECT_FALSE(pWriter->Output(dir.c_str(), &job));
  EXPECT_TRUE(fs::is_directory(dir / "BOARD"));
  EXPECT_TRUE(fs::is_regular_file(dir / "BOARD_XY"));
  EXPECT_TRUE(fs::is_regular_file(dir / "NetName_Map.txt"));
  std::vector<std::string> failures;
  for (const std::string& sLine : job.m_leadOutput.m_lines) {
    if (sLine.starts_with("Fail to save file:")) failures.push_back(sLine);
  }
  // This must stop the test on a mismatch, because the next line reads the first entry.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(failures[0].ends_with("BOARD")) << failures[0];
}

TEST(HP3070Run, TestPointPartsAreLeftOutWithoutTouchingTheirFlags) {
  const fs::path dir = tftest::FreshFolder("hp-test-point-parts");
  tftest::CHPJob job;
  // An empty title must still give a quoted, empty heading line.
  job.m_wnd.m_sTitle = "";
  // A test-point part whose pin is the net N#3's only test pad: the pad stays a probe position.
  IPart* pTp = job.AddPart("VX_TP1", 18, {3});
  tftest::CHPJob::TestPoint(tftest::CStepBoard::Pin(pTp, 0), 0);
  auto pWriter = tftest::MakeHPWriter(0, FALSE);
  ASSERT_TRUE(pWriter->Output(dir.c_str(), &job));
  // Leaving the part out of the files must not be done by marking it deleted in the caller's job.
  EXPECT_FALSE(pTp->IsDeleted());
  const std::string sBoard = tftest::ReadText(dir / "BOARD");
  EXPECT_NE(sBoard.find("HEADING\r\n   \"\"\r\n"), std::string::npos);
  EXPECT_EQ(sBoard.find("VX_TP1"), std::string::npos);
  const std::string sXY = tftest::ReadText(dir / "BOARD_XY");
  EXPECT_NE(sXY.find("NODE N#3        \r\n   ALTERNATES\r\n"), std::string::npos);
  EXPECT_EQ(sXY.find("VX_TP1"), std::string::npos);
}

// Parts past the marker's pin addressing still make their pads component feet.
TEST(HP3070Run, ComponentFeetPastTheMarkersLimitAreFound) {
  const fs::path dir = tftest::FreshFolder("hp-many-parts");
  tftest::CHPJob job;
  IPart* pLast = nullptr;
  // The job already holds parts of its own, so the last one added surely has an index beyond the
  // marker's limit. Each has a single pin on net 4, FREE.
  for (int i = 0; i < ISignFootPad::MAX_ADDRESS_INDEX + 2; ++i) pLast = job.AddPart("P", 13, {4});
  tftest::CHPJob::TestPoint(tftest::CStepBoard::Pin(pLast, 0), 0);
  auto pWriter = tftest::MakeHPWriter(0, FALSE);
  ASSERT_TRUE(pWriter->Output(dir.c_str(), &job));
  // The node closes at once with a semicolon and no ALTERNATES, since its one test pad was
  // recognised as a component's foot.
  EXPECT_NE(tftest::ReadText(dir / "BOARD_XY").find("NODE FREE       ;\r\n"), std::string::npos);
}

// The fields of the BOARD_XY file (in inches) of the job at the origin, after its date line,
// parted at blanks and after commas; a field ending in a comma is an X, the next one its Y.
std::vector<std::vector<std::string>> MovedBoardXY(POINT o) {
  const fs::path dir = tftest::FreshFolder("hp-moved");
  tftest::CHPJob job(o);
  // EXPECT is used because the ASSERT macros return without a value and so can't stand in a
  // function that returns one.
  EXPECT_TRUE(tftest::MakeHPWriter(0, FALSE)->Output(dir.c_str(), &job));
  std::istringstream in(tftest::ReadText(dir / "BOARD_XY"));
  std::vector<std::vector<std::string>> lines;
  for (std::string sLine; std::getline(in, sLine);) {
    if (sLine.starts_with("!Date")) continue;
    // A comma ends an X whether a blank follows it or, where the Y fills its column, not.
    std::string sSpaced;
    // For example "1.00000,-2.00000" becomes "1.00000, -2.00000" and splits into two fields, as it
    // does where the file has the blank already.
    for (char c : sLine) sSpaced += c == ',' ? std::string(", ") : std::string(1, c);
    std::istringstream fields(sSpaced);
    // A blank line adds an empty entry too, which keeps the line indexes of two files in step.
    lines.emplace_back();
    for (std::string s; fields >> s;) lines.back().push_back(s);
  }
  return lines;
}

// Trailing commas and semicolons are cut off first, so "1.92000;" reads as 1.92; a field without a
// number makes stod throw, which fails the test.
double Inches(std::string s) {
  while (!s.empty() && (s.back() == ',' || s.back() == ';')) s.pop_back();
  return std::stod(s);
}

// Pin, via, outline and tooling positions stand in fields that widen with the value: at each end
// of the range they are the centred job's moved, every other field the same.
TEST(HP3070Run, AJobAtEachEndOfTheRangeGivesTheCentredPositionsMoved) {
  const std::vector<std::vector<std::string>> centred = MovedBoardXY({0, 0});
  // The distances exceed the job's own reach of 130000 and 20000 by 3000 each.
  for (const POINT& o : tftest::RangeEndOrigins(133000, 23000)) {
    SCOPED_TRACE(tftest::OriginText(o));
    const std::vector<std::vector<std::string>> moved = MovedBoardXY(o);
    ASSERT_EQ(moved.size(), centred.size());
    size_t nPositions = 0;
    for (size_t i = 0; i < moved.size(); ++i) {
      ASSERT_EQ(moved[i].size(), centred[i].size()) << i;
      for (size_t k = 0; k < moved[i].size(); ++k) {
        const std::string& c = centred[i][k];
        // Fields that are not positions, such as names and keywords, must match exactly, as moving
        // the job may not change them.
        if (!c.ends_with(",")) {
          EXPECT_EQ(moved[i][k], c) << "line " << i;
          continue;
        }
        ASSERT_LT(k + 1, moved[i].size());
        // Both numbers are rounded to five decimals, each off by up to 0.000005, so their
        // difference may reach 0.00001; the rest is slack for floating point.
        EXPECT_NEAR(Inches(moved[i][k]) - o.x * INCH_PER_UNIT, Inches(c), 1.01e-5) << moved[i][k];
        EXPECT_NEAR(Inches(moved[i][k + 1]) - o.y * INCH_PER_UNIT, Inches(centred[i][k + 1]), 1.01e-5)
            << moved[i][k + 1];
        ++nPositions;
        // This steps over the Y just compared, which would otherwise be checked as a field that
        // must not move.
        ++k;
      }
    }
    // Without this count the test would also pass on a file in which no position was found.
    EXPECT_GT(nPositions, 40u);
  }
}

}  // namespace
