// The Allegro extract reader against the recording sink: small files written here section by
// section, each showing one rule in the calls it must give (first line, units, layouts, layers,
// shapes put together from tagged segments, unnamed copper, pad stacks, pins, test points,
// vias, package outlines), values that do not fit, user stops, and the shared corpus files.
#include "allegro/CadenceReader.h"
#include "framework/ArcPoints.h"
#include "import/BoardfeedImpl.h"
#include "import/CadReaders.h"

#include "CountingSink.h"
#include "ReadBudget.h"
#include "RecordingSink.h"
#include "TestFiles.h"

#include <boardfeed/IBoardfeed.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr const char* kComponents =
    "A!REFDES!COMP_CLASS!COMP_PART_NUMBER!COMP_HEIGHT!COMP_DEVICE_LABEL!COMP_INSERTION_CODE!SYM_TYPE!SYM_NAME!"
    "SYM_MIRROR!SYM_ROTATE!SYM_X!SYM_Y!COMP_VALUE!COMP_TOL!COMP_VOLTAGE!";
constexpr const char* kNets = "A!NET_NAME!REFDES!PIN_NUMBER!PIN_NAME!PIN_GROUND!PIN_POWER!";
constexpr const char* kGraphics =
    "A!CLASS!SUBCLASS!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!GRAPHIC_DATA_2!GRAPHIC_DATA_3!"
    "GRAPHIC_DATA_4!GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_7!GRAPHIC_DATA_8!GRAPHIC_DATA_9!NET_NAME!";
constexpr const char* kPadStacks =
    "A!PAD_NAME!REC_NUMBER!LAYER!FIXFLAG!VIAFLAG!PADSHAPE1!PADWIDTH!PADHGHT!PADXOFF!PADYOFF!PADFLASH!PADSHAPENAME!"
    "TRELSHAPE1!TRELWIDTH!TRELHGHT!TRELXOFF!TRELYOFF!TRELFLASH!TRELSHAPENAME!APADSHAPE1!APADWIDTH!APADHGHT!APADXOFF!"
    "APADYOFF!APADFLASH!APADSHAPENAME!";
constexpr const char* kSymbols =
    "A!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!GRAPHIC_DATA_2!GRAPHIC_DATA_3!GRAPHIC_DATA_4!"
    "GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_7!GRAPHIC_DATA_8!GRAPHIC_DATA_9!SUBCLASS!SYM_NAME!REFDES!";
constexpr const char* kPins =
    "A!SYM_NAME!SYM_MIRROR!PIN_NAME!PIN_NUMBER!PIN_X!PIN_Y!PAD_STACK_NAME!REFDES!PIN_ROTATION!TEST_POINT!";
constexpr const char* kVias = "A!VIA_X!VIA_Y!PAD_STACK_NAME!NET_NAME!TEST_POINT!VIA_MIRROR!";
constexpr const char* kPinShapes =
    "A!SUBCLASS!PAD_SHAPE_NAME!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!GRAPHIC_DATA_2!"
    "GRAPHIC_DATA_3!GRAPHIC_DATA_4!GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_7!GRAPHIC_DATA_8!GRAPHIC_DATA_9!"
    "PAD_STACK_NAME!REFDES!PIN_NUMBER!";

/// The units line of a section (13 fields, the unit in field 8).
std::string Units(const std::string& sUnit = "mils") {
  return "J!board.brd!date!0!0!0!0!0.01!" + sUnit + "!!1!2!UP TO DATE!\n";
}

/// A data line of the values, padded with empty fields to nFields (field 0 "S" included).
std::string Row(std::vector<std::string> values, size_t nFields = 0) {
  while (values.size() + 1 < nFields) values.emplace_back();
  std::string s = "S";
  for (const std::string& v : values) s += "!" + v;
  return s + "!\n";
}

std::string Section(const char* pszLayout, const std::vector<std::string>& rows) {
  std::string s = std::string(pszLayout) + "\n" + Units();
  for (const std::string& row : rows) s += row;
  return s;
}

std::string Comp(const std::string& sRef, const std::string& sSym, const std::string& sMirror, const std::string& sRot,
                 const std::string& sX, const std::string& sY) {
  return Row({sRef, "IC", "PN-" + sRef, "", "", "", "PACKAGE", sSym, sMirror, sRot, sX, sY, "10k", "5%"});
}

std::string Graphic(const std::string& sClass, const std::string& sSub, const std::string& sName,
                    const std::string& sTag, std::vector<std::string> data, const std::string& sNet = "") {
  std::vector<std::string> values = {sClass, sSub, sName, "1", sTag};
  data.resize(9);
  values.insert(values.end(), data.begin(), data.end());
  values.push_back(sNet);
  return Row(values);
}

std::string Pad(const std::string& sName, const std::string& sLayer, const std::string& sShape, const std::string& sW,
                const std::string& sH) {
  return Row({sName, "1", sLayer, "o", "", sShape, sW, sH}, 27);
}

std::string Pin(const std::string& sSym, const std::string& sMirror, const std::string& sName, const std::string& sX,
                const std::string& sY, const std::string& sPad, const std::string& sRef, const std::string& sRot = "0",
                const std::string& sTest = "") {
  return Row({sSym, sMirror, "", sName, sX, sY, sPad, sRef, sRot, sTest});
}

std::string Symbol(const std::string& sName, std::vector<std::string> data, const std::string& sSub,
                   const std::string& sSym, const std::string& sRef) {
  std::vector<std::string> values = {sName, "1", ""};
  data.resize(9);
  values.insert(values.end(), data.begin(), data.end());
  values.insert(values.end(), {sSub, sSym, sRef});
  return Row(values);
}

/// The file read into a new recording sink.
struct CadenceImport : bftest::CReaderRun {
  explicit CadenceImport(const std::string& sContent, int nCancelAtPoll = 0)
      : CReaderRun(sContent, "board.txt", ImportCadence, nCancelAtPoll) {}
  Lines Of(const std::string& sPrefix) const { return sink.LinesOf(sPrefix); }
  /// The calls that draw or place something, in order: no layers, nets, progress or log.
  Lines Drawn() const {
    Lines drawn;
    for (const std::string& sLine : sink.Lines()) {
      const bool bBookkeeping = sLine.rfind("SetLayer", 0) == 0 || sLine.rfind("SetNet", 0) == 0 ||
                                sLine.rfind("SetProgress", 0) == 0 || sLine.rfind("ReportMessage", 0) == 0;
      if (!bBookkeeping) drawn.push_back(sLine);
    }
    return drawn;
  }
};

const std::string kHead = "R!extract!\n";

// ---------------------------------------------------------------------------------------------
// File structure, units and numbers.

