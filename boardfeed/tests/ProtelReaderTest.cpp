// The Protel PCB ASCII reader against the recording sink: a hand-written 2.80 board checked
// against its full call log, the first line, the 2.70 rules, failing records, damaged values,
// drill spans and a user stop.
#include "protel/ProtelReader.h"

#include "ReadBudget.h"
#include "RecordingSink.h"
#include "TestFiles.h"
#include "import/CadReaders.h"

#include <datainput/InputBudget.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using vx::test::Prompts;

struct ProtelImport : bftest::CReaderRun {
  explicit ProtelImport(const std::string& sContent, int nCancelAtPoll = 0)
      : CReaderRun(sContent, "board.pcb", ImportProtel, nCancelAtPoll) {}
  Lines Of(std::initializer_list<const char*> prefixes) const {
    return bftest::LinesStartingWith(sink.Lines(), prefixes);
  }
};

std::string V28(const std::string& sRecords) {
  return "PCB FILE 6 VERSION 2.80\nskipped\n" + sRecords;
}

std::string V27(const std::string& sRecords) {
  return "PCB FILE 6 VERSION 2.70\nskipped\n" + sRecords;
}

std::string ProtelDataFile(const char* pszName) {
  return bftest::ReadFileBytes(std::string(BOARDFEED_TEST_DATA_DIR) + "/" + pszName);
}

/// A pad record: position, one size and shape for all three layers, hole, layer and net.
std::string ProtelPad(const char* pszKey, int x, int nSize, int nShape, int nHole, int nLayer, int nNet,
                      const char* pszName) {
  const std::string s = std::to_string(nSize) + " " + std::to_string(nSize) + " " + std::to_string(nShape) + " ";
  return std::string(pszKey) + "\n0 0 " + std::to_string(x) + " 0 " + s + s + s + std::to_string(nHole) + " 0 " +
         std::to_string(nLayer) + " " + std::to_string(nNet) + " 0 0 0 0 0 0 0 0 0 0\n" + pszName + "\n";
}

/// A free pad: something on the board beside the records a test is about, so that the design is
/// not refused for want of a part or a pad.
const std::string kFreePad = ProtelPad("FP", 10, 100, 1, 0, 1, 0, "1");

// Tracks, arcs and fills with nets of polygons, free strings, a free pad, vias of two spans,
// components with octagon, rectangle and "NC" pads sharing a package, one on the bottom and one
// without pins; the log was checked call by call against the format's rules.
TEST(ProtelReader, BoardGivesItsCallLog) {
  ProtelImport import(ProtelDataFile("protel/board-280.pcb"));
  EXPECT_TRUE(import.bResult);
  EXPECT_EQ(import.sink.Lines(), bftest::SplitLines(ProtelDataFile("protel/board-280.calls")));
}

TEST(ProtelReader, FirstLineNamesTheVersion) {
  struct Case {
    const char* pszFirst;
    bool bAccepted;
  } cases[] = {
      {"PCB FILE 6 VERSION 2.80", true},   {"PCB FILE 6 VERSION 2.70", true},  {"PCB FILE 6 VERSION 2.80 ", false},
      {" PCB FILE 6 VERSION 2.80", false}, {"PCB FILE 5 VERSION 2.60", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszFirst);
    if (!c.bAccepted) Prompts().ExpectMessage(IDOK);
    ProtelImport import(std::string(c.pszFirst) + "\nx\nFT\n0 0 0 0 10 0 10 1 0 0 0\n0 0 0\n" + kFreePad);
    EXPECT_EQ(import.bResult, c.bAccepted ? TRUE : FALSE);
    EXPECT_EQ(import.Of({"AddLine"}).size(), c.bAccepted ? 1u : 0u);
    if (c.bAccepted) continue;
    ASSERT_EQ(Prompts().GetShown().size(), 1u);
    EXPECT_EQ(Prompts().GetShown()[0].sText, std::string("File format error.(") + c.pszFirst + ")");
    Prompts().Reset();
  }
}

