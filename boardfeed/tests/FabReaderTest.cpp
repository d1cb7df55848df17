// The FATF reader against the recording sink: a small hand-written board with the whole call
// log it must give (derived from the format's rules), pads under placements, units, refused
// records and bounds, layer pairing, fonts, test points, user stops and damaged files.
#include <boardfeed/IBoardfeed.h>
#include <common/QvRef.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include "ReadBudget.h"
#include "RecordingSink.h"
#include "TestFiles.h"
#include "fatf/FabReader.h"
#include "import/BoardfeedImpl.h"
#include "import/CadReaders.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

/// The file read into a new recording sink, with the reader's answer.
struct FabImport : bftest::CReaderRun {
  explicit FabImport(const std::string& sContent, int nCancelAtPoll = 0)
      : CReaderRun(sContent, "board.fab", ImportFab, nCancelAtPoll) {}
  /// The lines that begin with any of the prefixes, in calling order.
  Lines Only(std::initializer_list<const char*> prefixes) const {
    return bftest::LinesStartingWith(sink.Lines(), prefixes);
  }
};

// Layers 1 and 2 are the copper pair (paired in the file); the masks and silkscreens pair by
// their categories. Pad stack 1 has a 30 mil plated drill with round pads on both copper
// layers and a larger one on the top mask; stack 2 is a surface block on top. DIP2 has two
// pins and a body line and circle on the top silkscreen; TP1 has one pin. R2 is turned by 90
// and on the bottom; U9's package is undefined; net SIG names an undefined part. Of the test
// points, one lies on the free pad, one names R1's pin 2 from the bottom, one attaches nowhere.
const std::string kFabBoard = R"(:FABMASTER FATF REV 11.1;
; a hand-written board
:UNITS =1/1000 INCH;
:NOTRACE
:BOARD_DATA
1,JOB("demo",,,);
2,CONTOUR((0,0),(1000,0),(1000,500));
:EOD
:LAYER_NAMES
1,TOP,TOP,2,ELECTRICAL;
2,BOTTOM,BOTTOM,1,ELECTRICAL;
3,SM_TOP,TOP,0,MASKING;
4,SM_BOT,BOTTOM,0,MASKING;
5,SILK_TOP,TOP,0,SILKSCREEN;
6,SILK_BOT,BOTTOM,0,SILKSCREEN;
7,INNER,TRANSPARENT,0,ELECTRICAL;
:EOD
:PAD_SYMBOLS
1,P_ROUND,(60);
2,P_BLOCK,(-10,-5,30,5);
3,P_ROUND,(70);
:EOD
:LAYER_SETS
1,"top",(1);
2,"bottom",(2);
3,"mask",(3);
:EOD
:PAD_STACKS
1,"thru",30,P,((1,1),(2,1),(3,3));
2,"smd",0,N,((1,2));
:EOD
:PACKAGES
1,DIP2,0,0,0,(PINS,(1,"1",0,0,T),(2,"2",100,0,T)),
(1,PAD,(1,(0,0)),2,PAD,(1,(100,0)),
0,LAYER,(5,(LINE,(20,(-50,-50),(150,-50)),CIRCLE,(10,0,50,0))));
2,TP1,0,0,0,(PINS,(1,"1",0,0,T)),(1,PAD,(2,(0,0)));
:EOD
:PARTS
1,R1,10K,DIP2,1000,1000,0,T;
2,R2,,DIP2,2000,1000,900,B;
3,U9,X,NOPKG,0,0,0,T;
4,J1,,TP1,3000,3000,0,T;
:EOD
:NETS
1,GND,,((1,1),(2,2));
2,SIG,,((1,2),(9,1));
:EOD
:PADS
1,1,((500,500));
:EOD
:LAYERS
1,LAYER,(1,(TRACK,(8,(0,0),(100,0),(100,100)),POLYGON,((0,0),(1000,0),(1000,1000),WINDOW,((10,10),(20,10),(20,20)))));
0,LAYER,(5,(TEXT,(1,10,20,BOTTOM_LEFT,90,X,"REF"),ARC,(1,2)));
:EOD
:FONTS
1,STD,50,0,0,0;
:EOD
:TEST_POINTS
1,(500,500),T
2,(1100,1000),B,1,2;
1,(1,1),T;
:EOD
:EOF
)";

