// CSyncObject and WaitForSingleObject.
#include <base/SyncObject.h>

#include "Waitable.h"

// Ties a shared waitable to an optional table handle, so that a wait can go through the object or
// the handle.
CSyncObject::~CSyncObject() {
  if (m_hObject) CWaitable::Unregister(m_hObject);
}

void CSyncObject::Attach(std::shared_ptr<CWaitable> waitable, bool withHandle) {
  m_pWaitable = std::move(waitable);
  if (withHandle) m_hObject = CWaitable::Register(m_pWaitable);
}

BOOL CSyncObject::Lock(DWORD timeout) {
  return m_pWaitable && m_pWaitable->Wait(timeout);
}

BOOL CSyncObject::Unlock(LONG, LPLONG) { return TRUE; }

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  // This shared pointer keeps the object alive through the wait, even if its handle is
  // unregistered meanwhile.
  const std::shared_ptr<CWaitable> waitable = CWaitable::Find(handle);
  if (!waitable) return WAIT_FAILED;
  return waitable->Wait(milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}
