// The ACCEL reader against the recording sink: a small board written by hand with the whole call
// log it must give (derived from the format's rules), the same board with other line ends, the
// components that come out without pins, names or patterns, pattern aliases, format errors, user
// stops, damaged values and files that are no design at all.
#include "accel/AccelReader.h"

#include "ReadBudget.h"
#include "RecordingSink.h"
#include "TestFiles.h"
#include "import/CadReaders.h"

#include <datainput/InputBudget.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

/// The file read into a new recording sink, with the reader's answer and the file's path.
struct AccelImport : bftest::CReaderRun {
  AccelImport(const std::string& sContent, int nCancelAtPoll = 0)
      : CReaderRun(sContent, "board.pcb", ImportAccel, nCancelAtPoll) {}
  /// Every line but the progress position, which follows only the file length.
  Lines Calls() const {
    Lines calls;
    for (const std::string& sLine : sink.Lines()) {
      if (sLine.rfind("SetProgressPos", 0) != 0) calls.push_back(sLine);
    }
    return calls;
  }
};

std::string WithLineEnds(std::string s, const char* pszEnd) {
  std::string out;
  for (char ch : s) {
    if (ch == '\n')
      out += pszEnd;
    else
      out += ch;
  }
  return out;
}

// A through-hole style with shapes on top, bottom and an inner layer (and one on a layer type
// only, which is not placed); a two-pad pattern with silkscreen graphics; its definition names
// the pins B10 and A1; one net joins R1's B10 and R2's A1; R2 is turned and flipped.
const std::string kBoard = R"(ACCEL_ASCII "board.pcb"

(asciiHeader
  (asciiVersion 3 0)
  (fileUnits Mil)
)

(library "lib"
  (padStyleDef "thru"
    (holeDiam 30)
    (padShape (layerNumRef 1) (padShapeType Ellipse) (shapeWidth 60) (shapeHeight 60))
    (padShape (layerNumRef 2) (padShapeType Rect) (shapeWidth 60) (shapeHeight 40))
    (padShape (layerNumRef 3) (padShapeType Oval) (shapeWidth 50) (shapeHeight 70))
    (padShape (layerType Signal) (padShapeType Ellipse) (shapeWidth 60) (shapeHeight 60))
  )
  (viaStyleDef "v"
    (holeDiam 10)
    (viaShape (layerNumRef 1) (viaShapeType Ellipse) (shapeWidth 20) (shapeHeight 20))
  )
  (patternDefExtended "dip2"
    (originalName "dip2")
    (patternGraphicsDef
      (multiLayer
        (pad (padNum 1) (padStyleRef "thru") (pt 0 0))
        (pad (padNum 2) (padStyleRef "thru") (pt 100 0) (rotation 90))
      )
      (layerContents (layerNumRef 6)
        (line (pt -50 -50) (pt 150 -50) (width 0))
        (arc (pt 50 0) (radius 20) (startAngle 10) (sweepAngle 90) (width 5))
      )
    )
  )
  (compDef "resdef"
    (attachedPattern (patternNum 1) (patternName "dip2")
      (padPinMap (padNum 1) (compPinRef "B10") (padNum 2) (compPinRef "A1"))
    )
  )
)

(netlist "nets"
  (compInst "R1" (compRef "resdef") (compValue "10k"))
  (compInst "R2" (compRef "resdef") (compValue "22k"))
  (net "GND" (node "R1" "B10") (node "R2" "A1"))
)

(pcbDesign "board"
  (pcbDesignHeader (solderSwell 2))
  (layerDef "Top" (layerNum 1) (layerType Signal))
  (layerDef "Bottom" (layerNum 2) (layerType Signal))
  (layerDef "Inner" (layerNum 3) (layerType Signal))
  (layerDef "Top Silk" (layerNum 6) (layerType NonSignal))
  (layerDef "Bot Silk" (layerNum 7) (layerType NonSignal))
  (layerDef "Top Mask" (layerNum 8) (layerType NonSignal))
  (multiLayer
    (via (viaStyleRef "v") (pt 500 500) (netNameRef "GND"))
    (pattern (patternRef "dip2") (refDesRef "R1") (pt 1000 1000) (rotation 0))
    (pattern (patternRef "dip2") (refDesRef "R2") (pt 2000 1000) (rotation 90) (isFlipped True))
  )
  (layerContents (layerNumRef 1)
    (line (pt 0 0) (pt 100 0) (pt 100 100) (width 8) (netNameRef "GND"))
    (copperPour95 (pcbPoly (pt 0 0) (pt 10 0) (pt 10 10) (netNameRef "GND")) (netNameRef "VCC")
      (island (islandOutline (pt 0 0) (pt 1000 0) (pt 1000 1000))
        (cutout (cutoutOutline (pt 10 10) (pt 20 10) (pt 20 20)))
        (cutout (cutoutOutline (pt 30 30) (pt 40 30) (pt 40 40)))
      )
    )
  )
)
)";

