// Screenshots of the two "Show" dialogs, in English, simplified and traditional Chinese, taken on
// a fresh X server.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <ShotLanguage.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <string>

#include "dialog/MapShowDlg.h"
#include "dialog/ViewShowDlg.h"
#include "res/FixturedeskResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The parent test starts an X server and has the child test run on it. The child opens both
// dialogs once per language, each with a scripted answer queued beforehand that shoots the window
// and then cancels it. The parent's check gets these two tables, so names and languages used by
// the child must match them: two dialogs in three languages make six shots.
const char* const kShowDialogShots[] = {"mapshow", "viewshow"};
const char* const kShowDialogLanguages[] = {"en", "zh", "tw"};

using vx::test::ShotPath;

// The lambda runs later, inside DoModal, so it keeps its own copy of the path; the language is
// kept as a bare pointer and must outlive the dialog, as the table's literals do.
vx::test::CPromptScript::DialogAnswer Grab(const std::string& path, const char* pszLanguage) {
  return DriveDialog([path, pszLanguage](CDialogDriver& d) {
    vx::test::ShowAndShootDialogIn(d.Dialog(), path, vx::test::CaptionLanguage(pszLanguage));
    d.Press(IDCANCEL);
  });
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(ShowDialogScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  IDraw* pDraw = GetICreateGraphicObj()->CreateDraw();
  auto* pData = dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
  CUnitInfo unit(nullptr);
  unit.SetUnit(UNIT_MM);
  pDraw->SetProbeTypeVisible(0, FALSE, TRUE);
  pDraw->SetLineVisible(TRUE);
  pDraw->SetProbeVisible(TRUE);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kShowDialogLanguages) {
    // Set before the dialogs are constructed, so both are built and shown under this language's
    // locale.
    SetThreadLocale(vx::test::LocaleOf(pszLanguage));
    CMapShowDlg map;
    map.m_pDraw = pDraw;
    map.m_pProbeDB = pData->GetProbeDB();
    map.m_pLayerList = pData->GetLayerList();
    map.m_pUnitInfo = &unit;
    // Queued before DoModal, which blocks until the answer presses Cancel.
    Prompts().ExpectDialog(IDD_MAP_SHOW, Grab(ShotPath(out, "mapshow", pszLanguage), pszLanguage));
    map.DoModal();
    CViewShowDlg view;
    view.m_pDraw = pDraw;
    Prompts().ExpectDialog(IDD_VIEW_SHOW, Grab(ShotPath(out, "viewshow", pszLanguage), pszLanguage));
    view.DoModal();
  }
  SetThreadLocale(old);
  // Released only after the loop, since each map dialog borrows the probe database and layer list
  // from it.
  pData->Release();
  pDraw->Release();
}

TEST(ShowDialogScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("ShowDialogScreenshotChild.*", "fixturedesk-show-dialogs", kShowDialogShots,
                              kShowDialogLanguages);
}

}  // namespace
