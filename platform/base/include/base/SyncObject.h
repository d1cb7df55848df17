// CSyncObject: the base of the synchronisation objects, and WaitForSingleObject on their
// handles (and on thread handles).
#pragma once

#include <base/WinTypes.h>

#include <memory>

#include "platform_baseExport.h"

#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu

class CWaitable;

// Waits up to `milliseconds` (INFINITE: for ever) for an event, mutex, semaphore or thread
// handle: WAIT_OBJECT_0 when it was signalled (and taken), WAIT_TIMEOUT, or WAIT_FAILED for a
// handle that is not (or no longer) valid.
PLATFORM_BASE_API DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

class PLATFORM_BASE_API CSyncObject {
public:
  virtual ~CSyncObject();
  CSyncObject(const CSyncObject&) = delete;
  CSyncObject& operator=(const CSyncObject&) = delete;

  // Takes the object, waiting up to `timeout` milliseconds; FALSE on timeout.
  virtual BOOL Lock(DWORD timeout = INFINITE);
  virtual BOOL Unlock() = 0;
  virtual BOOL Unlock(LONG count, LPLONG previous = nullptr);
  operator HANDLE() const { return m_hObject; }

  HANDLE m_hObject = nullptr;

protected:
  CSyncObject() = default;
  // Makes `waitable` this object's state; `withHandle` gives it a HANDLE for the wait calls.
  void Attach(std::shared_ptr<CWaitable> waitable, bool withHandle);

  std::shared_ptr<CWaitable> m_pWaitable;
};
