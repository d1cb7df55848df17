// The "Jump to XY" window.
#include "JumpXYDlg.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <strakel/NavigateCommands.h>
#include <ui/DataExchange.h>

#include "move/MoveSupport.h"
#include "res/StrakelResource.h"

CJumpXYDlg::CJumpXYDlg(IFunctionModuleInfo* pInfo) : CStrakelDialog(IDD_JUMP_XY), m_pInfo(pInfo) {}

BOOL CJumpXYDlg::CreateModeless() {
  CResourceScope scope(StrakelResources());
  return Create(IDD_JUMP_XY, nullptr);
}

BOOL CJumpXYDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  IGraphicWnd* pView = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr;
  CWnd* pViewWnd = pView != nullptr ? pView->GetWnd() : nullptr;
  if (pViewWnd == nullptr || pViewWnd->GetSafeHwnd() == nullptr) return TRUE;
  CRect rcView;
  CRect rcSelf;
  pViewWnd->GetWindowRect(&rcView);
  GetWindowRect(&rcSelf);
  MoveWindow(rcView.left, rcView.bottom - rcSelf.Height(), rcSelf.Width(), rcSelf.Height(), TRUE);
  return TRUE;
}

void CJumpXYDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_JUMP_XY_TEXT, m_sText);
}

void CJumpXYDlg::OnOK() {
  if (!UpdateData(TRUE) || m_pInfo == nullptr) return;
  IUnitInfo* pUnitInfo = m_pInfo->GetUnitInfo();
  IGraphicWnd* pView = m_pInfo->GetGraphicWnd();
  POINT pt;
  CString sRefused;
  if (pView == nullptr) return;
  if (!CFunction_GoToXY::ReadXY(m_sText, pUnitInfo, &pt, &sRefused)) {
    if (!sRefused.IsEmpty()) RefuseTyped(sRefused);
    return;
  }
  if (pUnitInfo != nullptr) pUnitInfo->UserToAbsXY(&pt);
  pView->MoveToXY(&pt);
}

void CJumpXYDlg::RefuseTyped(const CString& sTyped) {
  RefuseValue(sTyped);
  if (CWnd* pEdit = GetDlgItem(IDC_JUMP_XY_TEXT)) pEdit->SetFocus();
}

void CJumpXYDlg::OnCancel() {
  ShowWindow(SW_HIDE);
}
