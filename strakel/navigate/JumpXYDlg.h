// CJumpXYDlg: the modeless "Jump to XY" window: a coordinate pair in the display unit; each "Go"
// centres the board view there and the window stays open.
#pragma once

#include "dialog/StrakelDialog.h"

class IFunctionModuleInfo;
class IGraphicWnd;

class CJumpXYDlg : public CStrakelDialog {
public:
  explicit CJumpXYDlg(IFunctionModuleInfo* pInfo);

  /// Makes the window from the library's template, without parent.
  BOOL CreateModeless();
  /// Placed at the lower-left corner of the board view, keeping its size.
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// "Go": centres the view on the pair typed, on the board or off it (the status bar then names
  /// the point and the board's extent until the view or the unit changes); text without a separator
  /// does nothing, and a number beyond the coordinates a board can have is refused with a message
  /// that names it as typed and gives that range in the display unit.
  void OnOK() override;
  /// Shows the window active, the cursor in its field with the last pair selected.
  void ShowForTyping();
  /// Closing hides the window; the command keeps it.
  void OnCancel() override;

  CString m_sText;

private:
  void RefuseTyped(const CString& sTyped);
  /// ptUser is the point as read, in user coordinates; ptAbs where the view went.
  void TellIfOffBoard(IGraphicWnd* pView, POINT ptUser, POINT ptAbs);

  IFunctionModuleInfo* m_pInfo;
  bool m_bToldOffBoard = false;
};
