// The "Scan net" and "Delete overlapped PAD" dialogs as a person sees them, on an X server
// (Xvfb), grabbed into PNG files to look at.
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/ResourceScope.h>
#include <boardkeep/ILayerList.h>
#include <ui/ListBox.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "NetBoard.h"
#include "NetTestHost.h"
#include "netscan/DeleteOverlappedPadDlg.h"
#include "netscan/ScanNetDlg.h"
#include "res/StrakelResource.h"

namespace {

// Takes pictures of two modeless dialogs in a child process. The RunChild tests start this program
// again under Xvfb with a filter that picks one child test, and pass the picture's path in an
// environment variable. The child creates its dialog within the resource scope, fills it and hands
// it to GrabNetDialog, which shoots and then destroys it. The parent judges the exit code and the
// file.
void GrabNetDialog(CDialog& dlg, const char* out) {
  vx::test::ShowAndShootDialogIn(&dlg, out, "en");
  dlg.DestroyWindow();
}

VX_CHILD_TEST(NetDialogShotChild, ScanNet, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CResourceScope scope(StrakelResources());
  CScanNetDlg dlg;
  dlg.m_nPosition = 14;
  ASSERT_TRUE(dlg.Create(IDD_SCAN_NET, nullptr));
  GrabNetDialog(dlg, out);
}

VX_CHILD_TEST(NetDialogShotChild, DeleteOverlappedPad, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CResourceScope scope(StrakelResources());
  nettest::CNetTestHost host;
  nettest::CNetBoard board(host.m_pData);
  board.AddGraphic(LAYER_TYPE_TOP, "Top copper");
  board.AddGraphic(LAYER_TYPE_BOTTOM, "Bottom copper");
  board.AddDrill(0, 0, 1000);
  board.AddGraphic(LAYER_TYPE_SOLDERMASK_TOP, "Top mask");
  CDeleteOverlappedPadDlg dlg;
  dlg.m_pLayerList = host.m_pData->GetLayerList();
  dlg.m_fTolerance = 1.0;
  ASSERT_TRUE(dlg.Create(IDD_DELETE_OVERLAPPED_PAD, nullptr));
  // Possible only after Create, as the list box does not exist before it.
  dynamic_cast<CCheckListBox*>(dlg.GetDlgItem(IDC_OVERLAP_LAYERS))->SetCheck(0, BST_CHECKED);
  GrabNetDialog(dlg, out);
}

void RunChild(const char* pszFilter, const char* pszStem) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath(pszStem, bKeep);
  // The filter must match a child test's full name, and a nonzero exit code fails here with the
  // child's log.
  ASSERT_EQ(vx::test::RunOnXvfb(pszFilter, path), 0) << vx::test::ChildFailed(path);
  ASSERT_TRUE(std::filesystem::exists(path));
  // A size check only; it rules out an empty or cut-off file, not a wrong picture.
  EXPECT_GT(std::filesystem::file_size(path), 500u);
  // The log is written beside the picture and goes with it unless the caller's pictures are to be
  // kept.
  if (!bKeep) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".log");
  }
}

TEST(NetDialogShot, ScanNetUnderXvfb) {
  RunChild("NetDialogShotChild.ScanNet", "vexa-scan-net");
}

TEST(NetDialogShot, DeleteOverlappedPadUnderXvfb) {
  RunChild("NetDialogShotChild.DeleteOverlappedPad", "vexa-delete-overlapped");
}

}  // namespace
