// The panel output command: the "Output panel" dialog's lists and its OK rules, renaming rows
// without a change of focus renaming another, the reference point (the outline's truncated
// centre, or a given point in user coordinates stored absolute), and the messages of an
// outline that no longer builds and of a file that cannot be written.
#include <DialogScript.h>
#include <boardkeep/IPanel.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <gtest/gtest.h>
#include <strakel/FunctionE_AddPanel.h>
#include <strakel/Function_OutputPanelInfo.h>
#include <testing/PromptScript.h>
#include <ui/StdIds.h>

#include <functional>
#include <string>

#include "PanelBoard.h"
#include "ScratchDir.h"
#include "panel/OutputPanelDlg.h"
#include "res/PanelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Runs the panel command end to end: a script fills in its dialog, the command writes a panel
// file, and the add-panel tool loads that file again so that layer names and extents can be
// checked. Board, host and scratch folder belong to the fixture, while the command is new on each
// run, so a setting that survives from one run to the next comes through the registry key named
// here. Answers to message boxes and dialogs have to be queued before the press that raises them.
constexpr const char* kKey = "Vexa-Cam\\Strakel\\OuputPanelInfo";

// Deletes the settings before each test as well as after it, since a reference point left by an
// earlier run would change what the next dialog shows.
class OutputPanelTest : public ::testing::Test {
protected:
  /// The settings key goes with the keys below its parent.
  void SetUp() override { IReg::RegDeleteKeyTree("Vexa-Cam\\Strakel"); }
  void TearDown() override { IReg::RegDeleteKeyTree("Vexa-Cam\\Strakel"); }

  /// Runs a new command whose dialog the script answers.
  void Run(std::function<void(CDialogDriver&)> script) {
    Prompts().ExpectDialog(IDD_OUTPUT_PANEL, DriveDialog(std::move(script)));
    CFunction_OutputPanelInfo command;
    command.OnCommand(&m_host);
  }
  static CListCtrl& List(CDialogDriver& d) { return d.As<COutputPanelDlg>()->m_listLayers; }
  /// The outline layer, every row ticked and the path.
  void ChooseAll(CDialogDriver& d, const CString& sPath) {
    // Ticks just the rows listed at this moment. Unless the script has included the graphic layers
    // before, that is the drill layer alone.
    d.Choose(IDC_PANEL_OUTLINE, "JOB1_DRL");
    for (int i = 0; i < List(d).GetItemCount(); ++i) List(d).SetCheck(i);
    d.Type(IDC_PANEL_PATH, sPath);
  }
  CQvRef<IPanel> Read(const CString& sPath) {
    CString sFile = sPath;
    CString sName = "P";
    return CQvRef<IPanel>(m_tool.CreatePanel(&m_host, sFile, sName));
  }

  vx::test::CScratchDir m_dir{"outputpanel"};
  paneltest::CPanelHost m_host;
  CFunctionE_AddPanel m_tool;
};

