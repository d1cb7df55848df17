// CStrakelDialog: the base of this library's dialogs: a modal run reads the library's own
// templates and strings, whoever calls it. Value dialogs show their lengths through the host's
// unit information.
#pragma once

#include <ui/Dialog.h>

#include "StrakelExport.h"

class CBCGPButton;
class IUnitInfo;

class STRAKEL_API CStrakelDialog : public CDialog {
public:
  using CDialog::CDialog;

  INT_PTR DoModal() override;

protected:
  /// Writes a length of the current display unit into an edit, rounded to the unit's usual
  /// decimals; the edit keeps what data exchange wrote when no unit information is set.
  void ShowLength(IUnitInfo* pUnitInfo, int nId, double fValue);
  /// The shared image-button set-up with a tooltip from the library's string table.
  static void SetButtonImage(CBCGPButton& button, UINT nBitmap, UINT nTooltip);
  /// True when a length of the display unit fits the board's 32-bit range (always without unit
  /// information).
  static bool FitsBoard(IUnitInfo* pUnitInfo, double fValue);
};
