// The dialogs of the probe assignment and the test-point editing in English, simplified and
// traditional Chinese, and the edit tools driven by the mouse on a board view, each captured on a
// fresh X server.
#include "SelectBoard.h"

#include <DialogScript.h>
#include <MouseScript.h>
#include <ShotCheck.h>
#include <ShotLanguage.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <corekit/IZoom.h>
#include <fixturedesk/TestPtEdit.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <string>

#include "ShotBoardView.h"
#include "res/FixturedeskResource.h"
#include "testpt/AssignProbeDlg.h"
#include "testpt/TestPtEditDlgs.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

using vx::test::CaptionLanguage;
using vx::test::LocaleOf;

namespace {

// File names of the dialog pictures, the same as those passed to Shoot; each is taken in each
// language below.
const char* const kDialogShots[] = {"assignprobe", "changetype", "addtests"};
const char* const kTestPtEditLanguages[] = {"en", "zh", "tw"};
// Taken by the tool test in English only: one after the test points are added, one after the
// change and the deletions.
const char* const kViewShots[] = {"edited", "changed"};
const char* const kEnglish[] = {"en"};

// Cancel comes after the picture, so DoModal returns and the next dialog can open.
void Shoot(CDialogDriver& d, const char* out, const char* pszShot, const char* pszLanguage) {
  vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, pszShot, pszLanguage), CaptionLanguage(pszLanguage));
  d.Press(IDCANCEL);
}

VX_CHILD_TEST(TestPtEditScreenshotChild, DialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kTestPtEditLanguages) {
    SetThreadLocale(LocaleOf(pszLanguage));
    CAssignProbeDlg assign;
    assign.m_bNoUseSomeProbe = 1;
    // Types 2 and 5 must appear in the edit field joined as "2, 5", which the script checks before
    // the picture.
    assign.m_aNoUseNailTypes.Add(2);
    assign.m_aNoUseNailTypes.Add(5);
    assign.m_bPriorBak = 1;
    Prompts().ExpectDialog(IDD_ASSIGN_PROBE, DriveDialog([&](CDialogDriver& d) {
                             EXPECT_STREQ("2, 5", d.Text(IDC_AP_PROBE_TYPES));
                             Shoot(d, out, "assignprobe", pszLanguage);
                           }));
    assign.DoModal();
    CChangeTestTypeDlg change;
    Prompts().ExpectDialog(IDD_CHANGE_TEST_TYPE,
                           DriveDialog([&](CDialogDriver& d) { Shoot(d, out, "changetype", pszLanguage); }));
    change.DoModal();
    CAddTestsDlg add;
    add.m_sParts = "U1, R1";
    Prompts().ExpectDialog(IDD_ADD_TESTS,
                           DriveDialog([&](CDialogDriver& d) { Shoot(d, out, "addtests", pszLanguage); }));
    add.DoModal();
  }
  SetThreadLocale(old);
}

TEST(TestPtEditScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("TestPtEditScreenshotChild.DialogsOnScreen", "fixturedesk-testpt-edit-dialogs",
                              kDialogShots, kTestPtEditLanguages);
}

// Command numbers that tie each tool to the view: SetID gives a tool its number, and
// OnCommandRange picks the tool by it. They run from 33001 to 33005.
enum TOOL_ID : UINT { ADD_FIRST = 33001, ADD_SECOND, ADD_BACKUP, DELETE_TEST, CHANGE_TYPE };

