// The "Region setting" and "Auto map" dialogs on a real X server in the three languages, and
// the auto-map dialog once per start corner so that all eight direction pictures are shown.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <stagehand/UnitInfo.h>
#include <ui/ListBox.h>
#include <wireweave/AutoMap.h>
#include <wireweave/MapRegionSetting.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "MapBoard.h"
#include "res/WireweaveResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Takes dialog pictures in pairs of tests: an outer test starts a child test by its name filter on
// an X server, and the child opens each dialog, shoots it and cancels. The host is a small board
// with a test point and a press-bar nail, so that the dialogs have data to work on. Shot names and
// languages are listed once for the outer test and used again in the child's file paths, so the
// two must agree.
class CShotHost : public wwtest::CMapBoard {
public:
  CShotHost() : m_unit(nullptr) {
    m_unit.SetUnit(UNIT_MIL);
    TestPoint({50000, 50000}, 1);
    PressBar({150000, 50000}, 1, FALSE);
    m_root->GetIctPara()->nFrameTextSize = 10000;
    for (int i = 0; i < 20; ++i) m_wnd.m_draw->SetMapTextSectionLength(i, 100);
  }
  IUnitInfo* GetUnitInfo() override { return &m_unit; }

  // Owned by the host, because GetUnitInfo hands out its address and the dialogs may use it for as
  // long as the host lives.
  CUnitInfo m_unit;
};

// The child writes its pictures under these same names; a name changed here must be changed in its
// ShotPath calls too.
const char* const kRegionDialogShots[] = {"region", "automap"};
// In the order of kLocales in the child, as one loop index picks from both.
const char* const kRegionDialogLanguages[] = {"en", "zh", "zh-tw"};

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(WireweaveScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CShotHost host;
  CFunction_MapRegionSetting region;
  CFunction_AutoMap automap;
  // The locale belongs to the thread and not to the test, so it is put back after the loop.
  const LCID old = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    const char* pszLanguage = kRegionDialogLanguages[i];
    // Both Chinese languages are checked as the one script "zh"; only the first pass is "en".
    const char* pszScript = i == 0 ? "en" : "zh";
    // The script is queued before OnCommand opens the dialog. It captures the loop's variables by
    // reference, so it has to run within this pass.
    Prompts().ExpectDialog(IDD_MAP_REGION_SETTING, DriveDialog([&](CDialogDriver& d) {
                             vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, "region", pszLanguage),
                                                            pszScript);
                             d.Press(IDCANCEL);
                           }));
    region.OnCommand(&host);
    Prompts().ExpectDialog(IDD_AUTO_MAP, DriveDialog([&](CDialogDriver& d) {
                             d.Check(IDC_AUTOMAP_RANGE);
                             d.Check(IDC_AUTOMAP_BY_LIST);
                             // Entries count from 0, so this ticks the second section.
                             static_cast<CCheckListBox*>(d.Item(IDC_AUTOMAP_SECTIONS))->SetCheck(1, BST_CHECKED);
                             vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, "automap", pszLanguage),
                                                            pszScript);
                             d.Press(IDCANCEL);
                           }));
    automap.OnCommand(&host);
  }
  SetThreadLocale(old);
}

TEST(WireweaveScreenshot, DialogsUnderXvfbInThreeLanguages) {
  // The skip returns from the test at once, so no child is started without a server.
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("WireweaveScreenshotChild.*", "vexa-wireweave", kRegionDialogShots,
                              kRegionDialogLanguages);
}

// The position is a bit pattern: bit 0 is left to right, bit 1 is bottom to top. Reordering the
// names would label the pictures with the wrong corner.
const char* const kCornerShots[] = {"right-top", "left-top", "right-bottom", "left-bottom"};
const char* const kEnglish[] = {"en"};

// The start corner chooses the pictures: rows and columns for each of the four corners.
VX_CHILD_TEST(WireweaveCornerScreenshotChild, ShowAutoMapPerCorner, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CShotHost host;
  CFunction_AutoMap automap;
  for (int i = 0; i < 4; ++i) {
    host.m_root->GetIctPara()->bLeftToRight = static_cast<BYTE>(i & 1);
    // For i = 2 this gives 1 and the line above gives 0, which is "right-bottom"; i = 1 gives
    // "left-top".
    host.m_root->GetIctPara()->bBottomToTop = static_cast<BYTE>((i & 2) >> 1);
    const char* pszShot = kCornerShots[i];
    Prompts().ExpectDialog(IDD_AUTO_MAP, DriveDialog([&](CDialogDriver& d) {
                             vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, pszShot, "en"), "en");
                             d.Press(IDCANCEL);
                           }));
    automap.OnCommand(&host);
  }
}

TEST(WireweaveScreenshot, AutoMapPicturesFollowTheStartCorner) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("WireweaveCornerScreenshotChild.*", "vexa-wireweave-corner", kCornerShots, kEnglish);
}

}  // namespace
