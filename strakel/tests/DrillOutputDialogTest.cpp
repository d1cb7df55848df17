// The drill output dialogs in each language, the origin dialog's rules and zero-setting files,
// and a screenshot of "Output drill" and "Origin setting" on a fresh X server.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILayerList.h>
#include <gtest/gtest.h>
#include <strakel/Function_OutputDrl.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>

#include "DrillOutputHost.h"
#include "output/OriginSettingDlg.h"
#include "output/OutputDrlDlg.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace fs = std::filesystem;

namespace {

// Drives the dialogs through scripted prompts: a script is queued with ExpectDialog first, runs
// while DoModal or OnCommand is busy, and the dialog's results are checked after that call
// returns. Prompts that open from inside a dialog, such as a second dialog or a file box, are
// queued in the outer script just before the press that needs them. The fixture shares one host,
// whose board supplies the layer list. The screenshot tests work as a pair outside the fixture:
// the parent runs the child on its own X server and then looks for the pictures the child wrote.
class DrillDialogTest : public ::testing::Test {
protected:
  // Placed in the destructor so that it also runs when an ASSERT has returned early from a test
  // body. m_host is still alive at this point, because members are destroyed after the
  // destructor's body.
  ~DrillDialogTest() override { Prompts().CheckAllUsed(); }
  // The order of the names matters: a layer's place in the list is the index the tests use later,
  // so "Outline" added second is layer 1.
  void AddLayers(std::initializer_list<const char*> names) {
    for (const char* pszName : names) {
      IDrlLayer* pLayer = m_host.m_pFactory->CreateDrlLayer();
      pLayer->SetName(pszName);
      m_host.m_pData->GetLayerList()->AddLayer(pLayer);
    }
  }
  drilltest::CDrillOutputHost m_host;
};

TEST_F(DrillDialogTest, CaptionsInEachLanguage) {
  const struct {
    LANGID lang;
    const char* pszDrill;
    const char* pszOrigin;
  } cases[] = {{vx::kLangEnglish, "Output drill", "Origin setting"},
               {vx::kLangSimplifiedChinese, "输出钻孔", "原点设置"},
               {vx::kLangTraditionalChinese, "輸出鑽孔", "原點設定"}};
  // The thread locale outlives the test, so the old one is put back at the end. The loop uses only
  // EXPECT checks, which do not return early and so cannot skip that step.
  const LCID old = GetThreadLocale();
  for (const auto& c : cases) {
    // Set before the dialogs are created, since it decides the language of their captions.
    SetThreadLocale(c.lang);
    Prompts().ExpectDialog(IDD_OUTPUT_DRILL, DriveDialog([&](CDialogDriver& d) {
                             CString sCaption;
                             d.Dialog()->GetWindowText(sCaption);
                             EXPECT_STREQ(sCaption, c.pszDrill);
                             // Queued before the press below, because the origin dialog runs
                             // modally inside that press and needs its script ready.
                             Prompts().ExpectDialog(IDD_ORIGIN_SETTING, DriveDialog([&](CDialogDriver& origin) {
                                                      CString sOrigin;
                                                      origin.Dialog()->GetWindowText(sOrigin);
                                                      EXPECT_STREQ(sOrigin, c.pszOrigin);
                                                      origin.Press(IDCANCEL);
                                                    }));
                             d.Press(IDC_ORIGIN_SETTING);
                             d.Press(IDCANCEL);
                           }));
    // No board or layer list is attached: both scripts read a caption and leave by Cancel, so no
    // OK rule comes into play.
    COutputDrlDlg dlg;
    dlg.DoModal();
  }
  SetThreadLocale(old);
}

// With the board centre chosen and no layer to choose, OK keeps the dialog open; the offset
// edits follow the radio pair.
TEST_F(DrillDialogTest, OriginNeedsAReferenceLayer) {
  Prompts().ExpectDialog(IDD_ORIGIN_SETTING, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_FALSE(d.Item(IDC_ORIGIN_OFFSET_X)->IsWindowEnabled());
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           // Switching to the typed offset enables its edits and disables the
                           // reference list, so the next OK is accepted although the board has no
                           // layer.
                           d.Check(IDC_ORIGIN_OFFSET);
                           EXPECT_TRUE(d.Item(IDC_ORIGIN_OFFSET_X)->IsWindowEnabled());
                           EXPECT_FALSE(d.Item(IDC_ORIGIN_REFERENCE)->IsWindowEnabled());
                           d.Type(IDC_ORIGIN_OFFSET_X, "2.5");
                           d.Press(IDOK);
                           EXPECT_TRUE(d.Ended());
                         }));
  COriginSettingDlg dlg;
  dlg.m_pLayerList = m_host.m_pData->GetLayerList();
  dlg.m_pUnitInfo = &m_host.m_units;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_org.iOffsetType, 1);
  // 2.5 mm is 2.5 * 3937.0078740157 = 9842.52 board units. The expected 9843 shows that the
  // conversion rounds; cutting off the fraction would give 9842.
  EXPECT_EQ(dlg.m_org.ptOffset.x, 9843);
}

