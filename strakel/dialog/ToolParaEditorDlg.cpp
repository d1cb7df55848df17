// The tool editor.
#include "ToolParaEditorDlg.h"

#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <common/Saturate.h>
#include <corekit/ICorekit.h>
#include <corekit/NumberScan.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>
#include <ui/GridHeadings.h>

#include <cmath>
#include <vector>

#include "DialogControls.h"
#include "ToolTableFile.h"
#include "res/StrakelResource.h"

namespace {

// Edits a drill layer's tool table as text in a grid and turns it back into tools. FillGrid writes
// a layer's tools into the rows and ReadGrid parses the rows into a layer; files are loaded and
// saved through these two with temporary layers, so the edited layer stays as it was until OK. Row
// 0 is the heading and the last row is taken for the empty one, so tools occupy the rows between.
// Headings, widths and the mapping of F, S, B and H to fValue[0] to fValue[3] share this column
// order.
enum ToolColumn { COL_TOOL, COL_SIZE, COL_F, COL_S, COL_B, COL_H, COL_Z, COLUMN_COUNT };

// The message about a bad row also takes its column name from here.
const char* const kHeaders[COLUMN_COUNT] = {"Tool", "Size", "F", "S", "B", "H", "Z"};
const int kWidths[COLUMN_COUNT] = {40, 60, 60, 60, 60, 60, 60};
const char kToolTableFilter[] = "Tool Table Files(*.tol)|*.tol|All files (*.*)|*.*||";
constexpr int kMaxTool = 10000;

/// The number a whole cell holds; FALSE for an empty cell or one with anything else in it.
bool ParseNumber(const CString& text, double& value) {
  return CNumberScan::Double(text.GetString(), value) == NUMBER_OK;
}

/// A length of the display unit in board units; FALSE beyond the 32-bit board range.
bool ParseLength(IUnitInfo* pUnit, const CString& text, int& nBoard) {
  double value = 0;
  if (!ParseNumber(text, value)) return false;
  // The range is checked on the double, before the conversion narrows the length to an int. On
  // failure nBoard keeps its value.
  if (!FitsLong(value * pUnit->GetUnitScale(kCurrentUnit))) return false;
  nBoard = static_cast<int>(pUnit->ValueFromUnit(value, kCurrentUnit));
  return true;
}

CString Decimal2(float f) {
  CString s;
  s.Format("%.2f", static_cast<double>(f));
  return s;
}

}  // namespace

// The caller must set m_pUnitInfo and m_pFactory before the dialog runs: lengths are converted
// through the first, and the temporary layers for loading and saving come from the second.
CToolParaEditorDlg::CToolParaEditorDlg(CWnd* pParent)
    : CStrakelDialog(IDD_TOOL_EDITOR, pParent), m_sAppFolder(ICorekit::GetAppPath()) {}

void CToolParaEditorDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TOOL_LOAD, m_btnLoad);
  DDX_Control(pDX, IDC_TOOL_SAVE, m_btnSave);
  DDX_Control(pDX, IDC_TOOL_NEW, m_btnNew);
  DDX_Control(pDX, IDC_TOOL_DELETE, m_btnDelete);
  DDX_Control(pDX, IDC_TOOL_UP, m_btnUp);
  DDX_Control(pDX, IDC_TOOL_DOWN, m_btnDown);
  DDX_GridControl(pDX, IDC_TOOL_GRID, m_grid);
}

BOOL CToolParaEditorDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  ::SetButtonImage(&m_btnLoad, IDB_TOOL_LOAD, StrakelString(IDS_TIP_LOAD));
  ::SetButtonImage(&m_btnSave, IDB_TOOL_SAVE, StrakelString(IDS_TIP_SAVE));
  ::SetButtonImage(&m_btnNew, IDB_TEMPLATE_NEW, StrakelString(IDS_TIP_NEW));
  ::SetButtonImage(&m_btnDelete, IDB_TEMPLATE_DELETE, StrakelString(IDS_TIP_DELETE));
  ::SetButtonImage(&m_btnUp, IDB_TOOL_UP, StrakelString(IDS_TIP_UP));
  ::SetButtonImage(&m_btnDown, IDB_TOOL_DOWN, StrakelString(IDS_TIP_DOWN));
  CString headers[COLUMN_COUNT];
  for (int i = 0; i < COLUMN_COUNT; ++i) headers[i] = kHeaders[i];
  int widths[COLUMN_COUNT];
  std::copy(std::begin(kWidths), std::end(kWidths), widths);
  InitGridCtrl(&m_grid, COLUMN_COUNT, headers, widths);
  m_grid.ShowWindow(SW_SHOW);
  WidenColumnsToText(m_grid);
  if (m_pLayer != nullptr) FillGrid(m_pLayer);
  // Comes last, since FillGrid may have widened the columns again.
  WidenWindowToColumns(m_grid);
  return TRUE;
}

