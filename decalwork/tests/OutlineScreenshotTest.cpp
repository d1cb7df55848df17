// Screenshots of the height and outline dialogs on Xvfb in the three languages, each checked to
// show its dialog in its language, and of the outline editor with corner blocks, the mill
// outline, the silkscreen laid over the outline and the switch-probe cross, whose colours are
// counted in the preview.
#include <DialogScript.h>
#include <MouseScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <base/ResourceScope.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ISurface.h>
#include <corekit/IZoom.h>
#include <decalwork/OutlineCommands.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>

#include <cstdlib>

#include "OutlineBoard.h"
#include "outline/DecalDialogs.h"
#include "outline/DecalEditorDlg.h"
#include "res/DecalworkResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

using decaltest::kInputSizeDialog;
using decaltest::kInputSizeField;

namespace {

// A wide package, so that the outline fills a good part of the preview beside the silkscreen.
Centres Wide() {
  // The centres are scaled about the origin, so pad order and symmetry stay while every distance
  // grows fivefold; a pad at (100, -200) would move to (500, -1000). The copy is changed in place
  // through the reference.
  Centres pads = Soic8();
  for (POINT& pt : pads) pt = {pt.x * 5, pt.y * 5};
  return pads;
}

// These names must match the ones the child passes when it builds its picture paths, since the
// parent test hands this list over as the pictures to look for. Nine names in three languages make
// 27 pictures.
const char* const kOutlineShots[] = {"height",  "create",     "editor", "setheight", "advanced",
                                     "compose", "discompose", "change", "new"};
// Same order as kLocales in the child test, which uses one index for both arrays.
const char* const kOutlineLanguages[] = {"en", "zh", "zh-tw"};

// Copied by value into the dialog scripts, which run later than the call that queues them. The
// pointers are borrowed: one comes from the environment and the others point to string literals,
// so they outlive the scripts.
struct ShotPlace {
  const char* out;
  const char* pszLanguage;
  const char* pszCheck;
};

void Shoot(CDialogDriver& d, const ShotPlace& place, const char* pszShot) {
  vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(place.out, pszShot, place.pszLanguage), place.pszCheck);
}

// Only queues the script, so it has to come before the command or button that opens the dialog.
// The captures are by copy because this function has returned by the time the script runs. Ending
// with IDCANCEL closes the dialog without applying anything.
void ExpectShot(UINT nId, const ShotPlace& place, const char* pszShot) {
  Prompts().ExpectDialog(nId, DriveDialog([=](CDialogDriver& d) {
                           Shoot(d, place, pszShot);
                           d.Dialog()->EndDialog(IDCANCEL);
                         }));
}

// Silkscreen lines about the first component, a decal with a surface and a probe position.
void Dress(COutlineBoard& board, IPart* pPart) {
  IPhysicLayer* pSilk = board.AddCopper(LAYER_TYPE_SILKSCREEN_TOP, "Silk");
  const int nCode = pSilk->GetDCodeManager()->AddCircle(100, -1, 0);
  // The fifth point repeats the first, so four lines between neighbouring points close a rectangle
  // of 32000 by 44000 around the origin.
  const POINT box[5] = {{-16000, -22000}, {16000, -22000}, {16000, 22000}, {-16000, 22000}, {-16000, -22000}};
  for (int i = 0; i < 4; ++i) pSilk->GetLogicLayer(0)->AddLine()->Set(box[i], box[i + 1], nCode);
  const int nDecal = board.AddDecal("SOIC8", Wide());
  // Only the given component gets the decal here; the caller passes the number on to the second
  // one.
  pPart->SetDecal(nDecal);
  board.Table()->SetDecalValue(nDecal, 1500);
  board.Table()->SetDecalPos(nDecal, POINT{6000, -8000});
}

// On the real window: a circle through three clicks replaces the outline by 24 points, and a
// click on one of them with the delete-node tool takes it away.
void DrawWithTheMouse(CDialogDriver& d) {
  auto* pDlg = d.As<CDecalEditorDlg>();
  d.Check(IDC_DECALWORK_EDITOR_TOOL_ROUND);
  vx::test::CMouseScript mouse(&pDlg->Preview());
  // The clicks at (150, 60), (250, 160) and (150, 260) each lie 100 pixels from (150, 160), so
  // they fix one circle that stays the same whatever the zoom is.
  mouse.MoveTo(CPoint(150, 60)).LeftClick().MoveTo(CPoint(250, 160)).LeftClick().MoveTo(CPoint(150, 260)).LeftClick();
  ISurface* pSurface = pDlg->CurrentSurface();
  ASSERT_NE(pSurface, nullptr);
  ASSERT_EQ(pSurface->GetPointCount(), 24);
  // The point is copied first because LPtoDP converts in place; converting through the surface's
  // own array would move the outline.
  POINT pt = pSurface->GetPoints()[0];
  pDlg->Preview().GetZoom()->LPtoDP(&pt);
  d.Check(IDC_DECALWORK_EDITOR_TOOL_DELETE_NODE);
  mouse.MoveTo(CPoint(pt.x, pt.y)).LeftClick();
  // The surface is asked for again after the click, so the check does not rely on the edit keeping
  // the object that pSurface points to.
  EXPECT_EQ(pDlg->CurrentSurface()->GetPointCount(), 23);
}

