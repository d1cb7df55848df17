// The column splitters of the BOM readers.
#pragma once

#include <base/Collections.h>
#include <base/String.h>

/// Appends the line's columns, cut at any of the delimiters and trimmed, to the array and
/// returns its new size. Leading white space goes before each column (only blanks when a tab
/// is a delimiter, so that empty tab columns survive); a delimiter at the very end gives no
/// empty last column.
int SplitColumns(const CString& sLine, CStringArray& columns, const CString& sDelimiters);
/// The line's columns, as SplitColumns cuts them.
inline CStringArray Split(const CString& sText, const char* pszDelimiters) {
  CStringArray columns;
  SplitColumns(sText, columns, pszDelimiters);
  return columns;
}
/// Appends the line's fields, cut at any of the delimiters and kept untrimmed (empty fields
/// between two delimiters survive), to the array and returns its new size; with bTrim leading
/// white space goes before each field.
int SplitFields(const CString& sLine, CStringArray& fields, const CString& sDelimiters, BOOL bTrim);
