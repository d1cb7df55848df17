// Screenshots on Xvfb in the three languages: the dialogs "Add part pin", "Delete part pin",
// "Component name reference" and "Change component name", each checked to be in its language;
// on a board view, loose pads picked by the add pin tool beside a component chosen with the space
// key over it, and the rename dialog standing in the view's bottom right corner.
#include <DialogScript.h>
#include <MouseScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <corekit/ICorekit.h>
#include <corekit/IZoom.h>
#include <decalwork/NameCommands.h>
#include <decalwork/PinTools.h>
#include <gtest/gtest.h>
#include <stagehand/BaseGraphicView.h>
#include <stagehand/SystemManager.h>
#include <stagehand/UndoWndImpl.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <filesystem>

#include "ShotStudyView.h"
#include "res/DecalworkResource.h"
#include "res/PinNameResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

using decaltest::kWhite;

namespace {

// Takes screenshots of the pin and name dialogs and of the tools on a board view, once for each of
// three thread locales. The two child tests do the drawing; the two ordinary tests start them by
// filter on an Xvfb server and name the shots and languages to expect. In a child, a dialog's
// answer is queued first, then the tool or command that opens it is run, and the answer shoots the
// window and closes it. The name tables and the locale table are read with the same language
// index, so their order has to agree.
const char* const kDialogShots[] = {"addpin", "deletepin", "reference", "rename"};
const char* const kViewShots[] = {"picks", "corner"};
const char* const kPinNameLanguages[] = {"en", "zh", "zh-tw"};
const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
// Each id ties a tool added to the view to the OnCommandRange call that activates it, so the two
// must differ.
constexpr UINT kAddId = 33001;
constexpr UINT kRenameId = 33002;

vx::test::CPromptScript::DialogAnswer ShootPinNameDialog(const char* out, const char* pszShot, int nLanguage,
                                                         int nEnd) {
  // Captured by value because the answer runs later, when the dialog opens, after this function
  // has returned.
  return DriveDialog([=](CDialogDriver& d) {
    // Both Chinese locales are checked as "zh"; the file name keeps their pictures apart.
    vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, pszShot, kPinNameLanguages[nLanguage]),
                                   nLanguage == 0 ? "en" : "zh");
    // Ends the modal loop; until then the tool call that opened the dialog does not return.
    d.Dialog()->EndDialog(nEnd);
  });
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(PinNameDialogShotChild, FourDialogs, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  // The locale belongs to the thread and would outlast the test, so it is kept here and put back
  // after the loop.
  const LCID old = GetThreadLocale();
  for (int n = 0; n < 3; ++n) {
    SetThreadLocale(kLocales[n]);
    // A new board for each language, so that selections and the silkscreen layer added below do
    // not carry over into the next round.
    CStudyBoard board;
    CStudyHost host(board);
    board.m_pTop->SetCurrent(TRUE);
    CPtrArray pins = board.Pads(board.m_pTop, {{0, 0}, {3000, 0}, {6000, 0}});
    IPart* pPart = board.Part("U12", board.m_pTop, pins);
    IPart* pOther = board.Part("R5", board.m_pTop, board.Pads(board.m_pTop, {{0, 8000}, {3000, 8000}}));
    CPtrArray loose = board.Pads(board.m_pTop, {{0, 4000}});

    CFunctionE_AddFoot add;
    // The add tool needs a picked pad or a chosen component before a right click opens its dialog.
    add.Pick(&host, static_cast<IFeature*>(loose.GetAt(0)), board.m_pTop);
    Prompts().ExpectDialog(IDD_DECALWORK_ADD_PART_PIN, ShootPinNameDialog(out, "addpin", n, IDCANCEL));
    // The point is the middle pin of U12, which makes U12 the component that receives the pin.
    add.OnRButtonDown(&host, nullptr, CPoint(3000, 0));

    CFunctionE_DeleteFoot remove;
    remove.BeginSelect(&host);
    // Pin index 1 of both components is selected, so the delete dialog has pins of two components
    // to list.
    for (IPart* p : {pPart, pOther}) p->GetPin(1, nullptr)->SetSelected(TRUE);
    Prompts().ExpectDialog(IDD_DECALWORK_DELETE_PART_PIN, ShootPinNameDialog(out, "deletepin", n, IDCANCEL));
    remove.DoFunction(&host, nullptr, CPoint(0, 0));

    board.AddCopper(LAYER_TYPE_SILKSCREEN_TOP, "Silkscreen names");
    Prompts().ExpectDialog(IDD_DECALWORK_NAME_REFERENCE, ShootPinNameDialog(out, "reference", n, IDCANCEL));
    CFunction_PartNameFrom().OnCommand(&host);

    CFunctionE_ChangePartNameInRect rename;
    pPart->SetSelected(TRUE);
    pOther->SetSelected(TRUE);
    Prompts().ExpectDialog(IDD_DECALWORK_CHANGE_PART_NAME, ShootPinNameDialog(out, "rename", n, IDCANCEL));
    rename.DoFunction(&host, nullptr, CPoint(0, 0));
  }
  SetThreadLocale(old);
}

// The filter has to match the child's suite name. Four dialogs in three languages make twelve
// pictures to expect.
TEST(PinNameScreenshot, DialogsUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("PinNameDialogShotChild.*", "decalwork-pin-name-dialogs", kDialogShots,
                              kPinNameLanguages);
}

