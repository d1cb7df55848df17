// The Gerber output dialog.
#include "OutputGerberDlg.h"

#include <base/Prompt.h>
#include <ui/ComboBox.h>

#include "../res/StrakelResource.h"

// No format is chosen until the stored one is set.
COutputGerberDlg::COutputGerberDlg(CWnd* pParent) : COutputLayersDlg(IDD_OUTPUT_GERBER, 0, pParent) {
  m_nFileFormat = -1;
}

BOOL COutputGerberDlg::OnInitDialog() {
  auto* pFormats = static_cast<CComboBox*>(GetDlgItem(IDC_FILE_FORMAT));
  for (UINT nId : {IDS_FORMAT_RS274X, IDS_FORMAT_DPF, IDS_FORMAT_FIRE9XXX}) pFormats->AddString(StrakelString(nId));
  CStrakelDialog::OnInitDialog();
  m_listLayers.Create(m_layers);
  return TRUE;
}

void COutputGerberDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // DPF and Fire 9xxx keep their entries and stored value, but no writer exists for them.
  if (m_nFileFormat != 0) {
    AfxMessageBox(StrakelString(IDS_FORMAT_NOT_SUPPORTED));
    return;
  }
  EndWithLayersAndFolder();
}
