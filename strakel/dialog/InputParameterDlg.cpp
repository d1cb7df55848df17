// The mill-depth remark layout dialog.
#include "InputParameterDlg.h"

#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include "res/StrakelResource.h"

// Edits the layout values held in public members, which the caller sets together with m_pUnitInfo
// before the dialog runs and reads after OK. DoDataExchange carries them both ways, and
// OnInitDialog then passes the four lengths to ShowLength.
CInputParameterDlg::CInputParameterDlg(CWnd* pParent) : CStrakelDialog(IDD_INPUT_PARAMETER, pParent) {}

BOOL CInputParameterDlg::OnInitDialog() {
  auto* pUnits = static_cast<CComboBox*>(GetDlgItem(IDC_PARAM_UNITS));
  // The entries must exist before the base set-up transfers m_nUnits, because an index can select
  // nothing in an empty list.
  for (UINT nId : {IDS_UNIT_INCH, IDS_UNIT_MM, IDS_UNIT_MIL}) pUnits->AddString(StrakelString(nId));
  CStrakelDialog::OnInitDialog();
  ShowLength(m_pUnitInfo, IDC_PARAM_ROW_HEIGHT, m_fRowHeight);
  ShowLength(m_pUnitInfo, IDC_PARAM_BLOCK_WIDTH, m_fBlockWidth);
  ShowLength(m_pUnitInfo, IDC_PARAM_BLOCK_HEIGHT, m_fBlockHeight);
  ShowLength(m_pUnitInfo, IDC_PARAM_TEXT_SPACE, m_fTextSpace);
  return TRUE;
}

void CInputParameterDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_PARAM_UNITS, m_nUnits);
  DDX_Text(pDX, IDC_PARAM_BLOCK_WIDTH, m_fBlockWidth);
  DDX_Text(pDX, IDC_PARAM_BLOCK_HEIGHT, m_fBlockHeight);
  DDX_Text(pDX, IDC_PARAM_COLUMN, m_nColumn);
  DDX_Text(pDX, IDC_PARAM_ROW_HEIGHT, m_fRowHeight);
  DDX_Text(pDX, IDC_PARAM_TEXT_SPACE, m_fTextSpace);
}

void CInputParameterDlg::OnOK() {
  // This stores the typed values before the range test, so after a refusal the members already
  // hold the refused numbers.
  if (!UpdateData(TRUE)) return;
  if (m_fRowHeight <= 0 || m_fBlockWidth <= 0 || m_fBlockHeight <= 0 || m_fTextSpace <= 0 || m_nColumn < 1) return;
  EndDialog(IDOK);
}
