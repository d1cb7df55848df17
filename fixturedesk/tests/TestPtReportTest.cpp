// The testability report on the small two-sided board: the figures with step units, the NC
// nets, the nets behind a figure, the HTML report against its golden copy and a path no report
// can be saved at named before it is tried; and the browser of untested nets.
#include "SelectBoard.h"

#include <DialogScript.h>
#include <RecordingHost.h>
#include <base/File.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <common/QvRef.h>
#include <fixturedesk/TestPtReport.h>
#include <gdi/GdiTypes.h>
#include <gtest/gtest.h>
#include <testing/Golden.h>
#include <testing/PromptScript.h>
#include <ui/CmdTarget.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "NetTestHost.h"
#include "RefusedSavePaths.h"
#include "res/FixturedeskResource.h"
#include "testpt/TestPtReportDlg.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

class CBrowseWnd : public CRecordingGraphicWnd {
public:
  CBrowseWnd() : m_pDraw(GetICreateGraphicObj()->CreateDraw()) {}
  // The browse state is shared by every drawing engine: the next test starts without it.
  ~CBrowseWnd() { m_pDraw->SetBrowseNetMode(0); }
  CBrowseWnd(const CBrowseWnd&) = delete;
  CBrowseWnd& operator=(const CBrowseWnd&) = delete;
  IDraw* GetDraw() override { return m_pDraw.Get(); }
  void ZoomHome() override { ++m_nZoomHome; }
  CString GetTitle() override { return "Job <1> & \"2\""; }
  CQvRef<IDraw> m_pDraw;
  int m_nZoomHome = 0;
};

class CReportHost : public CRecordingHost {
public:
  explicit CReportHost(IGraphicData* pData) : m_pData(pData) { m_pGraphicWnd = &m_wnd; }
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IGraphicData* m_pData;
  nettest::COutputLog m_output;
  CBrowseWnd m_wnd;
};

class CEnableLog : public CCmdUI {
public:
  void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
  int m_nEnabled = -1;
};

class TestPtReportTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* pszTop : {"U1.1", "U1.2", "V3t", "S5"}) TestPoint(pszTop, 0);
    TestPoint("TP1.1", 0);
    m_board.Root()->SetNetName(1, "nc_12");
    m_board.Root()->SetNetName(2, "NC_A1");
    m_board.Root()->SetNetName(3, "N%s3");
  }
  void TestPoint(const char* pszPad, int nKind) {
    IPad* pPad = m_board.Pad(pszPad);
    POINT pt{};
    pPad->GetCenter(&pt);
    pPad->SetTestPoint(&pt);
    pPad->SetExtInt(nKind);
  }
  void AddUnit(int nId, bool bMirrored) {
    CQvRef<ISurface> outline(GetICreateGraphicObj()->CreateSurface());
    const POINT square[] = {{0, 0}, {100000, 0}, {100000, 100000}, {0, 100000}};
    outline->SetOutline(square, 4, 0);
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    pUnit->InitUnit(outline.Get(), nId);
    const int nMirrorX = 1;
    pUnit->Apply({800000 * nId, 0}, bMirrored ? &nMirrorX : nullptr, bMirrored ? 1 : 0, {0, 0});
    m_board.Root()->GetLayerList()->AddUnit(pUnit);
  }
  void SetNcRule(int nNcPin) {
    CQvRef<ISelectTestPtRules> rules(GetICreateGraphicObj()->CreateRecordList());
    rules->m_nNcPin = nNcPin;
    m_board.Root()->SetTestPtRules(rules.Get());
  }
  /// Runs the command with the actions on its dialog.
  void Run(std::function<void(CDialogDriver&, CTestPtReportDlg&)> actions) {
    Prompts().ExpectDialog(IDD_TEST_PT_REPORT, DriveDialog([&actions](CDialogDriver& d) {
                             actions(d, *d.As<CTestPtReportDlg>());
                             if (!d.Ended()) d.Press(IDOK);
                           }));
    CFunction_TestPtReport command;
    command.OnCommand(&m_host);
  }
  static std::vector<std::string> Row(CGridCtrl& grid, int nRow) {
    std::vector<std::string> cells;
    for (int c = 1; c < grid.GetColumnCount(); ++c) cells.emplace_back(grid.GetItemText(nRow, c));
    return cells;
  }

  CSelectBoard m_board;
  CReportHost m_host{m_board.Root()};
};