const Lines kFabBoardCalls = {
    // The outline goes out at once, closed, on drill layer 1.
    "AddDrlSlot (0,0) (100000,0) w100 L1 n-1",
    "AddDrlSlot (100000,0) (100000,50000) w100 L1 n-1",
    "AddDrlSlot (100000,50000) (0,0) w100 L1 n-1",
    "SetLayer L1 \"TOP\" t1 drill0 span0-0",
    "SetLayer L2 \"BOTTOM\" t2 drill0 span0-0",
    "SetLayer L3 \"SM_TOP\" t5 drill0 span0-0",
    "SetLayer L4 \"SM_BOT\" t6 drill0 span0-0",
    "SetLayer L5 \"SILK_TOP\" t7 drill0 span0-0",
    "SetLayer L6 \"SILK_BOT\" t8 drill0 span0-0",
    "SetLayer L7 \"INNER\" t3 drill0 span0-0",
    "SetNetName 0 \"GND\"",
    "SetNetName 1 \"SIG\"",
    "ReportMessage board.fab:53: Warning: Syntax error: ARC",
    // The build: test points first, then the LAYERS graphics.
    "ReportMessage Warning: No PAD on Test-Point: T @(100,100)",
    "AddLine (0,0) (10000,0) w800 L1 n0",
    "AddLine (10000,0) (10000,10000) w800 L1 n0",
    "AddSurface [(0,0) (100000,0) (100000,100000)] w0 L1 n0",
    "AddSurfaceHole [(1000,1000) (2000,1000) (2000,2000)] L1 -> 1",
    "AddText \"REF\" (1000,2000) h5000 w500 a270 m0 j0,0 L5",
    "ReportMessage Warning: Component can't be referred: Component 9",
    // R1: both pins through-hole; the top pad opens the mask by the mask pad.
    "AddPadCircle (100000,100000) d6000 L1 n0 -> pad#1",
    "SetPadHole L1 pad#1 (100000,100000) d3000 plated1",
    "AddPadCircle (100000,100000) d6000 L2 n0 -> pad#2",
    "SetPadHole L2 pad#2 (100000,100000) d3000 plated1",
    "AddPadCircle (100000,100000) d7000 L3 n0 -> pad#3",
    "AddDrlHole (100000,100000) d3000 L0 n0",
    "SetPadMaskFeature L1 pad#1 L3 pad#3",
    "AddPadCircle (110000,100000) d6000 L1 n1 -> pad#4",
    "SetPadHole L1 pad#4 (110000,100000) d3000 plated1",
    "AddPadCircle (110000,100000) d6000 L2 n1 -> pad#5",
    "SetPadHole L2 pad#5 (110000,100000) d3000 plated1",
    "AddPadCircle (110000,100000) d7000 L3 n1 -> pad#6",
    "AddDrlHole (110000,100000) d3000 L0 n1",
    "SetPadMaskFeature L1 pad#4 L3 pad#6",
    // The bottom test point on a top pin takes the opposite (bottom) pad.
    "AddPart \"VX_TP1\" null a0 h0 pins[pad#5:L2:1] -> part#1",
    "AddLine (95000,95000) (115000,95000) w2000 L5 n-1",
    "AddArc (105000,100000) r1000 a0 s360 w100 L5 n-1",
    "AddPart \"R1\" (100000,100000) a0 h0 pins[pad#1:L1:1:1 pad#4:L1:2:2] -> part#2",
    "SetPartInfo part#2 \"\" \"10K\" \"\" \"\"",
    // R2 on the bottom: its top-side pins sit on the bottom copper, every layer swaps with
    // its pair, and pin 1 (no net) gets the first unconnected net.
    "AddPadCircle (200000,100000) d6000 L2 n2 -> pad#7",
    "SetPadHole L2 pad#7 (200000,100000) d3000 plated1",
    "AddPadCircle (200000,100000) d6000 L1 n2 -> pad#8",
    "SetPadHole L1 pad#8 (200000,100000) d3000 plated1",
    "AddPadCircle (200000,100000) d7000 L4 n2 -> pad#9",
    "AddDrlHole (200000,100000) d3000 L0 n2",
    "SetPadMaskFeature L2 pad#7 L4 pad#9",
    "AddPadCircle (200000,90000) d6000 L2 n0 -> pad#10",
    "SetPadHole L2 pad#10 (200000,90000) d3000 plated1",
    "AddPadCircle (200000,90000) d6000 L1 n0 -> pad#11",
    "SetPadHole L1 pad#11 (200000,90000) d3000 plated1",
    "AddPadCircle (200000,90000) d7000 L4 n0 -> pad#12",
    "AddDrlHole (200000,90000) d3000 L0 n0",
    "SetPadMaskFeature L2 pad#10 L4 pad#12",
    "AddLine (205000,105000) (205000,85000) w2000 L6 n-1",
    "AddArc (200000,95000) r1000 a0 s360 w100 L6 n-1",
    "AddPart \"R2\" (200000,100000) a270 h0 pins[pad#7:L2:1:1 pad#10:L2:2:2] -> part#3",
    "SetPartInfo part#3 \"\" \"DIP2\" \"\" \"\"",
    "ReportMessage Warning: Package can't be referred: NOPKG",
    "ReportMessage Error: Component be ignored: U9[T] @(0,0)",
    // J1: a block offset 10 mil to the right; without a mask pad the pad is its own opening.
    "AddPadRect (301000,300000) 4000x1000 a0 L1 n3 -> pad#13",
    "SetPadMaskFeature L1 pad#13 L1 pad#13",
    "AddPart \"J1\" (300000,300000) a0 h0 pins[pad#13:L1:1:1] -> part#4",
    "SetPartInfo part#4 \"\" \"TP1\" \"\" \"\"",
    "SetNetName 2 \"nc_2\"",
    "SetNetName 3 \"nc_3\"",
    // The free pad with its test point, then the test point that attached nowhere.
    "AddPadCircle (50000,50000) d6000 L1 n0 -> pad#14",
    "SetPadHole L1 pad#14 (50000,50000) d3000 plated1",
    "AddPadCircle (50000,50000) d6000 L2 n0 -> pad#15",
    "SetPadHole L2 pad#15 (50000,50000) d3000 plated1",
    "AddPadCircle (50000,50000) d7000 L3 n0 -> pad#16",
    "AddDrlHole (50000,50000) d3000 L0 n0",
    "SetPadMaskFeature L1 pad#14 L3 pad#16",
    "AddPart \"VX_TP2\" null a0 h0 pins[pad#14:L1:1] -> part#5",
    "AddPadCircle (100,100) d2000 L1 n0 -> pad#17",
    "SetPadMaskFeature L1 pad#17 L1 pad#17",
    "AddPart \"VX_TP3\" null a0 h0 pins[pad#17:L1:1] -> part#6",
    // Package shapes in package coordinates, placed as the first part of each.
    "BeginPartShape",
    "AddPartShapeLine (-5000,-5000) (15000,-5000) w2000 S0",
    "AddPartShapeArcSweep (5000,0) r1000 a0 s360 w100 S0",
    "PlacePartShape part#2 a0 m0",
    "CreatePackageShape \"DIP2\" a0 m0 -> 0",
    "SetPartPackage part#2 0",
    "SetPartPackage part#3 0",
    "BeginPartShape",
    "PlacePartShape part#4 a0 m0",
    "CreatePackageShape \"TP1\" a0 m0 -> 1",
    "SetPartPackage part#4 1",
    "SetNetCount 4",
    "SetLayer L0 \"drl\" t11 drill1 span0-0",
    "SetLayer L1 \"outline\" t12 drill1 span0-0",
};

