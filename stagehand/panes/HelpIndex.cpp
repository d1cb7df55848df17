// The help index reader.
#include "HelpIndex.h"

#include <base/Path.h>
#include <corekit/TextLineFile.h>

namespace help {

// Reads the help index into a flat list in which each entry holds the index of its parent.
// ReadIndex takes the file line by line, uses brace lines to move a stack of parents, and gives
// the other lines to SplitFields. IsInsideFolder checks a topic's file name separately; ReadIndex
// does not call it.
std::vector<CString> SplitFields(const CString& sLine) {
  std::vector<CString> fields;
  CString sRest = sLine;
  for (;;) {
    const int nBar = sRest.Find('|');
    if (nBar < 0) {
      fields.push_back(sRest);
      return fields;
    }
    fields.push_back(sRest.Left(nBar));
    sRest = sRest.Mid(nBar + 1);
    // "B|Intro|" therefore gives two fields, and "B|Intro||" three, the last one empty.
    if (sRest.IsEmpty()) return fields;
    sRest.TrimLeft(" \t");
  }
}

std::vector<HELP_ENTRY> ReadIndex(const char* pszPath, CString& sProblem) {
  std::vector<HELP_ENTRY> entries;
  sProblem.Empty();
  CTextLineFile file;
  if (!file.Open(vx::NormalizePath(pszPath))) {
    sProblem = file.OpenFailure(CString());
    return entries;
  }
  std::vector<int> parents{-1};  // the parent of each open level; the top level first
  int nTooDeep = 0;              // levels opened beyond the deepest one kept
  CString sLine;
  while (file.ReadLine(sLine)) {
    sLine.Trim();
    if (sLine.IsEmpty()) continue;
    if (sLine == "{") {
      if (entries.empty()) continue;
      if (static_cast<int>(parents.size()) <= kMaxDepth)
        parents.push_back(static_cast<int>(entries.size()) - 1);
      else
        ++nTooDeep;
      continue;
    }
    if (sLine == "}") {
      // The uncounted levels close first, so each "}" matches its own "{".
      if (nTooDeep > 0)
        --nTooDeep;
      else if (parents.size() > 1)
        parents.pop_back();
      continue;
    }
    const std::vector<CString> fields = SplitFields(sLine);
    if (fields.size() != 3) continue;
    entries.push_back(HELP_ENTRY{parents.back(), fields[0], fields[1], fields[2]});
  }
  if (file.IsLineTooLong()) sProblem = file.TooLongMessage();
  return entries;
}

bool IsInsideFolder(const CString& sFile) {
  const CString sPath = vx::NormalizePath(sFile);
  if (sPath.IsEmpty() || sPath[0] == '/' || sPath.Find(':') >= 0) return false;
  // The added slashes let one search find ".." at either end too: "../a" becomes "/../a/", while
  // "a..b" passes.
  const CString sWrapped = "/" + sPath + "/";
  return sWrapped.Find("/../") < 0;
}

}  // namespace help
