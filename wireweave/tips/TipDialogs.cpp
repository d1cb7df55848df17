// The tip dialogs: values shown and taken back, the rules that keep a dialog open, and the
// controls that follow the check boxes.
#include "tips/TipDialogs.h"

#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <ui/DataExchange.h>

#include <cmath>

#include "res/WireweaveResource.h"

namespace {

bool IsChecked(CDialog* pDlg, int nId) {
  return pDlg->IsDlgButtonChecked(nId) == BST_CHECKED;
}

}  // namespace

// The fields hold their own copy of the values for the controls. m_para itself stays as passed in
// until OnOK has accepted everything, so Cancel leaves it untouched.
CTipSettingDlg::CTipSettingDlg(const TIDY_STEP_TEXT_PARA& para, IUnitInfo* pUnitInfo)
    : CDialog(IDD_TIP_SETTING), m_para(para), m_pUnitInfo(pUnitInfo) {
  m_sHeight = ShowLength(para.m_nTextHeight);
  m_sLineLength = ShowLength(para.m_nBestTextLineLength);
  m_bVertText = para.m_bVertText != 0;
  m_bNotTidyNoPlace = para.m_bNotTidyNoPlace != 0;
  m_bAutoDownSize = para.m_bAutoDownSize != 0;
  m_bIgnoreLineCross = para.m_bIgnoreLineCross != 0;
}

// Without unit information the plain board number is shown, and TakeLength reads it back in the
// same way.
CString CTipSettingDlg::ShowLength(int nValue) const {
  CString s;
  if (m_pUnitInfo == nullptr) {
    s.Format("%d", nValue);
    return s;
  }
  return m_pUnitInfo->ValueToString(nValue, m_pUnitInfo->GetUnit(), kUnitDecimals, FALSE, FALSE);
}

// False means the text is no positive length, and OnOK then keeps the dialog open. A length above
// kMaxTipLength is accepted but handed back as 0, which SaneTidyPara replaces by the default.
bool CTipSettingDlg::TakeLength(int nId, const CString& sText, int& nValue) {
  double dValue = 0;
  if (!AfxReadTypedReal(sText, dValue, GetDlgItem(nId))) return false;
  // The typed number is limited to -1 through 1e9 before rounding, so that lround gets a value
  // that fits a long. Typing -50 gives -1 and is refused below; 2.6 gives 3.
  const long nBoard = m_pUnitInfo != nullptr ? m_pUnitInfo->ValueFromUnit(dValue, m_pUnitInfo->GetUnit())
                                             : static_cast<long>(std::lround(std::fmin(std::fmax(dValue, -1.0), 1e9)));
  if (nBoard <= 0) return false;
  nValue = nBoard > kMaxTipLength ? 0 : static_cast<int>(nBoard);
  return true;
}

BOOL CTipSettingDlg::OnInitDialog() {
  return CDialog::OnInitDialog();
}

void CTipSettingDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TIP_HEIGHT, m_sHeight);
  DDX_Text(pDX, IDC_TIP_LINE_LENGTH, m_sLineLength);
  DDX_Check(pDX, IDC_TIP_VERTICAL, m_bVertText);
  DDX_Check(pDX, IDC_TIP_NO_PLACE, m_bNotTidyNoPlace);
  DDX_Check(pDX, IDC_TIP_DOWN_SIZE, m_bAutoDownSize);
  DDX_Check(pDX, IDC_TIP_IGNORE_LINES, m_bIgnoreLineCross);
}

void CTipSettingDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  int nHeight = 0;
  int nLength = 0;
  // Both lengths go into locals first, so a bad second one does not leave m_para half changed.
  if (!TakeLength(IDC_TIP_HEIGHT, m_sHeight, nHeight) || !TakeLength(IDC_TIP_LINE_LENGTH, m_sLineLength, nLength))
    return;
  m_para.m_nTextHeight = nHeight;
  m_para.m_nBestTextLineLength = nLength;
  m_para.m_bVertText = m_bVertText;
  m_para.m_bNotTidyNoPlace = m_bNotTidyNoPlace;
  m_para.m_bAutoDownSize = m_bAutoDownSize;
  m_para.m_bIgnoreLineCross = m_bIgnoreLineCross;
  m_para = SaneTidyPara(m_para);
  EndDialog(IDOK);
}

CSetNailTipDlg::CSetNailTipDlg(int nGroup, BOOL bStartEnabled, IUnitInfo* pUnitInfo)
    : CDialog(IDD_SET_NAIL_TIP), m_nGroup(nGroup), m_bStartEnabled(bStartEnabled), m_pUnitInfo(pUnitInfo) {}

