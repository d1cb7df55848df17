// The reading of a bill of materials whose columns the user described in the text-import
// dialog: every row names parts (lists with "," or "|", ranges such as R1-R5 or R1-5) and gives
// their value, tolerances, description, serial number, height and class.
#pragma once

#include <base/Array.h>
#include <base/String.h>

#include <istream>

class CPartNameIndex;
class IOutputWnd;
class IPart;
class IPartClassTable;
class IPartManager;

/// The column types, in the order of the dialog's type list.
enum BOM_COLUMN_TYPE {
  BOM_COLUMN_SKIP = 0,
  BOM_COLUMN_NAME,
  BOM_COLUMN_VALUE,
  BOM_COLUMN_TOL_PLUS,
  BOM_COLUMN_TOL_MINUS,
  BOM_COLUMN_DESCRIPTION,
  BOM_COLUMN_SERIAL,
  BOM_COLUMN_HEIGHT,
  BOM_COLUMN_CLASS,
  BOM_COLUMN_TYPE_COUNT
};

/// The columns to read: up to the last column that is not skipped; 0 when the description is
/// refused (no column, a type given twice, no Name column or no column of value, tolerance,
/// description, serial number or height).
int CountBomColumns(const CArray<int, int>& columns);

/// Internal units per height unit (0 inch, 1 mm, 2 mil), divided by 10 for every scale step.
double BomHeightFactor(UINT nUnit, int nScale);

struct BOM_LIST_SETUP {
  CArray<int, int> columns;
  int nFirstRow = 1;
  int nLastRow = 0;
  UINT nUnit = 0;
  int nScale = 0;
  /// Names the list in messages.
  CString sFile;
};

class CBomListReader {
public:
  CBomListReader(IPartManager* pParts, IPartClassTable* pClasses, IOutputWnd* pOutput);

  /// Reads the rows from the begin row to the end row (0: to the end) into the parts. The
  /// column description must have been accepted by CountBomColumns. A row whose height is no
  /// number, or out of the board's range, is refused whole, named by file and line. False when
  /// a line past the line bound stopped the reading (named): the list was not read whole.
  bool Read(std::istream& in, const BOM_LIST_SETUP& setup);

private:
  struct ROW {
    CString sNames;
    CString texts[5];
    int nMask = 0;
    int nHeight = -1;
    int nClass = -1;
    /// Why the row was refused; empty for a row read.
    CString sRefusal;
  };

  /// The height field in board units; FALSE (with the reason) when it is no number or does not
  /// fit the board's range.
  static BOOL ReadHeight(const CString& sField, double dHeightFactor, ROW& row);

  BOOL ReadRow(const CString& sLine, const BOM_LIST_SETUP& setup, int nColumns, double dHeightFactor, ROW& row);
  void ApplyRow(ROW& row);
  void ApplyName(const CString& sName, ROW& row);
  void Output(const CString& sText, IPart* pPart = nullptr);

  IPartManager* m_pParts;
  IPartClassTable* m_pClasses;
  IOutputWnd* m_pOutput;
  const CPartNameIndex* m_pIndex = nullptr;
};
