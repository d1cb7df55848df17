// Screenshots of the value and text-template dialogs as a person sees them, in English and
// simplified Chinese, taken on a fresh X server.
#include <DialogScript.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <strakel/TextOptionDlg.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IVectorFont.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dialog/AddLineDlg.h"
#include "dialog/InputParameterDlg.h"
#include "dialog/InputRadioDlg.h"
#include "dialog/InputSizeDlg.h"
#include "dialog/TextTemplateDlg.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

const char* const kShots[] = {"radio", "size", "parameter", "template", "addline", "textoption"};
const char* const kLanguages[] = {"en", "zh"};

std::string ShotPath(const std::string& base, const char* pszShot, const char* pszLanguage) {
  return base + "-" + pszShot + "-" + pszLanguage + ".png";
}

// Shows the open dialog, lets it paint and grabs it; then closes it.
vx::test::CPromptScript::DialogAnswer Grab(const std::string& path) {
  return DriveDialog([path](CDialogDriver& d) {
    d.Dialog()->ShowWindow(SW_SHOW);
    AfxPumpMessagesUntil([] { return false; }, 400);
    EXPECT_TRUE(vx::test::GrabScreenOfWindowToPng(d.Dialog(), path.c_str())) << path;
    d.Press(IDCANCEL);
  });
}

// Runs only as the child of the test below, on the X server it started.
TEST(DialogScreenshotChild, ShowDialogsOnScreen) {
  const char* out = std::getenv("VX_SCREENSHOT_OUT");
  if (out == nullptr) GTEST_SKIP() << "runs as the child of DialogScreenshot.DialogsUnderXvfb";
  CUnitInfo unit(nullptr);
  unit.SetUnit(UNIT_MM);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kLanguages) {
    SetThreadLocale(CString(pszLanguage) == "en" ? vx::kLangEnglish : vx::kLangSimplifiedChinese);
    CInputRadioDlg radio;
    radio.m_pUnitInfo = &unit;
    radio.m_fRadio = 1.5;
    Prompts().ExpectDialog(IDD_INPUT_RADIO, Grab(ShotPath(out, "radio", pszLanguage)));
    radio.DoModal();

    CInputSizeDlg size;
    size.m_pUnitInfo = &unit;
    size.m_fWidth = 10;
    size.m_fHeight = 6;
    size.m_nShape = CInputSizeDlg::SHAPE_DONUT;
    size.m_fRingWidth = 1;
    Prompts().ExpectDialog(IDD_INPUT_SIZE, Grab(ShotPath(out, "size", pszLanguage)));
    size.DoModal();

    CInputParameterDlg parameter;
    parameter.m_pUnitInfo = &unit;
    parameter.m_fRowHeight = 2;
    parameter.m_fBlockWidth = 40;
    parameter.m_fBlockHeight = 20;
    parameter.m_fTextSpace = 0.5;
    parameter.m_nColumn = 2;
    Prompts().ExpectDialog(IDD_INPUT_PARAMETER, Grab(ShotPath(out, "parameter", pszLanguage)));
    parameter.DoModal();

    CTextTemplateDlg templates;
    for (const char* pszName : {"Board name", "Revision", "Test side"}) {
      templates.m_asName.Add(pszName);
      templates.m_asText.Add(CString(pszName) + "\nline two");
    }
    Prompts().ExpectDialog(IDD_TEXT_TEMPLATE, Grab(ShotPath(out, "template", pszLanguage)));
    templates.DoModal();

    CAddLineDlg line;
    line.m_pUnitInfo = &unit;
    line.m_dLineWidth = 0.2;
    line.m_crLineColor = RGB(200, 60, 60);
    Prompts().ExpectDialog(IDD_ADD_LINE, Grab(ShotPath(out, "addline", pszLanguage)));
    line.DoModal();

    IVectorFont* pFonts = GetICreateGraphicObj()->CreateVectorFont();
    pFonts->Load();
    CTextOptionDlg text;
    text.m_pUnitInfo = &unit;
    text.m_pVectorFont = pFonts;
    text.m_sText = "VEXA\nrow two";
    text.m_dHeight = 2.54;
    text.m_dWeight = 0.254;
    text.m_crColor = RGB(40, 120, 220);
    text.m_arrSampleName.RemoveAll();
    text.m_arrSampleText.RemoveAll();
    Prompts().ExpectDialog(IDD_TEXT_OPTION, Grab(ShotPath(out, "textoption", pszLanguage)));
    text.DoModal();
    pFonts->Release();
  }
  SetThreadLocale(old);
}

TEST(DialogScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("strakel-dialogs", bKeep);
  ASSERT_EQ(vx::test::RunOnXvfb("DialogScreenshotChild.*", path), 0)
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
