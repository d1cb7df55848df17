// The reader of test-point name lists: one test point per line with its name, position and
// optionally its side, in columns the user mapped. Rows that cannot be read are reported with
// their line; a line longer than any list would have ends the reading.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <istream>
#include <vector>

/// The column names the user maps the list's columns to, by index.
enum TPNAME_COLUMN : int { TPNAME_SKIP = 0, TPNAME_NAME = 1, TPNAME_X = 2, TPNAME_Y = 3, TPNAME_LAYER = 4 };

/// How to read one list.
struct TPNAME_SETUP {
  /// The name type of each column of the list (indexes of TPNAME_COLUMN).
  CArray<int, int> columns;
  /// First and last line to read, from 1, blank lines counted; a last line of 0 reads to the end.
  int nFirstRow = 1;
  int nLastRow = 0;
  /// 0 inch, 1 mm, 2 mil (others read as inch), and the implied decimal places.
  UINT nUnit = 0;
  int nDecimal = 0;
  /// Names the list in the error lines.
  CString sFile;
};

/// One accepted row: its position in board units (before any offset) and name.
struct TPNAME_ENTRY {
  LONG x = 0;
  LONG y = 0;
  CString sName;
  int nRow = 0;
};

struct TPNAME_RESULT {
  std::vector<TPNAME_ENTRY> top;
  std::vector<TPNAME_ENTRY> bottom;
  /// "error row: " lines, in reading order.
  CStringArray errors;
};

/// The file column of each needed name (the first mapped); FALSE when Name, X or Y has none.
/// The Layer column is -1 when none is mapped.
BOOL FindTpNameColumns(const CArray<int, int>& columns, int& nName, int& nX, int& nY, int& nLayer);

/// Board units per list unit, implied decimals (0 to 9 taken) applied.
double TpNameScale(UINT nUnit, int nDecimal);

/// Whether the side field sends a row to the bottom: any text but "(T)" and "T".
bool IsBottomSide(const CString& sSide);

/// Reads the list; FALSE when the column map lacks Name, X or Y (nothing read), and when a line
/// past the line bound cut it (named in the errors): the entries before the cut are not the list.
BOOL ReadTpNameList(std::istream& in, const TPNAME_SETUP& setup, TPNAME_RESULT& result);

/// The "error row: " line of a row.
CString TpNameErrorRow(const CString& sFile, int nRow, const CString& sText);
