// CStepRepeatDlg: the modeless "Step repeat" dialog: One or Many, an offset in the display unit
// with Apply, and the turn and mirror of the next steps.
#pragma once

#include "dialog/StrakelDialog.h"

class CFunctionE_StepRepeat;

class CStepRepeatDlg : public CStrakelDialog {
public:
  explicit CStepRepeatDlg(CFunctionE_StepRepeat& tool);

  /// Makes the window from the library's template, without parent.
  BOOL CreateModeless();
  void DoDataExchange(CDataExchange* pDX) override;
  /// Closing hides the window; the tool keeps it.
  void OnCancel() override;
  void OnOK() override {}

  IUnitInfo* m_pUnitInfo = nullptr;
  int m_nOption = 0;  ///< 0 One, 1 Many
  double m_fOffsetX = 0;
  double m_fOffsetY = 0;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void Apply();
  /// The matrix dialog; on OK the whole array of steps in one undo step.
  void ShowMatrix();

  CFunctionE_StepRepeat& m_tool;
};
