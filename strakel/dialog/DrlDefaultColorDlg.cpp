// The drill default colour dialog.
#include "DrlDefaultColorDlg.h"

#include <IUnitInfo.h>
#include <boardkeep/IDraw.h>
#include <common/Saturate.h>
#include <gdi/GdiTypes.h>
#include <ui/DataExchange.h>

#include <cstdlib>
#include <vector>

#include "res/StrakelResource.h"

namespace {
// Loads the drawing engine's pairs of drill size and colour into a grid, lets rows be added,
// dragged and deleted, and hands the rows back on OK. The caller sets both interface pointers
// before the dialog is shown, because OnInitDialog fills the grid from them. No change reaches the
// engine until OnOK has read the whole grid without a refusal, so a cancelled or refused edit
// leaves the table as it was.
constexpr int kSizeColumn = 1;
constexpr int kColorColumn = 2;
}  // namespace

CDrlDefaultColorDlg::CDrlDefaultColorDlg(CWnd* pParent) : CStrakelDialog(IDD_DRL_DEFAULT_COLOR, pParent) {}

void CDrlDefaultColorDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DRL_COLOR_NEW, m_btnNew);
  DDX_Control(pDX, IDC_DRL_COLOR_DELETE, m_btnDelete);
  DDX_Control(pDX, IDC_DRL_COLOR_GRID, m_grid);
}

BOOL CDrlDefaultColorDlg::OnInitDialog() {
  // The grid and buttons must be bound to their controls, through DoDataExchange, before the lines
  // below use them, so the base set-up goes first.
  CStrakelDialog::OnInitDialog();
  const CString titles[] = {"", StrakelString(IDS_SIZE), StrakelString(IDS_COLOR)};
  const int widths[] = {30, 60, 50};
  if (!m_grid.InitGrid(1, 3, nullptr, titles, 16, widths, 1, 1)) return TRUE;
  m_grid.SetColType(kColorColumn, GVCT_COLOR);
  m_grid.SetFixedBkColor(0xFFE5D5);
  m_grid.SetGridColor(0xD8E9EC);
  m_grid.EnableAutoAddRow();
  m_grid.EnableFixedRowIsNo();
  m_grid.EnableDragAndDrop();
  SetButtonImage(m_btnNew, IDB_TEMPLATE_NEW, IDS_TIP_NEW);
  SetButtonImage(m_btnDelete, IDB_TEMPLATE_DELETE, IDS_TIP_DELETE);
  Fill();
  return TRUE;
}

void CDrlDefaultColorDlg::Fill() {
  if (m_pDraw == nullptr || m_pUnitInfo == nullptr) return;
  CArray<int, int> sizes, colors;
  m_pDraw->GetDrillColorTable(sizes, colors);
  const int nCount = static_cast<int>(sizes.GetSize());
  // One row for the headings and one blank row at the end for typing: 3 records give 5 rows, with
  // the records in rows 1 to 3.
  m_grid.SetRowCount(nCount + 2);
  // The second bound keeps colors[i] inside its array should the two lengths differ.
  for (int i = 0; i < nCount && i < colors.GetSize(); ++i) {
    m_grid.SetItemText(i + 1, kSizeColumn,
                       m_pUnitInfo->ValueToString(sizes[i], kCurrentUnit, kUnitDecimals, FALSE, FALSE));
    m_grid.SetItemFormat(i + 1, kSizeColumn, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    m_grid.SetItemBkColour(i + 1, kColorColumn, static_cast<COLORREF>(colors[i]));
  }
}

BOOL CDrlDefaultColorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_DRL_COLOR_NEW) m_grid.InsertNewRow();
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_DRL_COLOR_DELETE) OnDelete();
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CDrlDefaultColorDlg::OnDelete() {
  const CCellID focus = m_grid.GetFocusCell();
  if (focus.row < m_grid.GetFixedRowCount() || focus.row >= m_grid.GetRowCount()) return;
  m_grid.DeleteRow(focus.row);
  // The following row has moved up into the deleted one's place: after row 2 of 5 goes, the old
  // row 3 is row 2 and takes the focus. After the last row there is none to take it.
  if (focus.row < m_grid.GetRowCount()) m_grid.SetFocusCell(focus.row, kSizeColumn);
}

void CDrlDefaultColorDlg::OnOK() {
  if (m_pDraw == nullptr || m_pUnitInfo == nullptr) return;
  std::vector<DRILL_COLOR> records;
  for (int nRow = 1; nRow < m_grid.GetRowCount(); ++nRow) {
    CString sSize = m_grid.GetItemText(nRow, kSizeColumn);
    sSize.TrimLeft();
    // Blank rows are skipped, which covers the spare row at the end.
    if (sSize.IsEmpty()) continue;
    double fSize = 0;
    if (!AfxReadTypedReal(sSize, fSize, &m_grid)) {
      m_grid.SetFocusCell(nRow, kSizeColumn);
      return;
    }
    // The scaled value is tested before the conversion so that a number too large for a long is
    // not converted. It becomes 0 instead, which the next test refuses.
    const long nSize =
        FitsLong(fSize * m_pUnitInfo->GetUnitScale(kCurrentUnit)) ? m_pUnitInfo->ValueFromUnit(fSize, kCurrentUnit) : 0;
    if (nSize <= 0 || nSize > MAX_SIZE) return;
    records.push_back({m_grid.GetItemBkColour(nRow, kColorColumn), static_cast<int>(nSize)});
  }
  // Replaces the table in one call. With no filled row the count is 0, and data() may then be
  // null.
  m_pDraw->SetDrillColorTable(records.data(), static_cast<int>(records.size()));
  EndDialog(IDOK);
}
