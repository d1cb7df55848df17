// CStepProgress: the progress rule of the marking operations: with N items to walk and a number
// of steps, the bar starts at 0 when the steps are 100, and steps once every N / steps items.
#pragma once

#include <IProgressBar.h>

class CStepProgress {
public:
  CStepProgress(IProgressBar* pBar, int nItems, int nSteps)
      : m_pBar(nSteps > 0 ? pBar : nullptr), m_nEvery(nSteps > 0 ? nItems / nSteps : 0) {
    if (m_pBar != nullptr && nSteps == 100) m_pBar->SetPos(0);
  }

  /// One item walked.
  void Step() {
    if (m_pBar == nullptr || ++m_nCounter <= m_nEvery) return;
    m_nCounter = 0;
    m_pBar->StepIt();
  }

private:
  IProgressBar* m_pBar;
  int m_nEvery;
  int m_nCounter = 0;
};
