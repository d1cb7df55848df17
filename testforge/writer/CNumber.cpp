// The C-locale reading of a value text's leading number.
#include "CNumber.h"

#include <locale.h>
#include <stdlib.h>

double AtofC(const char* pszText) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(pszText, nullptr, cLocale);
}