// Mils are 100 board units; the solder swell of 2 mil grows mask copies by 400. Top mask is
// declared, bottom mask is not. Nets: gnd 0 from the netlist; R1's A1 and R2's B10 have no node
// and get nc_1 and nc_2; the pour's vcc comes last.
const Lines kBoardCalls = {
    "SetLayer L1 \"top\" t1 drill0 span0-0",
    "SetLayer L2 \"bottom\" t2 drill0 span0-0",
    "SetLayer L3 \"inner\" t3 drill0 span0-0",
    "SetLayer L6 \"top silk\" t7 drill0 span0-0",
    "SetLayer L7 \"bot silk\" t8 drill0 span0-0",
    "SetLayer L8 \"top mask\" t5 drill0 span0-0",
    // The free via: pad, hole, mask copy, opening, drill.
    "AddPadCircle (50000,50000) d2000 L1 n0 -> pad#1",
    "SetPadHole L1 pad#1 (50000,50000) d1000 plated1",
    "AddPadCircle (50000,50000) d2400 L8 n-1 -> pad#2",
    "SetPadMaskOpening L1 pad#1 null",
    "AddDrlHole (50000,50000) d1000 L0 n0",
    // R1, unturned: pad 1 (B10, on gnd) and pad 2 (A1, nc_1) turned by its own 90.
    "AddPadCircle (100000,100000) d6000 L1 n0 -> pad#3",
    "SetPadHole L1 pad#3 (100000,100000) d3000 plated1",
    "AddPadCircle (100000,100000) d6400 L8 n-1 -> pad#4",
    "SetPadMaskOpening L1 pad#3 null",
    "AddPadRect (100000,100000) 6000x4000 a0 L2 n0 -> pad#5",
    "SetPadHole L2 pad#5 (100000,100000) d3000 plated1",
    "SetPadMaskOpening L2 pad#5 null",
    "AddPadOblong (100000,100000) 5000x7000 a0 L3 n0 -> pad#6",
    "AddDrlHole (100000,100000) d3000 L0 n0",
    "AddPadCircle (110000,100000) d6000 L1 n1 -> pad#7",
    "SetPadHole L1 pad#7 (110000,100000) d3000 plated1",
    "AddPadCircle (110000,100000) d6400 L8 n-1 -> pad#8",
    "SetPadMaskOpening L1 pad#7 null",
    "AddPadRect (110000,100000) 6000x4000 a90 L2 n1 -> pad#9",
    "SetPadHole L2 pad#9 (110000,100000) d3000 plated1",
    "SetPadMaskOpening L2 pad#9 null",
    "AddPadOblong (110000,100000) 5000x7000 a90 L3 n1 -> pad#10",
    "AddDrlHole (110000,100000) d3000 L0 n1",
    // Ball-grid pin names: rows a (rank 0) and b (rank 1), largest column 10.
    "AddPart \"r1\" (100000,100000) a0 h0 pins[pad#3:L1:20:b10 pad#7:L1:1:a1] -> part#1",
    "SetPartInfo part#1 \"10k\" \"dip2\" \"\" \"\"",
    "AddLine (95000,95000) (115000,95000) w0 L6 n-1",
    "AddArc (105000,100000) r2000 a10 s90 w500 L6 n-1",
    // R2, turned by 90 and flipped: top and bottom swap, the pins are the bottom pads, and
    // only the top pads (now the rectangles) get mask copies.
    "AddPadCircle (200000,100000) d6000 L2 n2 -> pad#11",
    "SetPadHole L2 pad#11 (200000,100000) d3000 plated1",
    "SetPadMaskOpening L2 pad#11 null",
    "AddPadRect (200000,100000) 6000x4000 a90 L1 n2 -> pad#12",
    "SetPadHole L1 pad#12 (200000,100000) d3000 plated1",
    "AddPadRect (200000,100000) 6400x4400 a90 L8 n-1 -> pad#13",
    "SetPadMaskOpening L1 pad#12 null",
    "AddPadOblong (200000,100000) 5000x7000 a90 L3 n2 -> pad#14",
    "AddDrlHole (200000,100000) d3000 L0 n2",
    "AddPadCircle (200000,110000) d6000 L2 n0 -> pad#15",
    "SetPadHole L2 pad#15 (200000,110000) d3000 plated1",
    "SetPadMaskOpening L2 pad#15 null",
    "AddPadRect (200000,110000) 6000x4000 a180 L1 n0 -> pad#16",
    "SetPadHole L1 pad#16 (200000,110000) d3000 plated1",
    "AddPadRect (200000,110000) 6400x4400 a180 L8 n-1 -> pad#17",
    "SetPadMaskOpening L1 pad#16 null",
    "AddPadOblong (200000,110000) 5000x7000 a180 L3 n0 -> pad#18",
    "AddDrlHole (200000,110000) d3000 L0 n0",
    "AddPart \"r2\" (200000,100000) a90 h0 pins[pad#11:L2:20:b10 pad#15:L2:1:a1] -> part#2",
    "SetPartInfo part#2 \"22k\" \"dip2\" \"\" \"\"",
    // Its silkscreen goes to the bottom silk; the arc starts at 180 - (90 + 10) and runs back.
    "AddLine (195000,95000) (195000,115000) w0 L7 n-1",
    "AddArc (200000,105000) r2000 a80 s-90 w500 L7 n-1",
    // The free graphics: a track of two segments and a pour island with two cut-outs.
    "AddLine (0,0) (10000,0) w800 L1 n0",
    "AddLine (10000,0) (10000,10000) w800 L1 n0",
    "AddSurface [(0,0) (100000,0) (100000,100000)] w0 L1 n3",
    "AddSurfaceHole [(1000,1000) (2000,1000) (2000,2000)] L1 -> 1",
    "AddSurfaceHole [(3000,3000) (4000,3000) (4000,4000)] L1 -> 1",
    // At the end: nets, the one body shape of dip2 from R1's placement, the drill layer.
    "SetNetName 0 \"gnd\"",
    "SetNetName 1 \"nc_1\"",
    "SetNetName 2 \"nc_2\"",
    "SetNetName 3 \"vcc\"",
    "SetNetCount 4",
    "BeginPartShape",
    "AddPartShapeLine (-5000,-5000) (15000,-5000) w100 S0",
    "AddPartShapeArcSweep (5000,0) r2000 a10 s90 w500 S0",
    "PlacePartShape part#1 a0 m0",
    "CreatePackageShape \"dip2\" a0 m0 -> 0",
    "SetPartPackage part#1 0",
    "SetPartPackage part#2 0",
    "SetLayer L0 \"drl\" t11 drill1 span0-0",
};

