// The "Custom package" dialog and the entry of a four-row order by clicks.
#include "study/CustomPackageDlg.h"

#include <base/Prompt.h>
#include <base/ResourceScope.h>

#include <algorithm>

#include "res/DecalworkResource.h"
#include "study/FourRowRule.h"

namespace {

// Lets the user choose a numbering rule and leaves it in m_setting. OnInitDialog checks the
// buttons that match the setting, OnCommand turns clicks into enable rules or into the entry of an
// order, and OnOK reads the buttons back. Clicked row ends rearrange m_arrOrder in place through
// CRowEndEntry, and the captions are rewritten from that array. In the three id tables the
// position of a button is the value stored in the setting, so their order must not change on its
// own.
constexpr int kFourRowIds[7] = {IDC_DECALWORK_PRESET_1,    IDC_DECALWORK_PRESET_2, IDC_DECALWORK_PRESET_3,
                                IDC_DECALWORK_PRESET_4,    IDC_DECALWORK_PRESET_5, IDC_DECALWORK_PRESET_6,
                                IDC_DECALWORK_CUSTOM_ORDER};
constexpr int kCornerIds[4] = {IDC_DECALWORK_CORNER_1, IDC_DECALWORK_CORNER_2, IDC_DECALWORK_CORNER_3,
                               IDC_DECALWORK_CORNER_4};
constexpr int kOrientIds[3] = {IDC_DECALWORK_ORIENT_1, IDC_DECALWORK_ORIENT_2, IDC_DECALWORK_ORIENT_3};
constexpr COLORREF kEnteringColour = RGB(255, 0, 0);
constexpr COLORREF kIdleColour = RGB(0, 0, 0);

int IndexOf(const int* pIds, int nCount, int nId) {
  for (int i = 0; i < nCount; ++i) {
    if (pIds[i] == nId) return i;
  }
  return -1;
}

}  // namespace

// Moves end k to the next entry position and lets the others close up, so the array keeps its
// eight values. From 0,1,2,3,4,5,6,7 a click on 5 gives 5,0,1,2,3,4,6,7, and a click on 2 then
// gives 5,2,0,1,3,4,6,7.
BOOL CRowEndEntry::Click(int k, CArray<int, int>* pOrder) {
  if (k == m_nLastClick || pOrder->GetSize() != 8) return FALSE;
  m_nLastClick = k;
  int p = 0;
  while (p < 8 && pOrder->GetAt(p) != k) ++p;
  if (p == 8) return FALSE;
  if (p != m_nEntered) {
    pOrder->RemoveAt(p);
    // Removing an end that lies before the insertion point shifts the later ones down by one, so
    // the target drops by one too: with three entered, an end at position 0 goes to index 2.
    pOrder->InsertAt(p < m_nEntered ? m_nEntered - 1 : m_nEntered, k);
  }
  if (++m_nEntered == 8) Abandon();
  return TRUE;
}

void CRowEndEntry::Abandon() {
  m_nEntered = 0;
  m_nLastClick = -1;
}

CCustomPackageDlg::CCustomPackageDlg() : CDialog(IDD_DECALWORK_CUSTOM_PACKAGE) {
  m_setting.m_bOneOrTwoRows = 0;
}

BOOL CCustomPackageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The three values index the id tables below, so they are forced into range first; a preset of 9
  // becomes 6, the custom order.
  m_setting.m_nFourRowPreset = std::clamp(m_setting.m_nFourRowPreset, 0, 6);
  m_setting.m_nStartCorner = std::clamp(m_setting.m_nStartCorner, 0, 3);
  m_setting.m_nOrient = std::clamp(m_setting.m_nOrient, 0, 2);
  CheckDlgButton(kFourRowIds[m_setting.m_nFourRowPreset], BST_CHECKED);
  CheckDlgButton(kCornerIds[m_setting.m_nStartCorner], BST_CHECKED);
  CheckDlgButton(kOrientIds[m_setting.m_nOrient], BST_CHECKED);
  CheckDlgButton(m_setting.m_bOneOrTwoRows ? IDC_DECALWORK_MODE_ONE_TWO : IDC_DECALWORK_MODE_FOUR, BST_CHECKED);
  for (int k = 0; k < 8; ++k) m_rowEnds[k].SubclassDlgItem(IDC_DECALWORK_ROW_END_1 + k, this);
  ShowPictures();
  // WriteRowEndCaptions reads eight entries, so an array of another size is replaced by 0 to 7
  // before it runs.
  if (m_setting.m_arrOrder.GetSize() != 8) {
    m_setting.m_arrOrder.RemoveAll();
    for (int i = 0; i < 8; ++i) m_setting.m_arrOrder.Add(i);
  }
  ApplyEnableRules();
  WriteRowEndCaptions();
  return TRUE;
}

