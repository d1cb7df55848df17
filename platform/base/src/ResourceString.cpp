// CString::LoadString and the "%1"/"%2" string helpers, reading the module in force in the
// calling thread's language.
#include <base/Resource.h>

namespace {

// Replaces "%1" and "%2" in one pass, so a replacement that itself holds "%2" stays as it is.
CString FillPlaceholders(const CString& pattern, const char* text1, const char* text2) {
  const std::string& in = pattern.str();
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const char* value = nullptr;
    if (in[i] == '%' && i + 1 < in.size()) {
      value = in[i + 1] == '1' ? text1 : in[i + 1] == '2' ? text2 : nullptr;
    }
    if (!value) {
      out += in[i];
      continue;
    }
    out += value;
    ++i;
  }
  return CString(std::move(out));
}

}  // namespace

BOOL CString::LoadString(UINT id) {
  m_s.clear();
  const CResourceModule* module = AfxGetResourceModule();
  const char* text = module ? module->FindString(id, GetThreadUILanguage()) : nullptr;
  if (!text) {
    return FALSE;
  }
  m_s = text;
  return TRUE;
}

void AfxFormatString1(CString& result, UINT id, const char* text) {
  AfxFormatString2(result, id, text, nullptr);
}

void AfxFormatString2(CString& result, UINT id, const char* text1, const char* text2) {
  CString pattern;
  if (!pattern.LoadString(id)) {
    result.Empty();
    return;
  }
  result = FillPlaceholders(pattern, text1 ? text1 : "", text2);
}
