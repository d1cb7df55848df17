// Tests of the board file reader over a hand-made file: placement and rotation, node names,
// the sections and their reported lines, the wires to probes and transfers, the plain wires and
// the wire mode's node suffix.
#include <base/Prompt.h>
#include <gtest/gtest.h>
#include <testing/BadNumbers.h>
#include <testing/PromptScript.h>
#include <wirebridge/HPBoardReader.h>
#include <wirebridge/NailList.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ConverterHost.h"

namespace {

const std::filesystem::path kBoard = std::filesystem::path(WIREBRIDGE_TEST_DATA) / "board.hp";

// Every output of one read, freed at the end.
struct CRead : CHPBoardData {
  wbtest::CLinesOutput output;
  CHPBoardReader reader;

  explicit CRead(BOOL bNodeSuffix = FALSE, const std::filesystem::path& board = kBoard) {
    EXPECT_TRUE(reader.ReadBoard(board.string().c_str(), *this, &output, bNodeSuffix));
  }
  static const NAIL_INFO& At(const CPtrArray& nails, INT_PTR i) { return *static_cast<NAIL_INFO*>(nails.GetAt(i)); }
  // The lists are indexed by probe or transfer number. A number past the end and a null slot both
  // mean that there is no wire and give an empty result, so callers can ask for any number from 0
  // up.
  std::vector<std::string> Wires(const CPtrArray& lists, int n) const {
    std::vector<std::string> entries;
    if (n >= lists.GetSize() || lists.GetAt(n) == nullptr) return entries;
    const auto* pList = static_cast<const CStringArray*>(lists.GetAt(n));
    for (INT_PTR i = 0; i < pList->GetSize(); ++i) entries.emplace_back(pList->GetAt(i));
    return entries;
  }
};

}  // namespace

TEST(HPBoardReaderTest, NailsArePlacedRotatedAndNamedByTheirNode) {
  CRead read;
  EXPECT_EQ(read.m_sBoardName, "\"DEMO BOARD\"");
  struct NAIL {
    int nNail;
    double fX;
    double fY;
    int nType;
    BOOL bTop;
    const char* pszNet;
  };
  const NAIL probes[] = {{5, 2.54, 5.334, 2, TRUE, "GND 1"},
                         {3, 1.524, 4.572, 5, FALSE, "GND 1"},
                         {1, -2.54, 7.62, 3, TRUE, "VCC"},
                         {8, 2.5146, 5.1054, 1, FALSE, "TAIL"}};
  const NAIL transfers[] = {{7, 1.778, 5.842, 1, TRUE, "GND 1"}, {9, 2.286, 5.08, 1, FALSE, "VCC"}};
  // Takes the expected table by reference, so that std::size knows its length. The fatal size
  // check guards the element access below, but it leaves just this lambda, and the test goes on
  // with its next check.
  auto expectNails = [](const CPtrArray& nails, const auto& expected) {
    ASSERT_EQ(nails.GetSize(), static_cast<INT_PTR>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
      const NAIL_INFO& nail = CRead::At(nails, static_cast<INT_PTR>(i));
      EXPECT_EQ(nail.nNail, expected[i].nNail);
      EXPECT_NEAR(nail.fX, expected[i].fX, 1e-9) << nail.nNail;
      EXPECT_NEAR(nail.fY, expected[i].fY, 1e-9) << nail.nNail;
      EXPECT_EQ(nail.nType, expected[i].nType) << nail.nNail;
      EXPECT_EQ(nail.bTop, expected[i].bTop) << nail.nNail;
      EXPECT_EQ(nail.sNet, expected[i].pszNet) << nail.nNail;
      EXPECT_EQ(nail.sName, "");
    }
  };
  expectNails(read.m_probeNails, probes);
  expectNails(read.m_transferNails, transfers);
  // Only the lines the reader cannot take are listed; ALTERNATES and PINS never are.
  const std::string sAt = kBoard.string() + ":";
  EXPECT_EQ(
      read.output.m_lines,
      (std::vector<std::string>{sAt + "21: PROBES: P12345678901234567890123456789 0, 0", sAt + "22: PROBES: X99 1, 1",
                                sAt + "30: WIRES: 2001 TO P100001", sAt + "31: WIRES: P5    TO",
                                sAt + "33: WIRES: END BOARD", sAt + "39: WIRES: OTHER"}));
}