void CToolParaEditorDlg::FillGrid(IDrlLayer* pLayer) {
  // Shrinking to the heading first removes the old tool rows, so that no text of the former table
  // stays in a cell.
  m_grid.SetRowCount(1);
  std::vector<std::pair<int, DRL_TOOL>> tools;
  // Tool numbers start at 1 and GetToolCount is the bound above them: a count of 4 tries 1, 2 and
  // 3. Numbers without a tool are skipped.
  for (int i = 1; i < pLayer->GetToolCount(); ++i) {
    DRL_TOOL tool;
    if (pLayer->GetTool(i, &tool)) tools.emplace_back(i, tool);
  }
  // Three tools make five rows: the heading, rows 1 to 3 and the empty row.
  m_grid.SetRowCount(static_cast<int>(tools.size()) + 2);
  int nRow = 1;
  for (const auto& [nIndex, tool] : tools) {
    CString s;
    s.Format("%d", nIndex);
    m_grid.SetItemText(nRow, COL_TOOL, s);
    m_grid.SetItemText(nRow, COL_SIZE,
                       m_pUnitInfo->ValueToString(tool.nSize, kCurrentUnit, kCurrentUnit, FALSE, FALSE));
    for (int k = 0; k < 4; ++k) m_grid.SetItemText(nRow, COL_F + k, Decimal2(tool.fValue[k]));
    m_grid.SetItemText(nRow, COL_Z, m_pUnitInfo->ValueToString(tool.nValue, kCurrentUnit, kCurrentUnit, FALSE, FALSE));
    ++nRow;
  }
  WidenColumnsToText(m_grid);
  CString name;
  pLayer->GetName(&name);
  // The name of a table loaded from a file is taken too, and OK then gives it to the edited layer.
  m_sName = name;
  CString caption;
  GetWindowText(caption);
  // Cutting at the first dash removes the name added by an earlier call, so "Tools--A" becomes
  // "Tools--B" and not "Tools--A--B".
  const int nDash = caption.Find('-');
  if (nDash >= 0) caption = caption.Left(nDash);
  if (!m_sName.IsEmpty()) caption += "--" + m_sName;
  SetWindowText(caption);
}

BOOL CToolParaEditorDlg::ReadGrid(IDrlLayer* pLayer, int* pBadRow, int* pBadColumn) {
  // A cell still being typed in counts with what it shows.
  if (m_grid.GetInPlaceEditor() != nullptr) m_grid.EndEditing(TRUE);
  std::vector<std::pair<int, DRL_TOOL>> rows;
  for (int nRow = 1; nRow < m_grid.GetRowCount() - 1; ++nRow) {
    int nBadColumn = -1;
    double value = 0;
    DRL_TOOL tool;
    // The number must be whole and from 1 to 10000, so 2.5, 0 and 10001 mark the Tool column.
    // Later checks run while nBadColumn is negative, which makes the leftmost bad column the one
    // reported.
    const bool bTool = ParseNumber(m_grid.GetItemText(nRow, COL_TOOL), value) && value == std::floor(value) &&
                       value >= 1 && value <= kMaxTool;
    const int nTool = bTool ? static_cast<int>(value) : 0;
    if (!bTool) nBadColumn = COL_TOOL;
    // An empty size is an error, and so is one that converts to 0 board units.
    if (nBadColumn < 0 &&
        (!ParseLength(m_pUnitInfo, m_grid.GetItemText(nRow, COL_SIZE), tool.nSize) || tool.nSize <= 0))
      nBadColumn = COL_SIZE;
    for (int k = 0; k < 4 && nBadColumn < 0; ++k) {
      const CString text = m_grid.GetItemText(nRow, COL_F + k);
      // A blank cell is allowed in F, S, B and H and leaves the value DRL_TOOL started with.
      if (CString(text).Trim().IsEmpty()) continue;
      // The limit lies below the largest float, about 3.4e38, so the cast stays in range.
      if (!ParseNumber(text, value) || std::fabs(value) > 3.0e38)
        nBadColumn = COL_F + k;
      else
        tool.fValue[k] = static_cast<float>(value);
    }
    const CString z = m_grid.GetItemText(nRow, COL_Z);
    if (nBadColumn < 0 && !CString(z).Trim().IsEmpty() && !ParseLength(m_pUnitInfo, z, tool.nValue)) nBadColumn = COL_Z;
    if (nBadColumn >= 0) {
      if (pBadRow != nullptr) *pBadRow = nRow;
      if (pBadColumn != nullptr) *pBadColumn = nBadColumn;
      return FALSE;
    }
    // The grid has no colour column, so each tool goes back with -1 as its colour.
    tool.crColor = static_cast<COLORREF>(-1);
    rows.emplace_back(nTool, tool);
  }
  // The old tools go first, or numbers deleted or changed in the grid would stay in the layer.
  pLayer->RemoveAll();
  for (const auto& [nTool, tool] : rows) pLayer->SetTool(nTool, tool);
  return TRUE;
}