TEST_F(OutputPanelTest, ListsLayersAndWritesTheTickedRowsUnderTheirNames) {
  m_host.MakeBoard();
  const CString sPath = m_dir.Path("board.pnl");
  Run([&](CDialogDriver& d) {
    auto* pCombo = &d.As<COutputPanelDlg>()->m_comboOutline;
    EXPECT_EQ(pCombo->GetCount(), 1);
    EXPECT_EQ(List(d).GetItemCount(), 1);  // the drill layer; graphic and panel layers left out
    EXPECT_FALSE(d.Item(IDC_PANEL_X)->IsWindowEnabled());
    d.Check(IDC_PANEL_INCLUDE_GRAPHIC);
    // MakeBoard creates four layers; the panel layer stays out of the list even now.
    ASSERT_EQ(List(d).GetItemCount(), 3);
    EXPECT_STREQ(List(d).GetItemText(0, 0), "JOB1_TOP");
    // The proposed name is the layer name without the view title JOB1 and its underscore.
    EXPECT_STREQ(List(d).GetItemText(0, 1), "TOP");
    EXPECT_STREQ(List(d).GetItemText(2, 1), "DRL");
    List(d).Click(0);
    EXPECT_STREQ(d.Text(IDC_PANEL_LAYER_NAME), "TOP");
    // The blanks around the typed name are trimmed before it reaches the row.
    d.Type(IDC_PANEL_LAYER_NAME, "  FRONT ");
    EXPECT_STREQ(List(d).GetItemText(0, 1), "FRONT");
    List(d).Click(1);
    EXPECT_STREQ(d.Text(IDC_PANEL_LAYER_NAME), "BOT");
    EXPECT_STREQ(List(d).GetItemText(0, 1), "FRONT");  // a change of focus renames nothing
    EXPECT_STREQ(List(d).GetItemText(1, 1), "BOT");
    d.Choose(IDC_PANEL_OUTLINE, "JOB1_DRL");
    // Row 1, BOT, stays unticked, so the panel gets two layers and DRL moves up to index 1.
    List(d).SetCheck(0);
    List(d).SetCheck(2);
    d.Type(IDC_PANEL_PATH, sPath);
    d.Press(IDOK);
  });
  const CQvRef<IPanel> panel = Read(sPath);
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->GetLayerCount(), 2);
  CString sName;
  EXPECT_STREQ(*panel->GetLayer(0)->GetName(&sName), "FRONT");
  EXPECT_STREQ(*panel->GetLayer(1)->GetName(&sName), "DRL");
  RECT rect;
  panel->GetRect(&rect, nullptr);
  // The outline (0, 0)-(500000, 400000) has its centre at (250000, 200000), so left is 0 - 250000
  // and bottom is 400000 - 200000.
  EXPECT_EQ(rect.left, -250000);  // moved by minus the outline's centre
  EXPECT_EQ(rect.bottom, 200000);
  // The board is as it was.
  EXPECT_STREQ(*m_host.Layers()->GetLayer(0)->GetName(&sName), "JOB1_TOP");
  // Still the four layers of MakeBoard: neither writing the panel nor loading it back added one to
  // the board.
  EXPECT_EQ(m_host.Layers()->GetLayerCount(), 4);
}

// Each press of OK follows one more satisfied condition, so every refusal can be put down to the
// single thing still open: outline, path, tick, then the answer to the overwrite question.
TEST_F(OutputPanelTest, OkWaitsForOutlinePathAndATickAndAsksBeforeReplacingATypedPath) {
  m_host.MakeBoard();
  const CString sPath = m_dir.Write("exists.pnl", "old");
  const CString sBrowsed = m_dir.Path("browsed.pnl");
  Run([&](CDialogDriver& d) {
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended());
    d.Choose(IDC_PANEL_OUTLINE, "JOB1_DRL");
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended());  // no path
    d.Type(IDC_PANEL_PATH, sPath);
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended());  // no row ticked
    List(d).SetCheck(0);
    // Answering No has to leave the dialog open, so that another path can be picked in the same
    // run.
    Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
      EXPECT_EQ(std::string(prompt.sText),
                std::string("File is exist, overwrite it?--") + static_cast<const char*>(sPath));
      return IDNO;
    });
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended());
    Prompts().ExpectFileSave(sBrowsed);
    d.Press(IDC_PANEL_BROWSE);
    EXPECT_STREQ(d.Text(IDC_PANEL_PATH), sBrowsed);
    d.Press(IDOK);  // browsed: no second question
  });
  EXPECT_TRUE(Read(sBrowsed));
  // The refused file keeps its bytes; the panel went to the browsed path instead.
  EXPECT_EQ(vx::test::ReadBytes(static_cast<const char*>(sPath)), "old");
}

// The width of 5 puts the centre at x = 2.5, which is cut to 2: left becomes -2 and right 3.
// Rounding up would give -3 and 2. The height of 4 halves evenly, so top and bottom are -2 and 2.
TEST_F(OutputPanelTest, TheCentreIsTruncated) {
  m_host.AddRout("JOB1_DRL", RECT{0, 0, 5, 4});
  const CString sPath = m_dir.Path("small.pnl");
  Run([&](CDialogDriver& d) {
    ChooseAll(d, sPath);
    d.Press(IDOK);
  });
  const CQvRef<IPanel> panel = Read(sPath);
  ASSERT_TRUE(panel);
  RECT rect;
  panel->GetRect(&rect, nullptr);
  EXPECT_EQ(rect.left, -2);
  EXPECT_EQ(rect.top, -2);
  EXPECT_EQ(rect.right, 3);
  EXPECT_EQ(rect.bottom, 2);
}

