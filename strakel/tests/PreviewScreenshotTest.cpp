// Screenshots of the layer preview in its dialog over a corpus layer with step units, of "Jump to
// XY" at the preview's lower-left corner, of "Mill show by z" with the six hatch patterns and a
// solid row, and of "Panel preview", in English and in simplified and traditional Chinese, taken
// on a fresh X server.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <ShotLanguage.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <strakel/NavigateCommands.h>
#include <testing/PromptScript.h>

#include <cstdlib>
#include <string>

#include "PreviewHost.h"
#include "mill/MillShowByZDlg.h"
#include "mill/PanelPreviewDlg.h"
#include "navigate/JumpXYDlg.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

using vx::test::CaptionLanguage;
using vx::test::LocaleOf;

namespace {

// Opens real dialogs under a scripted driver, saves a picture of each and checks some for colours
// and placement. The parent test at the end starts the child test on an X server; the child loads
// the board once and runs the three Shoot functions for each language. Each function queues its
// script before DoModal, and the script closes the dialog so that DoModal can return. The names
// here must match those the functions pass to ShotPath, since the parent looks for pictures by
// this list.
const char* const kPreviewShots[] = {"preview", "jumpxy", "millz", "panel"};
// Each tag is used for the picture's path, the thread locale and the expected caption language.
// Four shots in three languages make twelve pictures.
const char* const kPreviewLanguages[] = {"en", "zh", "tw"};

// The preview dialog over the corpus layer, then "Jump to XY" opened on the preview as its view.
void ShootPreviewAndJump(const char* out, const char* pszLanguage, previewtest::CCorpusBoard& board) {
  previewtest::CPreviewHostDlg dlg;
  // The script is queued before DoModal and runs while the dialog is open. It captures locals by
  // reference, which works because DoModal returns before they go out of scope.
  Prompts().ExpectDialog(previewtest::IDD_PREVIEW_HOST, DriveDialog([&](CDialogDriver& d) {
                           CLayerPreviewCtrl& preview = dlg.m_preview;
                           // The layer is set from inside the script because the preview control
                           // is attached to its window only once the dialog exists.
                           preview.SetLayer(board.Layer(), board.List(), GetICreateGraphicObj());
                           const vx::test::CShot shot = vx::test::ShowAndShootDialogIn(
                               d.Dialog(), ShotPath(out, "preview", pszLanguage), CaptionLanguage(pszLanguage));
                           // Lines and pads of the corpus layer were given the same colour, so
                           // looking for one colour in the preview's area covers both.
                           vx::test::ExpectBoardIn(shot, vx::test::AreaInShot(d.Dialog(), &preview), RGB(0, 0, 0),
                                                   {previewtest::CCorpusBoard::LAYER_COLOR}, 500);
                           CQvRef<CFunction_GoToXY> pGo(new CFunction_GoToXY);
                           pGo->OnCommand(&preview);
                           CJumpXYDlg* pJump = pGo->GetDialog();
                           ASSERT_NE(nullptr, pJump);
                           CDialogDriver jump(pJump);
                           jump.Type(IDC_JUMP_XY_TEXT, "1250, 3400");
                           vx::test::ShowAndShootDialogIn(pJump, ShotPath(out, "jumpxy", pszLanguage),
                                                          CaptionLanguage(pszLanguage));
                           CRect rcView;
                           CRect rcJump;
                           // Both rectangles are in screen coordinates, so the edges of the two
                           // windows can be compared directly.
                           preview.GetWindowRect(&rcView);
                           pJump->GetWindowRect(&rcJump);
                           EXPECT_EQ(rcView.left, rcJump.left) << "Jump to XY is not at the view's left edge";
                           EXPECT_EQ(rcView.bottom, rcJump.bottom) << "Jump to XY is not at the view's bottom";
                           d.Press(IDCANCEL);
                         }));
  dlg.DoModal();
}

// Seven depths: six styled by the built-in sequence, one by the engine's defaults as solid.
void ShootMillByZ(const char* out, const char* pszLanguage, IDraw* pDraw, CUnitInfo& unit) {
  CQvRef<IMillLayer> pLayer(GetICreateGraphicObj()->CreateMillLayer());
  for (int nZ : {0, 500, 1000, 1500, 2000, 2500, 3000}) pLayer->AddMillPoly()->SetZ(nZ);
  // Repeats two depths: nine polygons in all, but still seven different depths.
  for (int nZ : {500, 1000}) pLayer->AddMillPoly()->SetZ(nZ);
  CMillShowByZDlg dlg(pLayer.Get(), &unit, pDraw);
  Prompts().ExpectDialog(
      IDD_MILL_SHOW_BY_Z, DriveDialog([&](CDialogDriver& d) {
        d.Choose(IDC_MILL_Z_LIST, 2);
        const vx::test::CShot shot = vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "millz", pszLanguage),
                                                                    CaptionLanguage(pszLanguage));
        const CRect rcList = vx::test::AreaInShot(d.Dialog(), d.Item(IDC_MILL_Z_LIST));
        // A COLORREF holds red in its low byte, so 0x0000FF is pure red and 0x5BADFF is red 255,
        // green 173, blue 91. The last one, 0x00AA00, is the colour the child test sets for depth
        // 3000 in the draw's style table. Only pixels inside the list are counted.
        for (COLORREF cr : {0x0000FFu, 0x5BADFFu, 0x32CD32u, 0x71B33Cu, 0xCCCC33u, 0xC09E7Du, 0x00AA00u})
          EXPECT_GT(shot.Count(cr, rcList), 20) << "no swatch in colour " << std::hex << cr;
        d.Press(IDCANCEL);
      }));
  dlg.DoModal();
}