TEST(CadenceReader, FirstLineDecidesWhetherTheFileIsRead) {
  struct Case {
    const char* pszFirst;
    BOOL bAccepted;
    const char* pszBox;
  };
  const Case cases[] = {
      {"$HEADER", FALSE, "This file is likely to be Gen-CAD."},
      {"R", FALSE, "File format error.(R)"},
      {"X!extract!", FALSE, "File format error.(X!extract!)"},
      {"R!extract!", TRUE, nullptr},
      {"R\\!extract!", TRUE, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszFirst);
    vx::test::Prompts().Reset();
    if (c.pszBox != nullptr) vx::test::Prompts().ExpectMessage(IDOK);
    CadenceImport import(std::string("# comment\n\n") + c.pszFirst + "\n" + Section(kComponents, {}) +
                         Section(kNets, {Row({"GND", "U1", "1", "", "", ""})}));
    // A net alone is no board: a file read is refused by the door once read.
    EXPECT_FALSE(import.bResult);
    if (c.pszBox != nullptr) {
      ASSERT_EQ(vx::test::Prompts().GetShown().size(), 1u);
      EXPECT_EQ(vx::test::Prompts().GetShown()[0].sText, c.pszBox);
      EXPECT_TRUE(import.sink.Lines().empty());
    } else {
      EXPECT_EQ(import.Of("SetLayer ").size(), 12u);
      EXPECT_EQ(import.sink.Messages(), bftest::NoBoard({}, "board.txt", "Allegro"));
    }
  }
  vx::test::Prompts().Reset();
}

// A layout line as the first line is read as a layout; a file of its first line alone holds no
// design and is refused in one line naming it.
TEST(CadenceReader, LayoutAsFirstLineAndFirstLineAlone) {
  CadenceImport layout(Section(kNets, {Row({"GND", "U1", "1", "", "", ""})}));
  EXPECT_FALSE(layout.bResult);  // read, then refused: a net alone is no board
  EXPECT_EQ(layout.Of("SetNet"), (Lines{"SetNetName 0 \"GND\"", "SetNetCount 1"}));
  CadenceImport first(kHead);
  EXPECT_FALSE(first.bResult);
  ASSERT_EQ(first.sink.Messages().size(), 1u);
  EXPECT_TRUE(first.sink.Messages()[0].ends_with(" holds no Allegro design")) << first.sink.Messages()[0];
}

TEST(CadenceReader, UnitsLineSetsTheScaleOrIsRefused) {
  struct Case {
    const char* pszUnit;
    const char* pszCall;
  };
  // A via at x = 1 of the unit; a refused unit leaves the scale of mils.
  const Case cases[] = {
      {"millimeters", "AddPadCircle (3937,0) d3937 L1 n0"},
      {"MILS", "AddPadCircle (100,0) d100 L1 n0"},
      {"inches", "AddPadCircle (100000,0) d100000 L1 n0"},
      {"Inchs", "AddPadCircle (100000,0) d100000 L1 n0"},
      {"mm", "AddPadCircle (100,0) d100 L1 n0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszUnit);
    const std::string sFile = kHead + kPadStacks + "\n" + Units(c.pszUnit) + Pad("V", "TOP", "CIRCLE", "1", "1") +
                              kVias + "\n" + Units(c.pszUnit) + Row({"1", "0", "V", "N", "", "NO"});
    CadenceImport import(sFile);
    const Lines pads = import.Of("AddPadCircle");
    ASSERT_EQ(pads.size(), 1u);
    EXPECT_EQ(pads[0], std::string(c.pszCall) + " -> pad#1");
    EXPECT_EQ(import.sink.Messages().size(), std::string(c.pszUnit) == "mm" ? 2u : 0u);
  }
}

// A data line right after the layout is taken as the units line and lost; a line that is
// neither "S" nor "A" is reported; a layout the reader does not know is said once, one it
// skips is not; a second pin layout's lines are ignored silently.
TEST(CadenceReader, SectionsAndTheirLines) {
  const std::string sFile = kHead + kPins + "\n" + Row({"SYM", "NO", "", "1", "0", "0", "P", "U1", "0", ""}) +
                            Row({"SYM", "NO", "", "2", "10", "0", "P", "U1", "0", ""}) + "X!stray!\n" +
                            "A!SOMETHING!ELSE!\n" + Units() + Row({"a"}) + "A!CLASS!SUBCLASS!\n" + Units() +
                            Row({"ETCH", "TOP"}) + kPins + "\n" + Units() +
                            Row({"SYM", "NO", "", "9", "90", "0", "P", "U9", "0", ""}) + kPadStacks + "\n" + Units() +
                            Pad("P", "TOP", "CIRCLE", "10", "10");
  CadenceImport import(sFile);
  const Lines expected = {
      "board.txt:3: Warning: Syntax error: S!SYM!NO!!1!0!0!P!U1!0!!",
      "board.txt:5: Warning: Syntax error: X!stray!",
      "board.txt:6: Warning: Unknown section: A!SOMETHING!ELSE!",
  };
  EXPECT_EQ(import.sink.Messages(), expected);
  // Only U1's second pin was read: one part with one pin.
  EXPECT_EQ(import.Of("AddPart"),
            (Lines{"AddPart \"U1\" (-2147483647,-2147483647) a0 h0 pins[pad#1:L1:2:2] -> part#1 at (1000,0)"}));
}

TEST(CadenceReader, ComponentValuesHeightsAndRotations) {
  struct Case {
    const char* pszHeight;
    const char* pszMirror;
    const char* pszRotation;
    const char* pszPart;
  };
  const Case cases[] = {
      {"1.5MM", "NO", "89.5", "AddPart \"U1\" (1000,2000) a90 h5905"},
      {"1.5", "NO", "-89.5", "AddPart \"U1\" (1000,2000) a-90 h150"},
      {"2mil", "YES", "90", "AddPart \"U1\" (1000,2000) a90 h200"},
      {"0.01INCH", "YES", "270", "AddPart \"U1\" (1000,2000) a270 h1000"},
      {"", "YES", "0", "AddPart \"U1\" (1000,2000) a180 h0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszHeight);
    const std::string sFile = kHead +
                              Section(kComponents, {Row({"U1", "IC", "", c.pszHeight, "", "", "PACKAGE", "SOIC",
                                                         c.pszMirror, c.pszRotation, "10", "20", "47k", "1%"})}) +
                              Section(kPadStacks, {Pad("P", "TOP", "CIRCLE", "10", "10")}) +
                              Section(kPins, {Pin("SOIC", c.pszMirror, "1", "10", "20", "P", "U1")});
    CadenceImport import(sFile);
    const Lines parts = import.Of("AddPart");
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].substr(0, parts[0].find(" pins")), c.pszPart);
    // An empty part number gives the symbol name as description.
    EXPECT_EQ(import.Of("SetPartInfo"), (Lines{"SetPartInfo part#1 \"47k\" \"SOIC\" \"1%\" \"1%\""}));
  }
}

// Values whose board value leaves 32 bits are refused with the line number and the value; the
// rest of the file still reads.
TEST(CadenceReader, ValuesBeyondThirtyTwoBitsAreRefused) {
  const std::string sFile =
      kHead + Section(kComponents, {Comp("U1", "S", "NO", "1e12", "0", "0"), Comp("U2", "S", "NO", "0", "3e7", "0")}) +
      Section(kGraphics, {Graphic("ETCH", "L99999999999", "LINE", "", {"0", "0", "1", "1", "0"}),
                          Graphic("ETCH", "TOP", "LINE", "", {"0", "0", "1e300", "1", "0"}, "N"),
                          Graphic("ETCH", "TOP", "LINE", "", {"0", "0", "1", "1", "0"}, "N")}) +
      Section(kPins, {Pin("S", "NO", "1", "0", "0", "P", "U3", "9e9")});
  CadenceImport import(sFile);
  // A place out of range names the component and leaves it out, as a place not given does; with
  // no part and no pad on the board the design is then refused, quoting that refusal.
  const Lines expected = {
      "board.txt:4: Warning: Syntax error: 1e12",         "board.txt:5: Error: Component be ignored: U2",
      "board.txt:8: Warning: Syntax error: L99999999999", "board.txt:9: Warning: Syntax error: 1e300",
      "board.txt:13: Warning: Syntax error: 9e9",
  };
  EXPECT_EQ(import.sink.Messages(), bftest::NoBoard(expected, "board.txt", "Allegro", 1));
  EXPECT_EQ(import.Of("AddLine"), (Lines{"AddLine (0,0) (100,100) w100 L1 n0"}));
}

