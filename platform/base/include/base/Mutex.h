// CMutex: a lock owned by one thread at a time, which that thread may take again (recursively).
#pragma once

#include <base/SyncObject.h>

class PLATFORM_BASE_API CMutex : public CSyncObject {
public:
  // The name is not shared between processes.
  explicit CMutex(BOOL initiallyOwn = FALSE, LPCTSTR name = nullptr, LPSECURITY_ATTRIBUTES security = nullptr);
  // FALSE when the calling thread does not own it.
  BOOL Unlock() override;
};
