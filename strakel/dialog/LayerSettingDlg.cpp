// The layer setting dialog.
#include "LayerSettingDlg.h"

#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <corekit/NumberScan.h>
#include <strakel/LayerDefaultColorSetting.h>
#include <strakel/LayerDefaultOrder.h>
#include <strakel/StrakelDlgs.h>
#include <ui/DataExchange.h>
#include <ui/GridHeadings.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "res/StrakelResource.h"

namespace {

// Shows the layers of a list as grid rows, where names, types, colours, drill spans and the order
// can be edited, and writes them back on OK. ReadRows turns the grid into records, CheckRows tests
// them and ApplyRows writes them, so a refused row leaves the layers untouched. The name cell
// carries the layer's index as item data, which ties a row to its layer after it has moved. The
// buttons change the grid alone. Column values are positions, so the titles and widths in
// OnInitDialog must follow their order.
enum LayerColumn { kNumber, kName, kInitName, kType, kLine, kPad, kFrom, kTo, kInitPath, kColumnCount };

// The cast is valid only after the test of the layer's kind. Null and layers of another kind both
// give null, so callers need a single test.
IDrlLayer* AsDrill(ILayer* pLayer) {
  return pLayer != nullptr && pLayer->GetLayerKind() == LAYER_KIND_DRILL ? static_cast<IDrlLayer*>(pLayer) : nullptr;
}

CString Text(vx::FormatString<int> format, int n) {
  CString s;
  s.Format(format, n);
  return s;
}

}  // namespace

CLayerSettingDlg::CLayerSettingDlg(CWnd* pParent) : CStrakelDialog(IDD_LAYER_SETTING, pParent) {}

void CLayerSettingDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LAYER_SETTING_UP, m_btnUp);
  DDX_Control(pDX, IDC_LAYER_SETTING_DOWN, m_btnDown);
  DDX_GridControl(pDX, IDC_LAYER_SETTING_GRID, m_grid);
}

BOOL CLayerSettingDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  SetButtonImage(m_btnUp, IDB_UP, IDS_TIP_UP);
  SetButtonImage(m_btnDown, IDB_DOWN, IDS_TIP_DOWN);
  // Fetched before the columns are set up, because the type column offers these names and the
  // look-ups search them. A missing or empty layer list leaves no names.
  if (m_pLayerList != nullptr && m_pLayerList->GetLayerCount() > 0)
    m_pLayerList->GetLayer(0)->GetLayerTypeNames(&m_arTypeNames);
  const CString titles[kColumnCount] = {"",
                                        StrakelString(IDS_LAYER_NAME),
                                        StrakelString(IDS_LAYER_INIT_NAME),
                                        StrakelString(IDS_LAYER_TYPE),
                                        StrakelString(IDS_LAYER_LINE),
                                        StrakelString(IDS_LAYER_PAD),
                                        StrakelString(IDS_FROM_LAYER),
                                        StrakelString(IDS_TO_LAYER),
                                        StrakelString(IDS_INIT_PATH)};
  const int widths[kColumnCount] = {30, 150, 100, 100, 30, 30, 70, 70, 600};
  if (!m_grid.InitGrid(1, kColumnCount, nullptr, titles, 18, widths, 1, 1)) return TRUE;
  m_grid.SetColType(kType, GVCT_COMBO);
  m_grid.SetColComoboItems(kType, m_arTypeNames);
  m_grid.SetColType(kLine, GVCT_COLOR);
  m_grid.SetColType(kPad, GVCT_COLOR);
  m_grid.EnableFixedRowIsNo();
  Fill(nullptr);
  // Names, types and paths read whole, in each language's words.
  WidenColumnsToText(m_grid);
  CRect rc;
  GetClientRect(&rc);
  // OnSize moves nothing while the grid has no window, so the grid is placed here once.
  OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
  return TRUE;
}

void CLayerSettingDlg::OnSize(UINT nType, int cx, int cy) {
  CStrakelDialog::OnSize(nType, cx, cy);
  // Leaves 10 at the sides and bottom and 40 at the top for the buttons: a height of 500 puts the
  // grid from 40 to 490.
  if (m_grid.GetSafeHwnd() != nullptr) m_grid.MoveWindow(10, 40, cx - 20, cy - 50);
}

// Without records the rows show the layers in list order, as at the start. With them, a record
// supplies the row's layer, name, type and colours. A row past the end of the records falls back
// to the layer at its own position.
void CLayerSettingDlg::Fill(const std::vector<LayerRow>* pRows) {
  const int nLayers = m_pLayerList != nullptr ? m_pLayerList->GetLayerCount() : 0;
  m_grid.SetRowCount(nLayers + 1);
  for (int nRow = 1; nRow <= nLayers; ++nRow)
    FillRow(nRow, pRows != nullptr && nRow - 1 < static_cast<int>(pRows->size()) ? &(*pRows)[nRow - 1] : nullptr);
  m_grid.Invalidate();
}

