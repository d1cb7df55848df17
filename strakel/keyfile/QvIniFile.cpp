// The key file: reading line by line, lookups within a section, and writing in one step.
#include <base/File.h>
#include <base/Path.h>
#include <base/SaveFile.h>
#include <common/Saturate.h>
#include <corekit/NumberScan.h>
#include <strakel/QvIniFile.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

// The folder part of a path ('\' or '/'), empty when there is none.
CString FolderOf(const CString& sPath) {
  const int nSlash = std::max(sPath.ReverseFind('\\'), sPath.ReverseFind('/'));
  // A path whose last slash is at position 0, such as \a.ini, also gives no folder, so WriteFile
  // creates none for it.
  return nSlash > 0 ? sPath.Left(nSlash) : CString();
}

// The whole file, or false when it cannot be opened or read.
bool ReadAll(const CString& sPath, std::string& text) {
  CFile file;
  if (!file.Open(sPath, CFile::modeRead)) return false;
  try {
    char buffer[65536];
    for (UINT n = file.Read(buffer, sizeof(buffer)); n > 0; n = file.Read(buffer, sizeof(buffer)))
      text.append(buffer, n);
  } catch (CException* e) {
    // The exception arrives as a pointer that the catcher has to free. The text may hold part of
    // the file by now; ReadFile drops it.
    e->Delete();
    return false;
  }
  return true;
}

// A value that is a whole int; the output stays unchanged otherwise.
BOOL WholeInt(const CString& sText, int& nValue) {
  return CNumberScan::Int(sText.GetString(), nValue) == NUMBER_OK ? TRUE : FALSE;
}

}  // namespace

CQvIniFile::~CQvIniFile() = default;

void CQvIniFile::ResetContent() {
  m_entries.clear();
}

BOOL CQvIniFile::ReadFile(const CString& sPath) {
  // Cleared before the file is opened, so a failed read leaves no entries of an earlier file
  // behind.
  ResetContent();
  std::string text;
  if (!ReadAll(sPath, text)) return FALSE;
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t nEnd = rest.find('\n');
    std::string_view line = rest.substr(0, nEnd);
    // npos + 1 wraps to 0, so without this case a last line with no newline would be read again
    // without end.
    rest = nEnd == std::string_view::npos ? std::string_view() : rest.substr(nEnd + 1);
    // A \r is cut just where a \n followed it; at the end of an unterminated last line it stays in
    // the text.
    if (!line.empty() && line.back() == '\r' && nEnd != std::string_view::npos) line.remove_suffix(1);
    // A line read as text ends at a NUL byte.
    line = line.substr(0, line.find('\0'));
    ParseLine(CString(line));
  }
  return TRUE;
}

// Makes at most one entry of a line. Comments and lines of no known form are dropped, so they are
// lost when the entries are written back. Names lose their outer spaces, but a value keeps every
// character after the first '='.
void CQvIniFile::ParseLine(CString sLine) {
  sLine.TrimLeft();
  // Three characters are the least a kept line has: "a=1", or "a =" as WriteFile writes an empty
  // value. "a=" is dropped.
  if (sLine.GetLength() < 3) return;
  if (sLine[0] == '[') {
    const int nClose = sLine.Find(']');
    if (nClose < 0) return;
    CString sName = sLine.Mid(1, nClose - 1);
    sName.Trim();
    if (!sName.IsEmpty()) m_entries.push_back({KIND_SECTION, sName, CString()});
    return;
  }
  if (sLine.Left(2) == "//") return;
  const int nEqual = sLine.Find('=');
  if (nEqual < 0) return;
  CString sKey = sLine.Left(nEqual);
  sKey.TrimRight();
  if (sKey.IsEmpty()) return;
  m_entries.push_back({KIND_KEY, sKey, sLine.Mid(nEqual + 1)});
}

