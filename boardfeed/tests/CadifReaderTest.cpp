// The CADIF reader against the recording sink: the hand-written board with its whole call log,
// then the rules of the file frame, the layer stack, figures, pads, components, nets and
// drawing lists on small inline files, damaged files and user stops.
#include "CountingSink.h"
#include "ReadBudget.h"
#include "RecordingSink.h"
#include "TestFiles.h"
#include "cadif/CadifReader.h"
#include "import/CadReaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::string ReadFixture(const std::string& sName) {
  std::ifstream in(std::string(BOARDFEED_CADIF_DIR) + "/" + sName, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The file read into a new recording sink.
struct CadifImport : bftest::CReaderRun {
  explicit CadifImport(const std::string& sContent, int nCancelAtPoll = 0)
      : CReaderRun(sContent, "board.paf", ImportCadif, nCancelAtPoll) {}
  /// Every line but the progress position, which follows only the file length.
  std::string Calls() const {
    std::string sCalls;
    for (const std::string& sLine : sink.Lines()) {
      if (sLine.rfind("SetProgressPos", 0) != 0) sCalls += sLine + "\n";
    }
    return sCalls;
  }
  Lines Of(std::initializer_list<const char*> prefixes) const {
    return bftest::LinesStartingWith(sink.Lines(), prefixes);
  }
};

// Every list kind the reader handles, with the log the format's rules give for it.
TEST(CadifReader, BoardGivesItsWholeCallLog) {
  CadifImport run(ReadFixture("board.paf"));
  EXPECT_TRUE(run.bResult);
  EXPECT_EQ(run.Calls(), ReadFixture("board.calls"));
}

// Two copper layers with silk between, a drilled round pad code on both sides and a square
// one on top only.
const std::string kTechnology = R"((technology
 (padCodeLib
  (padShape ps1 (padRound (filledFigure (circle 152400 (pt 0 0)))))
  (padShape ps2 (padSquare (filledFigure (rectangle (pt -50800 -50800) (pt 50800 50800)))))
  (padCode pc1 (padCodeDesc (padStack top (pad ps1 l1) (pad ps1 l2)) (padStack bottom (pad ps1 l2) (pad ps1 l1))
                (drill (drillSize 81280))))
  (padCode pc2 (padCodeDesc (padStack top (pad ps2 l1)))))
 (layerStack
  (layer l1 (name "top") (layerDesc (layerUsage electrical)))
  (layer l2 (name "bottom") (layerDesc (layerUsage electrical)))
  (layer l3 (name "top silk"))
  (layer l4 (name "bottom silk")))
 (globalLayers (glbLayer gl1 (layerRef l3)))
 (techDesc (swapLayerList (swapLayer l3 l4)))))";

/// A design of the standard technology followed by the lists given.
std::string Design(const std::string& sLists) {
  return "(cadif (design x\n" + kTechnology + "\n" + sLists + "))\n";
}

/// A one-pin package alternative on pad code pc1 with its package, and component c1 on it.
const std::string kOnePin =
    "(package pk1 (packDesc (packTerm k1 (name \"a\") (id \"1\"))))\n"
    "(packAlt pa1 (packRef pk1) (packAltDesc (packAltTerm p1 (id \"1\") (padCodeRef pc1))))\n"
    "(component c1 (name r1) (compDefn (partRef pt1) (packAltRef pa1)) (location (position (pt 0 0))))\n";

/// A board outline of one segment: something that makes a board, beside the lists a test is about.
const std::string kOutline = "(area (areaType board_area) (pathFigure (path (pt 0 0) (pt 254 0))))";

// A file whose frame is broken before it gives anything, or whose frame is whole but holds no
// design, is refused in one line naming it; unknown lists in a whole frame are skipped.
TEST(CadifReader, FileFrame) {
  const struct {
    const char* pszName;
    std::string sText;
    BOOL bResult;
  } kCases[] = {
      {"other top list", "(board (design x))", FALSE},
      {"atom at the top", "cadif", FALSE},
      {"stray close bracket", "(cadif (design x)))", FALSE},
      {"unclosed list", "(cadif (design x (net (signalRef s1))", FALSE},
      {"two cadif lists, nothing in them", "(cadif (header (a (b)))) (cadif (design x (foo (bar 1 2))))", FALSE},
      {"two cadif lists, unknown lists skipped", "(cadif (header (a (b)))) " + Design(kOnePin + "(foo (bar 1 2))"),
       TRUE},
  };
  for (const auto& c : kCases) {
    CadifImport run(c.sText);
    EXPECT_EQ(run.bResult, c.bResult) << c.pszName;
    const Lines messages = run.sink.Messages();
    if (c.bResult) {
      EXPECT_EQ(run.Of({"AddPart"}).size(), 1U) << c.pszName;
      continue;
    }
    ASSERT_EQ(messages.size(), 1U) << c.pszName;
    EXPECT_NE(messages[0].find("board.paf holds no CADIF design"), std::string::npos)
        << c.pszName << ": " << messages[0];
    EXPECT_TRUE(run.Of({"AddLine", "AddPart"}).empty()) << c.pszName;
  }
}

// A design whose one component is given no position put nothing on the board: it is refused, the
// refusal quoting the component's.
TEST(CadifReader, ADesignOfOneUnplacedComponentShowsItsRefusal) {
  const std::string sPackage = kOnePin.substr(0, kOnePin.find("(component"));
  CadifImport run(Design(sPackage + "(component c1 (name r1) (compDefn (partRef pt1) (packAltRef pa1)))"));
  EXPECT_FALSE(run.bResult);
  const Lines messages = run.Of({"ReportMessage"});
  ASSERT_FALSE(messages.empty());
  EXPECT_TRUE(messages.front().ends_with(": Error: Component be ignored: R1")) << messages.front();
  EXPECT_TRUE(run.Of({"AddPart"}).empty());
}

