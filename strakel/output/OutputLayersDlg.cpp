// The shared part of the layer output dialogs.
#include "OutputLayersDlg.h"

#include <common/QvRef.h>
#include <corekit/ICorekit.h>
#include <inlet/IDataFormat.h>
#include <strakel/Function_OutputDrl.h>
#include <ui/DataExchange.h>

#include "../res/StrakelResource.h"
#include "OriginSettingDlg.h"

// Moves the layer list, folder and format between controls and members, and routes the buttons the
// output dialogs share. Those buttons change the list, the folder control or a member at once,
// without waiting for OK. EndWithLayersAndFolder works on m_sFolder, so a derived OnOK has to call
// UpdateData(TRUE) before it.
COutputLayersDlg::COutputLayersDlg(UINT nIDTemplate, int nFormatKind, CWnd* pParent)
    : CStrakelDialog(nIDTemplate, pParent), m_nFormatKind(nFormatKind) {}

void COutputLayersDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_OUTPUT_LAYERS, m_listLayers);
  DDX_Text(pDX, IDC_OUTPUT_FOLDER, m_sFolder);
  DDX_CBIndex(pDX, IDC_FILE_FORMAT, m_nFileFormat);
}

BOOL COutputLayersDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      // Breaks instead of returning, so the click still reaches the base class after the controls
      // are updated.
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

void COutputLayersDlg::EndWithLayersAndFolder() {
  if (!m_listLayers.GetListCheck(m_checks, m_mirrors, m_rotations)) return;
  if (!CFunction_OutputDrl::PrepareOutputFolder(m_sFolder)) return;
  SetDlgItemText(IDC_OUTPUT_FOLDER, m_sFolder);
  EndDialog(IDOK);
}

void COutputLayersDlg::Browse() {
  CString sTitle;
  GetDlgItemText(IDC_OUTPUT_FOLDER_LABEL, sTitle);
  CString sFolder;
  // Starts from the control's text, not m_sFolder, so a path typed since the last data exchange is
  // respected.
  GetDlgItemText(IDC_OUTPUT_FOLDER, sFolder);
  if (ICorekit::ShowBrowseDirectoryDlg(sFolder, sTitle)) SetDlgItemText(IDC_OUTPUT_FOLDER, sFolder);
}

void COutputLayersDlg::EditDataFormat() {
  const CQvRef<IDataFormat> format(CreateIDataFormat());
  if (format) format->EditFormat(&m_fileFormat, m_nFormatKind);
}

void COutputLayersDlg::EditOrigin() {
  COriginSettingDlg dlg;
  dlg.m_pLayerList = m_pLayerList;
  dlg.m_pUnitInfo = m_pUnitInfo;
  // The origin dialog edits a copy; cancelling it leaves m_org unchanged.
  dlg.m_org = m_org;
  if (dlg.DoModal() == IDOK) m_org = dlg.m_org;
}
