// The column splitters of the BOM readers. Both walk the line once, so a long line costs
// linear time.
#include "reader/Columns.h"

#include <string>

namespace {

bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Returns the size of the text when nothing but skipped characters is left, which ends the
// callers' loops.
size_t SkipLeading(const std::string& s, size_t i, bool bBlanksOnly) {
  while (i < s.size() && (bBlanksOnly ? s[i] == ' ' : IsWhite(s[i]))) ++i;
  return i;
}

}  // namespace

int SplitColumns(const CString& sLine, CStringArray& columns, const CString& sDelimiters) {
  const std::string& s = sLine.str();
  const std::string& delimiters = sDelimiters.str();
  // With a tab among the delimiters, "A\t\tB" gives "A", "" and "B"; skipping all white space
  // would swallow the second tab and shift the later columns left.
  const bool bBlanksOnly = delimiters.find('\t') != std::string::npos;
  size_t i = SkipLeading(s, 0, bBlanksOnly);
  while (i < s.size()) {
    const size_t nEnd = s.find_first_of(delimiters, i);
    CString sColumn(s.substr(i, nEnd == std::string::npos ? std::string::npos : nEnd - i));
    columns.Add(sColumn.Trim());
    if (nEnd == std::string::npos) break;
    // This skip also folds runs of blanks when the blank is a delimiter: "A  B" gives two columns.
    i = SkipLeading(s, nEnd + 1, bBlanksOnly);
  }
  return static_cast<int>(columns.GetSize());
}

int SplitFields(const CString& sLine, CStringArray& fields, const CString& sDelimiters, BOOL bTrim) {
  const std::string& s = sLine.str();
  const std::string& delimiters = sDelimiters.str();
  size_t i = 0;
  while (true) {
    // Eats tabs even when they are delimiters, so "A\t\tB" gives two fields with bTrim and three
    // without. White space after a field stays either way.
    if (bTrim) i = SkipLeading(s, i, false);
    if (i >= s.size()) break;
    const size_t nEnd = s.find_first_of(delimiters, i);
    fields.Add(CString(s.substr(i, nEnd == std::string::npos ? std::string::npos : nEnd - i)));
    if (nEnd == std::string::npos || nEnd + 1 >= s.size()) break;
    i = nEnd + 1;
  }
  return static_cast<int>(fields.GetSize());
}
