// The "Output basic info" dialog and the table of the basic set's files.
#include "OutputIctTestBasicDlg.h"

#include <base/Prompt.h>
#include <ui/DataExchange.h>

#include "ict/SettingDlg.h"
#include "res/BasicResource.h"
#include "res/TestforgeResource.h"

// Offers the files of the basic set for ticking and collects the choice for the command.
// OnInitDialog fills the list from this table in row order, and OnOK turns ticked positions
// straight into file ids, so the row order here, the list order and the ids have to agree. The
// caller sets the public members before DoModal and reads them back on IDOK; the advanced dialog
// works on a copy of the options in between.
const BasicFileEntry kBasicFiles[kBasicFileCount] = {
    {"Nails.asc", "Nails.asc", "Output Nails Fail!"},
    {"Nets.asc", "Nets.asc", "Output Nets Fail!"},
    {"Parts.asc", "Parts.asc", "Output Parts Fail!"},
    {"Pins.asc", "Pins.asc", "Output Pins Fail!"},
    {"Format.asc", "Format.asc", "Output Format Fail!"},
    {"Status.asc", "Status.asc", "Output Status Fail!"},
    {"Wirelist.asc", "Wirelist.asc", "Output Wirelist Fail!"},
    {"Pin_shts.asc", "Pin_shts.asc", "Output Pin_shts Fail!"},
    {"Check_Net.txt", "Check_net.txt", "Output Check_net.txt Fail!"},
    {"OPEN_4WL.txt", "Open_4WL.txt", "Output Open_4WL.txt Fail!"},
    {"Net_Pins.txt", "Net_Pins.txt", "Output Net_Pins.txt Fail!"},
    {"Probe_Shape.txt", "Probe_Shape.txt", "Output Probe_Shape Fail!"},
    {"PNF", "Top.pnf", "Output PNF Fail!"},
    {"Trans_Nails.asc", "Trans_Nails.asc", "Output Trans_Nails Fail!"},
    {"Sw_Nails.asc", "Sw_Nails.asc", "Output Sw_Nails Fail!"},
    {"Ec_Nails.asc", "Ec_Nails.asc", "Output Ec_Nails Fail!"},
    {"Press_Nails.asc", "Press_Nails.asc", "Output Press_Nails Fail!"},
    {"Second_Nails.asc", "Second_Nails.asc", "Output Second_Nails Fail!"},
    {"Fixture.asc", "Fixture.asc", "Output Fixture.asc Fail!"},
};

COutputIctTestBasicDlg::COutputIctTestBasicDlg() : CDialog(IDD_OUTPUT_BASIC) {}

BOOL COutputIctTestBasicDlg::OnInitDialog() {
  // The base call comes first because it runs the data exchange that binds the buttons and the
  // list used below.
  CDialog::OnInitDialog();
  SetButtonImageAndTip(m_btnAllOn, IDB_TESTFORGE_ALL_ON, TestforgeString(IDS_TESTFORGE_ALL_ON), &TestforgeResources());
  SetButtonImageAndTip(m_btnAllOff, IDB_TESTFORGE_ALL_OFF, TestforgeString(IDS_TESTFORGE_ALL_OFF),
                       &TestforgeResources());
  m_files.SetCheckStyle(BS_AUTOCHECKBOX);
  for (const BasicFileEntry& file : kBasicFiles) m_files.SetCheck(m_files.AddString(file.pszEntry), BST_UNCHECKED);
  return TRUE;
}

void COutputIctTestBasicDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_BASIC_ALL_ON, m_btnAllOn);
  DDX_Control(pDX, IDC_BASIC_ALL_OFF, m_btnAllOff);
  DDX_Control(pDX, IDC_BASIC_FILES, m_files);
  DDX_Check(pDX, IDC_BASIC_SELECTED_ONLY, m_bOutputBySelect);
}

BOOL COutputIctTestBasicDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Other notifications go to the base class, as do clicks on buttons not handled here, which is
  // how OK reaches OnOK.
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_BASIC_ALL_ON: CheckAll(BST_CHECKED); return TRUE;
    case IDC_BASIC_ALL_OFF: CheckAll(BST_UNCHECKED); return TRUE;
    case IDC_BASIC_ADVANCED: OnAdvanced(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void COutputIctTestBasicDlg::CheckAll(int nCheck) {
  for (int i = 0; i < m_files.GetCount(); ++i) m_files.SetCheck(i, nCheck);
}

// The settings are edited in the second dialog's copy, so cancelling it leaves m_options as it
// was. Accepted changes reach the command only when this dialog is closed with OK as well.
void COutputIctTestBasicDlg::OnAdvanced() {
  CSettingDlg dlg;
  dlg.m_pParts = m_pParts;
  dlg.m_options = m_options;
  if (dlg.DoModal() == IDOK) m_options = dlg.m_options;
}

void COutputIctTestBasicDlg::OnOK() {
  // Cleared first, because an earlier OK may have filled the array and then been held back by a
  // later check. Ticking "Nails.asc" and "Parts.asc" gives the ids 0 and 2.
  m_aChosen.RemoveAll();
  for (int i = 0; i < m_files.GetCount(); ++i) {
    if (m_files.GetCheck(i) == BST_CHECKED) m_aChosen.Add(i);
  }
  if (m_aChosen.GetSize() == 0) return;
  // Checked here too, since the advanced dialog need not have been opened and the options then
  // still hold what the caller passed in.
  if (!CheckBasicOptions(m_options, m_pParts)) {
    AfxMessageBox(TestforgeString(IDS_TESTFORGE_CHECK_ADVANCED), MB_OK | MB_ICONWARNING);
    return;
  }
  // Brings the state of the "selected only" box into m_bOutputBySelect before the dialog ends.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}