BOOL CSetNailTipDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  GetDlgItem(IDC_NAILTIP_START)->EnableWindow(m_bStartEnabled);
  GetDlgItem(IDC_NAILTIP_START_LABEL)->EnableWindow(m_bStartEnabled);
  const int nShareShow = m_nGroup == 4 ? SW_SHOW : SW_HIDE;
  const int nTransferShow = m_nGroup == 3 ? SW_SHOW : SW_HIDE;
  GetDlgItem(IDC_NAILTIP_SHARE)->ShowWindow(nShareShow);
  GetDlgItem(IDC_NAILTIP_SHARE_NUMBER)->ShowWindow(nShareShow);
  GetDlgItem(IDC_NAILTIP_REFER_TP)->ShowWindow(nTransferShow);
  GetDlgItem(IDC_NAILTIP_OTHER_SIDE)->ShowWindow(nTransferShow);
  // Must follow the base call, which fills the controls: UpdateControls reads the check boxes in
  // the window, not the members.
  UpdateControls();
  return TRUE;
}

void CSetNailTipDlg::UpdateControls() {
  GetDlgItem(IDC_NAILTIP_SHARE_NUMBER)->EnableWindow(IsChecked(this, IDC_NAILTIP_SHARE));
  GetDlgItem(IDC_NAILTIP_OTHER_SIDE)->EnableWindow(IsChecked(this, IDC_NAILTIP_REFER_TP));
}

void CSetNailTipDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // A greyed start field is not exchanged, so m_nStart keeps its value and the field's text cannot
  // hold up OK. The same goes for the shared number when the group does not offer it.
  if (m_bStartEnabled) DDX_Text(pDX, IDC_NAILTIP_START, m_nStart);
  DDX_Text(pDX, IDC_NAILTIP_STEP, m_nStep);
  DDX_Check(pDX, IDC_NAILTIP_SHARE, m_bShare);
  if (m_nGroup == 4) DDX_Text(pDX, IDC_NAILTIP_SHARE_NUMBER, m_nShare);
  DDX_Check(pDX, IDC_NAILTIP_REFER_TP, m_bReferTp);
  DDX_Check(pDX, IDC_NAILTIP_OTHER_SIDE, m_bOtherSide);
}

BOOL CSetNailTipDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && nId == IDC_NAILTIP_TIP_SETTING) {
    // The inner dialog works on a copy of this dialog's parameters. Its OK changes only m_para
    // here; the shared values follow when this dialog is accepted too, because the callers copy
    // m_para after IDOK.
    CTipSettingDlg dlg(m_para, m_pUnitInfo);
    if (dlg.DoModal() == IDOK) m_para = dlg.m_para;
    return TRUE;
  }
  const BOOL bResult = CDialog::OnCommand(wParam, lParam);
  // The base class handles the click first; then the dependent fields follow the new check state.
  if (HIWORD(wParam) == BN_CLICKED && (nId == IDC_NAILTIP_SHARE || nId == IDC_NAILTIP_REFER_TP)) UpdateControls();
  return bResult;
}

void CSetNailTipDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A start of 0 is allowed, a negative one is not. The step must be at least 1 because the tip
  // rule divides by it. The shared number is tested only when it is offered and ticked. A plain
  // return keeps the dialog open.
  if (m_bStartEnabled && m_nStart < 0) return;
  if (m_nStep <= 0) return;
  if (m_nGroup == 4 && m_bShare && m_nShare <= 0) return;
  EndDialog(IDOK);
}

COverlapCheckDlg::COverlapCheckDlg() : CDialog(IDD_OVERLAP_CHECK) {}

BOOL COverlapCheckDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  UpdateControls();
  return TRUE;
}

void COverlapCheckDlg::UpdateControls() {
  // The tip-to-line check is an addition to the tip-to-tip check, so its box can be used only
  // while that one is ticked.
  GetDlgItem(IDC_OVERLAP_TIP_LINE)->EnableWindow(IsChecked(this, IDC_OVERLAP_TIP_TIP));
}

void COverlapCheckDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_OVERLAP_TIP_TIP, m_bTipTip);
  DDX_Check(pDX, IDC_OVERLAP_TIP_LINE, m_bTipLine);
  DDX_Check(pDX, IDC_OVERLAP_ASSIST, m_bAssist);
}

BOOL COverlapCheckDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const BOOL bResult = CDialog::OnCommand(wParam, lParam);
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_OVERLAP_TIP_TIP) UpdateControls();
  return bResult;
}

void COverlapCheckDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // At least one independent check must be chosen; the tip-to-line box alone is not enough, since
  // it depends on the tip-to-tip box.
  if (!m_bTipTip && !m_bAssist) return;
  EndDialog(IDOK);
}
