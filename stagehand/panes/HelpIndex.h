// The help index: the topic tree that "index.txt" in the help folder describes, one entry a line
// ("flag|title|file"), with "{" and "}" lines opening and closing a level below the last entry.
#pragma once

#include <base/String.h>

#include <vector>

struct HELP_ENTRY {
  int nParent = -1;  // index of the parent entry, -1 at the top level
  CString sFlag;
  CString sTitle;
  CString sFile;  // empty: the entry has no topic file
};

namespace help {

/// Levels deeper than this are not opened: their entries stay at the deepest level.
constexpr int kMaxDepth = 32;

/// Splits a line at "|": each field is the text up to the next "|", the leading blanks of each
/// following field dropped; the split stops when nothing follows a field.
std::vector<CString> SplitFields(const CString& sLine);

/// Reads the index file into entries in file order (parents before their children). A file
/// that cannot be read gives no entries; damaged lines are skipped. A path that names no regular
/// file, and a line too long to read (the entries before it are kept), are named in sProblem
/// ("file:line: text"), which stays empty otherwise.
std::vector<HELP_ENTRY> ReadIndex(const char* pszPath, CString& sProblem);

/// TRUE when a topic file named in the index stays inside the help folder: relative, without
/// ".." parts.
bool IsInsideFolder(const CString& sFile);

}  // namespace help
