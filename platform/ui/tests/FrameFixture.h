// The fixture of the sample frame's tests: the frame's resources, a clean stored layout, the
// sample application, and the prompt script checked at the end.
#pragma once

#include "SampleFrame.h"

#include <base/Registry.h>
#include <base/ResourceScope.h>
#include <testing/PromptScript.h>
#include <ui/CommandLineInfo.h>

#include <gtest/gtest.h>

namespace sample {

class FrameFixture : public ::testing::Test {
protected:
  void SetUp() override {
    vx::test::Prompts().Reset();
    ClearSettings();
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\Vexa-Test\\Sample\\Recent File List");
    m_app.Init();
  }

  void TearDown() override {
    vx::test::Prompts().CheckAllUsed();
    Stop();
  }

  /// Processes a command line (an empty one makes a new document); the frame, or null.
  CSampleFrame* Start(const char* path = nullptr) {
    CCommandLineInfo info;
    if (path != nullptr)
      info.ParseParam(path, FALSE, TRUE);
    if (!m_app.ProcessShellCommand(info))
      return nullptr;
    Settle();
    return m_app.Frame();
  }

  /// Closes the main window as the user does; TRUE when it went.
  bool Close() {
    if (m_app.m_pMainWnd != nullptr)
      m_app.m_pMainWnd->SendMessage(WM_CLOSE);
    Settle();
    return m_app.m_pMainWnd == nullptr;
  }

  void Stop() {
    vx::test::Prompts().Reset();
    vx::test::Prompts().ExpectMessage(IDNO);
    Close();
    vx::test::Prompts().Reset();
  }

  static void Settle() { AfxPumpMessagesUntil([] { return false; }, 30); }

  /// Deletes the layout tree below the application's key + "\Settings".
  static void ClearSettings() {
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\Vexa-Test\\Sample\\Settings\\Frame");
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\Vexa-Test\\Sample\\Settings");
  }

  CResourceScope m_scope{FrameResources()};
  CSampleApp m_app;
};

}  // namespace sample
