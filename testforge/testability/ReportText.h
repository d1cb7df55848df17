// Small pieces shared by the sections of the testability report: texts of the current string
// table, percentages and the pin lists of the net statistics.
#pragma once

#include <base/Array.h>
#include <base/String.h>

namespace testability {

/// String nId of the resources current on this thread.
CString Text(UINT nId);
/// "%.1f%%" of nValue / nDivisor; "---" when the divisor is 0.
CString Percent(double fValue, double fDivisor);
/// Every name followed by ", ", a line feed after every sixth; empty for no list.
CString AllNames(const CStringArray* pNames);
/// The first name of the list; empty for no list.
CString FirstName(const CStringArray* pNames);
/// Whether the net is flagged in the array (numbers outside it are not).
bool Flagged(const CByteArray& flags, int nNet);
/// The net's byte, 0 outside the array.
int FlagOf(const CByteArray& flags, int nNet);

}  // namespace testability
