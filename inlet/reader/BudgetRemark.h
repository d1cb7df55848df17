// The remark of a photoplot reader whose read budget is spent.
#pragma once

#include <base/String.h>

/// "More than 8000000 features and points, reading stopped", in the user's language.
CString BudgetSpentRemark();
