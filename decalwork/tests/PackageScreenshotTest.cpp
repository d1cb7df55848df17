// Screenshots of the package database dialogs on Xvfb in the three languages, each checked to
// show its dialog in its language: "Package database" with a QFP and a measurement in its
// preview, whose pad, outline and cross colours are counted, "Confirm package replace" and
// "Refer to package database".
#include <DialogScript.h>
#include <MouseScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <corekit/IZoom.h>
#include <decalwork/OutlineCommands.h>
#include <decalwork/PackageCommands.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <cstdlib>

#include "PackageBoard.h"
#include "package/PackageDBDlg.h"
#include "res/DecalworkResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The child builds its file names from the same three words, so a name changed here must be
// changed there too.
const char* const kPackageShots[] = {"database", "replace", "refer"};
// Indexed together with kLocales in the child test, so both need the same order.
const char* const kPackageLanguages[] = {"en", "zh", "zh-tw"};

// Eight pads a side, 2000 apart, on the four sides of a square 30000 wide.
Centres QfpCentres() {
  Centres pads;
  // The sides follow one another around the square, so pin order runs in a ring. This side goes
  // from (-15000, 7000), which is pin 1, down to (-15000, -7000), as 7000 - 2000 * 7 is -7000; the
  // next side starts at the neighbouring corner.
  for (int i = 0; i < 8; ++i) pads.push_back({-15000, 7000 - 2000 * i});
  for (int i = 0; i < 8; ++i) pads.push_back({-7000 + 2000 * i, -15000});
  for (int i = 0; i < 8; ++i) pads.push_back({15000, -7000 + 2000 * i});
  for (int i = 0; i < 8; ++i) pads.push_back({7000 - 2000 * i, 15000});
  return pads;
}

// Captured by copy in the nested dialog scripts. It holds borrowed pointers only, which stay valid
// for the whole child test.
struct PackageShotPlace {
  const char* out;
  const char* pszLanguage;
  const char* pszCheck;
};

std::string Shot(const PackageShotPlace& place, const char* pszShot) {
  return vx::test::ShotPath(place.out, pszShot, place.pszLanguage);
}

// The QFP chosen, a measurement from pin 1 to the middle of the opposite side, the picture.
void ShootDatabase(CDialogDriver& d, const PackageShotPlace& place) {
  auto* pDlg = d.As<CPackageDBDlg>();
  d.Choose(IDC_DECALWORK_PKG_LIST, "QFP32");
  EXPECT_STREQ(d.Text(IDC_DECALWORK_PKG_TYPE), "QFP");
  // The window is put on the screen before the preview's zoom is used, because the mouse positions
  // below are worked out from it.
  d.Dialog()->ShowWindow(SW_SHOW);
  IZoom* pZoom = pDlg->Preview().GetZoom();
  auto screen = [pZoom](POINT pt) {
    pZoom->LPtoDP(&pt);
    return CPoint(pt.x, pt.y);
  };
  vx::test::CMouseScript mouse(&pDlg->Preview());
  // The fifth pad on the right side lies at y = -7000 + 2000 * 4 = 1000. The mouse stops 2 pixels
  // off in both directions, so the ruler reaches exactly (15000, 1000) only by snapping. The
  // second end is not clicked, and the picture catches the measurement while it follows the mouse.
  mouse.MoveTo(screen(POINT{-15000, 7000})).LeftClick().MoveTo(screen(POINT{15000, 1000}) + CPoint(2, 2));
  EXPECT_EQ(pDlg->Ruler().GetCurrent(), (POINT{15000, 1000}));
  const vx::test::CShot shot = vx::test::ShowAndShootDialogIn(pDlg, Shot(place, "database"), place.pszCheck);
  const CRect rc = vx::test::AreaInShot(pDlg, &pDlg->Preview());
  // Each of the three colours has to be found more than 10 times within the preview; the rest of
  // the dialog is left out of the count.
  for (COLORREF cr : {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 128, 0)})
    EXPECT_GT(shot.Count(cr, rc, 8), 10) << std::hex << cr;
  // Only checked for being filled, since its wording changes with the language of the pass.
  EXPECT_FALSE(d.Text(IDC_DECALWORK_PKG_STATUS).IsEmpty()) << "the measurement";
}

void ShootReplace(CDialogDriver& d, const PackageShotPlace& place) {
  // The prompts are queued as they come: "Add all?" is accepted, the replace dialog is
  // photographed and cancelled, and the summary that still follows is acknowledged. The replace
  // dialog appears only because the library already holds a package with the name of the board's
  // outline.
  Prompts().ExpectMessage(IDOK);
  Prompts().ExpectDialog(IDD_DECALWORK_PACKAGE_REPLACE, DriveDialog([place](CDialogDriver& r) {
                           vx::test::ShowAndShootDialogIn(r.Dialog(), Shot(place, "replace"), place.pszCheck);
                           r.Press(IDCANCEL);
                         }));
  Prompts().ExpectMessage(IDOK);
  d.Press(IDC_DECALWORK_PKG_ADD_ALL);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(PackageScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    // Set before any dialog of this pass is opened, so that the dialogs come up in the pass's
    // language.
    SetThreadLocale(kLocales[i]);
    const PackageShotPlace place = {out, kPackageLanguages[i], i == 0 ? "en" : "zh"};
    COutlineBoard board;
    const int nDecal = board.AddDecal("QFP32", QfpCentres());
    IPart* pPart = board.Placed("U1", QfpCentres(), nullptr, 900);
    pPart->SetDecal(nDecal);
    IPackageLib* pLib = board.Root()->GetPackageLib();
    pLib->RemoveAll();
    // Stored under the same name as the decal, which is what makes "Add all" ask about replacing
    // it later in the pass.
    IPackage* pQfp = AddPackage(pLib, pPart, "QFP32");
    // Kind 2 is the one the type field shows as "QFP", which ShootDatabase checks.
    pQfp->SetKind(2);
    pQfp->SetOrigin(POINT{5000, -5000});
    COutlineHost host(board);
    Prompts().ExpectDialog(IDD_DECALWORK_PACKAGE_DB, DriveDialog([place](CDialogDriver& d) {
                             ShootDatabase(d, place);
                             ShootReplace(d, place);
                             // Cancel leaves the library with its one package for the reference
                             // dialog opened from the editor below.
                             d.Press(IDCANCEL);
                           }));
    CFunction_PackageDB().OnCommand(&host);
    Prompts().ExpectDialog(IDD_DECALWORK_DECAL_EDITOR, DriveDialog([place](CDialogDriver& d) {
                             // Queued from inside the editor's script, just before the button that
                             // opens it, so it is the next dialog expected while the editor stays
                             // open underneath.
                             Prompts().ExpectDialog(IDD_DECALWORK_REFER_PACKAGE, DriveDialog([place](CDialogDriver& r) {
                                                      vx::test::ShowAndShootDialogIn(r.Dialog(), Shot(place, "refer"),
                                                                                     place.pszCheck);
                                                      r.Press(IDCANCEL);
                                                    }));
                             d.Press(IDC_DECALWORK_EDITOR_REFER_DB);
                             d.Dialog()->EndDialog(IDCANCEL);
                           }));
    CFunction_EditDecal().OnCommand(&host);
  }
  // Puts back the locale the thread had before the three passes.
  SetThreadLocale(old);
}

TEST(PackageScreenshot, DialogsUnderXvfbInThreeLanguages) {
  // Without Xvfb the child is never started, and the test counts as skipped instead of failed.
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("PackageScreenshotChild.*", "decalwork-package-dialogs", kPackageShots,
                              kPackageLanguages);
}

}  // namespace