// Without step units "All unit" is disabled and every figure counts once; with two normal and
// one mirrored unit ticked, each side counts three times as itself and once as the other side.
TEST_F(TestPtReportTest, FiguresCountEveryStepUnit) {
  Run([](CDialogDriver& d, CTestPtReportDlg& dlg) {
    EXPECT_FALSE(d.Item(IDC_REPORT_ALL_UNIT)->IsWindowEnabled());
    EXPECT_EQ(Row(dlg.m_tpGrid, 1)[1], "4");
    EXPECT_EQ(Row(dlg.m_tpGrid, 2)[1], "1");
    EXPECT_EQ(Row(dlg.m_tpGrid, 3)[1], "5");
    EXPECT_STREQ(dlg.m_tpGrid.GetItemText(1, 0), "Top side");
    EXPECT_EQ(dlg.m_tpGrid.GetItemFormat(1, 0) & DT_RIGHT, static_cast<UINT>(DT_RIGHT));
  });
  AddUnit(1, false);
  AddUnit(2, false);
  AddUnit(3, true);
  Run([](CDialogDriver& d, CTestPtReportDlg& dlg) {
    ASSERT_TRUE(d.Item(IDC_REPORT_ALL_UNIT)->IsWindowEnabled());
    const std::vector<std::string> before = Row(dlg.m_netGrid, 1);
    d.Check(IDC_REPORT_ALL_UNIT);
    EXPECT_EQ(dlg.m_nNormalUnits, 3);
    EXPECT_EQ(dlg.m_nMirroredUnits, 1);
    EXPECT_EQ(Row(dlg.m_tpGrid, 1)[1], "13");
    EXPECT_EQ(Row(dlg.m_tpGrid, 2)[1], "7");
    EXPECT_EQ(Row(dlg.m_tpGrid, 3)[1], "20");
    EXPECT_EQ(Row(dlg.m_tpGrid, 3)[0], "20");
    EXPECT_EQ(std::stoi(Row(dlg.m_netGrid, 1)[0]), 4 * std::stoi(before[0]));
    EXPECT_EQ(Row(dlg.m_netGrid, 1)[1], before[1]) << "percentages come from the counts of one board";
    d.Check(IDC_REPORT_ALL_UNIT, BST_UNCHECKED);
    EXPECT_EQ(Row(dlg.m_tpGrid, 1)[1], "4");
  });
}

// NC nets: "NC_" in any case and an integer; the total without NC nets leaves them out.
TEST_F(TestPtReportTest, NcNetsAreNcAndAnInteger) {
  const struct {
    const char* pszName;
    int nNc;
  } cases[] = {{"nc_12", 1}, {"NC_7", 1}, {"Nc_0", 1},  {"NC_A1", 0},
               {"NC12", 0},  {"NC_", 0},  {"XNC_1", 0}, {"NC_1x", 0}};
  CTestPtReportDlg dlg;
  dlg.m_pGraphicData = m_board.Root();
  for (const auto& c : cases) {
    m_board.Root()->SetNetName(1, c.pszName);
    CByteArray flags;
    flags.SetSize(3);
    flags[1] = 1;
    EXPECT_EQ(dlg.CountNcNets(flags), c.nNc) << c.pszName;
    EXPECT_EQ(flags[1], 1 - c.nNc) << c.pszName;
  }
  CByteArray longer;
  longer.SetSize(100);
  longer[50] = 1;
  EXPECT_EQ(dlg.CountNcNets(longer), 0) << "flags beyond the board's nets are left alone";
}