// The board-import object's extract entry offers the format's files and runs the reader; the
// automatic import knows an extract by its component layout and runs the same reader.
TEST(CadenceReader, EntryAndAutomaticImportRunTheReader) {
  CBoardfeedImpl::ResetEnabledFormats();
  CQvRef<IBoardfeed> feed{CreateIBoardfeed()};
  EXPECT_FALSE(feed->ImportCadence(nullptr));
  const bftest::CTempFile file(Section(kComponents, {}) + Section(kNets, {Row({"GND", "U1", "1", "", "", ""})}),
                               "board.txt");
  vx::test::Prompts().ExpectFileDialog([&](const vx::FilePrompt& prompt) {
    EXPECT_EQ(prompt.sFilter, "Cadence Files(*.cad, *.val)|*.cad;*.val|All files (*.*)|*.*||");
    return vx::FileAnswer{TRUE, {file.Path()}};
  });
  // A net alone is no board: the reader runs, then the design is refused.
  CRecordingSink entry;
  EXPECT_FALSE(feed->ImportCadence(&entry));
  EXPECT_EQ(entry.Messages(), (Lines{"------InputCadence------", "Error: board.txt holds no Allegro design"}));
  EXPECT_EQ(entry.LinesOf("SetNetName"), Lines{"SetNetName 0 \"GND\""});
  vx::test::Prompts().ExpectFileOpen(file.Path());
  CRecordingSink automatic;
  int nFormat = -1;
  EXPECT_FALSE(feed->ImportAuto(&automatic, &nFormat));
  EXPECT_EQ(nFormat, 2);
  EXPECT_EQ(automatic.LinesOf("SetNetName"), Lines{"SetNetName 0 \"GND\""});
}

// A stop ends the reading: it is logged once, nothing is built and the import fails.
TEST(CadenceReader, UserStopBuildsNothingAndFails) {
  const std::string sFile =
      kHead + Section(kGraphics, {Graphic("ETCH", "TOP", "LINE", "", {"0", "0", "1", "1", "0"}, "N"),
                                  Graphic("ETCH", "TOP", "LINE", "", {"1", "1", "2", "2", "0"}, "N")});
  CadenceImport import(sFile, 4);
  EXPECT_FALSE(import.bResult);
  EXPECT_EQ(import.sink.Messages(), Lines{"Error: User to stop"});
  EXPECT_TRUE(import.Of("SetLayer").empty());
  EXPECT_TRUE(import.Of("SetNetCount").empty());
}

// ---------------------------------------------------------------------------------------------
// Board graphics, layers and tracks.

std::string Line(const std::string& sClass, const std::string& sSub, const std::string& sTag, const std::string& x1,
                 const std::string& y1, const std::string& x2, const std::string& y2, const std::string& sNet = "") {
  return Graphic(sClass, sSub, "LINE", sTag, {x1, y1, x2, y2, "0"}, sNet);
}

TEST(CadenceGraphics, LayerIdsOfClassesAndSubclasses) {
  struct Case {
    const char* pszClass;
    const char* pszSubclass;
    int nLayer;  // -1: not drawn
  };
  // In file order: slot 4 goes to the first name ending in 3; the other names without a free
  // slot count on from 40 in order of appearance.
  const Case cases[] = {
      {"ETCH", "TOP", 1},
      {"ETCH", "BOTTOM", 80},
      {"ETCH", "SIG3", 4},
      {"ETCH", "INNER3", 40},
      {"ETCH", "PLANE", 41},
      {"ETCH", "3", 42},
      {"ETCH", "L0", 43},
      {"ETCH", "SIG1", 2},
      {"ETCH", "SIG3", 4},
      {"PIN", "SOLDERMASK_TOP", 81},
      {"PIN", "TOP", -1},
      {"BOARD GEOMETRY", "OUTLINE", 87},
      {"DRAWING FORMAT", "OUTLINE", -1},
      {"PACKAGE GEOMETRY", "PLACE_BOUND_BOTTOM", 89},
  };
  std::string sRows;
  for (const Case& c : cases) sRows += Line(c.pszClass, c.pszSubclass, "", "0", "0", "1", "0", "N");
  CadenceImport import(kHead + kGraphics + "\n" + Units() + sRows);
  Lines expected;
  for (const Case& c : cases) {
    if (c.nLayer >= 0) expected.push_back("AddLine (0,0) (100,0) w100 L" + std::to_string(c.nLayer) + " n0");
  }
  EXPECT_EQ(import.Of("AddLine"), expected);
  const Lines inner = {"SetLayer L2 \"SIG1\" t3 drill0 span0-0",    "SetLayer L4 \"SIG3\" t3 drill0 span0-0",
                       "SetLayer L40 \"INNER3\" t3 drill0 span0-0", "SetLayer L41 \"PLANE\" t3 drill0 span0-0",
                       "SetLayer L42 \"3\" t3 drill0 span0-0",      "SetLayer L43 \"L0\" t3 drill0 span0-0"};
  const Lines layers = import.Of("SetLayer");
  ASSERT_EQ(layers.size(), 18u);
  EXPECT_EQ(Lines(layers.begin() + 2, layers.begin() + 8), inner);
  EXPECT_EQ(layers.back(), "SetLayer L1 \"drl\" t11 drill1 span0-0");
  EXPECT_EQ(import.sink.Messages(), bftest::NoBoard({}, "board.txt", "Allegro"));  // lines alone: no board
}

// Inner layers without a numbered slot take 40 to 79, then 90 to 299; past that a layer's items
// are dropped with one warning naming it, and the ids of the outer, mask and silk layers are
// never taken.
TEST(CadenceGraphics, InnerLayerIdsStopBeforeTheOtherLayers) {
  std::string sRows;
  for (int i = 0; i < 253; ++i) sRows += Line("ETCH", "P" + std::to_string(i) + "X", "", "0", "0", "1", "0", "N");
  sRows += Line("ETCH", "P252X", "", "0", "0", "1", "0", "N");
  CadenceImport import(kHead + kGraphics + "\n" + Units() + sRows);
  std::vector<int> ids;
  for (const std::string& sLine : import.Of("AddLine")) ids.push_back(std::stoi(sLine.substr(sLine.find(" L") + 2)));
  ASSERT_EQ(ids.size(), 250u);
  EXPECT_EQ(ids[39], 79);
  EXPECT_EQ(ids[40], 90);
  EXPECT_EQ(ids.back(), 299);
  EXPECT_EQ(import.sink.Messages(), bftest::NoBoard({"Warning: No layer left, items dropped: P250X",
                                                     "Warning: No layer left, items dropped: P251X",
                                                     "Warning: No layer left, items dropped: P252X"},
                                                    "board.txt", "Allegro"));
  for (const char* pszId : {"L80 ", "L81 ", "L89 "}) EXPECT_EQ(import.Of(std::string("SetLayer ") + pszId).size(), 1u);
  EXPECT_EQ(import.Of("SetLayer ").size(), 12u + 250u);
}