// A board outline with points out of range would be another outline: it is left out whole and
// named, nothing of it drawn, while the rest of the design is read.
TEST(CadifReader, AnOutlineWithPointsOutOfRangeIsLeftOutWhole) {
  const std::string sHead = Design(kOnePin);
  const std::string sAt = "board.paf:" + std::to_string(std::count(sHead.begin(), sHead.end(), '\n')) + ": ";
  const CadifImport run(Design(kOnePin + "(area (areaType board_area) (pathFigure (path (pt 0 0) (pt 1e12 0) "
                                         "(pt 254000 254000) (pt 0 1e12) (pt 0 0))))\n"));
  EXPECT_TRUE(run.bResult);
  EXPECT_EQ(run.Of({"AddPart"}).size(), 1U);
  EXPECT_EQ(run.Of({"AddDrlSlot", "SetLayer L1 \"outline\""}), Lines{});
  EXPECT_EQ(run.sink.Messages(),
            (Lines{sAt + "Warning: Value out of range: 1e12", sAt + "Warning: Value out of range: 1e12",
                   sAt + "Warning: Board outline left out, a point of it out of range: board_area",
                   "Warning: Part can't be referred: pt1"}));
}

TEST(CadifReader, WhatWasReadBeforeAFormatErrorIsStillSent) {
  CadifImport run(Design(kOnePin + "(net (signalRef s1"));
  EXPECT_FALSE(run.bResult);
  EXPECT_EQ(run.Of({"AddPart"}).size(), 1U);
  EXPECT_EQ(run.Of({"SetNetCount"}), Lines{"SetNetCount 1"});
  EXPECT_EQ(run.sink.Lines().back(), "ReportMessage board.paf:19: Error: File format error.");
}

TEST(CadifReader, UserStopSendsNothingMoreAndFails) {
  CadifImport run(Design(kOnePin), 3);
  EXPECT_FALSE(run.bResult);
  EXPECT_TRUE(run.Of({"AddPart", "SetNetName", "SetNetCount"}).empty());
  const Lines messages = run.sink.Messages();
  ASSERT_GE(messages.size(), 2U);
  EXPECT_EQ(messages[messages.size() - 2], "Error: User to stop");
  EXPECT_NE(messages.back().find(": Error: File format error."), std::string::npos);
}

// A few KB that place a package alternative of twenty drilled pins and a body path of thirty
// lines many times: the read budget is charged as each component's list ends for all its build
// makes, so a file past it is refused at the component that spends it, before anything is built;
// the package shape is charged after the walk at the first component; a budget of what the board
// takes builds them all.
TEST(CadifReader, ComponentsAreChargedAsTheyAreRead) {
  constexpr int kTerms = 20;
  constexpr int kLines = 30;
  constexpr int kPlaced = 40;
  // Each pin's two pads, their two mask copies and drill hole, its part pin and its own net; the
  // part and the body's lines.
  constexpr size_t kCost = kTerms * (5 + 2 * kRecordItems) + kRecordItems + kLines;
  constexpr size_t kShape = kLines + 1;  // the package shape's lines and the shape
  std::string sLists = "(packAlt pa1 (packAltDesc";
  for (int i = 1; i <= kTerms; ++i)
    sLists += " (packAltTerm p" + std::to_string(i) + " (position (pt " + std::to_string(i * 254000) +
              " 0)) (padCodeRef pc1))";
  sLists += " (symData (symFig (symLayer gl1) (pathFigure (path";
  for (int i = 0; i <= kLines; ++i) sLists += " (pt " + std::to_string(i * 1000) + " " + std::to_string(i % 2) + ")";
  sLists += "))))))\n";
  const std::string sHead = Design(sLists);
  const int nFirstPlaced = static_cast<int>(std::count(sHead.begin(), sHead.end(), '\n'));
  std::string sComponents;
  for (int i = 1; i <= kPlaced; ++i)
    sComponents += "(component c" + std::to_string(i) + " (name u" + std::to_string(i) +
                   ") (compDefn (packAltRef pa1))"
                   " (location (position (pt 0 0))))\n";
  const std::string sFile = Design(sLists + sComponents);
  const bftest::CTempFile placed(sFile, "placed.paf");
  bftest::ExpectBudgetRead(bftest::WithBudget<CCadifReader>(&CCadifReader::Import),
                           {placed.Path(), "placed.paf", kPlaced},
                           {{5 * kCost, nFirstPlaced + 5},
                            {kPlaced * kCost - 1, nFirstPlaced + kPlaced - 1},
                            {kPlaced * kCost + kShape - 1, nFirstPlaced},
                            {kPlaced * kCost + kShape, 0}});
  const CadifImport whole(sFile);
  EXPECT_TRUE(whole.bResult);
  EXPECT_EQ(whole.Of({"AddPart \""}).size(), static_cast<size_t>(kPlaced));
  EXPECT_EQ(whole.Of({"AddLine"}).size(), static_cast<size_t>(kPlaced * kLines));
}

