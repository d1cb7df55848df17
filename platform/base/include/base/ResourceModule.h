// CResourceModule: the resources one library owns, defined as data in its own sources: a
// string table in the three languages, and typed raw resources (dialog templates, menus,
// toolbars, accelerators, icons, bitmaps, cursors) that the window layer registers and reads.
#pragma once

#include <base/Language.h>
#include <base/WinTypes.h>

#include <cstddef>
#include <map>
#include <shared_mutex>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform_baseExport.h"

// Resource types, with their Win32 numbers.
constexpr UINT RT_CURSOR = 1;
constexpr UINT RT_BITMAP = 2;
constexpr UINT RT_ICON = 3;
constexpr UINT RT_MENU = 4;
constexpr UINT RT_DIALOG = 5;
constexpr UINT RT_STRING = 6;
constexpr UINT RT_ACCELERATOR = 9;
constexpr UINT RT_GROUP_ICON = 14;
constexpr UINT RT_TOOLBAR = 241;

namespace vx {
// One row of a string table: the text of an id in each language, UTF-8. A null or empty text
// is missing and reads as the English one.
struct StringEntry {
  UINT nId;
  const char* pszEnglish;
  const char* pszSimplified;
  const char* pszTraditional;
};

// A typed resource: the bytes (or the object) of a dialog template, menu, bitmap... in one
// language, or language-neutral (langId 0) when one definition serves all three.
struct ResourceEntry {
  UINT nType;
  UINT nId;
  LANGID langId;
  const void* pData;
  size_t nSize;
};
}  // namespace vx

class PLATFORM_BASE_API CResourceModule {
public:
  // `name` is the library's name; the tables must outlive the module (static data).
  CResourceModule(const char* name, std::span<const vx::StringEntry> strings,
                  std::span<const vx::ResourceEntry> resources = {});
  CResourceModule(const CResourceModule&) = delete;
  CResourceModule& operator=(const CResourceModule&) = delete;

  const char* GetName() const { return m_sName.c_str(); }

  // The text of string `id` in the table of language `lang` (any locale: ResourceLanguageOf
  // picks the table), else the English text; null when the table has no text for the id.
  const char* FindString(UINT id, LANGID lang) const;

  // Adds a typed resource (the window layer registers templates this way); a later entry with
  // the same type, id and language replaces the earlier one.
  void AddResource(const vx::ResourceEntry& entry);
  // The resource of that type and id in the table language of `lang`, else the English one,
  // else the language-neutral one; null when there is none.
  const vx::ResourceEntry* FindResource(UINT type, UINT id, LANGID lang) const;

private:
  const vx::ResourceEntry* FindExact(UINT type, UINT id, LANGID lang) const;

  std::string m_sName;
  std::unordered_map<UINT, const vx::StringEntry*> m_strings;
  mutable std::shared_mutex m_mutex;
  std::map<std::tuple<UINT, UINT, LANGID>, vx::ResourceEntry> m_resources;
};