// Tagged segments (shape, segment, ring) become one surface with its voids below the assembly
// layers and closed width-100 outlines from there; a broken chain is refused and a ring of two
// points is reported with its first point.
TEST(CadenceGraphics, ShapesPutTogetherFromTaggedSegments) {
  const std::string sFile =
      kHead + kGraphics + "\n" + Units() +
      // Shape 5: a boundary and one void.
      Line("ETCH", "TOP", "5 1 0", "0", "0", "10", "0", "GND") +
      Line("ETCH", "TOP", "5 2 0", "10", "0", "10", "10", "GND") +
      Graphic("ETCH", "TOP", "ARC", "5 3 0", {"10", "10", "0", "0", "5", "5", "", "0", "CLOCKWISE"}, "GND") +
      Line("ETCH", "TOP", "5 4 1", "2", "2", "4", "2", "GND") +
      Line("ETCH", "TOP", "5 5 1", "4", "2", "4", "4", "GND") +
      Line("ETCH", "TOP", "5 6 1", "4", "4", "2", "2", "GND") +
      // Shape 6: segments 1, 2, 4: the third is refused, the first two make the surface.
      Line("ETCH", "TOP", "6 1 0", "0", "0", "1", "0") + Line("ETCH", "TOP", "6 2 0", "1", "0", "1", "1") +
      Line("ETCH", "TOP", "6 4 0", "1", "1", "0", "0") +
      // Shape 7 on the board outline: lines, not a surface.
      Line("BOARD GEOMETRY", "OUTLINE", "7 1 0", "0", "0", "1", "0") +
      Line("BOARD GEOMETRY", "OUTLINE", "7 2 0", "1", "0", "1", "1") +
      // Shape 8: a single segment, two points; a continuation on another layer is refused.
      Line("ETCH", "TOP", "8 1 0", "3", "3", "4", "3") + Line("ETCH", "BOTTOM", "8 2 0", "4", "3", "3", "3") +
      // A segment of an unknown shape that does not start it is drawn on its own.
      Line("ETCH", "TOP", "9 2 0", "0", "0", "2", "0", "GND") + Line("ETCH", "TOP", "-1 1 0", "0", "0", "2", "0");
  CadenceImport import(sFile);
  // The arc adds its points without the first, which repeats the ring's last.
  CPointArray arc;
  ArcToPoints({500, 500}, {1000, 1000}, {0, 0}, TRUE, arc);
  std::string sBoundary = "AddSurface [(0,0) (1000,0)";
  for (INT_PTR i = 0; i < arc.GetSize(); ++i)
    sBoundary += " (" + std::to_string(arc[i].x) + "," + std::to_string(arc[i].y) + ")";
  const Lines expected = {
      sBoundary + "] w0 L1 n0",
      "AddSurfaceHole [(200,200) (400,200) (400,400) (200,200)] L1 -> 1",
      "AddSurface [(0,0) (100,0) (100,100)] w0 L1 n-1",
      "AddLine (0,0) (100,0) w100 L87 n-1",
      "AddLine (100,0) (100,100) w100 L87 n-1",
      "AddLine (100,100) (0,0) w100 L87 n-1",
      "AddLine (0,0) (200,0) w100 L1 n0",
  };
  EXPECT_EQ(import.Drawn(), expected);
  const Lines messages = {
      "board.txt:12: Warning: Syntax error: S!ETCH!TOP!LINE!1!6 4 0!1!1!0!0!0!!!!!!",
      "board.txt:16: Warning: Syntax error: S!ETCH!BOTTOM!LINE!1!8 2 0!4!3!3!3!0!!!!!!",
      "board.txt:17: Warning: Syntax error: Surface @(300,300)",
      "board.txt:18: Warning: Syntax error: S!ETCH!TOP!LINE!1!-1 1 0!0!0!2!0!0!!!!!!",
  };
  EXPECT_EQ(import.sink.Messages(), bftest::NoBoard(messages, "board.txt", "Allegro"));
}

// Copper without a net name: records of one tag number share a new net, other records get one
// each; at the end of reading a run of such tracks (not the first) that touches copper met
// earlier takes its net, and pins and vias without a net look for copper under them.
TEST(CadenceGraphics, UnnamedCopperFindsItsNet) {
  const std::string sFile =
      kHead + kGraphics + "\n" + Units() + Graphic("ETCH", "TOP", "CIRCLE", "7 1", {"0", "0", "20", "20", "0"}) +
      Line("ETCH", "TOP", "x 1", "500", "500", "600", "500") + Line("ETCH", "TOP", "9 1", "0", "0", "50", "0") +
      Line("ETCH", "TOP", "9 2", "50", "0", "90", "0") + Line("ETCH", "TOP", "9", "600", "500", "700", "500") +
      Section(kPadStacks, {Pad("P", "TOP", "CIRCLE", "10", "10")}) +
      Section(kPins, {Pin("S", "NO", "1", "90.5", "0", "P", "U1"), Pin("S", "NO", "2", "300", "0", "P", "U1")}) +
      Section(kVias, {Row({"700.9", "500", "P", "", "", "NO"})});
  CadenceImport import(sFile);
  const Lines expected = {
      "AddArc (0,0) r1000 a0 s360 w100 L1 n0",
      "AddLine (50000,50000) (60000,50000) w100 L1 n1",
      "AddLine (0,0) (5000,0) w100 L1 n0",
      "AddLine (5000,0) (9000,0) w100 L1 n0",
      "AddLine (60000,50000) (70000,50000) w100 L1 n1",
      "AddPadCircle (9050,0) d1000 L1 n0 -> pad#1",
      "AddPadCircle (30000,0) d1000 L1 n4 -> pad#2",
      "AddPart \"U1\" (-2147483647,-2147483647) a0 h0 pins[pad#1:L1:1:1 pad#2:L1:2:2] -> part#1 at (19525,0)",
      "SetPartInfo part#1 \"\" \"S\" \"\" \"\"",
      "AddPadCircle (70090,50000) d1000 L1 n1 -> pad#3",
  };
  EXPECT_EQ(import.Drawn(), expected);
  EXPECT_EQ(import.sink.Messages(), Lines{"Warning: Undefined net: VIA1 @(70090,50000)"});
  EXPECT_EQ(import.Of("SetNetCount"), Lines{"SetNetCount 5"});
}