TEST(FabReader, BoardGivesItsCalls) {
  const FabImport import(kFabBoard);
  EXPECT_TRUE(import.bResult);
  EXPECT_EQ(import.Only({""}), kFabBoardCalls);
  // CR LF line ends read the same.
  std::string sCrLf;
  for (char c : kFabBoard) sCrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(FabImport(sCrLf).Only({""}), kFabBoardCalls);
}

// Five one-pin packages, one per pad symbol kind, placed under different angles; C lies on the
// bottom at 30 degrees with a body block and text.
const std::string kPlacements = R"(:FABMASTER
:UNITS =1/1000 INCH;
:LAYER_NAMES
1,TOP,TOP,2,ELECTRICAL;
2,BOTTOM,BOTTOM,1,ELECTRICAL;
5,SILK_TOP,TOP,6,SILKSCREEN;
6,SILK_BOT,BOTTOM,5,SILKSCREEN;
:EOD
:PAD_SYMBOLS
1,TRACK,(20,(-50,0),(50,0));
2,TRACK,(10,(0,0),(30,40));
3,P_BLOCK,(-10,-5,30,5);
4,POLYGON,(3,(0,0),(10,0),(10,10));
5,TRACK,(5,(0,0),(10,0),(10,10));
:EOD
:LAYER_SETS
1,"top",(1);
:EOD
:PAD_STACKS
1,A,0,N,((1,1));
2,B,0,N,((1,2));
3,C,0,N,((1,3));
4,D,0,N,((1,4));
5,E,0,N,((1,5));
:EOD
:PACKAGES
1,P1,0,0,0,(PINS,(1,"1",0,0,T)),(1,PAD,(1,(0,0)));
2,P2,0,0,0,(PINS,(1,"1",0,0,T)),(1,PAD,(2,(0,0)));
3,P3,0,0,0,(PINS,(1,"1",0,0,T)),(1,PAD,(3,(0,0)),0,LAYER,(5,(BLOCK,(0,0,20,10),TEXT,(1,0,0,CENTER,10,X,"T"))));
4,P4,0,0,0,(PINS,(1,"1",0,0,T)),(1,PAD,(4,(0,0)));
5,P5,0,0,0,(PINS,(1,"1",0,0,T)),(1,PAD,(5,(0,0)));
:EOD
:FONTS
1,STD,50,0,0,0;
:EOD
:PARTS
1,A,,P1,100,100,2700,T;
2,B,,P2,200,100,0,T;
3,C,,P3,300,100,2100,B;
4,D,,P4,400,100,0,T;
5,E,,P5,500,100,0,T;
:EOD
)";

TEST(FabReader, PadSymbolsFollowThePlacement) {
  const Lines expected = {
      // A track from (-50,0) to (50,0), 20 wide, under 90 degrees stands upright.
      "AddPadOblong (10000,10000) 2000x12000 a0 L1 n0 -> pad#1",
      // A slanted track: its length plus the width, along its direction, centred on it.
      "AddPadOblong (21500,12000) 6000x1000 a53.1301 L1 n1 -> pad#2",
      // A block keeps its offset unturned; mirrored, the angle is 180 - 30.
      "AddPadRect (31000,10000) 4000x1000 a150 L2 n2 -> pad#3",
      "AddPadRect (29384,10933) 2000x1000 a150 L6 n-1 -> pad#4",
      "AddText \"T\" (30000,10000) h5000 w500 a20 m1 j1,1 L6",
      "BeginCustomPad L1 -> 1",
      "AddCustomPolygon [(0,0) (1000,0) (1000,1000)] e1",
      "EndCustomPad -> 10",
      "AddPadDCode (40000,10000) a0 m0 D10 L1 n3 -> pad#5",
      "BeginCustomPad L1 -> 1",
      "AddCustomLine (0,0) (1000,0) w500 e1",
      "AddCustomLine (1000,0) (1000,1000) w500 e1",
      "EndCustomPad -> 11",
      "AddPadDCode (50000,10000) a0 m0 D11 L1 n4 -> pad#6",
  };
  const FabImport import(kPlacements);
  EXPECT_EQ(import.Only({"AddPad", "AddText", "AddCustom", "BeginCustom", "EndCustom"}), expected);
  EXPECT_EQ(import.Only({"PlacePartShape part#3"}), Lines{"PlacePartShape part#3 a30 m1"});
}

/// The copper pair every small fixture starts with.
const std::string kCopper = ":LAYER_NAMES\n1,TOP,TOP,2,ELECTRICAL;\n2,BOTTOM,BOTTOM,1,ELECTRICAL;\n:EOD\n";

bool HasMessage(const FabImport& import, const std::string& sText) {
  const Lines messages = import.sink.Messages();
  return std::find(messages.begin(), messages.end(), sText) != messages.end();
}

