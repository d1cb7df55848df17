// Tests of the wire-to-wire converter: a hand-made fixture file, trace report, transfer nails
// and listing converted with and without offsets against listings written by hand from the
// row format, the trace and nails readers, the row faults, the failures that keep the old
// files, and the dialog.
#include <DialogScript.h>
#include <base/SaveFile.h>
#include <common/BoardUnits.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <testing/Golden.h>
#include <testing/BadNumbers.h>
#include <testing/PromptScript.h>
#include <wirebridge/Function_ConvertHPWireToWire.h>
#include <wirebridge/HPBoardReader.h>

#include <clocale>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "text/TextLines.h"
#include "ConverterHost.h"
#include "res/WirebridgeResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

const std::filesystem::path kWireToWireData = std::filesystem::path(WIREBRIDGE_TEST_DATA) / "hp_wire2wire";

class CWireUnitHost : public wbtest::CConverterHost {
public:
  IUnitInfo* GetUnitInfo() override { return &m_units; }
  CUnitInfo m_units{nullptr};
};

// Works on copies of the three input files, so a test may delete one or save over it. The transfer
// nails are read straight from the data folder, where no test writes.
struct CWireRun {
  std::filesystem::path folder = wbtest::TestFolder();
  CWireUnitHost host;
  CFunction_ConvertHPWireToWire module;

  CWireRun() {
    for (const char* pszName : {"Fixture.o", "Trace", "Wires"})
      std::filesystem::copy_file(kWireToWireData / pszName, folder / pszName);
  }
  std::string SavePath() const { return (folder / "wire2").string(); }
  // The save path gets the new listing, and the same path with ".ref" gets the reference copy.
  BOOL Convert(const char* pszNails = "nails_mm.asc") {
    return module.ConvertFiles(&host, folder.string().c_str(), (kWireToWireData / pszNails).string().c_str(),
                               SavePath().c_str());
  }
  std::string File(const char* pszName) const { return wbtest::ReadBytes(folder / pszName); }
};

// The whole pane of a successful run, in reading order: fixture, trace, nails, listing. The data
// contains faulty entries and rows; they are reported here and do not stop the conversion.
const std::vector<std::string> kPane = {
    "---HP3070 Wire->Wire---",
    "Reading... fixture.o",
    "Reading... Trace",
    "Transfer no pin err: 0 11.03  03.0",
    "Path to pin err: 1 2.3",
    "Transfer no path err: Path no parenthesis",
    "Reading... Nail",
    "Reading... Wire",
    "[0 11.04  04.0][345167_SIG][Nail_12] -> XY?",
    "[0 11.06  06.0][567101_ORPHAN] -> Nail?",
    "Row length err: W before                         [0 11.01  01.0]  pin       ",
};

constexpr LONG kAbsent = BOARD_UNSET;

// Transfer 1, whose wire list holds "R_N", reached by the pin token "0 11.01  01.0".
struct COneTransfer {
  // Depends on the member order below: lists is declared before transfers, so it is already
  // constructed when Listed fills it and the index is built from the result.
  COneTransfer() : transfers(Listed(lists)) { map.SetAt("0 11.01  01.0", "R_N"); }
  // The pointer array does not own its string lists, so they are freed by hand.
  ~COneTransfer() { FreeWireLists(lists); }
  static const CPtrArray& Listed(CPtrArray& lists) {
    auto* pList = new CStringArray;
    pList->Add("R_N");
    // Transfer numbers are list positions. The null entry takes place 0, so "R_N" lands at 1, and
    // it shows that a transfer may have no list.
    lists.Add(nullptr);
    lists.Add(pList);
    return lists;
  }
  CPtrArray lists;
  CTransferIndex transfers;
  CMapStringToString map;
};

}  // namespace

TEST(HPWireToWireTest, ListingRewrittenFromMillimetreOrInchNails) {
  // Both nails files describe the same positions, so the output and the pane must not depend on
  // the unit they are written in.
  for (const char* pszNails : {"nails_mm.asc", "nails_inch.asc"}) {
    CWireRun run;
    ASSERT_TRUE(run.Convert(pszNails)) << pszNails;
    EXPECT_TRUE(vx::test::MatchesGolden(run.File("wire2"), kWireToWireData / "wire2_zero")) << pszNails;
    EXPECT_TRUE(vx::test::MatchesGolden(run.File("wire2.ref"), kWireToWireData / "wire2_zero.ref")) << pszNails;
    EXPECT_EQ(run.host.m_output.m_lines, kPane);
  }
}