void CLayerSettingDlg::FillRow(int nRow, const LayerRow* pRecord) {
  // Row 0 holds the headings, so without a record row 1 is layer 0.
  const int nIndex = pRecord != nullptr ? pRecord->nIndex : nRow - 1;
  ILayer* pLayer = m_pLayerList->GetLayer(nIndex);
  if (pLayer == nullptr) return;
  CString sName, sInitName, sPath, sType;
  if (pRecord != nullptr) sName = pRecord->sName;
  if (pRecord == nullptr) pLayer->GetName(&sName);
  pLayer->GetLayerTypeName(static_cast<UINT>(pRecord != nullptr ? pRecord->nType : pLayer->GetLayerType()), &sType);
  m_grid.SetItemText(nRow, kName, sName);
  m_grid.SetItemData(nRow, kName, nIndex);
  m_grid.SetItemText(nRow, kInitName, *pLayer->GetInitName(&sInitName));
  m_grid.SetItemState(nRow, kInitName, GVIS_READONLY);
  m_grid.SetItemText(nRow, kType, sType);
  m_grid.SetItemBkColour(nRow, kLine, pRecord != nullptr ? pRecord->crLine : pLayer->GetLineColor());
  m_grid.SetItemBkColour(nRow, kPad, pRecord != nullptr ? pRecord->crPad : pLayer->GetPadColor());
  m_grid.SetItemText(nRow, kInitPath, *pLayer->GetInitPath(&sPath));
  m_grid.SetItemState(nRow, kInitPath, GVIS_READONLY);
  IDrlLayer* pDrill = AsDrill(pLayer);
  m_grid.SetItemText(nRow, kFrom, pDrill != nullptr ? Text("%d", pDrill->GetFromLayer()) : CString());
  m_grid.SetItemText(nRow, kTo, pDrill != nullptr ? Text("%d", pDrill->GetToLayer()) : CString());
  // The state is set both ways, because after a refill the row may hold a different layer than
  // before, and a drill layer's cells must become editable again.
  m_grid.SetItemState(nRow, kFrom, pDrill != nullptr ? 0 : GVIS_READONLY);
  m_grid.SetItemState(nRow, kTo, pDrill != nullptr ? 0 : GVIS_READONLY);
  const COLORREF crRow = pDrill != nullptr ? DRILL_ROW_COLOR : CLR_DEFAULT;
  // The line and pad columns are left out because their background is the value itself.
  // CLR_DEFAULT clears the tint of a drill layer that stood in this row earlier.
  for (int nCol : {kName, kInitName, kType, kFrom, kTo}) m_grid.SetItemBkColour(nRow, nCol, crRow);
}

bool CLayerSettingDlg::IsTypeName(const CString& sText, UINT& nType) {
  CString sCopy = sText;
  return CStrakelDlgs::TypeStrToValue(sCopy, m_arTypeNames, nType) != FALSE;
}

// An empty cell counts as 0, and text that does not read as an integer gives -1, which IsValidSpan
// refuses. The wide type lets a number too large for an int arrive there whole instead of being
// cut.
long long CLayerSettingDlg::CellInteger(const CString& sText) {
  long long n = 0;
  const NUMBER_SCAN eRead = CNumberScan::Int64(sText.GetString(), n);
  if (eRead == NUMBER_EMPTY) return 0;
  return eRead == NUMBER_OK ? n : -1;
}

// Accepts an unset span, 0 to 0, or a rising one: 1 to 4 passes, while 4 to 1, 3 to 3 and 0 to 4
// are refused. The upper bound on nTo also bounds nFrom, so the casts to int in ApplyRows lose
// nothing.
bool CLayerSettingDlg::IsValidSpan(long long nFrom, long long nTo) {
  return (nFrom == 0 && nTo == 0) || (nFrom > 0 && nFrom < nTo && nTo <= INT_MAX);
}