void ShootPanel(const char* out, const char* pszLanguage) {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  CQvRef<IPanelLayer> pPanels(pFactory->CreatePanelLayer());
  for (int i = 0; i < 2; ++i) {
    // Panels and their layers are handed over as plain pointers and not released here; only the
    // panel layer is held by a CQvRef.
    IPanel* pPanel = pFactory->CreatePanel();
    const POINT at = {i * 100000, 0};
    pPanel->Create("board", &at, 0, nullptr);
    for (const char* pszName : {"top.gbr", "bottom.gbr", "silk_top.gbr"}) {
      IPhysicLayer* pPlaced = pFactory->CreatePhysicLayer();
      pPlaced->SetName(pszName);
      pPanel->AddLayer(pPlaced);
    }
    pPanels->AddPanel(pPanel);
  }
  // Two of the three placed names are added; bottom.gbr is placed in both panels but left out of
  // this list.
  pPanels->AddName("top.gbr");
  pPanels->AddName("silk_top.gbr");
  CPanelPreviewDlg dlg(pPanels.Get());
  Prompts().ExpectDialog(IDD_PANEL_PREVIEW, DriveDialog([&](CDialogDriver& d) {
                           vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "panel", pszLanguage),
                                                          CaptionLanguage(pszLanguage));
                           d.Press(IDCANCEL);
                         }));
  dlg.DoModal();
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(PreviewScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  previewtest::CCorpusBoard board;
  ASSERT_TRUE(board.Load());
  CUnitInfo unit(nullptr);
  unit.SetUnit(2);
  CQvRef<IDraw> pDraw(GetICreateGraphicObj()->CreateDraw());
  // The three arrays run in parallel: entry i of each describes the same depth. Only 3000 gets an
  // entry, which leaves the other six depths to the built-in sequence.
  CArray<int, int> aZ;
  CByteArray aFill;
  CArray<int, int> aColors;
  aZ.Add(3000);
  aFill.Add(CFillStyleCheckListBox::FILL_SOLID);
  aColors.Add(0x00AA00);
  pDraw->SetMillZStyleTable(aZ, aFill, aColors);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kPreviewLanguages) {
    // Set before the dialogs of this language are created, so that their resources are looked up
    // in it. The previous locale is put back after the loop.
    SetThreadLocale(LocaleOf(pszLanguage));
    ShootPreviewAndJump(out, pszLanguage, board);
    ShootMillByZ(out, pszLanguage, pDraw.Get(), unit);
    ShootPanel(out, pszLanguage);
  }
  SetThreadLocale(old);
}

TEST(PreviewScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  // Checked here because the child asserts that the board loads: without the corpus it would fail
  // where this test can skip.
  if (!std::filesystem::exists(STRAKEL_CORPUS_DIR "/boards/geda")) GTEST_SKIP() << "no corpus";
  // The filter has to match the child test's suite name, or no dialog would be opened on the
  // server.
  vx::test::ExpectShotsOnXvfb("PreviewScreenshotChild.*", "strakel-preview", kPreviewShots, kPreviewLanguages);
}

}  // namespace
