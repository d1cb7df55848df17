// The CR5000 reader against the recording sink: a hand-written pair that uses every record of
// both files, every geometry shape, layer mapping, test pad and hole kind, checked against its
// reviewed call log; then the pair rules, units, emission rules, failures and damaged values.
#include "cr5000/Cr5000Reader.h"

#include "ReadBudget.h"
#include "RecordingSink.h"
#include "TestFiles.h"
#include "import/CadReaders.h"

#include <datainput/InputBudget.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

fs::path Cr5000DataPath(const char* pszName) {
  return fs::path(BOARDFEED_TEST_DATA_DIR) / "cr5000" / pszName;
}

/// A footprint and a board file written side by side in a folder of their own and read.
struct PairImport {
  CRecordingSink sink;
  BOOL bResult = FALSE;
  fs::path folder;

  PairImport(const std::string& sFootprints, const std::string& sBoard, const char* pszChosen = "board.pcf",
             int nCancelAtPoll = 0) {
    std::string sTemplate = (fs::temp_directory_path() / "cr5000-XXXXXX").string();
    folder = mkdtemp(sTemplate.data());
    std::ofstream(folder / "board.ftf", std::ios::binary) << sFootprints;
    std::ofstream(folder / "board.pcf", std::ios::binary) << sBoard;
    sink.CancelAtPoll(nCancelAtPoll);
    bResult = ImportCr5000(CString((folder / pszChosen).string()), &sink);
  }
  PairImport(const PairImport&) = delete;
  PairImport& operator=(const PairImport&) = delete;
  ~PairImport() { fs::remove_all(folder); }

  /// The log without the progress position and with the folder cut away.
  std::string Calls() const {
    std::string sCalls;
    const std::string sFolder = folder.string() + "/";
    for (const std::string& sLine : sink.Lines()) {
      if (sLine.rfind("SetProgressPos", 0) == 0) continue;
      std::string sOut = sLine;
      const size_t nAt = sOut.find(sFolder);
      if (nAt != std::string::npos) sOut.erase(nAt, sFolder.size());
      sCalls += sOut + "\n";
    }
    return sCalls;
  }
  Lines Of(std::initializer_list<const char*> prefixes) const {
    return bftest::LinesStartingWith(sink.Lines(), prefixes);
  }
};

TEST(Cr5000Reader, PairGivesItsReviewedCallLog) {
  const PairImport run(bftest::ReadFileBytes(Cr5000DataPath("board.ftf")),
                       bftest::ReadFileBytes(Cr5000DataPath("board.pcf")));
  EXPECT_TRUE(run.bResult);
  const std::string sExpected = bftest::ReadFileBytes(Cr5000DataPath("board.log"));
  if (sExpected != run.Calls())
    std::ofstream(fs::temp_directory_path() / "cr5000-board.log", std::ios::binary) << run.Calls();
  EXPECT_EQ(sExpected, run.Calls());
}

std::string Ftf(const std::string& sBody) {
  return "(ftf (header (unit mm))\n(footprintcontainer " + sBody + "))\n";
}

std::string Pcf(const std::string& sLayers, const std::string& sBoard) {
  return "(pcf (technologycontainer (technology (conductivelayer " + sLayers + ")))\n(boardcontainer " + sBoard +
         "))\n";
}

const char* const kTwoLayers = "(layernumber top) (layernumber bot)";
/// A board of one track on the top layer.
const char* const kOneTrack =
    "(boardlayout (layout (layer (conductive top) (line (geometry (line (vertex (pt 0 0) "
    "(pt 1 0))))))))";
/// A footprint file of one pad: the least a footprint file gives that is read as one.
const char* const kOnePad = "(pads (pad p (geometry (circle 0.1 (pt 0 0)))))";

TEST(Cr5000Reader, EitherFileOrTheBaseNameFindsThePair) {
  for (const char* pszChosen : {"board.ftf", "board.pcf", "board", "board.other"}) {
    // Both files are read; a track alone is no board, so the door refuses the design once read.
    const PairImport run(Ftf(kOnePad), Pcf(kTwoLayers, kOneTrack), pszChosen);
    EXPECT_FALSE(run.bResult) << pszChosen;
    EXPECT_EQ(run.Of({"ReportMessage Input"}), (Lines{"ReportMessage InputFTF...", "ReportMessage InputPCF..."}));
    EXPECT_EQ(run.sink.Messages().back(), "Error: board.ftf holds no CR5000 design") << pszChosen;
  }
  EXPECT_EQ(CCr5000Reader::PairBase("/x.y/board"), "/x.y/board");
  EXPECT_EQ(CCr5000Reader::PairBase("c:\\x.y\\board"), "c:\\x.y\\board");
  EXPECT_EQ(CCr5000Reader::PairBase("/x.y/board.pcf"), "/x.y/board");
}

