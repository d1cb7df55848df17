// Checked numbers of list-file atoms.
#include "framework/AtomValues.h"
#include <corekit/NumberScan.h>

#include "framework/CadReader.h"
#include "framework/PlainDecimal.h"

#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <cerrno>
#include <cstdlib>

namespace {

constexpr int kExactDigits = 15;

// A plain integer of at most kExactDigits digits, optionally signed, is exact as a double, so
// it can be read without strtod and give the very same value (a signed zero included).
bool PlainInteger(const CString& sAtom, double& dValue) {
  const char* p = sAtom.GetString();
  const bool bNegative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long long nValue = 0;
  int nDigits = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (++nDigits > kExactDigits) return false;
    nValue = nValue * 10 + (*p - '0');
  }
  if (nDigits == 0 || *p != '\0') return false;
  dValue = bNegative ? -static_cast<double>(nValue) : static_cast<double>(nValue);
  return true;
}

}  // namespace

double AtomReal(const CString& sAtom) {
  double dValue = 0.0;
  if (ReadPlainDecimal(sAtom.str(), dValue)) return dValue;
  return CNumberScan::Double(sAtom.str(), dValue) == NUMBER_OK ? dValue : NAN;
}

bool RoundToLong(double x, LONG& n) {
  if (!FitsLong(x)) return false;
  n = IMath::Long(x);
  return true;
}

bool AtomInt(const CString& sAtom, int& n) {
  // The common plain integer needs no strtoll: its value fits a double exactly, and an int
  // when within int's range.
  double dValue = 0.0;
  if (PlainInteger(sAtom, dValue)) {
    if (!InLongRange(static_cast<int64_t>(dValue))) return false;
    n = static_cast<int>(dValue);
    return true;
  }
  return CNumberScan::Int(sAtom.str(), n) == NUMBER_OK;
}

void ReportValueOutOfRange(CCadReader& reader, const CString& sAtom) {
  reader.ReportOutOfRange(sAtom, reader.GetLineNumber());
}
