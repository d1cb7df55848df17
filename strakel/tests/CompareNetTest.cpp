// The net comparison with a standard netlist: a scripted run with its dialog, the output lines
// and the report against hand-written goldens; the sort that must keep far-apart nets apart; two
// test pads on one board pad; nets missing on either side; the cut after 100 errors; the naming
// of board nets; and bad input (huge net numbers, a report path no file can be saved at, markup in
// names).
#include <DialogScript.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <strakel/Function_CompareNet.h>
#include <strakel/HtmlFile.h>
#include <testing/Golden.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NetBoard.h"
#include "NetTestHost.h"
#include "RefusedSavePaths.h"
#include "res/NetLayerResource.h"

using nettest::CNetBoard;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using Lines = std::vector<std::string>;

namespace {

// A fixed time for the report, so its text can be compared with a stored golden. tm_year counts
// from 1900 and tm_mon from 0, so 2 is March. Month, day, hour, minute and second are all single
// digits, which makes any change in zero padding show up in the comparison.
std::tm ReportTime() {
  std::tm t{};
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 3;
  t.tm_year = 2005 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 4;
  return t;
}

// The host owns its unit info, so each test sets the unit of the printed coordinates on its own
// host without touching another one.
class CCompareHost : public nettest::CNetTestHost {
public:
  IUnitInfo* GetUnitInfo() override { return &unit; }
  CUnitInfo unit{nullptr};
};

// The comparison as a derived command drives it.
class CCompareNetProbe : public CFunction_CompareNet {
public:
  using CFunction_CompareNet::CompareNet;
  using CFunction_CompareNet::Initialize;
  using CFunction_CompareNet::m_bReferNetName;
  using CFunction_CompareNet::m_bSaveReport;
  using CFunction_CompareNet::m_pHtml;
  using CFunction_CompareNet::m_pTopLayer;
  using CFunction_CompareNet::m_sReportFile;
};

// Reads in binary and drops every carriage return, so a file compares equal whichever line ends it
// was written with. A file that can't be opened gives an empty string, which then fails the
// caller's comparison or search.
std::string ReadText(const std::string& sPath) {
  std::ifstream in(sPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string s = ss.str();
  std::erase(s, '\r');
  return s;
}

// A board with two copper layers, two test layers and one shared table of standard names. Tests
// place a board pad and a test pad at the same spot to pair a board net with a standard net, then
// run the comparison and read the host's output lines.
class CompareNetTest : public ::testing::Test {
protected:
  void SetUp() override {
    Prompts().Reset();
    // The clock is set on the class and not on one command, so it outlives the test; TearDown has
    // to put it back with nullptr.
    CFunction_CompareNet::SetReportClock(ReportTime);
    // With this unit 1000 board units print as 10.00, which the expected lines throughout these
    // tests rely on.
    m_host.unit.SetUnit(2);
    // The order of creation fixes the layer indices: Top 0, Bottom 1, Top_Test 2, Bot_Test 3.
    // Compare passes 2 and 3 as literals, so a layer added before the test layers would break it.
    m_pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
    m_pBot = m_board.AddGraphic(LAYER_TYPE_BOTTOM, "Bottom");
    m_pTopTest = AddTestLayer("Top_Test");
    m_pBotTest = AddTestLayer("Bot_Test");
    // Both test layers link to the same table, so a standard net number means the same name on
    // either side. The local reference ends with SetUp and m_pNames is a bare pointer, so the
    // tests rely on these links to keep the table alive.
    const CQvRef<INetName> names(m_host.GetCreateGraphicObj()->CreateNetName());
    m_pNames = names.Get();
    m_pTopTest->SetLinkedObject(m_pNames);
    m_pBotTest->SetLinkedObject(m_pNames);
    // The process id keeps test processes running at the same time out of each other's folder.
    // Tests within one process reuse the name, which works because TearDown removes the folder.
    m_sFolder = ::testing::TempDir() + "compare-net-" + std::to_string(::getpid());
    std::filesystem::create_directories(m_sFolder);
  }
  void TearDown() override {
    CFunction_CompareNet::SetReportClock(nullptr);
    Prompts().Reset();
    std::filesystem::remove_all(m_sFolder);
  }

  ITestLayer* AddTestLayer(const char* pszName) {
    // The cast is unchecked and holds only because the layer is created with the test kind.
    auto* pLayer = static_cast<ITestLayer*>(m_host.m_pData->GetLayerList()->CreateLayer(LAYER_KIND_TEST));
    pLayer->SetName(pszName);
    return pLayer;
  }
  IPad* BoardPad(IPhysicLayer* pLayer, LONG x, LONG y, int nNet) {
    IPad* pPad = CNetBoard::Pad(pLayer, x, y, 500);
    pPad->SetNet(nNet);
    return pPad;
  }
  // The net given here is an index into the standard names in m_pNames, not a board net; the two
  // numberings are independent.
  ITestPad* TestPad(ITestLayer* pLayer, LONG x, LONG y, int nNet) {
    ITestPad* pPad = pLayer->CreateTestPad();
    pPad->SetCenter(POINT{x, y});
    pPad->SetNet(nNet);
    return pPad;
  }
  // Board nets named "NET<n>"; standard nets named by the list, in order from 0.
  void NameNets(int nBoardNets, std::initializer_list<const char*> standard) {
    // With a count of 0 and an empty list neither side has names, and the output then shows plain
    // net numbers.
    m_host.m_pData->SetNetCount(nBoardNets);
    for (int i = 0; i < nBoardNets; ++i) m_host.m_pData->SetNetName(i, ("NET" + std::to_string(i)).c_str());
    int i = 0;
    for (const char* psz : standard) m_pNames->SetName(i++, psz);
  }
  // Compares with the two test layers, without a report.
  Lines Compare(int bRefer = FALSE, const char* pszPrefix = "") {
    // Calls the comparison directly, past the dialog and OnThreadCommand. A test that wants a
    // report must therefore set m_pHtml itself and clear it afterwards.
    m_command.Initialize(&m_host, 2, 3);
    m_command.CompareNet(&m_host, bRefer, pszPrefix);
    return m_host.output.lines;
  }
  std::string NetName(int nNet) {
    CString s;
    m_host.m_pData->GetNetName(&s, nNet);
    return s.GetString();
  }
  // The golden board: a short on one board net, a short across the sides, an open, and a test
  // pad without a board pad under it.
  void BuildGoldenBoard() {
    NameNets(3, {"GND", "CLK", "DATA", "RST"});
    // Read the two arrays pad by pad: GND and CLK both lie on board net 0, a short; DATA lies on
    // board nets 1 and 2, an open. The bottom pad below adds RST to board net 2, where DATA
    // already is, so that short has one pad on each side of the board.
    const int nets[] = {0, 0, 1, 2};
    const int standard[] = {0, 1, 2, 2};
    for (int i = 0; i < 4; ++i) {
      BoardPad(m_pTop, 1000 * (i + 1), 1000, nets[i]);
      TestPad(m_pTopTest, 1000 * (i + 1), 1000, standard[i]);
    }
    // No board pad lies near this place, so the test pad is reported by its own position and takes
    // part in no short or open.
    TestPad(m_pTopTest, 9000, 9000, 0);
    BoardPad(m_pBot, 1000, 5000, 2);
    TestPad(m_pBotTest, 1000, 5000, 3);
  }

  CCompareHost m_host;
  CNetBoard m_board{m_host.m_pData};
  IPhysicLayer* m_pTop = nullptr;
  IPhysicLayer* m_pBot = nullptr;
  ITestLayer* m_pTopTest = nullptr;
  ITestLayer* m_pBotTest = nullptr;
  INetName* m_pNames = nullptr;
  CCompareNetProbe m_command;
  std::string m_sFolder;
};

// Unmatched test pads come first, then shorts by board net, then opens. Each short or open is a
// title line followed by the places of its two pads, for example 4000, 1000 on top as
// X40.00,Y10.00,T.
const Lines kGoldenLines = {
    "Compare net--------------",  "Found no correspond PAD: X90.00,Y90.00",
    "Short(GND)(CLK) -> (NET0)",  "---X10.00,Y10.00",
    "---X20.00,Y10.00,T",         "Short(DATA)(RST) -> (NET2)",
    "---X40.00,Y10.00,T",         "---X10.00,Y50.00,B",
    "Open(DATA) -> (NET1)(NET2)", "---X30.00,Y10.00,T",
    "---X40.00,Y10.00,T",
};

TEST_F(CompareNetTest, ScriptedRunWritesTheGoldenLinesAndReport) {
  BuildGoldenBoard();
  const std::string sReport = m_sFolder + "/compare.htm";
  Prompts().ExpectDialog(IDD_COMPARE_NET, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_EQ(d.Text(IDC_COMPARE_TOP), "Top_Test");
                           EXPECT_EQ(d.Text(IDC_COMPARE_BOTTOM), "Bot_Test");
                           EXPECT_FALSE(d.Item(IDC_COMPARE_REPORT_PATH)->IsWindowEnabled());
                           d.Check(IDC_COMPARE_SAVE_REPORT);
                           EXPECT_TRUE(d.Item(IDC_COMPARE_BROWSE)->IsWindowEnabled());
                           d.Press(IDOK);
                           // Saving is ticked but the path is still empty, so OK must leave the
                           // dialog open.
                           EXPECT_FALSE(d.Ended()) << "a report without a path";
                           d.Type(IDC_COMPARE_REPORT_PATH, sReport.c_str());
                           d.Press(IDOK);
                         }));
  m_command.OnThreadCommand(&m_host);
  EXPECT_EQ(m_host.output.lines, kGoldenLines);
  // One flag per output line: false for the headline and the short and open titles, true for the
  // lines that carry a position.
  EXPECT_EQ(m_host.output.targets,
            (std::vector<bool>{false, true, false, true, true, false, true, true, false, true, true}));
  EXPECT_TRUE(vx::test::MatchesGolden(ReadText(sReport), STRAKEL_TEST_DATA_DIR "/report/compare-net.htm"));
  EXPECT_TRUE(m_command.m_bSaveReport) << "the choices are kept for the next run";
  EXPECT_EQ(std::string(m_command.m_sReportFile.GetString()), sReport);
  // The report belongs to the one run, so the command must not hold on to its pointer afterwards.
  EXPECT_EQ(m_command.m_pHtml, nullptr);
  EXPECT_FALSE(m_host.view.m_bModified.load()) << "nothing is named";