// Version 2.70 polygons skip two lines, not three; a component's side is where its pins are.
TEST(ProtelReader, Version270Rules) {
  ProtelImport import(
      V27("PG\n1\n2\na\nb\n0\n0 0\n0\nFT\n0 0 0 0 10 0 10 1 0 0 0\n1 0 0\n"
          "COMP\nP\n0 0 0 0 0 0 0 0 0 0 0 90 0 0 0\n" +
          ProtelPad("CP", 10, 100, 1, 0, 1, 0, "1") + "ENDCOMP\n"));
  EXPECT_EQ(import.sink.Messages(), Lines{});
  EXPECT_EQ(import.Of({"AddLine", "AddPart", "PlacePartShape"}),
            (Lines{"AddLine (0,0) (1,0) w1 L1 n1", "AddPart \"\" (0,0) a90 h0 pins[pad#1:L1:1:1] -> part#1",
                   "PlacePartShape part#1 a90 m0"}));
}

// Each case follows a whole track and is followed by a free pad, so that the file holds a board and
// the refusals are its own.
TEST(ProtelReader, FailingRecordsAreSyntaxErrors) {
  const std::string kTrack = "FT\n0 0 0 0 10 0 10 1 0 0 0\n1 0 0\n";
  struct Case {
    const char* pszName;
    std::string sRecords;
    Lines messages;
  } cases[] = {
      {"track of ten tokens",
       "FT\n0 0 0 0 10 0 10 1 0 0\n0 0 0\n",
       {"board.pcb:7: Warning: Syntax error: FT", "board.pcb:8: Warning: Syntax error: 0 0 0"}},
      {"arc second line of three tokens",
       "FA\n0 0 0 0 10 0 90 10 1 0 0\n0 0 0\n",
       {"board.pcb:8: Warning: Syntax error: FA"}},
      {"a failed net definition keeps its index",
       "NETDEF\nA\nx\n(\n)\n[\n}\nx\nx\nNETDEF\nB\nx\n(\n)\n{\n}\nx\nx\n",
       {"board.pcb:11: Warning: Syntax error: NETDEF", "board.pcb:12: Warning: Syntax error: }",
        "board.pcb:13: Warning: Syntax error: x", "board.pcb:14: Warning: Syntax error: x"}},
      {"polygon count beyond the file", "PG\n1\n1\na\nb\nc\n2147483647\n0 0\n", {"Syntax error: PG"}},
      {"layer beyond the table",
       "FT\n0 0 0 0 10 0 10 300 0 0 0\n0 0 0\n",
       {"board.pcb:7: Warning: Syntax error: 300", "board.pcb:7: Warning: Syntax error: FT",
        "board.pcb:8: Warning: Syntax error: 0 0 0"}},
      {"negative net",
       "FT\n0 0 0 0 10 0 10 1 0 -5 0\n0 0 0\n",
       {"board.pcb:7: Warning: Syntax error: -5", "board.pcb:7: Warning: Syntax error: FT",
        "board.pcb:8: Warning: Syntax error: 0 0 0"}},
      {"coordinate beyond 32 bits",
       "FV\n0 0 1e11 0 10 0 0 0 1 0 0 0 0\n",
       {"board.pcb:7: Warning: Syntax error: 1e11", "board.pcb:7: Warning: Syntax error: FV"}},
      {"unknown keyword, and nothing after DEFAULTS", "XY\nDEFAULTS\nXZ\n", {"board.pcb:6: Warning: Syntax error: XY"}},
      {"unknown record in a component",
       "COMP\nP\n0 0 0 0 0 0 0 0 0 0 0 0 0 0\nQQ\nENDCOMP\n",
       {"board.pcb:9: Warning: Syntax error: QQ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    ProtelImport import(V28(kTrack + c.sRecords + kFreePad));
    Lines messages = import.sink.Messages();
    if (std::string(c.pszName) == "polygon count beyond the file") {
      // The count takes the rest of the file, the free pad too: the file gave nothing else.
      ASSERT_FALSE(messages.empty());
      EXPECT_NE(messages[0].find("Syntax error: PG"), std::string::npos) << messages[0];
      continue;
    }
    // Nothing is read after DEFAULTS, the free pad neither: the door refuses the design.
    const bool bNoBoard = std::string(c.pszName) == "unknown keyword, and nothing after DEFAULTS";
    EXPECT_EQ(messages, bNoBoard ? bftest::NoBoard(c.messages, "board.pcb", "Protel") : c.messages);
  }
  ProtelImport netdef(V28(kTrack + cases[2].sRecords));
  EXPECT_EQ(netdef.Of({"SetNetName"}), (Lines{"SetNetName 0 \"unknown_1\"", "SetNetName 1 \"B\""}));
}

// A record line's tokens end at its last character whatever follows it: white space trimmed
// off, a CR LF, the end of the file; a control character inside a token belongs to it.
TEST(ProtelReader, TokensEndWithTheirLine) {
  const struct {
    const char* pszName;
    std::string sTrack;
    const char* pszLine;
  } cases[] = {
      {"plain", "0 0 10 0 20 0 10 1 0 0 0\n", "AddLine (1,0) (2,0) w1 L1 n-1"},
      {"trailing blanks", "0 0 10 0 20 0 10 1 0 0 0 \t \v\f\n", "AddLine (1,0) (2,0) w1 L1 n-1"},
      {"CR LF", "0 0 10 0 20 0 10 1 0 0 0\r\n", "AddLine (1,0) (2,0) w1 L1 n-1"},
      {"control character in a skipped token", "0\x01 0 10 0 20 0 10 1 0 0 0\n", "AddLine (1,0) (2,0) w1 L1 n-1"},
      {"digits before a vertical tab", "0 0 10 0 20 0 10 1 0 0 7\v\n", "AddLine (1,0) (2,0) w1 L1 n-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    ProtelImport import(V28("FT\n" + c.sTrack + "0 0 0\n" + kFreePad));
    EXPECT_EQ(import.sink.Messages(), Lines{});
    EXPECT_EQ(import.Of({"AddLine"}), Lines{c.pszLine});
  }
  // The last line without a line end: its tokens are counted up to the file's end.
  ProtelImport last(V28("FT\n0 0 10 0 20 0 10 1 0 0 0\n0 0 0"));
  EXPECT_EQ(last.Of({"AddLine"}), Lines{"AddLine (1,0) (2,0) w1 L1 n-1"});
  ProtelImport cut(V28("FT\n0 0 10 0 20 0 10 1 0 0 0\n0 0"));
  EXPECT_EQ(cut.sink.Messages().size(), 1u);
}

// Lengths are tenths of the file's numbers, rounded half away from zero on both sides of 0,
// up to the last value that fits 32 bits; one past it is refused.
TEST(ProtelReader, LengthsAreTenthsRoundedHalfAwayFromZero) {
  const struct {
    const char* pszToken;
    const char* pszX;
  } cases[] = {{"5", "1"},
               {"-5", "-1"},
               {"14", "1"},
               {"-14", "-1"},
               {"15", "2"},
               {"-15", "-2"},
               {"25", "3"},
               {"-25", "-3"},
               {"-0", "0"},
               {"+35", "4"},
               {"12.5", "1"},
               {"-12.5", "-1"},
               {"00015", "2"},
               {"21474836465", "2147483647"},
               {"-21474836465", "-2147483647"}};
  std::string sRecords;
  Lines expected;
  for (const auto& c : cases) {
    sRecords += std::string("FT\n0 0 ") + c.pszToken + " 0 0 0 10 1 0 0 0\n0 0 0\n";
    expected.push_back(std::string("AddLine (") + c.pszX + ",0) (0,0) w1 L1 n-1");
  }
  ProtelImport import(V28(sRecords + "FT\n0 0 21474836475 0 0 0 10 1 0 0 0\n0 0 0\n" + kFreePad));
  EXPECT_EQ(import.Of({"AddLine"}), expected);
  EXPECT_EQ(import.sink.Messages(),
            (Lines{"board.pcb:49: Warning: Syntax error: 21474836475", "board.pcb:49: Warning: Syntax error: FT",
                   "board.pcb:50: Warning: Syntax error: 0 0 0"}));
}

// A via spanning 1 to 8 gets the first span layer, named by its span; a second one shares it.
TEST(ProtelReader, ViaSpansMakeDrillLayers) {
  ProtelImport import(
      V28("FV\n0 0 0 0 100 50 0 0 1 0 0 0 0 0 0 1 8\nFV\n0 0 10 0 100 50 0 0 1 0 0 0 0 0 0 1 8\n"
          "FV\n0 0 20 0 100 50 0 0 1 0 0 0 0 0 0 2 16\n"));
  EXPECT_EQ(import.Of({"AddDrlHole", "SetLayer L0 ", "SetLayer L1 \"drl", "SetLayer L2 \"drl"}),
            (Lines{"AddDrlHole (0,0) d5 L1 n0", "AddDrlHole (1,0) d5 L1 n0", "AddDrlHole (2,0) d5 L2 n0",
                   "SetLayer L0 \"drl\" t11 drill1 span0-0", "SetLayer L1 \"drl1_8\" t11 drill1 span1-8",
                   "SetLayer L2 \"drl2_16\" t11 drill1 span2-16"}));
}

// A few KB of drilled multi-layer pads and vias on a board whose tracks use all sixteen copper
// layers: each pad or via is charged to the read budget as its record is read (a pad on every
// copper layer, its mask pads, its drill hole and a net of its own), and a component's part and
// pins at its ENDCOMP, so a file past the budget is refused at the record that spends it with
// nothing sent; a budget that holds everything sends it all.
TEST(ProtelReader, PadsAndViasAreChargedAsTheyAreRead) {
  constexpr int kPlaced = 40;
  constexpr size_t kPadCost = 2 + 14 + 2 + 1 + kRecordItems;  // outer pads with masks, inner pads, hole, net
  constexpr size_t kViaCost = 2 + 14 + 2 + 1;
  std::string sTracks;
  for (int nLayer = 1; nLayer <= 16; ++nLayer)
    sTracks += "FT\n0 0 0 0 10 0 10 " + std::to_string(nLayer) + " 1 0 0\n0 0 0\n";
  std::string sPads;
  std::string sVias;
  for (int i = 1; i <= kPlaced; ++i) {
    sPads += ProtelPad("CP", i * 100, 60, 1, 30, 34, 0, std::to_string(i).c_str());
    sVias += "FV\n0 0 " + std::to_string(i * 100) + " 0 60 30 0 0 1 0 0 0 0 0 0 1 16\n";
  }
  const std::string sComponent = V28(sTracks + "COMP\nP\n0 0 0 0 0 0 0 0 0 0 0 90 0 0 1\n" + sPads + "ENDCOMP\n");
  const std::string sBoardVias = V28(sTracks + sVias);
  // The head and the tracks take 50 lines; a pad's record ends on its third line, a via's on its second.
  constexpr int kFirstPad = 50 + 3 + 3;
  constexpr int kEndComp = 50 + 3 + 3 * kPlaced + 1;
  const bftest::BudgetRead read = bftest::WithBudget<CProtelReader>(&CProtelReader::Import);
  // The tracks take one item each as they are drawn.
  const bftest::CTempFile component(sComponent, "placed.pcb");
  bftest::ExpectBudgetRead(read, {component.Path(), "placed.pcb", 1},
                           {{16 + 5 * kPadCost, kFirstPad + 3 * 5},
                            {16 + kPlaced * kPadCost - 1, kFirstPad + 3 * (kPlaced - 1)},
                            {16 + kPlaced * kPadCost + kRecordItems, kEndComp}});
  const bftest::CTempFile boardVias(sBoardVias, "placed.pcb");
  bftest::ExpectBudgetRead(read, {boardVias.Path(), "placed.pcb", 0}, {{16 + 12 * kViaCost + 2, 50 + 2 * 13}});
  const ProtelImport whole(sComponent);
  EXPECT_TRUE(whole.bResult);
  EXPECT_EQ(whole.Of({"AddPadCircle"}).size(), kPlaced * 18U);
  EXPECT_EQ(whole.Of({"AddPart \""}).size(), 1U);
}

TEST(ProtelReader, OctagonCorners) {
  const auto corners = CProtelReader::OctagonCorners(100, 100);
  const POINT expected[8] = {{50, 21}, {21, 50}, {-21, 50}, {-50, 21}, {-50, -21}, {-21, -50}, {21, -50}, {50, -21}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(corners[static_cast<size_t>(i)].x, expected[i].x) << i;
    EXPECT_EQ(corners[static_cast<size_t>(i)].y, expected[i].y) << i;
  }
}

TEST(ProtelReader, UserStopFailsAndSendsNothingAfterTheReading) {
  ProtelImport import(V28("FT\n0 0 0 0 10 0 10 1 0 0 0\n0 0 0\n" + ProtelPad("FP", 0, 100, 1, 0, 1, 0, "P") +
                          "FT\n0 0 0 0 10 0 10 1 0 0 0\n0 0 0\n"),
                      4);
  EXPECT_FALSE(import.bResult);
  EXPECT_TRUE(import.Of({"AddPad", "SetLayer", "SetNet"}).empty());
  EXPECT_EQ(import.sink.Messages(), Lines{"Error: User to stop"});
}

}  // namespace
