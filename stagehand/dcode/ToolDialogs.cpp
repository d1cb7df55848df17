// The D-code pane's tool dialogs.
#include "ToolDialogs.h"

#include "UndoTableStep.h"
#include "res/DCodePaneResources.h"
#include "res/StagehandResource.h"

#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IMillLayer.h>
#include <common/Saturate.h>
#include <corekit/LenientNumber.h>
#include <corekit/NumberScan.h>
#include <gdi/GdiTypes.h>
#include <ui/Button.h>
#include <ui/CmdTarget.h>
#include <ui/DataExchange.h>
#include <ui/GridHeadings.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

// The highest number a tool table stores.
constexpr int kMaxTool = 10000;
constexpr int kRowHeight = 16;
// Windows honours DT_VCENTER only together with DT_SINGLELINE, so the two flags must stay paired.
// Right alignment lines the figures up under each other.
constexpr UINT kNumberCellFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

CString Format(vx::FormatString<double> format, double fValue) {
  CString s;
  s.Format(format, fValue);
  return s;
}

CString NumberText(int n) {
  CString s;
  s.Format("%d", n);
  return s;
}

// Without unit info the raw board number is shown. LengthToBoard uses a scale of 1 in that case,
// so the text and what is typed back stay in the same unit.
CString LengthText(IUnitInfo* pUnitInfo, long nBoard) {
  return pUnitInfo ? pUnitInfo->ValueToString(nBoard, kCurrentUnit, kUnitDecimals, FALSE, FALSE) : NumberText(nBoard);
}

// The grid's colours, formats and header; every cell read-only unless editable columns say so.
BOOL SetUpGrid(CGridCtrl& grid, const std::vector<CString>& titles, const std::vector<int>& widths, int nRows) {
  // The extra row is the header, which is why tool rows start at 1 throughout. The column count
  // comes from titles alone, so widths must hold at least as many entries.
  if (!grid.InitGrid(nRows + 1, static_cast<int>(titles.size()), nullptr, titles.data(), kRowHeight, widths.data(), 1,
                     0))
    return FALSE;
  grid.SetFixedBkColor(RGB(213, 229, 255));
  grid.SetGridColor(RGB(236, 233, 216));
  return TRUE;
}

void FormatRow(CGridCtrl& grid, int nRow) {
  for (int c = 0; c < grid.GetColumnCount(); ++c) grid.SetItemFormat(nRow, c, kNumberCellFormat);
}

int PromptUser(const CString& sText, UINT nType) {
  CResourceScope scope(StagehandResources());
  return AfxMessageBox(sText, nType);
}

// A null layer counts as neither drill nor mill. Callers rely on this to cast the pointer without
// a null check of their own.
bool IsDrill(ILayer* pLayer) {
  return pLayer && pLayer->GetLayerKind() == LAYER_KIND_DRILL;
}

bool IsMill(ILayer* pLayer) {
  return pLayer && pLayer->GetLayerKind() == LAYER_KIND_MILL;
}

// The null record asks only whether the number is in use. A null layer, or one of another kind,
// holds no tools.
BOOL HasTool(ILayer* pLayer, int i) {
  if (IsDrill(pLayer)) return static_cast<IDrlLayer*>(pLayer)->GetTool(i, nullptr);
  if (IsMill(pLayer)) return static_cast<IMillLayer*>(pLayer)->GetTool(i, nullptr);
  return FALSE;
}

// The loops here use this as the exclusive end of the tool numbers, starting at 1, and test each
// number for a gap. With a count of 5 they look at tools 1 to 4.
int ToolCount(ILayer* pLayer) {
  if (IsDrill(pLayer)) return static_cast<IDrlLayer*>(pLayer)->GetToolCount();
  if (IsMill(pLayer)) return static_cast<IMillLayer*>(pLayer)->GetToolCount();
  return 0;
}

// A cell's text with the blanks in front removed.
CString Trimmed(const CGridCtrl& grid, int nRow, int nCol) {
  CString s = grid.GetItemText(nRow, nCol);
  s.TrimLeft();
  return s;
}

// A cell the dialog filled itself (a tool number, a size as shown): its number, 0 for none.
double OwnCellNumber(const CGridCtrl& grid, int nRow, int nCol) {
  const CString sCell = grid.GetItemText(nRow, nCol);
  return CLenientNumber::RealOr(sCell.GetString(), 0.0);  // lenient: the dialog's own cell text
}
int OwnCellInt(const CGridCtrl& grid, int nRow, int nCol) {
  const CString sCell = grid.GetItemText(nRow, nCol);
  return CLenientNumber::IntOr(sCell.GetString(), 0);  // lenient: the dialog's own cell text
}

