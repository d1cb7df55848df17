// What the probe database and fixture setting editors share: the six small row buttons, the
// row actions on a grid whose last row is always an empty one, and lengths in the display unit.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CBCGPButton;
class CDialog;
class CGridCtrl;
class IUnitInfo;

namespace nailsmith {

/// The row buttons in their order in the templates.
enum ROW_BUTTON { ROW_NEW = 0, ROW_DELETE, ROW_UP, ROW_DOWN, ROW_LOAD, ROW_SAVE, ROW_BUTTON_COUNT };

/// Gives the six buttons from nFirstId on their images and tooltips.
void SetupRowButtons(CDialog* pDialog, CBCGPButton* pButtons, int nFirstId);
/// New, Delete, Up or Down on the focus row of a grid whose last row stays empty.
void DoRowButton(CGridCtrl& grid, int nButton);
/// The number of data rows: every row but the header and the trailing empty one.
int DataRowCount(const CGridCtrl& grid);

/// A length in the current display unit with its default decimals, without the unit's name.
CString LengthText(IUnitInfo* pUnits, LONG nValue);
/// Reads a length typed in the current display unit (empty: 0; no number: 0); FALSE when it
/// lies beyond the board's range.
BOOL ReadLength(IUnitInfo* pUnits, const CString& sText, LONG& nValue);
/// "Row %d, column "%s": "%s" is out of range."
CString BadCellText(int nRow, const CString& sColumn, const CString& sText);

}  // namespace nailsmith
