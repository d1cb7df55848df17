// The "Probe DB setting" dialog: the column sets of the four kinds, the row conversions and the
// buttons.
#include "probedb/ProbeDBDlg.h"

#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IFixtureSetting.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <strakel/StrakelDlgs.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>
#include <ui/GridHeadings.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "fixture/DrillPattern.h"
#include "fixture/SpecialDrlDlg.h"
#include "probedb/EditorSupport.h"
#include "probedb/FixtureSettingDlg.h"
#include "probedb/SettingFiles.h"
#include "res/NailsmithResource.h"
#include "drill/ToolNumbers.h"

using namespace nailsmith;

namespace {

// Every grid starts with two fixed columns. Column 0 carries the row's origin as item data, so the
// first probe field always lands in column 2.
constexpr int kFixedColumns = 2;
constexpr int kProbeRowHeight = 20;

// Names what a cell means, independent of where it stands. The same field can sit in different
// columns of different kinds, so positions come from ColumnOf rather than from these values.
enum class Field {
  Name,
  Size,
  ShownSize,
  ProbeSpacing,
  BoardSpacing,
  LowSpacing,
  HighSpacing,
  Color,
  Shape,
  MadeIn,
  PadUsage,
  NailType,
  InUse,
  MinPad,
  MaxPad,
  MinHole,
  MaxHole,
  Special,
  JoinMap,
  Connect,
  AssistType,
  TopSize,
  Cost,
  Press,
  Cannula,
};

struct COLUMN {
  Field field;
  UINT nHeader;
  int nWidth;
};

// The order of this table is the layout itself: InitKindGrid builds the headings from it, and
// SetRow and GetRow walk it cell by cell. Kind 1, for example, has 10 + 5 + 2 + 3 = 20 fields,
// which fill columns 2 to 21, and its fixture columns start at 22. The lists are built once, on
// the first call, and nKind is not range checked.
const std::vector<COLUMN>& KindColumns(int nKind) {
  static const std::vector<COLUMN> kCommon = {
      {Field::Name, IDS_NAILSMITH_COL_NAME, 150},
      {Field::Size, IDS_NAILSMITH_COL_SIZE, 50},
      {Field::ShownSize, IDS_NAILSMITH_COL_SHOW_SIZE, 70},
      {Field::ProbeSpacing, IDS_NAILSMITH_COL_PROBE_PROBE, 70},
      {Field::BoardSpacing, IDS_NAILSMITH_COL_PROBE_BOARD, 70},
      {Field::LowSpacing, IDS_NAILSMITH_COL_PART_LOW, 70},
      {Field::HighSpacing, IDS_NAILSMITH_COL_PART_HIGH, 70},
      {Field::Color, IDS_NAILSMITH_COL_COLOR, 40},
      {Field::Shape, IDS_NAILSMITH_COL_SHAPE, 80},
      {Field::MadeIn, IDS_NAILSMITH_COL_MADE_IN, 80},
  };
  static const std::vector<COLUMN> kPads = {
      {Field::PadUsage, IDS_NAILSMITH_COL_PAD_USAGE, 70}, {Field::NailType, IDS_NAILSMITH_COL_TYPE, 50},
      {Field::InUse, IDS_NAILSMITH_COL_IN_USE, 50},       {Field::MinPad, IDS_NAILSMITH_COL_MIN_PAD, 60},
      {Field::MaxPad, IDS_NAILSMITH_COL_MAX_PAD, 60},
  };
  static const std::vector<COLUMN> kHoles = {
      {Field::MinHole, IDS_NAILSMITH_COL_MIN_HOLE, 60},
      {Field::MaxHole, IDS_NAILSMITH_COL_MAX_HOLE, 60},
  };
  static const std::vector<COLUMN> kAssist = {
      {Field::Special, IDS_NAILSMITH_COL_SPECIAL, 60},  {Field::JoinMap, IDS_NAILSMITH_COL_JOIN_MAP, 65},
      {Field::Connect, IDS_NAILSMITH_COL_CONNECT, 65},  {Field::AssistType, IDS_NAILSMITH_COL_TYPE, 65},
      {Field::TopSize, IDS_NAILSMITH_COL_TOP_SIZE, 70},
  };
  static const std::vector<COLUMN> kTail = {
      {Field::Cost, IDS_NAILSMITH_COST, 50},
      {Field::Press, IDS_NAILSMITH_COL_PRESS, 50},
      {Field::Cannula, IDS_NAILSMITH_COL_CANNULA, 70},
  };
  auto join = [](std::initializer_list<const std::vector<COLUMN>*> parts) {
    std::vector<COLUMN> all;
    for (const std::vector<COLUMN>* p : parts) all.insert(all.end(), p->begin(), p->end());
    return all;
  };
  // The position in this array is the kind number, so the order must match the PROBE_KIND
  // constants and the order in which OnInitDialog fills the kind combo box.
  static const std::array<std::vector<COLUMN>, PROBE_KIND_COUNT> kinds = {
      join({&kCommon, &kPads, &kTail}), join({&kCommon, &kPads, &kHoles, &kTail}), join({&kCommon, &kHoles, &kTail}),
      join({&kCommon, &kAssist, &kTail})};
  return kinds[nKind];
}

/// The board-length fields by their column.
int PROBE_TYPE_ENTRY::*LengthField(Field field) {
  switch (field) {
    case Field::Size: return &PROBE_TYPE_ENTRY::nSize;
    case Field::ShownSize: return &PROBE_TYPE_ENTRY::nShownSize;
    case Field::ProbeSpacing: return &PROBE_TYPE_ENTRY::nProbeSpacing;
    case Field::BoardSpacing: return &PROBE_TYPE_ENTRY::nBoardSpacing;
    case Field::LowSpacing: return &PROBE_TYPE_ENTRY::nComponentSpacingLow;
    case Field::HighSpacing: return &PROBE_TYPE_ENTRY::nComponentSpacingHigh;
    case Field::MinPad: return &PROBE_TYPE_ENTRY::nMinPad;
    case Field::MaxPad: return &PROBE_TYPE_ENTRY::nMaxPad;
    case Field::MinHole: return &PROBE_TYPE_ENTRY::nMinHole;
    case Field::MaxHole: return &PROBE_TYPE_ENTRY::nMaxHole;
    case Field::TopSize: return &PROBE_TYPE_ENTRY::nTopSize;
    case Field::Cannula: return &PROBE_TYPE_ENTRY::nCannulaHeight;
    // A null member pointer tells SetRow and GetRow that the column is not a length, and their
    // switch then handles it. A new length column must be added here to be converted at all.
    default: return nullptr;
  }
}

// An index outside the list gives blank text, so a maker index of -1 shows as an empty cell.
// GetRow turns that blank back into -1.
CString NameAt(const CStringArray& names, int i) {
  return i >= 0 && i < names.GetSize() ? names[i] : CString();
}

/// The index of the exact text in the list; -1 when it is not there.
int IndexOf(const CStringArray& names, const CString& sText) {
  for (int i = 0; i < names.GetSize(); ++i)
    if (names[i] == sText) return i;
  return -1;
}

CStringArray YesNo() {
  CStringArray list;
  list.Add(NailsmithString(IDS_NAILSMITH_NO));
  list.Add(NailsmithString(IDS_NAILSMITH_YES));
  return list;
}

/// A special hole's cell text: "drl" and the number of its drill features.
CString SpecialHoleText(const PROBE_SPECIAL_HOLE* pHole) {
  // A missing hole, an empty layer reference and a layer of another type all end as a null
  // pointer, which leaves the cell text blank.
  auto* pLayer = pHole != nullptr ? dynamic_cast<IDrlLayer*>(pHole->pDrlLayer.Get()) : nullptr;
  CString sText;
  if (pLayer != nullptr) sText.Format("drl%d", pLayer->GetFeatureCount());
  return sText;
}

CString FixtureItemName(IFixtureSetting* pSetting, int i) {
  FIXTURE_ITEM item;
  pSetting->GetItem(i, &item);
  return item.sText1;
}

// The ten common fields come first, so with the two fixed columns this works out as 10 + 2 = 12.
int SpecialColumn() {
  const std::vector<COLUMN>& columns = KindColumns(PROBE_KIND_ASSIST);
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].field == Field::Special) return static_cast<int>(i) + kFixedColumns;
  return -1;
}