TEST(AccelReader, BoardGivesTheWholeCallLogWithAnyLineEnds) {
  for (const char* pszEnd : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(pszEnd)));
    AccelImport import(WithLineEnds(kBoard, pszEnd));
    EXPECT_TRUE(import.bResult);
    EXPECT_EQ(import.Calls(), kBoardCalls);
  }
}

// Components that give no part, or a part without its netlist names, and the arc of a pattern
// placed turned by 30 and flipped. No file units: plain numbers are mils.
TEST(AccelReader, ComponentsWithoutPinsNamesOrPatterns) {
  AccelImport import(R"(ACCEL_ASCII "parts.pcb"
(library "lib"
  (padStyleDef "smdbot" (padShape (layerNumRef 2) (padShapeType Rect) (shapeWidth 20) (shapeHeight 30)))
  (padStyleDef "plane"
    (padShape (layerNumRef 1) (padShapeType Thrm2_90) (outsideDiam 80) (insideDiam 60) (spokeWidth 10)))
  (patternDef "smd1" (multiLayer (pad (padNum 1) (padStyleRef "smdbot") (pt 0 0))))
  (patternDef "therm" (multiLayer (pad (padNum 1) (padStyleRef "plane") (pt 0 0))))
  (patternDef "arc"
    (layerContents (layerNumRef 6) (arc (pt 0 0) (radius 10) (startAngle 10) (sweepAngle 90) (width 1))))
  (compDef "one" (attachedPattern (padPinMap (padNum 1) (compPinRef "x") (padNum 1) (compPinRef "1"))))
)
(netlist "n"
  (compInst "U1" (compRef "one"))
  (compInst "U2" (compRef "one"))
  (compInst "U4" (compRef "nodef"))
)
(pcbDesign "b"
  (layerDef "Top" (layerNum 1)) (layerDef "Bottom" (layerNum 2))
  (layerDef "Top Silk" (layerNum 6)) (layerDef "Bot Silk" (layerNum 7))
  (multiLayer
    (pad (padStyleRef "nostyle") (pt 0 0))
    (pad (padStyleRef "nostyle") (pt 1 0))
    (pattern (patternRef "smd1") (refDesRef "U1") (pt 100 100))
    (pattern (patternRef "therm") (refDesRef "U2") (pt 200 100))
    (pattern (patternRef "missing") (refDesRef "U3") (pt 300 100) (isFlipped True))
    (pattern (patternRef "smd1") (refDesRef "U4") (pt 400 100))
    (pattern (patternRef "arc") (refDesRef "U5") (pt 0 0) (rotation 30) (isFlipped True))
  )
)
)");
  EXPECT_TRUE(import.bResult);
  EXPECT_EQ(import.sink.Messages(), (Lines{
                                        "Warning: PadStyleDef can't be referred: nostyle",
                                        "Error: Component be ignored: u2[T] @(20000,10000)",
                                        "Warning: Package can't be referred: missing",
                                        "Error: Component be ignored: u3[B] @(30000,10000)",
                                        "Warning: CompRef can't be referred: nodef",
                                        "Error: Foot no net: u4 @(40000,10000)",
                                        "Warning: CompInst can't be referred: u5",
                                        "Error: Foot no net: u5 @(0,0)",
                                    }));
  // A pad only on the bottom of an unflipped component is still its pin, on the bottom. The
  // second pin name of pad 1 replaced the first; u4 has no definition, so no name and no
  // number rule: its pin keeps number 1.
  EXPECT_EQ(import.sink.LinesOf("AddPart "), (Lines{"AddPart \"u1\" (10000,10000) a0 h0 pins[pad#1:L2:1:1] -> part#1",
                                                    "AddPart \"u4\" (40000,10000) a0 h0 pins[pad#2:L2:1:] -> part#2"}));
  EXPECT_EQ(import.sink.LinesOf("AddPadThermal "), (Lines{"AddPadThermal (20000,10000) o8000 i6000 g1000 a0 L1 n1"}));
  // Every pin without a netlist node has a net of its own.
  EXPECT_EQ(import.sink.LinesOf("SetNetName "),
            (Lines{"SetNetName 0 \"nc_0\"", "SetNetName 1 \"nc_1\"", "SetNetName 2 \"nc_2\""}));
  EXPECT_EQ(import.sink.LinesOf("AddArc "), (Lines{"AddArc (0,0) r1000 a140 s-90 w100 L7 n-1"}));
  EXPECT_EQ(import.sink.LinesOf("CreatePackageShape "), (Lines{"CreatePackageShape \"smd1\" a0 m0 -> 0"}));
}

