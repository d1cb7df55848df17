// The languages the screenshot tests name "en", "zh" and "tw": the locale each selects, and the
// language ShowAndShootDialogIn checks a dialog's captions in.
#pragma once

#include <base/Language.h>

#include <string>

namespace vx::test {

inline LCID LocaleOf(const std::string& sLanguage) {
  if (sLanguage == "en") return vx::kLangEnglish;
  return sLanguage == "zh" ? vx::kLangSimplifiedChinese : vx::kLangTraditionalChinese;
}

inline const char* CaptionLanguage(const std::string& sLanguage) {
  return sLanguage == "en" ? "en" : "zh";
}

}  // namespace vx::test
