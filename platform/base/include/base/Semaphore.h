// CSemaphore: a counted lock.
#pragma once

#include <base/SyncObject.h>

class PLATFORM_BASE_API CSemaphore : public CSyncObject {
public:
  // The name is not shared between processes.
  explicit CSemaphore(LONG initialCount = 1, LONG maxCount = 1, LPCTSTR name = nullptr,
                      LPSECURITY_ATTRIBUTES security = nullptr);
  BOOL Unlock() override { return Unlock(1, nullptr); }
  // Gives back `count`; FALSE, changing nothing, when that would pass the maximum count.
  BOOL Unlock(LONG count, LPLONG previous = nullptr) override;
};
