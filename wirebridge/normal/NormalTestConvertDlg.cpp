// The normal test convert dialog.
#include "normal/NormalTestConvertDlg.h"

#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include "res/WirebridgeResource.h"

namespace {

// Collects the input, the outputs and the options of a run. DoDataExchange ties each member to its
// control; the handlers read the controls into the members before they use them, and Browse writes
// them back after changing a path. OnCommand sends a click on a choice to OnChoiceChanged and one
// on a browse button to Browse. The caller sets the options before the dialog opens and reads all
// members after OK.
constexpr char kJetFilter[] = "JET files (*.dat)|*.dat|All files (*.*)|*.*||";
constexpr char kTriFilter[] = "TRI files (*.dat)|*.dat|All files (*.*)|*.*||";
constexpr char kMtsFilter[] = "MTS files (*.BD)|*.BD|All files (*.*)|*.*||";
constexpr char kIp5800Filter[] = "IP5800 files (*.WTST)|*.WTST|All files (*.*)|*.*||";

}  // namespace

CNormalTestConvertDlg::CNormalTestConvertDlg() : CDialog(IDD_NORMAL_TEST_CONVERT) {}

void CNormalTestConvertDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_NTC_MTS, m_bMts);
  DDX_Text(pDX, IDC_NTC_JET_PATH, m_sJetPath);
  DDX_Text(pDX, IDC_NTC_TRI_PATH, m_sTriPath);
  DDX_Text(pDX, IDC_NTC_MTS_PATH, m_sMtsPath);
  // The radio group is counted from the JET button, so the TRI button must come next in the group
  // to give 1.
  DDX_Radio(pDX, IDC_NTC_JET, m_nInputType);
  DDX_Text(pDX, IDC_NTC_IP5800_PATH, m_sIp5800Path);
  DDX_Check(pDX, IDC_NTC_IP5800, m_bIp5800);
  DDX_Check(pDX, IDC_NTC_GROUND_STEPS, m_bAddIcGroundSteps);
  DDX_Check(pDX, IDC_NTC_NOT_NC, m_bNotOutputNC);
}

BOOL CNormalTestConvertDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The base call has put the members into the controls, so this reads the same values back and
  // only sets which controls are enabled at the start.
  OnChoiceChanged();
  return TRUE;
}

BOOL CNormalTestConvertDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Only clicks are handled here; other notifications, such as a change in a path field, go to the
  // base class.
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_NTC_JET:
    case IDC_NTC_TRI:
    case IDC_NTC_MTS:
    case IDC_NTC_IP5800: OnChoiceChanged(); return TRUE;
    case IDC_NTC_JET_BROWSE: Browse(TRUE, kJetFilter, m_sJetPath); return TRUE;
    case IDC_NTC_TRI_BROWSE: Browse(TRUE, kTriFilter, m_sTriPath); return TRUE;
    case IDC_NTC_MTS_BROWSE: Browse(FALSE, kMtsFilter, m_sMtsPath); return TRUE;
    case IDC_NTC_IP5800_BROWSE: Browse(FALSE, kIp5800Filter, m_sIp5800Path); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

// A path and its Browse... button are enabled only while their input or output is chosen.
void CNormalTestConvertDlg::OnChoiceChanged() {
  // The members still hold the state from before the click, so the controls are read first.
  UpdateData(TRUE);
  const auto enable = [this](int nId, BOOL bEnable) {
    if (CWnd* pItem = GetDlgItem(nId)) pItem->EnableWindow(bEnable);
  };
  enable(IDC_NTC_JET_PATH, m_nInputType == 0);
  enable(IDC_NTC_JET_BROWSE, m_nInputType == 0);
  enable(IDC_NTC_TRI_PATH, m_nInputType == 1);
  enable(IDC_NTC_TRI_BROWSE, m_nInputType == 1);
  enable(IDC_NTC_MTS_PATH, m_bMts);
  enable(IDC_NTC_MTS_BROWSE, m_bMts);
  enable(IDC_NTC_IP5800_PATH, m_bIp5800);
  enable(IDC_NTC_IP5800_BROWSE, m_bIp5800);
}

// The path must be one of the members tied in DoDataExchange; otherwise the last step would not
// show it.
void CNormalTestConvertDlg::Browse(BOOL bOpen, const char* pszFilter, CString& sPath) {
  CFileDialog dlg(bOpen, nullptr, nullptr, kSaveFileFlags, pszFilter, this);
  if (dlg.DoModal() != IDOK) return;
  // Reads what was typed in the other fields meanwhile, which UpdateData(FALSE) would otherwise
  // overwrite with old text. It has to come before the new path is set, or the old text of the
  // field would replace that path.
  UpdateData(TRUE);
  sPath = dlg.GetPathName();
  UpdateData(FALSE);
}

// Ends the dialog itself and does not call the base. With an incomplete choice it returns without
// a message and the dialog stays open.
void CNormalTestConvertDlg::OnOK() {
  UpdateData(TRUE);
  // Only the path of the chosen input counts; one left in the disabled field is ignored.
  const bool bNoInput = (m_nInputType == 0 && m_sJetPath.IsEmpty()) || (m_nInputType == 1 && m_sTriPath.IsEmpty());
  // Each chosen output needs a path, and at least one must be chosen: MTS with a path and IP5800
  // without one is still refused.
  const bool bNoOutput =
      (m_bMts && m_sMtsPath.IsEmpty()) || (m_bIp5800 && m_sIp5800Path.IsEmpty()) || (!m_bMts && !m_bIp5800);
  if (bNoInput || bNoOutput) return;
  EndDialog(IDOK);
}
