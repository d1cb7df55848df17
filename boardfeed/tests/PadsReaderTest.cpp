// The PADS ASCII reader against the recording sink: small files, one aspect each (header and
// units, the section loop, routes, drawn lines, layer data, parts with their pads, holes, masks
// and test points, vias, damaged values), the board-import object's entries, and the corpus.
#include "pads/PadsReader.h"

#include "PlacedParts.h"
#include "RecordingSink.h"
#include "TestFiles.h"
#include "import/BoardfeedImpl.h"
#include "import/CadReaders.h"

#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string kMils = "!PADS-POWERPCB-V9.0-MILS! DESIGN DATABASE ASCII FILE 1.0\n";

/// The file read into a new recording sink, with the reader's answer.
/// A design as a writer ends it: with "*END*" where the text holds none (a file without it is
/// named as possibly cut, which the tests of cut files look at). A text that starts with no header
/// line is left as it is.
std::string Ended(const std::string& sContent) {
  const bool bDesign = sContent.rfind('!', 0) == 0 && sContent.find('\n') != std::string::npos;
  return bDesign && sContent.find("*END*") == std::string::npos ? sContent + "*END*\n" : sContent;
}

struct PadsImport : bftest::CReaderRun {
  explicit PadsImport(const std::string& sContent, int nCancelAtPoll = 0)
      : CReaderRun(Ended(sContent), "board.asc", ImportPads, nCancelAtPoll) {}
  Lines Of(const std::string& sPrefix) const { return sink.LinesOf(sPrefix); }
  /// The lines of the operations named, in calling order.
  Lines Of(std::initializer_list<const char*> prefixes) const {
    return bftest::LinesStartingWith(sink.Lines(), prefixes);
  }
  /// The reader's syntax errors; the door's refusal of a design without a part or a pad, which
  /// quotes the first of them, is not one.
  size_t SyntaxErrors() const {
    const Lines messages = sink.Messages();
    return static_cast<size_t>(std::count_if(messages.begin(), messages.end(), [](const std::string& s) {
      return s.find("Syntax error") != std::string::npos && s.find(" holds no PADS design") == std::string::npos;
    }));
  }
};

// ---------------------------------------------------------------------------------------------
// Header, units and layout

TEST(PadsHeader, UnitsScaleCoordinates) {
  struct Case {
    const char* pszHeader;
    const char* pszText;
    const char* pszExpected;
  } kCases[] = {
      {"!PADS-POWERPCB-V9.0-MILS!", "10 20 0 21 5 1", "AddText \"t\" (1000,2000) h500 w100"},
      {"!PADS-POWERPCB-V9.0-BASIC!", "38100 -76200 0 21 38100 381", "AddText \"t\" (100,-200) h100 w1"},
      {"!PADS-POWERPCB-V9.0-METRIC!", "1 2 0 21 1 1", "AddText \"t\" (3937,7874) h3937 w3937"},
      {"!PADS-POWERPCB-V9.0-INCHES!", "1 0.5 0 21 0.1 0.01", "AddText \"t\" (100000,50000) h10000 w1000"},
  };
  for (const Case& c : kCases) {
    // A text alone puts no part and no pad on the board: the design is refused once read.
    PadsImport import(std::string(c.pszHeader) + "\n*TEXT*\n" + c.pszText + "\nt\n*END*\n");
    EXPECT_FALSE(import.bResult) << c.pszHeader;
    const Lines texts = import.Of("AddText ");
    ASSERT_EQ(texts.size(), 1u) << c.pszHeader;
    EXPECT_EQ(texts[0].rfind(c.pszExpected, 0), 0u) << texts[0];
  }
}

// The old layout always gives a part a reference label from its header (tokens 7 and 8) and
// counts a decal's terminals and stacks in tokens 8 and 9; the new layout reads labels only from
// the lines that follow, so the same part has none, and takes token 8 as a label count.
TEST(PadsHeader, VersionChoosesTheLayout) {
  struct Case {
    const char* pszVersion;
    bool bOld;
  } kCases[] = {{"V9.0", false}, {"V2.2", false}, {"V6.0", true}, {"V2.1", true}, {"V5.0", false}};
  for (const Case& c : kCases) {
    const std::string sFile = "!PADS-POWERPCB-" + std::string(c.pszVersion) +
                              "-MILS!\n*PCB*\nREFNAMESIZE 50 5\n*PARTDECAL*\nD I 0 0 0 0 0 0 1 1 0\n"
                              "T0 0 0 0 1\nPAD 0 1\n-2 10 R\n"
                              "*PART*\nU1 D@D 100 100 0 U N 10 20 0 0\n*TEXT*\n0 0 0 21 10 1\nhello\n*END*\n";
    PadsImport import(sFile);
    const Lines texts = import.Of("AddText \"U1\"");
    EXPECT_EQ(texts.size(), c.bOld ? 1u : 0u) << c.pszVersion;
    EXPECT_EQ(import.Of("AddPart ").size(), c.bOld ? 1u : 0u) << c.pszVersion;
    EXPECT_EQ(import.SyntaxErrors(), c.bOld ? 0u : 1u) << c.pszVersion;
    if (c.bOld && !texts.empty()) {
      EXPECT_EQ(texts[0].rfind("AddText \"U1\" (11000,12000) h3500 w500 a0", 0), 0u);
    }
  }
}

TEST(PadsHeader, BadHeaderIsRefusedWithTheLine) {
  const char* kFiles[] = {"!PADS-POWERPCB-V9.0!\n*PCB*\n", "!XPADS-POWERPCB-V9.0-MILS!\n", "PADS-POWERPCB-V9.0-MILS\n",
                          "!PADS-POWERPCB-9.0-MILS!\n", "!PADS-POWERPCB-V9.0-FEET!\n"};
  for (const char* pszFile : kFiles) {
    vx::test::Prompts().Reset();
    vx::test::Prompts().ExpectMessage(IDOK);
    PadsImport import(pszFile);
    EXPECT_FALSE(import.bResult) << pszFile;
    EXPECT_TRUE(import.Of({"SetLayer", "SetNet", "Add"}).empty()) << pszFile;
    ASSERT_EQ(vx::test::Prompts().GetShown().size(), 1u) << pszFile;
    std::string sLine = pszFile;
    sLine = sLine.substr(0, sLine.find('\n'));
    EXPECT_EQ(vx::test::Prompts().GetShown()[0].sText, "File format error.(" + sLine + ")");
  }
}

// ---------------------------------------------------------------------------------------------
// Section loop

TEST(PadsSections, RemarksUnknownSectionsAndBadRecords) {
  const std::string sFile = kMils +
                            "*TEXT*\n"
                            "*REMARK* FONTSTYLE FONTFACE\n"
                            "0 0 0 21 10 1\n"
                            "Regular <Romansim Stroke Font>\n"
                            "first\n"
                            "1 2\n"  // too few tokens: a syntax error on line 7
                            "5 5 0 21 10 1\n"
                            "Regular <x>\n"
                            "second\n"
                            "*ROUTE*\n"
                            "0 0 1 10 0\n"  // skipped: not a known section
                            "*SIGNAL* N1 0 -2 ;\n"
                            "0 0 1 10 0\n"
                            "100 0 1 10 0\n"
                            "*REMARK* after data\n"
                            "200 0 1 10 0\n"  // skipped: the remark ended the section
                            "*END*\n";
  PadsImport import(sFile);
  EXPECT_FALSE(import.bResult);  // texts and a track: no part and no pad
  const Lines texts = import.Of("AddText ");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].rfind("AddText \"first\" (0,0)", 0), 0u);
  EXPECT_EQ(texts[1].rfind("AddText \"second\" (500,500)", 0), 0u);
  EXPECT_EQ(import.sink.Messages(), bftest::NoBoard({"board.asc:7: Warning: Syntax error: 1 2"}, "board.asc", "PADS"));
  EXPECT_EQ(import.Of("AddLine "), Lines{"AddLine (0,0) (10000,0) w1000 L1 n0"});
  EXPECT_EQ(import.Of("SetNetName "), Lines{"SetNetName 0 \"N1\""});
}

