// The map report dialog and the command that opens it.
#include "report/MapReportDlg.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <gdi/GdiTypes.h>
#include <strakel/GraphicTool.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>
#include <ui/GridHeadings.h>
#include <wireweave/MapReport.h>

#include <new>

#include "report/MapReportTable.h"
#include "res/MapNumberResource.h"
#include "res/WireweaveResource.h"

namespace {

// Shows the map report in a read-only grid and saves that grid to a file. The command opens the
// dialog on the current board data; the dialog sets up the grid, fills it from BuildMapReport and
// then fits columns, grid and window to the text. A click on the units switch rebuilds the table,
// and saving writes the grid as it then stands, so the file follows the switch.
constexpr int kRowHeight = 18;
constexpr int kMargin = 10;
constexpr int kColumnWidths[kMapReportColumns] = {100, 65, 170, 65, 65};
constexpr UINT kHeadingFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;

// Serves both the state of the switch and the count in FillTable, so the two cannot disagree about
// whether units exist.
bool HasUnits(IIctGraphicData* pData) {
  return pData != nullptr && pData->GetLayerList()->GetUnitCount(FALSE) > 0;
}

}  // namespace

CMapReportDlg::CMapReportDlg(IIctGraphicData* pData, const CString& sTitle)
    : CDialog(IDD_MAP_REPORT), m_pData(pData), m_sTitle(sTitle) {}

void CMapReportDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_GridControl(pDX, IDC_MAPREPORT_GRID, m_grid);
  DDX_Check(pDX, IDC_MAPREPORT_UNITS, m_bUnits);
}

BOOL CMapReportDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_grid.InitGrid(kMapReportRows, kMapReportColumns, nullptr, nullptr, kRowHeight, kColumnWidths, 1, 1);
  m_grid.SetEditable(FALSE);
  if (CWnd* pUnits = GetDlgItem(IDC_MAPREPORT_UNITS)) pUnits->EnableWindow(HasUnits(m_pData) ? TRUE : FALSE);
  // The table is filled before the columns are widened, as their width is taken from the text in
  // them.
  FillTable();
  // The widths above are the least: a column is as wide as its text in the language shown.
  WidenColumnsToText(m_grid);
  CRect rcClient;
  GetClientRect(&rcClient);
  // Called by hand to fit the grid to the client area now that it is set up; the window is widened
  // after that, once the column widths are final.
  OnSize(0, rcClient.Width(), rcClient.Height());
  WidenWindowToColumns(m_grid);
  return TRUE;
}

void CMapReportDlg::FillTable() {
  // A checked switch has no effect on a board without units, so m_bUnits may be set from outside
  // without a check.
  const std::vector<MAP_REPORT_ROW> rows = BuildMapReport(m_pData, m_bUnits != FALSE && HasUnits(m_pData));
  for (int r = 0; r < kMapReportRows; ++r) {
    for (int c = 0; c < kMapReportColumns; ++c)
      m_grid.SetItemText(r, c, rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    m_grid.SetItemFormat(r, 0, kHeadingFormat);
  }
  // FillTable is public and may run while the grid has no window yet.
  if (m_grid.GetSafeHwnd() != nullptr) m_grid.Invalidate();
}

BOOL CMapReportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_MAPREPORT_UNITS:
      // Brings the new state of the check box into m_bUnits; without it FillTable would still
      // count with the old one.
      UpdateData(TRUE);
      FillTable();
      return TRUE;
    case IDC_MAPREPORT_SAVE_AS: OnSaveAs(); return TRUE;
    // Other buttons, Close with its IDCANCEL among them, are left to the base class.
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void CMapReportDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // Size messages can arrive while the dialog is being created, before the grid is attached.
  if (m_grid.GetSafeHwnd() == nullptr) return;
  CRect rc;
  m_grid.GetWindowRect(&rc);
  ScreenToClient(&rc);
  // The upper left corner stays and the other two edges keep the margin: a grid at (10, 40) in a
  // client area of 500 by 400 becomes 480 wide and 350 high.
  m_grid.MoveWindow(rc.left, rc.top, cx - kMargin - rc.left, cy - kMargin - rc.top);
}

BOOL CMapReportDlg::SaveTo(CString sPath) {
  CString sCaption;
  GetWindowText(sCaption);
  CString sJob = m_sTitle;
  return IGraphicTool::SaveTableToFile(sPath, m_grid, sCaption, sJob);
}

// An HTML table: a bare name gets ".htm".
void CMapReportDlg::OnSaveAs() {
  CFileDialog dlg(FALSE, "htm", nullptr, kSaveFileFlags, MapNumberString(IDS_REPORT_HTML_FILTER), this);
  // Cancelling the file dialog and a refusal from AskCanSave both end the command without a
  // message.
  if (dlg.DoModal() != IDOK || !IGraphicTool::AskCanSave(dlg.GetPathName())) return;
  if (!SaveTo(dlg.GetPathName())) AfxMessageBox(MapNumberString(IDS_MAPNO_OPEN_FAIL) + "\n" + dlg.GetPathName());
}

void CFunction_MapReport::OnCommand(IFunctionModuleInfo* pInfo) {
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pData == nullptr) return;
  CString sTitle;
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) sTitle = pWnd->GetTitle();
  // Must be in place before the dialog is built, whose template and strings come from these
  // resources.
  CResourceScope scope(WireweaveResources());
  CMapReportDlg dlg(pData, sTitle);
  dlg.DoModal();
}

IFunctionModule* CreateFunction_MapReport() {
  return new (std::nothrow) CFunction_MapReport;
}