BOOL CToolParaEditorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_TOOL_NEW: m_grid.InsertNewRow(); break;
      case IDC_TOOL_DELETE: OnDelete(); break;
      case IDC_TOOL_UP: OnUp(); break;
      case IDC_TOOL_DOWN: OnDown(); break;
      case IDC_TOOL_LOAD: OnLoad(); break;
      case IDC_TOOL_SAVE: OnSave(); break;
      case IDC_TOOL_LOAD_SYSTEM: OnLoadFromSystem(); break;
      case IDC_TOOL_SAVE_SYSTEM: OnSaveToSystem(); break;
      default: break;
    }
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

int CToolParaEditorDlg::FocusRow() const {
  const CCellID focus = m_grid.GetFocusCell();
  return focus.IsValid() ? focus.row : -1;
}

void CToolParaEditorDlg::OnDelete() {
  // The empty last row stays: without it the last tool row would be taken for it and lost.
  const int nRow = FocusRow();
  if (nRow >= 1 && nRow < m_grid.GetRowCount() - 1) m_grid.DeleteRow(nRow);
}

void CToolParaEditorDlg::OnUp() {
  const int nRow = FocusRow();
  // Row 1 stays, as moving it up would put it above the heading.
  if (nRow < 2) return;
  const int nCol = m_grid.GetFocusCell().col;
  m_grid.MoveRow(nRow, nRow - 1);
  m_grid.SetFocusCell(nRow - 1, nCol);
}

void CToolParaEditorDlg::OnDown() {
  const int nRow = FocusRow();
  // With five rows, rows 1 and 2 can move down; row 3 holds the last tool and may not pass the
  // empty row.
  if (nRow < 1 || nRow >= m_grid.GetRowCount() - 2) return;
  const int nCol = m_grid.GetFocusCell().col;
  // The target counts positions before the row is taken out: row 1 goes in front of row 3 and ends
  // up as row 2, where the focus follows it.
  m_grid.MoveRow(nRow, nRow + 2);
  m_grid.SetFocusCell(nRow + 1, nCol);
}

CString CToolParaEditorDlg::SystemFolder() const {
  return m_sAppFolder + "/Setting";
}

void CToolParaEditorDlg::LoadFrom(const CString& path) {
  // The file is read into a temporary layer, so a failed load leaves the grid as it was.
  const CQvRef<IDrlLayer> layer(m_pFactory->CreateDrlLayer());
  if (LoadToolTable(path, layer.Get())) FillGrid(layer.Get());
}

CQvRef<IDrlLayer> CToolParaEditorDlg::GridLayer() {
  CQvRef<IDrlLayer> layer(m_pFactory->CreateDrlLayer());
  int nRow = 0, nColumn = 0;
  if (ReadGrid(layer.Get(), &nRow, &nColumn)) return layer;
  CString message;
  message.Format(StrakelString(IDS_BAD_TOOL_ROW), nRow, kHeaders[nColumn]);
  AfxMessageBox(message);
  return {};
}

void CToolParaEditorDlg::SaveTo(const CString& path) {
  const CQvRef<IDrlLayer> layer = GridLayer();
  if (layer) SaveToolTable(path, layer.Get());
}

void CToolParaEditorDlg::OnLoad() {
  CFileDialog dlg(TRUE, nullptr, nullptr, kSaveFileFlags, kToolTableFilter, this);
  if (dlg.DoModal() == IDOK) LoadFrom(dlg.GetPathName());
}

void CToolParaEditorDlg::OnSave() {
  CFileDialog dlg(FALSE, "tol", nullptr, kSaveFileFlags, kToolTableFilter, this);
  if (dlg.DoModal() == IDOK) SaveTo(dlg.GetPathName());
}

void CToolParaEditorDlg::OnLoadFromSystem() {
  // Asked first because loading replaces the rows in the grid, unsaved edits included.
  if (AfxMessageBox(StrakelString(IDS_LOAD_FROM_SYSTEM), MB_OKCANCEL) != IDOK) return;
  LoadFrom(SystemFolder() + "/ToolTable.tol");
}

void CToolParaEditorDlg::OnSaveToSystem() {
  if (AfxMessageBox(StrakelString(IDS_SAVE_TO_SYSTEM), MB_OKCANCEL) != IDOK) return;
  // The rows are checked first, so a bad row leaves no new folder behind either.
  const CQvRef<IDrlLayer> layer = GridLayer();
  if (!layer) return;
  const CString folder = SystemFolder();
  if (MakeFolder(folder))
    SaveToolTable(folder + "/ToolTable.tol", layer.Get());
  else
    AfxMessageBox(StrakelString(IDS_FAIL_TO_CREATE_DIRECTORY) + "--" + folder);
}

void CToolParaEditorDlg::OnOK() {
  if (!ReadGrid(m_pLayer)) return;
  // The name is set after the rows were accepted, so a bad row leaves the layer's name unchanged
  // as well.
  m_pLayer->SetName(m_sName);
  EndDialog(IDOK);
}