// Texts, rectangles and the sized shapes drawn as the record says.
TEST(CadenceGraphics, TextsRectanglesAndSizedShapes) {
  const std::string sFile =
      kHead + kGraphics + "\n" + Units() +
      Graphic("REF DES", "SILKSCREEN_TOP", "TEXT", "", {"1", "2", "90.7", "YES", "CENTER", "0 0 50 0 0 0 0 0", "R1"}) +
      Graphic("COMPONENT VALUE", "SILKSCREEN_TOP", "TEXT", "",
              {"1", "2", "0", "NO", "LEFT", "0 0 50 0 0 0 0 0", "10k"}) +
      Graphic("REF DES", "SILKSCREEN_TOP", "TEXT", "", {"1", "2", "0", "NO", "LEFT", "0 0 50 0 0", "R2"}) +
      Graphic("BOARD GEOMETRY", "SILKSCREEN_BOTTOM", "RECTANGLE", "", {"0", "0", "2", "1", "0.5"}) +
      Graphic("ETCH", "TOP", "CIRCLE", "", {"5", "5", "2", "1", "0"}, "N") +
      Graphic("ETCH", "TOP", "CIRCLE", "", {"5", "5", "0", "1", "0"}, "N") +
      Graphic("BOARD GEOMETRY", "SILKSCREEN_TOP", "DIAMOND", "", {"0", "0", "2", "4", "0"}) +
      Graphic("BOARD GEOMETRY", "SILKSCREEN_TOP", "TRIANGLE_1", "", {"0", "0", "2", "1", "0"}) +
      Graphic("BOARD GEOMETRY", "SILKSCREEN_TOP", "NULL", "", {}) +
      Graphic("BOARD GEOMETRY", "SILKSCREEN_TOP", "POLYGON", "", {});
  CadenceImport import(sFile);
  const Lines expected = {
      "AddText \"R1\" (100,200) h5000 w500 a90 m1 j1,0 L83",
      "AddLine (0,0) (0,100) w50 L84 n-1",
      "AddLine (0,100) (200,100) w50 L84 n-1",
      "AddLine (200,100) (200,0) w50 L84 n-1",
      "AddLine (200,0) (0,0) w50 L84 n-1",
      "AddPadOblong (500,500) 200x100 a0 L1 n0 -> pad#1",
      "AddLine (-100,0) (0,-200) w100 L83 n-1",
      "AddLine (0,-200) (100,0) w100 L83 n-1",
      "AddLine (100,0) (0,200) w100 L83 n-1",
      "AddLine (0,200) (-100,0) w100 L83 n-1",
      "AddLine (-100,0) (100,0) w100 L83 n-1",
      "AddLine (100,0) (0,100) w100 L83 n-1",
      "AddLine (0,100) (-100,0) w100 L83 n-1",
  };
  EXPECT_EQ(import.Drawn(), expected);
  EXPECT_EQ(import.sink.Messages(),
            Lines{"board.txt:13: Warning: Syntax error: S!BOARD GEOMETRY!SILKSCREEN_TOP!POLYGON!1!!!!!!!!!!!!"});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pad stacks.

// A through-hole stack: pads on both sides that both get the plated hole, one drill hole, and
// a mask opening that turns with the pad; on a mirrored component the stack's top pad lies on
// the bottom layer and is still the pin.
TEST(CadencePadStacks, ThroughHoleStackOnBothSides) {
  const std::string sFile =
      kHead + Section(kComponents, {Comp("U1", "S", "NO", "90", "0", "0"), Comp("U2", "S", "YES", "0", "0", "50")}) +
      Section(kPadStacks, {Pad("TH", "TOP", "CIRCLE", "60", "60"), Pad("TH", "BOTTOM", "RECTANGLE", "60", "40"),
                           Pad("TH", "~DRILL", "30", "", ""), Pad("TH", "~TSM", "RECTANGLE", "60", "40")}) +
      Section(kPins, {Pin("S", "NO", "1", "0", "0", "TH", "U1"), Pin("S", "YES", "1", "0", "50", "TH", "U2")});
  CadenceImport import(sFile);
  const Lines expected = {
      "AddPadCircle (0,0) d6000 L1 n0 -> pad#1",
      "AddPadRect (0,0) 6000x4000 a90 L80 n0 -> pad#2",
      "AddDrlHole (0,0) d3000 L1 n0",
      "AddPadRect (0,0) 6000x4000 a90 L81 n0 -> pad#3",
      "SetPadHole L1 pad#1 (0,0) d3000 plated1",
      "SetPadHole L80 pad#2 (0,0) d3000 plated1",
      "SetPadMaskOpening L1 pad#1 [-2000,-3000,2000,3000]",
      "AddPart \"U1\" (0,0) a90 h0 pins[pad#1:L1:1:1] -> part#1",
      "SetPartInfo part#1 \"10k\" \"PN-U1\" \"5%\" \"5%\"",
      "AddPadCircle (0,5000) d6000 L80 n1 -> pad#4",
      "AddPadRect (0,5000) 6000x4000 a0 L1 n1 -> pad#5",
      "AddDrlHole (0,5000) d3000 L1 n1",
      "AddPadRect (0,5000) 6000x4000 a0 L82 n1 -> pad#6",
      "SetPadHole L80 pad#4 (0,5000) d3000 plated1",
      "SetPadHole L1 pad#5 (0,5000) d3000 plated1",
      "SetPadMaskOpening L80 pad#4 [-3000,3000,3000,7000]",
      "AddPart \"U2\" (0,5000) a180 h0 pins[pad#4:L80:1:1] -> part#2",
      "SetPartInfo part#2 \"10k\" \"PN-U2\" \"5%\" \"5%\"",
  };
  EXPECT_EQ(import.Drawn(), expected);
  EXPECT_EQ(import.Of("SetNetName"), (Lines{"SetNetName 0 \"nc_0\"", "SetNetName 1 \"nc_1\""}));
}

// Octagons with their flats at half the width and height, stacks that make no pad, a mask
// entry too narrow for an opening, a shape text the format does not have, and custom pads
// drawn from the pin shapes (the other side's drawing on a mirrored part; a rectangle with one
// warning per stack where there is none, and always on vias).
TEST(CadencePadStacks, ShapesMasksAndCustomPads) {
  const std::string sFile =
      kHead + Section(kComponents, {Comp("U1", "S", "NO", "0", "0", "0"), Comp("U2", "S", "YES", "0", "0", "0")}) +
      Section(kPadStacks,
              {Pad("OCT", "TOP", "OCTAGON", "100", "60"), Pad("OCT0", "TOP", "OCTAGON", "0", "10"),
               Pad("NARROW", "TOP", "RECTANGLE", "10", "10"), Pad("NARROW", "~TSM", "RECTANGLE", "0.01", "10"),
               Pad("INNER", "L5_UNKNOWN", "CIRCLE", "10", "10"), Pad("STAR", "TOP", "STAR", "10", "10"),
               Pad("STAR", "BOTTOM", "star", "10", "10"), Pad("CUST", "TOP", "SHAPE", "40", "20")}) +
      Section(kPinShapes,
              {Row({"TOP", "", "LINE", "1", "1 1 0", "190", "0", "210", "0", "0", "", "", "", "", "CUST", "U1", "3"}),
               Row({"TOP", "", "LINE", "1", "1 2 0", "210", "0", "200", "10", "0", "", "", "", "", "CUST", "U1", "3"}),
               Row({"TOP", "", "LINE", "1", "", "190", "0", "210", "0", "1", "", "", "", "", "CUST", "U1", "3"}),
               Row({"BOTTOM", "", "LINE", "1", "", "0", "0", "10", "0", "2", "", "", "", "", "CUST", "U2", "1"})}) +
      Section(kPins, {Pin("S", "NO", "1", "0", "0", "OCT", "U1"), Pin("S", "NO", "2", "100", "0", "OCT0", "U1"),
                      Pin("S", "NO", "3", "200", "0", "CUST", "U1"), Pin("S", "NO", "4", "300", "0", "NARROW", "U1"),
                      Pin("S", "NO", "5", "400", "0", "INNER", "U1"), Pin("S", "NO", "6", "500", "0", "STAR", "U1"),
                      Pin("S", "NO", "7", "600", "0", "CUST", "U1"), Pin("S", "YES", "1", "0", "0", "CUST", "U2"),
                      Pin("S", "NO", "1", "0", "0", "CUST", "U3"), Pin("S", "NO", "2", "10", "0", "CUST", "U3")}) +
      Section(kVias, {Row({"5", "5", "CUST", "N", "", "NO"})});
  CadenceImport import(sFile);
  // The ring of the tagged pin drawing and its single line; the drawings are relative to the pin.
  EXPECT_EQ(import.Of("AddCustom"),
            (Lines{"AddCustomPolygon [(5000,1243) (2071,3000) (-2071,3000) (-5000,1243) (-5000,-1243) (-2071,-3000) "
                   "(2071,-3000) (5000,-1243)] e1",
                   "AddCustomPolygon [(-1000,0) (1000,0) (0,1000)] e1", "AddCustomLine (-1000,0) (1000,0) w100 e1",
                   "AddCustomLine (0,0) (1000,0) w200 e1"}));
  // The via's net N was named first; the pins' nets are generated in pin order.
  EXPECT_EQ(import.Of("AddPadDCode"),
            (Lines{"AddPadDCode (0,0) a0 m0 D10 L1 n1 -> pad#1", "AddPadDCode (20000,0) a0 m0 D11 L1 n3 -> pad#2",
                   "AddPadDCode (0,0) a0 m0 D10 L80 n8 -> pad#8"}));
  EXPECT_EQ(import.Of("AddPadRect"),
            (Lines{"AddPadRect (30000,0) 1000x1000 a0 L1 n4 -> pad#3", "AddPadRect (30000,0) 1x1000 a0 L81 n4 -> pad#4",
                   "AddPadRect (60000,0) 4000x2000 a0 L1 n7 -> pad#7", "AddPadRect (0,0) 4000x2000 a0 L1 n9 -> pad#9",
                   "AddPadRect (1000,0) 4000x2000 a0 L1 n10 -> pad#10",
                   "AddPadRect (500,500) 4000x2000 a0 L1 n0 -> pad#11"}));
  EXPECT_TRUE(import.Of("SetPadMaskOpening").empty());
  EXPECT_EQ(import.sink.Messages(),
            (Lines{"Warning: Unknown shape: STAR", "Warning: Custom PAD can't be referred: CUST"}));
}

// ---------------------------------------------------------------------------------------------
// Components, pins, test points and vias.

TEST(CadenceParts, PinNumbersTestPointsAndIgnoredComponents) {
  const std::string sFile =
      kHead +
      Section(kComponents, {Comp("U1", "S", "NO", "0", "0", "0"), Comp("REF#", "S", "NO", "0", "0", "0"),
                            Comp("U9", "S", "NO", "0", "7", "7"), Comp("T1", "S", "NO", "0", "0", "0")}) +
      Section(kPadStacks, {Pad("P", "TOP", "CIRCLE", "10", "10")}) +
      Section(kPins, {Pin("S", "NO", "10", "10", "0", "P", "U1", "0", "TOP"),
                      Pin("S", "NO", "1", "0", "0", "P", "U1", "0", "TOP"), Pin("S", "NO", "2", "5", "0", "P", "U1"),
                      Pin("S", "NO", "1", "0", "9", "P", "REF#"), Pin("S", "NO", "", "0", "20", "P", "T1", "0", "TOP"),
                      Pin("S", "NO", "1", "0", "30", "P", "U5"), Pin("S", "NO", "2", "0", "31", "MISSING", "U5"),
                      Pin("S", "NO", "1", "0", "40", "MISSING", "U6")});
  CadenceImport import(sFile);
  const Lines parts = {
      "AddPart \"VX_TP1\" null a0 h0 pins[pad#1:L1:1] -> part#1",
      "AddPart \"VX_TP2\" null a0 h0 pins[pad#3:L1:1] -> part#2",
      "AddPart \"U1\" (0,0) a0 h0 pins[pad#1:L1:1:1 pad#2:L1:2:2 pad#3:L1:10:10] -> part#3",
      "AddPart \"T1\" (0,0) a0 h0 pins[pad#5:L1:1:] -> part#4",
      "AddPart \"U5\" (-2147483647,-2147483647) a0 h0 pins[pad#6:L1:1:1] -> part#5 at (0,3000)",
  };
  EXPECT_EQ(import.Of("AddPart"), parts);
  EXPECT_EQ(import.Of("AddPadCircle (0,900)"), Lines{"AddPadCircle (0,900) d1000 L1 n3 -> pad#4"});
  const Lines messages = {
      "Error: Component be ignored: U9[T] @(700,700)", "Warning: Pad-stack can't be referred: MISSING",
      "Error: Foot be ignored: U5.2 @(0,3100)",        "Error: Foot be ignored: U6.1 @(0,4000)",
      "Error: Component be ignored: U6[T] @(0,4000)",
  };
  EXPECT_EQ(import.sink.Messages(), messages);
}

// A component whose place is not given (SYM_X or SYM_Y empty) is named with its line and left
// out with its pins; blanks are no place either. A place of zeros is a place.
TEST(CadenceParts, AComponentWithoutAPlaceIsNamedAndLeftOut) {
  const std::string sFile =
      kHead +
      Section(kComponents, {Comp("U1", "S", "NO", "0", "0", "0"), Comp("U2", "S", "NO", "0", "", ""),
                            Comp("U3", "S", "NO", "0", "", "5"), Comp("U4", "S", "YES", "0", "5", " ")}) +
      Section(kPadStacks, {Pad("P", "TOP", "CIRCLE", "10", "10")}) +
      Section(kPins, {Pin("S", "NO", "1", "0", "0", "P", "U1"), Pin("S", "NO", "1", "20", "0", "P", "U2"),
                      Pin("S", "NO", "1", "40", "0", "P", "U3"), Pin("S", "YES", "1", "60", "0", "P", "U4")});
  CadenceImport import(sFile);
  EXPECT_TRUE(import.bResult);
  EXPECT_EQ(import.Of("AddPart"), Lines{"AddPart \"U1\" (0,0) a0 h0 pins[pad#1:L1:1:1] -> part#1"});
  EXPECT_EQ(import.Of("AddPad").size(), 1U);
  EXPECT_EQ(import.sink.Messages(),
            (Lines{"board.txt:5: Error: Component be ignored: U2", "board.txt:6: Error: Component be ignored: U3",
                   "board.txt:7: Error: Component be ignored: U4"}));
}

// Two neighbouring rectangular pads that overlap are both turned when turned they no longer do.
TEST(CadenceParts, OverlappingPadsAreTurned) {
  const std::string sFile =
      kHead + Section(kComponents, {Comp("U1", "S", "NO", "0", "0", "0"), Comp("U2", "S", "NO", "0", "0", "100")}) +
      Section(kPadStacks, {Pad("R", "TOP", "RECTANGLE", "80", "20")}) +
      Section(kPins, {Pin("S", "NO", "1", "0", "0", "R", "U1"), Pin("S", "NO", "2", "50", "0", "R", "U1"),
                      Pin("S", "NO", "1", "0", "100", "R", "U2"), Pin("S", "NO", "2", "100", "100", "R", "U2")});
  CadenceImport import(sFile);
  EXPECT_EQ(import.Of("AddPadRect"),
            (Lines{"AddPadRect (0,0) 8000x2000 a90 L1 n0 -> pad#1", "AddPadRect (5000,0) 8000x2000 a90 L1 n1 -> pad#2",
                   "AddPadRect (0,10000) 8000x2000 a0 L1 n2 -> pad#3",
                   "AddPadRect (10000,10000) 8000x2000 a0 L1 n3 -> pad#4"}));
}

// A via without a net takes one and is reported by its number; a one-sided stack tested from the
// other side is placed mirrored and its pad becomes the test point; a via of an unknown stack is
// dropped.
TEST(CadenceParts, ViasAndTheirTestPoints) {
  const std::string sFile =
      kHead +
      Section(kPadStacks, {Pad("B", "BOTTOM", "CIRCLE", "20", "20"), Pad("B", "~BSM", "CIRCLE", "24", "24"),
                           Pad("T", "TOP", "CIRCLE", "20", "20")}) +
      Section(kVias, {Row({"0", "0", "B", "", "TOP", "NO"}), Row({"10", "0", "B", "GND", "BOTTOM", "NO"}),
                      Row({"20", "0", "T", "GND", "BOTTOM", "NO"}), Row({"30", "0", "X", "GND", "", "NO"})});
  CadenceImport import(sFile);
  const Lines expected = {
      "AddPadCircle (0,0) d2000 L1 n1 -> pad#1",
      "AddPadCircle (0,0) d2400 L81 n1 -> pad#2",
      "SetPadMaskOpening L1 pad#1 [-1200,-1200,1200,1200]",
      "AddPart \"VX_TP1\" null a0 h0 pins[pad#1:L1:1] -> part#1",
      "AddPadCircle (1000,0) d2000 L80 n0 -> pad#3",
      "AddPadCircle (1000,0) d2400 L82 n0 -> pad#4",
      "SetPadMaskOpening L80 pad#3 [-200,-1200,2200,1200]",
      "AddPart \"VX_TP2\" null a0 h0 pins[pad#3:L80:1] -> part#2",
      "AddPadCircle (2000,0) d2000 L80 n0 -> pad#5",
      "AddPart \"VX_TP3\" null a0 h0 pins[pad#5:L80:1] -> part#3",
  };
  EXPECT_EQ(import.Drawn(), expected);
  const Lines messages = {"Warning: Undefined net: VIA1 @(0,0)", "Warning: Pad-stack can't be referred: X",
                          "Error: VIA be ignored:  @(3000,0)"};
  EXPECT_EQ(import.sink.Messages(), messages);
}

// A few KB that place one stack of fifty pads at every pin or via: the read budget is charged
// what the build makes as each line is read, so a file past it is refused at the pin or via that
// spends it, with nothing built; a budget of exactly what the build makes builds them all.
TEST(CadenceParts, PlacedStacksAreChargedAsTheirLinesAreRead) {
  constexpr int kEntries = 50;
  constexpr int kPlaced = 40;
  // Each pin here is the part of its own instance: its pads, its place in the part, its net.
  constexpr size_t kPinCost = kEntries + 3 * kRecordItems;
  std::vector<std::string> entries;
  for (int i = 0; i < kEntries; ++i) entries.push_back(Pad("BIG", "TOP", "CIRCLE", "20", "20"));
  std::vector<std::string> pins;
  std::vector<std::string> vias;
  for (int i = 0; i < kPlaced; ++i) {
    const std::string sX = std::to_string(i * 100);
    pins.push_back(Pin("S", "NO", "1", sX, "0", "BIG", "U" + std::to_string(i)));
    vias.push_back(Row({sX, "0", "BIG", "GND", "", "NO"}));
  }
  const std::string sStacks = kHead + Section(kPadStacks, entries);
  const std::string sPins = sStacks + Section(kPins, pins);
  // The first placement follows the head, the stack section and the placements' layout and units.
  const int nFirstPlaced = 1 + (2 + kEntries) + 3;
  const bftest::BudgetRead read = bftest::WithBudget<CCadenceReader>(&CCadenceReader::Import);
  const bftest::CTempFile placedPins(sPins, "placed.txt");
  bftest::ExpectBudgetRead(read, {placedPins.Path(), "placed.txt", kPlaced},
                           {{5 * kPinCost, nFirstPlaced + 5},
                            {kPlaced * kPinCost - 1, nFirstPlaced + kPlaced - 1},
                            {kPlaced * kPinCost, 0}});
  const bftest::CTempFile placedVias(sStacks + Section(kVias, vias), "placed.txt");
  bftest::ExpectBudgetRead(read, {placedVias.Path(), "placed.txt", 0}, {{12 * kEntries + 3, nFirstPlaced + 12}});
  const CadenceImport whole(sPins);
  EXPECT_TRUE(whole.bResult);
  EXPECT_EQ(whole.Of("AddPadCircle").size(), static_cast<size_t>(kPlaced * kEntries));
  EXPECT_EQ(whole.Of("AddPart").size(), static_cast<size_t>(kPlaced));
}

// ---------------------------------------------------------------------------------------------
// Package outlines.

TEST(CadenceOutlines, OnePackagePerSymbolAndSide) {
  const std::string sAssembly = "ASSEMBLY_TOP";
  const std::string sFile =
      kHead +
      Section(kComponents, {Comp("R1", "RES", "NO", "0", "0", "0"), Comp("R2", "RES", "NO", "90", "100", "0"),
                            Comp("R3", "RES", "YES", "0", "200", "0"), Comp("C1", "CAP", "YES", "0", "300", "0"),
                            Comp("J1", "CON", "YES", "0", "400", "0")}) +
      Section(kSymbols, {Symbol("LINE", {"-10", "0", "10", "0", "0"}, "ASSEMBLY_TOP", "RES", "R1"),
                         Symbol("LINE", {"90", "0", "110", "0", "0"}, "ASSEMBLY_TOP", "RES", "R2"),
                         Symbol("LINE", {"-10", "5", "10", "5", "0"}, "SILKSCREEN_TOP", "RES", "R1"),
                         Symbol("RECTANGLE", {"190", "-5", "210", "5", "0"}, "ASSEMBLY_BOTTOM", "RES", "R3"),
                         Symbol("OBLONG_X", {"300", "0", "20", "10", "0"}, "ASSEMBLY_BOTTOM", "CAP", "C1"),
                         Symbol("CIRCLE", {"400", "0", "10", "10", "0"}, "PLACE_BOUND_BOTTOM", "CON", "J1")}) +
      Section(kPadStacks, {Pad("P", "TOP", "CIRCLE", "10", "10"), Pad("TH", "TOP", "CIRCLE", "10", "10"),
                           Pad("TH", "BOTTOM", "CIRCLE", "10", "10"), Pad("S", "BOTTOM", "CIRCLE", "10", "10")}) +
      Section(kPins, {Pin("RES", "NO", "1", "0", "0", "P", "R1"), Pin("RES", "NO", "1", "100", "0", "P", "R2"),
                      Pin("RES", "YES", "1", "200", "0", "P", "R3"), Pin("CAP", "YES", "1", "300", "0", "P", "C1"),
                      Pin("CON", "YES", "1", "400", "0", "P", "J1"), Pin("CON", "YES", "2", "410", "0", "S", "J1")});
  CadenceImport import(sFile);
  const Lines shapes = {
      "BeginPartShape",
      "AddPartShapeLine (-1000,0) (1000,0) w100 S0",
      "PlacePartShape part#1 a0 m0",
      "CreatePackageShape \"RES\" a0 m0 -> 0",
      "SetPartPackage part#1 0",
      "SetPartPackage part#2 0",
      "BeginPartShape",
      "AddPartShapeLine (-1000,-500) (-1000,500) w100 S0",
      "AddPartShapeLine (-1000,500) (1000,500) w100 S0",
      "AddPartShapeLine (1000,500) (1000,-500) w100 S0",
      "AddPartShapeLine (1000,-500) (-1000,-500) w100 S0",
      "PlacePartShape part#3 a180 m1",
      "CreatePackageShape \"RES_b\" a180 m1 -> 1",
      "SetPartPackage part#3 1",
      "BeginPartShape",
      "AddPartShapeArcSweep (-500,0) r500 a90 s180 w100 S0",
      "AddPartShapeLine (-500,-500) (500,-500) w100 S0",
      "AddPartShapeArcSweep (500,0) r500 a270 s180 w100 S0",
      "AddPartShapeLine (500,500) (-500,500) w100 S0",
      "PlacePartShape part#4 a180 m1",
      "CreatePackageShape \"CAP\" a180 m1 -> 2",
      "SetPartPackage part#4 2",
      "BeginPartShape",
      "AddPartShapeArcSweep (0,0) r500 a0 s360 w100 S1",
      "PlacePartShape part#5 a180 m0",
      "CreatePackageShape \"CON\" a180 m0 -> 3",
      "SetPartPackage part#5 3",
  };
  Lines outline;
  for (const std::string& sLine : import.sink.Lines()) {
    if (sLine.find("PartShape") != std::string::npos || sLine.rfind("CreatePackage", 0) == 0 ||
        sLine.rfind("SetPartPackage", 0) == 0)
      outline.push_back(sLine);
  }
  EXPECT_EQ(outline, shapes);
}

// Symbol drawings read before the components belong to no component yet: those outlines stay
// undecided and make no package.
TEST(CadenceOutlines, DrawingsBeforeTheComponentsMakeNoPackage) {
  const std::string sFile =
      kHead + Section(kSymbols, {Symbol("LINE", {"-10", "0", "10", "0", "0"}, "ASSEMBLY_TOP", "RES", "R1")}) +
      Section(kComponents, {Comp("R1", "RES", "NO", "0", "0", "0")}) +
      Section(kPadStacks, {Pad("P", "TOP", "CIRCLE", "10", "10")}) +
      Section(kPins, {Pin("RES", "NO", "1", "0", "0", "P", "R1")});
  CadenceImport import(sFile);
  EXPECT_EQ(import.Of("AddPart ").size(), 1u);
  EXPECT_TRUE(import.Of("CreatePackageShape").empty());
  EXPECT_EQ(import.Of("AddLine"), Lines{"AddLine (-1000,0) (1000,0) w100 L85 n-1"});
}

namespace {

// The shared corpus (its README says what each file holds). Every file reads without a syntax
// or section warning; its named nets, references and pin counts are those another reader of
// the format finds (the small pad-stack file's one component has no symbol drawing, so that
// reader makes no footprint of it; the two-symbol file names no net, so every pin gets its own
// generated net here). ROUNDED_RECT is not a pad shape of the format's table: it is drawn
// round with one warning.
TEST(CadenceCorpus, FilesReadWithTheirNetsAndParts) {
  struct Case {
    const char* pszFile;
    Lines namedNets;
    Lines parts;
    size_t nGeneratedNets;
    Lines messages;
  };
  const Case cases[] = {
      {"cds2f_only_2_comp.txt", {}, {}, 237, {}},
      {"cds2f_issue7732_shape_pads2.txt",
       {"NET1", "NET2", "NET3", "NET4"},
       {"C1 2", "C2 2"},
       0,
       {"Warning: Unknown shape: ROUNDED_RECT"}},
      {"cds2f_padstack_test.txt", {"NET1", "NET2", "NET3"}, {"U1 3"}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszFile);
    const fs::path path = fs::path(BOARDFEED_CORPUS_DIR) / "cad/allegro-extract" / c.pszFile;
    ASSERT_TRUE(fs::exists(path)) << path;
    CRecordingSink sink;
    EXPECT_TRUE(ImportCadence(path.c_str(), &sink));
    EXPECT_EQ(sink.Messages(), c.messages);
    Lines named;
    size_t nGenerated = 0;
    for (const std::string& sLine : sink.LinesOf("SetNetName ")) {
      const std::string sName = sLine.substr(sLine.find('"') + 1, sLine.rfind('"') - sLine.find('"') - 1);
      if (sName.rfind("nc_", 0) == 0)
        ++nGenerated;
      else
        named.push_back(sName);
    }
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, c.namedNets);
    EXPECT_EQ(nGenerated, c.nGeneratedNets);
    Lines parts;
    for (const std::string& sLine : sink.LinesOf("AddPart ")) {
      const std::string sPins = sLine.substr(sLine.find("pins["));
      parts.push_back(sLine.substr(9, sLine.find('"', 9) - 9) + " " +
                      std::to_string(std::count(sPins.begin(), sPins.end(), ':') / 3));
    }
    EXPECT_EQ(parts, c.parts);
  }
}

}  // namespace

