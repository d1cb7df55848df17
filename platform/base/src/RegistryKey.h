// CRegistryKey: one key of the registry store in memory, with its values and sub-keys. The root
// of a store is a nameless key whose sub-keys are the hives.
#pragma once

#include <base/WinTypes.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct CRegistryValue {
  std::string sName;        // "" is the key's default value
  DWORD dwType = 0;         // REG_SZ, REG_DWORD, REG_BINARY...
  std::vector<BYTE> data;   // exact bytes; REG_SZ text ends with one NUL
};

class CRegistryKey {
public:
  explicit CRegistryKey(std::string name = std::string()) : m_sName(std::move(name)) {}
  CRegistryKey(CRegistryKey&&) noexcept = default;
  CRegistryKey& operator=(CRegistryKey&&) noexcept = default;

  // Names compare with A-Z folded, as Windows compares key and value names.
  static std::string Fold(std::string_view name);

  const std::string& Name() const { return m_sName; }

  CRegistryKey* FindSubKey(std::string_view name) const;
  // The named sub-key, made when missing; `created` tells which.
  CRegistryKey& AddSubKey(std::string_view name, bool& created);
  bool RemoveSubKey(std::string_view name);
  // Follows a path of names; null when any is missing.
  CRegistryKey* Find(const std::vector<std::string>& path);
  const CRegistryKey* Find(const std::vector<std::string>& path) const;

  const CRegistryValue* FindValue(std::string_view name) const;
  // Sets or replaces a value; false when it already held exactly this type and data. REG_SZ
  // data is kept up to its first NUL, with one NUL after it.
  bool SetValue(std::string_view name, DWORD type, std::vector<BYTE> data);
  bool RemoveValue(std::string_view name);

  // Sub-keys in name order (case-insensitive).
  std::vector<const CRegistryKey*> SubKeys() const;
  size_t SubKeyCount() const { return m_subKeys.size(); }
  // Values in the order they were created.
  const std::vector<CRegistryValue>& Values() const { return m_values; }

private:
  std::string m_sName;
  std::vector<CRegistryValue> m_values;
  std::map<std::string, std::unique_ptr<CRegistryKey>> m_subKeys;  // by folded name
};
