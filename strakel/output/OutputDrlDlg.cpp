// The drill output dialog.
#include "OutputDrlDlg.h"

#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <corekit/ICorekit.h>
#include <inlet/IDataFormat.h>
#include <strakel/Function_OutputDrl.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include "../res/StrakelResource.h"
#include "OriginSettingDlg.h"

namespace {

constexpr UINT kCurrentUnit = static_cast<UINT>(-1);
constexpr int kFormatSiebMeyer = 1;
constexpr int kFormatGCode = 2;
// A Z step below a thousandth of a millimetre, in board units, is refused like 0.
constexpr double kMinZStep = 3.937;

}  // namespace

COutputDrlDlg::COutputDrlDlg(CWnd* pParent) : CStrakelDialog(IDD_OUTPUT_DRILL, pParent) {}

void COutputDrlDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_OUTPUT_LAYERS, m_listLayers);
  DDX_Text(pDX, IDC_OUTPUT_FOLDER, m_sFolder);
  DDX_Check(pDX, IDC_DRILL_SPACE_CHECK, m_bCheckCollision);
  DDX_Text(pDX, IDC_DRILL_SPACE, m_fSafty);
  DDX_Check(pDX, IDC_OPTIMIZE_MOVING, m_bOptimizeDrlPath);
  DDX_CBIndex(pDX, IDC_FILE_FORMAT, m_nFileFormat);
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
  for (UINT nId : {IDS_FORMAT_EXCELLON, IDS_FORMAT_SIEB_MEYER, IDS_FORMAT_G_CODE, IDS_FORMAT_PIM})
    pFormats->AddString(StrakelString(nId));
  auto* pQuadrants = static_cast<CComboBox*>(GetDlgItem(IDC_QUADRANT));
  pQuadrants->AddString(StrakelString(IDS_QUADRANT_FIRST));
  pQuadrants->AddString(StrakelString(IDS_QUADRANT_FOURTH));
  CStrakelDialog::OnInitDialog();
  m_listLayers.Create(m_layers);
  ShowLength(m_pUnitInfo, IDC_DRILL_SPACE, m_fSafty);
  ShowLength(m_pUnitInfo, IDC_INIT_Z, m_fInitZ);
  ShowLength(m_pUnitInfo, IDC_Z_STEP, m_fZStep);
  ShowLength(m_pUnitInfo, IDC_THICKNESS, m_fThickness);
  UpdateEnabling();
  return TRUE;
}

void COutputDrlDlg::UpdateEnabling() {
  // No output step checks drill spacing yet: the option and its distance stay stored but greyed.
  GetDlgItem(IDC_DRILL_SPACE_CHECK)->EnableWindow(FALSE);
  GetDlgItem(IDC_DRILL_SPACE)->EnableWindow(FALSE);
  GetDlgItem(IDC_QUADRANT)->EnableWindow(IsDlgButtonChecked(IDC_ADD_QUADRANT) == BST_CHECKED);
}

BOOL COutputDrlDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_ADD_QUADRANT: UpdateEnabling(); break;
      case IDC_ALL_ON: m_listLayers.AllCheck(true); return TRUE;
      case IDC_ALL_OFF: m_listLayers.AllCheck(false); return TRUE;
      case IDC_OUTPUT_BROWSE: Browse(); return TRUE;
      case IDC_OUTPUT_DATA_FORMAT: EditDataFormat(); return TRUE;
      case IDC_ORIGIN_SETTING: EditOrigin(); return TRUE;
      default: break;
    }
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void COutputDrlDlg::Browse() {
  CString sTitle;
  GetDlgItemText(IDC_OUTPUT_FOLDER_LABEL, sTitle);
  CString sFolder;
  GetDlgItemText(IDC_OUTPUT_FOLDER, sFolder);
  if (ICorekit::ShowBrowseDirectoryDlg(sFolder, sTitle)) SetDlgItemText(IDC_OUTPUT_FOLDER, sFolder);
}

void COutputDrlDlg::EditDataFormat() {
  IDataFormat* pFormat = CreateIDataFormat();
  if (pFormat == nullptr) return;
  pFormat->EditFormat(&m_fileFormat, 1);
  pFormat->Release();
}

void COutputDrlDlg::EditOrigin() {
  COriginSettingDlg dlg;
  dlg.m_pLayerList = m_pLayerList;
  dlg.m_pUnitInfo = m_pUnitInfo;
  dlg.m_org = m_org;
  if (dlg.DoModal() == IDOK) m_org = dlg.m_org;
}

bool COutputDrlDlg::ZValuesUsable() const {
  const double fScale = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnitScale(kCurrentUnit) : 1.0;
  return m_fInitZ > 0 && m_fThickness > 0 && m_fZStep * fScale >= kMinZStep;
}

void COutputDrlDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_nFileFormat == kFormatGCode && !ZValuesUsable()) return;
  if (m_nFileFormat == kFormatSiebMeyer) {
    AfxMessageBox(StrakelString(IDS_FORMAT_NOT_SUPPORTED));
    return;
  }
  if (!m_listLayers.GetListCheck(m_checks, m_mirrors, m_rotations)) return;
  if (!CFunction_OutputDrl::PrepareOutputFolder(m_sFolder)) return;
  SetDlgItemText(IDC_OUTPUT_FOLDER, m_sFolder);
  EndDialog(IDOK);
}
