// The wire list, the check lists, the side nail positions and the probe summary of the golden
// job, compared byte for byte with files written by hand from the lists' formats (inches and
// millimetres, once more under a user's locale with a decimal comma); the channel and wire-end
// numbering of the Teradyne and GenRad fixtures; and the cases each list must get right on
// small boards of their own.
#include <boardkeep/ILayerList.h>
#include <testforge/OutputBasicAsc.h>

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "BasicGoldenRun.h"

namespace fs = std::filesystem;
using tftest::CBasicListBoard;
using tftest::CGoldenJob;
using tftest::MatchesBasicGolden;

namespace {

/// 3 March 2026 09:05 local time: a date whose texts have no leading zeros.
std::time_t MarchClock() {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 2;
  t.tm_mday = 3;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

/// The golden job with parts that short their own pins: a four-pin R2 with pins 1 and 4 on GND,
/// R3 with both pins on VCC, and R4 on the bottom with both holed pins on the nameless net.
class CShortsJob : public CGoldenJob {
public:
  CShortsJob() {
    Part("R2", 3, false,
         {Pad(false, {10000, 60000}, 0), Pad(false, {20000, 60000}, 5), Pad(false, {30000, 60000}, 3),
          Pad(false, {40000, 60000}, 0)},
         {25000, 60000});
    Part("R3", 3, false, {Pad(false, {60000, 60000}, 3), Pad(false, {70000, 60000}, 3)}, {65000, 60000});
    Part("R4", 3, true, {Pad(true, {20000, 80000}, 4, 2000), Pad(true, {30000, 80000}, 4, 2000)}, {25000, 80000});
  }
};

/// The golden job with probe types in both counted rows: P100 with its sizes and drill tool 7,
/// "P 75 S" whose first tool is 0, an empty SMD position that a probe still uses, a fifth SMD
/// type, and "H 2" of the hole row with no tools; probes of the guide row and of an SMD position
/// past the row's end are not counted.
class CSummaryJob : public CGoldenJob {
public:
  CSummaryJob() {
    IProbeDB* pDatabase = m_root->GetProbeDB();
    PROBE_TYPE_ENTRY p100;
    pDatabase->GetProbeType(PROBE_KIND_SMD, 0, &p100);
    p100.nSize = 5000;
    p100.nProbeSpacing = 2500;
    p100.nComponentSpacingLow = 10000;
    p100.topTools.Add({7, 100});
    pDatabase->SetProbeType(PROBE_KIND_SMD, 0, &p100);
    SetType(PROBE_KIND_SMD, 2, "P 75 S", 2, 3000, 1000, 5000, 0);
    SetType(PROBE_KIND_SMD, 4, "P4", 4, 1000, 0, 0, -1);
    SetType(PROBE_KIND_HOLE, 0, "H1", 5, 1000, 0, 0, -1);
    SetType(PROBE_KIND_HOLE, 1, "H 2", 6, 8000, 0, 0, -1);
    Probe(false, PROBE_KIND_SMD, 2);
    Probe(false, PROBE_KIND_SMD, 3);
    Probe(true, PROBE_KIND_HOLE, 1);
    Probe(true, PROBE_KIND_HOLE, 1);
    Probe(true, PROBE_KIND_GUIDE, 0);
    Probe(true, PROBE_KIND_SMD, 7);
  }

private:
  void SetType(int nRow, int nColumn, const char* pszName, int nTypeNo, int nSize, int nSpacing, int nAccess,
               int nTool) {
    PROBE_TYPE_ENTRY entry;
    entry.sName = pszName;
    entry.nTypeNo = nTypeNo;
    entry.nSize = nSize;
    entry.nProbeSpacing = nSpacing;
    entry.nComponentSpacingLow = nAccess;
    if (nTool >= 0) entry.topTools.Add({nTool, 100});
    m_root->GetProbeDB()->SetProbeType(nRow, nColumn, &entry);
  }
  // Probes of the SMD and hole rows join the side's test-point probes, the others its fixture
  // probes.
  void Probe(bool bBottom, int nRow, int nColumn) {
    IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
    pProbe->Init(POINT{10000, 90000}, nRow, nColumn);
    Side(bBottom)->GetProbeList()->AddProbe(pProbe);
  }
};

void ExpectGoldenLists(const char* pszFolder) {
  for (UINT nUnit : {0u, 1u}) {
    const std::string sUnit = nUnit == 0 ? "inch" : "mm";
    tftest::BasicGoldenRun<> run(nUnit, FALSE, pszFolder);
    run.writer.m_clock = MarchClock;
    ASSERT_TRUE(run.writer.WriteWireList(run.Path("Wirelist.asc"), -1, &run.job));
    EXPECT_TRUE(MatchesBasicGolden(run.Written("Wirelist.asc"), "Wirelist_" + sUnit + ".asc"));
    run.writer.m_clock = tftest::FixedClock;
    ASSERT_TRUE(run.writer.WriteFourWireList(run.Path("Open_4WL.txt"), &run.job));
    EXPECT_TRUE(MatchesBasicGolden(run.Written("Open_4WL.txt"), "Open_4WL_" + sUnit + ".txt"));
    // Whole mils and no header: the same in both units.
    ASSERT_TRUE(run.writer.WritePnfList(run.Path("Top.pnf"), &run.job, TRUE));
    ASSERT_TRUE(run.writer.WritePnfList(run.Path("Bot.pnf"), &run.job, FALSE));
    EXPECT_TRUE(MatchesBasicGolden(run.Written("Top.pnf"), "Top.pnf"));
    EXPECT_TRUE(MatchesBasicGolden(run.Written("Bot.pnf"), "Bot.pnf"));
    ASSERT_TRUE(run.writer.WriteNetPins(run.Path("Net_Pins.txt"), &run.job));
    ASSERT_TRUE(run.writer.WriteCheckNet(run.Path("Check_net.txt"), &run.job, run.netInfo.Get()));
    EXPECT_TRUE(MatchesBasicGolden(run.Written("Net_Pins.txt"), "Net_Pins.txt"));
    EXPECT_TRUE(MatchesBasicGolden(run.Written("Check_net.txt"), "Check_net.txt"));

    tftest::BasicGoldenRun<CShortsJob> shorts(nUnit, FALSE, pszFolder);
    ASSERT_TRUE(shorts.writer.WritePinShorts(shorts.Path("Pin_shts.asc"), &shorts.job));
    EXPECT_TRUE(MatchesBasicGolden(shorts.Written("Pin_shts.asc"), "Pin_shts_" + sUnit + ".asc"));
    tftest::BasicGoldenRun<CSummaryJob> summary(nUnit, FALSE, pszFolder);
    ASSERT_TRUE(summary.writer.WriteFixtureSummary(summary.Path("Fixture.asc"), &summary.job));
    EXPECT_TRUE(MatchesBasicGolden(summary.Written("Fixture.asc"), "Fixture_" + sUnit + ".asc"));
  }
}

TEST(BasicFixtureListsGolden, TheJobsListsAsWrittenByHand) {
  ExpectGoldenLists("basic-fixture-golden");
}

TEST(BasicFixtureListsGolden, AUsersDecimalCommaNeverReachesTheLists) {
  const std::string sOld = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
  ExpectGoldenLists("basic-fixture-golden-de");
  std::setlocale(LC_ALL, sOld.c_str());
}

TEST(WireListNumbering, ChannelsAndWireEndsOfBothFixtures) {
  const struct {
    int nStyle, nWire;
    const char* pszChannel;
    LONG nMilsX, nMilsY;
  } cases[] = {
      {0, 1, "P01.13", -4000, -375},
      {0, 40, "P10.12", -4875, -250},
      {0, 16, "P01.0", -4000, 1250},
      {0, 0, "P01.12", -4000, -250},
      {1, 1, ".0", 3725, -8600},
      {1, 2, ".0", 3725, -7600},
      {1, 9, ".0", 3825, -8600},
      {1, 129, ".0", 4350, -8600},
      {2, 40, ".0", 0, 0},
      {-1, 40, ".0", 0, 0},
      {7, 1, ".0", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(COutputBasicAsc::GetChannelText(c.nWire, c.nStyle), c.pszChannel) << c.nStyle << "/" << c.nWire;
    const POINT end = COutputBasicAsc::GetWireEndPosition(c.nWire, c.nStyle);
    EXPECT_EQ(end.x, c.nMilsX * 100) << c.nStyle << "/" << c.nWire;
    EXPECT_EQ(end.y, c.nMilsY * 100) << c.nStyle << "/" << c.nWire;
  }
}

// Division truncates toward zero, so negative wires mirror the positive ones; far wires end
// at the edge of the coordinate range instead of wrapping.
TEST(WireListNumbering, NegativeAndFarWiresStayInRange) {
  EXPECT_STREQ(COutputBasicAsc::GetChannelText(-41, 0), "P-11.11");
  EXPECT_STREQ(COutputBasicAsc::GetChannelText(INT_MIN, 0), "P-671088641.12");
  for (int nStyle : {0, 1}) {
    for (int nWire : {INT_MIN, INT_MAX}) {
      const POINT end = COutputBasicAsc::GetWireEndPosition(nWire, nStyle);
      const bool bEdge = end.x == std::numeric_limits<LONG>::min() || end.x == std::numeric_limits<LONG>::max();
      EXPECT_TRUE(bEdge) << nStyle << "/" << nWire << ": " << end.x;
    }
  }
  const POINT end = COutputBasicAsc::GetWireEndPosition(-126, 1);
  EXPECT_EQ(end.x, 3825 * 100);
  EXPECT_EQ(end.y, -163 * 100 * 100);
}

// A board with only the layers and nets a list needs, a prepared writer and its folder.
struct SmallRun {
  explicit SmallRun(const char* pszFolder) : writer(FALSE, &options), dir(tftest::FreshFolder(pszFolder)) {
    writer.m_clock = tftest::FixedClock;
  }
  void Prepare() {
    ASSERT_TRUE(writer.PrepareOutput(&board));
    netInfo.Reset(writer.CreateNetInfo(&board));
  }
  CString Path(const char* pszName) const { return (dir / pszName).c_str(); }
  std::string Written(const char* pszName) const { return tftest::ReadText(dir / pszName); }

  CBasicListBoard board;
  BasicOptions options;
  COutputBasicAsc writer;
  CQvRef<IIctNetInfo> netInfo;
  fs::path dir;
};

TEST(NetPinsList, NetsOfTwoOrMoreTestPointsMostFirst) {
  SmallRun run("basic-net-pins");
  run.board.SetNets({"N0", "N1", "N2", "N3", "N4", "N5", "N6", "N7"});
  for (int i = 0; i < 3; ++i) CBasicListBoard::TestPoint(run.board.Pad(i == 2, {i * 1000, 0}, 3));
  for (int i = 0; i < 2; ++i) CBasicListBoard::TestPoint(run.board.Pad(false, {i * 1000, 5000}, 7));
  CBasicListBoard::TestPoint(run.board.Pad(false, {0, 9000}, 1));
  CBasicListBoard::TestPoint(run.board.Pad(false, {1000, 9000}, 1), 3);  // a backup point is not counted
  run.board.Pad(false, {2000, 9000}, 1);                                 // nor a pad without a test point
  run.Prepare();
  ASSERT_TRUE(run.writer.WriteNetPins(run.Path("Net_Pins.txt"), &run.board));
  EXPECT_EQ(run.Written("Net_Pins.txt"),
            "         Vexa-ICT,\r\n\r\nTotal: 2\r\n\r\nNetName\tTestPinNum\r\n\r\n"
            "N3\t3\r\nN7\t2\r\n");
}

TEST(NetPinsList, OnePointANetGivesTheHeaderAndNoPointAnEmptyFile) {
  SmallRun one("basic-net-pins-one");
  one.board.SetNets({"A", "B"});
  CBasicListBoard::TestPoint(one.board.Pad(false, {0, 0}, 0));
  CBasicListBoard::TestPoint(one.board.Pad(true, {0, 0}, 1));
  one.Prepare();
  ASSERT_TRUE(one.writer.WriteNetPins(one.Path("Net_Pins.txt"), &one.board));
  EXPECT_EQ(one.Written("Net_Pins.txt"), "         Vexa-ICT,\r\n\r\nTotal: 0\r\n\r\nNetName\tTestPinNum\r\n\r\n");

  SmallRun none("basic-net-pins-none");
  none.board.SetNets({"A"});
  none.board.Pad(false, {0, 0}, 0);
  none.Prepare();
  ASSERT_TRUE(none.writer.WriteNetPins(none.Path("Net_Pins.txt"), &none.board));
  EXPECT_TRUE(fs::exists(none.dir / "Net_Pins.txt"));
  EXPECT_EQ(none.Written("Net_Pins.txt"), "");
}

// Net A: fourteen pins of U1 and nails 40 and 41 on second-nail pads of the top, taken first,
// and 12 on a main test point of the bottom; net B: two pins and no nail; net C: a single pin
// and no nail.
TEST(CheckNetList, NailsMainFirstLabelsSixALineAndNetsWithoutNails) {
  SmallRun run("basic-check-net");
  run.board.SetNets({"A", "B", "C"});
  std::vector<IPad*> pins;
  for (int i = 0; i < 14; ++i) pins.push_back(run.board.Pad(false, {i * 1000, 0}, 0));
  run.board.Part("U1", 0, false, pins, {7000, 0});
  run.board.Part("R1", 3, false, {run.board.Pad(false, {0, 5000}, 1), run.board.Pad(false, {1000, 5000}, 1)},
                 {500, 5000});
  run.board.Part("R2", 3, false, {run.board.Pad(false, {0, 9000}, 2)}, {0, 9000});
  run.board.PadNail(CBasicListBoard::TestPoint(run.board.Pad(false, {0, 20000}, 0), 2), 40, false);
  run.board.PadNail(CBasicListBoard::TestPoint(run.board.Pad(false, {1000, 20000}, 0), 2), 41, false);
  run.board.PadNail(CBasicListBoard::TestPoint(run.board.Pad(true, {0, 20000}, 0)), 12, true);
  run.Prepare();
  ASSERT_TRUE(run.writer.WriteCheckNet(run.Path("Check_net.txt"), &run.board, run.netInfo.Get()));
  const std::string sIndent(std::string("12,$40,$41, A   -->   ").size(), ' ');
  EXPECT_EQ(run.Written("Check_net.txt"), "12,$40,$41, A   -->   U1.1, U1.2, U1.3, U1.4, U1.5, U1.6, \r\n" + sIndent +
                                              "U1.7, U1.8, U1.9, U1.10, U1.11, U1.12, \r\n" + sIndent +
                                              "U1.13, U1.14\r\n"
                                              "(No_Pin)B   -->   R1.1, R1.2\r\n");
}

// Nets come by their first nail, however high its number, and the nets without nails after
// them all.
TEST(CheckNetList, HighNailNumbersStayBeforeTheNetsWithoutNails) {
  SmallRun run("basic-check-net-order");
  run.board.SetNets({"A", "B", "C"});
  run.board.Part("R1", 3, false, {run.board.Pad(false, {0, 0}, 1), run.board.Pad(false, {1000, 0}, 1)}, {500, 0});
  run.board.PadNail(CBasicListBoard::TestPoint(run.board.Pad(false, {0, 5000}, 0)), 40000, false);
  run.board.PadNail(CBasicListBoard::TestPoint(run.board.Pad(false, {0, 9000}, 2)), 5, false);
  run.Prepare();
  ASSERT_TRUE(run.writer.WriteCheckNet(run.Path("Check_net.txt"), &run.board, run.netInfo.Get()));
  EXPECT_EQ(run.Written("Check_net.txt"), "5, C   -->   \r\n40000, A   -->   \r\n(No_Pin)B   -->   R1.1, R1.2\r\n");
}

TEST(FourWireList, OnlyNetsOfTwoNailsAndThePartsOnThem) {
  SmallRun run("basic-four-wire");
  run.board.SetNets({"A", "B"});
  IPad* pA1 = run.board.Pad(false, {10000, 0}, 0);
  IPad* pA2 = run.board.Pad(false, {20000, 0}, 0, 3000);
  IPad* pB = run.board.Pad(false, {30000, 0}, 1);
  run.board.Part("R1", 3, false, {pA1, pB}, {20000, 0});
  run.board.Part("R2", 3, true, {run.board.Pad(true, {40000, 0}, 1), run.board.Pad(true, {50000, 0}, 1)}, {45000, 0});
  run.board.Part("J1", 9, false, {pA2}, {20000, 0});
  run.board.PadNail(CBasicListBoard::TestPoint(pA1), 7, false);
  run.board.PadNail(CBasicListBoard::TestPoint(pA2), 9, false);
  run.board.PadNail(CBasicListBoard::TestPoint(pB), 8, false);
  run.Prepare();
  ASSERT_TRUE(run.writer.WriteFourWireList(run.Path("Open_4WL.txt"), &run.board));
  const std::string sText = run.Written("Open_4WL.txt");
  EXPECT_NE(sText.find("Part R1     (T)\r\n\r\n   1    1     0.100     0.000     1    A                 7,9\r\n\r\n"),
            std::string::npos)
      << sText;
  EXPECT_NE(sText.find("Part J1     (T)\r\n\r\n   1    1     0.200     0.000     0    A                 7,9\r\n"),
            std::string::npos)
      << sText;
  EXPECT_EQ(sText.find("R2"), std::string::npos) << "net B has one nail";
}

TEST(PnfList, WholeMilsTransitionProbesApartAndTheSecondListAlwaysNormal) {
  SmallRun run("basic-pnf");
  run.board.SetNets({"A"});
  run.board.ProbeType(4, 4);  // transition
  run.board.ProbeType(3, 3);  // press
  run.board.PadNail(run.board.Pad(false, {123456, -99}, 0), 3, false);
  run.board.FixturePin(4, {-123456, 99}, 2, false);
  run.board.FixturePin(3, {5000, 5000}, 1, false);
  IMapPt* pSecond = run.board.FixturePin(4, {0, 0}, 9, false);
  pSecond->SetNumber(-1);  // left out of the first list
  IMapPt* pListed = GetICreateGraphicObj()->CreateMapPt();
  pListed->SetTarget(run.board.Side(false)->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, 4, {700, 800}), {700, 800},
                     0);
  pListed->SetNumber(5);
  run.board.Side(false)->GetMapManager()->AddMapPt2(pListed);
  run.board.FixturePin(4, {100000, 0}, 1, true);
  run.Prepare();
  ASSERT_TRUE(run.writer.WritePnfList(run.Path("Top.pnf"), &run.board, TRUE));
  EXPECT_EQ(run.Written("Top.pnf"),
            "3          1234         0\r\n5             7         8\r\n"
            "\r\nTransition_Probe:\r\n\r\n2         -1234         0\r\n");
  ASSERT_TRUE(run.writer.WritePnfList(run.Path("Bot.pnf"), &run.board, FALSE));
  EXPECT_EQ(run.Written("Bot.pnf"), "\r\nTransition_Probe:\r\n\r\n1          1000         0\r\n");
}

TEST(PnfList, ASideWithoutItsLayerFailsAndLeavesNoFile) {
  SmallRun run("basic-pnf-no-top");
  run.board.m_root->GetLayerList()->RemoveLayer(0);
  run.Prepare();
  EXPECT_FALSE(run.writer.WritePnfList(run.Path("Top.pnf"), &run.board, TRUE));
  EXPECT_FALSE(fs::exists(run.dir / "Top.pnf"));
  EXPECT_TRUE(run.writer.WritePnfList(run.Path("Bot.pnf"), &run.board, FALSE));
}

// Every list of this set saves its whole file or nothing: a folder that does not exist gives
// FALSE and no file.
TEST(BasicFixtureLists, AFileThatCannotBeSavedIsFalse) {
  tftest::BasicGoldenRun<> run(0, FALSE, "basic-fixture-unsaved");
  const CString sMissing = run.Path("missing/x.txt");
  COutputBasicAsc& w = run.writer;
  EXPECT_FALSE(w.WriteWireList(sMissing, 0, &run.job));
  EXPECT_FALSE(w.WriteNetPins(sMissing, &run.job));
  EXPECT_FALSE(w.WriteCheckNet(sMissing, &run.job, run.netInfo.Get()));
  EXPECT_FALSE(w.WriteFourWireList(sMissing, &run.job));
  EXPECT_FALSE(w.WritePinShorts(sMissing, &run.job));
  EXPECT_FALSE(w.WritePnfList(sMissing, &run.job, TRUE));
  EXPECT_FALSE(w.WriteFixtureSummary(sMissing, &run.job));
  EXPECT_FALSE(fs::exists(run.dir / "missing"));
}

}  // namespace
