// The dialog template parser and loader.
#include <ui/DialogTemplate.h>

#include <base/Resource.h>
#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

#include "Controls.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <string>

namespace vx {

namespace {

// Dialog base units of the dialog font: 4 horizontal units per average character width (6
// pixels) and 8 vertical units per character height (13 pixels).
constexpr int kCharWidth = 6;
constexpr int kCharHeight = 13;

// One map serves both plain and extended style fields, built on the first call and shared by later
// ones. The lookup in ParseStyle is case-sensitive, and a word that is neither here nor a number
// fails the whole template, so a style used by a new dialog must be added first. Entries with the
// value zero, such as BS_PUSHBUTTON, still matter: they make the name acceptable although they set
// no bit.
const std::map<std::string, DWORD>& StyleNames() {
  static const std::map<std::string, DWORD> names = {
      {"WS_OVERLAPPED", WS_OVERLAPPED}, {"WS_POPUP", WS_POPUP}, {"WS_CHILD", WS_CHILD}, {"WS_VISIBLE", WS_VISIBLE},
      {"WS_DISABLED", WS_DISABLED}, {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS}, {"WS_CLIPCHILDREN", WS_CLIPCHILDREN},
      {"WS_CAPTION", WS_CAPTION}, {"WS_BORDER", WS_BORDER}, {"WS_DLGFRAME", WS_DLGFRAME}, {"WS_VSCROLL", WS_VSCROLL},
      {"WS_HSCROLL", WS_HSCROLL}, {"WS_SYSMENU", WS_SYSMENU}, {"WS_THICKFRAME", WS_THICKFRAME}, {"WS_GROUP", WS_GROUP},
      {"WS_TABSTOP", WS_TABSTOP}, {"WS_MINIMIZEBOX", WS_MINIMIZEBOX}, {"WS_MAXIMIZEBOX", WS_MAXIMIZEBOX},
      {"WS_OVERLAPPEDWINDOW", WS_OVERLAPPEDWINDOW}, {"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE},
      {"WS_EX_STATICEDGE", WS_EX_STATICEDGE}, {"WS_EX_TOOLWINDOW", WS_EX_TOOLWINDOW},
      {"DS_SETFONT", DS_SETFONT}, {"DS_MODALFRAME", DS_MODALFRAME}, {"DS_CENTER", DS_CENTER}, {"DS_CONTROL", DS_CONTROL},
      {"DS_SHELLFONT", DS_SHELLFONT}, {"DS_FIXEDSYS", 0x0008}, {"DS_3DLOOK", 0x0004},
      {"BS_PUSHBUTTON", BS_PUSHBUTTON}, {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON}, {"BS_CHECKBOX", BS_CHECKBOX},
      {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX}, {"BS_RADIOBUTTON", BS_RADIOBUTTON}, {"BS_3STATE", BS_3STATE},
      {"BS_AUTO3STATE", BS_AUTO3STATE}, {"BS_GROUPBOX", BS_GROUPBOX}, {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
      {"BS_OWNERDRAW", BS_OWNERDRAW}, {"BS_LEFTTEXT", BS_LEFTTEXT}, {"BS_BITMAP", BS_BITMAP}, {"BS_PUSHLIKE", BS_PUSHLIKE},
      {"BS_MULTILINE", ui::kButtonMultiline},
      {"ES_LEFT", ES_LEFT}, {"ES_CENTER", ES_CENTER}, {"ES_RIGHT", ES_RIGHT}, {"ES_MULTILINE", ES_MULTILINE},
      {"ES_UPPERCASE", ES_UPPERCASE}, {"ES_PASSWORD", ES_PASSWORD}, {"ES_AUTOVSCROLL", ES_AUTOVSCROLL},
      {"ES_AUTOHSCROLL", ES_AUTOHSCROLL}, {"ES_NOHIDESEL", ES_NOHIDESEL}, {"ES_READONLY", ES_READONLY},
      {"ES_WANTRETURN", ES_WANTRETURN}, {"ES_NUMBER", ES_NUMBER},
      {"SS_LEFT", SS_LEFT}, {"SS_CENTER", SS_CENTER}, {"SS_RIGHT", SS_RIGHT}, {"SS_ICON", SS_ICON},
      {"SS_BLACKRECT", SS_BLACKRECT}, {"SS_GRAYRECT", SS_GRAYRECT}, {"SS_WHITERECT", SS_WHITERECT},
      {"SS_BLACKFRAME", SS_BLACKFRAME}, {"SS_GRAYFRAME", SS_GRAYFRAME}, {"SS_WHITEFRAME", SS_WHITEFRAME},
      {"SS_LEFTNOWORDWRAP", SS_LEFTNOWORDWRAP}, {"SS_OWNERDRAW", SS_OWNERDRAW}, {"SS_BITMAP", SS_BITMAP},
      {"SS_ETCHEDFRAME", SS_ETCHEDFRAME}, {"SS_NOTIFY", SS_NOTIFY}, {"SS_CENTERIMAGE", SS_CENTERIMAGE}, {"SS_SUNKEN", SS_SUNKEN},
      {"CBS_SIMPLE", CBS_SIMPLE}, {"CBS_DROPDOWN", CBS_DROPDOWN}, {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
      {"CBS_OWNERDRAWFIXED", CBS_OWNERDRAWFIXED}, {"CBS_AUTOHSCROLL", CBS_AUTOHSCROLL}, {"CBS_SORT", CBS_SORT},
      {"CBS_HASSTRINGS", CBS_HASSTRINGS},
      {"LBS_NOTIFY", LBS_NOTIFY}, {"LBS_SORT", LBS_SORT}, {"LBS_MULTIPLESEL", LBS_MULTIPLESEL},
      {"LBS_OWNERDRAWFIXED", LBS_OWNERDRAWFIXED}, {"LBS_OWNERDRAWVARIABLE", LBS_OWNERDRAWVARIABLE},
      {"LBS_HASSTRINGS", LBS_HASSTRINGS}, {"LBS_USETABSTOPS", LBS_USETABSTOPS}, {"LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT},
      {"LBS_EXTENDEDSEL", LBS_EXTENDEDSEL}, {"LBS_DISABLENOSCROLL", LBS_DISABLENOSCROLL}, {"LBS_STANDARD", LBS_STANDARD},
      {"SBS_HORZ", SBS_HORZ}, {"SBS_VERT", SBS_VERT},
      {"TBS_HORZ", TBS_HORZ}, {"TBS_VERT", TBS_VERT}, {"TBS_AUTOTICKS", TBS_AUTOTICKS}, {"TBS_NOTICKS", TBS_NOTICKS},
      {"UDS_WRAP", UDS_WRAP}, {"UDS_SETBUDDYINT", UDS_SETBUDDYINT}, {"UDS_ALIGNRIGHT", UDS_ALIGNRIGHT},
      {"UDS_AUTOBUDDY", UDS_AUTOBUDDY}, {"UDS_ARROWKEYS", UDS_ARROWKEYS}, {"UDS_HORZ", UDS_HORZ},
      {"UDS_NOTHOUSANDS", UDS_NOTHOUSANDS}, {"PBS_SMOOTH", PBS_SMOOTH}, {"PBS_VERTICAL", PBS_VERTICAL},
      {"LVS_ICON", LVS_ICON}, {"LVS_REPORT", LVS_REPORT}, {"LVS_SMALLICON", LVS_SMALLICON}, {"LVS_LIST", LVS_LIST},
      {"LVS_SINGLESEL", LVS_SINGLESEL}, {"LVS_SHOWSELALWAYS", LVS_SHOWSELALWAYS},
      {"LVS_SORTASCENDING", LVS_SORTASCENDING}, {"LVS_SORTDESCENDING", LVS_SORTDESCENDING},
      {"LVS_EDITLABELS", LVS_EDITLABELS}, {"LVS_NOCOLUMNHEADER", LVS_NOCOLUMNHEADER}, {"LVS_NOSORTHEADER", LVS_NOSORTHEADER},
      {"TVS_HASBUTTONS", TVS_HASBUTTONS}, {"TVS_HASLINES", TVS_HASLINES}, {"TVS_LINESATROOT", TVS_LINESATROOT},
      {"TVS_EDITLABELS", TVS_EDITLABELS}, {"TVS_SHOWSELALWAYS", TVS_SHOWSELALWAYS}, {"TVS_CHECKBOXES", TVS_CHECKBOXES},
      {"TCS_TABS", TCS_TABS}, {"TCS_MULTILINE", TCS_MULTILINE},
  };
  return names;
}

// Consulted for CONTROL statements, where the class is free text; the short keywords take their
// class from kKeywords instead. The comparison ignores case.
const char* const kKnownClasses[] = {"Button", "Edit", "Static", "ComboBox", "ListBox", "ScrollBar",
                                     "SysListView32", "SysTreeView32", "SysTabControl32", "msctls_updown32",
                                     "msctls_progress32", "msctls_trackbar32", "RichEdit20A", "RichEdit20W",
                                     "RICHEDIT50W", "RichEdit", "MFCGridCtrl"};

// A cursor over the template text, one logical line at a time.
class CTemplateReader {
public:
  // Keeps the pointer and the reference without copying, so both the text and the error string
  // must outlive the reader.
  CTemplateReader(const char* text, CString& sError) : m_p(text), m_sError(sError) {}

  // Delivers the next line that holds a statement, trimmed at both ends, and returns false at the
  // end of the text. Blank lines and lines that start with // are skipped, but a // after a
  // statement stays part of it.
  bool NextLine(std::string& line) {
    while (*m_p != '\0') {
      const char* end = m_p;
      while (*end != '\0' && *end != '\n') ++end;
      line.assign(m_p, end);
      // Stops on the terminating NUL rather than behind it, so a last line without a newline is
      // still delivered and the following call ends the loop.
      m_p = *end == '\n' ? end + 1 : end;
      // Counted before the skip test, so comment and blank lines are included and error messages
      // give the line as an editor shows it.
      ++m_nLine;
      const size_t first = line.find_first_not_of(" \t\r");
      if (first == std::string::npos || line.compare(first, 2, "//") == 0)
        continue;
      line = line.substr(first);
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
      return true;
    }
    return false;
  }

  // Returns false so that a parser can report and leave in one statement. The number is that of
  // the line read last, so it must be called before reading on.
  bool Fail(const char* what, const std::string& word) {
    m_sError.Format("line %d: %s \"%s\"", m_nLine, what, word.c_str());
    return false;
  }

  int Line() const { return m_nLine; }

private:
  const char* m_p;
  CString& m_sError;
  int m_nLine = 0;
};

// Splits "a, "b, c", d | e" into fields at top-level commas, keeping quoted text whole.
bool SplitFields(const std::string& s, std::vector<std::string>& fields) {
  fields.clear();
  std::string cur;
  bool quoted = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      // A doubled quote inside quoted text does not close it. Both characters are kept, because
      // ParseQuoted folds them into one later; dropping one here would make that step see a stray
      // quote.
      if (quoted && i + 1 < s.size() && s[i + 1] == '"') { cur += "\"\""; ++i; continue; }
      quoted = !quoted;
      cur += c;
    } else if (c == ',' && !quoted) {
      fields.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (quoted)
    return false;
  // The last field has no comma behind it. An empty input thus yields one empty field, and "a, b,"
  // yields three, the last one empty.
  fields.push_back(cur);
  for (std::string& f : fields) {
    const size_t a = f.find_first_not_of(" \t");
    const size_t b = f.find_last_not_of(" \t");
    // A field of nothing but blanks has no first character to cut from and becomes the empty
    // string.
    f = a == std::string::npos ? std::string() : f.substr(a, b - a + 1);
  }
  return true;
}

// Takes a field that is already trimmed, strips the outer quotes and resolves doubled quotes and
// the escapes for newline, tab and backslash. Other backslash pairs are kept as written. On
// failure the output is left untouched.
bool ParseQuoted(const std::string& f, CString& out) {
  // The length test keeps a lone quote character from passing as both the opening and the closing
  // one.
  if (f.size() < 2 || f.front() != '"' || f.back() != '"')
    return false;
  std::string s;
  for (size_t i = 1; i + 1 < f.size(); ++i) {
    if (f[i] == '"' && f[i + 1] == '"') { s += '"'; ++i; continue; }
    // The bound keeps the closing quote from being taken as the escaped character. In "C:\" the
    // backslash is at index 3 of 5 characters, 3 + 2 is not below 5, and so it is copied as it
    // stands.
    if (f[i] == '\\' && i + 2 < f.size()) {
      const char n = f[i + 1];
      if (n == 'n') { s += '\n'; ++i; continue; }
      if (n == 't') { s += '\t'; ++i; continue; }
      if (n == '\\') { s += '\\'; ++i; continue; }
    }
    s += f[i];
  }
  out = s.c_str();
  return true;
}

// Tries the predefined id names first, then a number in C notation: 0x10 gives 16 and 010 gives 8.
// ParseRect uses it for coordinates as well. The output is written only on success.
bool ParseInt(const std::string& f, int& out) {
  static const std::map<std::string, int> ids = {{"IDOK", IDOK}, {"IDCANCEL", IDCANCEL}, {"IDABORT", IDABORT},
                                                 {"IDRETRY", IDRETRY}, {"IDIGNORE", IDIGNORE}, {"IDYES", IDYES},
                                                 {"IDNO", IDNO}, {"IDCLOSE", IDCLOSE}, {"IDHELP", IDHELP},
                                                 {"IDC_STATIC", IDC_STATIC}};
  auto it = ids.find(f);
  if (it != ids.end()) { out = it->second; return true; }
  // Without this test strtol would stop at once on the terminator of an empty field and the result
  // would be a valid 0.
  if (f.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(f.c_str(), &end, 0);
  // The range takes in both signed and unsigned 16-bit values. Trailing characters are refused,
  // and a number too large for strtol comes back clamped and fails the range test too.
  if (*end != '\0' || v < -32768 || v > 65535) return false;
  out = static_cast<int>(v);
  return true;
}

// "A | B | NOT C" over the style names; numbers are allowed too.
bool ParseStyle(const std::string& f, DWORD& out, std::string& bad) {
  std::string word;
  bool negate = false;
  // Applies the collected word to the value, left to right. Bits already in the value are the
  // starting point: with WS_CHILD | WS_VISIBLE passed in, "NOT WS_VISIBLE" leaves WS_CHILD. After
  // a failure the words before the bad one have already taken effect.
  auto flush = [&]() -> bool {
    // Separators come in runs, as in " | ", so most of the calls between two words find nothing
    // collected.
    if (word.empty()) return true;
    if (word == "NOT") { negate = true; word.clear(); return true; }
    DWORD v = 0;
    auto it = StyleNames().find(word);
    if (it != StyleNames().end()) {
      v = it->second;
    } else {
      char* end = nullptr;
      const unsigned long n = std::strtoul(word.c_str(), &end, 0);
      if (*end != '\0') { bad = word; return false; }
      v = static_cast<DWORD>(n);
    }
    out = negate ? (out & ~v) : (out | v);
    // NOT covers one word: in "NOT A | B" A is removed and B is added.
    negate = false;
    word.clear();
    return true;
  };
  for (char c : f) {
    if (c == '|' || c == ' ' || c == '\t') {
      if (!flush()) return false;
    } else {
      word += c;
    }
  }
  // The last word has no separator behind it. An empty field gets here with no word and succeeds
  // without changing the value, which lets a statement leave its style field blank.
  return flush();
}

// Reads four consecutive fields starting at the given index and reports its own errors through the
// reader, so callers just return false. The position may be negative, the size may not.
bool ParseRect(CTemplateReader& r, const std::vector<std::string>& f, size_t at, DialogItemTemplate& item) {
  if (f.size() < at + 4) return r.Fail("missing position or size in", f.empty() ? std::string() : f[0]);
  // The order is that of the fields, and the sign check relies on indices 2 and 3 being the width
  // and height.
  int* dst[] = {&item.x, &item.y, &item.cx, &item.cy};
  for (size_t i = 0; i < 4; ++i)
    if (!ParseInt(f[at + i], *dst[i]) || (i >= 2 && *dst[i] < 0)) return r.Fail("bad number", f[at + i]);
  return true;
}

// Describes one short statement form. The hasText flag decides the layout of the fields: with it
// the text comes first and the id second, without it the id comes first.
struct Keyword {
  const char* name;
  const char* cls;
  DWORD style;
  bool hasText;
};

// These styles are added to WS_CHILD | WS_VISIBLE, and a statement can take one away again with
// NOT. Names are matched exactly, including case.
const Keyword kKeywords[] = {
    {"LTEXT", "Static", SS_LEFT | WS_GROUP, true},
    {"RTEXT", "Static", SS_RIGHT | WS_GROUP, true},
    {"CTEXT", "Static", SS_CENTER | WS_GROUP, true},
    {"ICON", "Static", SS_ICON, true},
    {"EDITTEXT", "Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
    {"PUSHBUTTON", "Button", BS_PUSHBUTTON | WS_TABSTOP, true},
    {"DEFPUSHBUTTON", "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
    {"CHECKBOX", "Button", BS_CHECKBOX | WS_TABSTOP, true},
    {"AUTOCHECKBOX", "Button", BS_AUTOCHECKBOX | WS_TABSTOP, true},
    {"STATE3", "Button", BS_3STATE | WS_TABSTOP, true},
    {"AUTO3STATE", "Button", BS_AUTO3STATE | WS_TABSTOP, true},
    {"RADIOBUTTON", "Button", BS_RADIOBUTTON, true},
    {"AUTORADIOBUTTON", "Button", BS_AUTORADIOBUTTON, true},
    {"GROUPBOX", "Button", BS_GROUPBOX, true},
    {"COMBOBOX", "ComboBox", CBS_SIMPLE | WS_TABSTOP, false},
    {"LISTBOX", "ListBox", LBS_NOTIFY | WS_BORDER, false},
    {"SCROLLBAR", "ScrollBar", SBS_HORZ, false},
};

// The combo box type is a two-bit number and not a set of flags: simple is 1, drop-down 2 and
// drop-down list 3.
constexpr DWORD kComboTypeMask = 0x3;

// Adds a statement's own style to its keyword's default; a combo box type written there
// replaces the keyword's simple type instead of mixing with it.
bool ParseKeywordStyle(const std::string& f, DialogItemTemplate& item, std::string& bad) {
  // A first pass into an empty value shows which bits the statement sets itself. The second pass
  // below works on the real style, so that NOT can also remove keyword defaults.
  DWORD dwOwn = 0;
  if (!ParseStyle(f, dwOwn, bad)) return false;
  // Without the clearing, CBS_DROPDOWN (2) added to the default CBS_SIMPLE (1) would give 3, a
  // drop-down list. The test needs the class to be set on the item before the call.
  if (item.sClass == "ComboBox" && (dwOwn & kComboTypeMask) != 0) item.dwStyle &= ~kComboTypeMask;
  return ParseStyle(f, item.dwStyle, bad);
}

// Parses one body line, either the general CONTROL form or a keyword form. The item is built
// locally and appended as the last step, so a failed line adds nothing to the list.
bool ParseItem(CTemplateReader& r, const std::string& line, DialogTemplate& out) {
  const size_t sp = line.find_first_of(" \t");
  const std::string key = line.substr(0, sp);
  const std::string rest = sp == std::string::npos ? std::string() : line.substr(sp + 1);
  std::vector<std::string> f;
  if (!SplitFields(rest, f)) return r.Fail("unterminated text in", key);
  DialogItemTemplate item;
  item.dwStyle = WS_CHILD | WS_VISIBLE;
  std::string bad;
  if (key == "CONTROL") {
    // CONTROL "text", id, "class", style, x, y, cx, cy [, exstyle]
    if (f.size() < 8) return r.Fail("too few fields in", key);
    if (!ParseQuoted(f[0], item.sText)) return r.Fail("expected quoted text, got", f[0]);
    if (!ParseInt(f[1], item.nId)) return r.Fail("bad control id", f[1]);
    if (!ParseQuoted(f[2], item.sClass)) return r.Fail("expected quoted class name, got", f[2]);
    bool known = false;
    for (const char* c : kKnownClasses) known = known || item.sClass.CompareNoCase(c) == 0;
    if (!known) return r.Fail("unknown control class", item.sClass.GetString());
    if (!ParseStyle(f[3], item.dwStyle, bad)) return r.Fail("unknown style", bad);
    if (!ParseRect(r, f, 4, item)) return false;
    if (f.size() > 8 && !ParseStyle(f[8], item.dwExStyle, bad)) return r.Fail("unknown style", bad);
    out.items.push_back(item);
    return true;
  }
  const Keyword* kw = nullptr;
  for (const Keyword& k : kKeywords)
    if (key == k.name) kw = &k;
  if (kw == nullptr) return r.Fail("unknown control", key);
  // Index of the id field, from which the rest is counted. PUSHBUTTON "OK", IDOK, 10, 20, 50, 14
  // has its text in field 0, the id in 1 and the rectangle in 2 to 5, so a style would be field 6.
  // EDITTEXT has no text, which moves each of these down by one.
  size_t at = 0;
  if (kw->hasText) {
    // An icon names its resource by number, quoted or not.
    int nIcon = 0;
    // An unquoted 128 is stored as "#128". A quoted value fails as a number because of its quotes
    // and is stored as plain text by the branch below.
    if (key == "ICON" && !f.empty() && ParseInt(f[0], nIcon)) item.sText.Format("#%d", nIcon);
    else if (f.empty() || !ParseQuoted(f[0], item.sText)) return r.Fail("expected quoted text after", key);
    at = 1;
  }
  if (f.size() <= at || !ParseInt(f[at], item.nId)) return r.Fail("bad control id in", key);
  if (!ParseRect(r, f, at + 1, item)) return false;
  item.sClass = kw->cls;
  item.dwStyle |= kw->style;
  if (f.size() > at + 5 && !ParseKeywordStyle(f[at + 5], item, bad)) return r.Fail("unknown style", bad);
  if (f.size() > at + 6 && !ParseStyle(f[at + 6], item.dwExStyle, bad)) return r.Fail("unknown style", bad);
  out.items.push_back(item);
  return true;
}

}  // namespace

// Reads the DIALOG line, then header statements up to BEGIN, then one control per line up to END;
// text after END is not looked at. The output is reset first, and after a failure it may hold the
// part parsed so far, so callers should use it only on TRUE.
BOOL ParseDialogTemplate(const char* text, DialogTemplate& out, CString& sError) {
  out = DialogTemplate();
  if (text == nullptr) { sError = "empty template"; return FALSE; }
  CTemplateReader r(text, sError);
  std::string line;
  // Compares just the first six characters, so DIALOGEX is accepted as well.
  if (!r.NextLine(line) || line.compare(0, 6, "DIALOG") != 0)
    return r.Fail("expected DIALOG, got", line);
  std::vector<std::string> f;
  const std::string head = line.substr(line.find_first_of(" \t") == std::string::npos ? line.size() : line.find_first_of(" \t"));
  // A scratch item that lets the dialog's own rectangle go through ParseRect.
  DialogItemTemplate frame;
  if (!SplitFields(head, f) || !ParseRect(r, f, 0, frame)) return FALSE;
  out.x = frame.x; out.y = frame.y; out.cx = frame.cx; out.cy = frame.cy;
  // Applies when the header has no STYLE statement.
  out.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  bool inBody = false;
  while (r.NextLine(line)) {
    const std::string key = line.substr(0, line.find_first_of(" \t"));
    const std::string rest = line.size() > key.size() ? line.substr(key.size() + 1) : std::string();
    std::string bad;
    if (!inBody) {
      if (key == "BEGIN" || key == "{") { inBody = true; continue; }
      if (key == "CAPTION") {
        if (!ParseQuoted(rest.substr(rest.find_first_not_of(" \t") == std::string::npos ? 0 : rest.find_first_not_of(" \t")), out.sCaption))
          return r.Fail("expected quoted caption, got", rest);
      } else if (key == "STYLE") {
        // STYLE replaces the default entirely, unlike a control's style, which adds to its
        // defaults.
        out.dwStyle = 0;
        if (!ParseStyle(rest, out.dwStyle, bad)) return r.Fail("unknown style", bad);
      } else if (key == "EXSTYLE") {
        if (!ParseStyle(rest, out.dwExStyle, bad)) return r.Fail("unknown style", bad);
      } else if (key != "FONT") {
        // FONT is let through without being read; DialogUnitsToPixels works with fixed base units
        // whatever font is named.
        return r.Fail("unknown statement", key);
      }
      continue;
    }
    if (key == "END" || key == "}")
      return TRUE;
    if (!ParseItem(r, line, out))
      return FALSE;
  }
  return r.Fail("missing END", inBody ? "BEGIN" : "DIALOG");
}

BOOL LoadDialogTemplate(UINT nId, DialogTemplate& out, CString& sError) {
  const CResourceModule* module = AfxGetResourceModule();
  if (module == nullptr) {
    sError.Format("dialog template %u: no resource module in force", nId);
    return FALSE;
  }
  // The language comes from the thread's locale, so the same id can lead to a different template
  // on another thread.
  const ResourceEntry* e = module->FindResource(RT_DIALOG, nId, ResourceLanguageOf(GetThreadLocale()));
  if (e == nullptr || e->pData == nullptr) {
    sError.Format("dialog template %u not found in the resources of %s", nId, module->GetName());
    return FALSE;
  }
  // The entry is given as a pointer and a size. Copying it into a string adds the terminating NUL
  // at which the reader stops.
  const std::string text(static_cast<const char*>(e->pData), e->nSize);
  // The parser's message goes to a separate string because it becomes an argument of the Format
  // call that writes the final one.
  CString sDetail;
  if (!ParseDialogTemplate(text.c_str(), out, sDetail)) {
    sError.Format("dialog template %u of %s: %s", nId, module->GetName(), sDetail.GetString());
    return FALSE;
  }
  return TRUE;
}

// Converts with rounding to the nearest pixel by adding half the divisor first: a height of 14
// units gives (14 * 13 + 4) / 8 = 23, a width of 50 gives (50 * 6 + 2) / 4 = 75.
CRect DialogUnitsToPixels(int x, int y, int cx, int cy) {
  auto h = [](int v) { return (v * kCharWidth + 2) / 4; };
  auto v = [](int u) { return (u * kCharHeight + 4) / 8; };
  // Size and position are rounded separately, so controls of equal width stay equal wherever they
  // stand. With x and cx both 1 the right edge is 2 + 2 = 4, while rounding the sum of 2 units
  // would give 3 and a width of 1.
  return CRect(h(x), v(y), h(x) + h(cx), v(y) + v(cy));
}

}  // namespace vx