TEST(FabReader, UnitsScaleValues) {
  struct Case {
    const char* pszLine;
    const char* pszLine0;
    bool bRefused;
  } const kCases[] = {
      {":UNITS =1/1000 MM;", "AddLine (3937,0) (3937,0) w0 L1 n0", false},
      {":UNITS =1/100000 INCH;", "AddLine (1000,0) (1000,0) w0 L1 n0", false},
      {":UNITS 1/10000 inch", "AddLine (10000,0) (10000,0) w0 L1 n0", false},
      {":UNITS =1/10 METRE", "AddLine (393701,0) (393701,0) w0 L1 n0", false},
      // Refused values keep mils.
      {":UNITS =1/25 INCH;", "AddLine (100000,0) (100000,0) w0 L1 n0", true},
      {":UNITS =1/0 INCH;", "AddLine (100000,0) (100000,0) w0 L1 n0", true},
      {":UNITS =2/10 INCH;", "AddLine (100000,0) (100000,0) w0 L1 n0", true},
      // The name runs to the first blank: this is no UNITS line at all.
      {":UNITS=1/1000 INCH", "AddLine (100000,0) (100000,0) w0 L1 n0", false},
  };
  for (const Case& c : kCases) {
    const FabImport import(std::string(c.pszLine) + "\n:LAYERS\n1,LAYER,(1,(TRACK,(0,(1000,0))));\n:EOD\n");
    EXPECT_EQ(import.Only({"AddLine"}), Lines{c.pszLine0}) << c.pszLine;
    const std::string sValue = std::string(c.pszLine).substr(7);
    EXPECT_EQ(HasMessage(import, "board.fab:1: Warning: Syntax error: Unit: " + sValue), c.bRefused) << c.pszLine;
  }
}

TEST(FabReader, RefusesRecordsThatBreakTheirRule) {
  struct Case {
    const char* pszSection;
    const char* pszRecord;
    bool bRefused;
  } const kCases[] = {
      {"PARTS", "0,R0,,P,0,0,0,T;", true},
      {"PARTS", "1,R1,,P,0,0,0;", true},
      {"PARTS", "1,R1,,P,(0),0,0,T;", true},
      {"PARTS", "1,R1,,P,0,0,0,T);", true},
      {"PARTS", "1,R1,,P,30000000,0,0,T;", true},
      {"PARTS", "1,R1,,P,-20000000,0,0,T;", false},
      {"NETS", "0,N,,((1,1));", true},
      {"NETS", "1000002,N,,((1,1));", true},
      {"NETS", "1,N,,((1,10001));", true},
      {"NETS", "1,N,,((1,10000),,(2,3));", false},
      {"NETS", "1,N,,((1,1),X);", true},
      {"PAD_SYMBOLS", "1,P_OVAL,(1);", true},
      {"PAD_SYMBOLS", "1,POLYGON,(3);", true},
      {"PAD_SYMBOLS", "1,P_BLOCK,(1,2,3);", true},
      {"PAD_SYMBOLS", "1,P_ROUND,(1,2);", true},
      {"PAD_SYMBOLS", "1,TRACK,(1);", true},
      {"PAD_SYMBOLS", "2000000000,P_ROUND,(1);", false},
      {"LAYER_NAMES", "300,X,TOP,0,ELECTRICAL;", true},
      {"LAYER_NAMES", "1,X,TOP,300,ELECTRICAL;", true},
      {"LAYER_NAMES", "299,X,TOP,1,OTHER;", false},
      {"LAYER_SETS", "10000,x,(1);", true},
      {"LAYER_SETS", "1,x,();", true},
      {"LAYER_SETS", "1,x,((1));", true},
      {"PAD_STACKS", "1,x,30;", true},
      {"PAD_STACKS", "1,x,30,P,((1,1),Q,(2,2));", false},
      {"LAYERS", "1,LAYR,(1,(TRACK,(1,(0,0))));", true},
      {"LAYERS", "1,LAYER,(1,(TRACK));", true},
      {"LAYERS", "-1,LAYER,(1,(TRACK,(1,(0,0))));", true},
      {"LAYERS", "1,LAYER,(1,(TEXT,(1,0,0,MIDDLE,0,X,T)));", true},
      {"LAYERS", "1,LAYER,(1,(TEXT,(1,0,0,TOP_LEFT,0,X)));", true},
      {"LAYERS", "1,LAYER,(1,(POLYGON,((0,0),(1,1),HOLE,((0,0)))));", true},
      {"LAYERS", "1,LAYER,(1,(PLANE,(2,(0,0),(1,1),WINDOW,(1,(0,0)),WINDOW,((1,1)))));", false},
      {"LAYERS", "1,LAYER,(1,(CIRCLE,(1,0,0)));", true},
      {"LAYERS", "1,LAYER,(1,(ROUND,(1,0,0,0)));", true},
      {"PADS", "1,1,();", true},
      {"PADS", "1,1,((0,0),X);", true},
      {"PACKAGES", "1,P,0,0,0,(PINS,(1,A,0,0));", true},
      {"PACKAGES", "1,P,0,0,0,(PINS,(10001,A,0,0,T));", true},
      {"PACKAGES", "1,P,0,0,0,(PINS,(1,A,0,0,T),(1,B,0,0,T));", true},
      {"PACKAGES", "1,P,0,0,0,(PINS,(1,A,0,0,T)),(2,PAD,(1,(0,0)));", true},
      {"PACKAGES", "1,P,0,0,0,(PINS,(1,A,0,0,T)),(1,PAD,(1));", true},
      {"PACKAGES", "1,P,0,0,0,(PINS,(1,A,0,0,T)),(LABEL,X,(1)),(1,PAD);", false},
      {"PACKAGES", "10000,P,0,0,0,(PINS);", true},
      {"FONTS", "1,F,50,0,0;", true},
      {"FONTS", "10000,F,50,0,0,0;", true},
      {"TEST_POINTS", "1,(0),T;", true},
      {"TEST_POINTS", "1,(0,0),T,1,10001;", true},
      {"TEST_POINTS", "1000002,(0,0),T;", true},
  };
  for (const Case& c : kCases) {
    // A board contour after the record: the file holds a design, and the refusal is the record's own.
    const FabImport import(std::string(":") + c.pszSection + "\n" + c.pszRecord +
                           "\n:EOD\n:BOARD_DATA\n2,CONTOUR((0,0),(100,0),(1000,500));\n:EOD\n");
    EXPECT_EQ(HasMessage(import, std::string("board.fab:2: Warning: Syntax error: ") + c.pszRecord), c.bRefused)
        << c.pszSection << " " << c.pszRecord;
  }
}

