// A number the user types into an import dialog: exchanged as its text, so that it shows as the
// dialog formatted it, and refused with the reason when it is no number, as the platform's data
// exchange refuses a bad number field.
#pragma once

#include <base/String.h>

class CDataExchange;

/// Puts the text into the control; on saving takes it back and reads it into dValue, or shows
/// why it is no number and fails the exchange on that control.
void DDX_NumberField(CDataExchange* pDX, int nIDC, CString& sText, double& dValue);
