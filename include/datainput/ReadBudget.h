// CReadBudget: what one imported file may still bring into the board, spent as the reader makes
// features, points, pins, parts and nets. The first request that no longer fits spends the
// budget for good and calls the reader's report once, which words the remark in its own
// library's language; every later request is refused without a word. The photoplot and the CAD
// readers keep one each, of kInputBudget.
#pragma once

#include <datainput/InputBudget.h>

#include <cstddef>

class CReadBudget {
public:
  /// A whole budget, as a new file starts.
  void Reset(size_t nLeft = kInputBudget) {
    m_nLeft = nLeft;
    m_bSpent = false;
  }
  bool IsSpent() const { return m_bSpent; }
  /// Takes nAmount when it fits; otherwise spends the budget and, the first time, calls report
  /// (a callable taking nothing).
  template <class Report>
  bool Take(size_t nAmount, Report&& report) {
    if (m_bSpent) return false;
    if (nAmount <= m_nLeft) {
      m_nLeft -= nAmount;
      return true;
    }
    m_bSpent = true;
    report();
    return false;
  }

private:
  size_t m_nLeft = kInputBudget;
  bool m_bSpent = false;
};
