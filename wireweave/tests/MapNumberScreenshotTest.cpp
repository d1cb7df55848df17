// The dialogs of the nail numbering, map report and maintenance commands on an X server (Xvfb)
// in the three languages: "Special net nail" with two rows, "Map report" with "Units" checked on
// a panel, and "Custom tip".
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <base/ResourceScope.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TipBoard.h"
#include "maint/CustomTipDlg.h"
#include "report/MapReportDlg.h"
#include "res/MapNumberResource.h"
#include "res/WireweaveResource.h"
#include "special/SpecialNetNailDlg.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The parent test expects one picture for each name here in each language, so a name must match
// the one passed to shoot() in the child exactly.
const char* const kMapNumberShots[] = {"special-net", "map-report", "custom-tip"};
// Same order as kLocales in the child, because one index picks both the locale and the file name.
const char* const kMapNumberLanguages[] = {"en", "zh", "zh-tw"};

// A panel of one plain unit: test points 1-3 and 7, one unnumbered, a press bar.
void FillBoard(wwtest::CTipBoard& board) {
  board.m_root->SetNetCount(4);
  board.m_root->SetNetName(1, "GND");
  board.m_root->SetNetName(2, "VCC");
  board.m_root->SetNetName(3, "RESET");
  // Numbers 1 to 3 also serve as net numbers, the rest get net -1. Number 7 lands at x = 90000 and
  // the unnumbered point (-1) at x = 10000.
  for (int n : {1, 2, 3, 7, -1}) board.TestPoint({(n + 2) * 10000, 0}, n, n > 0 && n < 4 ? n : -1);
  board.PressBar({0, 30000}, 12, TRUE);
  board.AddUnit();
}

VX_CHILD_TEST(MapNumberDialogShotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  wwtest::CTipBoard board;
  FillBoard(board);
  const LCID old = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    const char* pszLanguage = kMapNumberLanguages[i];
    const char* pszScript = i == 0 ? "en" : "zh";
    // Queues the answer for the next dialog, so it has to run before that DoModal(). The inner
    // lambda copies its captures because it runs after shoot() has returned. An nCheck of 0 leaves
    // the controls alone.
    auto shoot = [&](UINT nId, const char* pszShot, int nCheck) {
      Prompts().ExpectDialog(nId, DriveDialog([=](CDialogDriver& d) {
                               if (nCheck != 0) d.Check(nCheck);
                               vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, pszShot, pszLanguage),
                                                              pszScript);
                               d.Press(IDCANCEL);
                             }));
    };
    CResourceScope scope(WireweaveResources());
    CSpecialNetNailDlg special(board.m_root.Get(), nullptr);
    // The two arrays are parallel: entry i of m_nets and entry i of m_nails make one row, so they
    // are filled in pairs.
    special.m_nets.Add(1);
    special.m_nails.Add(0);
    special.m_nets.Add(2);
    special.m_nails.Add(1);
    shoot(IDD_SPECIAL_NET_NAIL, "special-net", 0);
    special.DoModal();
    shoot(IDD_MAP_REPORT, "map-report", IDC_MAPREPORT_UNITS);
    CMapReportDlg(board.m_root.Get(), "panel.job").DoModal();
    shoot(IDD_CUSTOM_TIP, "custom-tip", 0);
    CCustomTipDlg custom;
    custom.m_sTip = "GND-%n";
    custom.DoModal();
  }
  // The locale belongs to the thread and would otherwise stay Traditional Chinese after the test.
  SetThreadLocale(old);
}

TEST(MapNumberScreenshot, DialogsUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  // The filter has to name the child test above, which writes the pictures that are checked here.
  vx::test::ExpectShotsOnXvfb("MapNumberDialogShotChild.*", "vexa-map-numbers", kMapNumberShots, kMapNumberLanguages);
}

}  // namespace