// A pattern with the original name and pads of an earlier one is its alias: their parts share
// the first pattern's body shape, while each part keeps the pattern name it was placed with.
TEST(AccelReader, PatternAliasesShareTheFirstPatternsShape) {
  AccelImport import(R"(ACCEL_ASCII
(library
  (padStyleDef "p" (padShape (layerNumRef 1) (padShapeType Ellipse) (shapeWidth 10) (shapeHeight 10)))
  (patternDefExtended "a" (originalName "o") (patternGraphicsDef
    (multiLayer (pad (padNum 1) (padStyleRef "p") (pt 0 0)) (pad (padNum 2) (padStyleRef "p") (pt 50 0)))
    (layerContents (layerNumRef 6) (line (pt 0 0) (pt 50 0) (width 2)))))
  (patternDefExtended "b" (originalName "o") (patternGraphicsDef
    (multiLayer (pad (padNum 1) (padStyleRef "p") (pt 0 0)) (pad (padNum 2) (padStyleRef "p") (pt 50 0)))
    (layerContents (layerNumRef 6) (line (pt 0 0) (pt 0 50) (width 2)))))
  (patternDefExtended "c" (originalName "o") (patternGraphicsDef
    (multiLayer (pad (padNum 1) (padStyleRef "p") (pt 0 0)) (pad (padNum 2) (padStyleRef "p") (pt 60 0)))))
)
(pcbDesign (layerDef "Top" (layerNum 1)) (layerDef "Bottom" (layerNum 2))
  (multiLayer
    (pattern (patternRef "b") (refDesRef "U1") (pt 100 0) (rotation 90) (isFlipped True))
    (pattern (patternRef "a") (refDesRef "U2") (pt 200 0))
    (pattern (patternRef "c") (refDesRef "U3") (pt 300 0))))
)");
  EXPECT_TRUE(import.bResult);
  EXPECT_EQ(import.sink.LinesOf("SetPartInfo "),
            (Lines{"SetPartInfo part#1 \"\" \"b\" \"\" \"\"", "SetPartInfo part#2 \"\" \"a\" \"\" \"\"",
                   "SetPartInfo part#3 \"\" \"c\" \"\" \"\""}));
  // U1 was drawn with a's graphics (a horizontal line, turned and flipped onto layer 6, as no
  // silk pair is declared).
  EXPECT_EQ(import.sink.LinesOf("AddLine "),
            (Lines{"AddLine (10000,0) (10000,5000) w200 L6 n-1", "AddLine (20000,0) (25000,0) w200 L6 n-1"}));
  const std::string sTail = import.sink.Text().substr(import.sink.Text().find("BeginPartShape"));
  EXPECT_EQ(sTail,
            "BeginPartShape\n"
            "AddPartShapeLine (0,0) (5000,0) w200 S0\n"
            "PlacePartShape part#1 a90 m1\n"
            "CreatePackageShape \"a\" a0 m0 -> 0\n"
            "SetPartPackage part#1 0\n"
            "SetPartPackage part#2 0\n"
            "BeginPartShape\n"
            "PlacePartShape part#3 a0 m0\n"
            "CreatePackageShape \"c\" a0 m0 -> 1\n"
            "SetPartPackage part#3 1\n"
            "SetLayer L0 \"drl\" t11 drill1 span0-0\n");
}

