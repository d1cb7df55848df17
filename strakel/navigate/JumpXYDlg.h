// CJumpXYDlg: the modeless "Jump to XY" window: a coordinate pair in the display unit; each "Go"
// centres the board view there and the window stays open.
#pragma once

#include "dialog/StrakelDialog.h"

class IFunctionModuleInfo;

class CJumpXYDlg : public CStrakelDialog {
public:
  explicit CJumpXYDlg(IFunctionModuleInfo* pInfo);

  /// Makes the window from the library's template, without parent.
  BOOL CreateModeless();
  /// Placed at the lower-left corner of the board view, keeping its size.
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// "Go": centres the view on the pair typed; text without a separator does nothing, and a
  /// number beyond the board's range is refused with a message that names it as typed.
  void OnOK() override;
  /// Closing hides the window; the command keeps it.
  void OnCancel() override;

  CString m_sText;

private:
  void RefuseTyped(const CString& sTyped);

  IFunctionModuleInfo* m_pInfo;
};
