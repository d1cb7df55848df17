// Parts placed near the coordinate range's ends, reader by reader: each value the file writes
// passes the range check, but a pin or pad lands beyond the range once its offset is turned,
// mirrored and moved with its part. The reader refuses the part by the pin's name, as it refuses a
// value beyond the range, and builds nothing of it; a part one unit further in, whose pin lands on
// the range's end or inside, is built.
#include "RecordingSink.h"
#include "TestFiles.h"
#include "import/CadReaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

using ImportFn = BOOL (*)(const CString& sPath, IBoardImportSink* pSink);

// What one read leaves behind for the checks: the sink's messages in order and the count of its
// AddPart lines.
struct RangeRead {
  Lines messages;
  size_t nParts = 0;
};

// One reader with a design text that is read twice, first at the In place and then at the Out
// place, so the two reads differ only in those coordinates.
struct RangeCase {
  const char* pszName;
  ImportFn import;
  const char* pszFile;
  std::string sText;  ///< "{X}" and "{Y}" stand for the part's place
  // The places are strings because they are pasted into the file text as they stand; a decimal
  // such as 21474802.37 reaches the reader without passing through a double here.
  const char* pszInX;
  const char* pszInY;
  const char* pszOutX;
  const char* pszOutY;
  // The test cuts this at the last " @(" before comparing, so the coordinates after it tell the
  // maintainer where the part lies but are not compared.
  std::string sMessage;       ///< what refuses the part placed beyond
  const char* pszSecondFile;  ///< a second file of the design, written beside the first, or nullptr
  std::string sSecond;
};

// Takes the text by value, so the case keeps its placeholders for the second read. A text without
// a placeholder comes back unchanged.
std::string Placed(std::string sText, const std::string& sX, const std::string& sY) {
  for (const auto& [sKey, sValue] : {std::make_pair(std::string("{X}"), sX), std::make_pair(std::string("{Y}"), sY)}) {
    // Each search starts again from the beginning of the text, so a value must not contain its own
    // key, or the loop would not end.
    for (size_t nAt = sText.find(sKey); nAt != std::string::npos; nAt = sText.find(sKey))
      sText.replace(nAt, sKey.size(), sValue);
  }
  return sText;
}

// Each call has its own temporary file and sink, so nothing of the inside read can be counted in
// the beyond read.
RangeRead Read(const RangeCase& c, const char* pszX, const char* pszY) {
  bftest::CTempFile file(Placed(c.sText, pszX, pszY), c.pszFile);
  // The second file goes into the first one's directory under its fixed name. The stream is a
  // temporary, closed at the end of this statement, so the text is on disk before the import
  // starts.
  if (c.pszSecondFile != nullptr)
    std::ofstream(fs::path(file.Path().GetString()).parent_path() / c.pszSecondFile, std::ios::binary) << c.sSecond;
  CRecordingSink sink;
  // The reader's answer is dropped; the checks rest on the messages and the parts built.
  c.import(file.Path(), &sink);
  return RangeRead{sink.Messages(), bftest::LinesStartingWith(sink.Lines(), {"AddPart \""}).size()};
}

bool NamesARange(const std::string& sMessage) {
  return sMessage.find("out of range") != std::string::npos;
}

const char* const kPadsDecal =
    "!PADS-POWERPCB-V9.0-MILS!\n*PARTDECAL*\n"
    "D I 0 0 0 2 1 0 0\nT0 0 0 0 1\nT34.1 0 34.1 0 2\nPAD 0 1\n-2 10 R\n*PART*\n";

// Pad 2 lies 10 from the origin. The multiLayer and pcbDesign lists stay open; each case appends
// its pattern and closes both.
const char* const kAccelPattern = R"(ACCEL_ASCII "parts.pcb"
(library "lib"
  (padStyleDef "smd" (padShape (layerNumRef 1) (padShapeType Rect) (shapeWidth 20) (shapeHeight 30)))
  (patternDef "p" (multiLayer (pad (padNum 1) (padStyleRef "smd") (pt 0 0)) (pad (padNum 2) (padStyleRef "smd") (pt 10 0))))
  (compDef "c" (attachedPattern (padPinMap (padNum 1) (compPinRef "1") (padNum 2) (compPinRef "2"))))
)
(netlist "n" (compInst "U1" (compRef "c")))
(pcbDesign "b"
  (layerDef "Top" (layerNum 1)) (layerDef "Bottom" (layerNum 2))
  (multiLayer
)";

// The pins lie 100 to either side of the origin, so a turn or a flip decides which one crosses the
// limit: R1.2 as drawn, R1.1 on the bottom at 90 degrees. The cases append the side, angle and end
// of the section.
const char* const kGenCad = R"($HEADER
GENCAD 1.4
$ENDHEADER
$PADS
PAD ROUND ROUND 30
CIRCLE 0 0 30
$ENDPADS
$PADSTACKS
PADSTACK TH 30
PAD ROUND TOP 0 0
PAD ROUND BOTTOM 0 0
$ENDPADSTACKS
$SHAPES
SHAPE R
PIN 1 TH -100 0 TOP 0 0
PIN 2 TH 100 0 TOP 0 0
$ENDSHAPES
$COMPONENTS
COMPONENT R1
PLACE {X} {Y}
)";

