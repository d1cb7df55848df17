// The Step repeat dialog.
#include "StepRepeatDlg.h"

#include <base/ResourceScope.h>
#include <strakel/FunctionE_StepRepeat.h>
#include <ui/DataExchange.h>
#include <ui/WinDefs.h>

#include "MoveSupport.h"
#include "step/StepMatrixDlg.h"
#include "res/StrakelResource.h"

// Drives the step tool from a window that stays open: each button click goes through OnCommand to
// the tool, either directly or after the offsets are read and converted. The matrix button first
// runs a second, modal dialog for the columns, rows and their spacing. The tool is called only
// when both lengths fit the board range.
CStepRepeatDlg::CStepRepeatDlg(CFunctionE_StepRepeat& tool) : CStrakelDialog(IDD_STEP_REPEAT), m_tool(tool) {}

BOOL CStepRepeatDlg::CreateModeless() {
  CResourceScope scope(StrakelResources());
  return Create(IDD_STEP_REPEAT, nullptr);
}

void CStepRepeatDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_STEP_ONE, m_nOption);
  DDX_Text(pDX, IDC_MOVE_X, m_fOffsetX);
  DDX_Text(pDX, IDC_MOVE_Y, m_fOffsetY);
}

void CStepRepeatDlg::OnCancel() {
  ShowWindow(SW_HIDE);
}

BOOL CStepRepeatDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The high word of wParam holds the notification code, so edits and other notifications go
  // straight to the base class.
  if (HIWORD(wParam) != BN_CLICKED) return CStrakelDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_STEP_APPLY: Apply(); return TRUE;
    case IDC_STEP_MATRIX: ShowMatrix(); return TRUE;
    case IDC_STEP_ROTATE: m_tool.Rotate(); return TRUE;
    case IDC_STEP_MIRROR: m_tool.Mirror(true, false); return TRUE;
    case IDC_STEP_ONE:
    // Reads the fields at once, so m_nOption follows the click without waiting for Apply; the
    // break still lets the base class handle the click.
    case IDC_STEP_MANY: UpdateData(TRUE); break;
    default: break;
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CStepRepeatDlg::Apply() {
  if (!UpdateData(TRUE)) return;
  long nX = 0;
  long nY = 0;
  if (!BoardLengthOf(m_pUnitInfo, m_fOffsetX, nX) || !BoardLengthOf(m_pUnitInfo, m_fOffsetY, nY)) return;
  m_tool.AddUnit(CPoint(static_cast<LONG>(nX), static_cast<LONG>(nY)));
}

void CStepRepeatDlg::ShowMatrix() {
  CStepMatrixDlg dlg;
  dlg.m_pUnitInfo = m_pUnitInfo;
  if (dlg.DoModal() != IDOK) return;
  long nColumnOffset = 0;
  long nRowOffset = 0;
  if (!BoardLengthOf(m_pUnitInfo, dlg.m_dColumnOffset, nColumnOffset) ||
      !BoardLengthOf(m_pUnitInfo, dlg.m_dRowOffset, nRowOffset))
    return;
  m_tool.ArrayStepRepeat(dlg.m_nColumns, dlg.m_nRows, nColumnOffset, nRowOffset);
}