// A cell typed by the user: its number (an empty cell 0), or the data exchange's refusal with the
// cell focused.
BOOL TypedCellNumber(CGridCtrl& grid, int nRow, int nCol, double& fValue) {
  const CString sText = grid.GetItemText(nRow, nCol);
  fValue = 0;
  // Trim works on a copy, so the parser still gets the text as typed. A blank cell succeeds with
  // the 0 set above.
  if (CString(sText).Trim().IsEmpty() || AfxReadTypedReal(sText, fValue, &grid)) return TRUE;
  grid.SetFocusCell(nRow, nCol);
  return FALSE;
}

// The new tool number typed in a row, 0 for an empty cell; FALSE (refused) for anything but a
// tool number.
BOOL TypedNewTool(CGridCtrl& grid, int nRow, int& nNew) {
  const CString sNew = Trimmed(grid, nRow, 7);
  nNew = 0;
  // The lower limit of 1 refuses a typed 0, which leaves 0 free to mean "no new number" for the
  // callers.
  if (sNew.IsEmpty() || AfxReadTypedInt(sNew, nNew, &grid, 1, kMaxTool)) return TRUE;
  grid.SetFocusCell(nRow, 7);
  return FALSE;
}
}  // namespace

BOOL LengthToBoard(IUnitInfo* pUnitInfo, double fValue, long& nBoard) {
  // The product is range-checked as a double before anything becomes a long, because converting an
  // oversized double is undefined. On FALSE, nBoard keeps its old value. Without unit info the
  // value is rounded to the nearest whole number, halves away from zero: 2.5 gives 3.
  const double fScale = pUnitInfo ? pUnitInfo->GetUnitScale(kCurrentUnit) : 1.0;
  const double fBoard = fValue * fScale;
  if (!FitsLong(fBoard)) return FALSE;
  nBoard = pUnitInfo ? pUnitInfo->ValueFromUnit(fValue, kCurrentUnit) : std::lround(fBoard);
  return TRUE;
}

INT_PTR CStagehandDialog::DoModal() {
  // The scope object lives until the modal loop returns, so the template lookup, OnInitDialog and
  // the handlers run inside it too.
  CResourceScope scope(StagehandResources());
  return CDialog::DoModal();
}

// Sort Tool.

CToolSortDlg::CToolSortDlg(CWnd* pParent) : CStagehandDialog(IDD_TOOL_SORT, pParent) {}

void CToolSortDlg::DoDataExchange(CDataExchange* pDX) {
  CStagehandDialog::DoDataExchange(pDX);
  // This binds m_grid to its control. The base OnInitDialog runs the first exchange, so the grid
  // must not be touched before that call.
  DDX_GridControl(pDX, IDC_TOOL_GRID, m_grid);
  DDX_Check(pDX, IDC_SHOW_BY_NEW, m_bShowByNew);
}

BOOL CToolSortDlg::OnInitDialog() {
  CStagehandDialog::OnInitDialog();
  const std::vector<CString> titles = {"Tool", "Size", "F", "S", "B", "H", "Z", "NewTool"};
  const int nCount = m_pLayer ? m_pLayer->GetToolCount() : 0;
  // The grid is sized for the largest possible number of tools and cut down once the gaps are
  // known. If it cannot be set up, the dialog still opens, without tool rows.
  if (!SetUpGrid(m_grid, titles, {40, 60, 55, 55, 55, 55, 55, 60}, std::max(nCount, 0))) return TRUE;
  int nRow = 1;
  // Unused numbers take no row. With a count of 5 and tools 1, 2 and 4, rows 1 to 3 are filled and
  // nRow ends at 4, which is the row count including the header.
  for (int i = 1; i < nCount; ++i) {
    if (m_pLayer->GetTool(i, nullptr)) FillRow(nRow++, i, 0);
  }
  m_grid.SetRowCount(nRow);
  // Only column 7, the new number, stays editable. The flag belongs to the cell and FillRow does
  // not change it, so it need not be set again when rows are reordered.
  for (int r = 1; r < nRow; ++r) {
    for (int c = 0; c < 7; ++c) m_grid.SetItemState(r, c, m_grid.GetItemState(r, c) | GVIS_READONLY);
  }
  WidenColumnsToText(m_grid);
  WidenWindowToColumns(m_grid);
  return TRUE;
}

