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

/// A blank or tab: what separates the fields of a record.
inline bool IsFieldBlank(char c) {
  return c == ' ' || c == '\t';
}

inline bool IsBlankOrLineEnd(char c) {
  return IsFieldBlank(c) || c == '\r' || c == '\n';
}

/// s without blanks, tabs and line ends at either end.
inline std::string_view TrimView(std::string_view s) {
  while (!s.empty() && IsBlankOrLineEnd(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlankOrLineEnd(s.back())) s.remove_suffix(1);
  return s;
}

/// s without blanks and tabs at either end.
inline std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsFieldBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsFieldBlank(s.back())) s.remove_suffix(1);
  return s;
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