TEST(HPWireToWireTest, OffsetsMoveBothPositionsOfTheTopRowsUnderAnyLocale) {
  const std::string old = std::setlocale(LC_ALL, nullptr);
  // The conversion is checked whether or not a comma locale could be set; the flag just decides
  // how the test ends.
  const bool bComma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr || std::setlocale(LC_ALL, "fr_FR.UTF-8");
  CWireRun run;
  run.module.m_nOffsetX = 1000;
  run.module.m_nOffsetY = -500;
  const BOOL bDone = run.Convert();
  // Restored before the first ASSERT, which would leave the test with the foreign locale still
  // set.
  std::setlocale(LC_ALL, old.c_str());
  ASSERT_TRUE(bDone);
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("wire2"), kWireToWireData / "wire2_offset"));
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("wire2.ref"), kWireToWireData / "wire2_offset.ref"));
  if (!bComma) GTEST_SKIP() << "no decimal-comma locale is installed: ran in the C locale only";
}

TEST(HPWireToWireTest, PinsBecomeResourceCodes) {
  // The code joins the first digit, the two digits before the point and the two after the gap,
  // with a 1 between them when the fraction is 50 or more: "1 23.57  46.0" gives 123146, "1 23.49
  // 46.0" gives 12346. A single digit is taken as it stands, so ".5 " is 5 and adds no 1. Layout
  // and the final ".0" must match exactly.
  const std::pair<const char*, const char*> cases[] = {
      {"1 23.57  46.0", "123146"}, {"1 23.07  46.0", "12346"},  {"1 23.50  46.0", "123146"}, {"1 23.49  46.0", "12346"},
      {"1 23.x9  46.0", nullptr},  {"1 23.4x  46.0", nullptr},  {"1 23.+5  46.0", nullptr},  {"1 23.5   46.0", "12346"},
      {"1 23.57  46.", nullptr},   {"1 23.57  46.00", nullptr}, {"1x23.57  46.0", nullptr},  {"1 23,57  46.0", nullptr},
      {"1 23.57 x46.0", nullptr},  {"1 23.57  46.1", nullptr},
  };
  for (const auto& [pszPin, pszCode] : cases) {
    CString sPin = pszPin;
    EXPECT_EQ(CFunction_ConvertHPWireToWire::PinToResourceCode(sPin), pszCode != nullptr) << pszPin;
    // The pin is changed in place, but only on success; a refused text has to come back untouched.
    EXPECT_EQ(sPin, pszCode != nullptr ? pszCode : pszPin) << pszPin;
  }
}

// A nail row whose X or Y is no number, or only begins with one, places no nail at 0: it is
// refused with its file and line.
TEST(HPWireToWireTest, TransferNailRowsWithoutNumbersAreRefusedWithTheirLine) {
  std::vector<POINT> positions;
  CTextLines lines("header\n$1 N/A 1\n$2 12abc 1\n$3 1 -\n$4 1 1e999\n$5 1 1\n", "nails.txt");
  wbtest::CLinesOutput out;
  // Bad rows do not fail the read: the four are named in the pane and the good row after them is
  // still used.
  EXPECT_TRUE(CFunction_ConvertHPWireToWire::ReadTransferNailsText(lines, positions, &out));
  // The table reaches up to the highest nail accepted, number 5, and is indexed by nail number.
  ASSERT_EQ(positions.size(), 6u);
  for (size_t i = 1; i <= 4; ++i) EXPECT_EQ(positions[i].x, kAbsent) << i;
  // Without an INCH header the rows are in millimetres: 1 mm is 100000 / 25.4, rounded to 3937.
  EXPECT_EQ(positions[5].x, 3937);
  const std::vector<std::string> expected = {
      "nails.txt:2: \"N/A\" is not a number", "nails.txt:3: \"12abc\" is not a number",
      "nails.txt:4: \"-\" is not a number", "nails.txt:5: \"1e999\" is out of range"};
  EXPECT_EQ(out.m_lines, expected);
}