namespace {

// Cut and damaged copies of the corpus files read to their end through the counting sink: the
// import ends with an answer, closes the nets and layers when it succeeds, and makes no more
// calls than twice the whole file's (a damaged byte changes a record or two, it does not send the
// reader over the file again). How the reader's time grows is measured by cadence_import.
TEST(CadenceCorpus, CutAndDamagedFilesEndCleanly) {
  for (const char* pszFile : {"cds2f_issue7732_shape_pads2.txt", "cds2f_padstack_test.txt"}) {
    std::ifstream in(fs::path(BOARDFEED_CORPUS_DIR) / "cad/allegro-extract" / pszFile, std::ios::binary);
    const std::string sBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(sBytes.empty()) << pszFile;
    std::vector<std::string> copies;
    for (size_t nCut = 1; nCut < sBytes.size(); nCut += sBytes.size() / 9 + 1) copies.push_back(sBytes.substr(0, nCut));
    for (size_t nAt = 7; nAt < sBytes.size(); nAt += sBytes.size() / 11 + 1) {
      for (char ch : {'!', '\n', '\0'}) {
        copies.push_back(sBytes);
        copies.back()[nAt] = ch;
      }
    }
    CCountingSink whole;
    {
      bftest::CTempFile file(sBytes, "whole.txt");
      ASSERT_TRUE(ImportCadence(file.Path(), &whole)) << pszFile;
    }
    for (const std::string& sCopy : copies) {
      bftest::CTempFile file(sCopy, "damaged.txt");
      vx::test::Prompts().ExpectMessage(IDOK);
      CCountingSink sink;
      const BOOL bResult = ImportCadence(file.Path(), &sink);
      EXPECT_LE(sink.GetTotal(), 2 * whole.GetTotal()) << pszFile;
      if (bResult) {
        EXPECT_EQ(sink.GetCount("SetNetCount"), 1);
        EXPECT_GE(sink.GetCount("SetLayer"), 12);
      }
      // The box is shown only for a file whose first line is no extract line.
      if (bResult) vx::test::Prompts().Reset();
    }
  }
}

}  // namespace
