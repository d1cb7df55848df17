// The IC-ground dialog.
#include "normal/IcGroundDlg.h"

#include <base/Prompt.h>
#include <gdi/GdiTypes.h>
#include <ui/DataExchange.h>
#include <ui/GridHeadings.h>
#include <wirebridge/NormalTestData.h>

#include <utility>

#include "res/WirebridgeResource.h"

namespace {

// Asks the user for the ground pins that are still open. FillGrid gives a row to each IC whose
// ground pin is -1 and stores in the row the IC's index in m_aIcs; ApplyGndPins finds the IC again
// through that index. The caller must therefore fill m_aIcs before the dialog opens, and its order
// must not change while the grid is shown. The records are not owned here and are changed only on
// OK.
constexpr int kNameColumn = 0;
constexpr int kPinsColumn = 1;
constexpr int kGroundColumn = 2;
constexpr int kRowHeight = 20;
constexpr COLORREF kFixedColour = RGB(213, 229, 255);
constexpr COLORREF kCellColour = RGB(236, 233, 216);
constexpr UINT kShownFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

}  // namespace

CIcGroundDlg::CIcGroundDlg() : CDialog(IDD_IC_GROUND) {}

void CIcGroundDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_GridControl(pDX, IDC_IC_GROUND_GRID, m_Grid);
}

BOOL CIcGroundDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const CString headings[] = {WirebridgeString(IDS_WIREBRIDGE_COL_NAME), WirebridgeString(IDS_WIREBRIDGE_COL_PINS),
                              WirebridgeString(IDS_WIREBRIDGE_COL_GROUND)};
  const int widths[] = {80, 50, 50};
  m_Grid.InitGrid(1, 3, nullptr, headings, kRowHeight, widths, 1, 0);
  m_Grid.SetFixedBkColor(kFixedColour);
  m_Grid.SetTextBkColor(kCellColour);
  m_Grid.ShowWindow(SW_SHOW);
  FillGrid();
  // A long IC name stays in sight beside the pin typed for it.
  WidenWindowToColumns(m_Grid);
  return TRUE;
}

void CIcGroundDlg::FillGrid() {
  // Makes room for every IC and the heading row, as the number of open ones is not known yet; the
  // count is cut to the rows used after the loop.
  m_Grid.SetRowCount(static_cast<int>(m_aIcs.size()) + 1);
  int nRow = 1;
  for (size_t i = 0; i < m_aIcs.size(); ++i) {
    const TEST_IC_INFO& ic = *m_aIcs[i];
    // Ground pins are indexes from 0, so 0 is a real pin and only -1 means that none is set.
    if (ic.m_nGndPin != -1) continue;
    CString sPins;
    sPins.Format("%d", static_cast<int>(ic.m_aPins.size()));
    m_Grid.SetItemText(nRow, kNameColumn, ic.m_sName);
    m_Grid.SetItemText(nRow, kPinsColumn, sPins);
    for (const int nCol : {kNameColumn, kPinsColumn}) {
      m_Grid.SetItemState(nRow, nCol, m_Grid.GetItemState(nRow, nCol) | GVIS_READONLY);
      m_Grid.SetItemFormat(nRow, nCol, kShownFormat);
    }
    // Row and index differ once an IC is skipped: when only the first IC has a ground pin, row 1
    // holds index 1.
    m_Grid.SetItemData(nRow, kNameColumn, static_cast<LPARAM>(i));
    ++nRow;
  }
  m_Grid.SetRowCount(nRow);
  WidenColumnsToText(m_Grid);
}

BOOL CIcGroundDlg::ApplyGndPins() {
  // The pins are gathered here and stored after the last row has passed, so one bad row leaves all
  // ICs as they were.
  std::vector<std::pair<TEST_IC_INFO*, int>> typed;
  for (int nRow = 1; nRow < m_Grid.GetRowCount(); ++nRow) {
    TEST_IC_INFO* pIc = m_aIcs.at(static_cast<size_t>(m_Grid.GetItemData(nRow, kNameColumn)));
    const CString sText = m_Grid.GetItemText(nRow, kGroundColumn);
    CString sTrimmed = sText;
    sTrimmed.Trim();
    // The pin as typed counts from 1; an empty cell is pin 0.
    int nPin = 0;
    if (!sTrimmed.IsEmpty() && !AfxReadTypedInt(sText, nPin, &m_Grid)) {
      m_Grid.SetFocusCell(nRow, kGroundColumn);
      return FALSE;
    }
    // For an IC of 16 pins this accepts 1 to 16, stored below as 0 to 15; the 0 of an empty cell
    // is refused here.
    if (nPin < 1 || nPin > static_cast<int>(pIc->m_aPins.size())) {
      AfxMessageBox("Invalid Gnd Pin: " + pIc->m_sName, MB_OK);
      return FALSE;
    }
    typed.emplace_back(pIc, nPin - 1);
  }
  for (const auto& [pIc, nIndex] : typed) pIc->m_nGndPin = nIndex;
  return TRUE;
}

void CIcGroundDlg::OnOK() {
  // Without the base call the dialog stays open, so the user can correct the pin.
  if (ApplyGndPins()) CDialog::OnOK();
}
