// The pieces the library's dialog templates are written with: a quoted text, a control line
// and the languages every template comes in.
#pragma once

#include <base/Language.h>

#include <string>

inline std::string Q(const char* s) {
  return std::string("\"") + s + "\"";
}

// One labelled control line of a template.
inline std::string Ctl(const char* pszKind, const char* pszText, const std::string& sRest) {
  return std::string("  ") + pszKind + " " + Q(pszText) + ", " + sRest + "\n";
}

constexpr LANGID kLanguages[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