// Without the font remark a font line is known by its form, in either of the two a file uses.
TEST(PadsSections, FontLinesWithoutTheRemark) {
  const struct {
    const char* pszBody;
    const char* pszText;
  } kCases[] = {
      {"Regular <Romansim Stroke Font>\nA\n", "A"}, {"Regular,H=114,D=22 Mothercode\nB C\n", "B C"},
      {"Regular <open\n", "Regular <open"},         {"10,H=1 x\n", "10,H=1 x"},
      {"Plain text,H=1\n", "Plain text,H=1"},
  };
  for (const auto& c : kCases) {
    PadsImport import(kMils + "*TEXT*\n0 0 0 21 10 1\n" + c.pszBody);
    EXPECT_EQ(import.Of("AddText "),
              Lines{"AddText \"" + std::string(c.pszText) + "\" (0,0) h1000 w100 a0 m0 j0,0 L21"})
        << c.pszBody;
  }
}

TEST(PadsSections, SignalWithoutBlankAfterItsNameIsRefusedLineByLine) {
  PadsImport import(kMils + "*SIGNAL* GND\nR1.1 R2.1\n0 0 1 10 0\n*SIGNAL* VCC ;\nR3.1 R4.1\n");
  EXPECT_EQ(import.SyntaxErrors(), 2u);
  EXPECT_EQ(import.Of("SetNetName "), Lines{"SetNetName 0 \"VCC\""});
}

// ---------------------------------------------------------------------------------------------
// Routes

TEST(PadsSignal, TracksArcsViasAndPinPairs) {
  const std::string sFile = kMils +
                            "*VIA*\nSTD 10 1\n-2 20 R\n"
                            "*SIGNAL* N1 0 ;\n"
                            "R1.1 R2.1\n"
                            "0 0 1 10 0\n"
                            "100 0 1 10 0\n"
                            "100 100 0 10 0\n"  // layer 0: no track from here
                            "200 100 2 8 0\n"
                            "300 100 L2 8 0 STD THERMAL\n"
                            "300 0 2 8 0 CW\n"
                            "300 -100 2 8 0\n"
                            "400 0 2 8 0 NOSUCH THERMAL\n"
                            "*SIGNAL* N2 ;\n"
                            "R1.1 R3.1\n";  // R1.1 is on N1 already
  PadsImport import(sFile);
  const Lines expected = {
      "AddLine (0,0) (10000,0) w1000 L1 n0",
      "AddLine (10000,0) (10000,10000) w1000 L1 n0",
      "AddLine (20000,10000) (30000,10000) w800 L2 n0",
      "AddArc3 (30000,0) (30000,10000) (30000,-10000) cw1 w800 L2 n0",
      "AddLine (30000,-10000) (40000,0) w800 L2 n0",
  };
  EXPECT_EQ(import.Of({"AddLine ", "AddArc3 "}), expected);
  EXPECT_EQ(import.sink.Messages(),
            (Lines{"Warning: VIA can't be referred: NOSUCH", "board.asc:16: Warning: Syntax error: R1.1 R3.1"}));
  // The placed via at (300, 100) becomes a pad with its hole after the pass.
  EXPECT_EQ(import.Of("AddDrlHole "), Lines{"AddDrlHole (30000,10000) d1000 L0 n0"});
}

// ---------------------------------------------------------------------------------------------
// LINES

TEST(PadsLines, ItemTypesDecideTheDrawing) {
  const std::string sFile = kMils +
                            "*LINES*\n"
                            "L12 LINES 0 0 1\n"
                            "OPEN 2 5 12\n0 0\n10 0\n"
                            "L21 LINES 100 0 1 1\n"
                            ".REUSE. x\n"
                            "OPEN 2 5 21\n0 0\n10 0\n"
                            "0 0 0 21 10 1\nlabel\n"
                            "W0 LINES 0 0 1\n"
                            "CLOSED 3 0 22\n0 0\n10 0\n10 10\n"
                            "OUT BOARD 0 0 1\n"
                            "CLOSED 3 2 1\n0 0\n10 0\n10 10\n"
                            "HOLE BOARD 0 0 1\n"
                            "BRDCIR 2 2 1\n0 0\n20 0\n"
                            "CU COPPER 0 0 2\n"
                            "COPCLS 3 1 1\n0 0\n10 0\n10 10\n"
                            "COPOPN 2 1 1\n0 0\n10 0\n"
                            "C CIRCLE_ITEM 0 0 1\n"
                            "CIRCLE 2 4 24\n0 0\n0 20\n";
  PadsImport import(sFile);
  EXPECT_EQ(import.SyntaxErrors(), 0u);
  EXPECT_EQ(import.Of("AddLine "), Lines{"AddLine (10000,0) (11000,0) w500 L21 n-1"});
  EXPECT_EQ(import.Of("AddText ").size(), 1u);
  const Lines slots = {"AddDrlSlot (0,0) (1000,0) w200 L1 n-1", "AddDrlSlot (1000,0) (1000,1000) w200 L1 n-1",
                       "AddDrlSlot (1000,1000) (0,0) w200 L1 n-1"};
  EXPECT_EQ(import.Of("AddDrlSlot "), slots);
  // A routed circle: centre (10, 0), radius 10 plus half the width, as a diameter.
  EXPECT_EQ(import.Of("AddDrlCircle "), Lines{"AddDrlCircle (1000,0) d2200 t200 L1 n-1"});
  EXPECT_EQ(import.Of("AddSurface ").size(), 1u);
  EXPECT_EQ(import.Of("AddArc "), Lines{"AddArc (0,1000) r1000 a0 s360 w400 L24 n-1"});
}

TEST(PadsLines, ArcPointListsAndWrongCounts) {
  const std::string sFile = kMils +
                            "*LINES*\n"
                            "A LINES 0 0 1\n"
                            "OPEN 3 1 22\n"
                            "10 0\n"
                            "0 0 0 900\n"                  // centre (0,0), radius 10, 0 to 90 degrees
                            "0 10 900 -900 -10 0 10 20\n"  // start (0,10), centre (0,10): radius 0
                            "B LINES 0 0 1\n"
                            "CIRCLE 3 1 22\n0 0\n1 0\n2 0\n"
                            "C LINES 0 0 1\n"
                            "OPEN 2000000000 1 22\n0 0\n"
                            "*END*\n";
  PadsImport import(sFile);
  const Lines lines = import.Of("AddLine ");
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "AddLine (1000,0) (1000,0) w100 L22 n-1");
  EXPECT_EQ(lines[1], "AddLine (1000,0) (966,259) w100 L22 n-1");
  EXPECT_EQ(lines[6], "AddLine (259,966) (0,1000) w100 L22 n-1");
  // A two-point circle with three points, and a count of two billion that ends at "*END*".
  EXPECT_EQ(import.sink.Messages(),
            bftest::NoBoard({"board.asc:12: Warning: Syntax error: B", "board.asc:16: Warning: Syntax error: C"},
                            "board.asc", "PADS"));
}

// ---------------------------------------------------------------------------------------------
// Layers

TEST(PadsLayers, DefaultLayersFollowMaximumLayer) {
  PadsImport one(kMils + "*PCB*\nMAXIMUMLAYER 1\n");
  const Lines expected = {"SetLayer L1 \"Top\" t1 drill0 span0-0",       "SetLayer L1 \"Bot\" t2 drill0 span0-0",
                          "SetLayer L26 \"silk_top\" t7 drill0 span0-0", "SetLayer L29 \"silk_bot\" t8 drill0 span0-0",
                          "SetLayer L20 \"Sm_top\" t5 drill0 span0-0",   "SetLayer L28 \"Sm_bot\" t6 drill0 span0-0",
                          "SetLayer L0 \"pth\" t11 drill1 span0-0",      "SetLayer L1 \"roul\" t12 drill1 span0-0"};
  EXPECT_EQ(one.Of("SetLayer "), expected);

  PadsImport four(kMils + "*PCB*\nMAXIMUMLAYER 4\n");
  EXPECT_EQ(four.Of("SetLayer ")[1], "SetLayer L4 \"Bot\" t2 drill0 span0-0");
  EXPECT_EQ(four.Of("SetLayer ")[3], "SetLayer L3 \"sig3\" t3 drill0 span0-0");

  // A layer count beyond the layer numbers is refused and the default of one layer stays.
  PadsImport huge(kMils + "*PCB*\nMAXIMUMLAYER 2000000000\n*TEXT*\n0 0 0 21 10 1\nhello\n");
  EXPECT_EQ(huge.sink.Messages(),
            bftest::NoBoard({"board.asc:3: Warning: Syntax error: MAXIMUMLAYER 2000000000"}, "board.asc", "PADS"));
  EXPECT_EQ(huge.Of("SetLayer ").size(), 8u);
}

