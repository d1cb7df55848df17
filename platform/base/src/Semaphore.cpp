// CSemaphore on a counting waitable.
#include <base/Semaphore.h>

#include "Waitable.h"

CSemaphore::CSemaphore(LONG initialCount, LONG maxCount, LPCTSTR, LPSECURITY_ATTRIBUTES) {
  // The maximum is settled first because the initial count is then cut to it: (5, 0) becomes an
  // initial count of 1 and a maximum of 1.
  if (maxCount < 1) maxCount = 1;
  if (initialCount < 0) initialCount = 0;
  if (initialCount > maxCount) initialCount = maxCount;
  Attach(std::make_shared<CSemaphoreWaitable>(initialCount, maxCount), true);
}

BOOL CSemaphore::Unlock(LONG count, LPLONG previous) {
  return static_cast<CSemaphoreWaitable&>(*m_pWaitable).Release(count, previous);
}