TEST(FabReader, KeepsTheFirstOfTwoPartsOfOneNumberAndReadsOn) {
  const FabImport import(kCopper +
                         ":PACKAGES\n1,ONE,0,0,0,(PINS,(1,\"1\",0,0,T));\n:EOD\n"
                         ":PARTS\n1,FIRST,,ONE,0,0,0,T;\n1,SECOND,,ONE,0,0,0,T;\n2,THIRD,,ONE,0,0,0,T;\n:EOD\n");
  EXPECT_TRUE(HasMessage(import, "board.fab:10: Warning: Syntax error: 1,SECOND,,ONE,0,0,0,T;"));
  const Lines parts = import.Only({"AddPart"});
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].substr(0, 16), "AddPart \"FIRST\" ");
  EXPECT_EQ(parts[1].substr(0, 16), "AddPart \"THIRD\" ");
}

TEST(FabReader, PartAnglesAreTenthsClockwiseAndMirroredBelow) {
  struct Case {
    const char* pszAngle;
    const char* pszSide;
    const char* pszPart;
  } const kCases[] = {
      {"900", "T", "a270"}, {"900", "B", "a270"}, {"0", "T", "a0"},
      {"0", "B", "a180"},   {"-905", "T", "a90"}, {"3605", "T", "a0"},
  };
  for (const Case& c : kCases) {
    const FabImport import(kCopper + ":PACKAGES\n1,ONE,0,0,0,(PINS,(1,\"1\",0,0,T));\n:EOD\n:PARTS\n1,U1,,ONE,0,0," +
                           c.pszAngle + "," + c.pszSide + ";\n:EOD\n");
    const Lines parts = import.Only({"AddPart"});
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_NE(parts[0].find(std::string(") ") + c.pszPart + " "), std::string::npos) << parts[0];
  }
}

// Layers 1 to 3 are top copper candidates; the categories pair the single unpaired top and
// bottom layer of ASSEMBLY; MASKING has two bottom layers and stays unpaired. A bottom part
// draws its body on each top layer, so the layers it lands on show the pairs.
TEST(FabReader, PairsLayersForMirroredParts) {
  const FabImport import(
      ":LAYER_NAMES\n1,TOP,TOP,0,ELECTRICAL;\n3,TOP2,TOP,0,ELECTRICAL;\n2,BOT,BOTTOM,0,ELECTRICAL;\n"
      "10,AT,TOP,0,ASSEMBLY;\n11,AB,BOTTOM,0,ASSEMBLY;\n12,MT,TOP,0,MASKING;\n13,MB,BOTTOM,0,MASKING;\n"
      "14,MB2,BOTTOM,0,MASKING;\n15,ST,TOP,16,SILKSCREEN;\n16,SB,BOTTOM,15,SILKSCREEN;\n:EOD\n"
      ":PACKAGES\n1,BODY,0,0,0,(0,LAYER,(1,(LINE,(1,(0,0)))),0,LAYER,(3,(LINE,(1,(0,0)))),"
      "0,LAYER,(10,(LINE,(1,(0,0)))),0,LAYER,(12,(LINE,(1,(0,0)))),0,LAYER,(15,(LINE,(1,(0,0)))));\n:EOD\n"
      ":PARTS\n1,U1,,BODY,0,0,0,B;\n:EOD\n");
  const Lines expectedLayers = {
      "SetLayer L1 \"TOP\" t1 drill0 span0-0", "SetLayer L3 \"TOP2\" t0 drill0 span0-0",
      "SetLayer L2 \"BOT\" t2 drill0 span0-0", "SetLayer L10 \"AT\" t7 drill0 span0-0",
      "SetLayer L11 \"AB\" t8 drill0 span0-0", "SetLayer L12 \"MT\" t5 drill0 span0-0",
      "SetLayer L13 \"MB\" t6 drill0 span0-0", "SetLayer L14 \"MB2\" t6 drill0 span0-0",
      "SetLayer L15 \"ST\" t7 drill0 span0-0", "SetLayer L16 \"SB\" t8 drill0 span0-0",
  };
  Lines layers = import.Only({"SetLayer"});
  ASSERT_EQ(layers.size(), expectedLayers.size() + 2);
  layers.resize(expectedLayers.size());
  EXPECT_EQ(layers, expectedLayers);
  const Lines expectedLines = {
      "AddLine (0,0) (0,0) w100 L2 n-1",  "AddLine (0,0) (0,0) w100 L3 n-1",  "AddLine (0,0) (0,0) w100 L11 n-1",
      "AddLine (0,0) (0,0) w100 L12 n-1", "AddLine (0,0) (0,0) w100 L16 n-1",
  };
  EXPECT_EQ(import.Only({"AddLine"}), expectedLines);
  // A package without pins makes no part, and says nothing about it; with no part and no pad on
  // the board the design is then refused.
  EXPECT_TRUE(import.Only({"AddPart"}).empty());
  EXPECT_EQ(import.sink.Messages(), bftest::NoBoard({}, "board.fab", "FATF"));
}

