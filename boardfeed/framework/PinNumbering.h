// SortPinNames: pin numbers for the named pins of one component, so that they sort as an
// engineer expects: numeric names by value, ball-grid names row by row, and the fixed
// conventions of polarised and three-terminal parts.
#pragma once

#include <base/Array.h>
#include <base/WinTypes.h>

/// pNumbers[i] becomes the number of name i. TRUE when a rule produced the numbers; FALSE when
/// none applied, with 1 to n in input order.
BOOL SortPinNames(CStringArray* pNames, int* pNumbers);
