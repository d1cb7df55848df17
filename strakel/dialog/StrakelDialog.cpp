// The library's dialog base.
#include "StrakelDialog.h"

#include "DialogControls.h"

#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <common/Saturate.h>
#include <ui/BCGPButton.h>

#include "res/StrakelResource.h"

// Runs dialogs under the library's own resources and gives derived dialogs helpers for button
// images and for lengths, which pass between display units and board units through IUnitInfo.
INT_PTR CStrakelDialog::DoModal() {
  CResourceScope scope(StrakelResources());
  return CDialog::DoModal();
}

void CStrakelDialog::ShowLength(IUnitInfo* pUnitInfo, int nId, double fValue) {
  if (pUnitInfo == nullptr) return;
  const long nBoard = pUnitInfo->ValueFromUnit(fValue, kCurrentUnit);
  SetDlgItemText(nId, pUnitInfo->ValueToString(nBoard, kCurrentUnit, kUnitDecimals, FALSE, FALSE));
}

void CStrakelDialog::SetButtonImage(CBCGPButton& button, UINT nBitmap, UINT nTooltip) {
  ::SetButtonImage(&button, nBitmap, StrakelString(nTooltip));
}

bool CStrakelDialog::FitsBoard(IUnitInfo* pUnitInfo, double fValue) {
  if (pUnitInfo == nullptr) return true;
  // Scaled as a double, so the range is tested before any narrowing to a 32-bit integer.
  const double fBoard = fValue * pUnitInfo->GetUnitScale(kCurrentUnit);
  return FitsLong(fBoard);
}
