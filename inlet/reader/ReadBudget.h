// CReadBudget: what one photoplot file may still bring into the board, spent as the reader sends
// features and points. The first request that no longer fits spends the budget for good and
// gives the one remark the reader logs; every later request is refused without a word.
#pragma once

#include <base/String.h>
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
  /// Takes nAmount when it fits; otherwise spends the budget and, the first time, hands the
  /// remark to report (a callable taking a const CString&).
  template <class Report>
  bool Take(size_t nAmount, Report&& report) {
    if (m_bSpent) return false;
    if (nAmount <= m_nLeft) {
      m_nLeft -= nAmount;
      return true;
    }
    m_bSpent = true;
    report(SpentRemark());
    return false;
  }

private:
  static CString SpentRemark();

  size_t m_nLeft = kInputBudget;
  bool m_bSpent = false;
};