TEST(Cr5000Reader, AMissingFileIsNamedInABoxAndNothingIsSent) {
  std::string sTemplate = (fs::temp_directory_path() / "cr5000-XXXXXX").string();
  const fs::path folder = mkdtemp(sTemplate.data());
  std::ofstream(folder / "board.ftf") << Ftf(kOnePad);
  CRecordingSink sink;
  vx::test::Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(ImportCr5000(CString((folder / "board.ftf").string()), &sink));
  EXPECT_TRUE(sink.Lines().empty());
  ASSERT_EQ(vx::test::Prompts().GetShown().size(), 1U);
  EXPECT_EQ(vx::test::Prompts().GetShown()[0].sText, "File " + (folder / "board.pcf").string() + " is not exist.");
  fs::remove_all(folder);
}

TEST(Cr5000Reader, ABrokenFileIsReportedAndTheOtherStillRead) {
  const PairImport run(Ftf("(pads (pad p (geometry (circle 1 (pt 0 0)))) stray)"),
                       Pcf(kTwoLayers, "(boardlayout (layout (layer (conductive top) (pad p (pt 0 0)))))"));
  EXPECT_FALSE(run.bResult);
  const std::string sCalls = run.Calls();
  EXPECT_NE(sCalls.find("ReportMessage board.ftf:2: Error: File format error.\n"), std::string::npos);
  // The pad read before the break is still there for the board file.
  EXPECT_EQ(run.Of({"AddPadCircle"}), Lines{"AddPadCircle (0,0) d7874 L0 n-1 -> pad#1"});
  EXPECT_EQ(run.Of({"SetNetCount"}).size(), 1U);

  const PairImport stopped(Ftf(kOnePad), Pcf(kTwoLayers, "(nets (net a (comp r (pin 1))))"), "board.pcf", 3);
  EXPECT_FALSE(stopped.bResult);
  EXPECT_TRUE(stopped.Of({"SetNetCount", "SetLayer L0 \"drl\""}).empty());
}

TEST(Cr5000Reader, TrackWidthsCarryAlongThePoints) {
  struct Case {
    const char* pszVertices;
    Lines widths;
  };
  const Case cases[] = {
      {"(pt 0 0) (pt 1 0 (width 0.0254)) (pt 2 0)", {"w100", "w100"}},
      {"(pt 0 0) (pt 1 0) (pt 2 0 (width 0.00762))", {"w100", "w30"}},
      {"(pt 0 0 (width 0.00508)) (pt 1 0) (pt 2 0)", {"w20", "w20"}},
  };
  for (const Case& c : cases) {
    const PairImport run(Ftf(kOnePad), Pcf(kTwoLayers, std::string("(boardlayout (layout (layer (conductive top) (line "
                                                                   "(geometry (line (vertex ") +
                                                           c.pszVertices + "))))))))"));
    Lines widths;
    for (const std::string& sLine : run.Of({"AddLine"}))
      widths.push_back(sLine.substr(sLine.find(" w") + 1, sLine.find(" L") - sLine.find(" w") - 1));
    EXPECT_EQ(widths, c.widths) << c.pszVertices;
  }
}

