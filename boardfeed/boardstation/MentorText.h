// Text helpers the Boardstation files' readers share: prefix tests, trimming and case.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include "framework/LineSpace.h"

namespace mentortext {

inline bool StartsWith(std::string_view s, std::string_view sStart) {
  return s.substr(0, sStart.size()) == sStart;
}

/// s without blanks, tabs and line ends at either end.
inline std::string_view TrimView(std::string_view s) {
  const size_t nFirst = s.find_first_not_of(" \t\r\n");
  if (nFirst == std::string_view::npos) return {};
  return s.substr(nFirst, s.find_last_not_of(" \t\r\n") - nFirst + 1);
}

/// Whether s is sUpper (upper case) in any case.
inline bool EqualsNoCase(std::string_view s, std::string_view sUpper) {
  if (s.size() != sUpper.size()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(s[i])) != static_cast<unsigned char>(sUpper[i])) return false;
  }
  return true;
}

inline std::string Lower(std::string_view s) {
  std::string sOut(s);
  for (char& c : sOut) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return sOut;
}

}  // namespace mentortext
