// CCriticalSection: a recursive lock within the process; it has no handle to wait on.
#pragma once

#include <base/SyncObject.h>

class PLATFORM_BASE_API CCriticalSection : public CSyncObject {
public:
  CCriticalSection();
  // FALSE when the calling thread does not hold it.
  BOOL Unlock() override;
};