void CCustomPackageDlg::ShowPictures() {
  // The button's own text is read before it is cleared, because it becomes the tooltip of the
  // picture.
  const auto show = [this](CBCGPButton& button, int nId, UINT nBitmap) {
    button.SubclassDlgItem(nId, this);
    CString sText;
    button.GetWindowText(sText);
    button.SetWindowText("");
    button.SetTooltip(sText);
    button.SetImage(nBitmap);
    button.SizeToContent();
  };
  CResourceScope scope(DecalworkResources());
  for (int i = 0; i < 6; ++i) show(m_presets[i], kFourRowIds[i], DecalworkPresetBitmap(i));
  for (int i = 0; i < 4; ++i) show(m_corners[i], kCornerIds[i], DecalworkCornerBitmap(i));
  for (int i = 0; i < 3; ++i) show(m_orients[i], kOrientIds[i], DecalworkOrientBitmap(i));
}

void CCustomPackageDlg::ApplyEnableRules() {
  const BOOL bOneTwo = IsDlgButtonChecked(IDC_DECALWORK_MODE_ONE_TWO) == BST_CHECKED;
  for (int nId : kCornerIds) GetDlgItem(nId)->EnableWindow(bOneTwo);
  for (int nId : kOrientIds) GetDlgItem(nId)->EnableWindow(bOneTwo);
  for (int nId : kFourRowIds) GetDlgItem(nId)->EnableWindow(!bOneTwo);
  // The row ends accept clicks just when four rows and the custom order are both chosen.
  const BOOL bCustomOrder = !bOneTwo && IsDlgButtonChecked(IDC_DECALWORK_CUSTOM_ORDER) == BST_CHECKED;
  for (int k = 0; k < 8; ++k) GetDlgItem(IDC_DECALWORK_ROW_END_1 + k)->EnableWindow(bCustomOrder);
}

void CCustomPackageDlg::WriteRowEndCaptions() {
  for (int i = 0; i < 8; ++i) {
    CString sCaption;
    // Positions 0 to 3 are shown as 1 to 4 and positions 4 to 7 as 15 to 18. The caption goes to
    // the button of the end at that position, so with end 5 first, its button reads 1.
    sCaption.Format("%d", i < 4 ? i + 1 : i + 11);
    SetDlgItemText(IDC_DECALWORK_ROW_END_1 + m_setting.m_arrOrder[i], sCaption);
  }
}

void CCustomPackageDlg::SetEntryColour() {
  // After the eighth click the entry has started over, so this also returns the captions to the
  // idle colour.
  const COLORREF crText = m_entry.IsEntering() ? kEnteringColour : kIdleColour;
  for (CBCGPButton& button : m_rowEnds) button.SetTextColor(crText);
}

int CCustomPackageDlg::CheckedIndex(const int* pIds, int nCount) const {
  for (int i = 0; i < nCount; ++i) {
    if (IsDlgButtonChecked(pIds[i]) == BST_CHECKED) return i;
  }
  return -1;
}

BOOL CCustomPackageDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  const int nId = LOWORD(wParam);
  if (nId == IDC_DECALWORK_MODE_ONE_TWO || nId == IDC_DECALWORK_MODE_FOUR || IndexOf(kFourRowIds, 7, nId) >= 0) {
    ApplyEnableRules();
    return TRUE;
  }
  if (nId < IDC_DECALWORK_ROW_END_1 || nId > IDC_DECALWORK_ROW_END_1 + 7) return CDialog::OnCommand(wParam, lParam);
  // An ignored click is still reported as handled, with captions and colours left as they are.
  if (!m_entry.Click(nId - IDC_DECALWORK_ROW_END_1, &m_setting.m_arrOrder)) return TRUE;
  WriteRowEndCaptions();
  SetEntryColour();
  return TRUE;
}

// A press on the dialog's own area ends the entry. The order stays as it is, and the next row end
// clicked goes to position 0.
void CCustomPackageDlg::OnLButtonDown(UINT nFlags, CPoint point) {
  m_entry.Abandon();
  SetEntryColour();
  CDialog::OnLButtonDown(nFlags, point);
}

void CCustomPackageDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_setting.m_bOneOrTwoRows = IsDlgButtonChecked(IDC_DECALWORK_MODE_ONE_TWO) == BST_CHECKED;
  if (m_setting.m_bOneOrTwoRows) {
    const int nCorner = CheckedIndex(kCornerIds, 4);
    const int nOrient = CheckedIndex(kOrientIds, 3);
    if (nCorner < 0 || nOrient < 0) return;
    // In this mode the four-row preset, the order and the row pairs are not touched.
    m_setting.m_nStartCorner = nCorner;
    m_setting.m_nOrient = nOrient;
    EndDialog(IDOK);
    return;
  }
  const int nPreset = CheckedIndex(kFourRowIds, 7);
  if (nPreset < 0) return;
  m_setting.m_nFourRowPreset = nPreset;
  // An order that cannot be expressed as row pairs keeps the dialog open, so the user can choose
  // or enter another.
  if (!ApplyFourRowOrder(&m_setting)) {
    AfxMessageBox(DecalworkString(IDS_DECALWORK_FOUR_ROW_INCORRECT), MB_OK | MB_ICONSTOP);
    return;
  }
  EndDialog(IDOK);
}