// Each record list with two ids instead of one: the fixed subject, the line, and the record dropped;
// an outline alone is no board, so the door's refusal follows.
TEST(CadifReader, RecordsWithoutOneIdAreDropped) {
  const struct {
    const char* pszList;
    const char* pszMessage;
  } kCases[] = {
      {"(package a b)", "board.paf:2: Warning: Syntax error: package err"},
      {"(packAlt a b)", "board.paf:2: Warning: Syntax error: packalt err"},
      {"(part a b)", "board.paf:2: Warning: Syntax error: Part err"},
      {"(component)", "board.paf:2: Warning: Syntax error: component err"},
      {"(symbol a b)", "board.paf:2: Warning: Syntax error: Symbol err"},
      {"(signalList (signal a b (name n)))", "board.paf:2: Warning: Syntax error: signal err"},
      {"(technology (padCodeLib (padShape a b)))", "board.paf:2: Warning: Syntax error: padshape err"},
      {"(technology (padCodeLib (padCode)))", "board.paf:2: Warning: Syntax error: padcode err"},
      {"(technology (layerStack (layer a b)))", "board.paf:2: Warning: Syntax error: layer err"},
      {"(technology (globalLayers (glbLayer a b)))", "board.paf:2: Warning: Syntax error: globallayer err"},
  };
  for (const auto& c : kCases) {
    CadifImport run(std::string("(cadif (design x\n") + c.pszList + "\n" + kOutline + "))");
    EXPECT_FALSE(run.bResult) << c.pszList;
    EXPECT_EQ(run.sink.Messages(), bftest::NoBoard({c.pszMessage}, "board.paf", "CADIF")) << c.pszList;
    EXPECT_EQ(run.Of({"SetNetCount"}), Lines{"SetNetCount 0"}) << c.pszList;
  }
  // A dropped signal makes no net, and a dropped layer none of the stack.
  CadifImport layer("(cadif (design x (technology (layerStack (layer a b (layerDesc (layerUsage electrical)))))))");
  EXPECT_EQ(layer.Of({"SetLayer"}), Lines{"SetLayer L0 \"drill\" t11 drill1 span0-0"});
}

TEST(CadifReader, LayerStacksMapToTheHostsLayerTypes) {
  const auto stack = [](std::initializer_list<const char*> layers) {
    std::string s = "(cadif (design x (technology (layerStack";
    int n = 0;
    for (const char* psz : layers) s += "(layer l" + std::to_string(++n) + " " + psz + ")";
    return CadifImport(s + "))))").Of({"SetLayer"});
  };
  const std::string kElec = "(layerDesc (layerUsage electrical))";
  EXPECT_EQ(stack({("(name a) " + kElec).c_str(), ("(name b) " + kElec).c_str(), "(name \"top silk\")",
                   ("(name c) " + kElec).c_str(), ("(name d) " + kElec).c_str(), "(name \"bottom silk\")"}),
            (Lines{"SetLayer L106 \"sm_t\" t5 drill0 span0-0", "SetLayer L107 \"sm_b\" t6 drill0 span0-0",
                   "SetLayer L0 \"a\" t1 drill0 span0-0", "SetLayer L1 \"b\" t3 drill0 span0-0",
                   "SetLayer L2 \"top silk\" t7 drill0 span0-0", "SetLayer L3 \"c\" t3 drill0 span0-0",
                   "SetLayer L4 \"d\" t2 drill0 span0-0", "SetLayer L5 \"bottom silk\" t8 drill0 span0-0",
                   "SetLayer L0 \"drill\" t11 drill1 span0-0"}));
  EXPECT_EQ(stack({("(name a) " + kElec).c_str(), ("(name b) " + kElec).c_str(), "(name \" top solder res \")",
                   "(name \"bottom solder\") (layerDesc (layerUsage split_plane))"}),
            (Lines{"SetLayer L0 \"a\" t1 drill0 span0-0", "SetLayer L1 \"b\" t2 drill0 span0-0",
                   "SetLayer L2 \" top solder res \" t5 drill0 span0-0",
                   "SetLayer L3 \"bottom solder\" t6 drill0 span0-0", "SetLayer L0 \"drill\" t11 drill1 span0-0"}));
  EXPECT_EQ(stack({("(name a) " + kElec).c_str(), "(name p) (layerDesc (layerUsage placement))",
                   "(name s) (layerDesc (layerUsage split_plane))"}),
            (Lines{"SetLayer L103 \"sm_t\" t5 drill0 span0-0", "SetLayer L0 \"a\" t1 drill0 span0-0",
                   "SetLayer L1 \"p\" t7 drill0 span0-0", "SetLayer L2 \"s\" t4 drill0 span0-0",
                   "SetLayer L0 \"drill\" t11 drill1 span0-0"}));
}

TEST(CadifReader, LayerMessages) {
  // A swap partner outside the stack is named once; a stack past the host's layer ids says so.
  CadifImport swap(
      Design("(technology (techDesc (swapLayerList (swapLayer l1 l9) (swapLayer l9 l1) (swapLayer l1))))" + kOutline));
  EXPECT_EQ(swap.sink.Messages(),
            bftest::NoBoard({"Warning: SwapLayer -- Layer can't be referred: l9"}, "board.paf", "CADIF"));
  std::string sBig = "(cadif (design x (technology (layerStack (layer e (layerDesc (layerUsage electrical)))";
  for (int i = 0; i < 205; ++i) sBig += "(layer d" + std::to_string(i) + ")";
  sBig += "(layer f (layerDesc (layerUsage electrical)))))" + kOutline + "))";
  CadifImport big(sBig);
  EXPECT_EQ(big.sink.Messages(), bftest::NoBoard({"Warning: Layer beyond the layer table: 308"}, "board.paf", "CADIF"));
}

TEST(CadifReader, LayerIdsAreFoundPastAWrongHint) {
  // l3 is the stack's fifth layer and l1 the first: the routes land on 4 and 0.
  CadifImport run(
      "(cadif (design x (technology (layerStack (layer a) (layer b) (layer c) (layer d) (layer l3) (layer l1)))\n"
      "(signalList (signal s1 (name n)))\n"
      "(net (signalRef s1) (route (layerRef l3) (pathFigure (path (pt 0 0) (pt 254 0))))\n"
      "                    (route (layerRef l7) (pathFigure (path (pt 0 0) (pt 254 0))))\n"
      "                    (route (layerRef l7) (pathFigure (path (pt 0 0) (pt 254 0)))))))");
  EXPECT_EQ(run.Of({"AddLine"}), Lines{"AddLine (0,0) (10,0) w100 L4 n0"});
  EXPECT_EQ(run.sink.Messages(), bftest::NoBoard({"Warning: Layer can't be referred: l7"}, "board.paf", "CADIF"));
}