TEST(HPWireToWireTest, TransferNailsInEitherUnitWithAbsentOnes) {
  std::vector<POINT> positions;
  // Nail 5 comes twice and the later row wins. Number 10001 is past the highest one accepted, the
  // next is far too large, -1 is negative, and nail 4 lacks its Y. The INCH line changes the unit
  // for the rows after it, so 1.5 becomes 150000 there but 5906 in the first row.
  CTextLines lines(
      "header\r\n$2 1.5 -1\r\n$5 1 1\r\n$5 2 0\r\n$10001 1 1\r\n$99999999999999999999 1 1\r\n$-1 1 1\r\n$4 1\r\n"
      "Nail X Y  In INCH units\r\n$3 1.5 0.00001\r\n");
  EXPECT_TRUE(CFunction_ConvertHPWireToWire::ReadTransferNailsText(lines, positions));
  // Six entries, 0 to 5: the refused numbers must not enlarge the table.
  ASSERT_EQ(positions.size(), 6u);
  const POINT expected[] = {{kAbsent, kAbsent}, {kAbsent, kAbsent}, {5906, -3937},
                            {150000, 1},        {kAbsent, kAbsent}, {7874, 0}};
  for (size_t i = 0; i < positions.size(); ++i) {
    EXPECT_EQ(positions[i].x, expected[i].x) << i;
    EXPECT_EQ(positions[i].y, expected[i].y) << i;
  }
  positions.clear();
  // Numbers beyond the range hold at its ends.
  CTextLines farLines("$10000 1e300 -1e300\r\n$9 1 1\r\n");
  CFunction_ConvertHPWireToWire::ReadTransferNailsText(farLines, positions);
  ASSERT_EQ(positions.size(), 10001u);
  // Nail 9 follows nail 10000 in the text, so a lower number has to fill its place without
  // shrinking the table.
  EXPECT_EQ(positions[9].x, 3937);
  EXPECT_EQ(positions[10000].x, 0x7FFFFFFF);
  EXPECT_EQ(positions[10000].y, static_cast<LONG>(0x80000000));
}

TEST(HPWireToWireTest, RowsWhoseCoordinatesOutgrowTheirFieldAreReportedAndKept) {
  const COneTransfer one;
  const CMapStringToString& map = one.map;
  const CTransferIndex& transfers = one.transfers;
  // 33 blanks, a token of 15 characters and 32 blanks make a row of 80 columns. This layout has
  // its pin in square brackets and is used while no top header has been seen.
  const std::string before = std::string(33, ' ') + "[0 11.01  01.0]" + std::string(32, ' ');
  // The top layout has its pin in parentheses at column 17. Its second position starts at column
  // 65, as two fields of seven with a blank between them.
  const std::string top = std::string(17, ' ') + "(0 11.01  01.0)" + std::string(33, ' ') + "9999998       0";
  struct Case {
    LONG x;
    LONG y;
    LONG nOffsetX;
    // A reference to one of the two strings above, which outlive the table.
    const std::string& line;
    bool bTop;
    bool bRewritten;
  };
  // The listing counts in tens of the internal unit and has seven places per field. In the last
  // two cases the offset cancels X, so the first position is 0 and only the second can overflow:
  // 9999998 + 1 still has seven digits, 9999998 + 2 has eight.
  const Case cases[] = {
      {-9999990, 0, 0, before, false, true},    // -999999 fits
      {99999990, 0, 0, before, false, true},    // 9999999 fits
      {-12345670, 0, 0, before, false, false},  // -1234567 does not
      {0, 12345670, 0, before, false, false},   // nor the negated Y of -1234567
      {0, 0, 0x7FFFFFFF, top, true, false},     // the offset holds at the range's end
      {-10, 0, 10, top, true, true},            // 9999999 fits the second position
      {-20, 0, 20, top, true, false},           // 10000000 does not
  };
  for (const Case& c : cases) {
    // Place 0 is a filler; the pin leads to transfer 1, so its nail position is read from place 1.
    const std::vector<POINT> positions = {{0, 0}, {c.x, c.y}};
    wbtest::CLinesOutput out;
    CWireRowConverter converter(map, transfers, positions, c.nOffsetX, 0, &out);
    std::string row;
    std::string ref;
    // The header switches the converter to top rows, and the state lasts for the next call. Its
    // own output is overwritten by that call.
    if (c.bTop) converter.Convert("*+*+* Top *+*+*", row, ref);
    converter.Convert(c.line, row, ref);
    EXPECT_EQ(row != c.line, c.bRewritten) << c.x << " " << c.y << " " << c.nOffsetX;
    if (row == c.line) {
      // A row that cannot be rewritten goes unchanged into the reference copy too, so both outputs
      // keep the same number of rows.
      EXPECT_EQ(ref, c.line);
      ASSERT_EQ(out.m_lines.size(), 1u);
      EXPECT_EQ(out.m_lines[0], "Coordinate length err: " + c.line);
    }
  }
}