TEST(FabReader, APairedCopperLayerReplacesAnUnpairedOne) {
  const FabImport import(
      ":LAYER_NAMES\n1,T1,TOP,0,ELECTRICAL;\n5,T5,TOP,6,ELECTRICAL;\n6,B6,BOTTOM,5,ELECTRICAL;\n"
      "7,T7,TOP,8,ELECTRICAL;\n:EOD\n:TEST_POINTS\n0,(0,0),T\n:EOD\n");
  const Lines expected = {
      "SetLayer L1 \"T1\" t1 drill0 span0-0",
      "SetLayer L5 \"T5\" t1 drill0 span0-0",
      "SetLayer L6 \"B6\" t2 drill0 span0-0",
      "SetLayer L7 \"T7\" t0 drill0 span0-0",
      // A test point on net number 0 is still placed, on the top copper layer now in use.
      "ReportMessage Warning: Foot no net: T @(0,0)",
      "ReportMessage Warning: No PAD on Test-Point: T @(0,0)",
      "AddPadCircle (0,0) d2000 L5 n-1 -> pad#1",
      "SetPadMaskFeature L5 pad#1 L5 pad#1",
      "AddPart \"VX_TP1\" null a0 h0 pins[pad#1:L5:1] -> part#1",
      "SetLayer L0 \"drl\" t11 drill1 span0-0",
      "SetLayer L1 \"outline\" t12 drill1 span0-0",
  };
  EXPECT_EQ(import.Only({"SetLayer L", "ReportMessage", "AddPad", "SetPad", "AddPart"}), expected);
}

// A layer of a negative number is refused, so that it cannot take the top copper's place.
TEST(FabReader, ANegativeLayerIsNoCopperLayer) {
  const FabImport import(
      ":LAYER_NAMES\n-3,X,TOP,0,ELECTRICAL;\n1,T1,TOP,0,ELECTRICAL;\n:EOD\n"
      ":TEST_POINTS\n1,(0,0),T\n:EOD\n");
  EXPECT_TRUE(HasMessage(import, "board.fab:2: Warning: Syntax error: -3,X,TOP,0,ELECTRICAL;"));
  EXPECT_EQ(import.Only({"AddPart"}), Lines{"AddPart \"VX_TP1\" null a0 h0 pins[pad#1:L1:1] -> part#1"});
}

// One package of six pins: a pin drawn as one round on the top copper, one drawn as a block
// and a circle (a custom pad) with a silkscreen line, one on an undefined pad stack, one whose
// stack names an undefined layer set and pad symbol, and two without any pad stack.
TEST(FabReader, PinGraphicsAndPadStacksMakeThePads) {
  const FabImport import(kCopper +
                         ":PAD_SYMBOLS\n1,P_ROUND,(50);\n:EOD\n:LAYER_SETS\n1,x,(1);\n:EOD\n"
                         ":PAD_STACKS\n2,x,0,N,((7,1),(1,8));\n:EOD\n"
                         ":PACKAGES\n1,P,0,0,0,(PINS,(1,\"1\",0,0,T),(2,\"2\",100,0,T),(3,\"3\",200,0,T),"
                         "(4,\"A\",(S),300,0,T),(5,\"B\",400,0,B,X),(6,\"6\",500,0,T),(7,\"C\",(S),600,0,T)),\n"
                         "(1,LAYER,(1,(ROUND,(40,0,0))),2,LAYER,(1,(BLOCK,(90,-10,110,10),CIRCLE,(5,0,100,0))),"
                         "2,LAYER,(5,(LINE,(1,(90,0),(110,0)))),3,PAD,(9,(200,0)),4,PAD,(2,(300,0)));\n:EOD\n"
                         ":PARTS\n1,U1,,P,1000,0,0,T;\n:EOD\n");
  const Lines expected = {
      "AddPadCircle (100000,0) d4000 L1 n0 -> pad#1",
      "SetPadMaskFeature L1 pad#1 L1 pad#1",
      "BeginCustomPad L1 -> 1",
      "AddCustomRect (0,0) 2000x2000 a0 e1",
      "AddCustomCircle (0,0) d1000 e1",
      "EndCustomPad -> 10",
      "AddPadDCode (110000,0) a0 m0 D10 L1 n1 -> pad#2",
      "AddLine (109000,0) (111000,0) w100 L5 n-1",
      "SetPadMaskFeature L1 pad#2 L1 pad#2",
      "ReportMessage Warning: Pad-stack can't be referred: Package 9 @(120000,0)",
      "ReportMessage Warning: Layer set can't be referred: Layer set 7",
      "ReportMessage Warning: Pad symbol can't be referred: Pad symbol 8",
      "AddPadCircle (140000,0) d2000 L2 n4 -> pad#3",
      "SetPadMaskFeature L2 pad#3 L2 pad#3",
      "AddPadCircle (150000,0) d2000 L1 n5 -> pad#4",
      "SetPadMaskFeature L1 pad#4 L1 pad#4",
      "AddPadCircle (160000,0) d2000 L1 n6 -> pad#5",
      "SetPadMaskFeature L1 pad#5 L1 pad#5",
      // Pins without a pad are left out; a suffix list joins the pin's name in brackets.
      "AddPart \"U1\" (100000,0) a0 h0 pins[pad#1:L1:1:1 pad#2:L1:2:2 pad#3:L2:3:B pad#4:L1:4:6 pad#5:L1:5:C(S)] -> "
      "part#1",
  };
  EXPECT_EQ(import.Only({"Add", "SetPad", "BeginCustom", "EndCustom", "ReportMessage"}), expected);
}

// A pin's PAD points follow the pad stack number, or come as one list of points after it, as the
// board export writes them; either way the pad moves to the first point.
TEST(FabReader, PadPointsComeFlatOrAsOneList) {
  for (const char* pszPad : {"(1,PAD,(1,(200,0),(300,0)))", "(1,PAD (1 ((200,0),(300,0))))"}) {
    SCOPED_TRACE(pszPad);
    const FabImport import(kCopper +
                           ":PAD_SYMBOLS\n1,P_ROUND,(50);\n:EOD\n:LAYER_SETS\n1,x,(1);\n:EOD\n"
                           ":PAD_STACKS\n1,x,0,N,((1,1));\n:EOD\n"
                           ":PACKAGES\n1,P,0,0,0,(PINS,(1,\"1\",0,0,T),(2,\"2\",100,0,T)),\n" +
                           pszPad + ";\n:EOD\n:PARTS\n1,U1,,P,1000,0,0,T;\n:EOD\n");
    EXPECT_EQ(import.Only({"AddPadCircle", "ReportError"}),
              (Lines{"AddPadCircle (120000,0) d5000 L1 n0 -> pad#1", "AddPadCircle (110000,0) d2000 L1 n1 -> pad#2"}));
  }
}