TEST(HPBoardReaderTest, WiresGoToProbesTransfersTheMapAndThePlainList) {
  CRead read;
  // An entry is what stands left of TO, filed under the probe on the right. T7 TO P5 thus puts T7
  // in list 5 and also fills the transfer map checked below.
  EXPECT_EQ(read.Wires(read.m_probeWires, 5), (std::vector<std::string>{"10123", "T7"}));
  EXPECT_EQ(read.Wires(read.m_probeWires, 1), (std::vector<std::string>{"T9", "3001"}));
  EXPECT_TRUE(read.Wires(read.m_probeWires, 77).empty());  // the nameless node's lines are ignored
  EXPECT_TRUE(read.Wires(read.m_probeWires, 3).empty());   // after END BOARD nothing is read
  EXPECT_EQ(read.Wires(read.m_transferWires, 7), (std::vector<std::string>{"20045"}));
  EXPECT_EQ(read.Wires(read.m_transferWires, 9), (std::vector<std::string>{"3002"}));
  // The map is indexed by transfer number, so the highest one, T9, makes ten entries. Values are
  // the probe number plus one: T7 goes to P5 and holds 6, T9 goes to P1 and holds 2. The 0 at T8
  // then means no probe and stays distinct from probe 0.
  ASSERT_EQ(read.m_transferMap.GetSize(), 10);
  EXPECT_EQ(read.m_transferMap.GetAt(7), 6);
  EXPECT_EQ(read.m_transferMap.GetAt(9), 2);
  EXPECT_EQ(read.m_transferMap.GetAt(8), 0);
  ASSERT_EQ(read.m_plainWires.GetSize(), 1);
  EXPECT_EQ(read.m_plainWires.GetAt(0), "1012 TO 2045");
}

TEST(HPBoardReaderTest, WireModeAddsTheNodeNameInsideNodesOnly) {
  CRead read(TRUE);
  EXPECT_EQ(read.Wires(read.m_probeWires, 5), (std::vector<std::string>{"10123_GND 1", "T7_GND 1"}));
  EXPECT_EQ(read.Wires(read.m_probeWires, 1), (std::vector<std::string>{"T9_VCC", "3001"}));
}

TEST(HPBoardReaderTest, WireLinesByTable) {
  struct CASE {
    const char* pszLine;
    BOOL bTaken;
    int nProbe;   ///< the probe list that grows, -1 none
    int nMapped;  ///< the transfer whose map entry is set, -1 none
  };
  // Words match in either case, and tabs separate as blanks do. 100000 is still accepted and
  // 100001 refuses the line. A line may be taken and still store nothing, as 1 TO P-1 and 1 TO GND
  // do, so a TRUE result alone does not mean that a list grew.
  const CASE cases[] = {
      {"10123 to p5", TRUE, 5, -1},     {"t7 TO P0", TRUE, 0, 7},    {"T100000 TO P100000", TRUE, 100000, 100000},
      {"T100001 TO P5", FALSE, -1, -1}, {"TX TO P5", FALSE, -1, -1}, {"1 TO P-1", TRUE, -1, -1},
      {"1 FROM P5", FALSE, -1, -1},     {"1 TO", FALSE, -1, -1},     {"1 TO P99999999999999999999", FALSE, -1, -1},
      {"1\tTO\tP2", TRUE, 2, -1},       {"1 TO GND", TRUE, -1, -1},
  };
  for (const CASE& c : cases) {
    CHPBoardReader reader;
    CPtrArray probeWires;
    CArray<int, int> map;
    CStringArray plain;
    EXPECT_EQ(reader.ParseWire(c.pszLine, &probeWires, nullptr, &map, "", &plain), c.bTaken) << c.pszLine;
    // Slots below the probe's number are filled with null, so the array's size does not tell how
    // many lists exist. The last slot that is not null is the one that grew.
    int nGrown = -1;
    for (INT_PTR i = 0; i < probeWires.GetSize(); ++i) {
      if (probeWires.GetAt(i) != nullptr) nGrown = static_cast<int>(i);
    }
    EXPECT_EQ(nGrown, c.nProbe) << c.pszLine;
    // With a transfer, its map entry must be the probe number plus one, so t7 TO P0 stores 1 at
    // index 7. Without one, the map must not have grown at all, hence size 0.
    EXPECT_EQ(c.nMapped >= 0 ? map.GetAt(c.nMapped) : static_cast<int>(map.GetSize()),
              c.nMapped >= 0 ? c.nProbe + 1 : 0)
        << c.pszLine;
    EXPECT_EQ(plain.GetSize(), 0) << c.pszLine;
    FreeWireLists(probeWires);
  }
}

