// CMutex on a recursive owner-tracking waitable.
#include <base/Mutex.h>

#include "Waitable.h"

CMutex::CMutex(BOOL initiallyOwn, LPCTSTR, LPSECURITY_ATTRIBUTES) {
  Attach(std::make_shared<CMutexWaitable>(initiallyOwn != FALSE), true);
}

BOOL CMutex::Unlock() { return static_cast<CMutexWaitable&>(*m_pWaitable).Release(); }