TEST(CadifReader, PointListsAndArcs) {
  const auto path = [](const std::string& sPoints) {
    return CadifImport(Design("(copper (layerRef l1) (pathFigure (path " + sPoints + ")))"));
  };
  // An arc first closes the list: from the last point back to (100 mil, 0) through 90 degrees.
  CadifImport closing = path("(arc (pt 254000 0) (e 90 0)) (pt 0 254000) (pt 0 0)");
  const Lines lines = closing.Of({"AddLine"});
  ASSERT_GE(lines.size(), 4U);
  EXPECT_EQ(lines[0], "AddLine (10000,0) (0,10000) w100 L0 n-1");
  EXPECT_EQ(lines[1], "AddLine (0,10000) (0,0) w100 L0 n-1");
  // round (5000, 5000) below the chord
  EXPECT_EQ(lines[2], "AddLine (0,0) (1464,-1123) w100 L0 n-1");
  EXPECT_EQ(lines.back(), "AddLine (8535,-1123) (10000,0) w100 L0 n-1");
  // An arc of angle 0 adds nothing; a whole turn has no centre and is dropped with its line.
  EXPECT_EQ(path("(pt 0 0) (arc (pt 254 0) (e 0 0)) (pt 0 254)").Of({"AddLine"}),
            Lines{"AddLine (0,0) (0,10) w100 L0 n-1"});
  CadifImport turn = path("(pt 0 0)\n(arc (pt 254 0) (e 36 1)) (pt 0 254)");
  EXPECT_EQ(turn.Of({"AddLine"}), Lines{"AddLine (0,0) (0,10) w100 L0 n-1"});
  EXPECT_EQ(turn.sink.Messages(),
            bftest::NoBoard({"board.paf:17: Warning: Arc without a centre, dropped: 360"}, "board.paf", "CADIF"));
  // Values past the board range and malformed items are refused with their line.
  CadifImport bad = path("(pt 0 0)\n(pt 1e12 0) (pt 1 2 3) (arc (pt 254 0) (e 1)) (bulge 1) (pt 254 254)");
  EXPECT_EQ(bad.Of({"AddLine"}), Lines{"AddLine (0,0) (10,10) w100 L0 n-1"});
  EXPECT_EQ(bad.sink.Messages(),
            bftest::NoBoard(
                {"board.paf:17: Warning: Value out of range: 1e12", "board.paf:17: Warning: Syntax error: pt err",
                 "board.paf:17: Warning: Syntax error: e err", "board.paf:17: Warning: Syntax error: Pts -- bulge"},
                "board.paf", "CADIF"));
}

TEST(CadifReader, FiguresOnCopper) {
  // A clear circle of 1 mm is a full arc; a plane rectangle with a round cutout a surface and a
  // 24-point void; a clear rectangle four lines.
  CadifImport run(
      Design("(copper (layerRef l1) (filledFigure (circle 100000 (pt 0 0)) (fillType clear)))\n"
             "(plane (layerRef l2) (filledFigure (rectangle (pt 0 0) (pt 254000 254000)) (island)"
             " (cutout (circle 25400 (pt 127000 127000)) (pt 1 1))))\n"
             "(annoFig (layerRef l3) (filledFigure (rectangle (pt 0 0) (pt 254 254)) (fillType clear) (hatch 1)))\n"
             "(copper (layerRef l1) (filledFigure (circle 0 (pt 0 0))))"));
  EXPECT_EQ(run.Of({"AddArc"}), Lines{"AddArc (0,0) r1968 a0 s360 w100 L0 n-1"});
  const Lines surfaces = run.Of({"AddSurface"});
  ASSERT_EQ(surfaces.size(), 3U);
  EXPECT_EQ(surfaces[0], "AddSurface [(0,0) (10000,0) (10000,10000) (0,10000)] w0 L1 n-1");
  EXPECT_EQ(surfaces[1].rfind("AddSurfaceHole [(5500,5000) ", 0), 0U);
  EXPECT_EQ(std::count(surfaces[1].begin(), surfaces[1].end(), '('), 24);
  EXPECT_EQ(surfaces[2].rfind("AddSurface [(100,0) ", 0), 0U);  // diameter 0: radius 100
  EXPECT_EQ(run.Of({"AddLine"}).size(), 4U);
  EXPECT_EQ(run.sink.Messages(), bftest::NoBoard({"board.paf:17: Warning: Syntax error: Cutout -- pt",
                                                  "board.paf:18: Warning: Syntax error: Filled figure -- hatch"},
                                                 "board.paf", "CADIF"));
}