// Pin 2 lies 9 from the origin, with its pad rectangle, 8 to 10, centred on it. The braces left
// open are closed by the case's text.
const std::string kPdif =
    "{component x {environment } {detail "
    "{subcomp {comp_def c {pin_def {p 1 {pt 0} {ploc 0 0}} {p 2 {pt 0} {ploc 9 0}}}"
    " {pic {ly comp} {fr -1 -1 1 1} {fr 8 -1 10 1}}}\n";

// The footprint's only pin lies 1 mm from the origin, about 3937 board units. At 545460.8 mm the
// part itself is at 2147483465, still in range, and the pin's offset takes it past 2147483647.
const std::string kCr5000Footprint =
    "(ftf (header (unit mm))\n(footprintcontainer (pads (pad p (geometry (circle 0.1 (pt 0 0)))))"
    "(footprints (footprint f (toeprint (pin 1 (pt 1 0) (layout (layer (footlayer top) (fpad p (pt 1 0))))))))))\n";

// Pin 2 lies 34 from the origin. The PARTS section is left open for the part's record.
const std::string kFatf =
    ":FABMASTER\n:UNITS =1/1000 INCH;\n:LAYER_NAMES\n1,TOP,TOP,2,ELECTRICAL;\n2,BOTTOM,BOTTOM,1,ELECTRICAL;\n:EOD\n"
    ":PACKAGES\n1,ONE,0,0,0,(PINS,(1,\"1\",0,0,T),(2,\"2\",34,0,T));\n:EOD\n:PARTS\n";

// A round pad shape whose circle lies off its centre moves the pin's pad by that offset.
std::string Unidat(const char* pszPadAngle) {
  // The part stays at 0,0 and the placeholders move pin 2 instead. Its pad OFF has its circle 10
  // along x, which a pad angle of 270 turns to 10 down, hence the negative Y in the turned case.
  return std::string(
             "%%%INFO\nDELIMITER=;\nUNITS=MIL\nTOP_LAYER=Top\n%%%PCBOARD B\n%%PADS\nPAD=P\n%GRAFITEM\nC 0,0,1\n"
             "%ENDGRAFITEM\nPAD=OFF\n%GRAFITEM\nC 10,0,1\n%ENDGRAFITEM\n%%COMPONENTS\nR1;;;;;;;;0;Top;0;0\n"
             "%%COMPONENT_PINS\nR1;1;1;;0;0;P;0;;;0;;;;\nR1;2;2;;{X};{Y};OFF;") +
         pszPadAngle + ";;;0;;;;\n";
}

// The placement is passed in as text. The footprint f it refers to is defined in the second file,
// board.ftf.
std::string Cr5000Board(const char* pszPlace) {
  return std::string(
             "(pcf (technologycontainer (technology (conductivelayer (layernumber top) (layernumber bot))))\n"
             "(boardcontainer (components\n(component (reference u1) (footprint f) ") +
         pszPlace + "))))\n";
}

}  // namespace