// A pin drawn on the top copper keeps that drawing as its pad there; its pad stack adds the
// pads of the other layers only.
TEST(FabReader, APinsDrawingOnALayerStandsForItsStackSymbolThere) {
  const FabImport import(kCopper +
                         ":PAD_SYMBOLS\n1,P_ROUND,(50);\n:EOD\n:LAYER_SETS\n1,x,(1,2);\n:EOD\n"
                         ":PAD_STACKS\n1,x,0,N,((1,1));\n:EOD\n"
                         ":PACKAGES\n1,P,0,0,0,(PINS,(1,\"1\",0,0,T)),\n"
                         "(1,PAD,(1,(0,0)),1,LAYER,(1,(BLOCK,(-40,-25,40,25))));\n:EOD\n"
                         ":PARTS\n1,U1,,P,1000,0,0,T;\n:EOD\n");
  EXPECT_EQ(import.Only({"AddPad", "AddPart"}),
            (Lines{"AddPadRect (100000,0) 8000x5000 a0 L1 n0 -> pad#1", "AddPadCircle (100000,0) d5000 L2 n0 -> pad#2",
                   "AddPart \"U1\" (100000,0) a0 h0 pins[pad#1:L1:1:1] -> part#1"}));
}

TEST(FabReader, FontsAreLookedUpAndReported) {
  const FabImport import(
      ":FONTS\n1,F,10,0,0,0;\n1,F,20,0,0,0;\n2,F,0,0,0,0;\n:EOD\n"
      ":LAYERS\n1,LAYER,(1,(TEXT,(0,0,0,CENTER,0,X,a),TEXT,(0,0,0,CENTER,0,X,b),TEXT,(5,0,0,CENTER,0,X,c),"
      "TEXT,(5,0,0,CENTER,0,X,d),TEXT,(1,0,0,TOP_RIGHT,0,X,e),TEXT,(2,0,0,CENTER_LEFT,45,X,f)));\n:EOD\n");
  const Lines expected = {
      "ReportMessage Warning: Font can't be referred: Font 0",
      "ReportMessage Warning: Font can't be referred: Font 0",
      "ReportMessage Warning: Font can't be referred: Font 5",
      // A later font record replaces the height; a height below 1 draws 0.05 inch high.
      "AddText \"e\" (0,0) h2000 w200 a0 m0 j2,2 L1",
      "AddText \"f\" (0,0) h5000 w500 a315 m0 j0,1 L1",
  };
  EXPECT_EQ(import.Only({"ReportMessage", "AddText"}), bftest::NoBoard(expected, "board.fab", "FATF"));
}

// The free pad lies at (100,100) mil; the first test point misses it by one board unit, the
// second names the pin of a one-pin package, the third names a negative pin.
TEST(FabReader, TestPointsAttachExactlyOrStandAlone) {
  const FabImport import(kCopper +
                         ":PAD_SYMBOLS\n1,P_ROUND,(50);\n:EOD\n:LAYER_SETS\n1,x,(1);\n:EOD\n"
                         ":PAD_STACKS\n1,x,0,N,((1,1));\n:EOD\n:PADS\n1,1,((100,100));\n:EOD\n"
                         ":PACKAGES\n1,ONE,0,0,0,(PINS,(1,\"1\",0,0,T)),(1,PAD,(1,(0,0)));\n:EOD\n"
                         ":PARTS\n1,J1,,ONE,500,500,0,T;\n:EOD\n"
                         ":TEST_POINTS\n1,(100,100.01),T\n1,(500,500),T,1,1;\n1,(0,0),B,1,-3;\n:EOD\n");
  const Lines expected = {
      "ReportMessage Warning: No PAD on Test-Point: T @(10000,10001)",
      "ReportMessage Warning: No PAD on Test-Point: B @(0,0)",
      // J1's pin has no net: it takes the first unconnected one.
      "AddPadCircle (50000,50000) d5000 L1 n0 -> pad#1",
      "SetPadMaskFeature L1 pad#1 L1 pad#1",
      "AddPart \"J1\" (50000,50000) a0 h0 pins[pad#1:L1:1:1] -> part#1",
      // The free pad is no test point: no mask opening of its own.
      "AddPadCircle (10000,10000) d5000 L1 n0 -> pad#2",
      "AddPadCircle (10000,10001) d2000 L1 n0 -> pad#3",
      "SetPadMaskFeature L1 pad#3 L1 pad#3",
      "AddPart \"VX_TP1\" null a0 h0 pins[pad#3:L1:1] -> part#2",
      "AddPadCircle (0,0) d2000 L2 n0 -> pad#4",
      "SetPadMaskFeature L2 pad#4 L2 pad#4",
      "AddPart \"VX_TP2\" null a0 h0 pins[pad#4:L2:1] -> part#3",
  };
  EXPECT_EQ(import.Only({"ReportMessage", "AddPad", "SetPad", "AddPart"}), expected);
}

// A test point whose pad the sink did not make (here on the layer of a file without copper layers)
// becomes no test-point part without a pin.
TEST(FabReader, ATestPointWithoutAPadMakesNoPart) {
  const FabImport import(
      ":PAD_SYMBOLS\n1,P_ROUND,(50);\n:EOD\n:LAYER_SETS\n1,x,(-1);\n:EOD\n"
      ":PAD_STACKS\n1,x,0,N,((1,1));\n:EOD\n:PADS\n1,1,((100,100));\n:EOD\n"
      ":TEST_POINTS\n1,(100,100),T\n:EOD\n");
  EXPECT_EQ(import.Only({"AddPad", "AddPart"}), Lines{"AddPadCircle (10000,10000) d5000 L-1 n0 -> null"});
}

