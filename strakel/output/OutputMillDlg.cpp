// The mill output dialog and the attached-layer dialog of its DXF format.
#include "OutputMillDlg.h"

#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include "../res/DxfMillResource.h"
#include "../res/StrakelResource.h"

namespace {

// Runs the mill output dialog and the dialog that picks further layers to go with a mill layer.
// Both fill their controls at start, exchange them with members through DoDataExchange, and stay
// open when OK meets an unusable choice. In the mill dialog the selected format decides which
// options are enabled, worked out at start and again when the format or the quadrant box changes.
// The values here are positions in the format combo box, so they must follow the order in which
// OnInitDialog adds the names.
enum { kFormatGCode = 0, kFormatDXF = 1, kFormatExcellon = 2, kFormatPim = 3 };

}  // namespace

COutputMillDlg::COutputMillDlg(CWnd* pParent) : COutputLayersDlg(IDD_OUTPUT_MILL, 0, pParent) {}

void COutputMillDlg::DoDataExchange(CDataExchange* pDX) {
  COutputLayersDlg::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_MILL_OUTPUT_LN, m_bOutputLN);
  DDX_Check(pDX, IDC_MILL_NEW_TOOL_THROUGH, m_bNewToolThroughOut);
  DDX_Text(pDX, IDC_MILL_INIT_Z, m_fInitZ);
  DDX_CBIndex(pDX, IDC_DXF_UNIT, m_nDXFUnit);
  DDX_Check(pDX, IDC_MILL_ADD_M00, m_bAddM00);
  DDX_Check(pDX, IDC_ADD_QUADRANT, m_bAddQuad);
  DDX_CBIndex(pDX, IDC_QUADRANT, m_iGCodeQuad);
}

BOOL COutputMillDlg::OnInitDialog() {
  auto* pFormats = static_cast<CComboBox*>(GetDlgItem(IDC_FILE_FORMAT));
  for (UINT nId : {IDS_FORMAT_G_CODE, IDS_FORMAT_DXF, IDS_FORMAT_EXCELLON, IDS_FORMAT_PIM})
    pFormats->AddString(StrakelString(nId));
  auto* pUnits = static_cast<CComboBox*>(GetDlgItem(IDC_DXF_UNIT));
  pUnits->AddString(StrakelString(IDS_UNIT_INCH));
  pUnits->AddString(StrakelString(IDS_UNIT_MM));
  auto* pQuadrants = static_cast<CComboBox*>(GetDlgItem(IDC_QUADRANT));
  pQuadrants->AddString(StrakelString(IDS_QUADRANT_FIRST));
  pQuadrants->AddString(StrakelString(IDS_QUADRANT_FOURTH));
  // Runs the first data exchange, so it comes after the combo boxes are filled, as an index can
  // only select an entry that exists, and before the layer list is used, as DDX_Control attaches
  // that control here.
  CStrakelDialog::OnInitDialog();
  m_listLayers.Create(m_layers);
  ShowLength(m_pUnitInfo, IDC_MILL_INIT_Z, m_fInitZ);
  UpdateEnabling();
  return TRUE;
}

void COutputMillDlg::UpdateEnabling() {
  // Reads the control, because m_nFileFormat still holds the old choice until the next
  // UpdateData(TRUE).
  const int nFormat = static_cast<CComboBox*>(GetDlgItem(IDC_FILE_FORMAT))->GetCurSel();
  const BOOL bGCode = nFormat == kFormatGCode;
  for (int nId : {IDC_MILL_OUTPUT_LN, IDC_MILL_NEW_TOOL_THROUGH, IDC_MILL_ADD_M00})
    GetDlgItem(nId)->EnableWindow(bGCode);
  GetDlgItem(IDC_QUADRANT)->EnableWindow(bGCode && IsDlgButtonChecked(IDC_ADD_QUADRANT) == BST_CHECKED);
  GetDlgItem(IDC_MILL_INIT_Z)->EnableWindow(bGCode || nFormat == kFormatPim);
  GetDlgItem(IDC_OUTPUT_DATA_FORMAT)->EnableWindow(nFormat == kFormatExcellon);
  GetDlgItem(IDC_DXF_UNIT)->EnableWindow(nFormat == kFormatDXF);
}

BOOL COutputMillDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_FILE_FORMAT && HIWORD(wParam) == CBN_SELCHANGE) UpdateEnabling();
  return COutputLayersDlg::OnCommand(wParam, lParam);
}

void COutputMillDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Written as a negated comparison so that a NaN is refused too; m_fInitZ <= 0 would let it pass.
  if (!(m_fInitZ > 0)) return;
  EndWithLayersAndFolder();
}

CAttachedLayerDlg::CAttachedLayerDlg(CWnd* pParent) : CStrakelDialog(IDD_OUTPUT_ATTACHED_LAYER, pParent) {}

void CAttachedLayerDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ATTACHED_LAYERS, m_listLayers);
  DDX_Text(pDX, IDC_ATTACHED_MILL_LAYER, m_sMillLayer);
  DDX_Text(pDX, IDC_ATTACHED_LINE_WIDTH, m_fLineWidth);
}

BOOL CAttachedLayerDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  ShowLength(m_pUnitInfo, IDC_ATTACHED_LINE_WIDTH, m_fLineWidth);
  for (int i = 0; m_pLayerList != nullptr && i < m_pLayerList->GetLayerCount(); ++i) {
    ILayer* pLayer = m_pLayerList->GetLayer(i);
    if (pLayer == m_pLayer) continue;
    CString sName;
    m_listLayers.SetCheck(m_listLayers.AddString(*pLayer->GetName(&sName)), BST_UNCHECKED);
    // OnOK pairs list box row i with m_listed[i]. The two must therefore grow together, skipping
    // the same layer, and the list box must keep the order of insertion.
    m_listed.Add(pLayer);
  }
  return TRUE;
}

void CAttachedLayerDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  CPtrArray chosen;
  for (int i = 0; i < m_listLayers.GetCount() && i < m_listed.GetSize(); ++i)
    if (m_listLayers.GetCheck(i) != 0) chosen.Add(m_listed[i]);
  // The choice is gathered in a local array first, so a refused OK leaves m_chosen as it was.
  if (chosen.IsEmpty()) return;
  m_chosen.Copy(chosen);
  EndDialog(IDOK);
}
