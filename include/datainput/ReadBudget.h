// CReadBudget: what one imported file may still bring into the board, spent as the reader makes
// features, points, pins, parts and nets, or ahead as it reads a record that expands into many
// (a repeat, a shape placed again). The first request that no longer fits spends the budget for
// good and calls the reader's report once, which words the remark in its own library's language;
// every later request is refused without a word, and the reader refuses the file. The photoplot,
// drill, ODB++ and CAD readers keep one each, of kInputBudget.
#pragma once

#include <datainput/InputBudget.h>

#include <cstddef>

class CReadBudget {
public:
  /// A whole budget, as a new file starts.
  void Reset(size_t nLeft = kInputBudget) {
    m_nLeft = nLeft;
    m_nPrepaid = 0;
    m_bSpent = false;
  }
  bool IsSpent() const { return m_bSpent; }
  /// Takes nAmount when it fits, from what Prepay charged first; otherwise spends the budget
  /// and, the first time, calls report (a callable taking nothing).
  template <class Report>
  bool Take(size_t nAmount, Report&& report) {
    if (m_bSpent) return false;
    const size_t nPaid = nAmount < m_nPrepaid ? nAmount : m_nPrepaid;
    m_nPrepaid -= nPaid;
    return Charge(nAmount - nPaid, report);
  }
  /// Takes nAmount ahead, as a record that expands into that many items is read, so that a
  /// file asking for too much is refused where it asks; the items' own Take is then paid from
  /// it. Refused as Take is.
  template <class Report>
  bool Prepay(size_t nAmount, Report&& report) {
    if (m_bSpent || !Charge(nAmount, report)) return false;
    m_nPrepaid += nAmount;
    return true;
  }

private:
  template <class Report>
  bool Charge(size_t nAmount, Report&& report) {
    if (nAmount <= m_nLeft) {
      m_nLeft -= nAmount;
      return true;
    }
    m_bSpent = true;
    report();
    return false;
  }

  size_t m_nLeft = kInputBudget;
  size_t m_nPrepaid = 0;
  bool m_bSpent = false;
};