// Without unit information typed offsets are board units, truncated and held in the range.
TEST_F(DrillDialogTest, OriginOffsetsBeyondTheRangeAreHeldAtItsEnds) {
  const struct {
    const char* pszTyped;
    // -2.9 gives -2, which tells truncation toward zero from rounding down to -3. 3e9 and -1e300
    // lie outside a 32-bit LONG and end at its limits. The lowest value is written as a
    // subtraction because 2147483648 alone does not fit a 32-bit int.
    LONG nBoard;
  } cases[] = {{"2.9", 2}, {"-2.9", -2}, {"3e9", 2147483647}, {"-1e300", -2147483647 - 1}};
  for (const auto& c : cases) {
    Prompts().ExpectDialog(IDD_ORIGIN_SETTING, DriveDialog([&](CDialogDriver& d) {
                             d.Check(IDC_ORIGIN_OFFSET);
                             d.Type(IDC_ORIGIN_OFFSET_X, c.pszTyped);
                             // The same text goes into a field of each point, ptOffset and ptRel,
                             // so that the limits are checked for both.
                             d.Type(IDC_ORIGIN_REL_Y, c.pszTyped);
                             d.Press(IDOK);
                             EXPECT_TRUE(d.Ended()) << c.pszTyped;
                           }));
    COriginSettingDlg dlg;
    dlg.m_pLayerList = m_host.m_pData->GetLayerList();
    ASSERT_EQ(dlg.DoModal(), IDOK) << c.pszTyped;
    EXPECT_EQ(dlg.m_org.ptOffset.x, c.nBoard) << c.pszTyped;
    EXPECT_EQ(dlg.m_org.ptRel.y, c.nBoard) << c.pszTyped;
  }
}

// Saved on one board and loaded on another: offsets and types come back, the layer by name.
TEST_F(DrillDialogTest, ZeroSettingFileThroughTheDialog) {
  AddLayers({"top", "Outline"});
  const fs::path dir = fs::path(STRAKEL_TEST_OUTPUT_DIR).parent_path() / "drillout";
  fs::create_directories(dir);
  const std::string sFile = (dir / "dialog.zst").string();
  const std::string sBad = (dir / "dialog-bad.zst").string();
  { std::ofstream(sBad) << "not a setting"; }
  Prompts().ExpectDialog(IDD_ORIGIN_SETTING, DriveDialog([&](CDialogDriver& d) {
                           // Entry 1 is "Outline", the second layer added; it must come back as
                           // iRefLayer 1 after the load.
                           d.Choose(IDC_ORIGIN_REFERENCE, 1);
                           d.Type(IDC_ORIGIN_REL_X, "1");
                           Prompts().ExpectFileSave(sFile.c_str());
                           d.Press(IDC_ORIGIN_SAVE);
                           // Changing the value after saving makes the later check meaningful: if
                           // the load did nothing, the edit would still show 7.
                           d.Type(IDC_ORIGIN_REL_X, "7");
                           Prompts().ExpectFileOpen(sBad.c_str());
                           Prompts().ExpectMessage(IDOK);
                           d.Press(IDC_ORIGIN_LOAD);
                           // The second line says where the read stopped.
                           const std::string sShown = static_cast<const char*>(Prompts().GetShown().back().sText);
                           // rfind with start position 0 can match only at the very beginning, so
                           // this is a prefix test. The byte number that follows is left open.
                           EXPECT_EQ(sShown.rfind("Unknown file format.\n" + sBad + ", byte ", 0), 0u) << sShown;
                           Prompts().ExpectFileOpen(sFile.c_str());
                           d.Press(IDC_ORIGIN_LOAD);
                           // 1 mm is kept as 3937 board units, and 3937 / 3937.0078740157 =
                           // 0.999998, which prints as 1.000 with three decimals.
                           EXPECT_STREQ(d.Text(IDC_ORIGIN_REL_X), "1.000");
                           d.Press(IDOK);
                         }));
  COriginSettingDlg dlg;
  dlg.m_pLayerList = m_host.m_pData->GetLayerList();
  dlg.m_pUnitInfo = &m_host.m_units;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_org.iRefLayer, 1);
  EXPECT_EQ(dlg.m_org.ptRel.x, 3937);
}

