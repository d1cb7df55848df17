// CWinThread and AfxBeginThread: a detached std::thread per worker, its end signalled on a
// manual-reset event that m_hThread names.
#include <base/WinThread.h>

#include <base/Thread.h>

#include "Waitable.h"

#include <future>
#include <system_error>
#include <thread>

CWinThread::CWinThread(AFX_THREADPROC proc, LPVOID param)
    : m_pfnThreadProc(proc), m_pThreadParams(param), m_pDone(std::make_shared<CEventWaitable>(true, false)) {
  m_hThread = CWaitable::Register(m_pDone);
}

CWinThread::~CWinThread() { CWaitable::Unregister(m_hThread); }

BOOL CWinThread::CreateThread(DWORD flags, UINT, LPSECURITY_ATTRIBUTES) {
  if (flags & CREATE_SUSPENDED) {
    m_bSuspended = true;
    return TRUE;
  }
  return Start();
}

DWORD CWinThread::ResumeThread() {
  if (!m_bSuspended) return 0;
  m_bSuspended = false;
  return Start() ? 1 : static_cast<DWORD>(-1);
}

BOOL CWinThread::SetThreadPriority(int priority) {
  m_nPriority = priority;
  return TRUE;
}

bool CWinThread::Start() {
  std::promise<void> started;
  std::future<void> running = started.get_future();
  const AFX_THREADPROC proc = m_pfnThreadProc;
  const LPVOID param = m_pThreadParams;
  const std::shared_ptr<CEventWaitable> done = m_pDone;
  try {
    // The object may be deleted by the thread as soon as `started` is set: nothing below
    // touches it after that but the thread itself.
    std::thread([this, proc, param, done, started = std::move(started)]() mutable {
      m_nThreadID = GetCurrentThreadId();
      started.set_value();
      proc(param);
      const bool autoDelete = m_bAutoDelete;
      done->Set();
      if (autoDelete) delete this;
    }).detach();
  } catch (const std::system_error&) {
    return false;
  }
  running.wait();
  return true;
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority, UINT stackSize, DWORD flags,
                           LPSECURITY_ATTRIBUTES security) {
  if (!proc) return nullptr;
  auto* thread = new CWinThread(proc, param);
  thread->SetThreadPriority(priority);
  if (!thread->CreateThread(flags, stackSize, security)) {
    delete thread;
    return nullptr;
  }
  return thread;
}
