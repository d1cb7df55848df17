// The "Output option" dialog of the tester output.
#include "OutputOptionDlg.h"

#include <base/Prompt.h>
#include <ui/DataExchange.h>

#include "common/BrowseFolder.h"
#include "ict/SettingDlg.h"
#include "res/TestforgeResource.h"

// Lets the user edit copies of the output options, and closes with IDOK only once they check. The
// caller fills the members, the data exchange moves them to and from the controls, and "Advanced"
// edits the basic options in a dialog of its own.
COutputOptionDlg::COutputOptionDlg() : CDialog(IDD_OUTPUT_OPTION) {}

void COutputOptionDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_OPTION_MASK, m_bOutputMask);
  DDX_Check(pDX, IDC_OPTION_MECHANICAL, m_bOutputMechanical);
  DDX_Check(pDX, IDC_OPTION_TEST_POINT, m_bOutputTestPoint);
  DDX_Check(pDX, IDC_OPTION_GND_PIN_FIRST, m_bGndPinFirst);
  DDX_Check(pDX, IDC_OPTION_GRID_EXCHANGE, m_bGridExchange);
  DDX_Text(pDX, IDC_OUTPUT_FOLDER, m_sFolder);
}

BOOL COutputOptionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_OUTPUT_FOLDER_BROWSE: BrowseFolderInto(*this, IDC_OUTPUT_FOLDER_LABEL, m_sFolder); return TRUE;
    case IDC_OPTION_ADVANCED: OnAdvanced(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

// Works on a copy that is taken over on IDOK; the caller sees it only if this dialog is confirmed
// too.
void COutputOptionDlg::OnAdvanced() {
  CSettingDlg dlg;
  dlg.m_pParts = m_pParts;
  dlg.m_options = m_BasicOptions;
  if (dlg.DoModal() == IDOK) m_BasicOptions = dlg.m_options;
}

void COutputOptionDlg::OnOK() {
  // UpdateData must come first, as the folder test and the check below read the members, not the
  // controls.
  if (!UpdateData(TRUE) || m_sFolder.IsEmpty()) return;
  if (!CheckBasicOptions(m_BasicOptions, m_pParts)) {
    AfxMessageBox(TestforgeString(IDS_TESTFORGE_CHECK_ADVANCED), MB_OK | MB_ICONWARNING);
    return;
  }
  EndDialog(IDOK);
}