TEST(HPBoardReaderTest, ProbeLinesByTable) {
  struct CASE {
    const char* pszLine;
    BOOL bTaken;
    double fX;
    double fY;
    int nType;
    BOOL bTop;
  };
  // Coordinates are tenths of a mil, 0.00254 mm each, so 100 becomes 0.254. The type comes from
  // the MIL word, 75MIL giving 2 and 39MIL giving 4, and is 1 when the number or the whole word is
  // absent. An overflow such as 1e999 refuses the line, while 1e-999 underflows to 0 and is taken.
  const CASE cases[] = {
      {"P5 100, 0 75MIL TOP", TRUE, 0.254, 0.0, 2, TRUE},
      {"T3 10 20", TRUE, 0.0254, 0.0508, 1, FALSE},
      {"P  4 10,20 39MIL", TRUE, 0.0254, 0.0508, 4, FALSE},
      {"P4 1.5,-2 MIL TOPSIDE", TRUE, 0.00381, -0.00508, 1, TRUE},
      {"P4 abc,def", FALSE, 0, 0, 0, FALSE},
      {"P4", FALSE, 0, 0, 0, FALSE},
      {"P4 10", FALSE, 0, 0, 0, FALSE},
      {"Q4 10, 20", FALSE, 0, 0, 0, FALSE},
      {"P4 1e999, 2", FALSE, 0, 0, 0, FALSE},
      {"P4 1e-999, 25e1", TRUE, 0.0, 0.635, 1, FALSE},
      {"P4 nan, 2", FALSE, 0, 0, 0, FALSE},
      {"P4 999999999999999999999999999999, 2", FALSE, 0, 0, 0, FALSE},
      {"P99999999999 1, 2", FALSE, 0, 0, 0, FALSE},
  };
  for (const CASE& c : cases) {
    CHPBoardReader reader;
    CPtrArray nails;
    EXPECT_EQ(reader.ParseProbe(c.pszLine, "N", &nails), c.bTaken) << c.pszLine;
    ASSERT_EQ(nails.GetSize(), c.bTaken ? 1 : 0) << c.pszLine;
    if (c.bTaken) {
      const NAIL_INFO& nail = CRead::At(nails, 0);
      EXPECT_NEAR(nail.fX, c.fX, 1e-12) << c.pszLine;
      EXPECT_NEAR(nail.fY, c.fY, 1e-12) << c.pszLine;
      EXPECT_EQ(nail.nType, c.nType) << c.pszLine;
      EXPECT_EQ(nail.bTop, c.bTop) << c.pszLine;
    }
    FreeNails(nails);
  }
}

TEST(HPBoardReaderTest, MissingFileIsReportedAndLeavesTheOutputsAlone) {
  CHPBoardReader reader;
  CPtrArray nails;
  CString sName = "keep";
  vx::test::Prompts().ExpectMessage(IDOK);
  // The preset name and the empty list must survive, so the file has to be read before any output
  // is reset. Outputs that are not wanted are passed as null.
  EXPECT_FALSE(reader.ReadBoard("/nonexistent/board", &nails, nullptr, nullptr, nullptr, nullptr, nullptr, &sName,
                                nullptr, FALSE));
  vx::test::Prompts().CheckAllUsed();
  EXPECT_EQ(nails.GetSize(), 0);
  EXPECT_EQ(sName, "keep");
}

