// CSingleLock: scoped holding of one synchronisation object.
#include <base/SingleLock.h>

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock) : m_pObject(object) {
  if (initialLock) Lock();
}

CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock(DWORD timeout) {
  // A second Lock while held returns TRUE without locking the object again, so one Unlock is
  // enough to release it.
  if (!m_pObject || m_bAcquired) return m_bAcquired;
  m_bAcquired = m_pObject->Lock(timeout);
  return m_bAcquired;
}

BOOL CSingleLock::Unlock() {
  if (!m_pObject || !m_bAcquired) return TRUE;
  // A refused unlock leaves m_bAcquired set, so the destructor tries once more.
  m_bAcquired = !m_pObject->Unlock();
  return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG count, LPLONG previous) {
  if (!m_pObject || !m_bAcquired) return TRUE;
  m_bAcquired = !m_pObject->Unlock(count, previous);
  return !m_bAcquired;
}
