// CFileFind: reads the folder once, keeps the matching entries in a fixed order.
#include <base/FileFind.h>

#include <base/Path.h>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// Lists a folder once and then steps through the stored result. FindFile splits its argument into
// root and pattern, gathers and sorts the names, and stats each one into m_entries; the getters
// work from that snapshot and never go back to the disk. FindNextFile moves m_nIndex, which Close
// sets to -1, so it has to run once before the getters describe an entry. Matching and sorting
// share the same folding, which covers ASCII letters only.
char FoldCase(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// Bytes of the UTF-8 character starting with `lead` (1 for stray continuation bytes).
size_t CharLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool Match(const char* name, const char* pattern) {
  // Iterative wildcard matching with one backtrack point for the last '*': linear enough for
  // folder names and free of the exponential blow-up of naive recursion.
  const char* starPattern = nullptr;
  const char* starName = nullptr;
  while (*name) {
    if (*pattern == '*') {
      starPattern = ++pattern;
      starName = name;
    } else if (*pattern == '?') {
      // A '?' takes a whole UTF-8 character; the length is capped by what is left of the name, so
      // a cut-off sequence cannot carry the pointer past the terminator.
      name += std::min(CharLength(static_cast<unsigned char>(*name)), std::char_traits<char>::length(name));
      ++pattern;
    } else if (*pattern && FoldCase(*pattern) == FoldCase(*name)) {
      ++name;
      ++pattern;
    } else if (starPattern) {
      // Let the last '*' swallow one more byte and retry the pattern just after it. With "*.b" on
      // "a.a.b" the first dot matches, 'b' fails on 'a', and the retries go on until ".b" lines up
      // with the end.
      pattern = starPattern;
      name = ++starName;
    } else {
      return false;
    }
  }
  // Stars left over match nothing, so "a*" accepts "a".
  while (*pattern == '*') {
    ++pattern;
  }
  return *pattern == '\0';
}

bool HasWildcard(const CString& s) {
  return s.FindOneOf("*?") >= 0;
}

bool LessByFoldedName(const CString& a, const CString& b) {
  const std::string& x = a.str();
  const std::string& y = b.str();
  const auto cmp = [](char p, char q) { return FoldCase(p) < FoldCase(q); };
  if (std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), cmp)) return true;
  if (std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end(), cmp)) return false;
  // Names equal but for case fall back to byte order, so their order does not depend on what
  // readdir() returns first.
  return x < y;
}

}  // namespace

CFileFind::CFileFind() = default;
CFileFind::~CFileFind() = default;

BOOL CFileFind::MatchesPattern(LPCTSTR pszName, LPCTSTR pszPattern) {
  if (!pszName || !pszPattern) {
    return FALSE;
  }
  if (Match(pszName, pszPattern)) {
    return TRUE;
  }
  const CString pattern(pszPattern);
  const CString name(pszName);
  const int n = pattern.GetLength();
  // A trailing ".*" also accepts names without a dot: "*.*" is retried as "*" and finds
  // "Makefile".
  return n >= 2 && pattern.Right(2) == ".*" && name.Find('.') < 0 && Match(pszName, pattern.Left(n - 2));
}

void CFileFind::Close() {
  m_entries.clear();
  m_nIndex = -1;
  m_strRoot.Empty();
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD) {
  Close();
  const CString path = vx::NormalizePath(pstrName ? pstrName : "*.*");
  const int slash = path.ReverseFind('/');
  // Without a slash the index is -1, so the root becomes empty and the whole path is the pattern.
  m_strRoot = path.Left(slash + 1);
  const CString pattern = path.Mid(slash + 1);
  const CString folder = m_strRoot.IsEmpty() ? CString(".") : m_strRoot;
  if (pattern.IsEmpty()) {
    return FALSE;
  }
  std::vector<CString> names;
  if (!HasWildcard(pattern)) {
    // A plain name skips the listing; the stat() below decides whether it exists.
    names.push_back(pattern);
  } else if (DIR* dir = ::opendir(folder)) {
    while (const dirent* entry = ::readdir(dir)) {
      if (MatchesPattern(entry->d_name, pattern)) {
        names.emplace_back(entry->d_name);
      }
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end(), LessByFoldedName);
  for (const CString& name : names) {
    struct stat st;
    // stat() follows links, so a link to a folder counts as a folder, and an entry that cannot be
    // resolved is dropped.
    if (::stat(m_strRoot + name, &st) != 0) {
      continue;
    }
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
    if (!(st.st_mode & S_IWUSR)) {
      attributes |= FILE_ATTRIBUTE_READONLY;
    }
    if (name.GetAt(0) == '.' && name != "." && name != "..") {
      attributes |= FILE_ATTRIBUTE_HIDDEN;
    }
    m_entries.push_back({name, S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size),
                         attributes ? attributes : static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL), st.st_mtime});
  }
  return !m_entries.empty();
}

// The result tells whether another entry follows, not whether this call moved. With two entries
// the first call returns TRUE and the second FALSE, yet the second entry is then current and still
// has to be handled.
BOOL CFileFind::FindNextFile() {
  if (m_nIndex + 1 >= static_cast<int>(m_entries.size())) {
    return FALSE;
  }
  ++m_nIndex;
  return m_nIndex + 1 < static_cast<int>(m_entries.size());
}

const CFileFind::Entry* CFileFind::Current() const {
  return m_nIndex >= 0 && m_nIndex < static_cast<int>(m_entries.size()) ? &m_entries[static_cast<size_t>(m_nIndex)] : nullptr;
}

CString CFileFind::GetFileName() const {
  const Entry* e = Current();
  return e ? e->strName : CString();
}

CString CFileFind::GetFilePath() const {
  const Entry* e = Current();
  return e ? m_strRoot + e->strName : CString();
}

CString CFileFind::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  // A leading dot does not start an extension: ".profile" stays whole, while "a.tar.gz" gives
  // "a.tar".
  return dot > 0 ? name.Left(dot) : name;
}

ULONGLONG CFileFind::GetLength() const {
  const Entry* e = Current();
  return e ? e->nLength : 0;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const {
  const Entry* e = Current();
  if (!e) {
    return FALSE;
  }
  refTime = CTime(e->tmLastWrite);
  return TRUE;
}

BOOL CFileFind::IsDirectory() const {
  return MatchesMask(FILE_ATTRIBUTE_DIRECTORY);
}

BOOL CFileFind::IsDots() const {
  const Entry* e = Current();
  return e && (e->strName == "." || e->strName == "..");
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const {
  const Entry* e = Current();
  // All bits of the mask must be set, not just one of them.
  return e && (e->dwAttributes & dwMask) == dwMask;
}