TEST(CadifReader, ViasAndTestPoints) {
  CadifImport run(
      Design("(signalList (signal s1 (name gnd)))\n"
             "(net (signalRef s1)\n"
             " (via (position (pt 254000 0)) (padCodeRef pc1) (layerRange l1 l2))\n"
             " (testPt (position (pt 0 254000)) (padCodeRef pc2) (layerRange l1 l2))\n"
             " (via (position (pt 0 0)) (padCodeRef pc1) (layerRange l8 l9))\n"
             " (via (position (pt 0 0)) (padCodeRef pc9) (layerRange l1 l2)))\n"
             "(net (signalRef s7) (via (position (pt 0 0)) (padCodeRef pc1) (layerRange l1 l2)))\n"
             "(net (signalRef s7))"));
  EXPECT_EQ(run.Of({"AddDrl", "AddPad", "SetPad", "AddPart"}),
            (Lines{"AddDrlHole (10000,0) d3200 L0 n0", "AddPadCircle (10000,0) d6000 L0 n0 -> pad#1",
                   "SetPadHole L0 pad#1 (10000,0) d3200 plated1", "AddPadCircle (10000,0) d6000 L1 n0 -> pad#2",
                   "SetPadHole L1 pad#2 (10000,0) d3200 plated1", "AddPadRect (0,10000) 4000x4000 a0 L0 n0 -> pad#3"}));
  EXPECT_EQ(run.sink.Messages(), (Lines{"Error: Layer can't be referred: l8", "Error: Pad Code can't be referred: pc9",
                                        "Error: Signal can't be referred: s7"}));
}

TEST(CadifReader, PadStacksAndMasks) {
  // pc3 has a pad on the top mask layer; pc4 only a bottom pad; pc5 two rectangles.
  const std::string sPads =
      "(technology (padCodeLib\n"
      " (padShape ps3 (padSquare (filledFigure (rectangle (pt 0 0) (pt 254 254))) (filledFigure (rectangle (pt 0 0)"
      " (pt 508 254)))))\n"
      " (padCode pc3 (padCodeDesc (padStack top (pad ps1 l1) (pad ps2 lm) (pad ps9 l1) (pad ps1 l8))))\n"
      " (padCode pc4 (padCodeDesc (padStack top (pad ps1 l2))))\n"
      " (padCode pc5 (padCodeDesc (padStack top (pad ps3 l1)))))\n"
      " (layerStack (layer lm (name \"top solder res\"))))\n";
  CadifImport run(Design(sPads +
                         "(packAlt pa1 (packAltDesc (packAltTerm p1 (padCodeRef pc3)) (packAltTerm p2 (padCodeRef pc4))"
                         " (packAltTerm p3 (padCodeRef pc5))))\n"
                         "(component c1 (name u1) (compDefn (packAltRef pa1)) (location (position (pt 0 0))))\n"
                         "(signalList (signal s1 (name gnd)))\n"
                         "(net (signalRef s1) (via (padCodeRef pc3) (layerRange l1 l1)))"));
  const Lines pads = run.Of({"AddPad", "SetPad", "AddPart", "BeginCustomPad", "AddCustom"});
  EXPECT_EQ(pads,
            (Lines{// the via: copper and its mask pad, no generated mask
                   "AddPadCircle (0,0) d6000 L0 n0 -> pad#1", "AddPadRect (0,0) 4000x4000 a0 L4 n0 -> pad#2",
                   "SetPadMaskFeature L0 pad#1 L4 pad#2",
                   // the pins: the same, then a pin on the other side, then a custom pad
                   "AddPadCircle (0,0) d6000 L0 n1 -> pad#3", "AddPadRect (0,0) 4000x4000 a0 L4 n1 -> pad#4",
                   "SetPadMaskFeature L0 pad#3 L4 pad#4", "AddPadCircle (0,0) d6000 L1 n2 -> pad#5",
                   "AddPadCircle (0,0) d6000 L106 n-1 -> pad#6", "SetPadMaskFeature L1 pad#5 L106 pad#6",
                   "BeginCustomPad L0 -> 1", "AddCustomRect (5,5) 10x10 a0 e1", "AddCustomRect (10,5) 20x10 a0 e1",
                   "AddPadDCode (0,0) a0 m0 D10 L0 n3 -> pad#7", "BeginCustomPad L4 -> 1",
                   "AddCustomRect (5,5) 10x10 a0 e1", "AddCustomRect (10,5) 20x10 a0 e1",
                   "AddPadDCode (0,0) a0 m0 D10 L4 n-1 -> pad#8", "SetPadMaskFeature L0 pad#7 L4 pad#8",
                   "AddPart \"U1\" (0,0) a0 h0 pins[pad#3:L0:1 pad#5:L1:2 pad#7:L0:3] -> part#1"}));
  EXPECT_EQ(run.sink.Messages(), (Lines{"Error: Pad Shape can't be referred: ps9", "Error: Layer can't be referred: l8",
                                        "Warning: Package can't be referred: ", "Warning: Part can't be referred: "}));
}

