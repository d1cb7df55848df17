// "Compare net" and "Add Layer" in each language: their captions, and screenshots on a fresh X
// server in English, simplified and traditional Chinese, filled in as a person would.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/BoardkeepTypes.h>
#include <gtest/gtest.h>
#include <strakel/Function_CompareNet.h>
#include <strakel/SmallLayerCommands.h>
#include <testing/PromptScript.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "NetBoard.h"
#include "NetTestHost.h"
#include "res/NetLayerResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace fs = std::filesystem;

namespace {

// Runs two modal dialogs once per row of this language table, by setting the thread locale and
// then calling the command that opens the dialog. Scripted answers, queued before each command,
// act inside the dialog and leave it with Cancel. One test compares captions in process; the other
// starts a child on a virtual X server, which fills in the dialogs and saves pictures whose names
// the parent rebuilds from the same suffixes. Both loops put the old locale back at the end.
const struct {
  LANGID lang;
  const char* pszShot;  ///< the language as the screenshot check names it
  // Keeps the file names apart where pszShot is "zh" for both Chinese rows.
  const char* pszFile;
  const char* pszCompare;
  const char* pszAdd;
} kNetLayerLanguages[] = {{vx::kLangEnglish, "en", "en", "Compare net", "Add Layer"},
                          {vx::kLangSimplifiedChinese, "zh", "sc", "比较网络", "增加层"},
                          {vx::kLangTraditionalChinese, "zh", "tc", "比較網路", "增加層"}};

CString Caption(CDialogDriver& d) {
  CString sCaption;
  d.Dialog()->GetWindowText(sCaption);
  return sCaption;
}

// A board with its outer layers, a drill layer and the two test layers of a netlist.
void MakeBoard(nettest::CNetTestHost& host) {
  nettest::CNetBoard board(host.m_pData);
  board.AddGraphic(LAYER_TYPE_TOP, "Top");
  board.AddGraphic(LAYER_TYPE_BOTTOM, "Bottom");
  board.AddDrill(0, 1, 1000);
  ILayerList* pLayers = host.m_pData->GetLayerList();
  pLayers->CreateLayer(LAYER_KIND_TEST)->SetName("Top_Test");
  pLayers->CreateLayer(LAYER_KIND_TEST)->SetName("Bot_Test");
}

TEST(NetLayerDialogTest, CaptionsInEachLanguage) {
  // The locale belongs to the thread and would carry over into later tests, so it is saved here
  // and restored after the loop.
  const LCID old = GetThreadLocale();
  nettest::CNetTestHost host;
  for (const auto& c : kNetLayerLanguages) {
    SetThreadLocale(c.lang);
    Prompts().ExpectDialog(IDD_COMPARE_NET, DriveDialog([&](CDialogDriver& d) {
                             EXPECT_STREQ(Caption(d), c.pszCompare);
                             // Cancel closes the modal dialog so that the command can return;
                             // without it the loop would not go on.
                             d.Press(IDCANCEL);
                           }));
    Prompts().ExpectDialog(IDD_ADD_LAYER, DriveDialog([&](CDialogDriver& d) {
                             EXPECT_STREQ(Caption(d), c.pszAdd);
                             d.Press(IDCANCEL);
                           }));
    CFunction_CompareNet compare;
    compare.OnThreadCommand(&host);
    CFunction_AddLayer add;
    add.OnCommand(&host);
  }
  SetThreadLocale(old);
  // The caption checks sit inside the scripts, so a dialog that never opened would check nothing;
  // this makes such a leftover script fail.
  Prompts().CheckAllUsed();
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(NetLayerDialogScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  // A string, since the path is only a stem here and each picture appends its dialog and language.
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  nettest::CNetTestHost host;
  // The lists and combo boxes need layers to show; the caption test above does without a board.
  MakeBoard(host);
  const LCID old = GetThreadLocale();
  for (const auto& c : kNetLayerLanguages) {
    SetThreadLocale(c.lang);
    Prompts().ExpectDialog(IDD_COMPARE_NET, DriveDialog([&](CDialogDriver& d) {
                             // The boxes are ticked and the path typed before the shot, so the
                             // picture shows the dialog in use; Cancel then leaves without a
                             // comparison.
                             d.Check(IDC_COMPARE_REFER_NAME);
                             d.Check(IDC_COMPARE_SAVE_REPORT);
                             d.Type(IDC_COMPARE_REPORT_PATH, "/jobs/boardA/compare.htm");
                             vx::test::ShowAndShootDialogIn(d.Dialog(), out + "-compare-" + c.pszFile + ".png",
                                                            c.pszShot);
                             d.Press(IDCANCEL);
                           }));
    CFunction_CompareNet compare;
    compare.OnThreadCommand(&host);
    Prompts().ExpectDialog(IDD_ADD_LAYER, DriveDialog([&](CDialogDriver& d) {
                             d.Press(IDC_ADD_LAYER_COPY);
                             d.Press(IDC_ADD_LAYER_DRILL);
                             // Picks the layer by the name that AddDrill gives it, so the two have
                             // to stay the same.
                             d.Choose(IDC_ADD_LAYER_COPY_COMBO, "Drill");
                             d.Type(IDC_ADD_LAYER_NAME, "Drill copy");
                             vx::test::ShowAndShootDialogIn(d.Dialog(), out + "-add-" + c.pszFile + ".png", c.pszShot);
                             d.Press(IDCANCEL);
                           }));
    CFunction_AddLayer add;
    add.OnCommand(&host);
  }
  SetThreadLocale(old);
}

TEST(NetLayerDialogScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("strakel-net-layer-dialogs", bKeep);
  // The pattern runs the child test alone, and the path handed over is the stem of its pictures.
  ASSERT_EQ(vx::test::RunOnXvfb("NetLayerDialogScreenshotChild.*", path), 0) << vx::test::ChildFailed(path);
  // Two dialogs in three languages make six files. The infixes and language codes must match those
  // the child builds, or a picture is looked for under a name that was not written.
  for (const char* pszDialog : {"-compare-", "-add-"})
    for (const char* pszLanguage : {"en", "sc", "tc"}) {
      const std::string shot = path + pszDialog + pszLanguage + ".png";
      EXPECT_FALSE(vx::test::CShot(shot).IsEmpty()) << shot;
      if (!bKeep) fs::remove(shot);
    }
  // The log goes last, after the pictures, and stays with them when they are kept.
  if (!bKeep) fs::remove(path + ".log");
}

}  // namespace
