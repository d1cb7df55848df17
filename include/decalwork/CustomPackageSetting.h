// CustomPackageSetting: the numbering rule of a package that is none of the fixed types: one or
// two rows with a start corner and a way of passing between the rows, or four rows taken in pairs
// or in a custom order.
#pragma once

#include <base/Array.h>

struct CustomPackageSetting {
  CustomPackageSetting() {
    for (int i = 0; i < 8; ++i) m_arrOrder.Add(i);
  }

  /// The four-row preset offered by the dialog, 0..5, or 6 for "Custom order"; only the dialogs
  /// read it.
  int m_nFourRowPreset = 0;
  /// Nonzero: the "1/2 row" rule; 0: the "4 row" rule.
  int m_bOneOrTwoRows = 1;
  /// 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right.
  int m_nStartCorner = 0;
  /// Between two rows: 0 alternate, 1 row after row, 2 row after row with the second reversed.
  int m_nOrient = 0;
  /// The eight row ends of a custom four-row order (row r owns ends 2r and 2r+1); only the
  /// dialogs read it.
  CArray<int, int> m_arrOrder;
  /// Two pairs of rows, or with pair mode 3 the four rows in numbering order; row 0 is the top.
  int m_nRowPair[4] = {0, 1, 2, 3};
  /// Per pair: 0 merged by position, 1 first then second, 2 first then second reversed; 3 in the
  /// first entry means "Custom order".
  int m_nPairMode[2] = {0, 0};
  /// Per pair: nonzero numbers left to right; with "Custom order" the first applies to all rows.
  int m_bPairAscending[2] = {1, 1};
};
