// CRegFile: the .reg text of the registry store, parsed line by line and written whole.
#include "RegFile.h"

#include <base/Registry.h>

#include <cstdio>
#include <utility>

namespace {

// Turns .reg text into a tree of registry keys and back. Parsing first joins wrapped lines, then
// walks them in order: a section line selects the current key, and the value lines after it are
// stored there until the next section. Writing walks the tree from the root and picks for each
// value a form that the parser reads back to the same type and bytes. The two directions must be
// changed together, or stored settings no longer survive a save and a load.
constexpr const char* kHives[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};

// nLine is the number of the first physical line, so a report on a wrapped value points to where
// it begins.
struct LogicalLine {
  int nLine;
  std::string sText;
};

// A carriage return is dropped at the end only, which makes lines ending in CR LF read like those
// ending in LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Physical lines, each numbered, with regedit's wrapping undone: a hex value line that ends in
// a backslash goes on in the next line when that one is indented.
std::vector<LogicalLine> SplitLines(std::string_view text) {
  // A UTF-8 byte order mark would otherwise become part of the first line and the header would not
  // match.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<LogicalLine> lines;
  bool continuing = false;
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view raw = text.substr(start, end - start);
    std::string_view line = Trim(raw);
    start = end + 1;
    ++number;
    // Tested on the raw line, because trimming has already removed the indentation from the other
    // one.
    const bool indented = !raw.empty() && (raw.front() == ' ' || raw.front() == '\t');
    // The first pass always adds an entry, since continuing starts as false; back() below
    // therefore has something to refer to.
    if (!continuing || !indented) lines.push_back(LogicalLine{number, std::string()});
    std::string& logical = lines.back().sText;
    logical += line;
    const bool hexValue = !logical.empty() && (logical.front() == '"' || logical.front() == '@') &&
                          logical.find("=hex") != std::string::npos;
    continuing = !line.empty() && line.back() == '\\' && hexValue;
    if (continuing) logical.pop_back();
  }
  return lines;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHexNumber(std::string_view s, DWORD& value) {
  // Eight hex digits fill the 32 bits of a DWORD; a ninth would push the first one out.
  if (s.empty() || s.size() > 8) return false;
  value = 0;
  for (char c : s) {
    const int d = HexDigit(c);
    if (d < 0) return false;
    // Each digit moves the earlier ones up four bits: "1f" gives 1, then 16 + 15 = 31.
    value = (value << 4) | static_cast<DWORD>(d);
  }
  return true;
}

bool ParseHexBytes(std::string_view list, std::vector<BYTE>& bytes) {
  list = Trim(list);
  // An empty list is valid and stands for a value without data.
  if (list.empty()) return true;
  size_t start = 0;
  while (true) {
    const size_t comma = list.find(',', start);
    const std::string_view item = Trim(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    DWORD value = 0;
    // An empty item fails in ParseHexNumber, so "01,,02" and a trailing comma are both rejected.
    if (item.size() > 2 || !ParseHexNumber(item, value)) return false;
    bytes.push_back(static_cast<BYTE>(value));
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

// A quoted text at `pos` with \\ and \" escaped; `pos` ends after the closing quote.
bool ParseQuoted(std::string_view s, size_t& pos, std::string& out) {
  if (pos >= s.size() || s[pos] != '"') return false;
  for (size_t i = pos + 1; i < s.size(); ++i) {
    if (s[i] == '"') {
      pos = i + 1;
      return true;
    }
    if (s[i] == '\\') {
      // Only the two escapes that Quote writes are accepted; any other one makes the line
      // malformed.
      if (i + 1 >= s.size() || (s[i + 1] != '\\' && s[i + 1] != '"')) return false;
      ++i;
    }
    out += s[i];
  }
  return false;
}

bool ParseData(std::string_view s, DWORD& type, std::vector<BYTE>& data) {
  if (!s.empty() && s.front() == '"') {
    size_t pos = 0;
    std::string text;
    // Anything but blanks after the closing quote rejects the line.
    if (!ParseQuoted(s, pos, text) || !Trim(s.substr(pos)).empty()) return false;
    type = REG_SZ;
    data.assign(text.begin(), text.end());
    // The quoted form does not show the closing NUL, so it is added back here; DataText leaves it
    // out when writing.
    data.push_back(0);
    return true;
  }
  if (s.starts_with("dword:")) {
    DWORD value = 0;
    if (!ParseHexNumber(Trim(s.substr(6)), value)) return false;
    type = REG_DWORD;
    // Stored lowest byte first: dword:00000102 becomes 02 01 00 00.
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<BYTE>(value >> (8 * i)));
    return true;
  }
  if (s.starts_with("hex:")) {
    type = REG_BINARY;
    return ParseHexBytes(s.substr(4), data);
  }
  if (s.starts_with("hex(")) {
    const size_t close = s.find("):");
    // The type number in the brackets is hex as well, and the 4 skips "hex(". This form carries
    // the types that have no form of their own.
    if (close == std::string_view::npos || !ParseHexNumber(s.substr(4, close - 4), type)) return false;
    return ParseHexBytes(s.substr(close + 2), data);
  }
  return false;
}

bool ParseValue(std::string_view s, CRegistryKey& key) {
  size_t pos = 0;
  std::string name;
  // The key's default value is written as @ and has an empty name. front() needs a line that is
  // not empty, which Parse has made sure of.
  if (s.front() == '@') {
    pos = 1;
  } else if (!ParseQuoted(s, pos, name)) {
    return false;
  }
  s = Trim(s.substr(pos));
  if (s.empty() || s.front() != '=') return false;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
  if (!ParseData(Trim(s.substr(1)), type, data)) return false;
  key.SetValue(name, type, std::move(data));
  return true;
}

CRegistryKey* ParseSection(std::string_view s, CRegistryKey& root) {
  // The shortest header has one character between the brackets.
  if (s.size() < 3 || s.back() != ']') return nullptr;
  s = s.substr(1, s.size() - 2);
  std::vector<std::string_view> names;
  size_t start = 0;
  while (true) {
    const size_t slash = s.find('\\', start);
    names.push_back(s.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    // Empty names, as from a doubled or trailing backslash, are refused before any key is added,
    // so a malformed header leaves nothing in the tree.
    if (names.back().empty()) return nullptr;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  const char* hive = CRegFile::HiveName(names.front());
  if (!hive) return nullptr;
  // The root must already hold all the hives, as EmptyRoot makes it; the result is used without a
  // null check.
  CRegistryKey* key = root.FindSubKey(hive);
  for (size_t i = 1; i < names.size(); ++i) {
    bool created = false;
    key = &key->AddSubKey(names[i], created);
  }
  return key;
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + '"';
}

std::string HexList(const std::vector<BYTE>& data) {
  std::string out;
  // Room for a comma, two digits and the NUL.
  char item[4];
  for (size_t i = 0; i < data.size(); ++i) {
    std::snprintf(item, sizeof item, "%s%02x", i != 0 ? "," : "", static_cast<unsigned>(data[i]));
    out += item;
  }
  return out;
}

// Text that the quoted form carries: one NUL at the end and no line break inside.
bool IsPlainText(const std::vector<BYTE>& data) {
  if (data.empty() || data.back() != 0) return false;
  for (size_t i = 0; i + 1 < data.size(); ++i) {
    if (data[i] == 0 || data[i] == '\r' || data[i] == '\n') return false;
  }
  return true;
}

// Quoted text and dword are used only when they can carry the data exactly. A REG_SZ with a line
// break inside goes out as hex(1): and a REG_DWORD that is not four bytes long as hex(4):, so
// neither loses bytes.
std::string DataText(const CRegistryValue& value) {
  const auto& data = value.data;
  if (value.dwType == REG_SZ && IsPlainText(data)) {
    return Quote(std::string_view(reinterpret_cast<const char*>(data.data()), data.size() - 1));
  }
  char head[32];
  if (value.dwType == REG_DWORD && data.size() == 4) {
    const DWORD v = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<DWORD>(data[3]) << 24);
    std::snprintf(head, sizeof head, "dword:%08x", v);
    return head;
  }
  if (value.dwType == REG_BINARY) return "hex:" + HexList(data);
  std::snprintf(head, sizeof head, "hex(%x):", value.dwType);
  return head + HexList(data);
}

// Each key comes before its sub-keys. The prefix is empty only for the hives.
void WriteKeys(const CRegistryKey& parent, const std::string& prefix, std::string& out) {
  for (const CRegistryKey* key : parent.SubKeys()) {
    const std::string path = prefix.empty() ? key->Name() : prefix + '\\' + key->Name();
    // A hive without values needs no section, since EmptyRoot supplies it. Every other key is
    // written even when empty, or it would be gone after the next load.
    if (!prefix.empty() || !key->Values().empty()) {
      out += "\n[" + path + "]\n";
      for (const auto& value : key->Values()) {
        out += (value.sName.empty() ? std::string("@") : Quote(value.sName)) + '=' + DataText(value) + '\n';
      }
    }
    WriteKeys(*key, path, out);
  }
}

}  // namespace

const char* CRegFile::HiveName(std::string_view name) {
  for (const char* hive : kHives) {
    // Both sides are folded, so the spelling in the text may differ from the one returned.
    if (CRegistryKey::Fold(name) == CRegistryKey::Fold(hive)) return hive;
  }
  return nullptr;
}

CRegistryKey CRegFile::EmptyRoot() {
  CRegistryKey root;
  bool created = false;
  for (const char* hive : kHives) root.AddSubKey(hive, created);
  return root;
}

CRegistryKey CRegFile::Parse(std::string_view text, const Report& report, bool& bForeign) {
  CRegistryKey root = EmptyRoot();
  CRegistryKey* current = nullptr;
  bool headerSeen = false;
  bForeign = false;
  for (const auto& line : SplitLines(text)) {
    const std::string_view s = line.sText;
    if (s.empty() || s.front() == ';') continue;
    if (!headerSeen) {
      headerSeen = true;
      if (s == std::string_view(kHeader)) continue;
      // Only marks and reports the text. The line is not skipped but goes on to be parsed like any
      // other.
      bForeign = true;
      report(line.nLine, line.sText, "missing header line");
    }
    if (s.front() == '[') {
      // A malformed header sets current to null, so the values after it are reported instead of
      // landing in the key before.
      current = ParseSection(s, root);
      if (!current) report(line.nLine, line.sText, "malformed key line skipped");
    } else if (s.front() != '"' && s.front() != '@') {
      report(line.nLine, line.sText, "malformed line skipped");
    } else if (!current) {
      report(line.nLine, line.sText, "value outside a valid key skipped");
    } else if (!ParseValue(s, *current)) {
      report(line.nLine, line.sText, "malformed value line skipped");
    }
  }
  return root;
}

std::string CRegFile::Write(const CRegistryKey& root) {
  std::string out = kHeader;
  out += '\n';
  WriteKeys(root, std::string(), out);
  return out;
}
