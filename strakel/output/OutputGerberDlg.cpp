// The Gerber output dialog.
#include "OutputGerberDlg.h"

#include <base/Prompt.h>
#include <corekit/ICorekit.h>
#include <inlet/IDataFormat.h>
#include <strakel/Function_OutputDrl.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include "../res/StrakelResource.h"

COutputGerberDlg::COutputGerberDlg(CWnd* pParent) : CStrakelDialog(IDD_OUTPUT_GERBER, pParent) {}

void COutputGerberDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_OUTPUT_LAYERS, m_listLayers);
  DDX_Text(pDX, IDC_OUTPUT_FOLDER, m_sFolder);
  DDX_CBIndex(pDX, IDC_FILE_FORMAT, m_nFileFormat);
}

BOOL COutputGerberDlg::OnInitDialog() {
  auto* pFormats = static_cast<CComboBox*>(GetDlgItem(IDC_FILE_FORMAT));
  for (UINT nId : {IDS_FORMAT_RS274X, IDS_FORMAT_DPF, IDS_FORMAT_FIRE9XXX}) pFormats->AddString(StrakelString(nId));
  CStrakelDialog::OnInitDialog();
  m_listLayers.Create(m_layers);
  return TRUE;
}

BOOL COutputGerberDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_ALL_ON: m_listLayers.AllCheck(true); return TRUE;
      case IDC_ALL_OFF: m_listLayers.AllCheck(false); return TRUE;
      case IDC_OUTPUT_BROWSE: Browse(); return TRUE;
      case IDC_OUTPUT_DATA_FORMAT: EditDataFormat(); return TRUE;
      default: break;
    }
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void COutputGerberDlg::Browse() {
  CString sTitle;
  GetDlgItemText(IDC_OUTPUT_FOLDER_LABEL, sTitle);
  CString sFolder;
  GetDlgItemText(IDC_OUTPUT_FOLDER, sFolder);
  if (ICorekit::ShowBrowseDirectoryDlg(sFolder, sTitle)) SetDlgItemText(IDC_OUTPUT_FOLDER, sFolder);
}

void COutputGerberDlg::EditDataFormat() {
  IDataFormat* pFormat = CreateIDataFormat();
  if (pFormat == nullptr) return;
  pFormat->EditFormat(&m_fileFormat, 0);
  pFormat->Release();
}

void COutputGerberDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // DPF and Fire 9xxx keep their entries and stored value, but no writer exists for them.
  if (m_nFileFormat != 0) {
    AfxMessageBox(StrakelString(IDS_FORMAT_NOT_SUPPORTED));
    return;
  }
  if (!m_listLayers.GetListCheck(m_checks, m_mirrors, m_rotations)) return;
  if (!CFunction_OutputDrl::PrepareOutputFolder(m_sFolder)) return;
  SetDlgItemText(IDC_OUTPUT_FOLDER, m_sFolder);
  EndDialog(IDOK);
}
