// The GenCAD reader against the recording sink: small hand-written boards (no UNITS line, so file
// units are board units) whose call lines follow from the format's rules, the first-line and units
// rules, the tokenizers, routes and planes, pads and pad stacks, components on both sides, test
// pins and test pads, package shapes, damaged values and a user stop.
#include "gencad/GenCadReader.h"

#include "PlacedParts.h"
#include "RecordingSink.h"
#include "TestFiles.h"
#include "import/CadReaders.h"

#include <gtest/gtest.h>
#include <testing/BadNumbers.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

/// The file read into a new recording sink, with the reader's answer.
struct GenCadImport : bftest::CReaderRun {
  explicit GenCadImport(const std::string& sContent, int nCancelAtPoll = 0)
      : CReaderRun(sContent, "board.cad", ImportGenCad, nCancelAtPoll) {}
  /// The lines of the operations named (each "Name " prefix), in calling order.
  Lines Of(std::initializer_list<const char*> prefixes) const {
    return bftest::LinesStartingWith(sink.Lines(), prefixes);
  }
  Lines Messages() const { return sink.Messages(); }
};

/// A board of the given sections after a header without units.
std::string GenCadBoard(const std::string& sSections) {
  return "$HEADER\nGENCAD 1.4\n$ENDHEADER\n" + sSections;
}

// Two pads, a through-hole stack and an SMD stack, and a two-pin shape, used by the part tests.
const std::string kGenCadLibrary = R"($PADS
PAD ROUND ROUND 30
CIRCLE 0 0 30
PAD SMD RECTANGULAR 0
RECTANGLE -20 -10 40 20
$ENDPADS
$PADSTACKS
PADSTACK TH 30
PAD ROUND TOP 0 0
PAD ROUND BOTTOM 0 0
PADSTACK SMT 0
PAD SMD TOP 0 0
PAD SMD SOLDERMASK_TOP 0 0
$ENDPADSTACKS
$SHAPES
SHAPE R
LINE -50 20 50 20
PIN 1 TH -100 0 TOP 0 0
PIN 2 TH 100 0 TOP 0 0
$ENDSHAPES
)";

TEST(GenCadReader, FirstLineChoosesTheFormatBox) {
  struct Case {
    const char* pszFirst;
    const char* pszBox;
  } cases[] = {
      {"R!version 16.6", "This file is likely to be Cadence."},
      {"R!VERSION 16.6", "File format error.(R!VERSION 16.6)"},
      {"  $HEADERS", "File format error.($HEADERS)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszFirst);
    vx::test::Prompts().ExpectMessage(IDOK);
    GenCadImport import(std::string(c.pszFirst) + "\n$BOARD\nLINE 0 0 1 1\n$ENDBOARD\n");
    EXPECT_FALSE(import.bResult);
    ASSERT_EQ(vx::test::Prompts().GetShown().size(), 1u);
    EXPECT_EQ(vx::test::Prompts().GetShown()[0].sText, c.pszBox);
    EXPECT_TRUE(import.Of({"Add", "SetLayer"}).empty());
    vx::test::Prompts().Reset();
  }
}

// A header with one outline line names the fixed and drill layers; a header alone holds no design
// and is refused in one line naming the file.
TEST(GenCadReader, HeaderAloneIsRefusedAndAnOutlineNamesTheFixedLayers) {
  const GenCadImport alone("$HEADER\n$ENDHEADER\n");
  EXPECT_FALSE(alone.bResult);
  ASSERT_EQ(alone.Messages().size(), 1u);
  EXPECT_TRUE(alone.Messages()[0].ends_with("board.cad holds no GenCAD design")) << alone.Messages()[0];
  GenCadImport import("$HEADER\n$ENDHEADER\n$BOARD\nLINE 0 0 1 0\n$ENDBOARD\n");
  EXPECT_FALSE(import.bResult);  // an outline alone is no board: read, then refused
  EXPECT_EQ(import.Of({"SetLayer", "SetNet", "ReportMessage"}),
            (Lines{"SetLayer L0 \"TOP\" t0 drill0 span0-0",
                   "SetLayer L1 \"BOTTOM\" t0 drill0 span0-0",
                   "SetLayer L2 \"SOLDERMASK_TOP\" t0 drill0 span0-0",
                   "SetLayer L3 \"SOLDERMASK_BOTTOM\" t0 drill0 span0-0",
                   "SetLayer L4 \"SILKSCREEN_TOP\" t0 drill0 span0-0",
                   "SetLayer L5 \"SILKSCREEN_BOTTOM\" t0 drill0 span0-0",
                   "SetLayer L6 \"SOLDERPASTE_TOP\" t0 drill0 span0-0",
                   "SetLayer L7 \"SOLDERPASTE_BOTTOM\" t0 drill0 span0-0",
                   "SetLayer L0 \"TOP\" t1 drill0 span0-0",
                   "SetLayer L1 \"BOTTOM\" t2 drill0 span0-0",
                   "SetLayer L2 \"SOLDERMASK_TOP\" t5 drill0 span0-0",
                   "SetLayer L3 \"SOLDERMASK_BOTTOM\" t6 drill0 span0-0",
                   "SetLayer L4 \"SILKSCREEN_TOP\" t7 drill0 span0-0",
                   "SetLayer L5 \"SILKSCREEN_BOTTOM\" t8 drill0 span0-0",
                   "SetLayer L6 \"SOLDERPASTE_TOP\" t9 drill0 span0-0",
                   "SetLayer L7 \"SOLDERPASTE_BOTTOM\" t10 drill0 span0-0",
                   "SetLayer L0 \"drl\" t11 drill1 span0-0",
                   "SetLayer L1 \"outline\" t12 drill1 span0-0",
                   "SetLayer L2 \"npth\" t0 drill1 span0-0",
                   "SetNetCount 0",
                   "ReportMessage Error: board.cad holds no GenCAD design"}));
}

// The scale shows in an outline line from (1, 0) to (2, 0) in file units.
TEST(GenCadReader, UnitsSetTheScale) {
  struct Case {
    const char* pszUnits;
    const char* pszSlot;
    bool bReported;
  } cases[] = {
      {"UNITS USER 1000", "AddDrlSlot (100,0) (200,0) w100 L1 n-1", false},
      {"UNITS USER1000", "AddDrlSlot (100,0) (200,0) w100 L1 n-1", false},
      {"UNITS MM", "AddDrlSlot (3937,0) (7874,0) w100 L1 n-1", false},
      {"UNITS USERM", "AddDrlSlot (39370,0) (78740,0) w100 L1 n-1", false},
      {"UNITS THOU", "AddDrlSlot (100,0) (200,0) w100 L1 n-1", false},
      {"UNITS INCH", "AddDrlSlot (100000,0) (200000,0) w100 L1 n-1", false},
      {"UNITS USERMM 0", "AddDrlSlot (1,0) (2,0) w100 L1 n-1", true},
      {"UNITS FURLONG", "AddDrlSlot (1,0) (2,0) w100 L1 n-1", true},
      {"UNITS USERMM", "AddDrlSlot (3937,0) (7874,0) w100 L1 n-1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszUnits);
    GenCadImport import(std::string("$HEADER\n") + c.pszUnits + "\n$ENDHEADER\n$BOARD\nLINE 1 0 2 0\n$ENDBOARD\n");
    EXPECT_EQ(import.Of({"AddDrlSlot"}), Lines{c.pszSlot});
    const Lines expected =
        c.bReported ? Lines{std::string("board.cad:2: Warning: Syntax error: ") + c.pszUnits} : Lines{};
    EXPECT_EQ(import.Messages(), bftest::NoBoard(expected, "board.cad", "GenCAD"));  // an outline alone
  }
}

TEST(GenCadReader, TokensSplitAtBlanksAndQuotes) {
  struct Case {
    const char* pszLine;
    Lines tokens;
  } cases[] = {
      {"PIN \"1\" PAD1 0\t0", {"PIN", "1", "PAD1", "0", "0"}},
      {"NODE \"\" \"a b\"", {"NODE", "", "a b"}},
      {"DEVICE \"x\"y z", {"DEVICE", "x", "z"}},
      {"TEXT \"open", {"TEXT", "open\n"}},
  };
  CGenCadReader reader;
  CRecordingSink sink;
  reader.SetSink(&sink);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszLine);
    CStringArray tokens;
    ASSERT_EQ(reader.SplitTokens(c.pszLine, tokens), static_cast<int>(c.tokens.size()));
    for (size_t i = 0; i < c.tokens.size(); ++i) EXPECT_EQ(std::string(tokens[static_cast<INT_PTR>(i)]), c.tokens[i]);
  }
  EXPECT_EQ(sink.Messages(), Lines{"Warning: Syntax error: TEXT \"open"});
}