// The second position of a top row that the offsets move is read whole: a field that is no
// number leaves the row as it was and is named with file and line, never moved from 0 or from
// its leading digits.
TEST(HPWireToWireTest, SecondPositionsThatAreNoNumberKeepTheirRowAndAreNamed) {
  const COneTransfer one;
  const CMapStringToString& map = one.map;
  const CTransferIndex& transfers = one.transfers;
  const std::string head = std::string(17, ' ') + "(0 11.01  01.0)" + std::string(33, ' ');
  const std::vector<POINT> positions = {{0, 0}, {100, 200}};
  std::vector<vx::test::BAD_NUMBER> bad = vx::test::BadNumbers();
  bad.push_back({"", "Empty field where a number belongs"});
  // A blank inside the field: reading just the leading digits would take it for 12.
  bad.push_back({"12 34", "\"12 34\" is not a number"});
  for (const bool bY : {false, true}) {
    for (const vx::test::BAD_NUMBER& field : bad) {
      // Only texts that fit the seven columns can be placed without moving the next field.
      if (field.sField.size() > 7) continue;
      // Padded on the left, as the listing aligns its numbers to the right.
      const std::string sField = std::string(7 - field.sField.size(), ' ') + field.sField;
      const std::string line = head + (bY ? "   1000" : sField) + " " + (bY ? sField : "   2000");
      const std::string text = "*+*+* Top *+*+*\n" + line + "\n";
      CTextLines lines(text, "Wires");
      wbtest::CLinesOutput out;
      CWireRowConverter converter(map, transfers, positions, 10, 10, &out);
      // Gives the converter the reader whose name and current line it puts in front of its
      // messages.
      converter.SetSource(&lines);
      std::string_view view;
      std::string row;
      std::string ref;
      while (lines.Next(view)) converter.Convert(std::string(view), row, ref);
      // The first position could have been worked out, but a row is rewritten whole or not at all.
      EXPECT_EQ(row, line);
      EXPECT_EQ(ref, line);
      EXPECT_EQ(out.m_lines, std::vector<std::string>{"Wires:2: " + field.IntegerReason() + ": " + line}) << line;
    }
  }
  // The counterpart with a good second position, to show that the rows above were kept because of
  // their bad field.
  wbtest::CLinesOutput out;
  CWireRowConverter converter(map, transfers, positions, 10, 10, &out);
  std::string row;
  std::string ref;
  converter.Convert("*+*+* Top *+*+*", row, ref);
  converter.Convert(head + "   1000    2000", row, ref);
  // Offset 10 is 1 in listing units. The nail at 100, 200 becomes 11 and 21, and the second
  // position 1000, 2000 becomes 1001 and 2001, each aligned right in its field.
  EXPECT_EQ(row, std::string(49, ' ').replace(17, 15, "(0 11.01  01.0)") + "     11      21    1001    2001");
  EXPECT_TRUE(out.m_lines.empty());
}

TEST(HPWireToWireTest, IndexFindsTheTransfersThePlainWalkFinds) {
  std::mt19937 random(97);
  // 257 lists of three draw from 401 values, so many values occur in several lists and the index
  // has to return the same one as the walk.
  std::uniform_int_distribution<int> entry(0, 400);
  CPtrArray lists;
  for (int n = 0; n < 300; ++n) {
    // Every seventh place has no list. The gaps must still count, or the numbers after them would
    // shift.
    if (n % 7 == 3) {
      lists.Add(nullptr);
      continue;
    }
    auto* pList = new CStringArray;
    for (int i = 0; i < 3; ++i) pList->Add(CString(std::to_string(entry(random)) + "_N"));
    lists.Add(pList);
  }
  const CTransferIndex index(lists);
  // 401 is outside the drawn range, so at least this value is missing from all lists and the
  // failing search is covered too.
  for (int value = 0; value <= 401; ++value) {
    const CString sValue = CString(std::to_string(value) + "_N");
    // Both start at the same value, so the comparison below also holds the two searches to the
    // same result after a miss.
    int nPlain = -1;
    int nIndexed = -1;
    const BOOL bPlain = CFunction_ConvertHPWireToWire::FindTransfer(&lists, sValue, &nPlain);
    EXPECT_EQ(index.Find(sValue, nIndexed), bPlain != FALSE) << value;
    EXPECT_EQ(nIndexed, nPlain) << value;
  }
  FreeWireLists(lists);
}

