// The core helpers of ICorekit.
#include <corekit/ICorekit.h>

#include <base/Archive.h>
#include <base/Path.h>
#include <base/PromptService.h>
#include <base/Registry.h>
#include <base/Resource.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../res/CorekitResource.h"

namespace {

// Shifts of the scrambler by position: letters k-z and A-Z by position modulo 10, the exchange
// of digits and letters a-j by position modulo 3.
constexpr int kLowShift[10] = {3, 11, 6, 14, 1, 9, 4, 12, 7, 15};
constexpr int kCapShift[10] = {7, 19, 2, 23, 11, 5, 17, 13, 3, 21};
constexpr int kSwapShift[3] = {4, 7, 1};

// Moves one character within a ring chosen by its class, by a shift taken from its position i.
// Backward subtracts the same shift: '9' at position 1 gives (9 + 7) mod 10 = 6, so 'g', and 'g'
// there gives 6 - 7 = -1, wrapped to 9. Other characters pass through unchanged.
char Scramble(char ch, int i, bool bForward) {
  const int sign = bForward ? 1 : -1;
  // The remainder of a negative number is negative or zero in C++, so n is added and the remainder
  // taken again to land in 0 to n - 1.
  auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
  // The ring has 16 letters, so the result stays in k-z and the backward pass recognises its
  // class: 'y' at position 0 is 14 + 3 = 17, wrapped to 1, 'l'.
  if (ch >= 'k' && ch <= 'z') return static_cast<char>('k' + wrap(ch - 'k' + sign * kLowShift[i % 10], 16));
  if (ch >= 'A' && ch <= 'Z') return static_cast<char>('A' + wrap(ch - 'A' + sign * kCapShift[i % 10], 26));
  if (ch >= '0' && ch <= '9') {
    // Forward a digit becomes a letter a-j; backward a digit came from a letter a-j.
    const int v = wrap(ch - '0' + sign * kSwapShift[i % 3], 10);
    return static_cast<char>('a' + v);
  }
  if (ch >= 'a' && ch <= 'j') {
    const int v = wrap(ch - 'a' + sign * kSwapShift[i % 3], 10);
    return static_cast<char>('0' + v);
  }
  return ch;
}

// Each character depends on its own position only. Text that has lost characters at the front
// generally no longer comes back as it was.
void ScrambleAll(CString& sText, bool bForward) {
  for (int i = 0; i < sText.GetLength(); ++i) sText.SetAt(i, Scramble(sText[i], i, bForward));
}

// Changes ASCII letters only, whatever the locale; other bytes keep their value.
std::string Lowered(const char* s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// The caller must make sure that at + seg.size() does not pass the end of text, as there is no
// bounds check here. A '?' accepts any one byte.
bool SegmentAt(const std::string& text, std::size_t at, const std::string& seg) {
  for (std::size_t k = 0; k < seg.size(); ++k)
    if (seg[k] != '?' && seg[k] != text[at + k]) return false;
  return true;
}

// The running program's full path. The buffer is larger than Windows' 260 characters: a Linux
// path may be longer, and a cut path would name the wrong folder.
std::string ProgramPath() {
  std::vector<char> buffer(4096, '\0');
  const DWORD nLength = GetModuleFileName(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  // Built from the returned length, so a result of 0 gives an empty path.
  return std::string(buffer.data(), nLength);
}

// Writes a key's unnamed default value, creating the key when needed. When the key cannot be
// opened, nothing is written and the caller is not told.
void SetDefaultValue(const CString& sKey, const CString& sValue) {
  HKEY hKey = nullptr;
  DWORD nDisposition = 0;
  if (RegCreateKeyEx(HKEY_CLASSES_ROOT, sKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &hKey,
                     &nDisposition) != ERROR_SUCCESS)
    return;
  // The size of a REG_SZ value includes its terminating zero, hence the + 1.
  RegSetValueEx(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(sValue.GetString()),
                static_cast<DWORD>(sValue.GetLength() + 1));
  RegCloseKey(hKey);
}

}  // namespace

// Saving writes nCurVersion and leaves nVersion alone. Loading fills nVersion and refuses data
// newer than the program: version 5 read by a program at 4 gives FALSE, version 3 gives TRUE and
// the caller can branch on nVersion.
BOOL ICorekit::Serialize_Version(CArchive& ar, UINT nCurVersion, UINT& nVersion) {
  if (ar.IsStoring()) {
    ar << nCurVersion;
    return TRUE;
  }
  ar >> nVersion;
  return nVersion > nCurVersion ? FALSE : TRUE;
}

// The folder comes without its trailing slash, so callers add one, as RegIcon does. A path with no
// slash is returned whole.
CString ICorekit::GetAppPath() {
  const std::string sPath = ProgramPath();
  const std::size_t nCut = sPath.rfind('/');
  return nCut == std::string::npos ? CString(sPath) : CString(sPath.substr(0, nCut));
}

void ICorekit::StringCopy(const CString& sSource, char* pBuffer, DWORD nSize) {
  // A size of 0 must stop here, because nSize - 1 would wrap to the largest DWORD.
  if (!pBuffer || nSize < 1) return;
  // nSize includes the terminator: "abcdef" into 4 bytes leaves "abc".
  const DWORD nCopy = std::min<DWORD>(static_cast<DWORD>(sSource.GetLength()), nSize - 1);
  std::copy_n(sSource.GetString(), nCopy, pBuffer);
  pBuffer[nCopy] = '\0';
}

void ICorekit::EncryptString(CString& sText) { ScrambleAll(sText, true); }

void ICorekit::DeEncryptString(CString& sText) { ScrambleAll(sText, false); }

bool ICorekit::MatchingString(const char* sText, const char* sPattern, bool bMatchCase) {
  if (!sText || !sPattern) return false;
  const std::string text = bMatchCase ? std::string(sText) : Lowered(sText);
  std::string pattern;
  // Runs of '*' collapse into one, so the segment after a star is empty only when that star ends
  // the pattern.
  for (const char c : bMatchCase ? std::string(sPattern) : Lowered(sPattern))
    if (c != '*' || pattern.empty() || pattern.back() != '*') pattern += c;
  if (pattern.empty()) return text.empty();

  std::size_t t = 0;
  std::size_t p = 0;
  while (p < pattern.size()) {
    if (pattern[p] != '*') {
      if (t >= text.size() || (pattern[p] != '?' && pattern[p] != text[t])) return false;
      ++t;
      ++p;
      continue;
    }
    if (p + 1 == pattern.size()) return true;
    const std::size_t nNext = pattern.find('*', p + 1);
    const std::string seg = pattern.substr(p + 1, nNext == std::string::npos ? std::string::npos : nNext - p - 1);
    // Keeps the subtraction below from wrapping and the last segment from reusing matched text:
    // "ab*b" fails on "ab", where nothing is left after the first two characters.
    if (text.size() - t < seg.size()) return false;
    // With no star after it, the segment must end the text, so that one place is all there is to
    // test.
    if (nNext == std::string::npos) return SegmentAt(text, text.size() - seg.size(), seg);
    // The leftmost match is enough: it leaves the most text for the segments that follow, so no
    // backtracking is needed.
    std::size_t at = t;
    while (at + seg.size() <= text.size() && !SegmentAt(text, at, seg)) ++at;
    if (at + seg.size() > text.size()) return false;
    t = at + seg.size();
    p = nNext;
  }
  // Reached when the pattern ends in plain characters with no star before them; text left over
  // means no match, as with "ab" on "abc".
  return t == text.size();
}

// Matches against a comma-separated list: with nAll 0 one matching pattern is enough, otherwise
// all must match. Blanks around commas belong to the patterns. Null arguments give false even with
// bInvert.
bool ICorekit::MultiMatching(const char* sText, const char* sPatterns, int nAll, bool bInvert, bool bMatchCase) {
  if (!sText || !sPatterns) return false;
  std::vector<std::string> patterns(1);
  for (const char* c = sPatterns; *c; ++c) {
    if (*c == ',') patterns.emplace_back();
    else patterns.back() += *c;
  }
  bool bResult = nAll != 0;
  for (const std::string& pattern : patterns) {
    if (nAll == 0) {
      // Empty entries are passed over in this mode. When all must match they count, and an empty
      // pattern matches empty text only.
      if (!pattern.empty() && MatchingString(sText, pattern.c_str(), bMatchCase)) {
        bResult = true;
        break;
      }
    } else if (!MatchingString(sText, pattern.c_str(), bMatchCase)) {
      bResult = false;
      break;
    }
  }
  return bInvert ? !bResult : bResult;
}

// Accepts digits alone, without a sign; whether the number fits an int is not checked.
bool ICorekit::IsIntText(const CString& sText) {
  if (sText.IsEmpty()) return false;
  for (int i = 0; i < sText.GetLength(); ++i)
    if (sText[i] < '0' || sText[i] > '9') return false;
  return true;
}

// A sign is accepted only as the first character and an exponent is not: "-1.5" passes, "1e5" does
// not.
bool ICorekit::IsDoubleText(const CString& sText) {
  if (sText.IsEmpty()) return false;
  for (int i = 0; i < sText.GetLength(); ++i) {
    const char c = sText[i];
    if ((c >= '0' && c <= '9') || c == '.' || (i == 0 && (c == '+' || c == '-'))) continue;
    return false;
  }
  return true;
}

// Keeps the array ascending and free of duplicates. pNotify is called after the change: code 0
// with the index of an insertion, code 1 with index -1 for an append, code 2 with the index of an
// equal value already there.
void ICorekit::AddToSortArray(CArray<int, int>& set, int nValue, SORT_ARRAY_NOTIFY pNotify, void* pContext) {
  auto notify = [&](int nIndex, UINT nCode) {
    if (pNotify) pNotify(nIndex, nCode, pContext);
  };
  const int n = static_cast<int>(set.GetSize());
  auto insertAt = [&](int nIndex) {
    set.InsertAt(nIndex, nValue);
    notify(nIndex, 0);
  };
  auto append = [&] {
    set.Add(nValue);
    notify(-1, 1);
  };
  if (n == 0) return append();
  if (n == 1) {
    if (set[0] == nValue) return notify(0, 2);
    if (nValue > set[0]) return append();
    return insertAt(0);
  }
  int nLow = 0;
  int nHigh = n - 1;
  while (nLow < nHigh) {
    const int nMid = (nLow + nHigh) / 2;
    if (set[nMid] == nValue) return notify(nMid, 2);
    if (set[nMid] < nValue) nLow = nMid + 1;
    else nHigh = nMid - 1;
  }
  // nHigh may end below 0 (nLow stays 0); the element at nLow decides.
  if (set[nLow] == nValue) return notify(nLow, 2);
  if (set[nLow] > nValue) return insertAt(nLow);
  if (nLow == n - 1) return append();
  // The element at nLow is smaller here, so the value goes behind it: adding 15 to 10, 20, 30
  // probes 20, ends at index 0 and inserts at 1.
  insertAt(nLow + 1);
}

// The array must be ascending, as AddToSortArray leaves it. Gives -1 when the value is absent.
int ICorekit::FindInSortArray(const CArray<int, int>& set, int nValue) {
  const int n = static_cast<int>(set.GetSize());
  if (n == 0) return -1;
  if (n == 1) return set[0] == nValue ? 0 : -1;
  int nLow = 0;
  int nHigh = n - 1;
  while (nLow < nHigh) {
    const int nMid = (nLow + nHigh) / 2;
    if (set[nMid] == nValue) return nMid;
    if (set[nMid] < nValue) nLow = nMid + 1;
    else nHigh = nMid - 1;
  }
  return set[nLow] == nValue ? nLow : -1;
}

// One pass over the line: a line of megabytes costs its length, not its length squared.
int ICorekit::GetColStrings(CString& sLine, CStringArray& columns) {
  const char* pText = sLine.GetString();
  const int nLength = sLine.GetLength();
  int i = 0;
  while (i < nLength) {
    while (i < nLength && (pText[i] == ' ' || pText[i] == '\t')) ++i;
    const int nStart = i;
    while (i < nLength && pText[i] != ' ' && pText[i] != '\t') ++i;
    // The test drops the empty column that trailing blanks would produce.
    if (i > nStart) columns.Add(CString(pText + nStart, i - nStart));
  }
  // Emptied last, because pText points into this string. Columns already in the array are kept,
  // and the result counts them too.
  sLine.Empty();
  return static_cast<int>(columns.GetSize());
}

// sFolder is both the start folder and the answer; it stays unchanged when the result is FALSE.
BOOL ICorekit::ShowBrowseDirectoryDlg(CString& sFolder, const CString& sTitle) {
  vx::FolderPrompt prompt;
  prompt.sTitle = sTitle;
  prompt.sStartFolder = sFolder;
  if (prompt.sStartFolder.IsEmpty()) {
    std::error_code ec;
    // The error_code form does not throw when the current folder cannot be read.
    prompt.sStartFolder = std::filesystem::current_path(ec).string().c_str();
  }
  const vx::FolderAnswer answer = vx::GetPromptService().BrowseForFolder(prompt);
  if (!answer.bOk || answer.sFolder.IsEmpty()) return FALSE;
  sFolder = answer.sFolder;
  return TRUE;
}

// Links the extension to a class key, then gives that class its description, icon and open command
// as default values.
void ICorekit::RegIcon(CString sAppName, CString sExtension, CString sIconFile, int nIconIndex) {
  const CString sClass = "Vexa" + sAppName + "File";
  CString sFile;
  {
    CResourceScope scope(CorekitResources());
    sFile.LoadString(IDS_COREKIT_FILE);
  }
  const CString sProgram(ProgramPath());
  CString sIcon = GetAppPath() + "/" + sIconFile;
  // The index follows the file name after a comma; index 0 is left out.
  if (nIconIndex != 0) sIcon.AppendFormat(",%d", nIconIndex);

  SetDefaultValue(sExtension, sClass);
  SetDefaultValue(sClass, "Vexa-" + sAppName + " " + sFile);
  SetDefaultValue(sClass + "\\DefaultIcon", sIcon);
  SetDefaultValue(sClass + "\\shell\\open\\command", "\"" + sProgram + "\"\"%1\"");
}