  // The next run presets the dialog with them; Cancel changes nothing.
  m_host.output.lines.push_back("kept");
  Prompts().ExpectDialog(IDD_COMPARE_NET, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_EQ(d.Text(IDC_COMPARE_REPORT_PATH), sReport.c_str());
                           EXPECT_TRUE(d.Item(IDC_COMPARE_BROWSE)->IsWindowEnabled());
                           d.Press(IDCANCEL);
                         }));
  m_command.OnThreadCommand(&m_host);
  // A comparison would have added lines after this marker, so finding it last shows that Cancel
  // ran nothing.
  EXPECT_EQ(m_host.output.lines.back(), "kept");
}

TEST_F(CompareNetTest, DialogPrefersTheLastTopAndBotLayersAndRefusesNoSide) {
  AddTestLayer("TopOld");
  AddTestLayer("bottom");
  std::vector<std::string> offered;
  Prompts().ExpectDialog(IDD_COMPARE_NET, DriveDialog([&](CDialogDriver& d) {
                           auto* pTop = dynamic_cast<CComboBox*>(d.Item(IDC_COMPARE_TOP));
                           for (int i = 0; i < pTop->GetCount(); ++i) {
                             CString s;
                             pTop->GetLBText(i, s);
                             offered.emplace_back(s.GetString());
                           }
                           EXPECT_EQ(d.Text(IDC_COMPARE_TOP), "TopOld") << "the last name beginning with Top";
                           EXPECT_EQ(d.Text(IDC_COMPARE_BOTTOM), "Bot_Test") << "case-sensitive: not bottom";
                           // With both selections cleared there is nothing to compare and OK is
                           // refused. Choosing the bottom layer alone is then enough to go on.
                           pTop->SetCurSel(-1);
                           dynamic_cast<CComboBox*>(d.Item(IDC_COMPARE_BOTTOM))->SetCurSel(-1);
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Choose(IDC_COMPARE_BOTTOM, "bottom");
                           d.Press(IDOK);
                         }));
  m_command.OnThreadCommand(&m_host);
  EXPECT_EQ(offered, (Lines{"Top_Test", "Bot_Test", "TopOld", "bottom"})) << "test layers only, in list order";
  // The board has no pads, so the headline stands alone. "OK" is not expected here, unlike a run
  // whose pads match and agree.
  EXPECT_EQ(m_host.output.lines, Lines{"Compare net--------------"}) << "no side compared: nothing matched";
}