// "Browse": the header row does nothing; a row lists its nets, named or numbered; row 7 answered
// Yes without the NC-pin flag lists only its label; row 9 marks the nets that are not
// accessible-needed.
TEST_F(TestPtReportTest, BrowseListsTheNetsOfARow) {
  m_host.m_output.lines = {"kept"};
  Run([&](CDialogDriver& d, CTestPtReportDlg& dlg) {
    dlg.m_netGrid.SetFocusCell(0, 1);
    d.Press(IDC_REPORT_BROWSE);
    EXPECT_EQ(m_host.m_output.lines, std::vector<std::string>{"kept"});
    dlg.m_netGrid.SetFocusCell(1, 1);
    d.Press(IDC_REPORT_BROWSE);
    EXPECT_EQ(m_host.m_output.lines, (std::vector<std::string>{"Total net count", "1. NC_12(1)", "2. NC_A1(2)",
                                                               "3. N%S3(3)", "4. NET4", "5. NET5"}));
    dlg.m_netGrid.SetFocusCell(2, 1);
    d.Press(IDC_REPORT_BROWSE);
    EXPECT_EQ(m_host.m_output.lines.size(), 5u) << "nc_12 is left out";
    dlg.m_netGrid.SetFocusCell(7, 2);
    Prompts().ExpectMessage([](const vx::MessagePrompt& p) {
      EXPECT_STREQ(p.sText, "Browse that in bracket only?");
      EXPECT_EQ(p.nType & 0xF, static_cast<UINT>(MB_YESNO));
      return IDYES;
    });
    d.Press(IDC_REPORT_BROWSE);
    EXPECT_EQ(m_host.m_output.lines, std::vector<std::string>{"Nets count that need to Access(DIP NC Pin)"});
    dlg.m_netGrid.SetFocusCell(9, 1);
    Prompts().ExpectMessage(IDNO);
    d.Press(IDC_REPORT_BROWSE);
    ASSERT_FALSE(m_host.m_output.lines.empty());
    EXPECT_EQ(m_host.m_output.lines[0], "Accessible Nets count(DIP NC pin)");
    for (size_t i = 1; i < m_host.m_output.lines.size(); ++i)
      EXPECT_NE(m_host.m_output.lines[i].find(". "), std::string::npos) << m_host.m_output.lines[i];
  });
}

// The HTML report: the caption as heading, the stamp, the job (escaped), both tables; the time
// and date vary and are compared by their form.
TEST_F(TestPtReportTest, HtmlReportMatchesTheGoldenCopy) {
  const std::string sPath = ::testing::TempDir() + "report.htm";
  Run([&](CDialogDriver& d, CTestPtReportDlg&) {
    Prompts().ExpectFileSave(sPath.c_str());
    d.Press(IDC_REPORT_SAVE_AS);
  });
  std::ifstream in(sPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string sReport = std::regex_replace(text.str(), std::regex("Time: \\d{1,2}:\\d{1,2}:\\d{1,2}"), "Time: H:M:S");
  sReport = std::regex_replace(sReport, std::regex("Date: \\d{4}/\\d{1,2}/\\d{1,2}"), "Date: Y/M/D");
  EXPECT_TRUE(vx::test::MatchesGolden(sReport, std::string(FIXTUREDESK_GOLDEN_DIR) + "/testpt-report.htm"));
  CFile::Remove(sPath.c_str());
}

// Save as where no report can be saved names the path and why, and the report stays open for
// another try.
TEST_F(TestPtReportTest, SaveAsWhereNoFileCanBeSavedNamesThePathAndWhy) {
  const vx::test::CRefusedSavePaths places("testpt-report-refused");
  std::vector<std::string> shown;
  Run([&](CDialogDriver& d, CTestPtReportDlg&) {
    shown = vx::test::SaveEachRefused(d, IDC_REPORT_SAVE_AS, places.Paths());
  });
  places.ExpectRefused(shown);
}

// Row 8 with no net that needs access shows 0.0%.
TEST_F(TestPtReportTest, ZeroBaseGivesZeroPercent) {
  CTestPtReportDlg dlg;
  CQvRef<IIctGraphicData> bare(static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData()));
  dlg.m_pGraphicData = bare.Get();
  dlg.m_pCreateObj = GetICreateGraphicObj();
  Prompts().ExpectDialog(IDD_TEST_PT_REPORT, DriveDialog([](CDialogDriver& d) {
                           auto* p = d.As<CTestPtReportDlg>();
                           for (int r = 3; r <= 10; ++r) EXPECT_STREQ(p->m_netGrid.GetItemText(r, 2), "0.0%") << r;
                           d.Press(IDOK);
                         }));
  dlg.DoModal();
}

