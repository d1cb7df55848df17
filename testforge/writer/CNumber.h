// Numbers read from and printed into tester texts the same way whatever the user's locale: a
// value text's leading number as the C library reads it in the C locale.
#pragma once

#include <base/String.h>

/// The leading decimal number of the text, as atof reads it in the C locale (blanks and a sign
/// first); 0 when there is none. Overlong numbers give infinity, as atof does.
double AtofC(const char* pszText);