// A line item sends its tracks (a second vertex list replacing the first), then the other shapes
// of its geometry; the next item and the next layer send their own tracks only.
TEST(Cr5000Reader, ALineItemSendsItsTracksThenItsOtherShapes) {
  const PairImport run(
      Ftf(kOnePad),
      Pcf(kTwoLayers,
          "(boardlayout (layout (layer (conductive top)"
          " (line (net a) (geometry (text (string \"T\") (pt 0 0) (height 1)) (line (vertex (pt 0 0) (pt 1 0)))"
          " (surface (vertex (pt 0 0) (pt 1 0) (pt 1 1)))"
          " (line (vertex (pt 5 5) (pt 6 6)) (vertex (pt 2 0) (pt 3 0)))))"
          " (line (net b) (geometry (line (vertex (pt 0 1) (pt 1 1))))))"
          " (layer (conductive bot) (line (geometry (line (vertex (pt 0 2) (pt 1 2))))))))"));
  EXPECT_FALSE(run.bResult);  // tracks alone: no board
  EXPECT_EQ(run.Of({"AddLine", "AddSurface", "AddText"}),
            (Lines{"AddLine (0,0) (3937,0) w100 L0 n0", "AddLine (7874,0) (11811,0) w100 L0 n0",
                   "AddSurface [(0,0) (3937,0) (3937,3937)] w0 L0 n0", "AddText \"t\" (0,0) h3937 w393 a0 m0 j0,0 L0",
                   "AddLine (0,3937) (3937,3937) w100 L0 n1", "AddLine (0,7874) (3937,7874) w100 L1 n-1"}));
}

// A padstack placed before the layer maps are read keeps its foot layer's own name; the same
// padstack placed after them goes where the maps send it.
TEST(Cr5000Reader, LayerMapsReadLateApplyToPadstacksPlacedAfterThem) {
  const std::string sFtf =
      Ftf("(pads (pad p (geometry (circle 0.1 (pt 0 0)))))"
          "(padstacks (padstack ps (padset (footlayer fa) (connect (pad p)))))");
  const std::string sVia = "(boardcontainer (boardlayout (layout (layer (conductive top) (padstack ps (pt ";
  const PairImport run(sFtf, "(pcf " + sVia + "0 0))))))\n(technologycontainer (technology (conductivelayer " +
                                 kTwoLayers +
                                 ") (layermapping (map a (correspondence (footlayer fa) (boardlayer (conductive "
                                 "top)))))))\n" +
                                 sVia + "1 0)))))))\n");
  EXPECT_EQ(run.Of({"AddPadCircle", "SetLayer L1 \"fa\""}),
            (Lines{"AddPadCircle (0,0) d788 L1 n-1 -> pad#1", "AddPadCircle (3937,0) d788 L0 n-1 -> pad#2",
                   "SetLayer L1 \"fa\" t0 drill0 span0-0"}));
}

TEST(Cr5000Reader, OneConductiveLayerLeavesNoBottom) {
  const std::string sFtf = Ftf(
      "(pads (pad p (geometry (circle 0.1 (pt 0 0)))))"
      "(footprints (footprint f (toeprint (pin 1 (pt 0 0) (layout (layer (footlayer inner) (fpad p (pt 0 0))))))))");
  const PairImport run(sFtf, Pcf("(layernumber only)",
                                 "(components (component (reference u1) (footprint f) "
                                 "(location (pt 0 0)) (angle 0) (placementside a)))"));
  // The one component refused, nothing reached the board: the door refuses the design.
  EXPECT_EQ(run.Of({"SetLayer L0", "ReportMessage Error"}),
            (Lines{"SetLayer L0 \"only\" t1 drill0 span0-0", "ReportMessage Error: Foot be ignored: u1.1[f] @(0,0)",
                   "ReportMessage Error: Component be ignored: u1[T] @(0,0)", "SetLayer L0 \"drl\" t11 drill1 span0-0",
                   "ReportMessage Error: board.pcf holds no CR5000 design; the first remark: Error: Foot be ignored: "
                   "u1.1[f]"}));
}

TEST(Cr5000Reader, ValuesBeyondTheBoardRangeAreRefusedWithTheirLine) {
  const PairImport run(Ftf("(pads (pad p (geometry\n(circle 1e300 (pt 0 0))\n(rectangle (pt 1 1) (rangle nan)))))"),
                       Pcf(kTwoLayers,
                           "(boardlayout (layout (layer (conductive top)\n(line (geometry (line (vertex (pt 0 0) "
                           "(arc cw (r 1000) (begin (pt 0 0)) (end (pt 1 1)) (center 1e30 0))))))\n"
                           "(pad p (pt 0 0) (angle 99999999999)))))"));
  EXPECT_TRUE(run.bResult);
  EXPECT_EQ(run.Of({"ReportMessage board."}),
            (Lines{"ReportMessage board.ftf:3: Warning: Value out of range: 1e300",
                   "ReportMessage board.ftf:4: Warning: Value out of range: nan",
                   "ReportMessage board.pcf:3: Warning: Value out of range: 1e30 0",
                   "ReportMessage board.pcf:4: Warning: Value out of range: 99999999999"}));
  EXPECT_TRUE(run.Of({"AddLine"}).empty());
}