TEST(FabReader, AStopEndsReadingAndBuildsNothing) {
  const FabImport import(kFabBoard, 3);
  EXPECT_FALSE(import.bResult);
  EXPECT_TRUE(import.Only({"SetNetCount", "AddPart", "AddPad"}).empty());
  EXPECT_TRUE(HasMessage(import, "Error: User to stop"));
}

TEST(FabReader, DamagedFilesEndCleanly) {
  // Every cut of the board, and the board with a structural character put in many places: each is
  // read, or, where nothing of it makes a board, refused in a last line that names it (with the
  // reader's first remark on it, where it made one).
  const auto endsCleanly = [](const FabImport& import) {
    const Lines messages = import.sink.Messages();
    return import.bResult == TRUE ||
           (!messages.empty() &&
            (messages.back().ends_with("board.fab holds no FATF design") ||
             messages.back().find("board.fab holds no FATF design; the first remark: ") != std::string::npos ||
             messages.back().ends_with("board.fab holds no design")));
  };
  EXPECT_FALSE(FabImport("").bResult);
  for (size_t n = 0; n < kFabBoard.size(); n += 11) EXPECT_TRUE(endsCleanly(FabImport(kFabBoard.substr(0, n)))) << n;
  for (size_t n = 0; n < kFabBoard.size(); n += 23) {
    for (char c : {'(', ')', ',', ';', '"'}) {
      std::string sDamaged = kFabBoard;
      sDamaged[n] = c;
      EXPECT_TRUE(endsCleanly(FabImport(sDamaged))) << n << c;
    }
  }
  // Deep nesting fails the record without recursing per character.
  const FabImport deep(":LAYERS\n" + std::string(100000, '(') + ";\n:EOD\n");
  EXPECT_EQ(deep.sink.Messages().size(), 1u);
}

// A few KB that place a package of twenty pins, each with pads on fifty layers, many times: the
// read budget is charged what each part's build makes as its line is read, so a file past it is
// refused at the part that spends it, before anything is built; a budget of exactly what the
// build makes builds every part.
TEST(FabReader, PartsAreChargedAsTheirLinesAreRead) {
  constexpr int kLayers = 50;
  constexpr int kPins = 20;
  constexpr int kPlaced = 40;
  // The part, and each pin's pads, drill hole, place in the part and own net.
  constexpr size_t kCost = kRecordItems + kPins * (kLayers + 1 + 2 * kRecordItems);
  constexpr size_t kShape = 1;  // the package shape, with the first part
  std::string sFile =
      ":UNITS =1/1000 INCH;\n" + kCopper + ":PAD_SYMBOLS\n1,P_ROUND,(20);\n:EOD\n:LAYER_SETS\n1,\"all\",(1";
  for (int i = 2; i <= kLayers; ++i) sFile += "," + std::to_string(i);
  sFile += ");\n:EOD\n:PAD_STACKS\n1,\"thru\",10,P,((1,1));\n:EOD\n:PACKAGES\n1,BIG,0,0,0,(PINS";
  std::string sPads;
  for (int i = 1; i <= kPins; ++i) {
    const std::string sPin = std::to_string(i);
    const std::string sX = std::to_string(i * 100);
    sFile += ",(" + sPin + ",\"" + sPin + "\"," + sX + ",0,T)";
    sPads += std::string(i > 1 ? "," : "") + sPin + ",PAD,(1,(" + sX + ",0))";
  }
  sFile += "),(" + sPads + ");\n:EOD\n:PARTS\n";
  const int nFirstPart = static_cast<int>(std::count(sFile.begin(), sFile.end(), '\n')) + 1;
  for (int i = 1; i <= kPlaced; ++i)
    sFile += std::to_string(i) + ",U" + std::to_string(i) + ",,BIG," + std::to_string(i * 3000) + ",0,0,T;\n";
  sFile += ":EOD\n";
  const bftest::CTempFile placed(sFile, "placed.fab");
  bftest::ExpectBudgetRead(bftest::WithBudget<CFabReader>(&CFabReader::Import), {placed.Path(), "placed.fab", kPlaced},
                           {{5 * kCost + kShape, nFirstPart + 5},
                            {kPlaced * kCost + kShape - 1, nFirstPart + kPlaced - 1},
                            {kPlaced * kCost + kShape, 0}});
  const FabImport whole(sFile);
  EXPECT_TRUE(whole.bResult);
  EXPECT_EQ(whole.Only({"AddPadCircle"}).size(), kPlaced * kPins * static_cast<size_t>(kLayers));
  EXPECT_EQ(whole.Only({"AddPart"}).size(), static_cast<size_t>(kPlaced));
}

TEST(FabReader, TheImportObjectRunsTheReader) {
  CBoardfeedImpl::ResetEnabledFormats();
  CQvRef<IBoardfeed> feed(CreateIBoardfeed());
  feed->ImportFab(nullptr);
  bftest::CTempFile file("x\n" + kFabBoard, "board.fab");
  vx::test::Prompts().ExpectFileOpen(file.Path());
  CRecordingSink sink;
  EXPECT_TRUE(feed->ImportFab(&sink));
  EXPECT_EQ(sink.LinesOf("SetNetCount"), Lines{"SetNetCount 4"});
  // ":FABMASTER" on the second line is recognised by the automatic import.
  vx::test::Prompts().ExpectFileOpen(file.Path());
  CRecordingSink autoSink;
  int nFormat = -1;
  EXPECT_TRUE(feed->ImportAuto(&autoSink, &nFormat));
  EXPECT_EQ(nFormat, 1);
  EXPECT_EQ(autoSink.LinesOf("SetNetCount"), Lines{"SetNetCount 4"});
}

}  // namespace