// Returns -1 when the kind has no such field. Callers must test for that unless the field is in
// every kind, as Color, Shape and MadeIn are.
int ColumnOf(int nKind, Field field) {
  const std::vector<COLUMN>& columns = KindColumns(nKind);
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].field == field) return static_cast<int>(i) + kFixedColumns;
  return -1;
}

}  // namespace

// The item data of a special-hole cell is an owning pointer, and it is freed here when the grid
// empties the cell. Row 0 is left out because it holds the heading. Only the assist grid gets its
// m_nSpecialColumn set by OnInitDialog.
void CProbeGridCtrl::OnEmptyCell(int nRow, int nCol, LPARAM lParam) {
  if (nCol == m_nSpecialColumn && nRow > 0) delete reinterpret_cast<PROBE_SPECIAL_HOLE*>(lParam);
  CGridCtrl::OnEmptyCell(nRow, nCol, lParam);
}

CProbeDBDlg::CProbeDBDlg(IProbeDB* pDB, IFixtureSetting* pTop, IFixtureSetting* pBottom, IUnitInfo* pUnits,
                         IProgressBar* pProgress, ICreateGraphicObj* pFactory)
    : CDialog(IDD_PROBE_DB),
      m_pDB(pDB),
      m_pTop(pTop),
      m_pBottom(pBottom),
      m_pUnits(pUnits),
      m_pProgress(pProgress),
      m_pFactory(pFactory),
      m_nSecondLength(pDB->GetSecondLength()) {}

// The grid control ids must run consecutively from IDC_PDB_GRID_FIRST in kind order. The threshold
// is only read here, never written: LoadFromDB puts its text into the control itself, already
// converted by LengthText.
void CProbeDBDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < PROBE_KIND_COUNT; ++i) DDX_GridControl(pDX, IDC_PDB_GRID_FIRST + i, m_grids[i]);
  if (pDX->m_bSaveAndValidate) DDX_Text(pDX, IDC_PDB_THRESHOLD, m_fThreshold);
}

