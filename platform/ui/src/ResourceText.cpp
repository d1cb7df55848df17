// Reading the text form of typed resources.
#include "ResourceText.h"

#include <base/Language.h>
#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

#include <cstdio>
#include <cstdlib>

namespace vx::ui {

namespace {

// The fallback text gives the messages below something to print when no module is set.
const char* ModuleName() {
  const CResourceModule* module = AfxGetResourceModule();
  return module != nullptr ? module->GetName() : "(no module)";
}

// ResourceLines has already cut at '\n', so '\r' is in the set to take off the rest of a CRLF
// ending. Text of blanks only finds no first character and gives an empty string.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  const size_t b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

bool FindResourceText(UINT nType, UINT nId, const char* what, std::string& text) {
  const CResourceModule* module = AfxGetResourceModule();
  // A missing module ends in the same null entry as a missing resource, so one test and one
  // message cover both.
  const ResourceEntry* e = module != nullptr ? module->FindResource(nType, nId, ResourceLanguageOf(GetThreadLocale())) : nullptr;
  if (e == nullptr || e->pData == nullptr) {
    std::fprintf(stderr, "platform_ui: %s %u not found in the resources of %s\n", what, nId, ModuleName());
    return false;
  }
  // The stored size sets the length, so the data needs no terminator. text is changed only on
  // success.
  text.assign(static_cast<const char*>(e->pData), e->nSize);
  return true;
}

bool HasResource(UINT nType, UINT nId) {
  const CResourceModule* module = AfxGetResourceModule();
  return module != nullptr && module->FindResource(nType, nId, ResourceLanguageOf(GetThreadLocale())) != nullptr;
}

void ReportResourceError(const char* what, UINT nId, const CString& sReason) {
  std::fprintf(stderr, "platform_ui: %s %u of %s: %s\n", what, nId, ModuleName(), sReason.GetString());
}

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  bool quoted = false;
  // The loop runs one past the end so that the last field is pushed too: "a, b" gives "a" and "b",
  // "a," gives "a" and an empty field, and an empty line gives one empty field.
  for (size_t i = 0; i <= line.size(); ++i) {
    // A comma between quotes doesn't split, and the quotes stay in the field: "x,y",5 gives "x,y"
    // with its quotes, then 5.
    if (i < line.size() && line[i] == '"') quoted = !quoted;
    if (i == line.size() || (line[i] == ',' && !quoted)) {
      out.push_back(Trim(line.substr(start, i - start)));
      start = i + 1;
    }
  }
  return out;
}

std::vector<std::string> ResourceLines(const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t nl = text.find('\n', pos);
    const std::string line = Trim(text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
    pos = nl == std::string::npos ? text.size() : nl + 1;
    // rfind from position 0 can match only at the start, so a // further along a line is kept.
    if (!line.empty() && line.rfind("//", 0) != 0)
      out.push_back(line);
  }
  return out;
}

bool ParseResourceNumber(const std::string& field, unsigned long nMax, UINT& value) {
  if (field.empty())
    return false;
  char* end = nullptr;
  // Base 0 lets the prefix choose the base: 10 gives 10 and 0x10 gives 16.
  const unsigned long v = std::strtoul(field.c_str(), &end, 0);
  // The whole field must be used up, so "12x" fails. The minus sign needs its own test because
  // strtoul accepts it and wraps the number round to a large one.
  if (*end != '\0' || v > nMax || field[0] == '-')
    return false;
  value = static_cast<UINT>(v);
  return true;
}

}  // namespace vx::ui