TEST(HPWireToWireTest, ExistingSavePathIsReplacedOnlyOnYes) {
  CWireRun run;
  wbtest::WriteBytes(run.folder / "wire2", "old");
  wbtest::WriteBytes(run.folder / "wire2.ref", "old ref");
  Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
    EXPECT_EQ(std::string(prompt.sText), "Replace exist file? -- " + run.SavePath());
    return IDNO;
  });
  // Declining counts as not converted, and neither the listing nor its reference copy is touched.
  EXPECT_FALSE(run.Convert());
  EXPECT_EQ(run.File("wire2"), "old");
  EXPECT_EQ(run.File("wire2.ref"), "old ref");
  // The listing itself as the save path: replaced once it was read whole.
  Prompts().ExpectMessage(IDYES);
  // Input and output are the same file here, which works only if the listing has been read to its
  // end before the save replaces it.
  EXPECT_TRUE(run.module.ConvertFiles(&run.host, run.folder.string().c_str(),
                                      (kWireToWireData / "nails_mm.asc").string().c_str(),
                                      (run.folder / "Wires").string().c_str()));
  Prompts().CheckAllUsed();
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("Wires"), kWireToWireData / "wire2_zero"));
}

TEST(HPWireToWireTest, FailuresAreNamedAndKeepTheOldFiles) {
  {
    // The reference copy cannot be saved: the listing keeps its old bytes too.
    CWireRun run;
    wbtest::WriteBytes(run.folder / "wire2", "old");
    std::filesystem::create_directory(run.folder / "wire2.ref");
    // Two prompts in order: the question about the existing listing, then the failure of the
    // reference copy.
    Prompts().ExpectMessage(IDYES).ExpectMessage([&](const vx::MessagePrompt& prompt) {
      EXPECT_EQ(std::string(prompt.sText), "Fail to open file!---" + run.SavePath() + ".ref");
      return IDOK;
    });
    EXPECT_FALSE(run.Convert());
    EXPECT_EQ(run.File("wire2"), "old");
  }
  for (const char* pszMissing : {"Fixture.o", "Trace", "Wires", "nails"}) {
    CWireRun run;
    // For "nails" there is nothing to remove, and remove then just returns false; that case uses a
    // path that was not created.
    std::filesystem::remove(run.folder / pszMissing);
    const std::string nails = std::string(pszMissing) == "nails" ? (run.folder / "nails").string()
                                                                 : (kWireToWireData / "nails_mm.asc").string();
    const std::string missing = std::string(pszMissing) == "nails" ? nails : (run.folder / pszMissing).string();
    Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
      // The message carries the full path of the missing input, so each turn proves that the right
      // file was blamed.
      EXPECT_EQ(std::string(prompt.sText), "Fail to open file!---" + missing);
      return IDOK;
    });
    EXPECT_FALSE(run.module.ConvertFiles(&run.host, run.folder.string().c_str(), nails.c_str(), run.SavePath().c_str()))
        << pszMissing;
    EXPECT_FALSE(std::filesystem::exists(run.folder / "wire2")) << pszMissing;
  }
  Prompts().CheckAllUsed();
}

