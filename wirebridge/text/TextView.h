// A converter's text seen as a standard string view, for the prefix tests of its readers.
#pragma once

#include <base/String.h>

#include <cstddef>
#include <string_view>

inline std::string_view View(const CString& s) {
  return {s.GetString(), static_cast<std::size_t>(s.GetLength())};
}

inline bool StartsWith(const CString& s, std::string_view prefix) {
  return View(s).starts_with(prefix);
}
