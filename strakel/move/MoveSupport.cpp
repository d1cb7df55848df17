// Range checks of the move tools.
#include "MoveSupport.h"

#include <IUnitInfo.h>
#include <UnitRange.h>
#include <base/PromptRequests.h>
#include <common/Saturate.h>
#include <corekit/NumberScan.h>
#include <ui/DataExchange.h>
#include <ui/Wnd.h>

#include <cmath>

#include "edit/EditSteps.h"
#include "res/StrakelResource.h"

// Converts typed lengths to board units for the dialogs and refuses those that do not fit. A value
// is scaled and range-checked first and rounded only once it is known to fit; a refusal ends in
// one message and a false result, with the output left untouched. The checks differ in what they
// name: the number as formatted here, or the text as it stands in the edit.
void RefuseValue(const CString& sValue) {
  CString sText;
  sText.Format(StrakelString(IDS_VALUE_TOO_LARGE), static_cast<const char*>(sValue));
  AskUser(sText, MB_OK | MB_ICONSTOP);
}

void UnitRangeTexts(IUnitInfo* pUnitInfo, double fMinBoard, double fMaxBoard, CString& sMin, CString& sMax) {
  const int nPlaces = CurrentUnitPlaces(pUnitInfo);
  sMin = AfxBoundText(InCurrentUnit(pUnitInfo, fMinBoard), nPlaces, true);
  sMax = AfxBoundText(InCurrentUnit(pUnitInfo, fMaxBoard), nPlaces, false);
  if (const CString sUnit = CurrentUnitName(pUnitInfo); !sUnit.IsEmpty()) sMax += " " + sUnit;
}

namespace {

bool FitsBoard(IUnitInfo* pUnitInfo, double fValue) {
  // Without unit information a value counts as board units already, hence the scale of 1; BoardOf
  // makes the same choice, so check and conversion agree.
  const double fScale = pUnitInfo ? pUnitInfo->GetUnitScale(kCurrentUnit) : 1.0;
  return FitsLong(fValue * fScale);
}

long BoardOf(IUnitInfo* pUnitInfo, double fValue) {
  return pUnitInfo ? pUnitInfo->ValueFromUnit(fValue, kCurrentUnit) : static_cast<long>(std::lround(fValue));
}

}  // namespace

bool BoardLengthOf(IUnitInfo* pUnitInfo, double fValue, long& nBoard) {
  if (!FitsBoard(pUnitInfo, fValue)) {
    CString sValue;
    sValue.Format("%g", fValue);
    RefuseValue(sValue);
    return false;
  }
  nBoard = BoardOf(pUnitInfo, fValue);
  return true;
}

void RefuseField(CWnd* pDlg, int nField) {
  CString sTyped;
  pDlg->GetDlgItemText(nField, sTyped);
  sTyped.Trim();
  RefuseValue(sTyped);
  if (CWnd* pEdit = pDlg->GetDlgItem(nField)) pEdit->SetFocus();
}

void DDX_BoardNumber(CDataExchange* pDX, CWnd* pDlg, int nField, double& fValue) {
  if (pDX->m_bSaveAndValidate) {
    pDX->PrepareEditCtrl(nField);
    CString sTyped;
    pDlg->GetDlgItemText(nField, sTyped);
    double fTyped = 0;
    // The text is scanned ahead of DDX_Text so that a number such as 1e999, too large for a
    // double, gets the range message. Other scan results are left to DDX_Text.
    if (CNumberScan::Double(sTyped.GetString(), fTyped) == NUMBER_OUT_OF_RANGE) {
      RefuseField(pDlg, nField);
      pDX->Fail();
    }
  }
  DDX_Text(pDX, nField, fValue);
}

bool FieldLengthOf(CWnd* pDlg, int nField, IUnitInfo* pUnitInfo, double fValue, long& nBoard) {
  if (!FitsBoard(pUnitInfo, fValue)) {
    RefuseField(pDlg, nField);
    return false;
  }
  nBoard = BoardOf(pUnitInfo, fValue);
  return true;
}

bool FitsBoardRange(long long nLeft, long long nTop, long long nRight, long long nBottom) {
  for (long long n : {nLeft, nTop, nRight, nBottom}) {
    // The corners arrive as 64-bit values, so one past the 32-bit range is still intact here. Only
    // the first that does not fit is reported.
    if (FitsLong(static_cast<double>(n))) continue;
    CString sValue;
    sValue.Format("%lld", n);
    RefuseValue(sValue);
    return false;
  }
  return true;
}
