// The CA8 writer's rules one by one: a pin without any probe position, the one-line-per-net-pair
// memory, micrometre coordinates to the ends of the board's range, doubled network values, the
// GND-VCC pairs and their side, the missing ground probes of the new IC open test, the look
// layers of repeated runs, and a step moved to the ends of the range.
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILayerListCallBack.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IPropertyObj.h>
#include <testforge/OutputTakayaCA8.h>

#include <DialogScript.h>
#include <common/BoardUnits.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "RangeEnds.h"
#include "TakayaJob.h"

namespace fs = std::filesystem;

using tftest::kNoPoints;

namespace {

// Splits at LF and drops the CR before it, so callers compare text without line ends. Empty lines
// are kept.
std::vector<std::string> StepLines(const fs::path& path) {
  std::istringstream in(tftest::ReadText(path));
  std::vector<std::string> lines;
  for (std::string s; std::getline(in, s);) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    lines.push_back(s);
  }
  return lines;
}

// The lines of a side file that start with the prefix, as their first three words.
std::vector<std::string> Steps(const fs::path& path, const std::string& sPrefix) {
  std::vector<std::string> steps;
  for (const std::string& s : StepLines(path)) {
    // Searching backwards from position 0 can match at the start of the line alone, so this is a
    // test for the prefix.
    if (s.rfind(sPrefix, 0) != 0) continue;
    std::istringstream words(s);
    std::string a, b, c;
    words >> a >> b >> c;
    // A line with fewer than three words leaves the rest empty and ends in blanks; such results
    // are good for counting, not for comparing text.
    steps.push_back(a + " " + b + " " + c);
  }
  return steps;
}

// A board with only the parts a test adds, and a writer with every IC test off.
struct SmallStepRun {
  explicit SmallStepRun(const char* pszFolder) : dir(tftest::FreshFolder(pszFolder)) {
    board.m_wnd.m_sTitle = "B";
    // The GND-VCC test stays on from CTakayaArgs, and the tests that look for " P-" lines depend
    // on that.
    a.args.bOutputIcCap = a.args.bOutputIcDiode = a.args.bOutputIcOpen = FALSE;
  }
  // The writer is new on each call but the board is not, so a second call meets whatever the first
  // one left on the board, such as its look layers.
  BOOL Run() {
    COutputTakayaCA8 writer(a.args);
    tftest::SetUpCA8(writer, kNoPoints);
    return writer.Output(dir.c_str(), &board);
  }
  fs::path dir;
  tftest::CFlyingBoard board;
  tftest::CTakayaArgs a;
};

TEST(TakayaSteps, APinWithoutProbePositionLeavesItsStepsOutAndNamesThePartOnce) {
  SmallStepRun run("takaya-no-probe");
  run.board.SetNets({"GND", "VCC", "A"});
  run.board.SetGroundNets({0});
  run.board.SetSupplyNets({1});
  // Mounted as DIP, yet its pads have no drilled hole: no hole and no SMD position to probe.
  IPart* pDip = run.board.Add("R9", 3, {{{0, 0}, 0}, {{10000, 0}, 1}, {{20000, 0}, 2}});
  PROP_ROW mount;
  mount.nKind = PROP_KIND_LIST;
  mount.sValue = "DIP";
  ASSERT_TRUE(pDip->SetPropValue(2, 2, mount));
  ASSERT_FALSE(pDip->IsSMD());
  // R1 gives VCC and A a place to probe. GND is on R9 alone, so the GND-VCC pair has no first
  // probe and its line is left out as well.
  tftest::CFlyingBoard::SetValues(run.board.Add("R1", 3, {{{0, 50000}, 2}, {{10000, 50000}, 1}}), "1K", "5", "5");
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(Steps(run.dir / "B_top.ca8", " R9").size(), 0u);
  EXPECT_EQ(Steps(run.dir / "B_top.ca8", " P-").size(), 0u) << "GND has no probe position on either side";
  EXPECT_EQ(Steps(run.dir / "B_top.ca8", " R1").size(), 1u);
  int nNamed = 0;
  // Counts lines that mention R9 at all, so a second message with other wording would also be
  // caught.
  for (const std::string& s : run.board.m_output.m_lines) nNamed += s.find("R9") != std::string::npos;
  EXPECT_EQ(nNamed, 1);
}