TEST(CadifReader, ComponentPinsNetsAndNames) {
  CadifImport run(Design(
      "(net (signalRef s1) (netJoins (compPinRef p1 (compRef c1))))\n"
      "(package pk1 (packDesc (packTerm k1 (name \"a\") (id \"1\")) (packTerm k2 (name \"b\") (id \"9\"))))\n"
      "(package pk2 (packDesc (packTerm k1 (name \"2\") (id \"x\")) (packTerm k2 (name \"1\") (id \"y\"))))\n"
      "(packAlt pa1 (packRef pk1) (packAltDesc (packAltTerm p1 (id \"1\") (padCodeRef pc2))"
      " (packAltTerm p2 (id \"2\") (position (pt 254000 0)) (padCodeRef pc2))))\n"
      "(packAlt pa2 (packRef pk2) (packAltDesc (packAltTerm p1 (id \"y\") (padCodeRef pc2))"
      " (packAltTerm p2 (id \"x\") (position (pt 254000 0)) (padCodeRef pc2))"
      " (symData (symFig (symLayer gl1) (pathFigure (path (pt 0 0) (pt 254000 0)))))))\n"
      "(packAlt pa3 (packRef pk9) (packAltDesc (packAltTerm p1 (padCodeRef pc2))))\n"
      "(packAlt pa4 (packAltDesc (packAltTerm p1)))\n"
      "(component c1 (name r1) (compDefn (packAltRef pa1)) (location (position (pt 0 0))))\n"
      "(component c2 (name r2) (compDefn (packAltRef pa2)) (location (position (pt 254000 0)) (orientation 0)))\n"
      "(component c3 (name r3) (compDefn (packAltRef pa2)) (location (position (pt 0 0)) (orientation 90)))\n"
      "(component c4 (name r4) (compDefn (packAltRef pa3)) (attribute value 10k)"
      " (location (position (pt 0 0))))\n"
      "(component c5 (name r5) (compDefn (packAltRef pa4)) (location (side bottom) (position (pt 254 0))))\n"
      "(component c6 (name r6) (compDefn (packAltRef pa9)) (location (side bottom) (position (pt 0 0))))\n"
      "(signalList (signal s1 (name gnd)) (signal s2 (name vcc)))\n"
      "(net (signalRef s1) (netJoins (compPinRef p1 (compRef c2)) (compPinRef p2 (compRef c2))))\n"
      "(net (signalRef s2) (netJoins (compPinRef p1 (compRef c2)) (compPinRef p2 (compRef c9))))"));
  EXPECT_EQ(run.Of({"AddPart", "SetPartInfo", "PlacePartShape", "CreatePackageShape", "SetPartPackage", "SetNetName"}),
            (Lines{// a term id without a package term: no names; the early join was refused
                   "AddPart \"R1\" (0,0) a0 h0 pins[pad#1:L0:1 pad#3:L0:2] -> part#1",
                   "SetPartInfo part#1 \"\" \"pa1|pk1\" \"\" \"\"",
                   // names found past the hint and numbered from them; first join kept
                   "AddPart \"R2\" (10000,0) a0 h0 pins[pad#5:L0:1:1 pad#7:L0:2:2] -> part#2",
                   "SetPartInfo part#2 \"\" \"pa2|pk2\" \"\" \"\"",
                   "AddPart \"R3\" (0,0) a90 h0 pins[pad#9:L0:1:1 pad#11:L0:2:2] -> part#3",
                   "SetPartInfo part#3 \"\" \"pa2|pk2\" \"\" \"\"",
                   // a missing package: pins without names
                   "AddPart \"R4\" (0,0) a0 h0 pins[pad#13:L0:1] -> part#4",
                   "SetPartInfo part#4 \"10k\" \"pa3|pk9\" \"\" \"\"",
                   // one package shape per alternative in package coordinates, placed from its first component
                   "PlacePartShape part#1 a0 m0", "CreatePackageShape \"pa1\" a0 m0 -> 0", "SetPartPackage part#1 0",
                   "AddPartShapeLine (0,0) (10000,0) w400 S0", "PlacePartShape part#2 a0 m0",
                   "CreatePackageShape \"pa2\" a0 m0 -> 1", "SetPartPackage part#2 1", "SetPartPackage part#3 1",
                   "PlacePartShape part#4 a0 m0", "CreatePackageShape \"pa3\" a0 m0 -> 2", "SetPartPackage part#4 2",
                   "SetNetName 0 \"gnd\"", "SetNetName 1 \"vcc\"", "SetNetName 2 \"nc_2\"", "SetNetName 3 \"nc_3\"",
                   "SetNetName 4 \"nc_4\"", "SetNetName 5 \"nc_5\"", "SetNetName 6 \"nc_6\""}));
  EXPECT_EQ(run.sink.Messages(),
            (Lines{"Error: Signal can't be referred: s1", "Warning: Component can't be referred: c9",
                   "Warning: Part can't be referred: ", "Warning: Package can't be referred: pk9",
                   "Warning: Package can't be referred: ", "Error: Component be ignored: R5[B] @(10,0)",
                   "Warning: Packalt can't be referred: pa9", "Error: Component be ignored: R6[B] @(0,0)"}));
  // R2's first join (gnd) holds against the later one (vcc).
  EXPECT_EQ(
      run.Of({"AddPadRect (10000,0) 4000x4000 a0 L0"}),
      (Lines{"AddPadRect (10000,0) 4000x4000 a0 L0 n3 -> pad#3", "AddPadRect (10000,0) 4000x4000 a0 L0 n0 -> pad#5"}));
}

TEST(CadifReader, TextsAreasAndSymbols) {
  CadifImport run(
      Design("(text (string \"a\\\\nb\") (layerRef l3) (box (pt 0 254000) (pt 254000 0)) (position (pt 254 254)))\n"
             "(text (string a\\nb) (layerRef l3) (position (pt 254 254)) (box (pt 1 1)))\n"
             "(text (string x) (layerRef l9))\n"
             "(area (areaType keepout) (pathFigure (path (pt 0 0) (pt 254 0))))\n"
             "(area (areaType board_area) (areaWeight 2540) (pathFigure (path (pt 0 0) (pt 254 0)))"
             " (filledFigure (rectangle (pt 0 0) (pt 254 254))))\n"
             "(symbol sy1 (symDesc (symFig (symLayer gl9) (pathFigure (path (pt 0 0) (pt 2540 0))))))\n"
             "(annoSymbol (symbolRef sy1) (layerRef l3) (position (pt 254 0)) (orientation 90) (scale (e 15 -1)))\n"
             "(annoSymbol (symbolRef sy1) (layerRef l3) (scale (e 5 9)))\n"
             "(annoSymbol (symbolRef sy2) (layerRef l3))"));
  EXPECT_EQ(
      run.Of({"AddText", "AddDrlSlot", "SetLayer L1 \"outline\"", "AddLine"}),
      (Lines{"AddText \"a\nb\" (10,10) h10000 w1000 a0 m0 j0,0 L2", "AddText \"a\nb\" (10,10) h0 w0 a0 m0 j0,0 L2",
             "AddDrlSlot (0,0) (10,0) w100 L1 n-1", "AddDrlSlot (10,0) (10,10) w100 L1 n-1",
             "AddDrlSlot (10,10) (0,10) w100 L1 n-1", "AddDrlSlot (0,10) (0,0) w100 L1 n-1",
             "SetLayer L1 \"outline\" t12 drill1 span0-0", "AddLine (10,0) (10,150) w100 L2 n-1"}));
  EXPECT_EQ(run.sink.Messages(),
            bftest::NoBoard(
                {"board.paf:17: Warning: Syntax error: box err", "Warning: Layer can't be referred: l9",
                 "board.paf:23: Warning: Value out of range: 500000000000", "Warning: Symbol can't be referred: sy2"},
                "board.paf", "CADIF"));
}