TEST(GenCadReader, SectionsOutsideTheListAreSkippedOrReported) {
  GenCadImport import(
      GenCadBoard("$POWERPINS\nanything\n$ENDPOWERPINS\n$ENDNOTHING\n$PSEUDOS\n$OTHER\nloose line\n"
                  "$BOARD\nLINE 0 0 1 0\n$ENDBOARD\n"));
  EXPECT_FALSE(import.bResult);  // an outline alone: no board
  EXPECT_EQ(import.Messages(),
            bftest::NoBoard({"board.cad:9: Warning: Unknown section: $OTHER"}, "board.cad", "GenCAD"));
}

// The outline goes to drill layer 1 until CUTOUT; board artwork draws on its layer with the track
// widths known so far.
TEST(GenCadReader, BoardOutlineCutoutAndArtwork) {
  GenCadImport import(GenCadBoard(R"($BOARD
RECTANGLE 0 0 100 50
CIRCLE 10 10 5
ARC 10 0 0 10 0 0
CUTOUT
LINE 0 0 9 9
ARTWORK a1 SILK
TRACK thin
LINE 0 0 10 0
FILLED YES
CIRCLE 5 5 2
FILLED NO
CIRCLE 5 5 2
TEXT 1 2 50 90 MIRRORX SILK "ref" 0 0 0 0
$ENDBOARD
$TRACKS
TRACK thin 7
$ENDTRACKS
)"));
  EXPECT_EQ(import.Of({"AddDrl", "AddLine", "AddPadCircle", "AddArc ", "AddText"}),
            (Lines{"AddDrlSlot (0,0) (100,0) w100 L1 n-1", "AddDrlSlot (100,0) (100,50) w100 L1 n-1",
                   "AddDrlSlot (100,50) (0,50) w100 L1 n-1", "AddDrlSlot (0,50) (0,0) w100 L1 n-1",
                   "AddDrlCircle (10,10) d10 t100 L1 n-1", "AddDrlSlot (10,0) (10,3) w100 L1 n-1",
                   "AddDrlSlot (10,3) (9,5) w100 L1 n-1", "AddDrlSlot (9,5) (7,7) w100 L1 n-1",
                   "AddDrlSlot (7,7) (5,9) w100 L1 n-1", "AddDrlSlot (5,9) (3,10) w100 L1 n-1",
                   "AddDrlSlot (3,10) (0,10) w100 L1 n-1", "AddDrlSlot (0,10) (0,10) w100 L1 n-1",
                   "AddLine (0,0) (10,0) w100 L0 n-1", "AddPadCircle (5,5) d4 L0 n-1 -> pad#1",
                   "AddArc (5,5) r2 a0 s360 w100 L0 n-1", "AddText \"ref\" (1,2) h50 w5 a90 m1 j0,0 L0"}));
  EXPECT_EQ(import.Messages(), Lines{"Warning: Line-type can't be referred: thin"});
  EXPECT_EQ(import.Of({"SetLayer L0 \"SILK\""}), Lines{"SetLayer L0 \"SILK\" t0 drill0 span0-0"});
}

// Lines of a plane that share their ends form one polygon; TRACK, LAYER, a new net and the end of
// the section close it; a plane named void cuts its polygon out of the last surface.
TEST(GenCadReader, RoutesAndPlanes) {
  GenCadImport import(GenCadBoard(R"($ROUTES
ROUTE GND
LAYER INNER2
LINE 0 0 5 0
PLANE
LINE 0 0 10 0
LINE 10 0 10 10
LINE 10 10 0 0
PLANE VoidCut
LINE 2 2 3 2
LINE 3 2 3 3
TRACK none
LINE 0 0 1 1
PLANE
LINE 0 0 4 0
LINE 4 0 4 4
ROUTE VCC
LINE 4 4 0 0
$ENDROUTES
)"));
  EXPECT_EQ(import.Of({"AddLine", "AddSurface"}),
            (Lines{"AddLine (0,0) (5,0) w100 L0 n0", "AddSurface [(0,0) (10,0) (10,10) (0,0)] w0 L0 n0",
                   "AddSurfaceHole [(2,2) (3,2) (3,3)] L0 -> 1", "AddLine (0,0) (1,1) w100 L0 n0",
                   "AddSurface [(0,0) (4,0) (4,4)] w100 L0 n0", "AddSurface [(4,4) (0,0)] w100 L0 n1"}));
  EXPECT_EQ(import.Of({"SetLayer L0 "}),
            (Lines{"SetLayer L0 \"INNER2\" t3 drill0 span0-0", "SetLayer L0 \"drl\" t11 drill1 span0-0"}));
}

// A rectangle pad is placed by its centre, turned with the pin and mirrored on the bottom side.
TEST(GenCadReader, PlainPadFollowsRotationAndFlip) {
  struct Case {
    const char* pszPlace;
    const char* pszPad;
  } cases[] = {
      {"LAYER TOP\nROTATION 0", "AddPadRect (1010,1000) 20x6 a0 L0 n0"},
      {"LAYER BOTTOM\nROTATION 0", "AddPadRect (990,1000) 20x6 a180 L1 n0"},
      {"LAYER BOTTOM\nROTATION 330", "AddPadRect (991,1005) 20x6 a150 L1 n0"},
      {"LAYER TOP\nROTATION 270", "AddPadRect (1000,990) 20x6 a270 L0 n0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszPlace);
    GenCadImport import(
        GenCadBoard(std::string("$PADS\nPAD P RECT 0\nRECTANGLE 0 -3 20 6\n$ENDPADS\n$SHAPES\nSHAPE S\n"
                                "PIN 1 P 0 0 TOP 0 0\n$ENDSHAPES\n$COMPONENTS\nCOMPONENT U1\nPLACE 1000 1000\n"
                                "SHAPE S 0 0\n") +
                    c.pszPlace + "\n$ENDCOMPONENTS\n$SIGNALS\nSIGNAL N\nNODE U1 1\n$ENDSIGNALS\n"));
    const Lines pads = import.Of({"AddPadRect"});
    ASSERT_FALSE(pads.empty());
    EXPECT_EQ(pads[0].substr(0, pads[0].find(" ->")), c.pszPad);
  }
}

// Lines and arcs that join become one polygon; where the chain breaks they stay lines.
TEST(GenCadReader, CustomPadsChainLinesIntoPolygons) {
  struct Case {
    const char* pszName;
    const char* pszPrimitives;
    Lines custom;
  } cases[] = {
      {"closed square",
       "LINE 0 0 10 0\nLINE 10 0 10 10\nLINE 10 10 0 10\nLINE 0 10 0 0",
       {"AddCustomPolygon [(0,0) (10,0) (10,10) (0,10)] e1"}},
      {"square out of order",
       "LINE 0 0 10 0\nLINE 10 10 0 10\nLINE 10 0 10 10\nLINE 0 10 0 0",
       {"AddCustomLine (0,0) (10,0) w100 e1", "AddCustomLine (10,10) (0,10) w100 e1",
        "AddCustomLine (10,0) (10,10) w100 e1", "AddCustomLine (0,10) (0,0) w100 e1"}},
      {"open L", "LINE 0 0 10 0\nLINE 10 0 10 10", {"AddCustomPolygon [(0,0) (10,0) (10,10)] e1"}},
      {"single line", "LINE 0 0 10 0", {"AddCustomLine (0,0) (10,0) w100 e1"}},
      {"circle and rectangle",
       "CIRCLE 0 0 5\nRECTANGLE 0 0 4 2",
       {"AddCustomCircle (0,0) d10 e1", "AddCustomRect (2,1) 4x2 a0 e1"}},
      {"half disc: line then arc back",
       "LINE -10 0 10 0\nARC 10 0 -10 0 0 0",
       {"AddCustomPolygon [(-10,0) (10,0) (10,3) (9,5) (7,7) (5,9) (3,10) (0,10) (-2,10) (-4,9) (-6,7) (-8,5) "
        "(-9,3) (-9,0) (-9,0)] e1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    GenCadImport import(
        GenCadBoard(std::string("$PADS\nPAD C POLYGON 0\n") + c.pszPrimitives +
                    "\n$ENDPADS\n$SHAPES\nSHAPE S\nPIN 1 C 0 0 TOP 0 0\n$ENDSHAPES\n$COMPONENTS\nCOMPONENT U1\n"
                    "PLACE 100 200\nLAYER TOP\nROTATION 90\nSHAPE S 0 0\n$ENDCOMPONENTS\n"));
    // The pad comes again as its own mask opening; the first shape is the copper pad's.
    Lines custom = import.Of({"AddCustom", "EndCustomPad"});
    custom.erase(std::find(custom.begin(), custom.end(), "EndCustomPad -> 10"), custom.end());
    EXPECT_EQ(custom, c.custom);
    const Lines pads = import.Of({"AddPadDCode"});
    ASSERT_EQ(pads.size(), 2u);
    EXPECT_EQ(pads[0], "AddPadDCode (100,200) a90 m0 D10 L0 n0 -> pad#1");
  }
}

// Pad stacks spread their entries over the layers, swapped for a bottom pin.
TEST(GenCadReader, PadStacksOnBothSides) {
  const std::string sPads = "$PADS\nPAD ROUND ROUND 0\nCIRCLE 0 0 10\n$ENDPADS\n";
  const std::string sPart =
      "$SHAPES\nSHAPE S\nPIN 1 ST 0 0 TOP 0 0\n$ENDSHAPES\n$COMPONENTS\nCOMPONENT U1\nPLACE 0 0\nLAYER BOTTOM\n"
      "ROTATION 0\nSHAPE S 0 0\n$ENDCOMPONENTS\n$SIGNALS\nSIGNAL N\nNODE U1 1\n$ENDSIGNALS\n";
  struct Case {
    const char* pszName;
    const char* pszStack;
    Lines calls;
    Lines messages;
  } cases[] = {
      {"copper, mask and drill on a bottom pin",
       "PADSTACK ST 8\nPAD ROUND TOP 0 0\nPAD ROUND SOLDERMASK_TOP 0 0\n",
       {"AddPadCircle (0,0) d20 L2 n0 -> pad#1", "SetPadHole L2 pad#1 (0,0) d8 plated1",
        "AddPadCircle (0,0) d20 L4 n0 -> pad#2", "AddDrlHole (0,0) d8 L0 n0", "SetPadMaskFeature L2 pad#1 L4 pad#2"},
       {}},
      {"ALL without paste",
       "PADSTACK ST 0\nPAD ROUND ALL 0 0\n",
       {"AddPadCircle (0,0) d20 L2 n0 -> pad#1", "AddPadCircle (0,0) d20 L1 n0 -> pad#2",
        "AddPadCircle (0,0) d20 L0 n0 -> pad#3", "AddPadCircle (0,0) d20 L4 n0 -> pad#4",
        "AddPadCircle (0,0) d20 L3 n0 -> pad#5", "SetPadMaskFeature L1 pad#2 L3 pad#5",
        "SetPadMaskFeature L2 pad#1 L4 pad#4"},
       {}},
      {"paste only gives the probe pad",
       "PADSTACK ST 0\nPAD ROUND SOLDERPASTE_TOP 0 0\n",
       {"AddPadCircle (0,0) d20 L8 n0 -> pad#1", "AddPadCircle (0,0) d500 L2 n0 -> pad#2",
        "SetPadMaskFeature L2 pad#2 L2 pad#2"},
       {"Warning: Foot pad not defined: BOTTOM @(0,0)"}},
      {"a user layer keeps its layer",
       "PADSTACK ST 0\nPAD ROUND GLUE 0 0\nPAD ROUND TOP 0 0\n",
       {"AddPadCircle (0,0) d20 L9 n0 -> pad#1", "AddPadCircle (0,0) d20 L2 n0 -> pad#2",
        "AddPadCircle (0,0) d20 L4 n-1 -> pad#3", "SetPadMaskFeature L2 pad#2 L4 pad#3"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    // An inner routing layer comes from a route; being read first it takes id 0, so TOP is 1,
    // BOTTOM 2, the masks 3 and 4, the pastes 7 and 8.
    GenCadImport import(GenCadBoard(sPads + "$PADSTACKS\n" + c.pszStack + "$ENDPADSTACKS\n" + sPart +
                                    "$ROUTES\nROUTE X\nLAYER INNER1\n$ENDROUTES\n"));
    EXPECT_EQ(import.Of({"AddPad", "SetPad", "AddDrl"}), c.calls);
    Lines messages = import.Messages();
    messages.erase(std::remove_if(messages.begin(), messages.end(),
                                  [](const std::string& s) { return s.find("Device") != std::string::npos; }),
                   messages.end());
    EXPECT_EQ(messages, c.messages);
  }
}

// Bottom components turn the other way and mirror x; MIRRORX changes the turn; the part angle is
// 180 minus the file's rotation either way.
TEST(GenCadReader, BottomComponentsTurnAndMirror) {
  struct Case {
    const char* pszPlace;
    const char* pszPin1;
    int nAngle;
  } cases[] = {
      {"LAYER TOP\nROTATION 90\nSHAPE R 0 0", "(1000,900)", 90},
      {"LAYER BOTTOM\nROTATION 90\nSHAPE R 0 0", "(1000,1100)", 90},
      {"LAYER BOTTOM\nROTATION 90\nSHAPE R MIRRORX 0", "(1000,900)", 90},
      {"LAYER BOTTOM\nROTATION 0\nSHAPE R 0 0", "(1100,1000)", 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszPlace);
    GenCadImport import(GenCadBoard(kGenCadLibrary + "$COMPONENTS\nCOMPONENT R1\nPLACE 1000 1000\n" + c.pszPlace +
                                    "\n$ENDCOMPONENTS\n"));
    const Lines pads = import.Of({"AddPadCircle"});
    ASSERT_FALSE(pads.empty());
    EXPECT_NE(pads[0].find(c.pszPin1), std::string::npos) << pads[0];
    const Lines parts = import.Of({"AddPart \""});
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_NE(parts[0].find(" a" + std::to_string(c.nAngle) + " "), std::string::npos) << parts[0];
  }
}

// A two-pin part: unconnected pins get nets of their own, ball names come from PINDESC and number
// the pins, the device gives value and tolerance, and text and outline go to the silkscreen.
TEST(GenCadReader, ComponentPinsDeviceAndSilkscreen) {
  GenCadImport import(GenCadBoard(kGenCadLibrary + R"($COMPONENTS
COMPONENT R1
DEVICE "dev one"
PLACE 1000 1000
LAYER TOP
ROTATION 0
SHAPE R 0 0
TEXT 5 6 40 0 0 SILKSCREEN_TOP "R1" 0 0 0 0
TEXT 7 8 40 0 0 SILKSCREEN_TOP "ignored" 0 0 0 0
SHEET "RefDes: R1"
COMPONENT R2
PLACE 0 0
LAYER TOP
ROTATION 0
SHAPE r 0 0
$ENDCOMPONENTS
$DEVICES
DEVICE dev one
VALUE 10k
VALUE 10 k
TOL 5%
DESC "long
 text"
PINDESC 1 b1
PINDESC 2 a1
PINDESC 3 da3
$ENDDEVICES
$SIGNALS
SIGNAL VCC
NODE R1 2
NODE r1 1
$ENDSIGNALS
)"));
  EXPECT_TRUE(import.bResult);
  EXPECT_EQ(import.Of({"AddPart \"", "SetPartInfo", "AddText", "SetNet"}),
            (Lines{"AddText \"R1\" (1005,1006) h40 w4 a0 m0 j0,0 L4",
                   "AddPart \"R1\" (1000,1000) a0 h0 pins[pad#1:L0:2:B1 pad#3:L0:1:A1] -> part#1",
                   "SetPartInfo part#1 \"10k\" \"longtext\" \"5%\" \"5%\"",
                   "AddPart \"R2\" (0,0) a0 h0 pins[pad#7:L0:1:1 pad#9:L0:2:2] -> part#2",
                   "SetPartInfo part#2 \"\" \"R\" \"\" \"\"", "SetNetName 0 \"VCC\"", "SetNetName 1 \"nc_1\"",
                   "SetNetName 2 \"nc_2\"", "SetNetName 3 \"nc_3\"", "SetNetCount 4"}));
  EXPECT_EQ(import.Of({"AddLine"}),
            (Lines{"AddLine (950,1020) (1050,1020) w100 L4 n-1", "AddLine (-50,20) (50,20) w100 L4 n-1"}));
  EXPECT_EQ(import.Messages(),
            (Lines{"board.cad:45: Warning: Syntax error: DESC \"long", "Warning: Component can't be referred: r1",
                   "board.cad:34: Warning: Device can't be referred: "}));
}

// A component without a shape line, or with an unknown shape, is reported and makes no part.
TEST(GenCadReader, ComponentsWithoutAShapeAreIgnored) {
  GenCadImport import(
      GenCadBoard(kGenCadLibrary +
                  "$COMPONENTS\nCOMPONENT U1\nPLACE 0 0\nCOMPONENT U2\nPLACE 0 0\nLAYER BOTTOM\nSHAPE NONE 0 0\n"
                  "COMPONENT U3\nSHAPE NONE 0 0\nPLACE 5 5\n$ENDCOMPONENTS\n"));
  EXPECT_TRUE(import.Of({"AddPart"}).empty());
  // Every component refused: nothing reached the board, and the file is refused in one line that
  // quotes the first refusal of a component.
  EXPECT_EQ(import.Of({"ReportMessage"}), Lines{"ReportMessage Error: board.cad holds no GenCAD design; the first "
                                                "remark: Error: Component be ignored: U1[T]"});
}

// A component whose position the file does not give (no PLACE line, or one whose keyword is
// misspelt) stays off the board with its pins, named with its COMPONENT line; a misspelt line is
// also named itself. The placed component beside them comes in.
TEST(GenCadReader, AComponentWithoutItsPlaceIsRefusedByName) {
  const std::string sBoard = GenCadBoard(kGenCadLibrary +
                                         "$COMPONENTS\nCOMPONENT U1\nSHAPE R 0 0\n"
                                         "COMPONENT U2\nPLCE 1 1\nSHAPE R 0 0\n"
                                         "COMPONENT U3\nPLACE 5 5\nSHAPE R 0 0\n$ENDCOMPONENTS\n");
  const auto lineOf = [&sBoard](const char* pszText) {
    return std::to_string(std::count(sBoard.begin(), sBoard.begin() + static_cast<long>(sBoard.find(pszText)), '\n') +
                          1);
  };
  const GenCadImport import(sBoard);
  EXPECT_TRUE(import.bResult);
  EXPECT_EQ(import.Messages(),
            (Lines{"board.cad:" + lineOf("COMPONENT U1") + ": Error: Component be ignored: U1",
                   "board.cad:" + lineOf("PLCE") + ": Warning: Syntax error: PLCE 1 1",
                   "board.cad:" + lineOf("COMPONENT U2") + ": Error: Component be ignored: U2",
                   "board.cad:" + lineOf("COMPONENT U3") + ": Warning: Device can't be referred: "}));
  const Lines parts = import.Of({"AddPart \""});
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].rfind("AddPart \"U3\" (5,5)", 0), 0u) << parts[0];
}

// A test pin within 19 units of a pin on its net makes a test point on that pin's pad; 20 units
// away it stays pending and becomes a pad of its own.
TEST(GenCadReader, TestPinsMatchPinsWithinTwentyUnits) {
  for (int nOffset : {19, 20}) {
    SCOPED_TRACE(nOffset);
    GenCadImport import(GenCadBoard(kGenCadLibrary +
                                    "$COMPONENTS\nCOMPONENT R1\nPLACE 1000 1000\nLAYER TOP\nROTATION 0\n"
                                    "SHAPE R 0 0\n$ENDCOMPONENTS\n$SIGNALS\nSIGNAL \"N 1\"\nNODE R1 1\n$ENDSIGNALS\n"
                                    "$TESTPINS\nTESTPIN T1 " +
                                    std::to_string(900 + nOffset) +
                                    " 1000 N 1 a b c TOP\nTESTPIN T2 0 0 N1 a b c d -1\n"
                                    "TESTPIN T3 0 0 N1 a b c\n$ENDTESTPINS\n"));
    if (nOffset == 19) {
      EXPECT_EQ(import.Of({"AddPart \"VX_TP"}), Lines{"AddPart \"VX_TP1\" null a0 h0 pins[pad#1:L0:1] -> part#1"});
      EXPECT_EQ(import.Messages(), (Lines{"board.cad:38: Warning: Syntax error: TESTPIN T3 0 0 N1 a b c",
                                          "board.cad:25: Warning: Device can't be referred: "}));
    } else {
      EXPECT_EQ(import.Of({"AddPart \"VX_TP", "AddPadCircle (920"}),
                (Lines{"AddPadCircle (920,1000) d1000 L0 n0 -> pad#7",
                       "AddPart \"VX_TP1\" null a0 h0 pins[pad#7:L0:1] -> part#2"}));
      EXPECT_EQ(import.Messages().back(), "Warning: No PAD on Test-Point:  @(920,1000)");
    }
  }
}

// Test pins on vias mark the via's pad; test pads at a via's place, name and net are not drawn
// twice; a test pin on a test pad stays pending (test pads are not searched).
TEST(GenCadReader, ViasTestPadsAndTestPins) {
  GenCadImport import(GenCadBoard(kGenCadLibrary + R"($ROUTES
ROUTE N1
VIA th 100 100 ALL 0 0
VIA SMT 300 300 BOTTOM 0 0
TESTPAD TH 100 100 0 0 0
TESTPAD TH 150 100 0 0 0
TESTPAD th 100 100 0 0 0
TESTPAD smt 400 400 0 0 0
VIA GONE 0 0 ALL 0 0
$ENDROUTES
$TESTPINS
TESTPIN T1 101 100 N1 a b c BOTTOM
TESTPIN T2 300 300 N1 a b c TOP
TESTPIN T3 500 500 N1 a b c TOP
$ENDTESTPINS
)"));
  EXPECT_EQ(
      import.Of({"AddPadCircle", "AddPadRect", "AddPart", "AddDrlHole"}),
      (Lines{"AddPadCircle (100,100) d60 L0 n0 -> pad#1", "AddPadCircle (100,100) d60 L1 n0 -> pad#2",
             "AddDrlHole (100,100) d30 L0 n0", "AddPadCircle (100,100) d60 L2 n-1 -> pad#3",
             "AddPadCircle (100,100) d60 L3 n-1 -> pad#4", "AddPart \"VX_TP1\" null a0 h0 pins[pad#2:L1:1] -> part#1",
             "AddPadRect (300,300) 40x20 a180 L1 n0 -> pad#5", "AddPadRect (300,300) 40x20 a180 L3 n0 -> pad#6",
             "AddPart \"VX_TP2\" null a0 h0 pins[pad#5:L1:1] -> part#2", "AddPadCircle (100,100) d60 L0 n0 -> pad#7",
             "AddPadCircle (100,100) d60 L1 n0 -> pad#8", "AddDrlHole (100,100) d30 L0 n0",
             "AddPadRect (400,400) 40x20 a0 L0 n0 -> pad#9", "AddPadRect (400,400) 40x20 a0 L2 n0 -> pad#10",
             "AddPadCircle (500,500) d1000 L0 n0 -> pad#11",
             "AddPart \"VX_TP3\" null a0 h0 pins[pad#11:L0:1] -> part#3"}));
  EXPECT_EQ(import.Messages(), (Lines{"Warning: Pad-stack can't be referred: GONE", "Error: VIA be ignored:  @(0,0)",
                                      "Warning: No PAD on Test-Point:  @(500,500)"}));
}

// A shape placed on both sides gives a package per side, the bottom one under "_vex_bot"; one
// placed on the bottom only keeps its name.
TEST(GenCadReader, PackageShapesPerSide) {
  const std::string sComponents =
      "$COMPONENTS\nCOMPONENT A\nPLACE 0 0\nLAYER TOP\nROTATION 0\nSHAPE R 0 0\nCOMPONENT B\nPLACE 0 500\n"
      "LAYER BOTTOM\nROTATION 0\nSHAPE R 0 0\nCOMPONENT C\nPLACE 0 900\nLAYER BOTTOM\nROTATION 90\nSHAPE R 0 0\n"
      "$ENDCOMPONENTS\n";
  GenCadImport both(GenCadBoard(kGenCadLibrary + sComponents));
  EXPECT_EQ(
      both.Of({"BeginPartShape", "AddPartShape", "PlacePartShape", "CreatePackage", "SetPartPackage"}),
      (Lines{"BeginPartShape", "AddPartShapeLine (-50,20) (50,20) w100 S0", "PlacePartShape part#1 a0 m0",
             "CreatePackageShape \"R\" a0 m0 -> 0", "SetPartPackage part#1 0", "BeginPartShape",
             "AddPartShapeLine (50,-20) (-50,-20) w100 S0", "PlacePartShape part#2 a180 m1",
             "CreatePackageShape \"R_vex_bot\" a0 m0 -> 1", "SetPartPackage part#2 1", "SetPartPackage part#3 1"}));
  GenCadImport bottom(GenCadBoard(kGenCadLibrary +
                                  "$COMPONENTS\nCOMPONENT B\nPLACE 0 500\nLAYER BOTTOM\nROTATION 0\nSHAPE R 0 0\n"
                                  "$ENDCOMPONENTS\n"));
  EXPECT_EQ(bottom.Of({"CreatePackage"}), Lines{"CreatePackageShape \"R\" a0 m0 -> 0"});
}

// Mechanical holes go to drill layer 2; artworks place with MIRRORX, a turn and swapped arc ends;
// one not yet read is reported.
TEST(GenCadReader, MechanicalHolesAndArtwork) {
  GenCadImport import(GenCadBoard(R"($MECH
ARTWORK early 0 0 0 0
$ENDMECH
$ARTWORKS
ARTWORK logo
LAYER DOC
LINE 10 0 20 0
ARC 10 0 0 10 0 0
RECTANGLE 0 0 5 5
$ENDARTWORKS
$MECH
HOLE 50 60 12
ARTWORK logo 1000 2000 90 MIRRORX
MECHANICAL
PLACE 1 2
$ENDMECH
)"));
  EXPECT_EQ(import.Of({"AddDrlHole", "AddLine", "AddArc3"}),
            (Lines{"AddDrlHole (50,60) d12 L2 n-1", "AddLine (1000,1990) (1000,1980) w100 L0 n-1",
                   "AddLine (995,1995) (1000,1995) w100 L0 n-1", "AddLine (1000,1995) (1000,2000) w100 L0 n-1",
                   "AddLine (1000,2000) (995,2000) w100 L0 n-1", "AddLine (995,2000) (995,1995) w100 L0 n-1",
                   "AddArc3 (1000,2000) (990,2000) (1000,1990) cw0 w100 L0 n-1"}));
  EXPECT_EQ(import.Messages(),
            bftest::NoBoard({"Warning: Artwork can't be referred: early",
                             "board.cad:5: Warning: Syntax error: ARTWORK early 0 0 0 0",
                             "Warning: Package can't be referred: ", "Error: Component be ignored: [T] @(1,2)"},
                            "board.cad", "GenCAD", 3));
}

// Values that leave the board's 32 bits, integers past int and layers past the sink's table are
// reported with their line, a component whose rotation is past int is refused; reading goes on.
TEST(GenCadReader, DamagedValuesAreReported) {
  std::string sLayers;
  for (int i = 0; i < 302; ++i) sLayers += "LAYER L" + std::to_string(i) + "\n";
  GenCadImport import(
      GenCadBoard("$BOARD\nLINE 0 0 1e10 0\nLINE 0 0 1 1\n$ENDBOARD\n$COMPONENTS\nCOMPONENT U1\n"
                  "ROTATION 99999999999\n$ENDCOMPONENTS\n$ROUTES\nROUTE N\n" +
                  sLayers + "$ENDROUTES\n$TESTPINS\nTESTPIN T 0 0 \"open"));
  EXPECT_FALSE(import.bResult);  // an outline alone: no board
  EXPECT_EQ(import.Of({"AddDrlSlot"}), Lines{"AddDrlSlot (0,0) (1,1) w100 L1 n-1"});
  // The file ends inside the quote: the messages name the file's last line, and the file as cut.
  EXPECT_EQ(
      import.Messages(),
      bftest::NoBoard(
          {"board.cad:5: Warning: Syntax error: 1e10", "board.cad:10: Warning: Syntax error: 99999999999",
           "board.cad:10: Error: Component be ignored: U1", "Warning: Layer beyond the layer table: L300",
           "Warning: Layer beyond the layer table: L301", "board.cad:318: Warning: Syntax error: TESTPIN T 0 0 \"open",
           "board.cad:318: Warning: Syntax error: TESTPIN T 0 0 \"open",
           "board.cad:318: Warning: No end of $ENDTESTPINS, the file may be cut short: read as far as it goes",
           // The fixed layers come after the file's 302 and are beyond the table too.
           "Warning: Layer beyond the layer table: TOP", "Warning: Layer beyond the layer table: BOTTOM",
           "Warning: Layer beyond the layer table: SOLDERMASK_TOP",
           "Warning: Layer beyond the layer table: SOLDERMASK_BOTTOM",
           "Warning: Layer beyond the layer table: SILKSCREEN_TOP",
           "Warning: Layer beyond the layer table: SILKSCREEN_BOTTOM",
           "Warning: Layer beyond the layer table: SOLDERPASTE_TOP",
           "Warning: Layer beyond the layer table: SOLDERPASTE_BOTTOM"},
          "board.cad", "GenCAD", 2));
}

// Layer defines rename and type layers; INNER<n> is a signal layer even for artwork alone; a
// shape's artwork on a layer defined as ASSEMBLY_TOP joins its package outline, other artwork
// only its silkscreen.
TEST(GenCadReader, LayerDefinesAndShapeArtwork) {
  GenCadImport import(GenCadBoard(kGenCadLibrary.substr(0, kGenCadLibrary.find("$SHAPES")) + R"($LAYERS
DEFINE USER1 SLKSCRTOP
DEFINE ASM ASSEMBLY_TOP
$ENDLAYERS
$ARTWORKS
ARTWORK BODY
LAYER ASM
RECTANGLE 0 0 10 10
ARTWORK MARK
LAYER USER1
LINE 0 0 5 0
ARTWORK WIRE
LAYER INNER3
LINE 0 0 1 0
$ENDARTWORKS
$SHAPES
SHAPE R
PIN 1 TH 0 0 TOP 0 0
PIN 2 TH 100 0 TOP 0 0
ARTWORK BODY 0 0 0 0
ARTWORK MARK 0 0 0 0
ARTWORK WIRE 0 0 0 0
ARTWORK NONE 0 0 0 0
$ENDSHAPES
$COMPONENTS
COMPONENT R1
PLACE 1000 0
LAYER TOP
ROTATION 0
SHAPE R 0 0
$ENDCOMPONENTS
)"));
  EXPECT_EQ(import.Of({"AddPartShapeLine"}),
            (Lines{"AddPartShapeLine (0,0) (10,0) w100 S0", "AddPartShapeLine (10,0) (10,10) w100 S0",
                   "AddPartShapeLine (10,10) (0,10) w100 S0", "AddPartShapeLine (0,10) (0,0) w100 S0"}));
  EXPECT_EQ(import.Of({"SetLayer L8 ", "SetLayer L9 ", "SetLayer L10 ", "SetLayer L11 "}),
            (Lines{"SetLayer L8 \"ASSEMBLY_TOP\" t0 drill0 span0-0", "SetLayer L9 \"SLKSCRTOP\" t7 drill0 span0-0",
                   "SetLayer L10 \"INNER3\" t3 drill0 span0-0"}));
  EXPECT_EQ(import.Of({"AddLine (1000,0) (1005"}), Lines{"AddLine (1000,0) (1005,0) w100 L9 n-1"});
  EXPECT_EQ(import.Messages(),
            (Lines{"Warning: Artwork can't be referred: NONE", "board.cad:43: Warning: Device can't be referred: "}));
}

// A user stop ends the reading: nothing is built and the answer is FALSE.
TEST(GenCadReader, UserStopFailsAndBuildsNothing) {
  GenCadImport import(
      GenCadBoard(kGenCadLibrary + "$COMPONENTS\nCOMPONENT R1\nPLACE 0 0\nSHAPE R 0 0\n$ENDCOMPONENTS\n"), 5);
  EXPECT_FALSE(import.bResult);
  EXPECT_EQ(import.Messages(), Lines{"Error: User to stop"});
  EXPECT_TRUE(import.Of({"AddPad", "AddPart", "SetLayer", "SetNet"}).empty());
  // A stop while the parts are built ends there: no packages, layer names or nets follow.
  std::string sParts = "$COMPONENTS\n";
  for (int i = 0; i < 50; ++i) sParts += "COMPONENT R" + std::to_string(i) + "\nPLACE 0 0\nSHAPE R 0 0\n";
  const std::string sBoard = GenCadBoard(kGenCadLibrary + sParts + "$ENDCOMPONENTS\n");
  GenCadImport counted(sBoard);
  // One poll per component and one after the vias follow the reading.
  const int nReadPolls = counted.sink.GetPolls() - 51;
  GenCadImport late(sBoard, nReadPolls + 10);
  EXPECT_FALSE(late.bResult);
  EXPECT_EQ(late.Messages().back(), "Error: User to stop");
  EXPECT_FALSE(late.Of({"AddPart \"R8\""}).empty());
  EXPECT_TRUE(late.Of({"AddPart \"R9\"", "CreatePackageShape", "SetLayer", "SetNetCount"}).empty());
}

// A component table in the layout KiCad writes: decimal and negative rotations place the pins at
// the angle as written (R1 and R2 where KiCad placed them, within a micrometre), the part takes
// the angle rounded; a bottom part turns by the rules of its side. A component whose PLACE or
// ROTATION holds no number, or none at all, stays off the board with its pins, and the refusal
// names file, line and component.
TEST(GenCadReader, DecimalRotationsAndRefusedPlacements) {
  const std::string sFixture =
      bftest::ReadFileBytes(std::filesystem::path(BOARDFEED_TEST_DATA_DIR) / "gencad" / "placements.cad");
  ASSERT_FALSE(sFixture.empty());
  const bftest::CReaderRun run(sFixture, "placements.cad", ImportGenCad, 0);
  EXPECT_TRUE(run.bResult);
  const bftest::PEER_PART expected[] = {
      {"R1", 20.0, -20.0, 143, true, {{"1", {21.190030, -20.913142}}, {"2", {18.809970, -19.086858}}}},
      {"R2", 40.0, -20.0, -45, true, {{"1", {38.939340, -18.939340}}, {"2", {41.060660, -21.060660}}}},
      // Bottom with MIRRORX: the pins turn by 180 - 30.1 before x is negated.
      {"R3", 20.0, -40.0, 150, false, {{"1", {18.702273, -40.752266}}, {"2", {21.297727, -39.247734}}}},
  };
  bftest::ExpectPlacedAsPeer(run.sink, expected, 0.001, 0, 1);
  // A copper pad and its mask opening for each of the six pins: none of the refused components.
  EXPECT_EQ(bftest::LinesStartingWith(run.sink.Lines(), {"AddPad"}).size(), 12u);
  EXPECT_EQ(
      run.sink.Messages(),
      (Lines{"placements.cad:46: Warning: Syntax error: 45deg", "placements.cad:46: Error: Component be ignored: R5",
             "placements.cad:51: Warning: Syntax error: 5.90551x", "placements.cad:51: Error: Component be ignored: R6",
             "placements.cad:58: Warning: Syntax error: nan", "placements.cad:58: Error: Component be ignored: R7",
             "placements.cad:65: Warning: Syntax error: 12abc", "placements.cad:65: Error: Component be ignored: R8",
             "placements.cad:74: Warning: Syntax error: ", "placements.cad:74: Error: Component be ignored: R9",
             "placements.cad:79: Warning: Syntax error: PLACE 2.362205",
             "placements.cad:79: Error: Component be ignored: R10"}));
}

// Every bad number in a component's ROTATION or PLACE field, and a LAYER that names neither side,
// keeps the whole component off the board, named with its line; a decimal rotation is read, its
// part angle rounded.
TEST(GenCadReader, BadPlacementNumbersRefuseTheComponent) {
  std::vector<std::string> fields = {"", "1-2", "1.2.3", "99999999999"};
  for (const vx::test::BAD_NUMBER& bad : vx::test::BadNumbers()) fields.push_back(bad.sField);
  const std::string sHead = kGenCadLibrary + "$COMPONENTS\nCOMPONENT R1\nPLACE 0 0\nSHAPE R 0 0\n";
  const std::vector<std::string> sides = {"", "T0P", "top", "BOTTOMX", "1"};
  for (const char* pszLine : {"ROTATION @", "PLACE @ 1000", "PLACE 1000 @", "LAYER @"}) {
    for (const std::string& sField : pszLine[0] == 'L' ? sides : fields) {
      std::string sLine = pszLine;
      sLine.replace(sLine.find('@'), 1, sField.empty() ? "\"\"" : sField);
      SCOPED_TRACE(sLine.substr(0, 40));
      GenCadImport import(GenCadBoard(sHead + sLine + "\n$ENDCOMPONENTS\n"));
      EXPECT_EQ(import.Of({"AddPart", "AddPad"}), Lines{});
      const Lines messages = import.Messages();
      // Where the file gave nothing else the door refuses it in one line quoting the component's
      // refusal.
      if (messages.size() == 1) {
        EXPECT_EQ(messages[0],
                  "Error: board.cad holds no GenCAD design; the first remark: board.cad:28: "
                  "Error: Component be ignored: R1");
        continue;
      }
      ASSERT_EQ(messages.size(), 2u);
      EXPECT_EQ(messages[0].rfind("board.cad:28: Warning: Syntax error: ", 0), 0u) << messages[0];
      EXPECT_EQ(messages[1], "board.cad:28: Error: Component be ignored: R1");
    }
  }
  GenCadImport decimal(GenCadBoard(sHead + "PLACE 1000 1000\nROTATION 89.6\n$ENDCOMPONENTS\n"));
  EXPECT_EQ(decimal.Messages(), Lines{"board.cad:25: Warning: Device can't be referred: "});
  const Lines parts = decimal.Of({"AddPart \""});
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_NE(parts[0].find(" a90 "), std::string::npos) << parts[0];
}

}  // namespace

namespace {

// The corpus board (its README says what it holds): a two-layer board with 63 components on top,
// 111 signals, 6 vias and a five-line outline, written with a SHEET line per component. It
// imports without a log line; 11 unconnected pins add "nc_" nets; the 93 shapes give 30 packages
// (one per shape placed). Beside KiCad's own reading of the board it came from, references, pad
// counts per component, pad centres (within one board unit) and net names agree.
TEST(GenCadCorpus, ImportsWithoutALogLine) {
  const std::string sPath = std::string(BOARDFEED_CORPUS_DIR) + "/cad/gencad/pic_programmer.cad";
  CRecordingSink sink;
  EXPECT_TRUE(ImportGenCad(sPath.c_str(), &sink));
  EXPECT_EQ(sink.Messages(), Lines{});
  const Lines parts = sink.LinesOf("AddPart ");
  EXPECT_EQ(parts.size(), 63u);
  size_t nPins = 0;
  for (const std::string& sPart : parts) nPins += static_cast<size_t>(std::count(sPart.begin(), sPart.end(), ':')) / 3;
  EXPECT_EQ(nPins, 247u);
  EXPECT_EQ(sink.LinesOf("SetNetCount "), Lines{"SetNetCount 122"});
  EXPECT_EQ(sink.LinesOf("CreatePackageShape ").size(), 30u);
  EXPECT_EQ(sink.LinesOf("AddDrlSlot ").size(), 5u);
  EXPECT_EQ(sink.LinesOf("SetPartInfo ").size(), 63u);
}

}  // namespace

namespace {

/// The angle of each copper rectangle pad of the sink's lines on the two layers, by pad name,
/// where its size is the one given; pads of another size are left out.
std::map<std::string, int> CopperRectAngles(const CRecordingSink& sink, const std::string& sSize, int nTop,
                                            int nBottom) {
  std::map<std::string, int> angles;
  for (const std::string& sLine : sink.LinesOf("AddPadRect ")) {
    const bool bCopper = sLine.find(" L" + std::to_string(nTop) + " ") != std::string::npos ||
                         sLine.find(" L" + std::to_string(nBottom) + " ") != std::string::npos;
    size_t nAt = sLine.find(" " + sSize + " a");
    if (!bCopper || nAt == std::string::npos) continue;
    nAt += sSize.size() + 1;
    const int nAngle = bftest::IntBetween(sLine, nAt, 'a', ' ');
    angles[sLine.substr(sLine.rfind(" -> ") + 4)] = nAngle;
  }
  return angles;
}

// KiCad 6.0.11's own GenCAD export of the board with parts at odd angles on both sides (the
// fixture folder's README says how it was made), with its default options and with the bottom
// pad stacks flipped: inches, y upward from the board origin, bottom parts written with MIRRORX
// at the angle KiCad's board holds (R3 at -30.1 as 329.9, R4 at -90 as 270). Every part comes in
// at its place and side, the part angle rounded from the written one (a bottom part's is 180
// minus it, within one turn), and every pin within a micrometre of the pad centre KiCad's board holds, y negated
// as the file writes it; each copper pad keeps KiCad's 0.6 x 0.4 mm with its long side along
// the part's pin axis.
TEST(GenCadPeers, KiCadPartsAtOddAnglesOnBothSides) {
  const bftest::PEER_PART expected[] = {
      {"R1", 20.0, -20.0, 143, true, {{"1", {21.190030, -20.913142}}, {"2", {18.809970, -19.086858}}}},
      {"R2", 40.0, -20.0, -45, true, {{"1", {38.939340, -18.939340}}, {"2", {41.060660, -21.060660}}}},
      {"R3", 20.0, -40.0, 210, false, {{"1", {18.702273, -39.247734}}, {"2", {21.297727, -40.752266}}}},
      {"R4", 40.0, -40.0, 270, false, {{"1", {40.0, -38.0}}, {"2", {40.0, -42.0}}}},
  };
  // The direction of the pin axis on the board (pin 1 to pin 2), as an angle below 180.
  const std::map<std::string, double> axes = {{"R1", 142.5}, {"R2", 135.0}, {"R3", 149.9}, {"R4", 90.0}};
  for (const char* pszName : {"odd-angles-kicad.cad", "odd-angles-kicad-flip.cad"}) {
    SCOPED_TRACE(pszName);
    const std::string sFile = bftest::ReadFileBytes(std::filesystem::path(BOARDFEED_TEST_DATA_DIR) / "peers" / pszName);
    ASSERT_FALSE(sFile.empty());
    const bftest::CReaderRun run(sFile, pszName, ImportGenCad, 0);
    EXPECT_TRUE(run.bResult);
    EXPECT_EQ(run.sink.Messages(), Lines{});
    bftest::ExpectPlacedAsPeer(run.sink, expected, 0.001, 0, 1);
    // 0.6 x 0.4 mm in board units.
    const std::map<std::string, int> angles = CopperRectAngles(run.sink, "2362x1575", 0, 1);
    for (const auto& [sPart, part] : bftest::PlacedParts(run.sink)) {
      for (const bftest::PLACED_PIN& pin : part.pins) {
        SCOPED_TRACE(sPart + "." + pin.sName);
        ASSERT_EQ(angles.count(pin.sPad), 1u);
        EXPECT_NEAR(((angles.at(pin.sPad) % 180) + 180) % 180, axes.at(sPart), 0.5);
      }
    }
  }
}

}  // namespace
