// The "Default Z show setting" dialog.
#include "mill/MillZShowSettingDlg.h"

#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <boardkeep/IDraw.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/NumberScan.h>
#include <ui/DataExchange.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "res/StrakelResource.h"

namespace {

// Edits the drawing engine's default fill pattern and colour per depth. OnInitDialog turns the
// engine's table into list rows, and each row keeps its depth as label text, which ReadRows parses
// again for OnOK. Selecting a row loads it into the fields, and a change in a field is stored in
// the row straight away. The m_bLoading flag marks writes made by the code itself, so that they
// are not taken for user edits. The engine's table is replaced only when OnOK finds every row
// readable and no depth twice.
const char* const kFillNames[] = {"-----", "|||||", "\\\\\\\\\\", "/////", "+++++", "xxxxx"};

// A depth text: a number as a whole.
bool ReadNumber(const CString& sText, double& fValue) {
  return CNumberScan::Double(sText.GetString(), fValue) == NUMBER_OK;
}

}  // namespace

CMillZShowSettingDlg::CMillZShowSettingDlg() : CStrakelDialog(IDD_MILL_Z_SHOW_SETTING) {}

void CMillZShowSettingDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_Z_SETTING_LIST, m_listZ);
  DDX_Control(pDX, IDC_Z_SETTING_FILL, m_comboFill);
  DDX_Control(pDX, IDC_Z_SETTING_COLOR, m_btnColor);
}

BOOL CMillZShowSettingDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  m_btnColor.EnableAutomaticButton(StrakelString(IDS_AUTOMATIC_COLOR), RGB(0, 0, 0));
  m_btnColor.EnableOtherButton(StrakelString(IDS_OTHER_COLOR));
  m_btnColor.SetColor(RGB(0, 0, 0));
  // The combo index serves as the fill type, so these entries must keep their order, with the
  // solid one last.
  for (const char* pszName : kFillNames) m_comboFill.AddString(pszName);
  m_comboFill.AddString(StrakelString(IDS_FILL_SOLID));
  m_listZ.SetItemHeight(0, ITEM_HEIGHT);
  CArray<int, int> aZ;
  CByteArray aFill;
  CArray<int, int> aColors;
  if (m_pDraw != nullptr) m_pDraw->GetMillZStyleTable(aZ, aFill, aColors);
  const INT_PTR nRows = std::min({aZ.GetSize(), aFill.GetSize(), aColors.GetSize()});
  for (INT_PTR i = 0; i < nRows; ++i) m_listZ.AddItem(ZText(aZ[i]), aFill[i], static_cast<COLORREF>(aColors[i]));
  // Setting the text raises EN_CHANGE just as typing does; the flag keeps OnCommand from storing
  // it.
  m_bLoading = true;
  SetDlgItemText(IDC_Z_SETTING_VALUE, ZText(0));
  m_bLoading = false;
  return TRUE;
}