BOOL CProbeDBDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  GetWindowText(m_sCaption);
  // Keeps only the part of the caption before the first dash, so that ShowCaption can append the
  // database name each time without piling up old endings.
  const int nDash = m_sCaption.Find('-');
  if (nDash >= 0) m_sCaption = m_sCaption.Left(nDash);
  SetupRowButtons(this, m_buttons, IDC_PDB_NEW);
  auto* pKinds = static_cast<CComboBox*>(GetDlgItem(IDC_PDB_KIND));
  for (UINT nId :
       {IDS_NAILSMITH_KIND_SMD, IDS_NAILSMITH_KIND_HOLE, IDS_NAILSMITH_KIND_GUIDE, IDS_NAILSMITH_KIND_ASSIST})
    pKinds->AddString(NailsmithString(nId));
  for (CProbeGridCtrl& grid : m_grids) grid.EnableAutoAddRow(TRUE);
  // Must be set before LoadFromDB runs, because SetRow ends in MarkSpecialRow, which looks for the
  // special hole in this column.
  m_grids[PROBE_KIND_ASSIST].m_nSpecialColumn = SpecialColumn();
  CRect rcGrid;
  CRect rcButton;
  CRect rcClient;
  GetClientRect(&rcClient);
  m_grids[0].GetWindowRect(&rcGrid);
  ScreenToClient(&rcGrid);
  GetDlgItem(IDOK)->GetWindowRect(&rcButton);
  ScreenToClient(&rcButton);
  // The three margins are measured once from the initial layout. OnSize rebuilds the same
  // distances from them whenever the window changes size.
  m_nGridRight = rcClient.right - rcGrid.right;
  m_nGridBelow = rcButton.top - rcGrid.bottom;
  m_nButtonBelow = rcClient.bottom - rcButton.bottom;
  LoadFromDB(m_pDB);
  SelectKind(0);
  return TRUE;
}

// Switching kinds only shows one grid and hides the rest. The hidden grids keep their edits, and
// SaveToDB reads all of them. SetCurSel sends no CBN_SELCHANGE, so calling this from OnCommand
// does not loop.
void CProbeDBDlg::SelectKind(int nKind) {
  m_nKind = nKind;
  static_cast<CComboBox*>(GetDlgItem(IDC_PDB_KIND))->SetCurSel(nKind);
  for (int i = 0; i < PROBE_KIND_COUNT; ++i) m_grids[i].ShowWindow(i == nKind ? SW_SHOW : SW_HIDE);
}

// Lays out the two fixed columns, the kind's fields, then a length and tool pair for each top
// fixture item and each bottom one. Kind 1 with 3 top and 2 bottom items gets 22 + 6 + 4 = 32
// columns. SetRow and GetRow count on exactly this order.
void CProbeDBDlg::InitKindGrid(CProbeGridCtrl& grid, int nKind) {
  CStringArray headers;
  std::vector<int> widths;
  headers.Add(CString());
  headers.Add(CString());
  widths.push_back(30);
  widths.push_back(10);
  for (const COLUMN& column : KindColumns(nKind)) {
    headers.Add(NailsmithString(column.nHeader));
    widths.push_back(column.nWidth);
  }
  const CString sTool = NailsmithString(IDS_NAILSMITH_COL_TOOL);
  auto addTools = [&](IFixtureSetting* pSetting, UINT nPrefix) {
    for (int i = 0; i < pSetting->GetItemCount(); ++i) {
      headers.Add(NailsmithString(nPrefix) + FixtureItemName(pSetting, i));
      widths.push_back(70);
      headers.Add(sTool);
      widths.push_back(40);
    }
  };
  addTools(m_pTop, IDS_NAILSMITH_COL_TOP_PREFIX);
  addTools(m_pBottom, IDS_NAILSMITH_COL_BOT_PREFIX);
  const int nColumns = static_cast<int>(headers.GetSize());
  // The grid is cut back to its heading row before the new layout goes in, so that rows arranged
  // for an earlier set of fixture columns are not carried over.
  grid.SetRowCount(1);
  grid.InitGrid(2, nColumns, nullptr, headers.GetData(), kProbeRowHeight, widths.data(), 1, kFixedColumns);
  // All columns start as text, so this has to run before LoadFromDB gives the color, combo and
  // button columns their own types.
  for (int c = 0; c < nColumns; ++c) grid.SetColType(c, GVCT_TEXT);
}

// Runs after a load and again after the maker list is edited. MadeIn exists in each kind, so the
// column needs no check for -1.
void CProbeDBDlg::SetMakerColumns() {
  for (int nKind = 0; nKind < PROBE_KIND_COUNT; ++nKind) {
    m_grids[nKind].SetColComoboItems(ColumnOf(nKind, Field::MadeIn), m_makers);
    WidenColumnsToText(m_grids[nKind]);
  }
}