void ShootEditor(CDialogDriver& d, const ShotPlace& place) {
  // The corner-block button asks for a size, so the answer must be queued before the button is
  // pressed.
  Prompts().ExpectDialog(kInputSizeDialog, DriveDialog([](CDialogDriver& s) {
                           s.Type(kInputSizeField, "30");
                           s.Press(IDOK);
                         }));
  d.Press(IDC_DECALWORK_EDITOR_CORNER_BLOCKS);
  d.Check(IDC_DECALWORK_EDITOR_SHOW_MILL);
  d.Check(IDC_DECALWORK_EDITOR_SHOW_SILK);
  // The picture is taken while corner blocks, mill outline and silkscreen are all switched on; the
  // colour counts below read this picture, not the live window.
  const vx::test::CShot shot = vx::test::ShowAndShootDialogIn(
      d.Dialog(), vx::test::ShotPath(place.out, "editor", place.pszLanguage), place.pszCheck);
  auto* pDlg = d.As<CDecalEditorDlg>();
  const CRect rc = vx::test::AreaInShot(pDlg, &pDlg->Preview());
  // Each of the five colours must be found more than 10 times inside the preview's rectangle, so
  // the same colour elsewhere in the dialog does not help.
  for (COLORREF cr : {RGB(255, 255, 0), RGB(0, 255, 255), RGB(192, 0, 192), RGB(0, 128, 128), RGB(255, 0, 0)})
    EXPECT_GT(shot.Count(cr, rc, 8), 10) << std::hex << cr;
  Prompts().ExpectDialog(IDD_DECALWORK_SET_PART_HEIGHT, DriveDialog([=](CDialogDriver& s) {
                           Shoot(s, place, "setheight");
                           s.Dialog()->EndDialog(IDCANCEL);
                         }));
  d.Press(IDC_DECALWORK_EDITOR_SET_HEIGHT);
  ExpectShot(IDD_DECALWORK_DECAL_ADVANCED, place, "advanced");
  d.Press(IDC_DECALWORK_EDITOR_ADVANCED);
  ExpectShot(IDD_DECALWORK_COMPOSE_DECAL, place, "compose");
  d.Press(IDC_DECALWORK_EDITOR_COMPOSE);
  Prompts().ExpectDialog(IDD_DECALWORK_DISCOMPOSE_DECAL, DriveDialog([=](CDialogDriver& s) {
                           // The entry is ticked before the picture is taken, so the list has to
                           // hold at least one decal by then.
                           static_cast<CCheckListBox*>(s.Item(IDC_DECALWORK_DISCOMPOSE_LIST))->SetCheck(0, BST_CHECKED);
                           Shoot(s, place, "discompose");
                           s.Dialog()->EndDialog(IDCANCEL);
                         }));
  d.Press(IDC_DECALWORK_EDITOR_DISCOMPOSE);
  // Drawing comes last because it replaces the dressed outline that the editor picture has to
  // show.
  DrawWithTheMouse(d);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(OutlineScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    // The locale is set before the board and the dialogs are made, so that each pass opens its
    // dialogs in its own language.
    SetThreadLocale(kLocales[i]);
    // Both Chinese passes are checked as "zh", while their pictures keep separate names through
    // "zh" and "zh-tw".
    const ShotPlace place = {out, kOutlineLanguages[i], i == 0 ? "en" : "zh"};
    COutlineBoard board;
    IPart* pU1 = board.Placed("U1", Wide());
    IPart* pU2 = board.Placed("U2", Moved(Wide(), {90000, 0}));
    Dress(board, pU1);
    // Both components share one decal, and U2 stands 90000 to the right of U1.
    pU2->SetDecal(pU1->GetDecal());
    COutlineHost host(board);
    ExpectShot(IDD_DECALWORK_PART_HEIGHT, place, "height");
    CFunction_PartFrameAndHeight().OnCommand(&host);
    ExpectShot(IDD_DECALWORK_CREATE_DECAL, place, "create");
    CFunction_CreateDecal().OnThreadCommand(&host);
    Prompts().ExpectDialog(IDD_DECALWORK_DECAL_EDITOR, DriveDialog([=](CDialogDriver& d) {
                             ShootEditor(d, place);
                             d.Dialog()->EndDialog(IDCANCEL);
                           }));
    CFunction_EditDecal().OnCommand(&host);
    // U1 is selected only now, for the command that works on the focused component; the dialogs
    // before it open with nothing selected by this test.
    pU1->SetSelected(TRUE);
    ExpectShot(IDD_DECALWORK_CHANGE_DECAL, place, "change");
    CFunction_ChangeFocusPartDecal().OnCommand(&host);
    ExpectShot(IDD_DECALWORK_NEW_DECAL, place, "new");
    // This dialog is opened directly and not through a command, so the test itself puts the
    // module's resources in force for it.
    CResourceScope scope(DecalworkResources());
    CNewDecalDlg(board.Table()).DoModal();
  }
  // The thread outlives this test, so the locale it started with is put back.
  SetThreadLocale(old);
}

TEST(OutlineScreenshot, DialogsUnderXvfbInThreeLanguages) {
  // A machine without Xvfb reports a skipped test instead of a failure.
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("OutlineScreenshotChild.*", "decalwork-outline-dialogs", kOutlineShots,
                              kOutlineLanguages);
}

}  // namespace
