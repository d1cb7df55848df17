// CCriticalSection: the mutex waitable without a handle.
#include <base/CriticalSection.h>

#include "Waitable.h"

CCriticalSection::CCriticalSection() { Attach(std::make_shared<CMutexWaitable>(false), false); }

BOOL CCriticalSection::Unlock() { return static_cast<CMutexWaitable&>(*m_pWaitable).Release(); }
