// The character classes the text readers test: decimal digits and the blanks between fields.
#pragma once

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

inline bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
