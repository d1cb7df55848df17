// The per-thread locale and the marker folders that choose it.
#include <base/Language.h>

#include <base/Path.h>

#include <filesystem>
#include <system_error>

namespace {

// Holds one locale per thread, English until it is set, and maps locales to the resource
// languages. SetThreadLanguageFromMarkers looks for a marker in the program folder and passes its
// locale to SetThreadLocale. The locale and UI language calls share this variable, so setting
// either changes both.
thread_local LCID t_lcid = vx::kLangEnglish;

}  // namespace

namespace vx {

LANGID ResourceLanguageOf(LCID lcid) {
  const LANGID lang = LANGIDFROMLCID(lcid);
  if (PRIMARYLANGID(lang) != LANG_CHINESE) {
    return kLangEnglish;
  }
  switch (SUBLANGID(lang)) {
    case SUBLANG_CHINESE_TRADITIONAL:
    case SUBLANG_CHINESE_HONGKONG:
    case SUBLANG_CHINESE_MACAU:
      return kLangTraditionalChinese;
    default:
      // Chinese with any other sublanguage, neutral included, falls here.
      return kLangSimplifiedChinese;
  }
}

LCID ChooseLanguageFromMarkers(const char* programFolder) {
  static const struct {
    const char* pszMarker;
    LCID lcid;
  } kMarkers[] = {
      {"EnglishVer", LANG_ENGLISH},
      {"SimplifiedVer", kLangSimplifiedChinese},
      {"TraditionalVer", kLangTraditionalChinese},
  };
  if (!programFolder || !*programFolder) {
    return 0;
  }
  const std::filesystem::path folder(programFolder);
  for (const auto& marker : kMarkers) {
    std::error_code ec;
    // The error_code form makes a failed check count as no marker instead of throwing; if several
    // exist, table order decides.
    if (std::filesystem::exists(folder / marker.pszMarker, ec)) {
      return marker.lcid;
    }
  }
  return 0;
}

LCID SetThreadLanguageFromMarkers() {
  const LCID lcid = ChooseLanguageFromMarkers(vx::GetProgramFolder());
  if (lcid != 0) {
    SetThreadLocale(lcid);
  }
  return lcid;
}

}  // namespace vx

BOOL SetThreadLocale(LCID lcid) {
  if (LANGIDFROMLCID(lcid) == 0) {
    return FALSE;
  }
  t_lcid = lcid;
  return TRUE;
}

LCID GetThreadLocale() { return t_lcid; }

LANGID SetThreadUILanguage(LANGID lang) {
  // Zero goes back to English here, whereas SetThreadLocale refuses it.
  t_lcid = lang != 0 ? lang : vx::kLangEnglish;
  return LANGIDFROMLCID(t_lcid);
}

LANGID GetThreadUILanguage() { return LANGIDFROMLCID(t_lcid); }