TEST(TakayaSteps, OneOpenLinePerNetPairAndPartBelowNet65536) {
  tftest::CTakayaArgs a;
  COutputTakayaCA8 writer(a.args);
  tftest::CFlyingBoard board;
  IPart* pP = board.Add("P", 0, {{{0, 0}, 0}});
  IPart* pQ = board.Add("Q", 0, {{{0, 0}, 0}});
  struct Call {
    IPart* pPart;
    int nNet1, nNet2;
    BOOL bNew;
  };
  // The order of the calls matters. 2-1 is the same pair as 1-2, and a net paired with itself is
  // never new. Pairs from net 65536 up are not remembered, so 70000-70001 is new both times, while
  // 65535-0 is still known when it comes back as 0-65535. The last call returns to P after Q and
  // is new again: the memory covers the current part alone.
  const Call calls[] = {{pP, 1, 2, TRUE},      {pP, 2, 1, FALSE},        {pP, 1, 3, TRUE},         {pQ, 1, 2, TRUE},
                        {pQ, 4, 4, FALSE},     {pQ, 70000, 70001, TRUE}, {pQ, 70000, 70001, TRUE}, {pQ, 65535, 0, TRUE},
                        {pQ, 0, 65535, FALSE}, {pP, 1, 2, TRUE}};
  for (const Call& c : calls) {
    EXPECT_EQ(writer.IsNewOpenPair(c.pPart, c.nNet1, c.nNet2), c.bNew) << c.nNet1 << "-" << c.nNet2;
    // The two memories are separate. With a shared one, this call would find the pair just stored
    // by the line above and answer FALSE.
    EXPECT_EQ(writer.IsNewGndPair(c.pPart, c.nNet1, c.nNet2), c.bNew) << "ground " << c.nNet1 << "-" << c.nNet2;
  }
}

TEST(TakayaSteps, CoordinatesInMicrometresWithXNegatedOnTheBottom) {
  tftest::CTakayaArgs a;
  COutputTakayaCA8 writer(a.args);
  struct Case {
    POINT pt;
    BOOL bTop;
    const char* pszText;
  };
  // One unit is 0.254 um, so 100000 gives 25400. -1 gives -0.254 and must print as 0 without a
  // sign; 2 gives 0.508 and rounds to 1. INT_MIN negated does not fit an int, yet the bottom side
  // must print 545460847. Each number is padded to seven characters and grows beyond that, with a
  // blank always between the two.
  const Case cases[] = {
      {{100000, 0}, TRUE, "  25400       0"},
      {{100000, -100000}, FALSE, " -25400  -25400"},
      {{-1, 2}, TRUE, "      0       1"},
      {{INT_MIN, INT_MAX}, FALSE, "545460847 545460846"},
      {{INT_MIN, INT_MIN}, TRUE, "-545460847 -545460847"},
  };
  for (const Case& c : cases) {
    // FormatXY takes the side from m_bTopSide, so it has to be set before each call.
    writer.m_bTopSide = c.bTop;
    EXPECT_STREQ(writer.FormatXY(c.pt), c.pszText);
  }
}

// The words of R1's step on the top side of a job at the origin: R1 of 1K between nets A and B,
// its pins 10000 apart.
std::vector<std::string> MovedStep(POINT o) {
  SmallStepRun run("takaya-moved");
  run.board.SetNets({"A", "B"});
  // The origin must leave room for o.x + 10000, or the second pin's coordinate overflows.
  tftest::CFlyingBoard::SetValues(run.board.Add("R1", 3, {{{o.x, o.y}, 0}, {{o.x + 10000, o.y}, 1}}), "1K", "5", "5");
  // An EXPECT, because a gtest ASSERT cannot be used in a function that returns a value. Without a
  // step for R1 the result is empty, and the caller's size checks catch that.
  EXPECT_TRUE(run.Run());
  std::vector<std::string> words;
  for (const std::string& s : StepLines(run.dir / "B_top.ca8")) {
    if (!s.starts_with(" R1 ")) continue;
    std::istringstream in(s);
    for (std::string w; in >> w;) words.push_back(w);
  }
  return words;
}

