// CSingleLock: holds one synchronisation object for a scope and lets it go on destruction.
#pragma once

#include <base/SyncObject.h>

class PLATFORM_BASE_API CSingleLock {
public:
  explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE);
  ~CSingleLock();
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;

  BOOL Lock(DWORD timeout = INFINITE);
  BOOL Unlock();
  BOOL Unlock(LONG count, LPLONG previous = nullptr);
  BOOL IsLocked() const { return m_bAcquired; }

private:
  CSyncObject* m_pObject;
  BOOL m_bAcquired = FALSE;
};