// Net 2 of the board: R1.2 (through hole), U1.1 (SMD), the via V1 on both sides.
VX_CHILD_TEST(TestPtEditScreenshotChild, ToolsOnABoardView, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  CSystemManager manager(GetICreateGraphicObj());
  auto* pRoot = dynamic_cast<IIctGraphicData*>(manager.GetGraphicData());
  ASSERT_NE(nullptr, pRoot);
  pRoot->AddRef();
  CSelectBoard board(pRoot);
  // Open in the mask but for V1t, which asks.
  const RECT rcOpen = {-3000, -3000, 3000, 3000};
  // The four pads get an open rectangle of 6000 by 6000 units. V1t gets none, so adding a test
  // point there brings up the question answered below.
  for (const char* pszPad : {"R1.1", "R1.2", "U1.1", "U1.2"}) board.Pad(pszPad)->SetAccessRect(&rcOpen);
  ILayerList* pLayers = pRoot->GetLayerList();
  pLayers->SetCurrentLayer(pLayers->FindLayerByType(LAYER_TYPE_TOP));

  nstest::CShotBoardView shown(manager, "TestPtEditShot", 640, 360);
  ASSERT_TRUE(shown.IsOpen());
  CBaseGraphicView* pView = shown.View();
  // In board units; the pads clicked below have x from 100000 to 400000 at y 100000 and so lie
  // inside.
  RECT rcBoard = {80000, 60000, 440000, 140000};
  pView->GetZoom()->SetViewRect(&rcBoard);
  pView->GetDraw()->SetPadEditable(TRUE);
  // One class adds all three kinds; the kind passed to it decides which rule a click follows.
  const std::pair<UINT, IFunctionModule*> tools[] = {{ADD_FIRST, new CFunctionE_AddTest(TP_KIND_FIRST)},
                                                     {ADD_SECOND, new CFunctionE_AddTest(TP_KIND_SECOND)},
                                                     {ADD_BACKUP, new CFunctionE_AddTest(TP_KIND_BACKUP)},
                                                     {DELETE_TEST, new CFunctionE_DeleteTest},
                                                     {CHANGE_TYPE, new CFunctionE_ChangeTestType}};
  for (const auto& [nId, pTool] : tools) {
    pTool->SetID(nId);
    pView->AddFunctionModule(pTool);
  }
  vx::test::CMouseScript mouse(pView);
  // Takes board coordinates and turns its own copy into pixels for the mouse. The condition never
  // becomes true, so the message loop runs for the whole time given, which lets the click be
  // handled before the next check.
  auto clickAt = [&](POINT pt) {
    pView->GetZoom()->LPtoDP(&pt);
    mouse.MoveTo(CPoint(pt)).LeftClick();
    AfxPumpMessagesUntil([] { return false; }, 100);
  };
  // -1 means that the pad has no test point; otherwise the pad's extra integer holds the kind.
  auto kindOf = [&](const char* pszPad) {
    IPad* pPad = board.Pad(pszPad);
    return pPad->GetTestPoint(nullptr) ? pPad->GetExtInt() : -1;
  };
  EXPECT_TRUE(vx::test::WaitUntilShown(shown.Frame()));
  pView->OnCommandRange(ADD_SECOND);
  clickAt({200000, 100000});  // no First TP in the net yet
  EXPECT_EQ(-1, kindOf("U1.1"));
  pView->OnCommandRange(ADD_FIRST);
  clickAt({120000, 100000});
  clickAt({100000, 100000});
  clickAt({300000, 150000});  // empty board
  pView->OnCommandRange(ADD_SECOND);
  // The same click as the very first one, which added nothing; it works now because R1.2 has given
  // net 2 its First TP.
  clickAt({200000, 100000});
  clickAt({210000, 100000});  // net 3 has no First TP
  pView->OnCommandRange(ADD_BACKUP);
  // V1t is not open in the mask, so the tool asks; Yes lets it add the point.
  Prompts().ExpectMessage(IDYES);
  clickAt({400000, 100000});
  EXPECT_EQ(TP_KIND_FIRST, kindOf("R1.2"));
  EXPECT_EQ(TP_KIND_FIRST, kindOf("R1.1"));
  EXPECT_EQ(TP_KIND_SECOND, kindOf("U1.1"));
  EXPECT_EQ(-1, kindOf("U1.2"));
  EXPECT_EQ(TP_KIND_BACKUP, kindOf("V1t"));
  EXPECT_TRUE(vx::test::WaitUntilShown(shown.Frame()));
  vx::test::ShootWindow(shown.Frame(), ShotPath(out, "edited", "en"));

  // The change tool: a point selection, then the right button opens its dialog.
  pView->OnSelectPoint();
  pView->OnCommandRange(CHANGE_TYPE);
  clickAt({200000, 100000});
  // OK without a choice takes the dialog's preset, which turns the Second TP of U1.1 into a Backup
  // TP.
  Prompts().ExpectDialog(IDD_CHANGE_TEST_TYPE, DriveDialog([](CDialogDriver& d) { d.Press(IDOK); }));
  mouse.RightClick();
  AfxPumpMessagesUntil([] { return false; }, 100);
  EXPECT_EQ(TP_KIND_BACKUP, kindOf("U1.1"));
  // The delete tool: a click on the Backup TP takes only it, one on a First TP its whole net.
  pView->OnCommandRange(DELETE_TEST);
  // U1.1 is now a Backup TP in the same net and must survive this click.
  clickAt({400000, 100000});
  EXPECT_EQ(-1, kindOf("V1t"));
  EXPECT_EQ(TP_KIND_BACKUP, kindOf("U1.1"));
  // R1.2 holds the First TP of net 2, so U1.1 loses its point with it. R1.1 is in another net and
  // keeps its own.
  clickAt({120000, 100000});
  EXPECT_EQ(-1, kindOf("R1.2"));
  EXPECT_EQ(-1, kindOf("U1.1"));
  EXPECT_EQ(TP_KIND_FIRST, kindOf("R1.1"));
  EXPECT_TRUE(vx::test::WaitUntilShown(shown.Frame()));
  vx::test::ShootWindow(shown.Frame(), ShotPath(out, "changed", "en"));
}

TEST(TestPtEditScreenshot, ToolsOnAViewUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  // Names one child test, so the dialogs and the view run apart, each with its own list of
  // pictures.
  vx::test::ExpectShotsOnXvfb("TestPtEditScreenshotChild.ToolsOnABoardView", "fixturedesk-testpt-edit-view", kViewShots,
                              kEnglish);
}

}  // namespace