// Rebuilds all the grids from pDB, which may be the dialog's own database or a temporary one;
// unsaved edits on screen are replaced. The shape and maker lists are fetched before the rows
// because SetRow turns indexes into names through them.
void CProbeDBDlg::LoadFromDB(IProbeDB* pDB) {
  m_shapes.RemoveAll();
  pDB->GetShapeNames(&m_shapes);
  pDB->GetMakerList(&m_makers);
  const CStringArray yesNo = YesNo();
  CStringArray assistTypes;
  pDB->GetTestTypeNames(&assistTypes);
  for (int nKind = 0; nKind < PROBE_KIND_COUNT; ++nKind) {
    CProbeGridCtrl& grid = m_grids[nKind];
    InitKindGrid(grid, nKind);
    grid.SetColType(ColumnOf(nKind, Field::Color), GVCT_COLOR);
    grid.SetColType(ColumnOf(nKind, Field::Shape), GVCT_COMBO);
    grid.SetColComoboItems(ColumnOf(nKind, Field::Shape), m_shapes);
    grid.SetColType(ColumnOf(nKind, Field::MadeIn), GVCT_COMBO);
    // Fields that the kind lacks are skipped, so the calls below can be the same for all kinds.
    auto combo = [&](Field field, const CStringArray& items) {
      const int nCol = ColumnOf(nKind, field);
      if (nCol < 0) return;
      grid.SetColType(nCol, GVCT_COMBO);
      grid.SetColComoboItems(nCol, items);
    };
    CStringArray usages;
    // The kinds after PROBE_KIND_HOLE have no pad usage column. Their list stays empty and the
    // combo call for it does nothing.
    if (nKind <= PROBE_KIND_HOLE) pDB->GetUsageNames(&usages, nKind == PROBE_KIND_HOLE);
    combo(Field::PadUsage, usages);
    combo(Field::InUse, yesNo);
    combo(Field::JoinMap, yesNo);
    combo(Field::Connect, yesNo);
    combo(Field::AssistType, assistTypes);
    if (const int nSpecial = ColumnOf(nKind, Field::Special); nSpecial >= 0) grid.SetColType(nSpecial, GVCT_BUTTON);
    const int nCount = pDB->GetProbeCount(nKind);
    // One extra row is the heading and the other is a blank row at the end for a new entry. Three
    // probes give five rows: heading 0, data 1 to 3, blank 4.
    grid.SetRowCount(nCount + 2);
    for (int i = 0; i < nCount; ++i) {
      PROBE_TYPE_ENTRY entry;
      pDB->GetProbeType(nKind, i, &entry);
      SetRow(grid, i, entry, nKind);
      // Records which probe of the database the row came from, counted from 1. Zero is thereby
      // left to mean a row without an origin.
      grid.SetItemData(i + 1, 0, i + 1);
    }
    grid.Invalidate();
  }
  SetMakerColumns();
  pDB->GetName(&m_sName);
  ShowCaption();
  SetDlgItemText(IDC_PDB_THRESHOLD, LengthText(m_pUnits, pDB->GetHeightThreshold()));
  // Column names are numbered from 1 in the database and from 0 in m_nailTypes.
  for (int n = 1; n <= 8; ++n) pDB->GetColumnName(&m_nailTypes[n - 1], n);
  m_nSecondLength = pDB->GetSecondLength();
}

void CProbeDBDlg::ShowCaption() {
  CString sCaption = m_sCaption;
  if (!m_sName.IsEmpty()) sCaption += "--" + m_sName;
  SetWindowText(sCaption);
}

// Writes one probe into grid row nIndex + 1, as row 0 is the heading. The walk over the columns
// must stay in step with GetRow, which reads the cells back in the same order.
void CProbeDBDlg::SetRow(CProbeGridCtrl& grid, int nIndex, const PROBE_TYPE_ENTRY& entry, int nKind) {
  const int nRow = nIndex + 1;
  const CString sYes = NailsmithString(IDS_NAILSMITH_YES);
  const CString sNo = NailsmithString(IDS_NAILSMITH_NO);
  CStringArray usages;
  CStringArray assistTypes;
  m_pDB->GetUsageNames(&usages, nKind == PROBE_KIND_HOLE);
  m_pDB->GetTestTypeNames(&assistTypes);
  int nCol = kFixedColumns;
  for (const COLUMN& column : KindColumns(nKind)) {
    CString sText;
    // Length fields get their text here and fall through to the default case of the switch. The
    // remaining fields set their own text.
    if (int PROBE_TYPE_ENTRY::*pLength = LengthField(column.field)) sText = LengthText(m_pUnits, entry.*pLength);
    switch (column.field) {
      case Field::Name: sText = entry.sName; break;
      case Field::Color: grid.SetItemBkColour(nRow, nCol, entry.crColor); break;
      case Field::Shape: sText = NameAt(m_shapes, entry.nShape); break;
      case Field::MadeIn: sText = NameAt(m_makers, entry.nMakerIndex); break;
      case Field::PadUsage: sText = NameAt(usages, entry.nUsage); break;
      case Field::NailType: sText.Format("%d", entry.nTypeNo); break;
      case Field::InUse: sText = entry.bInUse != 0 ? sYes : sNo; break;
      case Field::JoinMap: sText = entry.bJoinMap != 0 ? sYes : sNo; break;
      case Field::Connect: sText = entry.bConnectedComponent != 0 ? sYes : sNo; break;
      case Field::AssistType: sText = NameAt(assistTypes, entry.nAssistTestType); break;
      // The cost is held in hundredths, so 1250 shows as 12.50. GetRow multiplies by 100 again.
      case Field::Cost: sText.Format("%.2f", entry.nCost * 0.01); break;
      case Field::Press: sText.Format("%.2f", static_cast<double>(entry.fPress)); break;
      case Field::Special:
        if (entry.pSpecialHole != nullptr) {
          // The cell gets its own copy of the pattern and owns it from the release on. The entry
          // keeps its original, which goes away with the entry.
          grid.SetItemData(nRow, nCol,
                           reinterpret_cast<LPARAM>(CopyOfPattern(m_pFactory, *entry.pSpecialHole).release()));
          sText = SpecialHoleText(entry.pSpecialHole.get());
        }
        break;
      default: break;
    }
    grid.SetItemText(nRow, nCol, sText);
    ++nCol;
  }
  // Continues from the column where the field loop stopped, since nCol is captured by reference.
  // When the probe has fewer tools than the fixture has items, the surplus cells stay blank, but
  // nCol still moves on by two so that the bottom columns line up.
  auto putTools = [&](IFixtureSetting* pSetting, const CProbeToolList& tools) {
    const int nItems = pSetting->GetItemCount();
    for (int i = 0; i < nItems; ++i, nCol += 2) {
      if (i >= tools.GetSize()) continue;
      CString sTool;
      sTool.Format("%d", tools[i].nNumber);
      grid.SetItemText(nRow, nCol, LengthText(m_pUnits, tools[i].nLength));
      grid.SetItemText(nRow, nCol + 1, sTool);
    }
  };
  putTools(m_pTop, entry.topTools);
  putTools(m_pBottom, entry.bottomTools);
  // Comes last because it depends on the item data stored in the special cell above.
  if (nKind == PROBE_KIND_ASSIST) MarkSpecialRow(nRow);
}

