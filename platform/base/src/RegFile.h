// CRegFile: reads and writes the registry store's text, the Windows .reg export form.
#pragma once

#include "RegistryKey.h"

#include <functional>
#include <string>
#include <string_view>

class CRegFile {
public:
  // Receives a skipped line: its 1-based number, its text and why it was skipped.
  using Report = std::function<void(int line, const std::string& text, const char* why)>;

  static constexpr const char* kHeader = "Windows Registry Editor Version 5.00";

  // The hive's own spelling for a name such as "hkey_current_user"; null when it is none.
  static const char* HiveName(std::string_view name);

  // A root key holding the three hives, filled from `text`. Malformed lines go to `report` and
  // are skipped; a value below a skipped section header is skipped with it. bForeign is set when
  // the first line that is neither blank nor a comment is not the header: the text is not a
  // store's, whatever of it parses.
  static CRegistryKey Parse(std::string_view text, const Report& report, bool& bForeign);
  // The whole file for `root`: header, then every key as a section, sub-keys in name order.
  static std::string Write(const CRegistryKey& root);
  // A root key holding the three empty hives.
  static CRegistryKey EmptyRoot();
};
