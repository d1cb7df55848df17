// The worker-thread command base: one run at a time in the process, greyed and busy meanwhile.
#include <RecordingHost.h>
#include <corekit/WorkerBusy.h>
#include <strakel/ThreadFunctionModule.h>
#include <ui/CmdTarget.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A command whose run waits until the test opens its gate.
class CGatedCommand : public CThreadFunctionModule {
public:
  void OnThreadCommand(IFunctionModuleInfo*) override {
    std::unique_lock lock(m_mutex);
    ++m_nRuns;
    m_cvGate.wait(lock, [this] { return m_bOpen; });
  }
  void GetDoingDescription(CString& sDescription) override { sDescription = "Gated work"; }

  void Open() {
    std::lock_guard lock(m_mutex);
    m_bOpen = true;
    m_cvGate.notify_all();
  }
  int Runs() {
    std::lock_guard lock(m_mutex);
    return m_nRuns;
  }
  ~CGatedCommand() override {
    Open();
    WaitIdle();
  }

  // Waits until the worker has returned; false after ten seconds.
  bool WaitIdle() {
    for (int i = 0; i < 1000 && (m_bDoing.load() != 0 || CWorkerBusy::IsBusy()); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_bDoing.load() == 0 && !CWorkerBusy::IsBusy();
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_cvGate;
  bool m_bOpen = false;
  int m_nRuns = 0;
};

struct CEnableCmdUI : CCmdUI {
  int m_nEnabled = -1;
  void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
};

int EnabledState(CThreadFunctionModule& module) {
  CEnableCmdUI cmdUI;
  module.OnUpdateCommand(nullptr, &cmdUI);
  return cmdUI.m_nEnabled;
}

class ThreadFunctionModuleTest : public ::testing::Test {
protected:
  void SetUp() override { m_host.m_pGraphicWnd = &m_view; }

  CRecordingGraphicWnd m_view;
  CRecordingHost m_host;
};

TEST_F(ThreadFunctionModuleTest, SecondStartWhileRunningChangesNothing) {
  CGatedCommand command;
  m_view.StopDoing(TRUE);
  command.OnCommand(&m_host);
  command.OnCommand(&m_host);
  EXPECT_FALSE(m_view.IsStopDoing());

  CString sText = "untouched";
  EXPECT_NE(command.IsDoing(sText), 0);
  EXPECT_EQ(sText, "Gated work");
  EXPECT_EQ(EnabledState(command), 0);

  command.Open();
  ASSERT_TRUE(command.WaitIdle());
  EXPECT_EQ(command.Runs(), 1);
  sText = "untouched";
  EXPECT_EQ(command.IsDoing(sText), 0);
  EXPECT_EQ(sText, "untouched");
  EXPECT_EQ(EnabledState(command), 1);
}

TEST_F(ThreadFunctionModuleTest, OneWorkerRunsInTheProcessAtATime) {
  CGatedCommand first;
  CGatedCommand second;
  first.OnCommand(&m_host);
  second.OnCommand(&m_host);
  CString sText;
  EXPECT_EQ(second.IsDoing(sText), 0);
  EXPECT_EQ(EnabledState(second), 0);

  first.Open();
  ASSERT_TRUE(first.WaitIdle());
  second.OnCommand(&m_host);
  EXPECT_NE(second.IsDoing(sText), 0);
  second.Open();
  ASSERT_TRUE(second.WaitIdle());
  EXPECT_EQ(first.Runs(), 1);
  EXPECT_EQ(second.Runs(), 1);
}

TEST_F(ThreadFunctionModuleTest, RunsWithoutAViewAndReportsTheBaseStopTexts) {
  CRecordingHost bareHost;
  CGatedCommand command;
  command.Open();
  command.OnCommand(&bareHost);
  ASSERT_TRUE(command.WaitIdle());
  EXPECT_EQ(command.Runs(), 1);

  CString sCaption;
  CString sText;
  command.GetStopText(sCaption, sText);
  EXPECT_EQ(sCaption, "Error");
  EXPECT_EQ(sText, "User to stop");
}

}  // namespace
