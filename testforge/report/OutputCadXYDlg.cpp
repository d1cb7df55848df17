// The "Output CAD XY" dialog.
#include "OutputCadXYDlg.h"

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <testforge/OutputCadXY.h>
#include <ui/DataExchange.h>

#include "res/ReportResource.h"

// Lets the user choose unit, order, source, columns and path for the CAD XY list. The caller sets
// the layer list and calls TakeSettings before the dialog runs, then GiveSettings once it ends
// with OK. In between, the data exchange moves the members to and from the controls, and OnOK
// turns the chosen combo entries into layer indexes.
COutputCadXYDlg::COutputCadXYDlg() : CReportFileDlg(IDD_OUTPUT_CADXY) {}

void COutputCadXYDlg::TakeSettings(const CFunction_OutputCadXY& module) {
  // Folds other unit numbers into 2, the mil choice, so that the radio group has a button to
  // check.
  m_nUnit = module.m_nOutputUnit == 0 || module.m_nOutputUnit == 1 ? module.m_nOutputUnit : 2;
  m_nSortBy = module.m_nSortBy;
  m_nSrc = module.m_nSrc;
  m_bBySide = module.m_bBySide;
  m_bFootprint = module.m_bComment;
  m_bValue = module.m_bVal;
  m_bSerial = module.m_bSerial;
  m_bWithUnit = module.m_bOutputUnit;
  m_nFirstLayer = module.m_nTopLayer;
  m_nSecondLayer = module.m_nBottomLayer;
}

// The path is not handed over here; the caller reads it from the dialog.
void COutputCadXYDlg::GiveSettings(CFunction_OutputCadXY& module) const {
  module.m_nOutputUnit = m_nUnit;
  module.m_nSortBy = m_nSortBy;
  module.m_nSrc = m_nSrc;
  module.m_bBySide = m_bBySide;
  module.m_bComment = m_bFootprint;
  module.m_bVal = m_bValue;
  module.m_bSerial = m_bSerial;
  module.m_bOutputUnit = m_bWithUnit;
  module.m_nTopLayer = m_nFirstLayer;
  module.m_nBottomLayer = m_nSecondLayer;
}

BOOL COutputCadXYDlg::OnInitDialog() {
  // Must come first: it runs the data exchange that attaches the combo boxes filled below.
  CDialog::OnInitDialog();
  const int nCount = m_pLayerList != nullptr ? m_pLayerList->GetLayerCount() : 0;
  for (int i = 0; i < nCount; ++i) {
    ILayer* pLayer = m_pLayerList->GetLayer(i);
    if (pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) continue;
    CString sName;
    pLayer->GetName(&sName);
    for (CComboBox* pCombo : {&m_first, &m_second})
      pCombo->SetItemData(pCombo->AddString(sName), static_cast<DWORD_PTR>(i));
  }
  EnableLayers();
  return TRUE;
}

void COutputCadXYDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CADXY_FIRST, m_first);
  DDX_Control(pDX, IDC_CADXY_SECOND, m_second);
  // Radio groups exchange the zero-based position of the checked button, so the button order
  // defines the stored numbers.
  DDX_Radio(pDX, IDC_CADXY_INCH, m_nUnit);
  DDX_Radio(pDX, IDC_CADXY_BY_NAME, m_nSortBy);
  DDX_Radio(pDX, IDC_CADXY_DOCUMENT, m_nSrc);
  DDX_Check(pDX, IDC_CADXY_BY_SIDE, m_bBySide);
  DDX_Check(pDX, IDC_CADXY_FOOTPRINT, m_bFootprint);
  DDX_Check(pDX, IDC_CADXY_VALUE, m_bValue);
  DDX_Check(pDX, IDC_CADXY_SERIAL, m_bSerial);
  DDX_Check(pDX, IDC_CADXY_WITH_UNIT, m_bWithUnit);
  DDX_Text(pDX, IDC_REPORT_PATH, m_sPath);
}

BOOL COutputCadXYDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_CADXY_DOCUMENT:
    case IDC_CADXY_LAYERS:
      CDialog::OnCommand(wParam, lParam);
      EnableLayers();
      return TRUE;
    case IDC_REPORT_BROWSE:
      // The picked path is remembered for MayOverwrite, which OnOK calls with both paths.
      if (Browse(m_sPath, IDS_REPORT_CADXY_FILTER, nullptr)) m_sBrowsed = m_sPath;
      return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void COutputCadXYDlg::EnableLayers() {
  EnableControls({IDC_CADXY_FIRST, IDC_CADXY_SECOND}, IsDlgButtonChecked(IDC_CADXY_LAYERS) == BST_CHECKED);
}

// Each early return leaves the dialog open.
void COutputCadXYDlg::OnOK() {
  if (!UpdateData(TRUE) || m_sPath.IsEmpty() || !CanWriteAt(IDC_REPORT_PATH, m_sPath)) return;
  if (m_nSrc == 1) {
    const int nFirst = m_first.GetCurSel();
    const int nSecond = m_second.GetCurSel();
    // Refuses the same layer for both sides, and also two empty selections, as both are then -1.
    // With just one empty, that side keeps its earlier index.
    if (nFirst == nSecond) return;
    if (nFirst >= 0) m_nFirstLayer = static_cast<int>(m_first.GetItemData(nFirst));
    if (nSecond >= 0) m_nSecondLayer = static_cast<int>(m_second.GetItemData(nSecond));
  }
  if (!MayOverwrite(m_sPath, m_sBrowsed)) return;
  EndDialog(IDOK);
}
