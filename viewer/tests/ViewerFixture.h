// The viewer started as the program starts it, on a command line of the test's choosing, and
// viewer documents written through the OutputView command from boards the tests build.
#pragma once

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <corekit/IZoom.h>
#include <stagehand/SystemManager.h>
#include <testforge/OutputView.h>
#include <XvfbRun.h>
#include <testing/HangGuard.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/PinscopeApp.h"
#include "doc/PinscopeDoc.h"
#include "frame/MainFrame.h"
#include "view/PinscopeView.h"

namespace vwtest {

namespace fs = std::filesystem;

/// A fresh folder of the running test's own.
inline fs::path TempFolder(const char* pszName) {
  const auto dir = fs::temp_directory_path() / ("vexa-viewer-" + std::string(pszName) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

/// samples/ of the program folder, made when missing: the documents the tests write there for a
/// user to open are kept after the run.
inline fs::path SampleFolder() {
  const fs::path dir = fs::path(VX_PROGRAM_DIR) / "samples";
  fs::create_directories(dir);
  return dir;
}

inline std::vector<char> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::vector<char>& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Writes a viewer document of the board `build` makes, every layer ticked.
inline bool WriteDocument(const fs::path& path, const std::function<void(IIctGraphicData*)>& build,
                          const char* pszPassword = "", const char* pszCorpName = "") {
  CSystemManager host(GetICreateGraphicObj());
  build(dynamic_cast<IIctGraphicData*>(host.GetGraphicData()));
  CFunction_OutputView view;
  view.m_sPassword = pszPassword;
  view.m_sCorpName = pszCorpName;
  view.m_sWorkNo = "W-42";
  view.m_sDescription = "Fixture B12";
  CByteArray checks;
  for (int i = 0; i < host.GetGraphicData()->GetLayerList()->GetLayerCount(); ++i) checks.Add(1);
  return view.WriteViewFile(checks, path.c_str(), &host) != FALSE;
}

/// Runs the children matching pszFilter on Xvfb, which write their pictures into the folder
/// <stem>-shots: in $VX_SCREENSHOT_KEEP when it is set (kept), else in a temporary folder
/// (removed afterwards); checks that each of `pictures` was written.
inline void ExpectShotFolderOnXvfb(const char* pszFilter, const std::string& sStem,
                                   std::initializer_list<const char*> pictures) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  const char* pszKeep = std::getenv("VX_SCREENSHOT_KEEP");
  const fs::path run = pszKeep != nullptr ? fs::path(pszKeep) : TempFolder((sStem + "-run").c_str());
  const std::string folder = (run / (sStem + "-shots")).string();
  fs::remove_all(folder);
  ASSERT_EQ(vx::test::RunOnXvfb(pszFilter, folder), 0) << vx::test::ChildFailed(folder);
  for (const char* pszPicture : pictures) EXPECT_TRUE(fs::exists(folder + "/" + pszPicture)) << pszPicture;
  if (pszKeep == nullptr) fs::remove_all(run);
}

class ViewerFixture : public ::testing::Test {
protected:
  void SetUp() override {
    vx::test::Prompts().Reset();
    // Each test starts from the view's default draw settings, whatever an earlier one left in
    // the program folder's settings file (it is read whatever state the settings store is in).
    fs::remove(fs::path(VX_PROGRAM_DIR) / "Setting" / "View_Draws");
  }
  void TearDown() override { Stop(); }

  /// Runs InitInstance on the command line; TRUE when the viewer started.
  BOOL Start(std::vector<std::string> args) {
    args.insert(args.begin(), "Vexa-Pinscope");
    m_args = std::move(args);
    m_argv.clear();
    for (std::string& s : m_args) m_argv.push_back(s.data());
    m_argv.push_back(nullptr);
    int argc = static_cast<int>(m_args.size());
    AfxWinInit(argc, m_argv.data());
    m_pApp = std::make_unique<CPinscopeApp>();
    m_bStarted = m_pApp->InitInstance();
    Settle();
    return m_bStarted;
  }

  /// Closes the window as the user does and ends the program; its exit code.
  int Stop() {
    if (m_pApp == nullptr) return 0;
    if (m_pApp->m_pMainWnd != nullptr) m_pApp->m_pMainWnd->SendMessage(WM_CLOSE);
    Settle();
    const int nCode = m_pApp->ExitInstance();
    m_pApp.reset();
    return nCode;
  }

  /// Runs the program's message loop until the program ends, as the program does after its
  /// start; the exit code.
  int RunToExit() {
    const int nCode = m_pApp->Run();
    m_pApp.reset();
    return nCode;
  }

  /// RunToExit, the loop ended by the hang guard where it goes on, which fails the test naming
  /// what should have ended it.
  int RunToExitOrHang(const char* pszAfter) {
    bool bHung = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&bHung] {
      bHung = true;
      QCoreApplication::exit(1);
    });
    guard.start(static_cast<int>(vx::test::kHangGuardMs));
    const int nCode = RunToExit();
    EXPECT_FALSE(bHung) << "the message loop went on after " << pszAfter;
    return nCode;
  }

  static void Settle() {
    AfxPumpMessagesUntil([] { return false; }, 30);
  }

  CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(m_pApp->m_pMainWnd); }
  CPinscopeView* View() const { return dynamic_cast<CPinscopeView*>(Frame()->GetDlgItem(AFX_IDW_PANE_FIRST)); }
  CPinscopeDoc* Doc() const { return dynamic_cast<CPinscopeDoc*>(Frame()->GetActiveDocument()); }
  static ILayerList* Layers() { return TheSystemManager().GetGraphicData()->GetLayerList(); }

  /// Shows every layer's extent in the view, with a margin.
  void ShowAll() {
    RECT all = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int i = 0; i < Layers()->GetLayerCount(); ++i) {
      RECT box = {};
      if (!Layers()->GetLayer(i)->GetRect(&box, FALSE, nullptr, TRUE, TRUE)) continue;
      all = {std::min(all.left, box.left), std::min(all.top, box.top), std::max(all.right, box.right),
             std::max(all.bottom, box.bottom)};
    }
    const LONG nMargin = std::max(all.right - all.left, all.bottom - all.top) / 20;
    all = {all.left - nMargin, all.top - nMargin, all.right + nMargin, all.bottom + nMargin};
    View()->GetZoom()->SetViewRect(&all);
    View()->Invalidate(nullptr, FALSE);
    Settle();
  }

  std::unique_ptr<CPinscopeApp> m_pApp;
  BOOL m_bStarted = FALSE;

private:
  std::vector<std::string> m_args;
  std::vector<char*> m_argv;
};

}  // namespace vwtest
