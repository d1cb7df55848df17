// The NAR compare, balance test and press-bar report dialogs.
#include "ReportFileDlgs.h"

#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <ui/DataExchange.h>

#include "res/ReportResource.h"

// Collects the files and options of three reports and closes with IDOK once the input holds
// together. Controls and members are exchanged in DoDataExchange, which runs on opening, around a
// Browse and at the start of OnOK. Save paths picked by Browse are remembered in m_sBrowsed, so
// OnOK does not ask a second time about replacing them. An OnOK that returns early leaves the
// dialog open with the input kept.
COutputNarMapDlg::COutputNarMapDlg() : CReportFileDlg(IDD_NAR_MAP) {}

void COutputNarMapDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NAR_PATH, m_sNarPath);
  DDX_Text(pDX, IDC_NAR_COMPARE_PATH, m_sComparePath);
  DDX_Check(pDX, IDC_NAR_REFER_F, m_bReferF);
  DDX_Check(pDX, IDC_NAR_UPDATE_NAILS, m_bUpdateNails);
  DDX_Radio(pDX, IDC_NAR_MM, m_nUnit);
}

BOOL COutputNarMapDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    // This file is opened for reading, so its path is not remembered for the overwrite question.
    case IDC_NAR_BROWSE: Browse(m_sNarPath, IDS_REPORT_NAR_FILTER, nullptr, TRUE); return TRUE;
    case IDC_NAR_COMPARE_BROWSE:
      if (Browse(m_sComparePath, IDS_REPORT_TEXT_FILTER, "txt")) m_sBrowsed = m_sComparePath;
      return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void COutputNarMapDlg::OnOK() {
  if (!UpdateData(TRUE) || m_sNarPath.IsEmpty() || m_sComparePath.IsEmpty()) return;
  // Whether the path can be written is settled before the user is asked about replacing the file
  // there.
  if (!CanWriteAt(IDC_NAR_COMPARE_PATH, m_sComparePath)) return;
  if (MayOverwrite(m_sComparePath, m_sBrowsed)) EndDialog(IDOK);
}

COutputBalanceTestReportDlg::COutputBalanceTestReportDlg() : CReportFileDlg(IDD_BALANCE_TEST) {}

BOOL COutputBalanceTestReportDlg::OnInitDialog() {
  // The base call runs the first data exchange, which attaches m_parts to its control; the list
  // cannot be used before it.
  CDialog::OnInitDialog();
  m_parts.SetCheckStyle(BS_AUTOCHECKBOX);
  CheckRadioButton(IDC_BALANCE_ALL, IDC_BALANCE_SOME, IDC_BALANCE_ALL);
  const int nCount = m_pParts != nullptr ? m_pParts->GetPartCount() : 0;
  for (int i = 0; i < nCount; ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    CString sName;
    pPart->GetName(&sName);
    // Rows and part indexes drift apart as soon as a part is skipped, so the row carries the
    // index. With parts 0, 1 and 2 and part 1 deleted, the two rows hold 0 and 2.
    m_parts.SetItemData(m_parts.AddString(sName), static_cast<DWORD_PTR>(i));
  }
  // CheckRadioButton sends no click, so the list has to be matched to the radio buttons here.
  EnableList();
  return TRUE;
}

void COutputBalanceTestReportDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_BALANCE_PARTS, m_parts);
  DDX_Check(pDX, IDC_BALANCE_IGNORE_NO_PIN, m_bIgnoreNoPin);
  DDX_Text(pDX, IDC_REPORT_PATH, m_sPath);
}

BOOL COutputBalanceTestReportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_BALANCE_ALL:
    case IDC_BALANCE_SOME:
      CDialog::OnCommand(wParam, lParam);
      EnableList();
      return TRUE;
    case IDC_REPORT_BROWSE:
      if (Browse(m_sPath, IDS_REPORT_TEXT_FILTER, "txt")) m_sBrowsed = m_sPath;
      return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void COutputBalanceTestReportDlg::EnableList() {
  // Reads the button itself, since the all-or-some choice has no member in DoDataExchange.
  EnableControls({IDC_BALANCE_PARTS}, IsDlgButtonChecked(IDC_BALANCE_SOME) == BST_CHECKED);
}

void COutputBalanceTestReportDlg::OnOK() {
  if (!UpdateData(TRUE) || m_sPath.IsEmpty() || !CanWriteAt(IDC_REPORT_PATH, m_sPath)) return;
  const bool bAll = IsDlgButtonChecked(IDC_BALANCE_ALL) == BST_CHECKED;
  // OnOK can run again after the user declines to overwrite, so the earlier choice is dropped
  // first.
  m_chosen.RemoveAll();
  for (int i = 0; i < m_parts.GetCount(); ++i)
    if (bAll || m_parts.GetCheck(i) == BST_CHECKED) m_chosen.Add(static_cast<int>(m_parts.GetItemData(i)));
  // Reached with nothing ticked under "some", or with no live part in the list; the dialog stays
  // open.
  if (m_chosen.GetSize() == 0) return;
  if (MayOverwrite(m_sPath, m_sBrowsed)) EndDialog(IDOK);
}

COutputPressBarReportDlg::COutputPressBarReportDlg() : CReportFileDlg(IDD_PRESS_BAR_REPORT) {}

BOOL COutputPressBarReportDlg::OnInitDialog() {
  // Has to come before the base call, which selects the radio button from m_nUnit. Values outside
  // 0 to 2, such as -1 or 5, match no button and become 2, mil.
  if (m_nUnit != 0 && m_nUnit != 1) m_nUnit = 2;
  CDialog::OnInitDialog();
  // The exchange in the base call has already written the plain numbers; these calls replace them
  // with the display unit's form.
  FormatLength(IDC_PRESS_SMD, m_fSmdDist);
  FormatLength(IDC_PRESS_DIP, m_fDipDist);
  return TRUE;
}

void COutputPressBarReportDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_PRESS_IGNORE_MH, m_bIgnoreMH);
  DDX_Check(pDX, IDC_PRESS_IGNORE_DIP, m_bIgnoreDip);
  DDX_Check(pDX, IDC_PRESS_IGNORE_TP, m_bIgnoreTP);
  DDX_Text(pDX, IDC_REPORT_PATH, m_sPath);
  DDX_Radio(pDX, IDC_PRESS_INCH, m_nUnit);
  ExchangeDistance(pDX, IDC_PRESS_DIP, m_fDipDist);
  ExchangeDistance(pDX, IDC_PRESS_SMD, m_fSmdDist);
}

BOOL COutputPressBarReportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED || LOWORD(wParam) != IDC_REPORT_BROWSE) return CDialog::OnCommand(wParam, lParam);
  if (Browse(m_sPath, IDS_REPORT_PRESS_FILTER, nullptr)) m_sBrowsed = m_sPath;
  return TRUE;
}

void COutputPressBarReportDlg::OnOK() {
  // An empty path is not tested here but left to CanWriteAt.
  if (!UpdateData(TRUE) || !CanWriteAt(IDC_REPORT_PATH, m_sPath)) return;
  if (MayOverwrite(m_sPath, m_sBrowsed)) EndDialog(IDOK);
}