// While a row holds a special hole, its size, shown size, shape and top size are read-only, and so
// is everything from the cannula column to the right edge. Without a hole the same cells are
// unlocked. Only the read-only bit changes; other state bits are kept.
void CProbeDBDlg::MarkSpecialRow(int nRow) {
  CProbeGridCtrl& grid = m_grids[PROBE_KIND_ASSIST];
  const bool bHeld = grid.GetItemData(nRow, grid.m_nSpecialColumn) != 0;
  auto mark = [&](int nCol) {
    const UINT nState = grid.GetItemState(nRow, nCol);
    grid.SetItemState(nRow, nCol, bHeld ? (nState | GVIS_READONLY) : (nState & ~static_cast<UINT>(GVIS_READONLY)));
  };
  for (Field field : {Field::Size, Field::ShownSize, Field::Shape, Field::TopSize})
    mark(ColumnOf(PROBE_KIND_ASSIST, field));
  // Cannula is the last field of the table, so this loop covers it and all fixture columns. A
  // field added after it would be locked as well.
  for (int nCol = ColumnOf(PROBE_KIND_ASSIST, Field::Cannula); nCol < grid.GetColumnCount(); ++nCol) mark(nCol);
}

// Turns a grid row back into an entry. At the first cell that cannot be read it returns FALSE with
// the message in sError, and the entry is then only partly filled.
BOOL CProbeDBDlg::GetRow(CProbeGridCtrl& grid, int nIndex, PROBE_TYPE_ENTRY& entry, int nKind, CString& sError) {
  const int nRow = nIndex + 1;
  const CString sNo = NailsmithString(IDS_NAILSMITH_NO);
  CStringArray usages;
  CStringArray assistTypes;
  m_pDB->GetUsageNames(&usages, nKind == PROBE_KIND_HOLE);
  m_pDB->GetTestTypeNames(&assistTypes);
  auto bad = [&](int nCol, const CString& sText) {
    sError = BadCellText(nRow, grid.GetItemText(0, nCol), sText);
    return FALSE;
  };
  int nCol = kFixedColumns;
  for (const COLUMN& column : KindColumns(nKind)) {
    const CString sText = grid.GetItemText(nRow, nCol);
    if (int PROBE_TYPE_ENTRY::*pLength = LengthField(column.field)) {
      LONG nValue = 0;
      if (!ReadLength(m_pUnits, sText, nValue)) return bad(nCol, sText);
      entry.*pLength = nValue;
    }
    switch (column.field) {
      case Field::Name: entry.sName = CString(sText).Trim(); break;
      case Field::Color: {
        const COLORREF cr = grid.GetItemBkColour(nRow, nCol);
        // A cell whose color was never set reports CLR_DEFAULT, which is stored as 0, black.
        entry.crColor = cr == CLR_DEFAULT ? 0 : cr;
        break;
      }
      // Blank and unknown texts differ: a blank shape or usage becomes 0 and a blank maker becomes
      // -1, while a text not found in its list becomes -1 in all three.
      case Field::Shape: entry.nShape = sText.IsEmpty() ? 0 : IndexOf(m_shapes, sText); break;
      case Field::MadeIn: entry.nMakerIndex = sText.IsEmpty() ? -1 : IndexOf(m_makers, sText); break;
      case Field::PadUsage: entry.nUsage = sText.IsEmpty() ? 0 : IndexOf(usages, sText); break;
      case Field::NailType: {
        long long nType = 0;
        if (!ReadCellWhole(sText, nType)) return bad(nCol, sText);
        // Types outside the eight named ones are pulled to the nearest end instead of being
        // refused: 0 becomes 1 and 12 becomes 8.
        entry.nTypeNo = static_cast<int>(std::clamp(nType, 1LL, 8LL));
        break;
      }
      // A blank cell counts as in use here, whereas in the two columns below a blank counts as no.
      case Field::InUse: entry.bInUse = sText == sNo ? 0 : 1; break;
      case Field::JoinMap: entry.bJoinMap = sText.IsEmpty() || sText == sNo ? 0 : 1; break;
      case Field::Connect: entry.bConnectedComponent = sText.IsEmpty() || sText == sNo ? 0 : 1; break;
      case Field::AssistType:
        // The target is an unsigned byte, where -1 would turn into 255, so an unknown text is
        // raised to 0 first.
        entry.nAssistTestType = static_cast<BYTE>(sText.IsEmpty() ? 0 : std::max(IndexOf(assistTypes, sText), 0));
        break;
      case Field::Cost: {
        double fCost = 0;
        // Rounding matters because decimal fractions are inexact: 0.29 * 100 comes out slightly
        // below 29 and would be cut to 28. The range is tested before the cast, as converting a
        // double that does not fit an int is undefined.
        if (!ReadCellNumber(sText, fCost) || !FitsLong(std::round(fCost * 100.0))) return bad(nCol, sText);
        fCost = std::round(fCost * 100.0);
        entry.nCost = static_cast<int>(fCost);
        break;
      }
      case Field::Press: {
        double fPress = 0;
        // The bound lies just under the largest float, about 3.4e38, so the narrowing below cannot
        // overflow.
        if (!ReadCellNumber(sText, fPress) || std::fabs(fPress) > 3.0e38) return bad(nCol, sText);
        entry.fPress = static_cast<float>(fPress);
        break;
      }
      case Field::Special:
        // The entry receives a copy, so the cell still owns its pattern after the entry is
        // destroyed.
        if (auto* pHole = reinterpret_cast<PROBE_SPECIAL_HOLE*>(grid.GetItemData(nRow, nCol)))
          entry.pSpecialHole = CopyOfPattern(m_pFactory, *pHole);
        break;
      default: break;
    }
    ++nCol;
  }
  // The tool list is resized to the fixture's item count, so it always matches the columns on
  // screen. The range test on the tool number runs on the wide value, before it is narrowed to
  // int.
  auto getTools = [&](IFixtureSetting* pSetting, CProbeToolList& tools) {
    const int nItems = pSetting->GetItemCount();
    tools.SetSize(nItems);
    for (int i = 0; i < nItems; ++i, nCol += 2) {
      LONG nLength = 0;
      if (!ReadLength(m_pUnits, grid.GetItemText(nRow, nCol), nLength)) return bad(nCol, grid.GetItemText(nRow, nCol));
      long long nTool = 0;
      if (!ReadCellWhole(grid.GetItemText(nRow, nCol + 1), nTool) || nTool < 0 || nTool > kMaxToolNumber)
        return bad(nCol + 1, grid.GetItemText(nRow, nCol + 1));
      tools[i].nLength = nLength;
      tools[i].nNumber = static_cast<int>(nTool);
    }
    return TRUE;
  };
  // The top must be read before the bottom, because nCol runs on from one to the other. A bad top
  // cell stops the reading there.
  return getTools(m_pTop, entry.topTools) && getTools(m_pBottom, entry.bottomTools);
}