// Plays one session on a real view: picks and choice, shot, change of tool, rename dialog, shot. A
// failed ASSERT leaves just this function, so the caller's loop still goes on and restores the
// locale.
void ShootView(const char* out, int nLanguage) {
  CShotStudyView shot("PinNameShot");
  CStudyBoard& board = shot.Board();
  board.m_pTop->SetCurrent(TRUE);
  IPart* pTarget = board.Part("U1", board.m_pTop, board.Pads(board.m_pTop, Moved(Dual(6), {-3000, 0}), 1600));
  IPart* pChosen = board.Part("R2", board.m_pTop, board.Pads(board.m_pTop, {{3500, 3000}, {3500, -3000}}, 1600));
  const Centres loose = {{-6000, -5000}, {-3000, -5000}, {0, -5000}};
  board.Pads(board.m_pTop, loose, 1600);

  ASSERT_TRUE(shot.Open({-10000, -7500, 10000, 7500}));
  // The pointer is kept beside the view's so that the picks and the chosen component can be read
  // after the mouse script has run.
  auto* pAdd = new CFunctionE_AddFoot;
  shot.AddTool(pAdd, kAddId);
  shot.AddTool(new CFunctionE_ChangePartNameInRect, kRenameId);
  CBaseGraphicView* pView = shot.View();
  vx::test::CMouseScript mouse(pView);
  auto pixelOf = [&](POINT pt) { return shot.PixelOf(pt); };

  // Three loose pads picked, the space key over R2.
  pView->OnCommandRange(kAddId);
  for (const POINT& pt : loose) mouse.MoveTo(pixelOf(pt)).LeftClick();
  // The point lies midway between the pads of R2 at y = 3000 and -3000, so the key is pressed over
  // the component and not over a pad.
  mouse.MoveTo(pixelOf({3500, 0})).Char(' ');
  // Moves the pointer to an empty corner, away from the pads whose pixels are counted below.
  mouse.MoveTo(pixelOf({9000, 7000}));
  EXPECT_TRUE(vx::test::WaitUntilShown(shot.Frame()));
  const vx::test::CShot picks =
      vx::test::ShootWindow(shot.Frame(), vx::test::ShotPath(out, "picks", kPinNameLanguages[nLanguage]));
  EXPECT_EQ(pAdd->GetPickCount(), 3);
  EXPECT_EQ(pAdd->GetChosenPart(), pChosen) << "the space key reads the pointer the script moved";
  for (const POINT& pt : loose) {
    // A square of 600 units around the centre stays well inside a pad of 1600, so the count is not
    // disturbed by the pad's edge.
    RECT rc = {pt.x - 300, pt.y - 300, pt.x + 300, pt.y + 300};
    pView->GetZoom()->LPtoDP(&rc);
    CRect pixels(rc);
    // The conversion to pixels can swap top and bottom; a negative height would spoil the area in
    // the next check.
    pixels.NormalizeRect();
    EXPECT_GT(picks.Count(kWhite, pixels), pixels.Width() * pixels.Height() / 3);
  }

  // The rename dialog in the view's bottom right corner.
  pView->OnCommandRange(kRenameId);
  EXPECT_EQ(pAdd->GetPickCount(), 0) << "leaving the tool forgets the picks";
  EXPECT_EQ(pAdd->GetChosenPart(), nullptr);
  pTarget->SetSelected(TRUE);
  pChosen->SetSelected(TRUE);
  pView->Invalidate(nullptr, FALSE);
  EXPECT_TRUE(vx::test::WaitUntilShown(shot.Frame()));
  // Capturing by reference works because the dialog opens during the right click or the pumping
  // below, while these locals still exist.
  Prompts().ExpectDialog(IDD_DECALWORK_CHANGE_PART_NAME, DriveDialog([&](CDialogDriver& d) {
                           CRect rcView, rcDialog;
                           pView->GetWindowRect(&rcView);
                           d.Dialog()->ShowWindow(SW_SHOW);
                           // The window has to be on screen before its rectangle is compared and
                           // the frame is shot with the dialog in its corner.
                           EXPECT_TRUE(vx::test::WaitUntilShown(d.Dialog()));
                           d.Dialog()->GetWindowRect(&rcDialog);
                           EXPECT_EQ(rcDialog.right, rcView.right);
                           EXPECT_EQ(rcDialog.bottom, rcView.bottom);
                           vx::test::ShootWindow(shot.Frame(),
                                                 vx::test::ShotPath(out, "corner", kPinNameLanguages[nLanguage]));
                           d.Dialog()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
                         }));
  // A right click on empty board finishes the selection and opens the rename dialog for the two
  // selected components.
  mouse.MoveTo(pixelOf({0, 7000})).RightClick();
  // The condition is never true, so messages are pumped for the whole time limit and the dialog is
  // dealt with before the view goes away.
  AfxPumpMessagesUntil([] { return false; }, 200);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(PinNameViewShotChild, PicksAndCorner, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  for (int n = 0; n < 3; ++n) {
    SetThreadLocale(kLocales[n]);
    ShootView(out, n);
  }
  SetThreadLocale(old);
}

// Two view states in three languages make six pictures to expect.
TEST(PinNameScreenshot, ToolsOnABoardViewUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("PinNameViewShotChild.*", "decalwork-pin-name-view", kViewShots, kPinNameLanguages);
}

}  // namespace
