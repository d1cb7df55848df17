// The progress of a pass over a list: the host's bar shown at 0, stepped once per hundredth of
// the items, and hidden again when the pass ends.
#pragma once

#include <IProgressBar.h>
#include <base/WinTypes.h>

class CHundredths {
public:
  CHundredths(IProgressBar* pBar, INT_PTR nItems) : m_pBar(pBar), m_nEvery(nItems / 100) {
    if (m_pBar == nullptr) return;
    m_pBar->Show(TRUE);
    m_pBar->SetPos(0);
  }
  ~CHundredths() {
    if (m_pBar != nullptr) m_pBar->Show(FALSE);
  }
  CHundredths(const CHundredths&) = delete;
  CHundredths& operator=(const CHundredths&) = delete;
  void Step() {
    if (++m_nCounter <= m_nEvery) return;
    if (m_pBar != nullptr) m_pBar->StepIt();
    m_nCounter = 0;
  }

private:
  IProgressBar* m_pBar;
  INT_PTR m_nEvery;
  INT_PTR m_nCounter = 0;
};