// Writes the whole dialog, hidden grids included, into pDB, which need not be the dialog's own
// database. When it returns FALSE for a bad cell or an oversized threshold, the user has already
// been told, so callers simply stop.
BOOL CProbeDBDlg::SaveToDB(IProbeDB* pDB) {
  if (!UpdateData(TRUE)) return FALSE;
  // Scales the typed threshold to board units. With a unit scale of 1000, 2.5 becomes 2500. It is
  // checked before SetDefaults, so a bad value leaves the target database untouched.
  const double fThreshold = m_fThreshold * m_pUnits->GetUnitScale(kCurrentUnit);
  if (!FitsLong(fThreshold)) {
    CString sText;
    GetDlgItemText(IDC_PDB_THRESHOLD, sText);
    AfxMessageBox(BadCellText(0, CString(), sText), MB_OK);
    return FALSE;
  }
  pDB->SetDefaults();
  pDB->SetName(m_sName);
  pDB->SetMakerList(m_makers);
  // Only names 4 to 8 are written, the same ones that OnNailType lets the user change at indexes 3
  // to 7.
  for (int n = 4; n <= 8; ++n) pDB->SetColumnName(n, m_nailTypes[n - 1]);
  pDB->SetSecondLength(m_nSecondLength);
  for (int nKind = 0; nKind < PROBE_KIND_COUNT; ++nKind) {
    CProbeGridCtrl& grid = m_grids[nKind];
    for (int i = 0; i < DataRowCount(grid); ++i) {
      PROBE_TYPE_ENTRY entry;
      CString sError;
      if (!GetRow(grid, i, entry, nKind, sError)) {
        pDB->SetDefaults();
        // The bad cell may be in a hidden grid, so its kind is brought to the front before the
        // message appears.
        SelectKind(nKind);
        AfxMessageBox(sError, MB_OK);
        return FALSE;
      }
      pDB->SetProbeType(nKind, i, &entry);
    }
  }
  pDB->SetHeightThreshold(static_cast<int>(std::lround(fThreshold)));
  return TRUE;
}

// Gives the origin of each data row counted from 0, or -1 for a row whose item data is still 0. It
// covers the same rows in the same order as SaveToDB, so entry i here belongs to saved probe i.
void CProbeDBDlg::ReadRowOrigins(std::vector<int> (&origins)[PROBE_KIND_COUNT]) {
  for (int nKind = 0; nKind < PROBE_KIND_COUNT; ++nKind) {
    origins[nKind].clear();
    for (int i = 0; i < DataRowCount(m_grids[nKind]); ++i)
      origins[nKind].push_back(static_cast<int>(m_grids[nKind].GetItemData(i + 1, 0)) - 1);
  }
}

// Has to follow LoadFromDB, which numbers the rows afresh from 1. Without this, a row added in the
// dialog would afterwards pass for an existing probe.
void CProbeDBDlg::WriteRowOrigins(const std::vector<int> (&origins)[PROBE_KIND_COUNT]) {
  for (int nKind = 0; nKind < PROBE_KIND_COUNT; ++nKind)
    for (size_t i = 0; i < origins[nKind].size(); ++i)
      m_grids[nKind].SetItemData(static_cast<int>(i) + 1, 0, origins[nKind][i] + 1);
}