const std::string kLayerData =
    "*MISC*\n"
    "RULES_SECTION MILS\n{\nNET_CLASS DATA\n{\n}\n}\n"
    "LAYER DATA\n{\n"
    "LAYER 0\n{\nLAYER_NAME Generic\nLAYER_TYPE UNASSIGNED\n}\n"
    "LAYER 1\n{\nLAYER_NAME Top\nLAYER_TYPE ROUTING\nPLANE NONE\nASSOCIATED_SILK_SCREEN Silk Top\n"
    "ASSOCIATED_SOLDER_MASK Mask Top\nASSOCIATED_PASTE_MASK Paste Top\n}\n"
    "LAYER 2\n{\nLAYER_NAME GND\nLAYER_TYPE ROUTING\nPLANE CAM\nNET GND\nNET UNKNOWN\n}\n"
    "LAYER 4\n{\nLAYER_NAME Bottom\nLAYER_TYPE ROUTING\nASSOCIATED_SOLDER_MASK Mask Bottom\n}\n"
    "LAYER 4\n{\nLAYER_NAME Again\nLAYER_TYPE ROUTING\n}\n"
    "LAYER 21\n{\nLAYER_NAME Mask Top\nLAYER_TYPE SOLDER_MASK\n}\n"
    "LAYER 22\n{\nLAYER_NAME Mask Top\nLAYER_TYPE SOLDER_MASK\n}\n"
    "LAYER 23\n{\nLAYER_NAME Paste Top\nLAYER_TYPE PASTE_MASK\n}\n"
    "LAYER 26\n{\nLAYER_NAME Silk Top\nLAYER_TYPE SILK_SCREEN\n}\n"
    "LAYER 28\n{\nLAYER_NAME Mask Bottom\nLAYER_TYPE SOLDER_MASK\n}\n"
    "LAYER 30\n{\nLAYER_NAME Drill\nLAYER_TYPE DRILL\n}\n"
    "LAYER 300\n{\nLAYER_NAME Beyond\nLAYER_TYPE ROUTING\n}\n"
    "}\n";

TEST(PadsLayers, LayerDataNamesKindsAndMissingLayers) {
  PadsImport import(kMils + "*SIGNAL* GND ;\nR1.1 R2.1\n" + kLayerData + "*END*\n");
  const Lines expected = {
      "SetLayer L0 \"Generic\" t0 drill0 span0-0",      "SetLayer L1 \"Top\" t1 drill0 span0-0",
      "SetLayer L2 \"GND\" t4 drill0 span0-0",          "SetLayer L4 \"Bottom\" t2 drill0 span0-0",
      "SetLayer L21 \"Mask Top\" t5 drill0 span0-0",    "SetLayer L22 \"Mask Top\" t0 drill0 span0-0",
      "SetLayer L23 \"Paste Top\" t9 drill0 span0-0",   "SetLayer L26 \"Silk Top\" t7 drill0 span0-0",
      "SetLayer L28 \"Mask Bottom\" t6 drill0 span0-0", "SetLayer L30 \"Drill\" t11 drill0 span0-0",
      "SetLayer L31 \"silk_bot\" t8 drill0 span0-0",    "SetLayer L0 \"pth\" t11 drill1 span0-0",
      "SetLayer L1 \"roul\" t12 drill1 span0-0",
  };
  EXPECT_EQ(import.Of("SetLayer "), expected);
  // Layer 300 is beyond the layer numbers; the second layer 4 is dropped without a word.
  EXPECT_EQ(import.sink.Messages(),
            bftest::NoBoard({"board.asc:76: Warning: Syntax error: LAYER 300"}, "board.asc", "PADS"));
}

// ---------------------------------------------------------------------------------------------
// Parts

// Decal DIP: two terminals, a through-hole default stack (top, inner, bottom, both masks) and an
// outline; part type RES names the pins B and A. R1 sits on top; R2 is mirrored and turned by 90
// degrees; both share the decal, so one package shape serves both.
const std::string kParts =
    "*PARTDECAL*\n"
    "DIP I 0 0 2 2 1 0 1\n"
    "CLOSED 4 10 26\n-50 -50\n150 -50\n150 50\n-50 50\n"
    "CIRCLE 2 5 26\n40 0\n60 0\n"
    "VALUE 0 0 0 26 10 1 N LEFT DOWN\nRegular <x>\nRef.Des.\n"
    "T0 0 0 0 1\n"
    "T100 0 100 0 2\n"
    "PAD 0 5\n"
    "-2 0 R 35\n"
    "-1 60 R\n"
    "0 60 S\n"
    "20 70 R\n"
    "28 70 R\n"
    "*PARTTYPE*\n"
    "*REMARK* NAME DECALNM TYPE GATES SIGPINS UNUSEDPINNMS FLAGS ECO\n"
    "RES DIP RES 0 0 2 0 Y\n"
    "B A\n"
    "*PART*\n"
    "R1 RES 1000 1000 0 U N 0 -1 0 -1 2\n"
    "VALUE 0 0 0 26 10 1 N LEFT DOWN\nRef.Des.\n"
    "VALUE 0 100 0 21 20 2 N LEFT DOWN\nRef.Des.\n"
    "R2 RES 2000 1000 90 U M 0 -1 0 -1 0\n"
    "*SIGNAL* N1 ;\n"
    "R1.B R2.A\n";

TEST(PadsParts, PadsHolesNetsAndParts) {
  PadsImport import(kMils + "*PCB*\nMAXIMUMLAYER 3\n" + kParts + "*END*\n");
  EXPECT_EQ(import.SyntaxErrors(), 0u);
  const Lines pads = import.Of({"AddPad", "SetPadHole", "AddDrlHole", "SetPadMaskOpening"});
  const Lines expected = {
      // R1 pin B (net N1): the size-0 top entry takes the drill of 35.
      "AddPadCircle (100000,100000) d3500 L1 n0 -> pad#1",
      "SetPadHole L1 pad#1 (100000,100000) d3500 plated1",
      "AddPadCircle (100000,100000) d6000 L2 n0 -> pad#2",
      "AddPadSquare (100000,100000) s6000 a0 L3 n0 -> pad#3",
      "SetPadHole L3 pad#3 (100000,100000) d3500 plated1",
      "AddPadCircle (100000,100000) d7000 L20 n0 -> pad#4",
      "AddPadCircle (100000,100000) d7000 L28 n0 -> pad#5",
      "AddDrlHole (100000,100000) d3500 L0 n0",
      "SetPadMaskOpening L1 pad#1 null",
      "SetPadMaskOpening L3 pad#3 null",
      // R1 pin A: on no net, so a net of its own.
      "AddPadCircle (110000,100000) d3500 L1 n1 -> pad#6",
      "SetPadHole L1 pad#6 (110000,100000) d3500 plated1",
      "AddPadCircle (110000,100000) d6000 L2 n1 -> pad#7",
      "AddPadSquare (110000,100000) s6000 a0 L3 n1 -> pad#8",
      "SetPadHole L3 pad#8 (110000,100000) d3500 plated1",
      "AddPadCircle (110000,100000) d7000 L20 n1 -> pad#9",
      "AddPadCircle (110000,100000) d7000 L28 n1 -> pad#10",
      "AddDrlHole (110000,100000) d3500 L0 n1",
      "SetPadMaskOpening L1 pad#6 null",
      "SetPadMaskOpening L3 pad#8 null",
      // R2, mirrored: the top entry on the bottom layer, the bottom entry on top, the masks
      // swapped; both masks given, so both pads open.
      "AddPadCircle (200000,100000) d3500 L3 n2 -> pad#11",
      "SetPadHole L3 pad#11 (200000,100000) d3500 plated1",
      "AddPadCircle (200000,100000) d6000 L2 n2 -> pad#12",
      "AddPadSquare (200000,100000) s6000 a90 L1 n2 -> pad#13",
      "SetPadHole L1 pad#13 (200000,100000) d3500 plated1",
      "AddPadCircle (200000,100000) d7000 L28 n2 -> pad#14",
      "AddPadCircle (200000,100000) d7000 L20 n2 -> pad#15",
      "AddDrlHole (200000,100000) d3500 L0 n2",
      "SetPadMaskOpening L1 pad#13 null",
      "SetPadMaskOpening L3 pad#11 null",
      "AddPadCircle (200000,110000) d3500 L3 n0 -> pad#16",
  };
  ASSERT_GE(pads.size(), expected.size());
  EXPECT_EQ(Lines(pads.begin(), pads.begin() + static_cast<long>(expected.size())), expected);
  const Lines parts = {
      "AddPart \"R1\" (100000,100000) a0 h0 pins[pad#1:L1:1:B pad#6:L1:2:A] -> part#1",
      "AddPart \"R2\" (200000,100000) a90 h0 pins[pad#11:L3:1:B pad#16:L3:2:A] -> part#2",
  };
  EXPECT_EQ(import.Of("AddPart "), parts);
  const Lines nets = {"SetNetName 0 \"N1\"", "SetNetName 1 \"nc_1\"", "SetNetName 2 \"nc_2\"", "SetNetCount 3"};
  EXPECT_EQ(import.Of({"SetNetName ", "SetNetCount "}), nets);
}

