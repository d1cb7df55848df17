// CRegistryKey: the in-memory key tree of the registry store.
#include "RegistryKey.h"

#include <base/Registry.h>

#include <algorithm>

// Every lookup, insert and removal folds the name first, so "Run" and "RUN" reach the same entry.
// Sub-keys sit in a map under the folded name, while values sit in a vector scanned from the
// front. Each key owns its sub-keys, so removing one destroys its whole subtree and leaves
// pointers into it dangling.
std::string CRegistryKey::Fold(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

CRegistryKey* CRegistryKey::FindSubKey(std::string_view name) const {
  auto it = m_subKeys.find(Fold(name));
  return it == m_subKeys.end() ? nullptr : it->second.get();
}

CRegistryKey& CRegistryKey::AddSubKey(std::string_view name, bool& created) {
  // Indexing puts a null slot in the map for a new name, and that null is what marks the key as
  // missing.
  auto& slot = m_subKeys[Fold(name)];
  created = !slot;
  if (created) slot = std::make_unique<CRegistryKey>(std::string(name));
  return *slot;
}

bool CRegistryKey::RemoveSubKey(std::string_view name) {
  return m_subKeys.erase(Fold(name)) > 0;
}

CRegistryKey* CRegistryKey::Find(const std::vector<std::string>& path) {
  // An empty path yields this key itself.
  CRegistryKey* key = this;
  for (const auto& name : path) {
    key = key->FindSubKey(name);
    if (!key) return nullptr;
  }
  return key;
}

const CRegistryKey* CRegistryKey::Find(const std::vector<std::string>& path) const {
  return const_cast<CRegistryKey*>(this)->Find(path);
}

const CRegistryValue* CRegistryKey::FindValue(std::string_view name) const {
  const std::string folded = Fold(name);
  for (const auto& value : m_values) {
    if (Fold(value.sName) == folded) return &value;
  }
  return nullptr;
}

bool CRegistryKey::SetValue(std::string_view name, DWORD type, std::vector<BYTE> data) {
  if (type == REG_SZ) {
    // Bytes "ab", NUL, "cd" become "ab", NUL, and empty data becomes one NUL; this must come
    // before the comparison below, or equal text could count as a change.
    data.erase(std::find(data.begin(), data.end(), BYTE(0)), data.end());
    data.push_back(0);
  }
  auto* found = const_cast<CRegistryValue*>(FindValue(name));
  if (!found) {
    m_values.push_back(CRegistryValue{std::string(name), type, std::move(data)});
    return true;
  }
  if (found->dwType == type && found->data == data) return false;
  // The stored name is left alone, so a replaced value keeps its first spelling and its place.
  found->dwType = type;
  found->data = std::move(data);
  return true;
}

bool CRegistryKey::RemoveValue(std::string_view name) {
  const std::string folded = Fold(name);
  auto it = std::find_if(m_values.begin(), m_values.end(),
                         [&](const CRegistryValue& v) { return Fold(v.sName) == folded; });
  if (it == m_values.end()) return false;
  m_values.erase(it);
  return true;
}

std::vector<const CRegistryKey*> CRegistryKey::SubKeys() const {
  std::vector<const CRegistryKey*> keys;
  keys.reserve(m_subKeys.size());
  for (const auto& [folded, key] : m_subKeys) keys.push_back(key.get());
  return keys;
}