std::vector<CLayerSettingDlg::LayerRow> CLayerSettingDlg::ReadRows() const {
  std::vector<LayerRow> rows;
  CStringArray names;
  names.Copy(m_arTypeNames);
  for (int nRow = 1; nRow < m_grid.GetRowCount(); ++nRow) {
    LayerRow row;
    // The index comes from the cell, not from the row: layer 4 moved up to row 2 still gives 4.
    row.nIndex = static_cast<int>(m_grid.GetItemData(nRow, kName));
    row.sName = m_grid.GetItemText(nRow, kName);
    CString sType = m_grid.GetItemText(nRow, kType);
    UINT nType = 0;
    // A text that is no type name counts as a document layer here, whereas DefaultColor and
    // DefaultName skip such a row.
    row.nType = CStrakelDlgs::TypeStrToValue(sType, names, nType) ? static_cast<int>(nType) : LAYER_TYPE_DOCUMENT;
    row.nFrom = CellInteger(m_grid.GetItemText(nRow, kFrom));
    row.nTo = CellInteger(m_grid.GetItemText(nRow, kTo));
    row.crLine = m_grid.GetItemBkColour(nRow, kLine);
    row.crPad = m_grid.GetItemBkColour(nRow, kPad);
    rows.push_back(row);
  }
  return rows;
}

BOOL CLayerSettingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    // A cell still being edited counts as typed.
    if (m_grid.GetInPlaceEditor() != nullptr) m_grid.EndEditing(TRUE);
    switch (LOWORD(wParam)) {
      case IDC_LAYER_DEFAULT_ORDER: DefaultOrder(); break;
      case IDC_LAYER_DEFAULT_COLOR: DefaultColor(); break;
      case IDC_LAYER_DEFAULT_NAME: DefaultName(); break;
      case IDC_LAYER_SETTING_UP: MoveFocusRow(-1); break;
      case IDC_LAYER_SETTING_DOWN: MoveFocusRow(1); break;
      default: break;
    }
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

// Works on the types as they stand in the grid, not on those of the layers. OrderByType answers
// with positions in rows, so an order of 2, 0, 1 puts the third row first. The layer index travels
// inside the record.
void CLayerSettingDlg::DefaultOrder() {
  const std::vector<LayerRow> rows = ReadRows();
  CArray<int, int> types, order;
  for (const LayerRow& row : rows) types.Add(row.nType);
  CLayerDefaultOrder::OrderByType(types, order);
  std::vector<LayerRow> ordered;
  for (INT_PTR k = 0; k < order.GetSize(); ++k) ordered.push_back(rows[static_cast<size_t>(order[k])]);
  Fill(&ordered);
}

void CLayerSettingDlg::DefaultColor() {
  for (int nRow = 1; nRow < m_grid.GetRowCount(); ++nRow) {
    UINT nType = 0;
    COLORREF crLine = 0, crPad = 0;
    if (!IsTypeName(m_grid.GetItemText(nRow, kType), nType)) continue;
    // A type without a default colour keeps the colours its row has.
    if (!CFunction_LayerDefaultColorSetting::GetLayerDefaultColor(nType, crLine, crPad)) continue;
    m_grid.SetItemBkColour(nRow, kLine, crLine);
    m_grid.SetItemBkColour(nRow, kPad, crPad);
  }
  m_grid.Invalidate();
}

// Names rows by type. The table is indexed by the layer type's value, and a null entry means a
// type that gets a numbered name, a drill name or none.
void CLayerSettingDlg::DefaultName() {
  static const char* const kFixedNames[LAYER_TYPE_COUNT] = {nullptr,  "top",    "bot",    nullptr,  nullptr,
                                                            "mask_t", "mask_b", "silk_t", "silk_b", "pst_t",
                                                            "pst_b",  nullptr,  "roul"};
  // Signal and power-ground rows share one counter, which other rows do not advance: signal,
  // power-ground, signal from the top become sig_2, pgn_3, sig_4.
  int nCounter = 2;
  for (int nRow = 1; nRow < m_grid.GetRowCount(); ++nRow) {
    UINT nType = 0;
    // The bound on nType protects the index into kFixedNames.
    if (!IsTypeName(m_grid.GetItemText(nRow, kType), nType) || nType >= LAYER_TYPE_COUNT) continue;
    CString sName;
    if (nType == LAYER_TYPE_SIGNAL) sName = Text("sig_%d", nCounter++);
    if (nType == LAYER_TYPE_POWERGROUND) sName = Text("pgn_%d", nCounter++);
    if (nType == LAYER_TYPE_DRILL) {
      const long long nFrom = CellInteger(m_grid.GetItemText(nRow, kFrom));
      const long long nTo = CellInteger(m_grid.GetItemText(nRow, kTo));
      sName = "drl";
      // A span of 1 to 4 gives "drl1-4". Equal ends, as when both cells are empty and read as 0,
      // leave plain "drl".
      if (nFrom != nTo) sName.Format("drl%lld-%lld", nFrom, nTo);
    }
    if (kFixedNames[nType] != nullptr) sName = kFixedNames[nType];
    // A type without a default name keeps the name already typed.
    if (!sName.IsEmpty()) m_grid.SetItemText(nRow, kName, sName);
  }
  m_grid.Invalidate();
}

