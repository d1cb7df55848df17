// The remark of a spent read budget.
#include "reader/BudgetRemark.h"

#include <datainput/InputBudget.h>

#include "res/InletResource.h"

CString BudgetSpentRemark() {
  CString message;
  message.Format(InletString(IDS_BUDGET_SPENT), static_cast<unsigned long long>(kInputBudget));
  return message;
}