// "D_BrowseUnTestNet": the inaccessible nets go to the drawing and the view zooms home; with
// every needed net tested, a message and the view unchanged; no nets, no command.
TEST_F(TestPtReportTest, BrowseUntestedNets) {
  CFunctionD_BrowseUnTestNet command;
  CEnableLog enable;
  command.OnUpdateCommand(&m_host, &enable);
  EXPECT_EQ(enable.m_nEnabled, 1);
  Prompts().ExpectMessage(IDOK);
  command.OnCommand(&m_host);
  EXPECT_EQ(Prompts().GetShown().back().sText, CString("No inaccessible net."));
  EXPECT_EQ(m_host.m_wnd.m_pDraw->GetBrowseNetMode(), 0);
  EXPECT_EQ(m_host.m_wnd.m_nZoomHome, 0);

  m_board.Pad("U1.1")->SetTestPoint(nullptr);
  CArray<int, int> nets;
  ASSERT_EQ(CFunctionD_BrowseUnTestNet::GetInaccessibleNets(&m_host, nets), 1);
  EXPECT_EQ(nets[0], 2);
  command.OnCommand(&m_host);
  EXPECT_EQ(m_host.m_wnd.m_pDraw->GetBrowseNetMode(), 2);
  EXPECT_EQ(m_host.m_wnd.m_nZoomHome, 1);

  CQvRef<IIctGraphicData> bare(static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData()));
  CReportHost empty(bare.Get());
  command.OnUpdateCommand(&empty, &enable);
  EXPECT_EQ(enable.m_nEnabled, 0);
}

// The kept rules' "NC pin/PAD need to select" decides whether a one-pin net whose only pad is a
// plated hole needs a test; without kept rules it does not.
TEST_F(TestPtReportTest, NcPinFlagOfTheKeptRules) {
  IPart* pJ1 = m_board.AddPart("J1", 0);
  m_board.AddPin(pJ1, m_board.AddPad(m_board.m_pTop, "J1.1", {680000, 100000}, 6, 10, 3000), 1, m_board.m_pTop);
  auto listed = [this] {
    CArray<int, int> nets;
    CFunctionD_BrowseUnTestNet::GetInaccessibleNets(&m_host, nets);
    for (int i = 0; i < nets.GetSize(); ++i)
      if (nets[i] == 6) return true;
    return false;
  };
  EXPECT_FALSE(listed()) << "no kept rules";
  SetNcRule(1);
  EXPECT_TRUE(listed());
  SetNcRule(0);
  EXPECT_FALSE(listed());
  CTestPtReportDlg dlg;
  dlg.m_pGraphicData = m_board.Root();
  dlg.m_pCreateObj = GetICreateGraphicObj();
  SetNcRule(1);
  const struct {
    int nSetting;
    BOOL bFlag;
  } cases[] = {{1, TRUE}, {2, FALSE}, {0, TRUE}, {7, TRUE}};
  for (const auto& c : cases) {
    dlg.m_nNcPinTest = c.nSetting;
    EXPECT_EQ(dlg.GetNcPinFlag(), c.bFlag) << c.nSetting;
  }
}

}  // namespace