// The values are read from the layer afresh, so a row can be given to a different tool at any
// time. If the layer has no such tool, the row stays as it was.
void CToolSortDlg::FillRow(int nRow, int nTool, int nNew) {
  DRL_TOOL tool;
  if (!m_pLayer->GetTool(nTool, &tool)) return;
  const CString cells[] = {NumberText(nTool),
                           LengthText(m_pUnitInfo, tool.nSize),
                           Format("%.1f", tool.fValue[0]),
                           Format("%.1f", tool.fValue[1]),
                           Format("%.1f", tool.fValue[2]),
                           Format("%.1f", tool.fValue[3]),
                           LengthText(m_pUnitInfo, tool.nValue),
                           nNew > 0 ? NumberText(nNew) : CString()};
  for (int c = 0; c < 8; ++c) m_grid.SetItemText(nRow, c, cells[c]);
  FormatRow(m_grid, nRow);
}

BOOL CToolSortDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_SORT_BY_SIZE) OnSortBySize();
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_SHOW_BY_NEW) OnShowByNew();
  return CStagehandDialog::OnCommand(wParam, lParam);
}

// Numbers the tools from 1 by ascending size, replacing whatever was typed in column 7; the rows
// themselves do not move. Sizes 0.8, 0.3 and 0.5 in rows 1 to 3 get the new numbers 3, 1 and 2.
// Sizes that read the same keep their row order, because the sort is stable and compares the
// displayed numbers.
void CToolSortDlg::OnSortBySize() {
  std::vector<std::pair<double, int>> sizes;
  for (int r = 1; r < m_grid.GetRowCount(); ++r) sizes.emplace_back(OwnCellNumber(m_grid, r, 1), r);
  std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t k = 0; k < sizes.size(); ++k) m_grid.SetItemText(sizes[k].second, 7, NumberText(static_cast<int>(k + 1)));
  m_grid.Invalidate();
}

// Reads the typed numbers of the whole grid before writing any row, since FillRow overwrites cells
// that would still have to be read.
void CToolSortDlg::OnShowByNew() {
  std::vector<std::pair<int, int>> rows;  // (new number, tool)
  for (int r = 1; r < m_grid.GetRowCount(); ++r) {
    int nNew = 0;
    if (!TypedNewTool(m_grid, r, nNew)) {
      // The click has already changed the check box, so a refused cell puts it back to
      // m_bShowByNew, the order the rows are still in.
      CheckDlgButton(IDC_SHOW_BY_NEW, m_bShowByNew ? BST_CHECKED : BST_UNCHECKED);
      return;
    }
    rows.emplace_back(nNew, OwnCellInt(m_grid, r, 0));
  }
  m_bShowByNew = IsDlgButtonChecked(IDC_SHOW_BY_NEW) == BST_CHECKED;
  if (m_bShowByNew) {
    // Rows without a new number carry 0 and come first. If tools 1, 2 and 3 have the new numbers
    // 3, none and 1, the order becomes 2, 3, 1.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  } else {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  }
  for (size_t k = 0; k < rows.size(); ++k) FillRow(static_cast<int>(k + 1), rows[k].second, rows[k].first);
  m_grid.Invalidate();
}

// Works in two halves: everything up to the clash test only reads, so an early return leaves the
// layer untouched. After that the tools move first, then the features that use them.
void CToolSortDlg::OnOK() {
  std::map<int, int> moves;
  for (int r = 1; r < m_grid.GetRowCount(); ++r) {
    int n = 0;
    if (!TypedNewTool(m_grid, r, n)) return;
    if (n == 0) continue;
    const int nTool = OwnCellInt(m_grid, r, 0);
    // A tool given its own number is not a move. It counts as staying and keeps that number
    // occupied.
    if (n != nTool) moves[nTool] = n;
  }
  if (moves.empty()) return;
  // Holds the numbers of the tools that stay. Moving tools give theirs up, which is what permits
  // swaps and chains such as 1 to 2 and 2 to 1.
  std::set<int> occupied;
  for (int i = 1; i < m_pLayer->GetToolCount(); ++i) {
    if (m_pLayer->GetTool(i, nullptr) && !moves.count(i)) occupied.insert(i);
  }
  for (const auto& [nOld, nNew] : moves) {
    // The insert fails when a staying tool or an earlier move already has the number.
    if (!occupied.insert(nNew).second) return;
  }
  std::map<int, DRL_TOOL> records;
  // The moving records are all lifted out before one is stored. In a swap of 1 and 2, storing tool
  // 1 under 2 straight away would overwrite tool 2 before it was read.
  for (const auto& [nOld, nNew] : moves) {
    m_pLayer->GetTool(nOld, &records[nOld]);
    m_pLayer->RemoveTool(nOld);
  }
  for (const auto& [nOld, nNew] : moves) m_pLayer->SetTool(nNew, records[nOld]);
  // Each feature is looked up once, by its old number, so in a swap it is not carried on to a
  // second move.
  for (int i = 0; i < m_pLayer->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = m_pLayer->GetFeature(i);
    const auto it = pFeature ? moves.find(pFeature->GetTool()) : moves.end();
    if (it == moves.end()) continue;
    pFeature->SetTool(it->second);
    if (m_pStep) m_pStep->PushToolMove(pFeature, it->first, it->second);
  }
  EndDialog(IDOK);
}

// New Tool.

CNewToolDlg::CNewToolDlg(CWnd* pParent) : CStagehandDialog(IDD_NEW_TOOL, pParent) {}

int CNewToolDlg::FirstFreeTool(ILayer* pLayer) {
  const int nCount = ToolCount(pLayer);
  // With tools 1, 2 and 4 and a count of 5 this returns 3. With 1 to 4 all taken it falls through
  // and returns 5.
  for (int i = 1; i < nCount; ++i) {
    if (!HasTool(pLayer, i)) return i;
  }
  // A layer without tools, or no layer, can report 0, which is not a valid tool number.
  return std::max(nCount, 1);
}

void CNewToolDlg::DoDataExchange(CDataExchange* pDX) {
  CStagehandDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NEW_TOOL_B, m_fB);
  DDX_Text(pDX, IDC_NEW_TOOL_ZF, m_fF);
  DDX_Text(pDX, IDC_NEW_TOOL_H, m_fH);
  DDX_Text(pDX, IDC_NEW_TOOL_S, m_fS);
  DDX_Text(pDX, IDC_NEW_TOOL_SIZE, m_fSize);
  DDX_Text(pDX, IDC_NEW_TOOL_NUMBER, m_nTool);
  DDX_Text(pDX, IDC_NEW_TOOL_Z, m_fZ);
  DDX_Text(pDX, IDC_NEW_TOOL_ZSTEP, m_fZStep);
  DDX_Text(pDX, IDC_NEW_TOOL_XYF, m_fXY_F);
}

