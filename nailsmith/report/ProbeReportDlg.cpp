// The probe count report dialog.
#include "report/ProbeReportDlg.h"

#include <base/Prompt.h>
#include <boardkeep/ILayerList.h>
#include <gdi/GdiTypes.h>
#include <strakel/GraphicTool.h>
#include <ui/Button.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>
#include <ui/GridHeadings.h>

#include <vector>

#include "report/ProbeCounts.h"
#include "res/NailsmithResource.h"

namespace {

// Shows the probe counts in a grid and saves that grid as a table. OnInitDialog lays out the
// columns and calls BuildTable, which a click on either switch calls again once the check boxes
// have been read into the members. Saving writes the grid as it stands, so the file agrees with
// the switches shown.
constexpr int kColumns = 4;
constexpr int kRowHeight = 18;
constexpr int kMargin = 10;
constexpr UINT kLabelFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

}  // namespace

CProbeReportDlg::CProbeReportDlg() : CDialog(IDD_PROBE_REPORT) {}

void CProbeReportDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_GridControl(pDX, IDC_REPORT_GRID, m_grid);
  DDX_Check(pDX, IDC_REPORT_UNITS, m_bUnits);
  DDX_Check(pDX, IDC_REPORT_BACKUP, m_bBackup);
}

BOOL CProbeReportDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const CString titles[kColumns] = {"", NailsmithString(IDS_NAILSMITH_TOP_LAYER),
                                    NailsmithString(IDS_NAILSMITH_BOTTOM_LAYER), NailsmithString(IDS_NAILSMITH_TOTAL)};
  const int widths[kColumns] = {200, 70, 70, 80};
  m_grid.InitGrid(1, kColumns, nullptr, titles, kRowHeight, widths, 1, 0);
  m_grid.SetEditable(FALSE);
  const bool bHasUnits = m_pLayers != nullptr && m_pLayers->GetUnitCount(FALSE) > 0;
  if (CWnd* pUnits = GetDlgItem(IDC_REPORT_UNITS)) pUnits->EnableWindow(bHasUnits ? TRUE : FALSE);
  BuildTable();
  // The widths above are the least: a column is as wide as its text in the language shown.
  WidenColumnsToText(m_grid);
  CRect rcClient;
  GetClientRect(&rcClient);
  // Called by hand once, so that the grid fills the client area before the user has resized
  // anything.
  OnSize(0, rcClient.Width(), rcClient.Height());
  return TRUE;
}

void CProbeReportDlg::BuildTable() {
  const std::vector<REPORT_ROW> rows = BuildProbeReportRows(m_pLayers, m_pProbeDB, m_bUnits, m_bBackup);
  // Row 0 holds the headings, so rows[0] goes to grid row 1 and 12 report rows need 13 grid rows.
  // Setting the count on each call also drops rows left from a longer table.
  m_grid.SetRowCount(static_cast<int>(rows.size()) + 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    const int nRow = static_cast<int>(i) + 1;
    for (int c = 0; c < kColumns; ++c) m_grid.SetItemText(nRow, c, rows[i][static_cast<size_t>(c)]);
    m_grid.SetItemFormat(nRow, 0, kLabelFormat);
  }
  if (m_grid.GetSafeHwnd() != nullptr) m_grid.Invalidate();
}

BOOL CProbeReportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_REPORT_UNITS:
    case IDC_REPORT_BACKUP:
      // Must come before BuildTable, which looks at m_bUnits and m_bBackup and not at the check
      // boxes.
      UpdateData(TRUE);
      BuildTable();
      return TRUE;
    case IDC_REPORT_SAVE_AS: OnSaveAs(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void CProbeReportDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // A size message can arrive before the grid has a window.
  if (m_grid.GetSafeHwnd() == nullptr) return;
  CRect rc;
  m_grid.GetWindowRect(&rc);
  ScreenToClient(&rc);
  // The top left corner stays and the other two edges follow the dialog: with rc.left 10 and cx
  // 400 the grid is 400 - 10 - 10 = 380 wide.
  m_grid.MoveWindow(rc.left, rc.top, cx - kMargin - rc.left, cy - kMargin - rc.top);
}

BOOL CProbeReportDlg::SaveTo(CString sPath) {
  CString sCaption;
  GetWindowText(sCaption);
  CString sJob = m_sTitle;
  if (m_pLayers != nullptr && m_pLayers->GetUnitCount(FALSE) > 0) {
    CString sUnits;
    // The text shows one more than GetUnitCount returns: a count of 3 gives "(Unit: 4)".
    sUnits.Format(NailsmithString(IDS_NAILSMITH_UNIT_COUNT), m_pLayers->GetUnitCount(FALSE) + 1);
    sJob += sUnits;
  }
  return IGraphicTool::SaveTableToFile(sPath, m_grid, sCaption, sJob);
}

// An HTML table: a bare name gets ".htm".
void CProbeReportDlg::OnSaveAs() {
  const CString sFilter = NailsmithString(IDS_NAILSMITH_HTML_FILTER);
  CFileDialog dlg(FALSE, "htm", nullptr, kSaveFileFlags, sFilter, this);
  if (dlg.DoModal() != IDOK || !IGraphicTool::AskCanSave(dlg.GetPathName())) return;
  if (!SaveTo(dlg.GetPathName()))
    AfxMessageBox(NailsmithString(IDS_NAILSMITH_OPEN_FILE_FAIL) + "\n" + dlg.GetPathName());
}