TEST(HPWireToWireTest, DialogShowsOffsetsInTheDisplayUnitAndChecksItsFields) {
  CWireRun run;
  run.host.m_units.SetUnit(UNIT_MM);
  run.module.m_nOffsetX = 1969;  // 0.5 mm
  run.module.m_nOffsetY = 0;
  Prompts().ExpectDialog(IDD_HP_WIRE_TO_WIRE, DriveDialog([](CDialogDriver& d) {
                           // 1969 / 100000 * 25.4 is 0.500126, shown with three decimals.
                           EXPECT_EQ(d.Text(IDC_HWW_OFFSET_X), "0.500");
                           EXPECT_EQ(d.Text(IDC_HWW_OFFSET_Y), "0.000");
                           d.Press(IDCANCEL);
                         }));
  run.module.OnThreadCommand(&run.host);
  Prompts().CheckAllUsed();
  EXPECT_TRUE(run.host.m_output.m_lines.empty());

  const std::string nails = (kWireToWireData / "nails_mm.asc").string();
  Prompts()
      .ExpectDialog(IDD_HP_WIRE_TO_WIRE, DriveDialog([&](CDialogDriver& d) {
                      d.Press(IDC_HWW_DIR_BROWSE);
                      // Choosing the input folder fills in the save path with "wire2" inside that
                      // folder.
                      EXPECT_EQ(d.Text(IDC_HWW_SAVE), run.SavePath().c_str());
                      d.Press(IDC_HWW_NAILS_BROWSE);
                      EXPECT_EQ(d.Text(IDC_HWW_NAILS), nails.c_str());
                      d.Press(IDC_HWW_SAVE_BROWSE);
                      // The name chosen below has no extension, and the dialog adds ".asc" to it.
                      EXPECT_EQ(d.Text(IDC_HWW_SAVE), "/elsewhere/wire3.asc");
                      d.Type(IDC_HWW_SAVE, "  ");
                      // A blank save path keeps the dialog open without a message: the one message
                      // queued below belongs to the offset.
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      d.Type(IDC_HWW_SAVE, ("  " + run.SavePath() + " ").c_str());
                      // A decimal comma is refused with a message and the dialog stays open, so
                      // the script can correct the field.
                      d.Type(IDC_HWW_OFFSET_X, "1,5");
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      // 0.254 mm is a hundredth of an inch, which is 1000 internal units; -0.127
                      // mm is -500.
                      d.Type(IDC_HWW_OFFSET_X, "0.254");
                      d.Type(IDC_HWW_OFFSET_Y, "-0.127");
                      // The leading blank and the trailing backslash must be gone when the folder
                      // is stored, as checked below.
                      d.Type(IDC_HWW_DIR, (" " + run.folder.string() + "\\").c_str());
                      d.Press(IDOK);
                    }))
      .ExpectFolder([&](const vx::FolderPrompt& prompt) {
        EXPECT_STREQ(prompt.sTitle, "wires input Directory:");
        return vx::FolderAnswer{TRUE, run.folder.string().c_str()};
      })
      .ExpectFileDialog([&](const vx::FilePrompt& prompt) {
        EXPECT_TRUE(prompt.bOpen);
        EXPECT_STREQ(prompt.sFilter, "Nails files (*.asc)|*.asc|All files (*.*)|*.*||");
        EXPECT_TRUE(prompt.sFileName.IsEmpty());
        return vx::FileAnswer{TRUE, {nails.c_str()}};
      })
      .ExpectFileDialog([&](const vx::FilePrompt& prompt) {
        EXPECT_FALSE(prompt.bOpen);
        EXPECT_STREQ(prompt.sFilter, "Wire files|*.*|All files (*.*)|*.*||");
        EXPECT_TRUE(prompt.sFileName.IsEmpty());
        return vx::FileAnswer{TRUE, {"/elsewhere/wire3"}};
      })
      .ExpectMessage([](const vx::MessagePrompt& prompt) {
        EXPECT_STREQ(prompt.sText, "Please enter a number.");
        return IDOK;
      });
  run.module.OnThreadCommand(&run.host);
  Prompts().CheckAllUsed();
  EXPECT_EQ(run.module.m_sWiresDir, run.folder.string().c_str());
  // The stored save path has lost the blanks typed around it.
  EXPECT_EQ(run.module.m_sSaveWirePath, run.SavePath().c_str());
  EXPECT_EQ(run.module.m_nOffsetX, 1000);
  EXPECT_EQ(run.module.m_nOffsetY, -500);
  EXPECT_EQ(run.host.m_output.m_lines.back(), "Done");
  // The same stored listing as in the test that sets 1000 and -500 directly, so typed offsets must
  // arrive without a rounding error.
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("wire2"), kWireToWireData / "wire2_offset"));
}
