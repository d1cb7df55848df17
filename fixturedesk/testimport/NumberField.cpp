// The checked number fields of the import dialogs.
#include "testimport/NumberField.h"

#include <base/Prompt.h>
#include <corekit/NumberScan.h>
#include <ui/DataExchange.h>

// The text travels both ways, but the number is scanned only on saving. The reason is shown before
// Fail, because Fail abandons the exchange.
void DDX_NumberField(CDataExchange* pDX, int nIDC, CString& sText, double& dValue) {
  DDX_Text(pDX, nIDC, sText);
  if (!pDX->m_bSaveAndValidate) return;
  const NUMBER_SCAN eResult = CNumberScan::Double(sText.GetString(), dValue);
  if (eResult == NUMBER_OK) return;
  AfxMessageBox(CNumberScan::Reason(eResult, sText.GetString()), MB_ICONEXCLAMATION);
  pDX->Fail();
}
