// White space at the ends of a text line, looked for in place: what trimming a line removes, a
// blank or tab to carriage return. Most lines have none, so a test of each end is all they cost.
#pragma once

#include <string_view>

inline bool IsLineSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

inline std::string_view TrimLeftView(std::string_view s) {
  while (!s.empty() && IsLineSpace(s.front())) s.remove_prefix(1);
  return s;
}

inline std::string_view TrimRightView(std::string_view s) {
  while (!s.empty() && IsLineSpace(s.back())) s.remove_suffix(1);
  return s;
}

inline std::string_view TrimLineView(std::string_view s) {
  return TrimRightView(TrimLeftView(s));
}