// Values past the 32-bit board range or past int are refused with their line, never wrapped.
TEST(CadifReader, ValuesPastTheBoardRangeAreRefused) {
  CadifImport run(
      Design("(packAlt pa1 (packAltDesc (packAltTerm p1 (padCodeRef pc2) (position (pt 6e10 0)))))\n"
             "(component c1 (name u1) (compDefn (packAltRef pa1)) (location (orientation 99999999999)))"
             " (component c2 (name u2) (compDefn (packAltRef pa1)) (location (position (pt 0 0)) (orientation 45.5)))"
             " (component c3 (name u3) (compDefn (packAltRef pa1)) (location (position (pt 1x 0))))\n"
             "(symbol sy1 (symDesc (symFig (pathFigure (path (pt 2540000 0) (pt 0 0)) (width 2540)))))\n"
             "(annoSymbol (symbolRef sy1) (layerRef l1) (scale (e -2147483648 10)))\n"
             "(annoSymbol (symbolRef sy1) (layerRef l1) (scale (e 1 99999999999)))\n"
             "(copper (layerRef l1) (pathFigure (path (pt 0 0) (arc (pt 254000000 0) (e 1 -10)))))"));
  EXPECT_TRUE(run.bResult);
  EXPECT_EQ(
      run.sink.Messages(),
      (Lines{"board.paf:16: Warning: Value out of range: 6e10", "board.paf:16: Warning: Syntax error: position err",
             "board.paf:17: Warning: Value out of range: 99999999999", "board.paf:17: Error: Component be ignored: U1",
             "board.paf:17: Warning: Value out of range: 1x", "board.paf:17: Warning: Syntax error: position err",
             "board.paf:17: Error: Component be ignored: U3",
             "board.paf:19: Warning: Value out of range: -2147483648000000000000",
             "board.paf:20: Warning: Value out of range: 1 99999999999",
             "board.paf:21: Warning: Arc without a centre, dropped: 1e-10",
             "board.paf:21: Warning: Syntax error: path err",
             "Warning: Package can't be referred: ", "Warning: Part can't be referred: "}));
  // The refused scale leaves the symbol at scale 1; the refused pin position at the origin; the
  // component of the refused orientation stays off the board, a decimal one is rounded.
  EXPECT_EQ(run.Of({"AddLine", "AddPart"}),
            (Lines{"AddLine (100000,0) (0,0) w100 L0 n-1", "AddPart \"U2\" (0,0) a46 h0 pins[pad#1:L0:1] -> part#1"}));
}

// Cut and byte-flipped copies of the board through a counting sink: each import ends with a log
// line when it fails, and makes no more calls than twice the whole board's (a damaged byte does
// not send the reader over the file again). How the reader's time grows is measured by
// cadif_import.
TEST(CadifReader, DamagedBoardsEndCleanly) {
  const std::string sBoard = ReadFixture("board.paf");
  CCadifReader reader;
  CCountingSink whole;
  {
    bftest::CTempFile file(sBoard, "whole.paf");
    ASSERT_TRUE(reader.Import(file.Path(), &whole));
  }
  for (size_t nCut = 0; nCut < sBoard.size(); nCut += 13) {
    for (int nFlip = 0; nFlip < 2; ++nFlip) {
      std::string sBytes = sBoard.substr(0, nFlip ? sBoard.size() : nCut);
      if (nFlip) sBytes[nCut] = static_cast<char>(sBytes[nCut] ^ (nCut % 2 ? 0x08 : 0x29));
      bftest::CTempFile file(sBytes, "cut.paf");
      CCountingSink sink;
      const BOOL bResult = reader.Import(file.Path(), &sink);
      EXPECT_TRUE(bResult || sink.GetCount("ReportMessage") > 0) << nCut;
      EXPECT_LE(sink.GetCount("SetNetCount"), 1) << nCut;
      EXPECT_LE(sink.GetTotal(), 2 * whole.GetTotal()) << nCut;
    }
  }
}

// A package alternative of a thousand drilled terminals placed a thousand times: each component
// builds a thousand pins with three pads, a drill hole and a net of its own, and its part, 12,004
// items, charged as its list is read. The 667th component spends the budget: the file is refused
// at its line with one message and nothing is built.
TEST(CadifReader, AThousandComponentsAreRefusedAtTheComponentThatSpendsTheBudget) {
  const std::string sPath = bftest::FindingPath("round7/cadif/alternative-1000-terminals-1000-components.paf");
  bftest::CCountingMessages sink;
  CCadifReader reader;
  EXPECT_FALSE(reader.Import(sPath.c_str(), &sink));
  const int nLine = bftest::LineHolding(sPath, "(component c667 ") + 1;
  bftest::ExpectRefusedUnbuilt(sink, "alternative-1000-terminals-1000-components.paf:" + std::to_string(nLine));
}

