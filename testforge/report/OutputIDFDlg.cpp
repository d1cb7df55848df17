// The "Output IDF" dialog.
#include "OutputIDFDlg.h"

#include <IUnitInfo.h>
#include <testforge/OutputIDF.h>
#include <ui/DataExchange.h>

#include "res/ReportResource.h"

namespace {

// Lets the user edit the probe lengths and the board thickness in the display unit, while the
// command keeps them in board units. The caller sets m_pUnitInfo, calls TakeSettings, runs the
// dialog and, after IDOK, calls GiveSettings; in between, the fields hold display values.
constexpr long kMinLength = 1000;

// Without unit information the plain board value is shown.
double InUnit(IUnitInfo* pUnit, long nValue) {
  return pUnit != nullptr ? nValue / pUnit->GetUnitScale(static_cast<UINT>(-1)) : nValue;
}

}  // namespace

COutputIDFDlg::COutputIDFDlg() : CReportFileDlg(IDD_OUTPUT_IDF) {}

void COutputIDFDlg::TakeSettings(const CFunction_OutputIDF& module) {
  m_bOutputProbe = module.m_bOutputProbe;
  m_fTestLength = InUnit(m_pUnitInfo, module.m_nTestProbeHeight);
  m_fPressLength = InUnit(m_pUnitInfo, module.m_nPressHeight);
  m_fGuideLength = InUnit(m_pUnitInfo, module.m_nGuideHeight);
  m_fOtherLength = InUnit(m_pUnitInfo, module.m_nOtherAssistHeight);
  m_fThickness = InUnit(m_pUnitInfo, module.m_nBoardThickness);
}

void COutputIDFDlg::GiveSettings(CFunction_OutputIDF& module) const {
  module.m_bOutputProbe = m_bOutputProbe;
  module.m_nTestProbeHeight = BoardUnits(m_fTestLength);
  module.m_nPressHeight = BoardUnits(m_fPressLength);
  module.m_nGuideHeight = BoardUnits(m_fGuideLength);
  module.m_nOtherAssistHeight = BoardUnits(m_fOtherLength);
  module.m_nBoardThickness = BoardUnits(m_fThickness);
}

// The base call has to come first: its data exchange sets the check box that EnableLengths reads.
BOOL COutputIDFDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  FormatLength(IDC_IDF_TEST_LENGTH, m_fTestLength);
  FormatLength(IDC_IDF_PRESS_LENGTH, m_fPressLength);
  FormatLength(IDC_IDF_GUIDE_LENGTH, m_fGuideLength);
  FormatLength(IDC_IDF_OTHER_LENGTH, m_fOtherLength);
  FormatLength(IDC_IDF_THICKNESS, m_fThickness);
  EnableLengths();
  return TRUE;
}

void COutputIDFDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_IDF_PROBES, m_bOutputProbe);
  DDX_Text(pDX, IDC_IDF_TEST_LENGTH, m_fTestLength);
  DDX_Text(pDX, IDC_IDF_PRESS_LENGTH, m_fPressLength);
  DDX_Text(pDX, IDC_IDF_GUIDE_LENGTH, m_fGuideLength);
  DDX_Text(pDX, IDC_IDF_OTHER_LENGTH, m_fOtherLength);
  DDX_Text(pDX, IDC_IDF_THICKNESS, m_fThickness);
  DDX_Text(pDX, IDC_REPORT_PATH, m_sPath);
}

BOOL COutputIDFDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_IDF_PROBES: EnableLengths(); return TRUE;
    case IDC_REPORT_BROWSE: Browse(m_sPath, IDS_REPORT_IDF_FILTER, nullptr); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

// Reads the check box itself, because m_bOutputProbe keeps its old value until UpdateData runs.
// The thickness stays editable, since the board outline needs it with or without probes.
void COutputIDFDlg::EnableLengths() {
  EnableControls({IDC_IDF_TEST_LENGTH, IDC_IDF_PRESS_LENGTH, IDC_IDF_GUIDE_LENGTH, IDC_IDF_OTHER_LENGTH},
                 IsDlgButtonChecked(IDC_IDF_PROBES) == BST_CHECKED);
}

// Refused input returns without EndDialog, so the dialog stays open. The lengths are compared
// after conversion to board units, where 999 is refused and 1000 accepted, and this applies even
// with probes switched off. The thickness may be 0 but not negative.
void COutputIDFDlg::OnOK() {
  if (!UpdateData(TRUE) || m_sPath.IsEmpty()) return;
  for (double fLength : {m_fTestLength, m_fPressLength, m_fGuideLength, m_fOtherLength})
    if (BoardUnits(fLength) < kMinLength) return;
  if (m_fThickness < 0) return;
  EndDialog(IDOK);
}
