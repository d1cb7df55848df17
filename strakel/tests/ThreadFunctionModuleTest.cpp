// The worker-thread command base: one run at a time in the process, greyed and busy meanwhile;
// a run that throws ends alone, says so and leaves the board as its undo record describes it.
#include <RecordingHost.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/WorkerBusy.h>
#include <strakel/ThreadFunctionModule.h>
#include <strakel/UndoAddOrDeleteFeature.h>
#include <testing/PromptScript.h>
#include <ui/CmdTarget.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>
#include <testing/HangGuard.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

#include "NetTestHost.h"

namespace {

// A command whose run waits until the test opens its gate.
class CGatedCommand : public CThreadFunctionModule {
public:
  // Runs on the worker thread. The run is counted under the lock before waiting, and the wait
  // gives the lock up, so Runs and Open can be called meanwhile. Since the wait tests m_bOpen, a
  // gate opened before the run starts is not missed.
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
  // The worker uses the mutex, the condition and the flag of this object, so they may not be
  // destroyed while it runs. The gate is opened first, as otherwise a test that stopped early
  // would wait here for the whole time limit.
  ~CGatedCommand() override {
    Open();
    WaitIdle();
  }

  // Waits until the worker has returned; false only when it hangs.
  bool WaitIdle() {
    // Looks every 10 ms, up to the hang limit. Both the command's own flag and the one for the
    // whole process must be clear, because the next start depends on both.
    for (DWORD i = 0; i < vx::test::kHangGuardMs / 10 && (m_bDoing.load() != 0 || CWorkerBusy::IsBusy()); ++i) {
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
  // -1 means that Enable was not called at all, which a test can then tell from greyed (0) and
  // enabled (1).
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
  // The host only points to the view, which is a member of the fixture and so lasts as long as the
  // host does.
  void SetUp() override { m_host.m_pGraphicWnd = &m_view; }

  CRecordingGraphicWnd m_view;
  CRecordingHost m_host;
};

TEST_F(ThreadFunctionModuleTest, SecondStartWhileRunningChangesNothing) {
  CGatedCommand command;
  // A stop request left over from earlier is set on purpose. Starting the command has to clear it,
  // or the new run would see itself as already stopped.
  m_view.StopDoing(TRUE);
  command.OnCommand(&m_host);
  // The gate is still closed, so this start meets a running command. It is dropped and not queued,
  // as the single run counted below shows.
  command.OnCommand(&m_host);
  EXPECT_FALSE(m_view.IsStopDoing());

  CString sText = "untouched";
  EXPECT_NE(command.IsDoing(sText), 0);
  EXPECT_EQ(sText, "Gated work");
  EXPECT_EQ(EnabledState(command), 0);

  command.Open();
  ASSERT_TRUE(command.WaitIdle());
  EXPECT_EQ(command.Runs(), 1);
  // When idle, IsDoing returns 0 and leaves the text alone, so the caller's text must still be
  // there.
  sText = "untouched";
  EXPECT_EQ(command.IsDoing(sText), 0);
  EXPECT_EQ(sText, "untouched");
  EXPECT_EQ(EnabledState(command), 1);
}

TEST_F(ThreadFunctionModuleTest, OneWorkerRunsInTheProcessAtATime) {
  CGatedCommand first;
  CGatedCommand second;
  first.OnCommand(&m_host);
  // Refused because the first command holds the one worker slot of the process. The second is
  // greyed although it is not doing anything itself.
  second.OnCommand(&m_host);
  CString sText;
  EXPECT_EQ(second.IsDoing(sText), 0);
  EXPECT_EQ(EnabledState(second), 0);

  first.Open();
  ASSERT_TRUE(first.WaitIdle());
  // The refused start was not remembered, so the second command has to be started again. Its run
  // count of 1 at the end confirms this.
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
  // With the gate opened before the start, the worker runs straight through.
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

// Deletes the first pads of the logic layer under one undo record handed to the undo window,
// then fails as told.
class CFailingCommand : public CThreadFunctionModule {
public:
  CFailingCommand(ILogicLayer* pLogic, int nDeleted, std::function<void()> fail, const char* pszOwnText)
      : m_pLogic(pLogic), m_nDeleted(nDeleted), m_fail(std::move(fail)), m_sOwnText(pszOwnText) {}
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override {
    if (m_nDeleted > 0) {
      auto* pUndo = new CUndoAddOrDeleteFeature(CString("Delete pads"));
      for (int i = 0; i < m_nDeleted; ++i) {
        m_pLogic->GetPad(i)->SetDeleted(TRUE);
        pUndo->PushFeature(m_pLogic->GetPad(i));
      }
      // The record is handed over before the failure, so it outlives the exception and still
      // describes the pads already deleted. With nothing deleted no record is made.
      pInfo->GetUndoWnd()->Add(pUndo);
    }
    m_fail();
  }
  void GetDoingDescription(CString& sDescription) override { sDescription = "Failing work"; }
  // An empty own text stands for a command without its own message and gives the text of the base
  // class.
  void GetFailText(CString& sText) override {
    if (m_sOwnText.IsEmpty())
      CThreadFunctionModule::GetFailText(sText);
    else
      sText = m_sOwnText;
  }

private:
  ILogicLayer* m_pLogic;
  int m_nDeleted;
  std::function<void()> m_fail;
  CString m_sOwnText;
};

TEST(ThreadFunctionModuleFailure, ARunThatThrowsEndsAloneSaysSoAndKeepsItsUndo) {
  struct Case {
    const char* pszWhat;
    int nDeleted;
    std::function<void()> fail;
    const char* pszOwnText;
    const char* pszShown;
  };
  // The second case throws an int, which is not derived from std::exception, so the base has to
  // catch anything thrown and not just the standard types.
  const Case cases[] = {
      {"out of memory after its undo record", 2, [] { throw std::bad_alloc(); }, "", "Fail to do!"},
      {"anything thrown before a change", 0, [] { throw 7; }, "", "Fail to do!"},
      {"its own failure text", 1, [] { throw std::runtime_error("disk"); }, "Import failed", "Import failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    nettest::CNetTestHost host;
    auto* pLayer = static_cast<IPhysicLayer*>(host.GetGraphicData()->GetLayerList()->CreateLayer(0));
    ILogicLayer* pLogic = pLayer->AddLogicLayer();
    for (int i = 0; i < 3; ++i) pLogic->AddPad()->SetCenterAndDCode(POINT{1000 * i, 0}, 10);
    vx::test::Prompts().Reset();
    // The answer is queued before the start, since the worker may fail at any moment after it.
    vx::test::Prompts().ExpectMessage(IDOK);
    CFailingCommand command(pLogic, c.nDeleted, c.fail, c.pszOwnText);
    command.OnCommand(&host);
    // The failure message is shown through this thread's message loop, so the test has to pump
    // messages. Just sleeping would not let it appear.
    ASSERT_TRUE(AfxPumpMessagesUntil([] { return !vx::test::Prompts().GetShown().empty(); }, vx::test::kHangGuardMs));

    EXPECT_EQ(vx::test::Prompts().GetShown().back().sText, c.pszShown);
    // By the time the message is shown the slot must be free again, or no other command could
    // start.
    EXPECT_FALSE(CWorkerBusy::IsBusy());
    CString sText;
    EXPECT_EQ(command.IsDoing(sText), 0);
    EXPECT_EQ(EnabledState(command), 1) << "the command can run again";
    // Exactly the first nDeleted pads are gone: with 2, pads 0 and 1 are deleted and pad 2 stays.
    // The throw itself rolls nothing back.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pLogic->GetPad(i)->IsDeleted() != FALSE, i < c.nDeleted) << i;
    ASSERT_EQ(host.undo.records.size(), c.nDeleted > 0 ? 1u : 0u);
    // The record alone must be enough to bring the pads back, which the next loop checks for all
    // three.
    if (c.nDeleted > 0) host.undo.records[0]->Undo(&host);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(pLogic->GetPad(i)->IsDeleted()) << "undone " << i;
  }
  // The prompts are shared by the whole test program, so they are cleared for the tests that
  // follow.
  vx::test::Prompts().Reset();
}

}  // namespace