// Shows the open dialog, lets it paint and grabs it.
void GrabDrillOutputTo(CDialogDriver& d, const std::string& path) {
  vx::test::ShowAndShootDialogIn(d.Dialog(), path, "en");
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(DrillDialogScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  // The variable holds the common start of the picture paths. The suffixes added below must match
  // the ones the parent test looks for.
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  drilltest::CDrillOutputHost host;
  for (const char* pszName : {"drill-plated.drl", "drill-npth.drl", "outline-rout.drl"}) {
    IDrlLayer* pLayer = host.m_pFactory->CreateDrlLayer();
    pLayer->SetName(pszName);
    host.m_pData->GetLayerList()->AddLayer(pLayer);
  }
  host.m_pData->SetJobName("/tmp/job");
  Prompts().ExpectDialog(IDD_OUTPUT_DRILL, DriveDialog([&](CDialogDriver& d) {
                           COutputLayerListCtrl& list = d.As<COutputDrlDlg>()->m_listLayers;
                           d.Press(IDC_ALL_ON);
                           // The rows are given different states, one unticked and one mirrored
                           // and turned, so that the picture shows them side by side.
                           list.SetCheck(2, FALSE);
                           list.SetItemText(1, 1, "X");
                           list.SetItemText(1, 2, "90");
                           d.Check(IDC_ADD_QUADRANT);
                           GrabDrillOutputTo(d, std::string(out) + "-drill.png");
                           // The origin dialog is grabbed while the drill dialog is still open
                           // beneath it, as it appears in use.
                           Prompts().ExpectDialog(IDD_ORIGIN_SETTING, DriveDialog([&](CDialogDriver& origin) {
                                                    GrabDrillOutputTo(origin, std::string(out) + "-origin.png");
                                                    origin.Press(IDCANCEL);
                                                  }));
                           d.Press(IDC_ORIGIN_SETTING);
                           d.Press(IDCANCEL);
                         }));
  CFunction_OutputDrl command;
  // Opened through the command rather than by building the dialog directly, so that the list is
  // filled from the host's layers.
  command.OnCommand(&host);
}

TEST(DrillDialogScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("strakel-drill-output", bKeep);
  // The filter must name the child's test suite, and a result of 0 is required before the pictures
  // are looked at.
  ASSERT_EQ(vx::test::RunOnXvfb("DrillDialogScreenshotChild.*", path), 0) << vx::test::ChildFailed(path);
  for (const char* pszShot : {"-drill.png", "-origin.png"}) {
    const std::string shot = path + pszShot;
    ASSERT_TRUE(fs::exists(shot)) << shot;
    // Only a lower bound on the size: it catches an empty or cut-off picture but says nothing
    // about what the picture shows.
    EXPECT_GT(fs::file_size(shot), 1000u) << shot;
    if (!bKeep) fs::remove(shot);
  }
  // Reached only if the asserts above held, so a failed run leaves its log behind.
  if (!bKeep) fs::remove(path + ".log");
}

}  // namespace
