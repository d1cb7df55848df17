// CReadBudget: the remark of a spent budget.
#include "reader/ReadBudget.h"

#include "res/InletResource.h"

CString CReadBudget::SpentRemark() {
  CString message;
  message.Format(InletString(IDS_BUDGET_SPENT), static_cast<unsigned long long>(kInputBudget));
  return message;
}