TEST(PadsParts, ReferenceTextsOutlinesAndPackage) {
  PadsImport import(kMils + "*PCB*\nMAXIMUMLAYER 3\n" + kParts + "*END*\n");
  // R1: of its two "Ref.Des." labels the one on layer 21 wins; 0.7 of its height.
  // R2 (mirrored, turned): no label, so no text; its outline goes to the bottom silk layer.
  EXPECT_EQ(import.Of("AddText "), Lines{"AddText \"R1\" (100000,110000) h1400 w200 a0 m0 j0,0 L26"});
  const Lines arcs = import.Of("AddArc ");
  EXPECT_EQ(arcs, (Lines{"AddArc (105000,100000) r1000 a0 s360 w500 L26 n-1",
                         "AddArc (200000,105000) r1000 a0 s360 w500 L29 n-1"}));
  EXPECT_EQ(import.Of("AddLine ").size(), 8u);
  const Lines shape =
      import.Of({"BeginPartShape", "AddPartShape", "PlacePartShape", "CreatePackageShape", "SetPartPackage"});
  ASSERT_EQ(shape.size(), 10u);
  EXPECT_EQ(shape[0], "BeginPartShape");
  EXPECT_EQ(shape[5], "AddPartShapeArcSweep (5000,0) r1000 a0 s360 w500 S0");
  EXPECT_EQ(shape[6], "PlacePartShape part#1 a0 m0");
  EXPECT_EQ(shape[7], "CreatePackageShape \"DIP\" a0 m0 -> 0");
  EXPECT_EQ(shape[8], "SetPartPackage part#1 0");
  EXPECT_EQ(shape[9], "SetPartPackage part#2 0");
}

TEST(PadsParts, UnknownDecalsAndMissingStacks) {
  const std::string sFile = kMils +
                            "*PARTDECAL*\n"
                            "NOPAD I 0 0 0 2 0 0 0\nT0 0 0 0 1\nT10 0 10 0 2\n"
                            "*PART*\n"
                            "U1 NOPAD@NOPAD 0 0 0 U N 0 -1 0 -1 0\n"
                            "U2 MISSING 0 0 0 U M 0 -1 0 -1 0\n"
                            "U3 MISSING 0 0 0 U N 0 -1 0 -1 0\n";
  PadsImport import(sFile);
  const Lines expected = {
      "board.asc:7: Error: Foot be ignored: U1.1 @(0,0)",
      "board.asc:7: Error: Foot be ignored: U1.2 @(1000,0)",
      "board.asc:7: Error: Component be ignored: U1[T] @(0,0)",
      "board.asc:8: Warning: Package can't be referred: MISSING",
      "board.asc:8: Error: Component be ignored: U2[B] @(0,0)",
      "board.asc:9: Error: Component be ignored: U3[T] @(0,0)",
  };
  // Every part refused by name: nothing reached the board, and the file is refused in one line
  // that quotes the first refusal.
  EXPECT_EQ(import.sink.Messages(), (Lines{"Error: board.asc holds no PADS design; the first remark: " +
                                           expected.front().substr(0, expected.front().rfind(" @("))}));
  EXPECT_TRUE(import.Of("AddPart ").empty());
}

TEST(PadsParts, AlternateDecalIndexChoosesTheDecal) {
  const std::string sFile = kMils +
                            "*PARTDECAL*\n"
                            "D0 I 0 0 0 1 1 0 0\nT0 0 0 0 1\nPAD 0 1\n-2 10 R\n"
                            "D1 I 0 0 0 1 1 0 0\nT0 0 0 0 1\nPAD 0 1\n-2 10 S\n"
                            "*PARTTYPE*\nT D0:D1 X Y 0 0 0 0\n"
                            "*PART*\n"
                            "U0 T 0 0 0 U N 0 -1 0 -1 0\n"
                            "U1 T 0 0 0 U N 1 -1 0 -1 0\n"
                            "U2 T 0 0 0 U N 2 -1 0 -1 0\n"
                            "U3 T@D1 0 0 0 U N 0 -1 0 -1 0\n";
  PadsImport import(sFile);
  EXPECT_EQ(import.Of("AddPad"),
            (Lines{"AddPadCircle (0,0) d1000 L1 n0 -> pad#1", "AddPadSquare (0,0) s1000 a0 L1 n1 -> pad#2",
                   "AddPadSquare (0,0) s1000 a0 L1 n2 -> pad#3"}));
  EXPECT_EQ(import.sink.Messages(), (Lines{"board.asc:16: Warning: Package can't be referred: T",
                                           "board.asc:16: Error: Component be ignored: U2[T] @(0,0)"}));
}

// The reference text's angle and justification: the part's whole-degree rotation plus the
// label's, mirrored for a part on the bottom, and for an upright label kept readable.
TEST(PadsParts, ReferenceTextAngles) {
  const struct {
    const char* pszRotation;
    const char* pszMirror;
    const char* pszUpright;
    const char* pszExpected;
  } kCases[] = {
      {"90", "N", "", "a90 m0 j0,1"},        {"180.7", "N", "ORTHO", "a0 m0 j2,1"}, {"90", "M", "", "a270 m1 j0,1"},
      {"270", "M", "ORTHO", "a270 m1 j2,1"}, {"-90", "N", "", "a-90 m0 j0,1"},
  };
  for (const auto& c : kCases) {
    const std::string sFile = kMils + "*PARTDECAL*\nD I 0 0 0 0 0 0 0\n*PART*\nU1 D@D 0 0 " + c.pszRotation + " U " +
                              c.pszMirror + " 0 -1 0 -1 1\nVALUE 0 0 0 26 100 5 Y LEFT CENTER " + c.pszUpright +
                              "\nRef.Des.\n";
    PadsImport import(sFile);
    const Lines texts = import.Of("AddText ");
    ASSERT_EQ(texts.size(), 1u) << c.pszRotation << c.pszMirror << c.pszUpright;
    EXPECT_NE(texts[0].find(std::string(" h7000 w500 ") + c.pszExpected + " L"), std::string::npos) << texts[0];
  }
}

