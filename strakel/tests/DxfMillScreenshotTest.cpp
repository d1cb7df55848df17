// The DXF and mill output dialogs: captions in each language, and screenshots of "Output DXF",
// "Output MILL" and "Output attached layer" on a fresh X server.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPhysicLayer.h>
#include <gtest/gtest.h>
#include <strakel/Function_OutputDXF.h>
#include <strakel/Function_OutputMill.h>
#include <testing/PromptScript.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DrillOutputHost.h"
#include "output/OutputDXFDlg.h"
#include "output/OutputMillDlg.h"
#include "res/DxfMillResource.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace fs = std::filesystem;

namespace {

// Covers the dialogs from two sides. The caption test opens them directly under three thread
// locales, while the Xvfb test runs the child test as a separate run and then looks for the images
// the child saved. The child opens its dialogs through the command functions, over the five layers
// that AddBoardLayers puts in the host's list. Each script has to be queued with ExpectDialog
// before the call that brings its dialog up. The layers' order matters, since the child picks rows
// and one mill layer by index.
void AddBoardLayers(drilltest::CDrillOutputHost& host) {
  ILayerList* pList = host.m_pData->GetLayerList();
  for (const char* pszName : {"TOP.GBR", "BOTTOM.GBR", "SILK_TOP.GBR"}) {
    IPhysicLayer* pLayer = host.m_pFactory->CreatePhysicLayer();
    pLayer->SetName(pszName);
    pList->AddLayer(pLayer);
  }
  for (const char* pszName : {"Rout top", "Rout bottom"}) {
    IMillLayer* pLayer = host.m_pFactory->CreateMillLayer();
    pLayer->SetName(pszName);
    pList->AddLayer(pLayer);
  }
}

TEST(DxfMillDialogTest, CaptionsInEachLanguage) {
  const struct {
    LANGID lang;
    const char* pszDxf;
    const char* pszMill;
    const char* pszAttached;
  } cases[] = {{vx::kLangEnglish, "Output DXF", "Output MILL", "Output attached layer"},
               {vx::kLangSimplifiedChinese, "输出 DXF", "输出铣削", "输出附加层"},
               {vx::kLangTraditionalChinese, "輸出 DXF", "輸出銑削", "輸出附加層"}};
  // The thread locale outlives the test, so it is kept here and put back after the loop; otherwise
  // later tests in the same process would run in the last language.
  const LCID old = GetThreadLocale();
  for (const auto& c : cases) {
    SetThreadLocale(c.lang);
    for (const auto& [nId, pszCaption] : {std::pair{IDD_OUTPUT_DXF, c.pszDxf}, std::pair{IDD_OUTPUT_MILL, c.pszMill},
                                          std::pair{IDD_OUTPUT_ATTACHED_LAYER, c.pszAttached}}) {
      // The lambda holds its own copy of the caption because it runs during DoModal, when this
      // inner loop and its pszCaption are gone.
      Prompts().ExpectDialog(nId, DriveDialog([sCaption = std::string(pszCaption)](CDialogDriver& d) {
                               CString sShown;
                               d.Dialog()->GetWindowText(sShown);
                               EXPECT_STREQ(sShown, sCaption.c_str());
                               d.Press(IDCANCEL);
                             }));
    }
    // The dialogs open in the order in which their scripts were queued: DXF, mill, attached layer.
    COutputDXFDlg dxf;
    dxf.DoModal();
    COutputMillDlg mill;
    mill.DoModal();
    CAttachedLayerDlg attached;
    attached.DoModal();
  }
  SetThreadLocale(old);
  // A script left over here means that one of the nine dialogs did not come up.
  Prompts().CheckAllUsed();
}

void GrabTo(CDialogDriver& d, const std::string& path) {
  vx::test::ShowAndShootDialogIn(d.Dialog(), path, "en");
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(DxfMillScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  // This is the path prefix the parent hands to RunOnXvfb; the suffixes added below must stay the
  // same as those the parent looks for.
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  drilltest::CDrillOutputHost host;
  AddBoardLayers(host);
  host.m_pData->SetJobName("/tmp/job");
  Prompts().ExpectDialog(IDD_OUTPUT_DXF, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_DXF_PATH, "/tmp/job/board.dxf");
                           d.As<COutputDXFDlg>()->m_listLayers.SetCheck(0, BST_CHECKED);
                           d.As<COutputDXFDlg>()->m_listLayers.SetCheck(2, BST_CHECKED);
                           d.Choose(IDC_DXF_UNIT, 1);
                           GrabTo(d, std::string(out) + "-dxf.png");
                           d.Press(IDCANCEL);
                         }));
  CFunction_OutputDXF dxf;
  dxf.OnCommand(&host);
  Prompts().ExpectDialog(IDD_OUTPUT_MILL, DriveDialog([&](CDialogDriver& d) {
                           d.As<COutputMillDlg>()->m_listLayers.SetCheck(0, TRUE);
                           d.Choose(IDC_FILE_FORMAT, 0);
                           GrabTo(d, std::string(out) + "-mill.png");
                           d.Press(IDCANCEL);
                         }));
  CFunction_OutputMill mill;
  mill.OnCommand(&host);
  Prompts().ExpectDialog(IDD_OUTPUT_ATTACHED_LAYER, DriveDialog([&](CDialogDriver& d) {
                           d.As<CAttachedLayerDlg>()->m_listLayers.SetCheck(1, BST_CHECKED);
                           GrabTo(d, std::string(out) + "-attached.png");
                           d.Press(IDCANCEL);
                         }));
  // The third dialog is reached by calling OutputLayer directly, not through OnCommand, so the
  // host and the file format are set by hand first.
  mill.AttachHost(&host);
  mill.m_nFileFormat = 1;
  ILayerList* pList = host.m_pData->GetLayerList();
  // Index 3 is "Rout top", behind the three graphic layers at 0 to 2. The cast is unchecked, so a
  // graphic layer added in AddBoardLayers must move this index too.
  auto* pRout = static_cast<IMillLayer*>(pList->GetLayer(3));
  CString sFile = (std::filesystem::temp_directory_path() / "dxfmill-shot.dxf").c_str();
  mill.OutputLayer(pRout, sFile, nullptr);
}

TEST(DxfMillScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("strakel-dxf-mill-output", bKeep);
  // The filter names the child's suite as text and must follow any renaming of it.
  ASSERT_EQ(vx::test::RunOnXvfb("DxfMillScreenshotChild.*", path), 0) << vx::test::ChildFailed(path);
  for (const char* pszShot : {"-dxf.png", "-mill.png", "-attached.png"}) {
    const std::string shot = path + pszShot;
    // Existence is asserted first because file_size throws on a missing file.
    ASSERT_TRUE(fs::exists(shot)) << shot;
    EXPECT_GT(fs::file_size(shot), 1000u) << shot;
    if (!bKeep) fs::remove(shot);
  }
  // A failed ASSERT above returns before this line, so the log stays on disk for whoever looks
  // into the failure.
  if (!bKeep) fs::remove(path + ".log");
}

}  // namespace
