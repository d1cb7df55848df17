// CEvent on an event waitable.
#include <base/Event.h>

#include "Waitable.h"

// Wraps a CEventWaitable built from the two flags, ignoring the name and security attributes;
// setting, resetting and pulsing are forwarded to it and then report TRUE.
CEvent::CEvent(BOOL initiallyOwn, BOOL manualReset, LPCTSTR, LPSECURITY_ATTRIBUTES) {
  Attach(std::make_shared<CEventWaitable>(manualReset != FALSE, initiallyOwn != FALSE), true);
}

CEventWaitable& CEvent::State() const { return static_cast<CEventWaitable&>(*m_pWaitable); }

BOOL CEvent::SetEvent() {
  State().Set();
  return TRUE;
}

BOOL CEvent::ResetEvent() {
  State().Reset();
  return TRUE;
}

BOOL CEvent::PulseEvent() {
  State().Pulse();
  return TRUE;
}
