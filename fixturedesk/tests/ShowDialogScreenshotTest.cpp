// Screenshots of the two "Show" dialogs, in English and simplified Chinese, taken on a fresh X
// server.
#include <DialogScript.h>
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
#include <filesystem>
#include <string>

#include "dialog/MapShowDlg.h"
#include "dialog/ViewShowDlg.h"
#include "res/FixturedeskResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

const char* const kShots[] = {"mapshow", "viewshow"};
const char* const kLanguages[] = {"en", "zh"};

std::string ShotPath(const std::string& base, const char* pszShot, const char* pszLanguage) {
  return base + "-" + pszShot + "-" + pszLanguage + ".png";
}

vx::test::CPromptScript::DialogAnswer Grab(const std::string& path) {
  return DriveDialog([path](CDialogDriver& d) {
    d.Dialog()->ShowWindow(SW_SHOW);
    AfxPumpMessagesUntil([] { return false; }, 400);
    EXPECT_TRUE(vx::test::GrabScreenOfWindowToPng(d.Dialog(), path.c_str())) << path;
    d.Press(IDCANCEL);
  });
}

// Runs only as the child of the test below, on the X server it started.
TEST(ShowDialogScreenshotChild, ShowDialogsOnScreen) {
  const char* out = std::getenv("VX_SCREENSHOT_OUT");
  if (out == nullptr) GTEST_SKIP() << "runs as the child of ShowDialogScreenshot.DialogsUnderXvfb";
  IDraw* pDraw = GetICreateGraphicObj()->CreateDraw();
  auto* pData = dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
  CUnitInfo unit(nullptr);
  unit.SetUnit(UNIT_MM);
  pDraw->SetProbeTypeVisible(0, FALSE, TRUE);
  pDraw->SetLineVisible(TRUE);
  pDraw->SetProbeVisible(TRUE);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kLanguages) {
    SetThreadLocale(CString(pszLanguage) == "en" ? vx::kLangEnglish : vx::kLangSimplifiedChinese);
    CMapShowDlg map;
    map.m_pDraw = pDraw;
    map.m_pProbeDB = pData->GetProbeDB();
    map.m_pLayerList = pData->GetLayerList();
    map.m_pUnitInfo = &unit;
    Prompts().ExpectDialog(IDD_MAP_SHOW, Grab(ShotPath(out, "mapshow", pszLanguage)));
    map.DoModal();
    CViewShowDlg view;
    view.m_pDraw = pDraw;
    Prompts().ExpectDialog(IDD_VIEW_SHOW, Grab(ShotPath(out, "viewshow", pszLanguage)));
    view.DoModal();
  }
  SetThreadLocale(old);
  pData->Release();
  pDraw->Release();
}

TEST(ShowDialogScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("fixturedesk-show-dialogs", bKeep);
  ASSERT_EQ(vx::test::RunOnXvfb("ShowDialogScreenshotChild.*", path), 0)
      << "the child on Xvfb failed; see " << path << ".log";
  for (const char* pszLanguage : kLanguages) {
    for (const char* pszShot : kShots) {
      const std::string shot = ShotPath(path, pszShot, pszLanguage);
      ASSERT_TRUE(std::filesystem::exists(shot)) << shot;
      EXPECT_GT(std::filesystem::file_size(shot), 1000u) << shot;
      if (!bKeep) std::filesystem::remove(shot);
    }
  }
  if (!bKeep) std::filesystem::remove(path + ".log");
}

}  // namespace