// Test points on two pins and one via: components come first, so the via is number 3. A third
// pin wants the bottom side, where its SMD pad has nothing: no test point.
TEST(PadsParts, TestPointsNumberComponentsBeforeVias) {
  const std::string sFile = kMils +
                            "*PCB*\nMAXIMUMLAYER 2\n"
                            "*VIA*\nSTD 10 2\n-2 20 R\n0 20 R\n"
                            "*PARTDECAL*\nSMD I 0 0 0 3 1 0 0\nT0 0 0 0 1\nT100 0 100 0 2\nT200 0 200 0 3\n"
                            "PAD 0 1\n-2 30 R\n"
                            "*PART*\nC1 SMD@SMD 0 0 0 U N 0 -1 0 -1 0\n"
                            "*SIGNAL* N1 ;\nC1.1 C1.2\n500 500 1 10 0 STD\n"
                            "*TESTPOINT*\n"
                            "*REMARK* TYPE X Y SIDE NET NAME\n"
                            "VIA 500 500 0 N1 STD\n"
                            "PIN 0 0 1 N1 C1.1\n"
                            "*REMARK* more\n"
                            "PIN 100 0 1 N1 C1.2\n"
                            "PIN 200 0 0 N1 C1.3\n"
                            "VIA 9 9 1 N1 STD\n"
                            "PIN 0 0 1 N1 C9.1\n"
                            "PIN 0 0 1 N1\n";
  PadsImport import(sFile);
  const Lines expected = {
      "AddPart \"VX_TP1\" null a0 h0 pins[pad#1:L1:1] -> part#1",
      "AddPart \"VX_TP2\" null a0 h0 pins[pad#2:L1:1] -> part#2",
      "AddPart \"C1\" (0,0) a0 h0 pins[pad#1:L1:1:1 pad#2:L1:2:2 pad#3:L1:3:3] -> part#3",
      "AddPart \"VX_TP3\" null a0 h0 pins[pad#5:L2:1] -> part#4",
  };
  EXPECT_EQ(import.Of("AddPart "), expected);
  const Lines messages = {"Warning: No PAD on Test-Point:  @(900,900)",
                          "board.asc:28: Warning: Syntax error: PIN 0 0 1 N1 C9.1",
                          "board.asc:29: Warning: Syntax error: PIN 0 0 1 N1"};
  EXPECT_EQ(import.sink.Messages(), messages);
  // Wanted on top, the via takes its top pad.
  PadsImport top(sFile + "*TESTPOINT*\nVIA 500 500 1 N1 STD\n");
  EXPECT_EQ(top.Of("AddPart \"VX_TP3\""), Lines{"AddPart \"VX_TP3\" null a0 h0 pins[pad#4:L1:1] -> part#4"});
}

TEST(PadsParts, PartTypeHeadersGatesAndSigpins) {
  const std::string sDecal = "*PARTDECAL*\nD I 0 0 0 1 1 0 0\nT0 0 0 0 1\nPAD 0 1\n-2 30 R\n";
  struct Case {
    const char* pszPartTypes;
    const char* pszPin;  // the pin name of the part, or "" for no part
  } kCases[] = {
      {"*PARTTYPE*\nT D X Y 0 0 1 0\nZ9\n", "Z9"},
      {"*PARTTYPE*\nT D X Y 0 0 1\nZ9\n", ""},  // 7 tokens without the layout remark
      {"*PARTTYPE*\n*REMARK* NAME DECALNM TYPE GATES SIGPINS UNUSEDPINNMS FLAGS ECO\nT D Y 1 1 1 0\n"
       "G 0 2\n1 0.U\nSIGPIN 1 4 VCC\nQ7\n",
       "Q7"},
      {"*PARTTYPE*\n*REMARK* SIGPIN PINNUMBER SIGNAME\nT D X Y 0 1 1 0\nSIGPIN 10001 VCC\nQ7\n", ""},
      {"*PARTTYPE*\nT D X Y 1 0 1 0\nX 0 2\n1 2\nQ7\n", ""},
  };
  for (const Case& c : kCases) {
    PadsImport import(kMils + sDecal + c.pszPartTypes + "*PART*\nU1 T 0 0 0 U N 0 -1 0 -1 0\n");
    const Lines parts = import.Of("AddPart ");
    if (*c.pszPin == '\0') {
      EXPECT_TRUE(parts.empty()) << c.pszPartTypes;
      // The one part refused, the file is refused in one line that quotes its refusal.
      const Lines messages = import.sink.Messages();
      EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& s) {
        return s.find("the first remark: ") != std::string::npos &&
               s.find("Component be ignored: U1") != std::string::npos;
      })) << c.pszPartTypes;
      continue;
    }
    ASSERT_EQ(parts.size(), 1u) << c.pszPartTypes;
    EXPECT_NE(parts[0].find(std::string(":") + c.pszPin + "]"), std::string::npos) << parts[0];
  }
}

// A decal that writes more pad stacks than it declares (pcb-rnd does) keeps a well-formed extra
// stack and costs nothing of the next decal; lines past it that are no stack are passed over up
// to the next decal. A stack header inside the count without its pin number (pcb-rnd's unnamed
// pad) ends its decal, and the stack lines after it are passed over up to the next decal instead
// of being taken for a decal header that swallows the next decal. Each is remarked with its line.
TEST(PadsParts, ExtraPadStacksAreKeptAndTheNextDecalIsRead) {
  struct Case {
    const char* pszExtra;
    Lines parts;
    Lines messages;
    const char* pszStacks = "1";  // the stack count the decal declares
  } kCases[] = {
      {"PAD  2\n21 10.8000 RF 0 90 34.2000 0\n1 10.8000 RF 0 90 34.2000 0\n",
       {"AddPart \"U1\" (0,0) a0 h0 pins[pad#1:L1:1:1 pad#2:L1:2:2] -> part#1",
        "AddPart \"U2\" (100000,0) a0 h0 pins[pad#3:L1:1:1] -> part#2"},
       {"board.asc:8: Warning: Syntax error: PAD  2", "board.asc:9: Warning: 2 lines skipped up to the next decal: A"},
       "2"},
      {"PAD  2\n21 10.8000 RF 0 90 34.2000 0\n",
       {"AddPart \"U1\" (0,0) a0 h0 pins[pad#1:L1:1:1 pad#2:L1:2:2] -> part#1",
        "AddPart \"U2\" (100000,0) a0 h0 pins[pad#3:L1:1:1] -> part#2"},
       {"board.asc:8: Warning: Syntax error: PAD  2", "board.asc:9: Warning: 1 lines skipped up to the next decal: A"},
       "2"},
      {"PAD 2 1\n-2 60 R\n",
       {"AddPart \"U1\" (0,0) a0 h0 pins[pad#1:L1:1:1 pad#2:L1:2:2] -> part#1",
        "AddPart \"U2\" (100000,0) a0 h0 pins[pad#3:L1:1:1] -> part#2"},
       {"board.asc:8: Warning: 1 pad stacks declared, 2 read: A"}},
      {"PAD 2 2\n-2 60 R\nT5 5 5 5 9\nPAD 3 1\n-2 70 R\n",
       {"AddPart \"U1\" (0,0) a0 h0 pins[pad#1:L1:1:1 pad#2:L1:2:2] -> part#1",
        "AddPart \"U2\" (100000,0) a0 h0 pins[pad#3:L1:1:1] -> part#2"},
       {"board.asc:10: Warning: Syntax error: T5 5 5 5 9",
        "board.asc:8: Warning: 3 lines skipped up to the next decal: A"}},
  };
  for (const Case& c : kCases) {
    PadsImport import(kMils + "*PARTDECAL*\nA I 0 0 0 2 " + c.pszStacks +
                      " 0 0\nT0 0 0 0 1\nT100 0 100 0 2\nPAD 0 1\n-2 30 R\n" + c.pszExtra +
                      "B I 0 0 0 1 1 0 0\nT0 0 0 0 1\nPAD 0 1\n-2 40 R\n" +
                      "*PART*\nU1 A@A 0 0 0 U N 0 -1 0 -1 0\nU2 B@B 1000 0 0 U N 0 -1 0 -1 0\n");
    EXPECT_EQ(import.Of("AddPart "), c.parts) << c.pszExtra;
    EXPECT_EQ(import.sink.Messages(), c.messages) << c.pszExtra;
  }
}