BOOL CNewToolDlg::OnInitDialog() {
  const bool bMill = IsMill(m_pLayer);
  // B, H and Z are open for anything but a mill layer; Z step and XY feed only for a mill layer.
  // The child controls already exist at this point, so this can precede the base call.
  for (int nId : {IDC_NEW_TOOL_B, IDC_NEW_TOOL_H, IDC_NEW_TOOL_Z}) GetDlgItem(nId)->EnableWindow(!bMill);
  for (int nId : {IDC_NEW_TOOL_ZSTEP, IDC_NEW_TOOL_XYF}) GetDlgItem(nId)->EnableWindow(bMill);
  // Must be set before the base call, whose data exchange copies it into the edit field.
  m_nTool = FirstFreeTool(m_pLayer);
  CStagehandDialog::OnInitDialog();
  // The exchange has just written these two fields as plain numbers. They are rewritten here in
  // the unit's own format; a value beyond the board's range keeps the plain text.
  long nBoard = 0;
  if (m_pUnitInfo && LengthToBoard(m_pUnitInfo, m_fZStep, nBoard))
    SetDlgItemText(IDC_NEW_TOOL_ZSTEP, LengthText(m_pUnitInfo, nBoard));
  if (m_pUnitInfo && LengthToBoard(m_pUnitInfo, m_fZ, nBoard))
    SetDlgItemText(IDC_NEW_TOOL_Z, LengthText(m_pUnitInfo, nBoard));
  return TRUE;
}

// Only checks the entries. Nothing is stored in the layer here; the values remain in the members
// after closing.
void CNewToolDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  long nBoard = 0;
  // nBoard serves only the range test, and m_fSize stays in the display unit. A refusal here shows
  // no message and leaves the dialog open.
  if (m_nTool < 1 || m_nTool > kMaxTool || m_fSize <= 0 || !LengthToBoard(m_pUnitInfo, m_fSize, nBoard)) return;
  // With no drill or mill layer there is no tool table to clash with, so the entry is accepted as
  // it is.
  if (!IsDrill(m_pLayer) && !IsMill(m_pLayer)) {
    EndDialog(IDOK);
    return;
  }
  if (HasTool(m_pLayer, m_nTool)) {
    CString sText;
    sText.Format(StagehandString(IDS_DCODE_TOOL_EXISTS), m_nTool);
    PromptUser(sText, MB_OK);
    return;
  }
  EndDialog(IDOK);
}

