// CResourceModule: lookup of a library's strings and typed resources by language.
#include <base/ResourceModule.h>

#include <mutex>

namespace {

// A language other than the two Chinese ones reads the English column, so this gives a column for
// every id, though its text may be null or empty.
const char* TextIn(const vx::StringEntry& entry, LANGID lang) {
  switch (lang) {
    case vx::kLangSimplifiedChinese:
      return entry.pszSimplified;
    case vx::kLangTraditionalChinese:
      return entry.pszTraditional;
    default:
      return entry.pszEnglish;
  }
}

bool IsPresent(const char* text) { return text && *text; }

// Zero stays zero because FindResource tries key 0 as its last candidate; other ids are folded
// with ResourceLanguageOf, as FindResource folds the language it is asked for, so that both build
// the same key.
LANGID TableLanguage(LANGID lang) { return lang == 0 ? 0 : vx::ResourceLanguageOf(lang); }

}  // namespace

CResourceModule::CResourceModule(const char* name, std::span<const vx::StringEntry> strings,
                                 std::span<const vx::ResourceEntry> resources)
    : m_sName(name ? name : "") {
  m_strings.reserve(strings.size());
  for (const auto& entry : strings) {
    // Only the address of the row is kept, so the table behind the span must outlive this module.
    m_strings.emplace(entry.nId, &entry);  // the first row of an id wins
  }
  for (const auto& entry : resources) {
    AddResource(entry);
  }
}

const char* CResourceModule::FindString(UINT id, LANGID lang) const {
  const auto it = m_strings.find(id);
  if (it == m_strings.end()) {
    return nullptr;
  }
  const char* text = TextIn(*it->second, vx::ResourceLanguageOf(lang));
  // A translation that is null or empty counts as missing and falls back to English.
  if (IsPresent(text)) {
    return text;
  }
  text = it->second->pszEnglish;
  return IsPresent(text) ? text : nullptr;
}

void CResourceModule::AddResource(const vx::ResourceEntry& entry) {
  vx::ResourceEntry stored = entry;
  stored.langId = TableLanguage(entry.langId);
  std::unique_lock lock(m_mutex);
  // Unlike the strings, a later entry with the same type, id and language replaces the earlier
  // one.
  m_resources[{stored.nType, stored.nId, stored.langId}] = stored;
}

const vx::ResourceEntry* CResourceModule::FindResource(UINT type, UINT id, LANGID lang) const {
  std::shared_lock lock(m_mutex);
  for (const LANGID candidate : {vx::ResourceLanguageOf(lang), vx::kLangEnglish, LANGID(0)}) {
    if (const auto* entry = FindExact(type, id, candidate)) {
      return entry;
    }
  }
  return nullptr;
}

// Takes no lock itself: the caller holds m_mutex, as FindResource does.
const vx::ResourceEntry* CResourceModule::FindExact(UINT type, UINT id, LANGID lang) const {
  const auto it = m_resources.find({type, id, lang});
  return it == m_resources.end() ? nullptr : &it->second;
}