// Keywords in any case, every shape type of a style, and words the reader does not know: each
// unknown unit and shape type is reported once, a shape type as a syntax error with its line.
TEST(AccelReader, ShapeTypesAndUnknownWords) {
  AccelImport import(R"(ACCEL_ASCII
(asciiHeader (fileUnits Furlong))
(library
  (padStyleDef "t"
    (padShape (layerNumRef 1) (padShapeType Thrm2_90) (outsideDiam 8) (insideDiam 6) (spokeWidth 1))
    (padShape (layerNumRef 1) (padShapeType Octagon) (shapeWidth 10) (shapeHeight 10))
    (padShape (layerNumRef 1) (padShapeType Octagon) (shapeWidth 12) (shapeHeight 12))
    (padShape (layerNumRef 1) (padShapeType Target) (shapeWidth 24) (shapeHeight 24) (rotation 15))
    (padShape (layerNumRef 1) (padShapeType Polygon) (shapeOutline (pt 0 0) (pt 1 0) (pt 0 1)))
    (padShape (layerNumRef 1) (padShapeType Ellipse) (shapeWidth 2qq) (shapeHeight 3qq))
    (PADSHAPE (LAYERNUMREF 1) (PadShapeType MtHole) (ShapeWidth 4) (shapeheight 4))
    (padShape (layerNumRef 1) (padShapeType Ellipse) (shapeWidth 0) (shapeHeight 4))))
(pcbDesign (multiLayer (pad (padStyleRef "t") (pt 1 1) (rotation 30))))
)");
  EXPECT_TRUE(import.bResult);
  EXPECT_EQ(import.sink.Messages(), (Lines{"Error: Unknown unit: furlong",
                                           "board.pcb:6: Warning: Syntax error: octagon", "Error: Unknown unit: qq"}));
  const Lines expected = {
      "AddPadThermal (100,100) o800 i600 g100 a30 L1 n-1",
      "AddPadRect (100,100) 1000x1000 a30 L1 n-1 -> pad#1",
      "AddPadRect (100,100) 1200x1200 a30 L1 n-1 -> pad#2",
      // A target: a ring of radius 1100 drawn 200 wide, a cross of 1.5 radii each way.
      "BeginCustomPad L1 -> 1",
      "AddCustomArc (0,0) r1100 a0 s360 w200 e1",
      "AddCustomLine (1800,0) (-1800,0) w200 e1",
      "AddCustomLine (0,1800) (0,-1800) w200 e1",
      "EndCustomPad -> 10",
      "AddPadDCode (100,100) a45 m0 D10 L1 n-1 -> pad#3",
      "BeginCustomPad L1 -> 1",
      "AddCustomPolygon [(0,0) (100,0) (0,100)] e1",
      "EndCustomPad -> 11",
      "AddPadDCode (100,100) a30 m0 D11 L1 n-1 -> pad#4",
      "AddPadOblong (100,100) 2x3 a30 L1 n-1 -> pad#5",
      "AddPadCircle (100,100) d400 L1 n-1 -> pad#6",
      "SetNetCount 0",
      "SetLayer L0 \"drl\" t11 drill1 span0-0",
  };
  Lines calls = import.Calls();
  calls.erase(
      std::remove_if(calls.begin(), calls.end(), [](const std::string& s) { return s.rfind("ReportMessage", 0) == 0; }),
      calls.end());
  EXPECT_EQ(calls, expected);
}

// A damaged value rejects its item with a syntax error naming the line; the rest is read.
TEST(AccelReader, DamagedValuesRejectTheirItem) {
  AccelImport import(R"(ACCEL_ASCII
(pcbDesign
  (layerContents (layerNumRef 1)
    (line (pt 0 0) (pt 1e400 0) (pt 10 10) (width 1.2.3))
    (line (pt 21474837 0) (pt 0 0))
    (arc (pt 0 0) (radius 5) (startAngle inf) (sweepAngle 1e300))
  )
  (layerContents (layerNumRef 99999999999) (line (pt 0 0) (pt 1 1)))
)
)");
  EXPECT_FALSE(import.bResult);  // lines alone: no board
  EXPECT_EQ(import.sink.Messages(), bftest::NoBoard(
                                        {
                                            "board.pcb:4: Warning: Syntax error: pt 1e400 0",
                                            "board.pcb:4: Warning: Syntax error: width 1.2.3",
                                            "board.pcb:5: Warning: Syntax error: pt 21474837 0",
                                            "board.pcb:6: Warning: Syntax error: startangle inf",
                                            "board.pcb:6: Warning: Syntax error: sweepangle 1e300",
                                            "board.pcb:8: Warning: Syntax error: layernumref 99999999999",
                                        },
                                        "board.pcb", "ACCEL"));
  EXPECT_EQ(import.sink.LinesOf("AddLine "),
            (Lines{"AddLine (0,0) (1000,1000) w0 L1 n-1", "AddLine (0,0) (100,100) w0 L-1 n-1"}));
  EXPECT_EQ(import.sink.LinesOf("AddArc "), (Lines{"AddArc (0,0) r500 a0 s0 w0 L1 n-1"}));
}