CString CMillZShowSettingDlg::ZText(long nZ) const {
  if (m_pUnitInfo != nullptr) return m_pUnitInfo->ValueToString(nZ, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
  CString s;
  s.Format("%ld", nZ);
  return s;
}

// The way back from ZText: without unit information, the number is already in board units.
long CMillZShowSettingDlg::ZFromUnit(double fZ) const {
  return m_pUnitInfo != nullptr ? m_pUnitInfo->ValueFromUnit(fZ, kCurrentUnit) : IMath::Long(fZ);
}

BOOL CMillZShowSettingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const int nCode = HIWORD(wParam);
  if (nId == IDC_Z_SETTING_COLOR && nCode == BN_CLICKED) {
    // The button opens its colour popup first and passes the click on once a colour is chosen.
    if (!CStrakelDialog::OnCommand(wParam, lParam)) StoreSelected();
    return TRUE;
  }
  if (nId == IDC_Z_SETTING_LIST && nCode == LBN_SELCHANGE) LoadSelected();
  if (nId == IDC_Z_SETTING_VALUE && nCode == EN_CHANGE && !m_bLoading) StoreSelected();
  if (nId == IDC_Z_SETTING_FILL && nCode == CBN_SELCHANGE && !m_bLoading) StoreSelected();
  if (nId == IDC_Z_SETTING_NEW && nCode == BN_CLICKED) OnNewItem();
  if (nId == IDC_Z_SETTING_DELETE && nCode == BN_CLICKED) OnDelete();
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CMillZShowSettingDlg::LoadSelected() {
  m_nCurSel = m_listZ.GetCurSel();
  CString sLabel;
  BYTE nFillType = 0;
  COLORREF crColor = 0;
  if (!m_listZ.GetItemInfo(m_nCurSel, sLabel, &nFillType, &crColor)) return;
  m_nFillType = nFillType;
  double fZ = 0;
  // m_dZ is what StoreSelected falls back on when the field holds no usable number, so it has to
  // follow the selected row.
  if (ReadNumber(sLabel, fZ)) m_dZ = fZ;
  // The text is set before the colour button is. Without the flag, its EN_CHANGE would run
  // StoreSelected at that moment and give this row the colour of the one shown before.
  m_bLoading = true;
  m_comboFill.SetCurSel(m_nFillType);
  SetDlgItemText(IDC_Z_SETTING_VALUE, sLabel);
  m_btnColor.SetColor(crColor);
  m_bLoading = false;
}

void CMillZShowSettingDlg::StoreSelected() {
  m_nCurSel = m_listZ.GetCurSel();
  if (m_nCurSel < 0) return;
  CString sText;
  GetDlgItemText(IDC_Z_SETTING_VALUE, sText);
  double fZ = 0;
  // A text that is no depth, or one beyond the board, leaves the row as it was.
  if (ReadNumber(sText, fZ) && FitsBoard(m_pUnitInfo, fZ)) m_dZ = fZ;
  // With nothing chosen the combo returns -1, which becomes the first pattern.
  m_nFillType = std::max(0, m_comboFill.GetCurSel());
  const COLORREF crChosen = m_btnColor.GetColor();
  const COLORREF crColor = crChosen == kAutomaticColor ? m_btnColor.GetAutomaticColor() : crChosen;
  // The depth goes through board units and back to text, so the label shows the value as it will
  // be stored, not as it was typed.
  m_listZ.SetItem(m_nCurSel, ZText(ZFromUnit(m_dZ)), static_cast<BYTE>(m_nFillType), crColor);
}

// A new row starts at depth 0, so adding two without changing one makes OnOK report an overlap.
// LoadSelected is called directly because selecting from code sends no LBN_SELCHANGE.
void CMillZShowSettingDlg::OnNewItem() {
  const int nItem = m_listZ.AddItem(ZText(0), 0, RGB(0, 0, 0));
  m_listZ.SetCurSel(nItem);
  LoadSelected();
}

void CMillZShowSettingDlg::OnDelete() {
  m_nCurSel = m_listZ.GetCurSel();
  if (m_nCurSel < 0) return;
  m_listZ.DeleteString(static_cast<UINT>(m_nCurSel));
  // The next row moves up into the freed index and is selected. Of three rows, deleting index 1
  // selects the former index 2, while deleting index 2 leaves nothing selected.
  if (m_nCurSel >= m_listZ.GetCount()) {
    m_nCurSel = -1;
    m_listZ.SetCurSel(-1);
    return;
  }
  m_listZ.SetCurSel(m_nCurSel);
  LoadSelected();
}

// Stops at the first unreadable or out-of-range label, with the arrays only partly filled; they
// are usable only when the result is true.
bool CMillZShowSettingDlg::ReadRows(CArray<int, int>& aZ, CByteArray& aFill, CArray<int, int>& aColors) {
  for (int i = 0; i < m_listZ.GetCount(); ++i) {
    CString sLabel;
    BYTE nFillType = 0;
    COLORREF crColor = 0;
    m_listZ.GetItemInfo(i, sLabel, &nFillType, &crColor);
    double fZ = 0;
    if (!ReadNumber(sLabel, fZ) || !FitsBoard(m_pUnitInfo, fZ)) return false;
    aZ.Add(static_cast<int>(ZFromUnit(fZ)));
    aFill.Add(nFillType);
    aColors.Add(static_cast<int>(crColor));
  }
  return true;
}

void CMillZShowSettingDlg::OnOK() {
  // The depth field of the selected row leaves the row as it was while it holds no number: say so.
  CString sText;
  GetDlgItemText(IDC_Z_SETTING_VALUE, sText);
  double fZ = 0;
  // The field is checked only while a row is selected, since otherwise its text belongs to no row.
  if (m_listZ.GetCurSel() >= 0 && !AfxReadTypedReal(sText, fZ, GetDlgItem(IDC_Z_SETTING_VALUE))) return;
  CArray<int, int> aZ;
  CByteArray aFill;
  CArray<int, int> aColors;
  if (!ReadRows(aZ, aFill, aColors)) return;
  const auto n = static_cast<size_t>(aZ.GetSize());
  // Indexes are sorted instead of the depths, so that one order can rearrange all three arrays
  // together.
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&aZ](size_t a, size_t b) { return aZ[a] < aZ[b]; });
  // Sorting puts equal depths side by side, so comparing neighbours is enough: 300, 100, 300
  // becomes 100, 300, 300 and is caught at k = 2. Board values are compared, so labels that differ
  // in text but convert alike also count as overlapping.
  for (size_t k = 1; k < n; ++k) {
    if (aZ[order[k]] != aZ[order[k - 1]]) continue;
    AfxMessageBox(StrakelString(IDS_BE_OVERLAPPED));
    return;
  }
  CArray<int, int> aSortedZ;
  CByteArray aSortedFill;
  CArray<int, int> aSortedColors;
  for (const size_t i : order) {
    aSortedZ.Add(aZ[i]);
    aSortedFill.Add(aFill[i]);
    aSortedColors.Add(aColors[i]);
  }
  if (m_pDraw != nullptr) m_pDraw->SetMillZStyleTable(aSortedZ, aSortedFill, aSortedColors);
  EndDialog(IDOK);
}
