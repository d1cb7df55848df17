// CWinThread and AfxBeginThread: worker threads on std::thread.
#pragma once

#include <base/SyncObject.h>

#include <memory>

#include "platform_baseExport.h"

typedef UINT (*AFX_THREADPROC)(LPVOID);

#define CREATE_SUSPENDED 0x00000004
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2

class CEventWaitable;

// A worker thread. m_hThread is signalled when the thread function returns; with m_bAutoDelete
// (the default) the object deletes itself then and its handle becomes invalid, so a caller that
// waits for the thread starts it with CREATE_SUSPENDED, clears m_bAutoDelete, calls
// ResumeThread, and deletes the object after the wait.
class PLATFORM_BASE_API CWinThread {
public:
  CWinThread(AFX_THREADPROC proc, LPVOID param);
  virtual ~CWinThread();
  CWinThread(const CWinThread&) = delete;
  CWinThread& operator=(const CWinThread&) = delete;

  // Starts the thread, or prepares it when `flags` holds CREATE_SUSPENDED. Stack size and
  // security are ignored.
  BOOL CreateThread(DWORD flags = 0, UINT stackSize = 0, LPSECURITY_ATTRIBUTES security = nullptr);
  // Starts a suspended thread; returns the previous suspend count (1, or 0 when running).
  DWORD ResumeThread();
  // Priorities are recorded only: all worker threads run at the normal priority.
  BOOL SetThreadPriority(int priority);
  int GetThreadPriority() const { return m_nPriority; }
  operator HANDLE() const { return m_hThread; }

  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;
  BOOL m_bAutoDelete = TRUE;

private:
  bool Start();

  AFX_THREADPROC m_pfnThreadProc;
  LPVOID m_pThreadParams;
  int m_nPriority = THREAD_PRIORITY_NORMAL;
  bool m_bSuspended = false;
  std::shared_ptr<CEventWaitable> m_pDone;
};

// Creates and starts a worker thread running proc(param); null when it cannot be started.
PLATFORM_BASE_API CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param,
                                             int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                                             DWORD flags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