BOOL CQvIniFile::WriteFile(const CString& sPath) {
  const CString sFolder = FolderOf(sPath);
  if (!sFolder.IsEmpty() && !PathFileExists(sFolder)) CreateDirectory(sFolder);
  COutputText text;
  // The value follows '=' at once because ParseLine keeps what comes after it; a space here would
  // be added to the value with each write and read.
  for (const ENTRY& entry : m_entries) {
    if (entry.nKind == KIND_SECTION)
      text.FormatLine("[ %s ]", static_cast<const char*>(entry.sName));
    else
      text.FormatLine("%s =%s", static_cast<const char*>(entry.sName), static_cast<const char*>(entry.sValue));
  }
  return SaveFileReplacing(sPath, text);
}

// Gives the position in m_entries of the first section with exactly this name, upper and lower
// case being distinct.
int CQvIniFile::SearchSection(const CString& sName) {
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].nKind == KIND_SECTION && m_entries[i].sName == sName) return static_cast<int>(i);
  }
  return -1;
}

// Looks from the section's header to the next header, so keys ahead of the first section or in a
// second section of the same name are not found. sValue is left alone on failure.
BOOL CQvIniFile::GetVar(const CString& sSection, const CString& sKey, CString& sValue) {
  const int nSection = SearchSection(sSection);
  if (nSection < 0) return FALSE;
  for (size_t i = static_cast<size_t>(nSection) + 1; i < m_entries.size(); ++i) {
    const ENTRY& entry = m_entries[i];
    if (entry.nKind == KIND_SECTION) return FALSE;
    if (entry.sName != sKey) continue;
    sValue = entry.sValue;
    return TRUE;
  }
  return FALSE;
}

void CQvIniFile::SetVar(const CString& sSection, const CString& sKey, const CString& sValue) {
  const int nSection = SearchSection(sSection);
  if (nSection < 0) {
    m_entries.push_back({KIND_SECTION, sSection, CString()});
    m_entries.push_back({KIND_KEY, sKey, sValue});
    return;
  }
  // The entry goes right behind the header, ahead of an older one with the same key. GetVar takes
  // the first match, so the latest value wins.
  m_entries.insert(m_entries.begin() + nSection + 1, ENTRY{KIND_KEY, sKey, sValue});
}

BOOL CQvIniFile::GetVarStr(const CString& sSection, const CString& sKey, CString& sValue) {
  return GetVar(sSection, sKey, sValue);
}

BOOL CQvIniFile::GetVarDou(const CString& sSection, const CString& sKey, double& dValue) {
  CString sText;
  if (!GetVar(sSection, sKey, sText)) return FALSE;
  return CNumberScan::Double(sText.GetString(), dValue) == NUMBER_OK ? TRUE : FALSE;
}

BOOL CQvIniFile::GetVarInt(const CString& sSection, const CString& sKey, int& nValue) {
  CString sText;
  return GetVar(sSection, sKey, sText) && WholeInt(sText, nValue);
}

BOOL CQvIniFile::GetVarLon(const CString& sSection, const CString& sKey, long& nValue) {
  CString sText;
  // The text is read as an int, so that type's range also limits the long; nValue is set on
  // success alone.
  int n = 0;
  if (!GetVar(sSection, sKey, sText) || !WholeInt(sText, n)) return FALSE;
  nValue = n;
  return TRUE;
}

void CQvIniFile::SetVarStr(const CString& sSection, const CString& sKey, const CString& sValue) {
  SetVar(sSection, sKey, sValue);
}

void CQvIniFile::SetVarDou(const CString& sSection, const CString& sKey, double dValue) {
  CString sText;
  // Six decimals are kept: 1.23456789 is stored as 1.234568.
  sText.Format("%.6f", dValue);
  SetVar(sSection, sKey, sText);
}

void CQvIniFile::SetVarInt(const CString& sSection, const CString& sKey, int nValue) {
  CString sText;
  sText.Format("%d", nValue);
  SetVar(sSection, sKey, sText);
}

void CQvIniFile::SetVarLon(const CString& sSection, const CString& sKey, long nValue) {
  CString sText;
  sText.Format("%ld", nValue);
  SetVar(sSection, sKey, sText);
}