// Tool editor.

CToolEditorDlg::CToolEditorDlg(CWnd* pParent) : CStagehandDialog(IDD_TOOL_EDITOR, pParent) {}

void CToolEditorDlg::DoDataExchange(CDataExchange* pDX) {
  CStagehandDialog::DoDataExchange(pDX);
  DDX_GridControl(pDX, IDC_TOOL_GRID, m_grid);
}

BOOL CToolEditorDlg::OnInitDialog() {
  CStagehandDialog::OnInitDialog();
  const bool bDrill = IsDrill(m_pLayer);
  const CString sTool = StagehandString(IDS_DCODE_COL_TOOL);
  const CString sSize = StagehandString(IDS_DCODE_COL_SIZE);
  // Drill layers get eight columns, anything else the six mill columns. Titles, widths, the cells
  // below and the column numbers in OnOK must be changed together.
  const std::vector<CString> titles =
      bDrill ? std::vector<CString>{sTool,
                                    sSize,
                                    "F",
                                    "S",
                                    "B",
                                    "H",
                                    StagehandString(IDS_DCODE_COL_Z),
                                    StagehandString(IDS_DCODE_COL_COLOR)}
             : std::vector<CString>{sTool, sSize, "Z-F", "XY-F", "S", StagehandString(IDS_DCODE_COL_ZSTEP)};
  const std::vector<int> widths =
      bDrill ? std::vector<int>{40, 60, 50, 50, 50, 50, 50, 50} : std::vector<int>{40, 60, 55, 55, 55, 60};
  // This is 0 for a layer that is neither drill nor mill, so the loop's else branch, with its cast
  // to a mill layer, is reached only for mill layers.
  const int nCount = ToolCount(m_pLayer);
  if (!SetUpGrid(m_grid, titles, widths, std::max(nCount, 0))) return TRUE;
  if (bDrill) m_grid.SetColType(7, GVCT_COLOR);
  int nRow = 1;
  for (int i = 1; i < nCount; ++i) {
    if (bDrill) {
      DRL_TOOL tool;
      if (!static_cast<IDrlLayer*>(m_pLayer)->GetTool(i, &tool)) continue;
      const CString cells[] = {NumberText(i),
                               LengthText(m_pUnitInfo, tool.nSize),
                               Format("%.1f", tool.fValue[0]),
                               Format("%.1f", tool.fValue[1]),
                               Format("%.1f", tool.fValue[2]),
                               Format("%.1f", tool.fValue[3]),
                               LengthText(m_pUnitInfo, tool.nValue)};
      for (int c = 0; c < 7; ++c) m_grid.SetItemText(nRow, c, cells[c]);
      // The colour is kept as the cell's background, not as text; OnOK reads it back from there.
      m_grid.SetItemBkColour(nRow, 7, tool.crColor);
    } else {
      MILL_TOOL tool;
      if (!static_cast<IMillLayer*>(m_pLayer)->GetTool(i, &tool)) continue;
      const CString cells[] = {NumberText(i),
                               LengthText(m_pUnitInfo, tool.nSize),
                               Format("%.1f", tool.fValue[0]),
                               Format("%.1f", tool.fValue[1]),
                               Format("%.1f", tool.fValue[2]),
                               LengthText(m_pUnitInfo, tool.nValue)};
      for (int c = 0; c < 6; ++c) m_grid.SetItemText(nRow, c, cells[c]);
    }
    FormatRow(m_grid, nRow);
    // OnOK uses this number to decide which tool a row is stored under, so it must not be edited.
    m_grid.SetItemState(nRow, 0, m_grid.GetItemState(nRow, 0) | GVIS_READONLY);
    ++nRow;
  }
  m_grid.SetRowCount(nRow);
  WidenColumnsToText(m_grid);
  CRect rect;
  GetClientRect(&rect);
  Layout(rect.Width(), rect.Height());
  WidenWindowToColumns(m_grid);
  return TRUE;
}

void CToolEditorDlg::OnSize(UINT, int cx, int cy) {
  Layout(cx, cy);
}

