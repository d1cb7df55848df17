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
/// Reads a length typed in the current display unit (empty: 0); FALSE for a text that is no
/// number or a length beyond the board's range.
BOOL ReadLength(IUnitInfo* pUnits, const CString& sText, LONG& nValue);
/// A number or a whole number typed in a grid cell, read whole; an empty cell is 0. FALSE for a
/// text that is no number.
BOOL ReadCellNumber(const CString& sText, double& fValue);
BOOL ReadCellWhole(const CString& sText, long long& nValue);
/// "Row %d, column "%s": "%s" is out of range."
CString BadCellText(int nRow, const CString& sColumn, const CString& sText);

}  // namespace nailsmith
