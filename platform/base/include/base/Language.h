// The language of a thread: a per-thread locale (Win32 LCID numbers) that selects which of a
// library's three string tables, dialogs and menus are read, and the start-up rule that picks
// it from the marker folders beside the program.
#pragma once

#include <base/WinTypes.h>

#include "platform_baseExport.h"

typedef WORD LANGID;
typedef DWORD LCID;

#define LANG_NEUTRAL 0x00
#define LANG_CHINESE 0x04
#define LANG_ENGLISH 0x09
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_ENGLISH_US 0x01
#define SUBLANG_CHINESE_TRADITIONAL 0x01
#define SUBLANG_CHINESE_SIMPLIFIED 0x02
#define SUBLANG_CHINESE_HONGKONG 0x03
#define SUBLANG_CHINESE_SINGAPORE 0x04
#define SUBLANG_CHINESE_MACAU 0x05
#define SORT_DEFAULT 0x0

constexpr LANGID MAKELANGID(WORD primary, WORD sub) { return static_cast<LANGID>((sub << 10) | primary); }
constexpr WORD PRIMARYLANGID(LANGID lang) { return static_cast<WORD>(lang & 0x3FF); }
constexpr WORD SUBLANGID(LANGID lang) { return static_cast<WORD>(lang >> 10); }
constexpr LCID MAKELCID(LANGID lang, WORD sort) { return (static_cast<DWORD>(sort) << 16) | lang; }
constexpr LANGID LANGIDFROMLCID(LCID lcid) { return static_cast<LANGID>(lcid & 0xFFFF); }

namespace vx {
// The three languages every string table carries.
constexpr LANGID kLangEnglish = 1033;
constexpr LANGID kLangSimplifiedChinese = 2052;
constexpr LANGID kLangTraditionalChinese = 1028;

// The table language a locale reads: Chinese of Taiwan, Hong Kong and Macau reads the
// traditional table, any other Chinese the simplified one, everything else (English as the
// bare primary language 9 included) the English one.
PLATFORM_BASE_API LANGID ResourceLanguageOf(LCID lcid);

// The locale the marker folders (or files) beside the program ask for, checked in this order:
// "EnglishVer" gives 9 (English), "SimplifiedVer" 2052, "TraditionalVer" 1028. 0 when none
// exists: the thread then keeps its locale.
PLATFORM_BASE_API LCID ChooseLanguageFromMarkers(const char* programFolder);

// Sets the calling thread's locale from the markers beside the running program; every thread
// that loads resources does this when it starts. Returns the locale set, or 0 when no marker
// exists and the locale was left as it was.
PLATFORM_BASE_API LCID SetThreadLanguageFromMarkers();
}  // namespace vx

// The calling thread's locale; a thread starts in English (1033).
PLATFORM_BASE_API BOOL SetThreadLocale(LCID lcid);
PLATFORM_BASE_API LCID GetThreadLocale();
// The user-interface language is the same per-thread setting, seen as a LANGID.
PLATFORM_BASE_API LANGID SetThreadUILanguage(LANGID lang);
PLATFORM_BASE_API LANGID GetThreadUILanguage();