// Board nets 0 and 32768 share the low bits a packed key keeps; the short on net 0 lies between
// pads that such a key would not put side by side.
TEST_F(CompareNetTest, NetsFarApartStillSortApart) {
  // Empty tables on both sides make the lines show the numbers themselves, so 0 and 32768 can be
  // told apart in the output.
  NameNets(0, {});
  BoardPad(m_pTop, 1000, 1000, 0);
  BoardPad(m_pTop, 2000, 1000, 32768);
  BoardPad(m_pTop, 3000, 1000, 0);
  // Board net 0 carries standard nets 1 and 2, a short; standard net 2 lies on board nets 0 and
  // 32768, an open. The pads of net 0 are first and third in the list, so the short is found only
  // if sorting brings them together.
  TestPad(m_pTopTest, 1000, 1000, 1);
  TestPad(m_pTopTest, 2000, 1000, 2);
  TestPad(m_pTopTest, 3000, 1000, 2);
  const Lines lines = Compare();
  EXPECT_EQ(m_host.output.Count("Short(1)(2) -> (0)"), 1);
  EXPECT_EQ(m_host.output.Count("Open(2) -> (0)(32768)"), 1);
  // The headline plus two errors of three lines each, so no further error was made up.
  EXPECT_EQ(lines.size(), 7u);
}