// The two probe positions of a step, the four words before its command, widen with the value:
// at each end of the range they are the centred step's moved, every other word the same.
TEST(TakayaSteps, AStepAtEachEndOfTheRangeGivesTheCentredPositionsMoved) {
  const std::vector<std::string> centred = MovedStep({0, 0});
  const auto command = std::find_if(centred.begin(), centred.end(), [](const std::string& w) { return w[0] == '@'; });
  // Guards the subtraction below, which would wrap around in size_t if fewer than four words stood
  // before the command.
  ASSERT_GE(command - centred.begin(), 4);
  const size_t nX1 = static_cast<size_t>(command - centred.begin()) - 4;
  for (const POINT& o : tftest::RangeEndOrigins(13000, 3000)) {
    SCOPED_TRACE(tftest::OriginText(o));
    const std::vector<std::string> moved = MovedStep(o);
    ASSERT_EQ(moved.size(), centred.size());
    for (size_t k = 0; k < moved.size(); ++k) {
      if (k < nX1 || k >= nX1 + 4) {
        EXPECT_EQ(moved[k], centred[k]) << k;
        continue;
      }
      // The four words are x1, y1, x2, y2, so even distances from nX1 are x and odd ones y. The
      // step is on the top side, so x is not negated.
      const LONG nOffset = (k - nX1) % 2 == 0 ? o.x : o.y;
      // Both printed values are rounded to whole micrometres, each off by up to 0.5, so they may
      // differ by 1; the extra 0.01 covers floating point.
      EXPECT_NEAR(std::stod(moved[k]) - nOffset * MICRONS_PER_UNIT, std::stod(centred[k]), 1.01) << moved[k];
    }
  }
}

TEST(TakayaSteps, DoubledValuesKeepTheirDecimals) {
  // The result keeps as many decimals as the input: "1.50" gives "3.00" and "0.005" gives "0.010".
  // Text that is not a number comes back unchanged.
  const char* const cases[][2] = {{"4.7", "9.4"}, {"10", "20"}, {"1.50", "3.00"},
                                  {"0", "0"},     {"x", "x"},   {"0.005", "0.010"}};
  for (const auto& c : cases) EXPECT_STREQ(COutputTakayaCA8::DoubleValue(c[0]), c[1]) << c[0];
}

TEST(TakayaSteps, GndVccPairsInOrderEachOnTheSideBothNetsReachBottomFirst) {
  SmallStepRun run("takaya-gnd-vcc");
  run.board.SetNets({"A", "B", "C", "D"});
  run.board.SetGroundNets({0, 1});
  run.board.SetSupplyNets({2});
  run.board.Add("T1", 3, {{{0, 0}, 0}, {{10000, 0}, 1}});
  run.board.Add("T2", 3, {{{0, 50000}, 2}, {{10000, 50000}, 3}});
  // A and C now have pins on both sides, and their pair goes to the bottom, which is tried first.
  // B has a pin on the top alone, so A-B and B-C stay there. D is neither ground nor supply and
  // gets no line.
  run.board.Add("B1", 3, {{{0, 100000}, 0, true}, {{10000, 100000}, 2, true}});
  ASSERT_TRUE(run.Run());
  const std::vector<std::string> top = {"P-A P0-0 B", "P-B P0-0 C"};
  const std::vector<std::string> bottom = {"P-A P0-0 C"};
  EXPECT_EQ(Steps(run.dir / "B_top.ca8", " P-"), top);
  EXPECT_EQ(Steps(run.dir / "B_bot.ca8", " P-"), bottom);
}

TEST(TakayaSteps, WithoutGroundProbesTheIcOpenBlocksGiveWayToOneMessagePerSide) {
  // No ground nets are set, so no ground probe can be found for the new open test that method 1
  // selects.
  SmallStepRun run("takaya-no-ground");
  run.board.SetNets({"A", "B", "C", "D"});
  std::vector<tftest::FLY_PIN> pins = {{{0, 0}, 0}, {{0, 10000}, 1}, {{40000, 10000}, 2}, {{40000, 0}, 3}};
  run.board.Add("U1", 0, pins);
  // U3 is a copy of U1 moved up by 100000. Two ICs on one side show that the message comes once
  // per side, not once per part.
  for (auto& pin : pins) pin.pt.y += 100000;
  run.board.Add("U3", 0, pins);
  run.a.args.bOutputIcOpen = TRUE;
  run.a.args.iICOpenMethod = 1;
  run.a.args.nICOpenMinDist = 0;
  ASSERT_TRUE(run.Run());
  // The bottom has no IC, so nothing is reported after its heading.
  const std::vector<std::string> expected = {
      "Output ...ca8", "Top Side", "There are no G1/G2 on Top side, so IC-Open-test on the side can't be output.",
      "Bottom Side"};
  EXPECT_EQ(run.board.m_output.m_lines, expected);
  EXPECT_EQ(Steps(run.dir / "B_top.ca8", "@A").size(), 0u);
}

