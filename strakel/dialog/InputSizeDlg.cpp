// The size dialog.
#include "InputSizeDlg.h"

#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include <algorithm>

#include "res/StrakelResource.h"

// Edits a size, a shape and a ring width held in public members, which the caller fills before the
// dialog runs and reads after OK. The list index in m_nShape decides whether the ring field is
// enabled and checked, so the list entries must keep the order of the Shape values.
CInputSizeDlg::CInputSizeDlg(CWnd* pParent) : CStrakelDialog(IDD_INPUT_SIZE, pParent) {}

BOOL CInputSizeDlg::OnInitDialog() {
  auto* pShapes = static_cast<CComboBox*>(GetDlgItem(IDC_SIZE_SHAPE));
  // Filled before the base set-up so that the exchange can select m_nShape; -1 selects no entry.
  for (UINT nId : {IDS_SHAPE_RECTANGLE, IDS_SHAPE_ROUND, IDS_SHAPE_DIAMOND, IDS_SHAPE_DONUT})
    pShapes->AddString(StrakelString(nId));
  CStrakelDialog::OnInitDialog();
  ShowLength(m_pUnitInfo, IDC_SIZE_WIDTH, m_fWidth);
  ShowLength(m_pUnitInfo, IDC_SIZE_HEIGHT, m_fHeight);
  ShowLength(m_pUnitInfo, IDC_SIZE_RING, m_fRingWidth);
  if (!m_bShapeEnabled) pShapes->EnableWindow(FALSE);
  ApplyShape();
  return TRUE;
}

void CInputSizeDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SIZE_HEIGHT, m_fHeight);
  DDX_Text(pDX, IDC_SIZE_WIDTH, m_fWidth);
  DDX_CBIndex(pDX, IDC_SIZE_SHAPE, m_nShape);
  DDX_Text(pDX, IDC_SIZE_RING, m_fRingWidth);
}

BOOL CInputSizeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // ApplyShape reads m_nShape, not the list, so UpdateData has to store the new choice first.
  if (LOWORD(wParam) == IDC_SIZE_SHAPE && HIWORD(wParam) == CBN_SELCHANGE && UpdateData(TRUE)) ApplyShape();
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CInputSizeDlg::ApplyShape() {
  GetDlgItem(IDC_SIZE_RING)->EnableWindow(m_nShape == SHAPE_DONUT);
}

void CInputSizeDlg::OnOK() {
  if (!UpdateData(TRUE) || m_fWidth <= 0 || m_fHeight <= 0 || !FitsBoard(m_pUnitInfo, m_fWidth) ||
      !FitsBoard(m_pUnitInfo, m_fHeight))
    return;
  // The ring must leave a hole: at 40 by 30 the limit is 15, so 14.9 passes and 15 is refused.
  // Other shapes ignore the ring width.
  if (m_nShape == SHAPE_DONUT && (m_fRingWidth < 0 || m_fRingWidth >= std::min(m_fWidth, m_fHeight) / 2)) return;
  EndDialog(IDOK);
}