TEST_F(CompareNetTest, TwoTestPadsOnOneBoardPadKeepTheirOwnNets) {
  NameNets(1, {"A", "B"});
  IPad* pPad = BoardPad(m_pTop, 1000, 1000, 0);
  TestPad(m_pTopTest, 1000, 1000, 0);
  // Ten units off the centre of a pad 500 wide, so it lands on the same board pad as the first
  // one. Both places are expected as X10.00, the board pad's position, and not X10.10 for this
  // one.
  TestPad(m_pTopTest, 1010, 1000, 1);
  const Lines lines = Compare();
  EXPECT_EQ(lines,
            (Lines{"Compare net--------------", "Short(A)(B) -> (NET0)", "---X10.00,Y10.00", "---X10.00,Y10.00,T"}));
  // The item data holds a single net, so the first test pad's net is gone from it. The short can
  // only be found from a record kept per test pad.
  EXPECT_EQ(pPad->GetItemData(), 1) << "the later test pad's net stays in the item data";
}

TEST_F(CompareNetTest, MissingNetsOnEitherSide) {
  struct Case {
    const char* pszName;
    int nBoard1, nBoard2, nStd1, nStd2;
    Lines expected;
  };
  // -1 stands for no net. Two pads sharing a net on one side are an error when the other side
  // gives them none, because nothing there says they are joined. When neither side has a net,
  // nothing is claimed and the result is OK.
  const Case cases[] = {
      {"no standard net on one board net",
       0,
       0,
       -1,
       -1,
       {"Short(-1)(-1) -> (NET0)", "---X10.00,Y10.00", "---X20.00,Y10.00,T"}},
      {"no board net on one standard net",
       -1,
       -1,
       0,
       0,
       {"Open(A) -> (-1)(-1)", "---X10.00,Y10.00", "---X20.00,Y10.00,T"}},
      {"pads without any net", -1, -1, -1, -1, {"OK"}},
      {"the same net on both", 0, 0, 0, 0, {"OK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CCompareHost host;
    host.unit.SetUnit(2);
    CNetBoard board(host.m_pData);
    IPhysicLayer* pTop = board.AddGraphic(LAYER_TYPE_TOP, "Top");
    auto* pTest = static_cast<ITestLayer*>(host.m_pData->GetLayerList()->CreateLayer(LAYER_KIND_TEST));
    const CQvRef<INetName> names(host.GetCreateGraphicObj()->CreateNetName());
    names->SetName(0, "A");
    pTest->SetLinkedObject(names.Get());
    host.m_pData->SetNetCount(1);
    host.m_pData->SetNetName(0, "NET0");
    const int boardNets[] = {c.nBoard1, c.nBoard2};
    const int stdNets[] = {c.nStd1, c.nStd2};
    for (int i = 0; i < 2; ++i) {
      CNetBoard::Pad(pTop, 1000 * (i + 1), 1000, 500)->SetNet(boardNets[i]);
      ITestPad* pPad = pTest->CreateTestPad();
      pPad->SetCenter(POINT{1000 * (i + 1), 1000});
      pPad->SetNet(stdNets[i]);
    }
    CCompareNetProbe command;
    // This board has only Top at 0 and the test layer at 1; -1 leaves the bottom side out.
    command.Initialize(&host, 1, -1);
    command.CompareNet(&host, FALSE, "");
    Lines expected{"Compare net--------------"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(host.output.lines, expected);
  }
}

// 101 standard nets all on board net 0: 100 shorts listed, the 101st cut with one line, and
// every one counted so that naming asks first.
TEST_F(CompareNetTest, TheListIsCutAfterAHundredErrorsWhichAreStillCounted) {
  NameNets(1, {});
  // 102 pads with 102 different standard nets on one board net make 101 neighbouring pairs, one
  // more than the list takes.
  for (int i = 0; i < 102; ++i) {
    BoardPad(m_pTop, 1000 * (i + 1), 1000, 0);
    TestPad(m_pTopTest, 1000 * (i + 1), 1000, i);
  }
  m_pNames->SetName(0, "N0");
  const std::string sReport = m_sFolder + "/cut.htm";
  CHtmlFile report;
  CString sPath = sReport.c_str();
  ASSERT_TRUE(report.Open(sPath));
  // The report is a local object, so the command's pointer is cleared again before the object is
  // closed and goes out of scope.
  m_command.m_pHtml = &report;
  // The question comes up only if errors were counted, so its answer is scripted before the run.
  Prompts().ExpectMessage(IDNO);
  const Lines lines = Compare(TRUE);
  m_command.m_pHtml = nullptr;
  ASSERT_TRUE(report.Close());
  EXPECT_EQ(m_host.output.Count("... ..."), 1);
  // The headline, 100 shorts of three lines each and the single cut line: 302 in all.
  EXPECT_EQ(lines.size(), 1u + 100 * 3 + 1);
  EXPECT_EQ(lines.back(), "... ...");
  EXPECT_EQ(m_host.output.Count("OK"), 0);
  const std::string sHtml = ReadText(sReport);
  EXPECT_NE(sHtml.find("<FONT size=1>... ...</FONT></td>\n"
                       "<td align=left  style='border:solid #339966 1.0pt'><FONT size=1>---</FONT></td>"),
            std::string::npos);
  EXPECT_EQ(NetName(0), "NET0") << "answered No: the names stay";
}

TEST_F(CompareNetTest, ReferNetNameNamesWholeAndSplitNetsWithThePrefix) {
  // Standard net 0 "clk" lies whole on board net 5; "data" is split over board nets 3, 1 and 4;
  // "gnd" and "vcc" short on board net 2, which keeps its name.
  NameNets(6, {"clk", "data", "gnd", "vcc"});
  // Pads of "data" come on board nets 4, 1 and 3 in that order, yet the names below follow the
  // board net number: 1 gets the plain name, 3 gets _2 and 4 gets _3. The prefix and the name are
  // both put in capitals.
  const int boardNets[] = {5, 5, 4, 1, 3, 2, 2};
  const int stdNets[] = {0, 0, 1, 1, 1, 2, 3};
  for (int i = 0; i < 7; ++i) {
    BoardPad(m_pTop, 1000 * (i + 1), 1000, boardNets[i]);
    TestPad(m_pTopTest, 1000 * (i + 1), 1000, stdNets[i]);
  }
  // The split of "data" and the short of "gnd" and "vcc" count as errors, so naming has to be
  // confirmed first.
  Prompts().ExpectMessage(IDYES);
  Compare(TRUE, "p_");
  EXPECT_EQ(Prompts().GetShown().back().sText,
            "Found short/open in comparison, continue to refer net name? (not short net)");
  EXPECT_EQ(NetName(5), "P_CLK");
  EXPECT_EQ(NetName(1), "P_DATA");
  EXPECT_EQ(NetName(3), "P_DATA_2");
  EXPECT_EQ(NetName(4), "P_DATA_3");
  EXPECT_EQ(NetName(2), "NET2");
  // No pad lies on net 0, so no standard name reaches it.
  EXPECT_EQ(NetName(0), "NET0");
  EXPECT_TRUE(m_host.view.m_bModified.load());
}

TEST_F(CompareNetTest, ReferNetNameWithoutErrorsAsksNothing) {
  NameNets(2, {"A", "B"});
  for (int i = 0; i < 2; ++i) {
    // The numbers are crossed on purpose: standard net 0 lies on board net 1 and the other way
    // round. Names copied by number instead of through the pads would come out swapped.
    BoardPad(m_pTop, 1000 * (i + 1), 1000, 1 - i);
    TestPad(m_pTopTest, 1000 * (i + 1), 1000, i);
  }
  EXPECT_EQ(Compare(TRUE).back(), "OK");
  EXPECT_EQ(NetName(1), "A");
  EXPECT_EQ(NetName(0), "B");
}

// Net numbers a stored job may hold: nothing is sized by them, a name beyond the table shows the
// number, and a board net beyond the board's nets is not named.
TEST_F(CompareNetTest, HugeNetNumbersAreShownAndNeverSizeAnything) {
  NameNets(1, {"A"});
  // Board net INT_MAX - 1 carries standard nets INT_MAX and 0, a short; standard net 0 also lies
  // on board net INT_MAX, an open. Adding one to the largest number would overflow, so it is the
  // hardest value for any size or loop bound.
  BoardPad(m_pTop, 1000, 1000, INT_MAX - 1);
  BoardPad(m_pTop, 2000, 1000, INT_MAX - 1);
  BoardPad(m_pTop, 3000, 1000, INT_MAX);
  TestPad(m_pTopTest, 1000, 1000, INT_MAX);
  TestPad(m_pTopTest, 2000, 1000, 0);
  TestPad(m_pTopTest, 3000, 1000, 0);
  Prompts().ExpectMessage(IDYES);
  Compare(TRUE);
  EXPECT_EQ(m_host.output.Count("Short(A)(2147483647) -> (2147483646)"), 1);
  EXPECT_EQ(m_host.output.Count("Open(A) -> (2147483646)(2147483647)"), 1);
  // The board has one net, so this number has no entry to be named. INT_MAX - 1 is part of a
  // short, and shorted nets are not renamed.
  EXPECT_EQ(m_host.output.Count("Net 2147483647 lies beyond the board's nets and keeps its name."), 1);
}

// A report path no report can be saved at is named, with why, before the dialog closes, the
// focus in its field. A folder gone after the dialog closed is told when the report is saved, and
// the run goes on.
TEST_F(CompareNetTest, AReportPathNoFileCanBeSavedAtIsNamedAndOneGoneLaterIsTold) {
  BuildGoldenBoard();
  const vx::test::CRefusedSavePaths places("compare-net-refused");
  const std::filesystem::path gone = std::filesystem::path(m_sFolder) / "gone";
  std::filesystem::create_directories(gone);
  // Set before the run so that the dialog opens with saving ticked and the path field ready for
  // typing.
  m_command.m_bSaveReport = TRUE;
  std::vector<std::string> shown;
  Prompts().ExpectDialog(IDD_COMPARE_NET, DriveDialog([&](CDialogDriver& d) {
                           shown = vx::test::TypeEachRefused(d, IDC_COMPARE_REPORT_PATH, places.Paths());
                           d.Type(IDC_COMPARE_REPORT_PATH, (gone / "compare.htm").c_str());
                           Prompts().ExpectMessage(IDOK);
                           d.Press(IDOK);
                           EXPECT_TRUE(d.Ended());
                           // The folder still exists when OK checks the path and is removed before
                           // the run opens the report, so the failure comes only at that later
                           // step.
                           std::filesystem::remove_all(gone);
                         }));
  m_command.OnThreadCommand(&m_host);
  places.ExpectRefused(shown);
  EXPECT_EQ(Prompts().GetShown().back().sText, "Fail to open file!");
  // The comparison lists its full result even though no report could be opened.
  EXPECT_EQ(m_host.output.lines, kGoldenLines);
  EXPECT_FALSE(std::filesystem::exists(gone));
}

TEST_F(CompareNetTest, NamesWithMarkupReachTheReportEscaped) {
  NameNets(1, {"<b>A&B</b>", "C"});
  m_host.m_pData->SetNetName(0, "<I>");
  BoardPad(m_pTop, 1000, 1000, 0);
  BoardPad(m_pTop, 2000, 1000, 0);
  TestPad(m_pTopTest, 1000, 1000, 0);
  TestPad(m_pTopTest, 2000, 1000, 1);
  const std::string sReport = m_sFolder + "/markup.htm";
  CHtmlFile report;
  CString sPath = sReport.c_str();
  ASSERT_TRUE(report.Open(sPath));
  m_command.m_pHtml = &report;
  Compare();
  m_command.m_pHtml = nullptr;
  ASSERT_TRUE(report.Close());
  const std::string sHtml = ReadText(sReport);
  // The ampersand has to be replaced before the angle brackets, or the &lt; made from a bracket
  // would itself become &amp;lt;. Standard names and board names are both checked, as each reaches
  // the report from its own table.
  EXPECT_NE(sHtml.find("<FONT size=1>&lt;b&gt;A&amp;B&lt;/b&gt;</FONT>"), std::string::npos) << sHtml;
  EXPECT_NE(sHtml.find("<FONT size=1>&lt;I&gt;</FONT>"), std::string::npos);
  EXPECT_EQ(sHtml.find("<b>A"), std::string::npos);
}

}  // namespace
