// CEvent: a manual-reset or auto-reset event.
#pragma once

#include <base/SyncObject.h>

class CEventWaitable;

class PLATFORM_BASE_API CEvent : public CSyncObject {
public:
  // `initiallyOwn` starts it signalled. The name is not shared between processes.
  explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE, LPCTSTR name = nullptr,
                  LPSECURITY_ATTRIBUTES security = nullptr);

  BOOL SetEvent();
  BOOL ResetEvent();
  // Releases the threads waiting at this moment (one of them for an auto-reset event) and
  // leaves the event unsignalled.
  BOOL PulseEvent();
  BOOL Unlock() override { return TRUE; }

private:
  CEventWaitable& State() const;
};
