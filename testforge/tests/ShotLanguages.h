// The languages the output dialogs are photographed in, and the locale each one selects.
#pragma once

#include <base/Language.h>

#include <string>

namespace tftest {

inline const char* const kShotLanguages[] = {"en", "zh-CN", "zh-TW"};

inline LANGID LanguageOf(const std::string& sLanguage) {
  if (sLanguage == "zh-CN") return vx::kLangSimplifiedChinese;
  if (sLanguage == "zh-TW") return vx::kLangTraditionalChinese;
  return vx::kLangEnglish;
}

}  // namespace tftest
