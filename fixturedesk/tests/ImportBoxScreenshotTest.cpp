// Screenshots of the two questions of the imports, in English, simplified and traditional
// Chinese, taken on a fresh X server as the real message boxes: merging silkscreen layers after
// a CAD import, and components on both sides during an ODB++ import.
#include <BoxGrabber.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayerList.h>
#include <datainput/IImageInput.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/Dialog.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <string>

#include "ImportHost.h"
#include "cadimport/IctImageInputPara.h"
#include "cadimport/ImportFinish.h"

using importtest::CImportHost;

namespace {

const char* const kImportBoxShots[] = {"silkscreen", "sides"};
const char* const kImportBoxLanguages[] = {"en", "zh-CN", "zh-TW"};

void AskMerge() {
  CImportHost host;
  for (const char* pszName : {"SilkA", "SilkB"}) {
    ILayer* pLayer = host.Layers()->CreateLayer(LAYER_KIND_GRAPHIC);
    pLayer->SetName(pszName);
    pLayer->SetLayerType(LAYER_TYPE_SILKSCREEN_TOP);
  }
  importfinish::MergeSilkscreens(host.Layers(), host.GetCreateGraphicObj());
}

void AskSides() {
  CImportHost host;
  CIctImageInputPara para(&host, 1, 1);
  for (const char* pszName : {"Top", "Bot"}) {
    IImageInput* pImage = para.CreateIImageInput(nullptr);
    pImage->ApertureDefine_Circle(500, 10);
    POINT at = {0, 0};
    pImage->AddPad(&at, 10, 1);
    CString sName = pszName;
    CString sPath;
    para.CreateLayer(pImage, sName, sPath, 0, 1, "", "");
  }
  para.SetFeatureNet(0, 0, 3);
  CString sPart = "U1";
  CString sPin = "1";
  POINT at = {0, 0};
  para.AddPart(sPart, &at, 0, 1);
  para.AddPart_Foot(sPin, &at, 7);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(ImportBoxScreenshotChild, BoxesOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  vx::IPromptService* pScript = vx::SetPromptService(nullptr);
  AfxInstallQtPrompts();
  const LCID old = GetThreadLocale();
  vx::test::CBoxGrabber grabber;
  for (const char* pszLanguage : kImportBoxLanguages) {
    SetThreadLocale(vx::test::LanguageOf(pszLanguage));
    grabber.Next(vx::test::ShotPath(out, "silkscreen", pszLanguage));
    AskMerge();
    grabber.Next(vx::test::ShotPath(out, "sides", pszLanguage));
    AskSides();
  }
  SetThreadLocale(old);
  vx::SetPromptService(pScript);
  ASSERT_EQ(grabber.Texts().size(), 6u);
  EXPECT_EQ(grabber.Texts()[0], "There are many silkscreen layers, compose into one?");
  EXPECT_EQ(grabber.Texts()[1], "There are double side components, is it?");
  for (size_t i = 2; i < grabber.Texts().size(); ++i) EXPECT_TRUE(vx::test::HasChineseText(grabber.Texts()[i].c_str()));
  EXPECT_NE(grabber.Texts()[2], grabber.Texts()[4]) << "simplified and traditional texts differ";
}

TEST(ImportBoxScreenshot, QuestionsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("ImportBoxScreenshotChild.*", "fixturedesk-import-boxes", kImportBoxShots,
                              kImportBoxLanguages);
}

}  // namespace