// A structure error ends the walk: the row and the path are logged, the answer is FALSE, and
// A placement's rotation may be written with decimals (P-CAD writes "90.0"); one whose place or
// rotation holds no number, or whose place is not given or holds one number, stays off the
// board, named with its line.
TEST(AccelReader, PlacementsWithoutANumberAreRefused) {
  AccelImport import(R"(ACCEL_ASCII "parts.pcb"
(library "lib"
  (padStyleDef "smd" (padShape (layerNumRef 1) (padShapeType Rect) (shapeWidth 20) (shapeHeight 30)))
  (patternDef "p" (multiLayer (pad (padNum 1) (padStyleRef "smd") (pt 0 0))))
)
(pcbDesign "b"
  (layerDef "Top" (layerNum 1)) (layerDef "Bottom" (layerNum 2))
  (multiLayer
    (pattern (patternRef "p") (refDesRef "U1") (pt 100 100) (rotation 90.0))
    (pattern (patternRef "p") (refDesRef "U2") (pt 200 100) (rotation 45deg))
    (pattern (patternRef "p") (refDesRef "U3") (pt 1.2.3 100))
    (pattern (patternRef "p") (refDesRef "U4") (pt 300 100) (rotation N/A))
    (pattern (patternRef "p") (refDesRef "U5") (rotation 90))
    (pattern (patternRef "p") (refDesRef "U6") (pt 400))
  )
)
)");
  EXPECT_TRUE(import.bResult);
  EXPECT_EQ(import.sink.Messages(), (Lines{
                                        "board.pcb:10: Warning: Syntax error: rotation 45deg",
                                        "board.pcb:10: Error: Component be ignored: u2",
                                        "board.pcb:11: Warning: Syntax error: pt 1.2.3 100",
                                        "board.pcb:11: Error: Component be ignored: u3",
                                        "board.pcb:12: Warning: Syntax error: rotation n/a",
                                        "board.pcb:12: Error: Component be ignored: u4",
                                        "board.pcb:13: Error: Component be ignored: u5",
                                        "board.pcb:14: Error: Component be ignored: u6",
                                        "Warning: CompInst can't be referred: u1",
                                        "Error: Foot no net: u1 @(10000,10000)",
                                    }));
  const Lines parts = import.sink.LinesOf("AddPart ");
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].rfind("AddPart \"u1\" (10000,10000) a90 ", 0), 0u) << parts[0];
}