void CLayerSettingDlg::MoveFocusRow(int nOffset) {
  const CCellID focus = m_grid.GetFocusCell();
  const int nRow = focus.row;
  const int nTarget = nRow + nOffset;
  // Stops the first row from going up into the headings and the last from going past the end. A
  // focus outside the data rows is refused too.
  if (nRow < 1 || nTarget < 1 || nTarget >= m_grid.GetRowCount()) return;
  // The second argument is the gap the row goes into, counted before the row is taken out: row 2
  // moving down to 3 passes 4, and row 3 moving up to 2 passes 2.
  m_grid.MoveRow(nRow, nOffset < 0 ? nTarget : nTarget + 1);
  // The focus follows the row, so repeated clicks keep moving the same layer.
  m_grid.SetFocusCell(nTarget, focus.col);
  m_grid.Invalidate();
}

// Stops at the first row it refuses. It changes no layer, and ApplyRows relies on it for layers
// that exist and spans that fit.
bool CLayerSettingDlg::CheckRows(const std::vector<LayerRow>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const LayerRow& row = rows[i];
    ILayer* pLayer = m_pLayerList->GetLayer(row.nIndex);
    if (pLayer == nullptr) return false;
    // Trim works on a copy, so a name with blanks around it is stored as typed.
    if (CString(row.sName).Trim().IsEmpty()) {
      // Named by the name it has: the row shows none.
      CString sName, sMessage;
      pLayer->GetName(&sName);
      sMessage.Format(StrakelString(IDS_EMPTY_LAYER_NAME), sName.GetString());
      AfxMessageBox(sMessage, MB_ICONEXCLAMATION);
      // Record i stands in grid row i + 1, below the headings.
      m_grid.SetFocusCell(static_cast<int>(i) + 1, kName);
      return false;
    }
    if (!pLayer->IsLayerTypeValid(row.nType)) {
      CString sName, sType, sMessage;
      pLayer->GetName(&sName);
      pLayer->GetLayerTypeName(static_cast<UINT>(row.nType), &sType);
      sMessage.Format(StrakelString(IDS_CANT_SET_LAYER_TYPE), sName.GetString(), sType.GetString());
      AfxMessageBox(sMessage, MB_ICONEXCLAMATION);
      return false;
    }
    // The span counts only for rows of drill type; for others the two cells are not checked, and
    // ApplyRows does not write them.
    if (row.nType == LAYER_TYPE_DRILL && !IsValidSpan(row.nFrom, row.nTo)) {
      AfxMessageBox(StrakelString(IDS_BAD_DRILL_SPAN), MB_ICONEXCLAMATION);
      return false;
    }
  }
  return true;
}

// Call it only with records that CheckRows has accepted, since the layer pointers are used without
// a test.
void CLayerSettingDlg::ApplyRows(const std::vector<LayerRow>& rows) {
  std::vector<int> order;
  for (const LayerRow& row : rows) {
    ILayer* pLayer = m_pLayerList->GetLayer(row.nIndex);
    pLayer->SetName(row.sName);
    pLayer->SetLayerType(row.nType);
    pLayer->SetLineColor(row.crLine);
    pLayer->SetPadColor(row.crPad);
    IDrlLayer* pDrill = AsDrill(pLayer);
    // Asked after SetLayerType, so the test sees the type the layer now has. Kind and type are
    // separate: a layer of drill kind may have been given another type.
    if (pDrill != nullptr && pLayer->GetLayerType() == LAYER_TYPE_DRILL) {
      pDrill->SetFromLayer(static_cast<int>(row.nFrom));
      pDrill->SetToLayer(static_cast<int>(row.nTo));
    }
    order.push_back(row.nIndex);
  }
  // Must wait until the loop is done, because the records hold indexes in the old order and an
  // earlier reorder would send later rows to the wrong layers. The entry at position k is the old
  // index of the layer that goes to k.
  if (!order.empty()) m_pLayerList->ReorderLayers(order.data());
  // Listeners are told once, after names, types, colours and order are all in place.
  m_pLayerList->NotifyCallBacks(nullptr);
}

void CLayerSettingDlg::OnOK() {
  // Without a layer list there is nothing to write, and CheckRows and ApplyRows both need one, so
  // OK just closes.
  if (m_pLayerList == nullptr) {
    EndDialog(IDOK);
    return;
  }
  const std::vector<LayerRow> rows = ReadRows();
  // The dialog stays open with the edits still in the grid.
  if (!CheckRows(rows)) return;
  ApplyRows(rows);
  EndDialog(IDOK);
}
