// The auto-map dialog.
#include "command/AutoMapDlg.h"

#include <base/ResourceScope.h>
#include <boardkeep/IDraw.h>
#include <ui/DataExchange.h>

#include "res/WireweaveResource.h"

// Collects the settings for an auto-map run in public fields that the caller fills beforehand and
// reads afterwards. Opening it loads the two pictures for the start corner, lists the number
// sections and greys out what does not apply. Clicks on the two range boxes refresh the enabled
// controls at once, while the fields wait for UpdateData. OK takes the controls into the fields,
// turns the range choice into number pairs and closes if that choice is complete.
CAutoMapDlg::CAutoMapDlg() : CDialog(IDD_AUTO_MAP) {}

BOOL CAutoMapDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  {
    CResourceScope scope(WireweaveResources());
    m_rowsPicture.LoadBitmap(AutoMapPicture(true, m_bLeftStart != FALSE, m_bBottomStart != FALSE));
    m_columnsPicture.LoadBitmap(AutoMapPicture(false, m_bLeftStart != FALSE, m_bBottomStart != FALSE));
  }
  m_rows.SetBitmap(m_rowsPicture);
  m_columns.SetBitmap(m_columnsPicture);
  m_rows.SetCheck(m_bHorz ? BST_CHECKED : BST_UNCHECKED);
  m_columns.SetCheck(m_bHorz ? BST_UNCHECKED : BST_CHECKED);
  // The order follows the index of m_bPresent, not the order of the fields: turn is 3 and SW is 4.
  // A disabled box keeps its check, so the value of an absent group comes back as it was set.
  const int kGroupBoxes[5] = {IDC_AUTOMAP_NORMAL, IDC_AUTOMAP_EC, IDC_AUTOMAP_PRESS, IDC_AUTOMAP_TURN, IDC_AUTOMAP_SW};
  for (int i = 0; i < 5; ++i) GetDlgItem(kGroupBoxes[i])->EnableWindow(m_bPresent[i]);
  m_sections.SetCheckStyle(BS_AUTOCHECKBOX);
  FillSections();
  UpdateRangeControls();
  return TRUE;
}

void CAutoMapDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_AUTOMAP_ROWS, m_rows);
  DDX_Control(pDX, IDC_AUTOMAP_COLUMNS, m_columns);
  DDX_Control(pDX, IDC_AUTOMAP_SECTIONS, m_sections);
  DDX_Check(pDX, IDC_AUTOMAP_NORMAL, m_bNormal);
  DDX_Check(pDX, IDC_AUTOMAP_EC, m_bEc);
  DDX_Check(pDX, IDC_AUTOMAP_SW, m_bSw);
  DDX_Check(pDX, IDC_AUTOMAP_PRESS, m_bPress);
  DDX_Check(pDX, IDC_AUTOMAP_TURN, m_bTurn);
  DDX_Check(pDX, IDC_AUTOMAP_Z, m_bZ);
  // These two flags are exchanged before the numbers because the condition below reads their fresh
  // values.
  DDX_Check(pDX, IDC_AUTOMAP_RANGE, m_bRange);
  DDX_Check(pDX, IDC_AUTOMAP_BY_LIST, m_bByList);
  // The numbers only count while they are in use; text there otherwise must not block OK.
  if (!pDX->m_bSaveAndValidate || (m_bRange && !m_bByList)) {
    DDX_Text(pDX, IDC_AUTOMAP_FIRST, m_nFirst);
    DDX_Text(pDX, IDC_AUTOMAP_LAST, m_nLast);
  }
}

// Section i covers L(i) numbers from where the one before ended, the first from 1.
void CAutoMapDlg::FillSections() {
  if (m_pDraw == nullptr) return;
  long nStart = 1;
  for (int i = 0; i < kMapTextSections; ++i) {
    const long nEnd = nStart + m_pDraw->GetMapTextSectionLength(i) - 1;
    CString sText;
    sText.Format("%4d - %4d", static_cast<int>(nStart), static_cast<int>(nEnd));
    const int nItem = m_sections.AddString(sText);
    // Both ends share one item value, 16 bits each, so they must stay within 65535. A first
    // section of length 100 covers 1 to 100 and is stored as 0x00640001.
    m_sections.SetItemData(nItem, (static_cast<DWORD>(nStart) & 0xFFFF) | ((static_cast<DWORD>(nEnd) & 0xFFFF) << 16));
    m_sections.SetCheck(nItem, BST_UNCHECKED);
    nStart = nEnd + 1;
  }
}

void CAutoMapDlg::UpdateRangeControls() {
  // Asks the buttons themselves, since m_bRange and m_bByList lag behind until the next
  // UpdateData.
  const BOOL bRange = IsDlgButtonChecked(IDC_AUTOMAP_RANGE) == BST_CHECKED;
  const BOOL bByList = IsDlgButtonChecked(IDC_AUTOMAP_BY_LIST) == BST_CHECKED;
  GetDlgItem(IDC_AUTOMAP_BY_LIST)->EnableWindow(bRange);
  GetDlgItem(IDC_AUTOMAP_FIRST)->EnableWindow(bRange && !bByList);
  GetDlgItem(IDC_AUTOMAP_LAST)->EnableWindow(bRange && !bByList);
  m_sections.EnableWindow(bRange && bByList);
}

BOOL CAutoMapDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (nId == IDC_AUTOMAP_RANGE || nId == IDC_AUTOMAP_BY_LIST)) {
    const BOOL bResult = CDialog::OnCommand(wParam, lParam);
    UpdateRangeControls();
    return bResult;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// The chosen ranges; false when the choice is not complete (no section ticked, or numbers out
// of order).
bool CAutoMapDlg::TakeRanges() {
  m_ranges.RemoveAll();
  if (!m_bRange) return true;
  if (!m_bByList) {
    if (m_nFirst < 0 || m_nLast < m_nFirst) return false;
    m_ranges.Add(m_nFirst);
    m_ranges.Add(m_nLast);
    return true;
  }
  for (int i = 0; i < m_sections.GetCount(); ++i) {
    if (m_sections.GetCheck(i) != BST_CHECKED) continue;
    // Unpacks what FillSections packed. Ticking 1 - 100 and 201 - 250 yields 1, 100, 201, 250;
    // neighbouring sections stay separate pairs.
    const DWORD nData = static_cast<DWORD>(m_sections.GetItemData(i));
    m_ranges.Add(static_cast<int>(nData & 0xFFFF));
    m_ranges.Add(static_cast<int>(nData >> 16));
  }
  return !m_ranges.IsEmpty();
}

void CAutoMapDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Relies on the fields UpdateData has just filled; an incomplete choice leaves the dialog open
  // without a message.
  if (!TakeRanges()) return;
  m_bHorz = m_rows.GetCheck() == BST_CHECKED ? 1 : 0;
  EndDialog(IDOK);
}