// Stacks OK and Cancel at the right edge and gives the grid the rest, with gaps of 10. At cx 500
// and a button width of 75, x is 415 and the grid is 395 wide, ending at 405.
void CToolEditorDlg::Layout(int cx, int cy) {
  CWnd* pOk = GetDlgItem(IDOK);
  CWnd* pCancel = GetDlgItem(IDCANCEL);
  // A size message can arrive before the controls exist. OnInitDialog therefore calls Layout
  // itself once the grid is filled.
  if (m_grid.GetSafeHwnd() == nullptr || pOk == nullptr || pCancel == nullptr) return;
  CRect button;
  pOk->GetWindowRect(&button);
  const int x = cx - 10 - button.Width();
  pOk->SetWindowPos(nullptr, x, 10, button.Width(), button.Height(), SWP_NOZORDER);
  pCancel->SetWindowPos(nullptr, x, 20 + button.Height(), button.Width(), button.Height(), SWP_NOZORDER);
  // The limit of 0 keeps a very small window from producing a negative grid size.
  m_grid.SetWindowPos(nullptr, 10, 10, std::max(x - 20, 0), std::max(cy - 20, 0), SWP_NOZORDER);
}

// Refuses in two ways: text that is not a number is handled by TypedCellNumber, while a number too
// large for the board gets the message built here. Row 0 supplies the column's title for it.
BOOL CToolEditorDlg::ReadLength(int nRow, int nCol, long& nValue) {
  const CString sText = m_grid.GetItemText(nRow, nCol);
  double fValue = 0;
  if (!TypedCellNumber(m_grid, nRow, nCol, fValue)) return FALSE;
  if (LengthToBoard(m_pUnitInfo, fValue, nValue)) return TRUE;
  CString sMessage;
  sMessage.Format(StagehandString(IDS_DCODE_OUT_OF_RANGE), nRow, static_cast<const char*>(m_grid.GetItemText(0, nCol)),
                  static_cast<const char*>(sText));
  PromptUser(sMessage, MB_OK);
  return FALSE;
}

// Reads and checks the complete grid first and stores in a second pass, so a refused cell leaves
// no half-saved tool table.
void CToolEditorDlg::OnOK() {
  const bool bDrill = IsDrill(m_pLayer);
  // The second length is Z in column 6 for drills and Z step in column 5 for mills. The plain
  // values lie between it and the size, from column 2 on.
  const int nLengthCol = bDrill ? 6 : 5;
  const int nValues = bDrill ? 4 : 3;
  std::vector<std::pair<long, long>> lengths;
  std::vector<std::array<float, 4>> values;
  for (int r = 1; r < m_grid.GetRowCount(); ++r) {
    long nSize = 0;
    long nOther = 0;
    if (!ReadLength(r, 1, nSize) || !ReadLength(r, nLengthCol, nOther)) return;
    lengths.emplace_back(nSize, nOther);
    std::array<float, 4>& row = values.emplace_back();
    // Mill rows fill only three of the four places.
    row.fill(0);
    for (int i = 0; i < nValues; ++i) {
      double fValue = 0;
      if (!TypedCellNumber(m_grid, r, 2 + i, fValue)) return;
      row[static_cast<size_t>(i)] = static_cast<float>(fValue);
    }
  }
  for (int r = 1; r < m_grid.GetRowCount(); ++r) {
    const int nTool = OwnCellInt(m_grid, r, 0);
    // Takes a grid column and undoes both offsets, the header row and the two columns in front:
    // row 3, column 4 is values[2][2].
    const auto value = [&](int c) { return values[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 2)]; };
    const auto& [nSize, nOther] = lengths[static_cast<size_t>(r - 1)];
    if (bDrill) {
      DRL_TOOL tool;
      // LengthToBoard has already limited the value to a long, which is as wide as an int on
      // Windows, so the cast loses nothing.
      tool.nSize = static_cast<int>(nSize);
      for (int i = 0; i < 4; ++i) tool.fValue[i] = value(2 + i);
      tool.nValue = static_cast<int>(nOther);
      tool.crColor = m_grid.GetItemBkColour(r, 7);
      static_cast<IDrlLayer*>(m_pLayer)->SetTool(nTool, tool);
    } else if (IsMill(m_pLayer)) {
      MILL_TOOL tool;
      tool.nSize = static_cast<int>(nSize);
      for (int i = 0; i < 3; ++i) tool.fValue[i] = value(2 + i);
      tool.nValue = static_cast<int>(nOther);
      static_cast<IMillLayer*>(m_pLayer)->SetTool(nTool, tool);
    }
  }
  EndDialog(IDOK);
}