// what was read still reaches the host with the nets and the drill layer.
TEST(AccelReader, FormatErrorsLogTheRowAndFail) {
  // A file that gave nothing that makes a board before its error is refused in one line instead,
  // which keeps the error with its row.
  struct Case {
    const char* pszName;
    std::string sContent;
    int nRow;                ///< the row of the error
    const char* pszRefusal;  ///< the error the refusal keeps; none when the file is read
  } cases[] = {
      {"file ends inside a list", "ACCEL_ASCII\n(netlist (net \"A\"))\n(pcbDesign (layerDef \"top\" (layerNum 1))\n", 3,
       nullptr},
      {"first item is no header", "(asciiHeader)\nACCEL_ASCII\n", 1, "Error: File format error."},
      {"close bracket of no list", "ACCEL_ASCII\n\n)\n(netlist (net \"A\"))\n", 3, "Error: File format error."},
      {"binary bytes", std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff(\xfe", 20), 4, "Error: File format error."},
      {"a million open brackets", "ACCEL_ASCII\n" + std::string(1000000, '('), 2,
       "Warning: No end of (pcbDesign, the file may be cut short: read as far as it goes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    bftest::CTempFile file(c.sContent, "broken.pcb");
    CRecordingSink sink;
    EXPECT_FALSE(ImportAccel(file.Path(), &sink));
    const Lines messages = sink.Messages();
    ASSERT_FALSE(messages.empty());
    if (c.pszRefusal != nullptr) {
      const std::string sPath = "broken.pcb";  // the sink names the file by its name alone
      EXPECT_EQ(messages, Lines{"Error: " + sPath + " holds no ACCEL design; the first remark: " + sPath + ":" +
                                std::to_string(c.nRow) + ": " + c.pszRefusal});
      continue;
    }
    EXPECT_EQ(messages.back(), "broken.pcb:" + std::to_string(c.nRow) + ": Error: File format error.");
    EXPECT_EQ(sink.LinesOf("SetLayer L0 ").size(), 1u);
  }
  // Pattern graphics nested deep on one line past the line bound: the reading stops at that line,
  // named alone, and nothing reaches the host.
  std::string sDeep = "ACCEL_ASCII\n(library (patternDef \"p\"\n";
  for (int i = 0; i < 100000; ++i) sDeep += "(patternGraphicsDef ";
  const AccelImport deep(sDeep + "\n)))\n(pcbDesign \"x\")\n");
  EXPECT_FALSE(deep.bResult);
  EXPECT_EQ(deep.sink.Messages(), Lines{"board.pcb:3: Error: Line too long"});
  EXPECT_TRUE(deep.sink.LinesOf("SetLayer").empty());
  AccelImport partial("ACCEL_ASCII\n(netlist (net \"A\"))\n(pcbDesign (layerDef \"top\" (layerNum 1))\n");
  const std::string sName = partial.sPath.substr(partial.sPath.rfind('/') + 1);
  EXPECT_EQ(partial.Calls(), (Lines{"SetLayer L1 \"top\" t1 drill0 span0-0",
                                    "ReportMessage " + sName +
                                        ":3: Warning: No end of (pcbDesign, the file may be cut short: read as far "
                                        "as it goes",
                                    "ReportMessage " + sName + ":3: Error: File format error.", "SetNetName 0 \"a\"",
                                    "SetNetCount 1", "SetLayer L0 \"drl\" t11 drill1 span0-0"}));
}

// A user stop ends reading: the stop is logged once, the walk fails, nothing more is sent and
// the answer is FALSE, so the host does not report the import as done.
TEST(AccelReader, UserStopFailsAndSendsNothingMore) {
  AccelImport import(kBoard, 40);
  EXPECT_FALSE(import.bResult);
  const Lines messages = import.sink.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Error: User to stop");
  EXPECT_NE(messages[1].find(": Error: File format error."), std::string::npos);
  EXPECT_TRUE(import.sink.LinesOf("SetNetCount").empty());
  EXPECT_TRUE(import.sink.LinesOf("SetLayer L0 ").empty());
  EXPECT_TRUE(import.sink.LinesOf("BeginPartShape").empty());
}

TEST(AccelReader, UnopenableFileFails) {
  vx::test::Prompts().ExpectMessage(IDOK);
  CRecordingSink sink;
  const bftest::CTempFile folder("");
  EXPECT_FALSE(ImportAccel(folder.Folder() + "/missing.pcb", &sink));
  ASSERT_EQ(vx::test::Prompts().GetShown().size(), 1u);
  EXPECT_EQ(vx::test::Prompts().GetShown()[0].sText, "Fail to open file!");
  EXPECT_TRUE(sink.LinesOf("SetLayer").empty());
}

/// A design that places pattern "big" of nPins pads of style "p" nPlaced times, each placement on
/// a line of its own from the line it gives, with no netlist node for any pad; the pattern holds
/// sContents beside its pads, the design the layers sLayers.
struct CAccelPlacements {
  std::string sText;
  int nFirstPlacement = 0;

  CAccelPlacements(const std::string& sName, const std::string& sPadShape, const std::string& sContents,
                   const std::string& sLayers, int nPins, int nPlaced) {
    sText = "ACCEL_ASCII \"" + sName + "\"\n(library \"lib\"\n  (padStyleDef \"p\" (padShape " + sPadShape +
            "))\n  (patternDef \"big\" " + sContents + "(multiLayer\n";
    std::string sPinMap;
    for (int i = 0; i < nPins; ++i) {
      sText += "    (pad (padNum " + std::to_string(i + 1) + ") (padStyleRef \"p\") (pt " + std::to_string(i * 10) +
               " 0))\n";
      sPinMap += " (padNum " + std::to_string(i + 1) + ") (compPinRef \"" + std::to_string(i + 1) + "\")";
    }
    sText += "  ))\n  (compDef \"d\" (attachedPattern (padPinMap" + sPinMap + ")))\n)\n(netlist \"n\"";
    for (int i = 0; i < nPlaced; ++i) sText += " (compInst \"U" + std::to_string(i) + "\" (compRef \"d\"))";
    sText += ")\n(pcbDesign \"b\" " + sLayers + "\n  (multiLayer\n";
    nFirstPlacement = static_cast<int>(std::count(sText.begin(), sText.end(), '\n')) + 1;
    for (int i = 0; i < nPlaced; ++i) {
      sText += "    (pattern (patternRef \"big\") (refDesRef \"U" + std::to_string(i) + "\") (pt " +
               std::to_string(i * 1000) + " 0))\n";
    }
    sText += "  )\n)\n";
  }
};

const char kTopAndBottom[] = "(layerDef \"Top\" (layerNum 1)) (layerDef \"Bottom\" (layerNum 2))";

// A few KB that place one pattern of twenty pads forty times, with no netlist node for any pad.
// Each placement is charged to the read budget as it is read (the part, twenty pins with their
// pads and nets of their own, the outline line), so a budget that falls short is refused at the
// placement that spends it, before any part of its section is built and with no word of a format
// error; a budget of what the board takes (the placements, and the pattern's body shape with its
// line) reads it whole.
TEST(AccelReader, PlacementsAreChargedAsTheyAreRead) {
  constexpr int kPins = 20;
  constexpr int kPlaced = 40;
  constexpr size_t kCost = kRecordItems + kPins * (2 * kRecordItems + 1) + 1;
  const CAccelPlacements design("amp.pcb", "(layerNumRef 1) (padShapeType Ellipse) (shapeWidth 10) (shapeHeight 10)",
                                "(layerContents (layerNumRef 6) (line (pt 0 0) (pt 50 0) (width 2))) ", kTopAndBottom,
                                kPins, kPlaced);
  const bftest::CTempFile file(design.sText, "amp.pcb");
  const int nFirst = design.nFirstPlacement;
  bftest::ExpectBudgetRead(
      bftest::WithBudget<CAccelReader>(&CAccelReader::Import), {file.Path(), "amp.pcb", kPlaced},
      {{0, nFirst}, {5 * kCost, nFirst + 5}, {kPlaced * kCost - 1, nFirst + kPlaced - 1}, {kPlaced * kCost + 2, 0}});
}

// A pattern of ten polygon pads of twelve corners on the top layer, with a top mask, placed forty
// times: each pad is a custom pad (its begin, its outline and the pad placed) copied onto the
// mask, so a placement builds its part, ten pins with two such pads and a net of their own.
// Charged as it is read, a budget that falls short is refused at the placement that spends it,
// before any part of its section is built.
TEST(AccelReader, CustomPadsAreChargedWhole) {
  constexpr int kPins = 10;
  constexpr int kCorners = 12;
  constexpr int kPlaced = 40;
  constexpr size_t kCost = kRecordItems + kPins * (2 * kRecordItems + 2 * (2 + kCorners));
  std::string sOutline;
  for (int i = 0; i < kCorners; ++i) sOutline += " (pt " + std::to_string(i) + " " + std::to_string(i % 2) + ")";
  const CAccelPlacements design("poly.pcb", "(layerNumRef 1) (padShapeType Polygon) (shapeOutline" + sOutline + ")", "",
                                std::string(kTopAndBottom) + " (layerDef \"Top Mask\" (layerNum 3))", kPins, kPlaced);
  const bftest::CTempFile file(design.sText, "poly.pcb");
  const int nFirst = design.nFirstPlacement;
  bftest::ExpectBudgetRead(
      bftest::WithBudget<CAccelReader>(&CAccelReader::Import), {file.Path(), "poly.pcb", kPlaced},
      {{5 * kCost, nFirst + 5}, {kPlaced * kCost - 1, nFirst + kPlaced - 1}, {kPlaced * kCost + 1, 0}});
}

}  // namespace

namespace {

// The one P-CAD ACCEL design of the shared corpus (its README says what it holds): 13 layer
// definitions, no components or nets; in the design section 108 two-point lines, one arc and
// four copper polygons, and texts, which are not imported. Without a part or a pad it is no
// board: read without a remark, then refused.
TEST(AccelCorpus, ReadsWithoutAnErrorLine) {
  const fs::path path = fs::path(BOARDFEED_CORPUS_DIR) / "cad/pcad/pcad_4layer_glyph_test_ascii.PCB";
  ASSERT_TRUE(fs::exists(path)) << path;
  CRecordingSink sink;
  EXPECT_FALSE(ImportAccel(path.c_str(), &sink));
  EXPECT_EQ(sink.Messages(), Lines{"Error: pcad_4layer_glyph_test_ascii.PCB holds no ACCEL design"});
  EXPECT_EQ(sink.LinesOf("SetLayer ").size(), 14u);
  EXPECT_EQ(sink.LinesOf("AddLine ").size(), 108u);
  EXPECT_EQ(sink.LinesOf("AddArc ").size(), 1u);
  EXPECT_EQ(sink.LinesOf("AddSurface ").size(), 4u);
  EXPECT_TRUE(sink.LinesOf("AddPart ").empty());
  EXPECT_EQ(sink.LinesOf("SetNetCount "), Lines{"SetNetCount 0"});
}

}  // namespace