TEST(HPBoardReaderTest, LineOfMegabytesStopsTheReadingWithItsLine) {
  std::string text = "NODE N\rWIRES\n";
  for (int i = 0; i < 1 << 21; ++i) text += "1 ";
  CHPBoardData data;
  wbtest::CLinesOutput output;
  CHPBoardReader().ReadBoardText(text, data.Outputs(), &output, FALSE);
  EXPECT_EQ(output.m_lines, (std::vector<std::string>{":3: Line of 1048576 bytes or more, reading stopped"}));
}

// The placement's numbers, a probe's number and its coordinates are read whole through the checked
// scanner (a coordinate may end the statement with its ";"): a field that is no number refuses its
// line, named with file and line, and the read goes on.
TEST(HPBoardReaderTest, NumberFieldsThatAreNoNumberRefuseTheirLine) {
  const std::filesystem::path board = wbtest::TestFolder() / "numbers.hp";
  struct FIELD {
    const char* pszSection;
    std::string sBefore;
    std::string sAfter;
  };
  // Each row is a statement with one number cut out, and the bad text goes between the two halves.
  // The section in the message follows the statement and not its place: PLACEMENT stands under
  // PROBES here and is still reported as PLACEMENT.
  const FIELD fields[] = {{"PLACEMENT: ", "PLACEMENT ", ", 2000 90;"},
                          {"PLACEMENT: ", "PLACEMENT 1000, ", " 90;"},
                          {"PLACEMENT: ", "PLACEMENT 1000, 2000 ", ";"},
                          {"PROBES: ", "P", " 100, 0 TOP"},
                          {"PROBES: ", "P5 ", ", 0 TOP"},
                          {"PROBES: ", "P5 100, ", " TOP"},
                          {"PROBES: ", "P5 100, ", ";"}};
  std::vector<vx::test::BAD_NUMBER> bad = vx::test::BadNumbers();
  bad.push_back({"", ""});
  for (const FIELD& field : fields) {
    for (const vx::test::BAD_NUMBER& number : bad) {
      // Without a Y the placement has no blank before its angle and is not read at all.
      if (number.sField.empty() && field.sAfter == " 90;") continue;
      const std::string sLine = field.sBefore + number.sField + field.sAfter;
      // The tested statement is the fourth line of the file, which the expected :4: depends on.
      // The good P7 after it proves that reading went on.
      wbtest::WriteBytes(board, "BOARD B\nNODE N\n  PROBES\n" + sLine + "\n    P7 1, 2\n");
      CRead read(FALSE, board);
      const std::vector<std::string> refused = {board.string() + ":4: " + field.pszSection + sLine};
      EXPECT_EQ(read.output.m_lines, refused) << sLine;
      ASSERT_GE(read.m_probeNails.GetSize(), 1) << sLine;
      EXPECT_EQ(CRead::At(read.m_probeNails, read.m_probeNails.GetSize() - 1).nNail, 7) << sLine;
    }
  }
  wbtest::WriteBytes(board, "BOARD B\nPLACEMENT 1000, 2000 90;\nNODE N\n  PROBES\nP5 100, 0; TOP\n");
  CRead read(FALSE, board);
  EXPECT_TRUE(read.output.m_lines.empty());
  ASSERT_EQ(read.m_probeNails.GetSize(), 1);
  // The quarter turn takes 100, 0 to 0, 100. Adding the placement gives 1000, 2100 in tenths of a
  // mil, and times 0.00254 that is 2.54 and 5.334 mm.
  EXPECT_NEAR(CRead::At(read.m_probeNails, 0).fX, 2.54, 1e-9);
  EXPECT_NEAR(CRead::At(read.m_probeNails, 0).fY, 5.334, 1e-9);
}
