// The editors' shared row buttons and lengths.
#include "probedb/EditorSupport.h"

#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <common/Saturate.h>
#include <corekit/NumberScan.h>
#include <ui/BCGPButton.h>
#include <ui/Dialog.h>
#include <ui/GridCtrl.h>

#include <cstdlib>

#include "res/NailsmithResource.h"

namespace nailsmith {

namespace {

// Gives the grid editors their common row handling and number reading. SetupRowButtons dresses the
// buttons from a table, and DoRowButton turns a button's index into a grid action, leaving Load
// and Save to the dialogs. The readers turn cell text into numbers and report failure by their
// result, and BadCellText words the message for it.
struct BUTTON_LOOK {
  UINT nImage;
  UINT nTip;
};

// Indexed by ROW_BUTTON, so the entries must stay in the order of that enum.
constexpr BUTTON_LOOK kLooks[ROW_BUTTON_COUNT] = {
    {IDB_NAILSMITH_NEW, IDS_NAILSMITH_TIP_NEW},
    {IDB_NAILSMITH_DELETE, IDS_NAILSMITH_TIP_DELETE},
    {IDB_NAILSMITH_MOVE_FIRST + 2, IDS_NAILSMITH_MOVE_TIP_FIRST + 2},
    {IDB_NAILSMITH_MOVE_FIRST + 3, IDS_NAILSMITH_MOVE_TIP_FIRST + 3},
    {IDB_NAILSMITH_LOAD, IDS_NAILSMITH_TIP_LOAD},
    {IDB_NAILSMITH_SAVE, IDS_NAILSMITH_TIP_SAVE},
};

}  // namespace

void SetupRowButtons(CDialog* pDialog, CBCGPButton* pButtons, int nFirstId) {
  CResourceScope scope(NailsmithResources());
  for (int i = 0; i < ROW_BUTTON_COUNT; ++i) {
    // The template's button ids must run on from nFirstId without a gap, and pButtons must hold
    // ROW_BUTTON_COUNT buttons.
    pButtons[i].SubclassDlgItem(static_cast<UINT>(nFirstId + i), pDialog);
    pButtons[i].m_nFlatStyle = CBCGPButton::BUTTONSTYLE_SEMIFLAT;
    pButtons[i].SetImage(kLooks[i].nImage);
    pButtons[i].SetTooltip(NailsmithString(kLooks[i].nTip));
  }
}

// Five grid rows mean three data rows; a grid with nothing but the header and the empty row has
// none.
int DataRowCount(const CGridCtrl& grid) {
  return grid.GetRowCount() > 2 ? grid.GetRowCount() - 2 : 0;
}

void DoRowButton(CGridCtrl& grid, int nButton) {
  const int nRow = grid.GetFocusCell().row;
  const int nLast = DataRowCount(grid);
  // Keeps Delete, Up and Down off the header and the trailing empty row, and does nothing when no
  // cell has the focus.
  const bool bDataRow = nRow >= 1 && nRow <= nLast;
  switch (nButton) {
    case ROW_NEW: grid.InsertNewRow(); break;
    case ROW_DELETE:
      if (bDataRow) grid.DeleteRow(nRow);
      break;
    case ROW_UP:
      if (bDataRow && nRow >= 2) grid.MoveRow(nRow, nRow - 1);
      break;
    case ROW_DOWN:
      // Down names the row two below, where Up names the one just above: row 2 is moved with
      // target 4 or 1. As nRow is less than nLast, the target is at most the trailing empty row.
      if (bDataRow && nRow < nLast) grid.MoveRow(nRow, nRow + 2);
      break;
    default: break;
  }
  grid.Invalidate();
}

CString LengthText(IUnitInfo* pUnits, LONG nValue) {
  return pUnits->ValueToString(nValue, kCurrentUnit, kCurrentUnit, FALSE, FALSE);
}

BOOL ReadCellNumber(const CString& sText, double& fValue) {
  fValue = 0;
  const NUMBER_SCAN eRead = CNumberScan::Double(sText.GetString(), fValue);
  return eRead == NUMBER_OK || eRead == NUMBER_EMPTY;  // the grid leaves a value not set empty: 0
}

BOOL ReadCellWhole(const CString& sText, long long& nValue) {
  nValue = 0;
  const NUMBER_SCAN eRead = CNumberScan::Int64(sText.GetString(), nValue);
  return eRead == NUMBER_OK || eRead == NUMBER_EMPTY;  // the grid leaves a value not set empty: 0
}

BOOL ReadLength(IUnitInfo* pUnits, const CString& sText, LONG& nValue) {
  double fValue = 0;
  if (!ReadCellNumber(sText, fValue)) return FALSE;
  // The scaled value is tested while it is still a double, because converting one that is out of
  // range to LONG is undefined.
  if (!FitsLong(fValue * pUnits->GetUnitScale(kCurrentUnit))) return FALSE;
  nValue = static_cast<LONG>(pUnits->ValueFromUnit(fValue, kCurrentUnit));
  return TRUE;
}

CString BadCellText(int nRow, const CString& sColumn, const CString& sText) {
  CString s;
  s.Format(NailsmithString(IDS_NAILSMITH_BAD_CELL), nRow, sColumn.GetString(), sText.GetString());
  return s;
}

}  // namespace nailsmith