void CProbeDBDlg::OnOK() {
  // A failed save keeps the dialog open so that the cell can be corrected.
  if (!SaveToDB(m_pDB)) return;
  ReadRowOrigins(m_origins);
  EndDialog(IDOK);
}

BOOL CProbeDBDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  if (nId == IDC_PDB_KIND && nCode == CBN_SELCHANGE) {
    const int nKind = static_cast<CComboBox*>(GetDlgItem(IDC_PDB_KIND))->GetCurSel();
    if (nKind >= 0 && nKind < PROBE_KIND_COUNT) SelectKind(nKind);
    return TRUE;
  }
  if (nCode != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  // The row button ids are consecutive, so the offset from IDC_PDB_NEW is the button's number.
  if (nId >= IDC_PDB_NEW && nId < IDC_PDB_NEW + ROW_BUTTON_COUNT) {
    OnRowButton(nId - IDC_PDB_NEW);
    return TRUE;
  }
  switch (nId) {
    case IDC_PDB_MADE_IN: OnMadeIn(); return TRUE;
    case IDC_PDB_NAIL_TYPE: OnNailType(); return TRUE;
    case IDC_PDB_LOAD_DEFAULTS: OnLoadDefaults(); return TRUE;
    case IDC_PDB_SAVE_DEFAULTS: OnSaveDefaults(); return TRUE;
    case IDC_PDB_TOP_FIXTURE: OnFixture(TRUE); return TRUE;
    case IDC_PDB_BOTTOM_FIXTURE: OnFixture(FALSE); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

BOOL CProbeDBDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pGrid = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
  const int nAssistGrid = IDC_PDB_GRID_FIRST + PROBE_KIND_ASSIST;
  // Every notification structure starts with the common header, so the code and sender can be read
  // first. The row and column are touched only once they show that it is a button click from the
  // assist grid.
  if (pGrid == nullptr || pGrid->hdr.code != GVN_BUTTONCLICK || static_cast<int>(pGrid->hdr.idFrom) != nAssistGrid)
    return CDialog::OnNotify(wParam, lParam, pResult);
  if (m_nKind == PROBE_KIND_ASSIST && pGrid->iColumn == m_grids[PROBE_KIND_ASSIST].m_nSpecialColumn)
    EditSpecialHole(pGrid->iRow);
  *pResult = 0;
  return TRUE;
}

void CProbeDBDlg::EditSpecialHole(int nRow) {
  CProbeGridCtrl& grid = m_grids[PROBE_KIND_ASSIST];
  if (nRow < 1 || nRow >= grid.GetRowCount()) return;
  const int nCol = grid.m_nSpecialColumn;
  auto* pHole = reinterpret_cast<PROBE_SPECIAL_HOLE*>(grid.GetItemData(nRow, nCol));
  std::unique_ptr<PROBE_SPECIAL_HOLE> pEdited;
  // On cancel the cell keeps its old pattern.
  if (!EditSpecialHolePattern(pHole, pEdited, m_pUnits, m_pProgress, m_pFactory, m_pTop, m_pBottom)) return;
  // The new pointer goes into the cell before the old pattern is deleted, so the cell never refers
  // to freed memory. The release below then leaves the cell as the sole owner. A null result also
  // works: the text becomes blank and MarkSpecialRow unlocks the row.
  grid.SetItemData(nRow, nCol, reinterpret_cast<LPARAM>(pEdited.get()));
  delete pHole;
  grid.SetItemText(nRow, nCol, SpecialHoleText(pEdited.release()));
  // The last row is the blank one for new entries. Once it is used, another is appended so that
  // there is still a place to type.
  if (nRow == grid.GetRowCount() - 1) grid.InsertRow(nullptr);
  MarkSpecialRow(nRow);
  grid.Invalidate();
}

void CProbeDBDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  CWnd* pOk = GetDlgItem(IDOK);
  // Size messages can arrive while the window is being created, before the buttons and grids
  // exist.
  if (pOk == nullptr || m_grids[0].GetSafeHwnd() == nullptr) return;
  CRect rcButton;
  pOk->GetWindowRect(&rcButton);
  ScreenToClient(&rcButton);
  // Works upward from the bottom edge. With a client height of 600, a margin of 10 and buttons 25
  // high, the buttons start at 565. A gap of 8 and a grid top of 60 then leave a grid height of
  // 497.
  const int nButtonTop = cy - m_nButtonBelow - rcButton.Height();
  for (int nId : {static_cast<int>(IDOK), static_cast<int>(IDCANCEL), IDC_PDB_LOAD_DEFAULTS, IDC_PDB_SAVE_DEFAULTS,
                  IDC_PDB_TOP_FIXTURE, IDC_PDB_BOTTOM_FIXTURE}) {
    CWnd* pButton = GetDlgItem(nId);
    CRect rc;
    pButton->GetWindowRect(&rc);
    ScreenToClient(&rc);
    pButton->MoveWindow(rc.left, nButtonTop, rc.Width(), rc.Height());
  }
  for (CProbeGridCtrl& grid : m_grids) {
    CRect rc;
    grid.GetWindowRect(&rc);
    ScreenToClient(&rc);
    // Clamped to zero because a very small window would otherwise give a negative width or height.
    grid.MoveWindow(rc.left, rc.top, std::max(cx - m_nGridRight - rc.left, 0),
                    std::max(nButtonTop - m_nGridBelow - rc.top, 0));
  }
}

