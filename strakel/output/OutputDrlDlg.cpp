// The drill output dialog.
#include "OutputDrlDlg.h"

#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include "../res/StrakelResource.h"
#include "output/GCodeShared.h"

namespace {

// Collects the settings for drill output: the file format and its options, the Z values for G-code
// and the quadrant choice, on top of the layer and folder handling of COutputLayersDlg. The combo
// boxes are filled before the first data exchange, and the enabling is worked out after it from
// the state of the controls. OnOK checks what the chosen format needs and then leaves the closing
// to the base class.
constexpr int kFormatSiebMeyer = 1;
constexpr int kDrlFormatGCode = 2;

}  // namespace

COutputDrlDlg::COutputDrlDlg(CWnd* pParent) : COutputLayersDlg(IDD_OUTPUT_DRILL, 1, pParent) {}

void COutputDrlDlg::DoDataExchange(CDataExchange* pDX) {
  COutputLayersDlg::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_DRILL_SPACE_CHECK, m_bCheckCollision);
  DDX_Text(pDX, IDC_DRILL_SPACE, m_fSafty);
  DDX_Check(pDX, IDC_OPTIMIZE_MOVING, m_bOptimizeDrlPath);
  DDX_Check(pDX, IDC_NOT_OMIT_SAME_XY, m_bNotOmitSameXY);
  DDX_Text(pDX, IDC_INIT_Z, m_fInitZ);
  DDX_Text(pDX, IDC_Z_STEP, m_fZStep);
  DDX_Text(pDX, IDC_THICKNESS, m_fThickness);
  DDX_Check(pDX, IDC_ADD_ATC, m_bAddATC);
  DDX_Check(pDX, IDC_ADD_QUADRANT, m_bQuadrant);
  DDX_CBIndex(pDX, IDC_QUADRANT, m_nQuadrant);
}

BOOL COutputDrlDlg::OnInitDialog() {
  auto* pFormats = static_cast<CComboBox*>(GetDlgItem(IDC_FILE_FORMAT));
  // The order of the rows is the format number: Excellon 0, Sieb & Meyer 1, G-code 2 and PIM 3.
  // The constants at the top depend on it, so a new format belongs at the end.
  for (UINT nId : {IDS_FORMAT_EXCELLON, IDS_FORMAT_SIEB_MEYER, IDS_FORMAT_G_CODE, IDS_FORMAT_PIM})
    pFormats->AddString(StrakelString(nId));
  auto* pQuadrants = static_cast<CComboBox*>(GetDlgItem(IDC_QUADRANT));
  pQuadrants->AddString(StrakelString(IDS_QUADRANT_FIRST));
  pQuadrants->AddString(StrakelString(IDS_QUADRANT_FOURTH));
  // This call runs the first data exchange, which can select a combo row only if the row is
  // already there.
  CStrakelDialog::OnInitDialog();
  m_listLayers.Create(m_layers);
  ShowLength(m_pUnitInfo, IDC_DRILL_SPACE, m_fSafty);
  ShowLength(m_pUnitInfo, IDC_INIT_Z, m_fInitZ);
  ShowLength(m_pUnitInfo, IDC_Z_STEP, m_fZStep);
  ShowLength(m_pUnitInfo, IDC_THICKNESS, m_fThickness);
  // The quadrant list is enabled according to its check box on screen, so this has to follow the
  // exchange that sets the box.
  UpdateEnabling();
  return TRUE;
}

void COutputDrlDlg::UpdateEnabling() {
  // No output step checks drill spacing yet: the option and its distance stay stored but greyed.
  GetDlgItem(IDC_DRILL_SPACE_CHECK)->EnableWindow(FALSE);
  GetDlgItem(IDC_DRILL_SPACE)->EnableWindow(FALSE);
  GetDlgItem(IDC_QUADRANT)->EnableWindow(IsDlgButtonChecked(IDC_ADD_QUADRANT) == BST_CHECKED);
}

bool COutputDrlDlg::ZValuesUsable() const {
  // The step is brought to board units before it is compared with kMinZStep: at a scale of 1000, a
  // step of 0.1 counts as 100. Without a unit service the entered number is compared as it is.
  const double fScale = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnitScale(kCurrentUnit) : 1.0;
  return m_fInitZ > 0 && m_fThickness > 0 && m_fZStep * fScale >= kMinZStep;
}

void COutputDrlDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The Z values matter for G-code alone, so other formats close with whatever is entered there.
  // Unusable values leave the dialog open.
  if (m_nFileFormat == kDrlFormatGCode && !ZValuesUsable()) return;
  // This format is offered in the list but refused here with a message, and the dialog stays open
  // for another choice.
  if (m_nFileFormat == kFormatSiebMeyer) {
    AfxMessageBox(StrakelString(IDS_FORMAT_NOT_SUPPORTED));
    return;
  }
  EndWithLayersAndFolder();
}
