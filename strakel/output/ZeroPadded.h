// The digits of a coordinate as the number formats that keep leading zeros write them, shared by
// the photoplot and drill writers.
#pragma once

#include <base/String.h>

#include <string>
#include <string_view>

/// n with at least nDigits digits, the zeros added after the sign; with bDropTrailingZeros the
/// zeros at the end go, but never the first character.
inline void AppendZeroPadded(std::string& out, long long n, int nDigits, bool bDropTrailingZeros) {
  CString s;
  s.Format("%.*lld", nDigits, n);
  std::string_view text(s.GetString(), static_cast<size_t>(s.GetLength()));
  while (bDropTrailingZeros && text.size() > 1 && text.back() == '0') text.remove_suffix(1);
  out += text;
}
