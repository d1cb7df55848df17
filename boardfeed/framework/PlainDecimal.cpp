// Whole texts read as plain numbers: the scan must end where the text ends.
#include "framework/PlainDecimal.h"

bool ReadPlainDecimal(std::string_view s, double& dValue) {
  const char* pEnd = s.data() + s.size();
  double d = 0.0;
  const char* pStop = ScanPlainDecimal(s.data(), pEnd, d);
  if (pStop == nullptr || pStop != pEnd) return false;
  dValue = d;
  return true;
}

bool ReadPlainInt(std::string_view s, int& nValue) {
  const char* pEnd = s.data() + s.size();
  int n = 0;
  const char* pStop = ScanPlainInt(s.data(), pEnd, n);
  if (pStop == nullptr || pStop != pEnd) return false;
  nValue = n;
  return true;
}