void CProbeDBDlg::OnRowButton(int nButton) {
  if (nButton == ROW_LOAD) return OnLoad();
  if (nButton == ROW_SAVE) return OnSave();
  DoRowButton(m_grids[m_nKind], nButton);
}

template <class F>
void CProbeDBDlg::RebuildAround(F action) {
  // Needed for actions that may change the fixtures, since the number of grid columns depends on
  // them. The edits are first saved to a temporary database while the columns still match the
  // fixtures, then the action runs and the grids are rebuilt. If the save or the action fails, the
  // grids stay as they are.
  CQvRef<IProbeDB> pKeep(m_pFactory->CreateProbeDB());
  if (!pKeep || !SaveToDB(pKeep.Get())) return;
  std::vector<int> origins[PROBE_KIND_COUNT];
  ReadRowOrigins(origins);
  if (!action()) return;
  LoadFromDB(pKeep.Get());
  WriteRowOrigins(origins);
}

void CProbeDBDlg::OnLoad() {
  CString sPath;
  if (!CStrakelDlgs::OpenOneTypeFile(NailsmithString(IDS_NAILSMITH_PROBE_FILES), "pdb", sPath)) return;
  CQvRef<IProbeDB> pLoaded(m_pFactory->CreateProbeDB());
  // The file is read into a temporary database, so a failed read leaves the screen alone. The
  // dialog's own database changes only in OnOK.
  if (!pLoaded || !ReadProbeDBFile(sPath, pLoaded.Get())) return;
  LoadFromDB(pLoaded.Get());
}

void CProbeDBDlg::OnSave() {
  CString sPath;
  if (!CStrakelDlgs::SaveOneTypeFile(NailsmithString(IDS_NAILSMITH_PROBE_FILES), "pdb", sPath)) return;
  CQvRef<IProbeDB> pSaved(m_pFactory->CreateProbeDB());
  if (!pSaved || !SaveToDB(pSaved.Get())) return;
  WriteProbeDBFile(sPath, pSaved.Get());
}

void CProbeDBDlg::OnLoadDefaults() {
  if (AfxMessageBox(NailsmithString(IDS_NAILSMITH_LOAD_FROM_SYSTEM), MB_OKCANCEL) != IDOK) return;
  CQvRef<IProbeDB> pDefault(m_pFactory->CreateProbeDB());
  if (!pDefault) return;
  // The fixture columns follow the reloaded fixtures even when the default database fails.
  RebuildAround([&] {
    m_pTop->Load(TRUE);
    m_pBottom->Load(FALSE);
    return TRUE;
  });
  // Loaded only after the fixtures, so the grids are built with the final columns. If it fails,
  // the current probes stay on screen.
  if (pDefault->LoadDefault()) LoadFromDB(pDefault.Get());
}

void CProbeDBDlg::OnSaveDefaults() {
  if (AfxMessageBox(NailsmithString(IDS_NAILSMITH_SAVE_TO_SYSTEM), MB_OKCANCEL) != IDOK) return;
  const CString sFolder = SystemSettingFolder();
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(sFolder.GetString()), error);
  // The outcome is judged by whether the folder is there, not by the result of the creation. The
  // error code overloads keep file system errors from being thrown.
  if (!std::filesystem::is_directory(std::filesystem::path(sFolder.GetString()), error)) {
    AfxMessageBox(NailsmithString(IDS_NAILSMITH_FAIL_CREATE_DIR) + "--" + sFolder, MB_OK);
    return;
  }
  CQvRef<IProbeDB> pSaved(m_pFactory->CreateProbeDB());
  // The grids are checked before the first file is written, so a bad cell leaves all three files
  // as they were. After that, the first failed write ends the sequence.
  if (!pSaved || !SaveToDB(pSaved.Get())) return;
  if (!WriteFixtureFile(sFolder + "/TopFixtureSetting.dfs", m_pTop)) return;
  if (!WriteFixtureFile(sFolder + "/BotFixtureSetting.dfs", m_pBottom)) return;
  WriteProbeDBFile(sFolder + "/ProbeDB.pdb", pSaved.Get());
}

void CProbeDBDlg::OnFixture(BOOL bTop) {
  RebuildAround([&] {
    CResourceScope scope(NailsmithResources());
    CFixtureSettingDlg dlg;
    dlg.m_pSetting = bTop ? m_pTop : m_pBottom;
    dlg.m_pProgress = m_pProgress;
    dlg.m_pFactory = m_pFactory;
    dlg.m_pUnits = m_pUnits;
    dlg.m_bTop = bTop;
    // Anything but OK makes RebuildAround skip the reload.
    return dlg.DoModal() == IDOK;
  });
}

void CProbeDBDlg::OnMadeIn() {
  CStringArray makers;
  // The editor works on a copy, so cancelling changes nothing. Rows hold the maker's name rather
  // than its index, so reordering the list does not move a row to another maker; a name removed
  // from the list is saved as -1.
  makers.Copy(m_makers);
  if (!EditMakerList(makers)) return;
  m_makers.Copy(makers);
  SetMakerColumns();
}

void CProbeDBDlg::OnNailType() {
  CString names[8];
  for (int i = 0; i < 8; ++i) names[i] = m_nailTypes[i];
  if (!EditNailTypeNames(names)) return;
  // All eight names are handed to the editor, but only the last five are taken back; changes to
  // the first three are dropped.
  for (int i = 3; i < 8; ++i) m_nailTypes[i] = names[i];
}