// With the origin at (100000, 0), the typed user point (0, 0) is the absolute point (100000, 0).
// The outline's left edge at 0 therefore lands at -100000, and 100000 is what the registry holds.
TEST_F(OutputPanelTest, AGivenPointInUserCoordinatesIsStoredAbsolute) {
  m_host.MakeBoard();
  m_host.m_pData->SetOrigin(POINT{100000, 0});
  // The host's current window is m_titled; the flag goes on m_wnd as well, so both windows agree.
  m_host.m_wnd.SetAbsUserXY(1);
  m_host.m_titled.SetAbsUserXY(1);
  const CString sPath = m_dir.Path("given.pnl");
  Run([&](CDialogDriver& d) {
    EXPECT_STREQ(d.Text(IDC_PANEL_X), "0.000");
    d.Check(IDC_PANEL_SET_TO);
    EXPECT_TRUE(d.Item(IDC_PANEL_X)->IsWindowEnabled());
    ChooseAll(d, sPath);
    d.Type(IDC_PANEL_X, "x");
    Prompts().ExpectMessage(IDOK);  // no number
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended());
    // This text does parse as a number, so it gets past the check that stopped "x" and reaches the
    // range check with its own message.
    d.Type(IDC_PANEL_X, "1e12");
    Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
      EXPECT_STREQ(prompt.sText, "The reference point lies beyond the board range.");
      return IDOK;
    });
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended());
    d.Type(IDC_PANEL_X, "0");
    d.Type(IDC_PANEL_Y, "0");
    d.Press(IDOK);
  });
  const CQvRef<IPanel> panel = Read(sPath);
  ASSERT_TRUE(panel);
  RECT rect;
  panel->GetRect(&rect, nullptr);
  EXPECT_EQ(rect.left, -100000);
  // Starts at a value other than the expected 1, so a load that leaves it alone cannot pass.
  int nMode = -1;
  LONG nX = 0;
  HKEY hKey = IReg::GetRegLoadKey(kKey);
  ASSERT_NE(hKey, nullptr);
  EXPECT_TRUE(IReg::RegLoadInt(hKey, "m_nRefPoint", nMode));
  EXPECT_TRUE(IReg::RegLoadLong(hKey, "m_ptRefPoint.x", nX));
  ::RegCloseKey(hKey);
  EXPECT_EQ(nMode, 1);
  EXPECT_EQ(nX, 100000);
  // The next run shows the stored absolute point.
  Run([&](CDialogDriver& d) {
    // 100000 board units are one inch, shown as 25.4 mm.
    EXPECT_STREQ(d.Text(IDC_PANEL_X), "25.400");
    // The box is enabled without ticking anything, because the stored mode 1 is taken up again.
    EXPECT_TRUE(d.Item(IDC_PANEL_X)->IsWindowEnabled());
    d.Press(IDCANCEL);
  });
}

TEST_F(OutputPanelTest, AnOutlineThatNoLongerBuildsAndAFailedWriteSaySo) {
  m_host.MakeBoard();
  const CString sPath = m_dir.Path("none.pnl");
  Run([&](CDialogDriver& d) {
    ChooseAll(d, sPath);
    // The slots are deleted only after the layer was chosen, so the outline is lost between the
    // choice and OK. Index 2 is JOB1_DRL by the order in which MakeBoard adds layers, and the
    // unchecked cast depends on that order.
    auto* pDrill = static_cast<IDrlLayer*>(m_host.Layers()->GetLayer(2));
    for (int i = 0; i < pDrill->GetFeatureCount(); ++i) pDrill->GetFeature(i)->SetDeleted(TRUE);
    Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
      EXPECT_STREQ(prompt.sText, "The outline of layer JOB1_DRL cannot be built.");
      return IDOK;
    });
    d.Press(IDOK);
  });
  EXPECT_FALSE(vx::test::Exists(sPath));
  const CString sMissing = m_dir.Path("no-folder/x.pnl");
  auto* pDrill = static_cast<IDrlLayer*>(m_host.Layers()->GetLayer(2));
  // Brings the outline back, so the second run gets as far as opening the file and fails on the
  // folder that does not exist.
  for (int i = 0; i < pDrill->GetFeatureCount(); ++i) pDrill->GetFeature(i)->SetDeleted(FALSE);
  Run([&](CDialogDriver& d) {
    ChooseAll(d, sMissing);
    Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
      EXPECT_EQ(std::string(prompt.sText), std::string("Fail to open file!\n") + static_cast<const char*>(sMissing));
      return IDOK;
    });
    d.Press(IDOK);
  });
}

}  // namespace
