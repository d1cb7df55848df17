// The "Change shape/color by size" dialog.
#include "mapstyle/MapShapeColorDlg.h"

#include <IUnitInfo.h>
#include <boardkeep/IProbeDB.h>
#include <ui/DataExchange.h>

#include "res/NailsmithResource.h"

namespace {

// Lets the user give each symbol size a shape and a colour, then tick the sizes to change. The row
// arrays hold the choices and the list displays them, while one shape list and one colour button
// serve whichever row has the focus. Gaining focus loads a row into these controls through
// EditRow, and a change in either control goes back to that row through TakeChoice. The ticks are
// read from the list only on OK.
constexpr int kShapeColumn = 1;
constexpr int kColorColumn = 2;
constexpr DWORD kListStyle = LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT;
constexpr COLORREF kAutomaticShapeColor = RGB(0, 0, 0);

}  // namespace

CMapShapeColorDlg::CMapShapeColorDlg(const CArray<int, int>& sizes, IUnitInfo* pUnits, IProbeDB* pProbeDB)
    : CDialog(IDD_MAP_SHAPE_COLOR), m_pUnits(pUnits), m_pProbeDB(pProbeDB) {
  // The sizes are copied, and the other arrays get the same length, so one row number indexes all
  // of them.
  m_sizes.Copy(sizes);
  m_ticked.SetSize(sizes.GetSize());
  m_shapes.SetSize(sizes.GetSize());
  m_colors.SetSize(sizes.GetSize());
  for (INT_PTR i = 0; i < sizes.GetSize(); ++i) m_colors[i] = kFirstColor;
}

void CMapShapeColorDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_MSC_LIST, m_list);
  DDX_Control(pDX, IDC_MSC_SHAPE, m_shape);
  DDX_Control(pDX, IDC_MSC_COLOR, m_color);
}

BOOL CMapShapeColorDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the controls; the list cannot be used before
  // it.
  CDialog::OnInitDialog();
  m_list.SetExtendedStyle(kListStyle);
  m_list.InsertColumn(0, NailsmithString(IDS_NAILSMITH_COL_SIZE), LVCFMT_LEFT, 100);
  m_list.InsertColumn(kShapeColumn, NailsmithString(IDS_NAILSMITH_COL_SHAPE), LVCFMT_LEFT, 80);
  m_list.InsertColumn(kColorColumn, NailsmithString(IDS_NAILSMITH_COL_COLOR), LVCFMT_LEFT, 80);
  for (int i = 0; i < m_sizes.GetSize(); ++i) {
    m_list.InsertItem(i, m_pUnits->ValueToString(m_sizes[i], kCurrentUnit, kCurrentUnit, FALSE, FALSE));
    m_list.SetItemColor(i, kColorColumn, m_colors[i]);
  }
  CStringArray names;
  // Without a probe database the shape list stays empty and only colours can be chosen.
  if (m_pProbeDB != nullptr) m_pProbeDB->GetShapeNames(&names);
  for (int i = 0; i < names.GetSize(); ++i) m_shape.AddString(names[i]);
  m_color.SetColor(RGB(0, 0, 0));
  m_color.EnableAutomaticButton(NailsmithString(IDS_NAILSMITH_AUTOMATIC), kAutomaticShapeColor);
  m_color.EnableOtherButton(NailsmithString(IDS_NAILSMITH_OTHER_COLOR));
  return TRUE;
}

void CMapShapeColorDlg::EditRow(int nRow) {
  if (nRow < 0 || nRow >= m_sizes.GetSize()) return;
  m_nEditRow = nRow;
  // Setting the selection from code sends no CBN_SELCHANGE, so loading a row does not trigger
  // TakeChoice.
  m_shape.SetCurSel(m_shapes[nRow]);
  m_color.SetColor(m_colors[nRow]);
}

void CMapShapeColorDlg::TakeChoice() {
  // No row has had the focus yet, so there is nowhere to store the choice.
  if (m_nEditRow < 0) return;
  const int nShape = m_shape.GetCurSel();
  // With nothing selected the row keeps its shape, but the colour below is still taken.
  if (nShape >= 0) {
    m_shapes[m_nEditRow] = nShape;
    CString sShape;
    m_shape.GetLBText(nShape, sShape);
    m_list.SetItemText(m_nEditRow, kShapeColumn, sShape);
  }
  // The automatic choice reads as no colour: it stands for its own colour here.
  const COLORREF crColor = m_color.GetColor();
  m_colors[m_nEditRow] = crColor == static_cast<COLORREF>(-1) ? m_color.GetAutomaticColor() : crColor;
  m_list.SetItemColor(m_nEditRow, kColorColumn, m_colors[m_nEditRow]);
  m_list.SetItemText(m_nEditRow, kColorColumn, "");
}

void CMapShapeColorDlg::OnOK() {
  bool bAny = false;
  for (int i = 0; i < m_sizes.GetSize(); ++i) {
    m_ticked[i] = m_list.GetCheck(i) ? 1 : 0;
    bAny = bAny || m_ticked[i] != 0;
  }
  // With no row ticked the dialog simply stays open.
  if (bAny) EndDialog(IDOK);
}

BOOL CMapShapeColorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nId = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  if ((nId == IDC_MSC_SHAPE && nCode == CBN_SELCHANGE) || (nId == IDC_MSC_COLOR && nCode == BN_CLICKED)) {
    TakeChoice();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CMapShapeColorDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pChange = reinterpret_cast<const NMLISTVIEW*>(lParam);
  // Only the common header is read until the code proves that this is a list view change.
  if (pChange == nullptr || pChange->hdr.code != LVN_ITEMCHANGED || pChange->hdr.idFrom != IDC_MSC_LIST)
    return CDialog::OnNotify(wParam, lParam, pResult);
  // Reacts to focus being gained only. Ticking a box is also reported as a state change, but it
  // does not by itself load the row.
  const bool bFocused = (pChange->uNewState & LVIS_FOCUSED) != 0 && (pChange->uOldState & LVIS_FOCUSED) == 0;
  if ((pChange->uChanged & LVIF_STATE) != 0 && bFocused) EditRow(pChange->iItem);
  return TRUE;
}