TEST(TakayaSteps, StoredRecordsOutOfRangeAreSkippedAndATopFailureStopsTheBottom) {
  SmallStepRun run("takaya-records");
  run.board.SetNets({"A", "B"});
  run.board.Add("R1", 3, {{{0, 0}, 0}, {{10000, 0}, 1}});
  const POINT unset = {BOARD_UNSET, BOARD_UNSET};
  SIDE_RECORD record;
  // Kind 1 takes a point, and this one is unset: the record is skipped without a message.
  record.nRefKind = 1;
  record.ptRef1 = unset;
  run.board.m_root->SetSideRecord(TRUE, FALSE, record);
  // The same record is reused with a kind out of range and an unknown fiducial name. It causes the
  // one queued message and writes no reference line.
  record.nRefKind = 9;
  record.sRef1 = "NOPE";
  run.board.m_root->SetSideRecord(TRUE, TRUE, record);
  COutputTakayaCA8 writer(run.a.args);
  const BOOL abPoints[4] = {TRUE, TRUE, FALSE, FALSE};
  tftest::SetUpCA8(writer, abPoints);
  vx::test::Prompts().Reset();
  vx::test::Prompts().ExpectMessage(IDOK);
  ASSERT_TRUE(writer.Output(run.dir.c_str(), &run.board));
  vx::test::Prompts().CheckAllUsed();
  EXPECT_STREQ(vx::test::Prompts().GetShown()[0].sText, "Fiducial[NOPE] not exist, be ignored.");
  EXPECT_EQ(Steps(run.dir / "B_top.ca8", "@").size(), 1u) << "only @M";

  // A folder where the top file belongs: the top side fails and the bottom is not written.
  fs::remove(run.dir / "B_bot.ca8");
  // The file from the first run must go first, since create_directory fails where a file of that
  // name exists.
  fs::remove(run.dir / "B_top.ca8");
  fs::create_directory(run.dir / "B_top.ca8");
  // The pane keeps its lines between runs, so it is emptied to compare the second run alone.
  run.board.m_output.m_lines.clear();
  // Run switches all reference points off, so the stored records raise no message here and no
  // prompt has to be queued.
  EXPECT_FALSE(run.Run());
  EXPECT_FALSE(fs::exists(run.dir / "B_bot.ca8"));
  EXPECT_EQ(run.board.m_output.m_lines, (std::vector<std::string>{"Output ...ca8", "Top Side"}));
}

class CCountingListener : public ILayerListCallBack {
public:
  void OnLayerListChange(ILayerList*) override { ++m_nCalls; }
  int m_nCalls = 0;
};

// Returns how many physical layers have the name. nPads becomes the pad total over all logic
// layers of the last match and keeps the caller's value if there is none, so a start value of -1
// shows a missing layer.
int CountLayers(ILayerList* pList, const char* pszName, int& nPads) {
  int nFound = 0;
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    auto* pLayer = dynamic_cast<IPhysicLayer*>(pList->GetLayer(i));
    CString sName;
    // The null test comes first because the list may hold layers that are not physical ones.
    if (pLayer == nullptr || pLayer->GetName(&sName)->Compare(pszName) != 0) continue;
    ++nFound;
    nPads = 0;
    for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) nPads += pLayer->GetLogicLayer(l)->GetPadCount();
  }
  return nFound;
}

TEST(TakayaSteps, RepeatedRunsReuseEachLookLayerAndTellTheListeners) {
  SmallStepRun run("takaya-look-layers");
  run.board.SetNets({"A", "B"});
  run.board.Add("R1", 3, {{{0, 0}, 0}, {{10000, 0}, 1}});
  run.a.args.bOffsetLayers = TRUE;
  run.a.args.bOutputIcOpen = TRUE;
  run.a.args.iICOpenMethod = 1;
  CCountingListener listener;
  ILayerList* pList = run.board.m_root->GetLayerList();
  pList->AddCallBack(&listener);
  for (int nRun = 1; nRun <= 2; ++nRun) {
    // Cleared before each run so that the second run has to set it again by itself.
    run.board.m_wnd.m_bModified = FALSE;
    ASSERT_TRUE(run.Run());
    EXPECT_TRUE(run.board.m_wnd.m_bModified) << nRun;
    // One call per run, although each run fills four layers.
    EXPECT_EQ(listener.m_nCalls, nRun);
    for (const char* pszName : {"ca8_top", "ca8_bot", "ca8_top_sensor", "ca8_bot_sensor"}) {
      int nPads = -1;
      EXPECT_EQ(CountLayers(pList, pszName, nPads), 1) << pszName << " run " << nRun;
    }
    int nTopPads = -1;
    CountLayers(pList, "ca8_top", nTopPads);
    // A reused layer must be emptied before it is filled; otherwise the second run would count 4
    // pads.
    EXPECT_EQ(nTopPads, 2) << "the SMD pins of R1, once, run " << nRun;
  }
  // The listener is destroyed before the board, so it must be taken off the list while it still
  // exists.
  pList->RemoveCallBack(&listener);
}

}  // namespace