TEST(PinRange, APartWhosePinLandsBeyondTheRangeIsRefusedByThePinsName) {
  // The limit is 2147483647 hundredths of a mil either way. For PADS, 21474802.37 + 34.1 =
  // 21474836.47 is exactly the limit, and 21474802.38 gives 2147483648, one too many. A changed
  // pin offset in a text above needs new places here.
  const RangeCase cases[] = {
      {"PADS", ImportPads, "board.asc", kPadsDecal + std::string("R1 D@D {X} {Y} 0 U N 0 -1 0 -1 0\n*END*\n"),
       "21474802.37", "0", "21474802.38", "0",
       "board.asc:9: Warning: Value out of range: R1.2 (from -21474836.47 to 21474836.47) @(2147480238,0)", nullptr,
       ""},
      {"PADS turned and mirrored", ImportPads, "board.asc",
       kPadsDecal + std::string("R1 D@D {X} {Y} 270 U M 0 -1 0 -1 0\n*END*\n"), "0", "-21474802.37", "0",
       "-21474802.38",
       "board.asc:9: Warning: Value out of range: R1.2 (from -21474836.47 to 21474836.47) @(0,-2147480238)", nullptr,
       ""},
      {"ACCEL", ImportAccel, "board.pcb",
       kAccelPattern + std::string("(pattern (patternRef \"p\") (refDesRef \"U1\") (pt {X} {Y}))\n)\n)\n"),
       "21474826.47", "0", "21474826.48", "0", "Warning: Value out of range: u1.2 @(2147482648,0)", nullptr, ""},
      {"ACCEL flipped", ImportAccel, "board.pcb",
       kAccelPattern +
           std::string("(pattern (patternRef \"p\") (refDesRef \"U1\") (pt {X} {Y}) (isFlipped True))\n)\n)\n"),
       "-21474826.47", "0", "-21474826.48", "0", "Warning: Value out of range: u1.2 @(-2147482648,0)", nullptr, ""},
      {"GenCAD", ImportGenCad, "board.cad",
       kGenCad + std::string("LAYER TOP\nROTATION 0\nSHAPE R 0 0\n$ENDCOMPONENTS\n"), "2147483547", "0", "2147483548",
       "0", "Warning: Value out of range: R1.2 @(2147483548,0)", nullptr, ""},
      {"GenCAD turned on the bottom", ImportGenCad, "board.cad",
       kGenCad + std::string("LAYER BOTTOM\nROTATION 90\nSHAPE R 0 0\n$ENDCOMPONENTS\n"), "0", "2147483547", "0",
       "2147483548", "Warning: Value out of range: R1.1 @(0,2147483548)", nullptr, ""},
      {"PDIF", ImportPcadPdif, "board.pdf", kPdif + "{i c R1 {atr {in {pl {X} {Y}}}}}}}}\n", "21474827.47", "0",
       "21474827.48", "0", "Warning: Value out of range: r1.2 @(2147482748,0)", nullptr, ""},
      {"CR5000", ImportCr5000, "board.pcf", Cr5000Board("(angle 0) (location (pt {X} {Y})) (placementside a)"),
       "545458.8", "0", "545460.8", "0", "Warning: Value out of range: u1.1 @(2147483465,0)", "board.ftf",
       kCr5000Footprint},
      {"FATF", ImportFab, "board.fab", kFatf + "1,U1,,ONE,{X},{Y},0,T;\n:EOD\n", "21474802.47", "0", "21474802.48", "0",
       "Warning: Value out of range: U1.2 @(2147480248,0)", nullptr, ""},
      {"FATF on the bottom, turned and mirrored", ImportFab, "board.fab", kFatf + "1,U1,,ONE,{X},{Y},0,B;\n:EOD\n",
       "21474802.47", "0", "21474802.48", "0", "Warning: Value out of range: U1.2 @(2147480248,0)", nullptr, ""},
      {"Unidat", ImportUnidat, "board.uni", Unidat("0"), "21474826.47", "0", "21474826.48", "0",
       "Warning: Value out of range: R1.2 @(2147482648,0)", nullptr, ""},
      {"Unidat turned", ImportUnidat, "board.uni", Unidat("270"), "0", "-21474826.47", "0", "-21474826.48",
       "Warning: Value out of range: R1.2 @(0,-2147482648)", nullptr, ""},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    const RangeRead inside = Read(c, c.pszInX, c.pszInY);
    EXPECT_EQ(inside.nParts, 1u);
    // The streamed front() is evaluated only when the check fails, and then at least one message
    // exists.
    EXPECT_TRUE(std::none_of(inside.messages.begin(), inside.messages.end(), NamesARange)) << inside.messages.front();
    const RangeRead beyond = Read(c, c.pszOutX, c.pszOutY);
    EXPECT_EQ(beyond.nParts, 0u);
    // The part was the design's one record: the design is refused, the refusal quoting the pin's.
    const std::string sQuoted = c.sMessage.substr(0, c.sMessage.rfind(" @("));
    // Guards the back() calls below; a failure here ends the whole test, so later cases are not
    // run.
    ASSERT_FALSE(beyond.messages.empty());
    EXPECT_NE(beyond.messages.back().find(" design; the first remark: "), std::string::npos) << beyond.messages.back();
    // The design's refusal must end with the pin's message, for example "Value out of range:
    // u1.2", which ties the refusal to the pin and not to the part's own place.
    EXPECT_TRUE(beyond.messages.back().ends_with(sQuoted)) << testing::PrintToString(beyond.messages);
  }
}