// A component angle may be written with decimals: it is read rounded, and the pins turn with it.
// A component whose angle or location holds no number, or whose location is not given, stays off
// the board with its pins, named with its line; a missing angle or side takes 0 and side A.
TEST(Cr5000Reader, DecimalAnglesAreReadAndBadPlacementsRefuseTheComponent) {
  const std::string sFtf =
      Ftf("(pads (pad p (geometry (circle 0.1 (pt 0 0)))))"
          "(footprints (footprint f (toeprint (pin 1 (pt 1 0) (layout (layer (footlayer top) (fpad p (pt 0 0))))))))");
  const std::string sPlaced = "(location (pt 0 0)) (placementside a))\n";
  const PairImport run(sFtf, Pcf(kTwoLayers,
                                 "(components\n"
                                 "(component (reference u1) (footprint f) (angle 89.6) " +
                                     sPlaced + "(component (reference u2) (footprint f) (angle 45deg) " + sPlaced +
                                     "(component (reference u3) (footprint f) (angle 0) (location (pt "
                                     "1x 0)) (placementside a))\n"
                                     "(component (reference u5) (footprint f) (angle 0) (placementside a))\n"
                                     "(component (reference u4) (footprint f) (angle) " +
                                     sPlaced + ")"));
  EXPECT_TRUE(run.bResult);
  const Lines parts = run.Of({"AddPart"});
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].rfind("AddPart \"u1\" (0,0) a90 ", 0), 0u) << parts[0];
  EXPECT_EQ(parts[1].rfind("AddPart \"u4\" (0,0) a0 ", 0), 0u) << parts[1];
  EXPECT_EQ(run.Of({"ReportMessage board.pcf", "ReportMessage Warning"}),
            (Lines{"ReportMessage board.pcf:4: Warning: Value out of range: 45deg",
                   "ReportMessage board.pcf:4: Error: Component be ignored: u2",
                   "ReportMessage board.pcf:5: Warning: Value out of range: 1x",
                   "ReportMessage board.pcf:5: Error: Component be ignored: u3",
                   "ReportMessage board.pcf:6: Error: Component be ignored: u5",
                   "ReportMessage Warning: Placement incomplete, angle 0 and side A taken: u4"}));
}

// A few KB that place one footprint of twenty pins forty times. Each placement is charged to the
// read budget as the line naming its footprint is read (the part and twenty pins with their
// pads, the first with the footprint's package shape), so a budget that falls short is refused at
// the component that spends it, before any part is built, with no word of a format error; a
// budget of what the board takes reads it whole.
TEST(Cr5000Reader, PlacementsAreChargedAsTheirComponentsAreRead) {
  constexpr int kPins = 20;
  constexpr int kPlaced = 40;
  constexpr size_t kCost = kRecordItems + kPins * (kRecordItems + 1);
  std::string sPins;
  for (int i = 0; i < kPins; ++i) {
    sPins += "(pin " + std::to_string(i + 1) + " (pt " + std::to_string(i) +
             " 0) (layout (layer (footlayer top) (fpad p (pt 0 0)))))\n";
  }
  std::string sComponents = "(components\n";
  for (int i = 0; i < kPlaced; ++i) {
    sComponents += "(component (reference u" + std::to_string(i) + ") (footprint big) (location (pt " +
                   std::to_string(i * 10) + " 0)) (angle 0) (placementside a))\n";
  }
  const bftest::CTempFile footprints(
      Ftf("(pads (pad p (geometry (circle 0.1 (pt 0 0)))))\n(footprints (footprint big (toeprint\n" + sPins + ")))"),
      "amp.ftf");
  std::ofstream(fs::path(footprints.Folder().str()) / "amp.pcf", std::ios::binary)
      << Pcf(kTwoLayers, sComponents + ")");
  constexpr int kFirstComponent = 3;
  bftest::ExpectBudgetRead(bftest::WithBudget<CCr5000Reader>(&CCr5000Reader::Import),
                           {footprints.Path(), "amp.pcf", kPlaced},
                           {{0, kFirstComponent},
                            {5 * kCost + 1, kFirstComponent + 5},
                            {kPlaced * kCost, kFirstComponent + kPlaced - 1},
                            {kPlaced * kCost + 1, 0}});
}

}  // namespace
