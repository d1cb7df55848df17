// Texts, percentages and pin lists of the testability report.
#include "testability/ReportText.h"

namespace testability {

CString Text(UINT nId) {
  CString s;
  s.LoadString(nId);
  return s;
}

// The parameters are doubles so that integer counts from callers are not divided as integers: 1 of
// 3 gives "33.3%", not "0.0%".
CString Percent(double fValue, double fDivisor) {
  if (fDivisor == 0.0) return "---";
  CString s;
  s.Format("%.1f%%", fValue / fDivisor * 100.0);
  return s;
}

CString AllNames(const CStringArray* pNames) {
  CString s;
  if (!pNames) return s;
  for (int i = 0; i < pNames->GetSize(); ++i) {
    // The separator also follows the last name.
    s += pNames->GetAt(i) + ", ";
    if ((i + 1) % 6 == 0) s += "\n";
  }
  return s;
}

CString FirstName(const CStringArray* pNames) {
  return pNames && pNames->GetSize() > 0 ? pNames->GetAt(0) : CString();
}

bool Flagged(const CByteArray& flags, int nNet) {
  return FlagOf(flags, nNet) != 0;
}

// The range check covers -1, the value for no net, so callers may pass net numbers unchecked.
int FlagOf(const CByteArray& flags, int nNet) {
  return nNet >= 0 && nNet < flags.GetSize() ? flags[nNet] : 0;
}

}  // namespace testability