TEST(PadsParts, DecalStacksFingersAndExtraPieces) {
  const std::string sFile = kMils +
                            "*PARTDECAL*\n"
                            "F I 0 0 1 1 1 0 0\n"
                            "OPEN 2 5 26\n0 0\n10 0\n"
                            "OPEN 2 5 26\n0 10\n10 10\n"  // a piece beyond the declared count
                            "T0 0 0 0 1\n"
                            "PAD 0 4\n"
                            "-2 40 RF 90 80 10\n"
                            "-2 50 R\n"  // the same level as the entry before it: skipped
                            "0 40 ST\n"
                            "21 0 R 35\n"  // size 0 off the outer layers: skipped
                            "*PART*\nU1 F@F 1000 0 90 U N 0 -1 0 -1 0\n";
  PadsImport import(sFile);
  EXPECT_EQ(import.SyntaxErrors(), 0u);
  // Finger angle 90 plus part rotation 90: the offset of 10 points to -x; pad angle 180 % 180.
  EXPECT_EQ(import.Of("AddPad"), Lines{"AddPadRect (99000,0) 8000x4000 a0 L1 n0 -> pad#1"});
  EXPECT_EQ(import.Of("AddPartShapeLine ").size(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Pours

TEST(PadsPours, OutlinesSetTheNetAndVoidsCutHoles) {
  const std::string sFile = kMils +
                            "*POUR*\n"
                            "P1 POUROUT 0 0 1 0 P1 GND\n"
                            "POLY 4 0 10 1\n0 0\n100 0\n100 100\n0 100\n"
                            "H1 HATOUT 0 0 3 0 P1\n"
                            "POLY 2 1 10 1\n0 0\n100 0\n50 50 0 900\n"
                            "CIRCLE 2 0 10 1\n0 0\n20 0\n"
                            "SEG 2 0 10 1\n0 0\n10 10\n"
                            "V1 VOIDOUT 10 10 2 0 P1\n"
                            "POLY 3 0 0 1\n0 0\n10 0\n10 10\n"
                            "POLY 3 0 0 2\n0 0\n10 0\n10 10\n"  // not the layer of the last surface
                            "X1 HATOUT 0 0 1 0 P1\n"
                            "SEG 3 0 10 1\n0 0\n1 1\n2 2\n";
  PadsImport import(sFile);
  const Lines calls = import.Of({"AddSurface", "AddLine "});
  ASSERT_EQ(calls.size(), 5u);
  // The arc line: centre (50, 50), radius to the point before it, from 0 through 90 degrees.
  EXPECT_EQ(calls[0].rfind("AddSurface [(0,0) (10000,0) (12071,5000) ", 0), 0u) << calls[0];
  EXPECT_NE(calls[0].find("] w1000 L1 n0"), std::string::npos) << calls[0];
  EXPECT_EQ(calls[1].rfind("AddSurface [(2000,0) ", 0), 0u) << calls[1];
  EXPECT_EQ(calls[2], "AddLine (0,0) (1000,1000) w1000 L1 n0");
  EXPECT_EQ(calls[3], "AddSurfaceHole [(1000,1000) (2000,1000) (2000,2000)] L1 -> 1");
  EXPECT_EQ(calls[4], "AddSurfaceHole [(1000,1000) (2000,1000) (2000,2000)] L2 -> 0");
  EXPECT_EQ(import.sink.Messages(),
            bftest::NoBoard({"board.asc:28: Warning: Syntax error: V1", "board.asc:33: Warning: Syntax error: X1"},
                            "board.asc", "PADS"));
  EXPECT_EQ(import.Of("SetNetName "), Lines{"SetNetName 0 \"GND\""});
}

// ---------------------------------------------------------------------------------------------
// Part information and decal units

TEST(PadsParts, ValuesComeFromThePartItsTypeOrItsDecal) {
  const std::string sFile = kMils +
                            "*PARTDECAL*\n"
                            "MM M 0 0 0 1 1 0 0\nT1 0 1 0 1\nPAD 0 1\n-2 1 R\n"
                            "*PARTTYPE*\nT1 MM X Y 0 0 0 0\nT2 MM X Y 0 0 0 0\n"
                            "*PART*\n"
                            "U1 T1 0 0 0 U N 0 -1 0 -1 0\n"
                            "U2 T1 0 0 0 U N 0 -1 0 -1 0\n"
                            "U3 T2 0 0 0 U N 0 -1 0 -1 0\n"
                            "*MISC*\n"
                            "ATTRIBUTE VALUES\n{\n"
                            "PART U1\n{\nDevice_Value 10k\nDevice_Tol 5%\n}\n"
                            "PART U2\n{\nDevice_Value\n}\n"
                            "PARTTYPE T1\n{\nDevice_Value 22k\n{\nDevice_Value deeper\n}\n}\n"
                            "DECAL MM\n{\nDevice_Value 1u\nDevice_Tol 10%\n}\n"
                            "}\n";
  PadsImport import(sFile);
  const Lines expected = {"SetPartInfo part#1 \"10k\" \"MM\" \"5%\" \"5%\"",
                          "SetPartInfo part#2 \"22k\" \"MM\" \"\" \"\"",
                          "SetPartInfo part#3 \"1u\" \"MM\" \"10%\" \"10%\""};
  EXPECT_EQ(import.Of("SetPartInfo "), expected);
  // The decal counts in millimetres: its 1 mm pad and terminal offset.
  EXPECT_EQ(import.Of("AddPadCircle ")[0], "AddPadCircle (3937,0) d3937 L1 n0 -> pad#1");
}

// ---------------------------------------------------------------------------------------------
// Vias

TEST(PadsVias, SpansThermalsAndMasks) {
  const std::string sFile = kMils +
                            "*PCB*\nMAXIMUMLAYER 4\n"
                            "*VIA*\n"
                            "BLIND 10 4 2 3\n-2 20 R\n-1 20 R\n-1 30 R\n0 20 R\n"
                            "TPV 10 5\n-2 20 S\n-2 50 R\n0 20 A 8\n0 90 ST\n28 30 R\n"
                            "*SIGNAL* GND ;\n"
                            "0 0 1 10 0 BLIND THERMAL\n"
                            "100 0 1 10 0 TPV\n"
                            "*MISC*\nLAYER DATA\n{\n"
                            "LAYER 1\n{\nLAYER_TYPE ROUTING\nPLANE NONE\n}\n"
                            "LAYER 2\n{\nLAYER_TYPE ROUTING\nNET GND\n}\n"
                            "LAYER 3\n{\nLAYER_TYPE ROUTING\nPLANE NONE\n}\n"
                            "LAYER 4\n{\nLAYER_TYPE ROUTING\nPLANE NONE\nASSOCIATED_SOLDER_MASK MB\n}\n"
                            "LAYER 28\n{\nLAYER_NAME MB\nLAYER_TYPE SOLDER_MASK\n}\n"
                            "}\n";
  PadsImport import(sFile);
  const Lines expected = {
      // BLIND spans 2 to 3: no outer pads; the plane layer 2 takes a thermal, layer 3 a pad.
      "AddPadThermal (0,0) o3000 i2000 g1000 a45 L2 n0",
      "AddPadCircle (0,0) d2000 L3 n0 -> pad#1",
      "AddDrlHole (0,0) d1000 L2 n0",
      // TPV: the first of two top entries counts and "ST" is left out; a "TP" via opens the
      // top pad alone and the bottom pad through its mask entry.
      "AddPadSquare (10000,0) s2000 a0 L1 n0 -> pad#2",
      "SetPadHole L1 pad#2 (10000,0) d1000 plated1",
      "AddPadDonut (10000,0) o2000 i800 L4 n0 -> pad#3",
      "SetPadHole L4 pad#3 (10000,0) d1000 plated1",
      "AddPadCircle (10000,0) d3000 L28 n0 -> pad#4",
      "SetPadMaskOpening L4 pad#3 [8500,-1500,11500,1500]",
      "SetPadMaskOpening L4 pad#3 null",
      "AddDrlHole (10000,0) d1000 L0 n0",
  };
  EXPECT_EQ(import.Of({"AddPad", "SetPad", "AddDrlHole"}), expected);
  EXPECT_EQ(import.Of("SetLayer L2 \"pth"), Lines{"SetLayer L2 \"pth2_3\" t11 drill1 span2-3"});
}

// ---------------------------------------------------------------------------------------------
// Damaged values

TEST(PadsBadInput, ValuesOutsideTheRangeDropTheirRecord) {
  const std::string sFile = kMils +
                            "*TEXT*\n"
                            "nan 0 0 21 10 1\nA\n"
                            "30000000 0 0 21 10 1\nB\n"
                            "0 0 0 300 10 1\nC\n"
                            "0 0 0 21 10 1\nD\n"
                            "*VIA*\nV 10 1 0 7000000\n-2 20 R\n"
                            "*SIGNAL* N ;\n0 0 1 inf 0\n";
  PadsImport import(sFile);
  EXPECT_EQ(import.Of("AddText ").size(), 1u);
  const Lines expected = {"board.asc:3: Warning: Syntax error: nan 0 0 21 10 1",
                          "board.asc:5: Warning: Value out of range: 30000000 (from -21474836.47 to 21474836.47)",
                          "board.asc:7: Warning: Syntax error: 0 0 0 300 10 1",
                          "board.asc:12: Warning: Syntax error: V 10 1 0 7000000",
                          "board.asc:15: Warning: Syntax error: 0 0 1 inf 0"};
  EXPECT_EQ(import.sink.Messages(), bftest::NoBoard(expected, "board.asc", "PADS"));
}

// A coordinate or size beyond what a board holds is refused as out of range, its line naming the
// value and the range in the file's unit; the value the range names is itself taken, either sign.
TEST(PadsBadInput, AValueBeyondTheCoordinateRangeIsRefusedWithTheRange) {
  const std::string kMilRange = " (from -21474836.47 to 21474836.47)";
  const struct {
    const char* pszUnit;
    std::string sText;
    std::string sMessage;  // empty: the text is read
  } cases[] = {
      {"MILS", "21474836.47 -21474836.47 0 21 10 1", ""},
      {"MILS", "21474836.48 0 0 21 10 1", "21474836.48" + kMilRange},
      {"MILS", "0 -21474836.48 0 21 10 1", "-21474836.48" + kMilRange},
      {"MILS", "1e999 0 0 21 10 1", "1e999" + kMilRange},
      {"MILS", "0 0 0 21 30000000 1", "30000000" + kMilRange},
      {"INCHES", "-21474.83647 21474.83647 0 21 1 1", ""},
      {"INCHES", "-21474.83648 0 0 21 1 1", "-21474.83648 (from -21474.83647 to 21474.83647)"},
      {"METRIC", "545460.8463 -545460.8463 0 21 1 1", ""},
      {"METRIC", "0 545460.8464 0 21 1 1", "545460.8464 (from -545460.8463 to 545460.8463)"},
      {"BASIC", "-818191269507 818191269507 0 21 38100 381", ""},
      {"BASIC", "818191269508 0 0 21 38100 381", "818191269508 (from -818191269507 to 818191269507)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sText);
    PadsImport import(std::string("!PADS-POWERPCB-V9.0-") + c.pszUnit + "!\n*TEXT*\n" + c.sText + "\nt\n");
    EXPECT_EQ(import.Of("AddText ").size(), c.sMessage.empty() ? 1U : 0U);
    // A text alone is no board: the door's refusal quotes the value refused, when there is one.
    EXPECT_EQ(import.sink.Messages(),
              c.sMessage.empty() ? Lines{"Error: board.asc holds no PADS design"}
                                 : Lines{"Error: board.asc holds no PADS design; the first remark: board.asc:3: "
                                         "Warning: Value out of range: " +
                                         c.sMessage});
  }
}

// A part whose place passes the range check but whose pin or pad lands beyond the range, turned,
// mirrored or moved by a finger's offset, is refused by the pin's name with the range; nothing of
// it is built. A pin that lands on the range's end is placed there.
TEST(PadsBadInput, APartWhosePinLandsBeyondTheCoordinateRangeIsRefused) {
  const std::string sDecals =
      "*PARTDECAL*\n"
      "D I 0 0 0 2 1 0 0\nT0 0 0 0 1\nT34.1 0 34.1 0 2\nPAD 0 1\n-2 10 R\n"
      "E I 0 0 0 1 1 0 0\nT0 0 0 0 1\nPAD 0 1\n-2 10 RF 0 80 20\n"
      "*PART*\n";
  const struct {
    const char* pszPlace;  ///< decal, x, y, rotation, mirror
    const char* pszPin;    ///< the pin refused, the range and the part's place; nullptr: the part is built
    const char* pszPad;    ///< the last pad of a part built
  } cases[] = {
      {"D 21474802.37 0 0 N", nullptr, "AddPadCircle (2147483647,0) d1000 L1 n1 -> pad#2"},
      {"D 21474802.38 0 0 N", "R1.2 (from -21474836.47 to 21474836.47) @(2147480238,0)", nullptr},
      {"D -21474802.38 0 180 N", "R1.2 (from -21474836.47 to 21474836.47) @(-2147480238,0)", nullptr},
      {"D -21474802.38 0 0 M", "R1.2 (from -21474836.47 to 21474836.47) @(-2147480238,0)", nullptr},
      {"D -21474836.47 0 0 M", "R1.2 (from -21474836.47 to 21474836.47) @(-2147483647,0)", nullptr},
      {"D 0 21474802.38 90 N", "R1.2 (from -21474836.47 to 21474836.47) @(0,2147480238)", nullptr},
      {"D 0 -21474802.38 90 M", nullptr, "AddPadCircle (0,-2147476828) d1000 L1 n1 -> pad#2"},
      {"E 21474816.47 0 0 N", nullptr, "AddPadRect (2147483647,0) 8000x1000 a0 L1 n0 -> pad#1"},
      {"E 21474826.47 0 0 N", "R1.1 (from -21474836.47 to 21474836.47) @(2147482647,0)", nullptr},
      {"E 21474826.47 0 180 N", nullptr, "AddPadRect (2147480647,0) 8000x1000 a0 L1 n0 -> pad#1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszPlace);
    std::string sPlace = c.pszPlace;
    const std::string sDecal = sPlace.substr(0, 1);
    sPlace = sPlace.substr(2);
    const size_t nMirror = sPlace.rfind(' ');
    const std::string sLine = "R1 " + sDecal + "@" + sDecal + " " + sPlace.substr(0, nMirror) + " U" +
                              sPlace.substr(nMirror) + " 0 -1 0 -1 0\n";
    PadsImport import(kMils + sDecals + sLine);
    const Lines pads = import.Of("AddPad");
    if (c.pszPin == nullptr) {
      EXPECT_EQ(import.sink.Messages(), Lines{});
      ASSERT_FALSE(pads.empty());
      EXPECT_EQ(pads.back(), c.pszPad);
      continue;
    }
    // The part was the design's one record: the file is refused quoting the pin's refusal.
    const std::string sPin = c.pszPin;
    EXPECT_EQ(import.sink.Messages(), Lines{"Error: board.asc holds no PADS design; the first remark: board.asc:13: "
                                            "Warning: Value out of range: " +
                                            sPin.substr(0, sPin.rfind(" @("))});
    EXPECT_TRUE(pads.empty());
    EXPECT_TRUE(import.Of("AddPart ").empty());
  }
}

TEST(PadsBadInput, HugeCountsReadOnlyUpToTheNextSection) {
  const std::string sFile = kMils +
                            "*PARTDECAL*\nD I 0 0 2000000000 0 0 0 0\n"
                            "*PARTTYPE*\nT D X Y 0 0 2000000000 0\nA B\n"
                            "*PART*\nU1 T 0 0 0 U N 0 -1 0 -1 2000000000\n"
                            "*VIA*\nV 10 2000000000\n-2 10 R\n"
                            "*TEXT*\n0 0 0 21 10 1\nlast\n";
  PadsImport import(sFile);
  EXPECT_EQ(import.SyntaxErrors(), 4u);
  EXPECT_EQ(import.Of("AddText ").size(), 1u);
}

// One reader imports one file after another, each from a clean start.
TEST(PadsBadInput, AReaderReadsASecondFileAfresh) {
  const bftest::CTempFile first(kMils + "*PCB*\nMAXIMUMLAYER 3\n" + kParts, "first.asc");
  const bftest::CTempFile second(kMils + "*TEXT*\n0 0 0 21 10 1\nhello\n" + kParts + "*END*\n", "second.asc");
  CPadsReader reader;
  CRecordingSink one;
  CRecordingSink two;
  EXPECT_TRUE(reader.Import(first.Path(), &one));
  EXPECT_TRUE(reader.Import(second.Path(), &two));
  PadsImport fresh(kMils + "*TEXT*\n0 0 0 21 10 1\nhello\n" + kParts);
  EXPECT_EQ(two.Lines(), fresh.sink.Lines());
}

TEST(PadsBadInput, UserStopSendsNoPartsOrNets) {
  PadsImport import(kMils + "*PCB*\nMAXIMUMLAYER 3\n" + kParts, 3);
  EXPECT_FALSE(import.bResult);
  EXPECT_TRUE(import.Of({"AddPart", "SetNet", "BeginPartShape"}).empty());
  EXPECT_EQ(import.sink.Messages(), Lines{"Error: User to stop"});
}

// ---------------------------------------------------------------------------------------------
// The board-import object

TEST(PadsEntries, ImportPadsAndImportAutoRunTheReader) {
  const bftest::CTempFile file(kMils + "*TEXT*\n0 0 0 21 10 1\nhello\n" + kParts, "job.asc");
  CBoardfeedImpl feed;
  for (int i = 0; i < 2; ++i) {
    vx::test::Prompts().Reset();
    vx::test::Prompts().ExpectFileOpen(file.Path());
    CRecordingSink sink;
    feed.ImportPads(nullptr);
    int nFormat = -2;
    const BOOL bResult = i == 0 ? feed.ImportPads(&sink) : feed.ImportAuto(&sink, &nFormat);
    EXPECT_TRUE(bResult);
    EXPECT_EQ(sink.LinesOf("AddText \"hello\"").size(), 1u);
    if (i == 1) {
      EXPECT_EQ(nFormat, 0);
    }
  }
}

// pcb-rnd's PADS export of a board with parts at odd angles on both sides (the fixture folder's
// README says how it was made): every part comes in at its place, angle (rounded) and side, and
// every pin within a micrometre of where pcb-rnd placed it, or, for R3, where pcb-rnd's own
// reading of the file puts it.
TEST(PadsPeers, PcbRndPartsAtOddAnglesOnBothSides) {
  const std::string sFile = bftest::ReadFileBytes(fs::path(BOARDFEED_TEST_DATA_DIR) / "peers" / "odd-angles.asc");
  ASSERT_FALSE(sFile.empty());
  const PadsImport import(sFile);
  EXPECT_TRUE(import.bResult);
  const bftest::PEER_PART expected[] = {
      {"R1", 20.0, 80.0, 143, true, {{"1", {21.190030, 79.086858}}, {"2", {18.809970, 80.913142}}}},
      {"R2", 40.0, 80.0, -45, true, {{"1", {38.939340, 81.060660}}, {"2", {41.060660, 78.939340}}}},
      // pcb-rnd's board had R3's pins the other way round along the part; its own PADS reader
      // reads this file as the reader does, so the export, not the reading, swaps them.
      {"R3", 20.0, 40.0, -30, false, {{"1", {21.297727, 40.752266}}, {"2", {18.702273, 39.247734}}}},
      {"R4", 40.0, 40.0, -90, false, {{"1", {40.0, 42.0}}, {"2", {40.0, 38.0}}}},
  };
  bftest::ExpectPlacedAsPeer(import.sink, expected, 0.001, 1, 2);
}

}  // namespace

namespace {

/// What a corpus board gives: parts (without test points), their pins, the nets the file names
/// (without the "nc_" nets of single pins) and the syntax-error lines.
struct CorpusCounts {
  size_t nParts = 0;
  size_t nPins = 0;
  size_t nNets = 0;
  size_t nSyntaxErrors = 0;
  bool operator==(const CorpusCounts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CorpusCounts& c) {
  return out << c.nParts << " parts, " << c.nPins << " pins, " << c.nNets << " nets, " << c.nSyntaxErrors
             << " syntax errors";
}

CorpusCounts CountBoard(const CRecordingSink& sink) {
  CorpusCounts counts;
  for (const std::string& s : sink.LinesOf("AddPart ")) {
    if (s.rfind("AddPart \"VX_TP", 0) == 0) continue;
    ++counts.nParts;
    const size_t nStart = s.find("pins[") + 5;
    const std::string sPins = s.substr(nStart, s.find(']', nStart) - nStart);
    if (!sPins.empty()) counts.nPins += static_cast<size_t>(std::count(sPins.begin(), sPins.end(), ' ')) + 1;
  }
  for (const std::string& s : sink.LinesOf("SetNetName ")) {
    if (s.find(" \"nc_") == std::string::npos) ++counts.nNets;
  }
  for (const std::string& s : sink.Messages()) {
    if (s.find("Syntax error") != std::string::npos) ++counts.nSyntaxErrors;
  }
  return counts;
}

// The PADS boards of the shared corpus (its README says what each holds and what pcb-rnd 3.0.6
// makes of them). The real boards read without an error line and give pcb-rnd's parts and
// terminals; the others hold the faults named beside them.
TEST(PadsCorpus, ReadsTheBoards) {
  const struct {
    const char* pszFile;
    CorpusCounts expected;
    bool bDesign = true;  ///< whether the file gives anything that makes a board
  } kFiles[] = {
      {"ClaySight_MK1/ClaySight_MK1.asc", {36, 140, 32, 0}},
      {"ClaySight_MK2.asc", {10, 80, 2, 0}},
      {"issue23297.asc", {2, 8, 0, 0}},
      // Its third terminal per decal is a zero-size pad without a drill: no pin.
      {"test_import.asc", {2, 4, 2, 0}},
      // pcb-rnd declares 364 pieces for a LINES item and writes none: nothing makes a board, and
      // the file is refused in one line, which keeps the syntax error that says why.
      {"pcb-rnd-generated/hellboard.asc", {0, 0, 0, 1}, false},
      // pcb-rnd writes more pad stacks than the decal headers declare: the extra stacks are kept,
      // so all 46 parts are placed; a LINES item declares pieces it does not write.
      {"pcb-rnd-generated/LED.asc", {46, 181, 43, 1}},
      // Hand-made files: a LINES piece without a corner count, corner lines of words ("ARC 0 0 0
      // -200 0 0 CW", refused, not read as 0), PART lines of seven tokens and SIGNAL headers
      // without the blank after the net name. The first three put no part and no pad on the
      // board: they are refused once read, the refusal quoting the first syntax error (counted).
      {"synthetic/synthetic_arcs.asc", {0, 0, 0, 8}, false},
      {"synthetic/synthetic_multilayer.asc", {0, 0, 0, 5}, false},
      {"synthetic/synthetic_pad_shapes.asc", {0, 0, 0, 9}, false},
      {"synthetic/synthetic_testpoint.asc", {0, 0, 1, 1}},
  };
  for (const auto& file : kFiles) {
    const fs::path path = fs::path(BOARDFEED_CORPUS_DIR) / "cad/pads" / file.pszFile;
    ASSERT_TRUE(fs::exists(path)) << path;
    CRecordingSink sink;
    EXPECT_EQ(ImportPads(path.c_str(), &sink), file.bDesign ? TRUE : FALSE) << file.pszFile;
    EXPECT_EQ(CountBoard(sink), file.expected) << file.pszFile;
  }
}

}  // namespace