// R2's orientation written without its number: R2 stays off the board, named with its line, and
// the board's other parts come in as with the whole orientation.
TEST(CadifReader, AnOrientationWithoutItsNumberRefusesThePart) {
  const CadifImport base(bftest::ReadFileBytes(bftest::FindingPath("round7/cadif/orientation-base.paf")));
  const CadifImport run(bftest::ReadFileBytes(bftest::FindingPath("round7/cadif/orientation-empty.paf")));
  EXPECT_TRUE(run.bResult);
  const int nLine = bftest::LineHolding(bftest::FindingPath("round7/cadif/orientation-empty.paf"), "(orientation)");
  const std::string sAt = "board.paf:" + std::to_string(nLine) + ": ";
  EXPECT_EQ(run.Of({"ReportMessage board.paf:"}),
            (Lines{"ReportMessage " + sAt + "Warning: Syntax error: orientation err",
                   "ReportMessage " + sAt + "Error: Component be ignored: R2"}));
  Lines expected = bftest::PartNames(base.Of({"AddPart "}));
  ASSERT_EQ(std::erase(expected, "AddPart \"R2\""), 1U);
  EXPECT_EQ(bftest::PartNames(run.Of({"AddPart "})), expected);
}

// Every position, orientation and side of a component empty, half-written or a word: the
// component is refused with a warning naming the field, then with its name, both at its line; a
// whole field places it.
TEST(CadifReader, EveryLocationFieldIsReadWholeOrRefusesTheComponent) {
  const struct {
    const char* pszLocation;
    const char* pszWarning;  ///< null where the component is placed, empty where refused unwarned
  } kCases[] = {
      {"(position)", "Syntax error: position err"},
      {"(position (pt 10))", "Syntax error: pt err"},
      {"(position (pt 10 y))", "Value out of range: y"},
      {"(position (pt 10 20))", nullptr},
      {"", ""},
      {"(orientation 90) (side bottom) (mirrored)", ""},
      {"(position (pt 0 0)) (orientation)", "Syntax error: orientation err"},
      {"(position (pt 0 0)) (orientation 90 180)", "Syntax error: orientation err"},
      {"(position (pt 0 0)) (orientation x)", "Value out of range: x"},
      {"(position (pt 0 0)) (orientation 90)", nullptr},
      {"(position (pt 0 0)) (side)", "Syntax error: side err"},
      {"(position (pt 0 0)) (side x)", "Syntax error: side -- x"},
      {"(position (pt 0 0)) (side top)", nullptr},
      {"(position (pt 0 0)) (side bottom)", nullptr},
  };
  const std::string sPackage = kOnePin.substr(0, kOnePin.find("(component"));
  // The component's line is the last of the design (the close of the lists follows it).
  const std::string sHead = Design(sPackage);
  const std::string sAt = "board.paf:" + std::to_string(std::count(sHead.begin(), sHead.end(), '\n')) + ": ";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pszLocation);
    const CadifImport run(Design(sPackage +
                                 "(component c1 (name r1) (compDefn (partRef pt1) (packAltRef pa1)) (location " +
                                 c.pszLocation + "))\n"));
    const Lines messages = run.Of({"ReportMessage board.paf:", "ReportMessage Error: board.paf"});
    if (c.pszWarning == nullptr) {
      EXPECT_TRUE(run.bResult);
      EXPECT_TRUE(messages.empty()) << messages.front();
      EXPECT_EQ(run.Of({"AddPart \"R1\""}).size(), 1U);
      continue;
    }
    // The component was the design's one record: the file is refused in one line that quotes
    // the component's refusal, whatever the field's warning before it.
    EXPECT_FALSE(run.bResult);
    const Lines unplaced = run.Of({"AddPart"});
    EXPECT_TRUE(unplaced.empty()) << unplaced.front();
    EXPECT_EQ(messages, Lines{"ReportMessage Error: board.paf holds no CADIF design; the first remark: " + sAt +
                              "Error: Component be ignored: R1"});
  }
}

// A component whose place passes the range check but whose pin, an inch from its origin, lands
// beyond the coordinate range once turned and mirrored with it is refused by the pin's name; at
// the range's end it is placed.
TEST(CadifReader, AComponentWhosePinLandsBeyondTheRangeIsRefused) {
  const std::string sPackage =
      "(package pk1 (packDesc (packTerm k1 (name \"a\") (id \"1\"))))\n"
      "(packAlt pa1 (packRef pk1) (packAltDesc (packAltTerm p1 (id \"1\") (position (pt 2540000 0)) "
      "(padCodeRef pc1))))\n";
  const struct {
    const char* pszLocation;
    const char* pszMessage;  ///< nullptr: the part is built
  } kCases[] = {
      {"(position (pt 54543544634 0))", nullptr},
      {"(position (pt 54543544660 0))", "Warning: Value out of range: R1.1 @(2147383648,0)"},
      {"(position (pt 0 54543544660)) (orientation 90)", "Warning: Value out of range: R1.1 @(0,2147383648)"},
      {"(position (pt -54543544660 0)) (side bottom) (mirrored)", "Warning: Value out of range: R1.1 @(-2147383648,0)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pszLocation);
    const CadifImport run(Design(sPackage +
                                 "(component c1 (name r1) (compDefn (partRef pt1) (packAltRef pa1)) (location " +
                                 c.pszLocation + "))\n"));
    EXPECT_EQ(run.Of({"AddPart \"R1\""}).size(), c.pszMessage == nullptr ? 1U : 0U);
    // The component was the design's one record: the file is refused in one line quoting the pin.
    const std::string sPin = c.pszMessage == nullptr ? "" : c.pszMessage;
    EXPECT_EQ(bftest::MessagesSaying(run.sink, {"range"}),
              c.pszMessage == nullptr ? Lines{}
                                      : Lines{"Error: board.paf holds no CADIF design; the first remark: " +
                                              sPin.substr(0, sPin.rfind(" @("))});
  }
}

}  // namespace
