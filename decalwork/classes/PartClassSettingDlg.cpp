// The class setting dialog: the class list and its fields, the statistics and their report,
// part class files and classing the job by name.
#include "classes/PartClassSettingDlg.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Archive.h>
#include <base/LoadError.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <corekit/NumberScan.h>
#include <listwise/UndoPartState.h>
#include <ui/BCGPButton.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>
#include <ui/GridHeadings.h>
#include <ui/ListCtrl.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "res/DecalworkResource.h"

namespace {

constexpr const char* kClassFilter = "Component Class Files(*.cpc)|*.cpc|All files (*.*)|*.*||";
constexpr const char* kTextFilter = "Text Files(*.txt)|*.txt|All files (*.*)|*.*||";
constexpr int kMargin = 10;
// This is the slot just past the last built-in class. FillByClass gathers in it every component
// whose class number is outside the built-in range, so its arrays need kOtherClass + 1 entries.
constexpr int kOtherClass = PART_CLASS_BUILTIN_COUNT;

// The values are column indexes of the class list and must stay in step with the entries of
// kClassColumns, which OnInitDialog inserts by position.
enum ClassColumn { COL_KIND = 0, COL_NAME, COL_HEADERS, COL_VALUE, COL_TOL_PLUS, COL_TOL_MINUS, COL_TYPE };

struct Column {
  UINT nCaption;
  int nWidth;
};

// A caption of 0 stands for a column without a heading. The other captions are consecutive string
// ids counted from IDS_DECALWORK_CLASS_COLUMN, and the statistics views borrow some of them.
constexpr Column kClassColumns[] = {
    {0, 30},
    {IDS_DECALWORK_CLASS_COLUMN, 100},
    {IDS_DECALWORK_CLASS_COLUMN + 1, 300},
    {IDS_DECALWORK_CLASS_COLUMN + 2, 50},
    {IDS_DECALWORK_CLASS_COLUMN + 3, 50},
    {IDS_DECALWORK_CLASS_COLUMN + 4, 50},
    {IDS_DECALWORK_CLASS_COLUMN + 5, 50},
};
constexpr UINT kCountCaption = IDS_DECALWORK_CLASS_COLUMN + 6;

bool IsSeparator(char c) {
  return c == ',' || c == '|' || c == ';' || c == ' ' || c == '\t';
}

CString Joined(const CStringArray& items, const char* pszSeparator) {
  CString s;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) s += (i == 0 ? CString() : CString(pszSeparator)) + items[i];
  return s;
}

/// A text without its last character (the "%" of a tolerance); empty for one of one or none.
CString WithoutLast(const CString& s) {
  return s.GetLength() <= 1 ? CString() : s.Left(s.GetLength() - 1);
}

// The -1 for other controls also serves OnCommand as the test whether an edit change comes from a
// class field at all.
int FieldColumn(int nId) {
  switch (nId) {
    case IDC_DECALWORK_CLASS_HEADERS: return COL_HEADERS;
    case IDC_DECALWORK_CLASS_VALUE: return COL_VALUE;
    case IDC_DECALWORK_CLASS_TOL_PLUS: return COL_TOL_PLUS;
    case IDC_DECALWORK_CLASS_TOL_MINUS: return COL_TOL_MINUS;
    case IDC_DECALWORK_CLASS_TYPE: return COL_TYPE;
    default: return -1;
  }
}

void FailMessage(UINT nId) {
  AfxMessageBox(DecalworkString(nId), MB_OK | MB_ICONERROR);
}

/// Distinct texts in the order they first come, each with a count.
class COrderedCount {
public:
  void Add(const CString& s) {
    // The emplace only takes effect for a new text, and the size passed is the index its item is
    // about to get. Adding A, B, A leaves the items (A, 2), (B, 1) while the map holds A at 0 and
    // B at 1.
    auto [it, bNew] = m_index.emplace(s.GetString(), m_items.size());
    if (bNew) m_items.emplace_back(s, 0);
    ++m_items[it->second].second;
  }
  const std::vector<std::pair<CString, int>>& Items() const { return m_items; }

private:
  std::map<std::string, size_t> m_index;
  std::vector<std::pair<CString, int>> m_items;
};

}  // namespace

// Separators next to each other yield no empty headers: "R, RN;;C" gives R, RN and C. The result
// array is cleared first, so a blank text leaves it empty.
void SplitNameHeaders(const CString& sText, CStringArray* pHeaders) {
  pHeaders->RemoveAll();
  CString sRest = sText;
  sRest.Trim();
  while (!sRest.IsEmpty()) {
    int nCut = 0;
    while (nCut < sRest.GetLength() && !IsSeparator(sRest[nCut])) ++nCut;
    CString sPiece = sRest.Left(nCut);
    sPiece.TrimRight();
    if (!sPiece.IsEmpty()) pHeaders->Add(sPiece);
    // Skips the piece and its separator. The last piece has no separator, so the start lies past
    // the end, Mid returns an empty text and the loop ends.
    sRest = sRest.Mid(nCut + 1);
    sRest.TrimLeft();
  }
}

BOOL PercentText(const CString& sField, CString& sPercent) {
  // The output is emptied before the input is looked at, so a refused field leaves it empty, and
  // the two arguments must not be the same object.
  sPercent.Empty();
  if (sField.IsEmpty()) return TRUE;
  int nPercent = 0;
  if (CNumberScan::Int(sField.GetString(), nPercent, 0, kMostPercent) != NUMBER_OK) return FALSE;
  sPercent.Format("%d%%", nPercent);
  return TRUE;
}

// The four pointers are only stored and the dialog never releases them, so the objects must
// outlive it. The class table is used without a check and must not be null; the other three may
// be.
CPartClassSettingDlg::CPartClassSettingDlg(IPartClassTable* pClasses, ICreateGraphicObj* pFactory, IPartManager* pParts,
                                           IFunctionModuleInfo* pInfo)
    : CDialog(IDD_DECALWORK_CLASS_SETTING),
      m_pClasses(pClasses),
      m_pFactory(pFactory),
      m_pParts(pParts),
      m_pInfo(pInfo) {}

// Defined here rather than in the header because the unique_ptr members need the complete
// CBCGPButton type to delete it, and the header only declares that class.
CPartClassSettingDlg::~CPartClassSettingDlg() = default;

CListCtrl* CPartClassSettingDlg::ClassList() {
  return static_cast<CListCtrl*>(GetDlgItem(IDC_DECALWORK_CLASS_LIST));
}

CListCtrl* CPartClassSettingDlg::StatList() {
  return static_cast<CListCtrl*>(GetDlgItem(IDC_DECALWORK_CLASS_STAT_LIST));
}

BOOL CPartClassSettingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const std::pair<int, UINT> buttons[] = {{IDC_DECALWORK_CLASS_LOAD, IDB_DECALWORK_PKG_LOAD},
                                          {IDC_DECALWORK_CLASS_SAVE, IDB_DECALWORK_PKG_SAVE}};
  for (int i = 0; i < 2; ++i) {
    auto pButton = std::make_unique<CBCGPButton>();
    // A button that cannot be attached to its control is dropped, and the control stays a plain
    // button.
    if (!pButton->SubclassDlgItem(static_cast<UINT>(buttons[i].first), this)) continue;
    pButton->SetImage(PackageButtonBitmap(buttons[i].second), TRUE);
    // The tooltip ids follow the order of the buttons array, load first and save second, so
    // reordering the array would swap the texts.
    pButton->SetTooltip(DecalworkString(IDS_DECALWORK_PACKAGE_LOAD + static_cast<UINT>(i)));
    // The button object has to live as long as the control it subclasses, so the dialog keeps it
    // as a member.
    m_imageButtons.push_back(std::move(pButton));
  }
  // Must come before RefreshStatistics, which reads the radio buttons to choose its view.
  CheckDlgButton(IDC_DECALWORK_CLASS_BY_CLASS, BST_CHECKED);
  for (CListCtrl* pList : {ClassList(), StatList()})
    pList->SetExtendedStyle(pList->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (int i = 0; i < static_cast<int>(std::size(kClassColumns)); ++i) {
    const Column& c = kClassColumns[i];
    ClassList()->InsertColumn(i, c.nCaption != 0 ? DecalworkString(c.nCaption) : CString(), LVCFMT_LEFT, c.nWidth);
  }
  FillClassList(m_pClasses);
  RefreshStatistics();
  return TRUE;
}

// Rows are ordered by kind and, within one kind, by class number. Kinds 3, 1, 3 for classes 0, 1,
// 2 give the rows 1, 0, 2. As a row number is therefore no class number, each row carries its
// class as item data for ReadClassList.
void CPartClassSettingDlg::FillClassList(IPartClassTable* pTable) {
  std::vector<std::pair<int, int>> rows;
  for (int nClass = 0; nClass < PART_CLASS_BUILTIN_COUNT; ++nClass)
    rows.emplace_back(pTable->ClassToKind(nClass), nClass);
  std::stable_sort(rows.begin(), rows.end());
  CListCtrl* pList = ClassList();
  pList->DeleteAllItems();
  // The old row number means nothing in the new list. With -1, typing in a field changes no row
  // until one is chosen.
  m_nSelected = -1;
  for (const auto& [nKind, nClass] : rows) {
    CString sText;
    sText.Format("%d", nKind);
    const int nRow = pList->InsertItem(pList->GetItemCount(), sText);
    pList->SetItemData(nRow, static_cast<DWORD_PTR>(nClass));
    // The text is reused as the buffer for the name; the kind number it held is already in the
    // row.
    pList->SetItemText(nRow, COL_NAME, *pTable->GetDefaultClassName(&sText, nClass, FALSE));
    const PART_CLASS* pRecord = pTable->GetClass(nClass);
    // A class without a record keeps its row with empty cells, and ReadClassList later stores an
    // empty record for it.
    if (pRecord == nullptr) continue;
    pList->SetItemText(nRow, COL_HEADERS, Joined(pRecord->asPrefixes, ","));
    pList->SetItemText(nRow, COL_VALUE, pRecord->sValue);
    pList->SetItemText(nRow, COL_TOL_PLUS, pRecord->sTolPlus);
    pList->SetItemText(nRow, COL_TOL_MINUS, pRecord->sTolMinus);
    pList->SetItemText(nRow, COL_TYPE, pRecord->sType);
  }
  WidenColumnsToText(*pList);
}

// The list is the working copy of the settings. Edits stay in its cells until this method moves
// them into a table: the dialog's own one for OK and for the update, a temporary one for saving to
// a file.
void CPartClassSettingDlg::ReadClassList(IPartClassTable* pTable) {
  CListCtrl* pList = ClassList();
  for (int nRow = 0; nRow < pList->GetItemCount(); ++nRow) {
    PART_CLASS record;
    // The cell holds the headers as they were typed and they are split only here, so "R RN" and
    // "R,RN" give the same record.
    SplitNameHeaders(pList->GetItemText(nRow, COL_HEADERS), &record.asPrefixes);
    record.sValue = pList->GetItemText(nRow, COL_VALUE);
    record.sTolPlus = pList->GetItemText(nRow, COL_TOL_PLUS);
    record.sTolMinus = pList->GetItemText(nRow, COL_TOL_MINUS);
    record.sType = pList->GetItemText(nRow, COL_TYPE);
    pTable->SetClass(static_cast<int>(pList->GetItemData(nRow)), &record);
  }
}

BOOL CPartClassSettingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  // Filling the fields by program raises this notification too; OnFieldChange tells the two apart
  // by m_bFilling.
  if (nCode == EN_CHANGE && FieldColumn(nId) >= 0) {
    OnFieldChange(nId);
    return TRUE;
  }
  if (nCode != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (nId) {
    case IDC_DECALWORK_CLASS_LOAD: OnLoad(); return TRUE;
    case IDC_DECALWORK_CLASS_SAVE: OnSave(); return TRUE;
    case IDC_DECALWORK_CLASS_UPDATE: OnUpdateClass(); return TRUE;
    case IDC_DECALWORK_CLASS_BY_NAME:
    case IDC_DECALWORK_CLASS_BY_CLASS: RefreshStatistics(); return TRUE;
    case IDC_DECALWORK_CLASS_SAVE_STAT: OnSaveStatistics(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

BOOL CPartClassSettingDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
  if (pHeader == nullptr || pHeader->code != LVN_ITEMCHANGED) return CDialog::OnNotify(wParam, lParam, pResult);
  const auto* pChange = reinterpret_cast<const NMLISTVIEW*>(lParam);
  // Item changes are also reported for new cell texts, for selection and for loss of focus. Only a
  // row that gains the focus counts, so writing a cell in OnFieldChange or clearing states in
  // SelectStatRow does not refill the fields.
  const bool bFocused = (pChange->uChanged & LVIF_STATE) != 0 && (pChange->uNewState & LVIS_FOCUSED) != 0 &&
                        (pChange->uOldState & LVIS_FOCUSED) == 0 && pChange->iItem >= 0;
  if (!bFocused) return TRUE;
  if (pHeader->idFrom == IDC_DECALWORK_CLASS_LIST) SelectClassRow(pChange->iItem);
  if (pHeader->idFrom == IDC_DECALWORK_CLASS_STAT_LIST) SelectStatRow(pChange->iItem);
  return TRUE;
}

void CPartClassSettingDlg::SetField(int nId, const CString& sText) {
  // The edit control sends its change notification before SetDlgItemText returns, so holding the
  // flag just around the call is enough.
  m_bFilling = true;
  SetDlgItemText(nId, sText);
  m_bFilling = false;
}

void CPartClassSettingDlg::SelectClassRow(int nRow) {
  CListCtrl* pList = ClassList();
  if (nRow >= pList->GetItemCount()) return;
  m_nSelected = nRow;
  SetField(IDC_DECALWORK_CLASS_HEADERS, pList->GetItemText(nRow, COL_HEADERS));
  SetField(IDC_DECALWORK_CLASS_VALUE, pList->GetItemText(nRow, COL_VALUE));
  // The fields show bare numbers while the cells carry the sign: "5%" becomes "5" here, and
  // PercentText puts the sign back on the way to the list.
  SetField(IDC_DECALWORK_CLASS_TOL_PLUS, WithoutLast(pList->GetItemText(nRow, COL_TOL_PLUS)));
  SetField(IDC_DECALWORK_CLASS_TOL_MINUS, WithoutLast(pList->GetItemText(nRow, COL_TOL_MINUS)));
  SetField(IDC_DECALWORK_CLASS_TYPE, pList->GetItemText(nRow, COL_TYPE));
}

void CPartClassSettingDlg::SelectStatRow(int nRow) {
  // Only the by-class view has the third column, with the name headers, that is read below. The
  // total row has no text there and so empties the field.
  if (!IsDlgButtonChecked(IDC_DECALWORK_CLASS_BY_CLASS) || nRow >= StatList()->GetItemCount()) return;
  // Detaches the fields from the class list, so the headers shown next are not written into the
  // class row chosen before.
  m_nSelected = -1;
  CListCtrl* pClassList = ClassList();
  for (int i = 0; i < pClassList->GetItemCount(); ++i) pClassList->SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SetField(IDC_DECALWORK_CLASS_HEADERS, StatList()->GetItemText(nRow, 2));
  for (int nId : {IDC_DECALWORK_CLASS_VALUE, IDC_DECALWORK_CLASS_TOL_PLUS, IDC_DECALWORK_CLASS_TOL_MINUS,
                  IDC_DECALWORK_CLASS_TYPE})
    SetField(nId, CString());
}

void CPartClassSettingDlg::OnFieldChange(int nId) {
  if (m_bFilling || m_nSelected < 0 || m_nSelected >= ClassList()->GetItemCount()) return;
  CString sText;
  GetDlgItemText(nId, sText);
  const int nColumn = FieldColumn(nId);
  // PercentText gets a copy of the text because it empties its output first; given the same object
  // for both, a typed "5" would be read as an empty field and clear the cell.
  if (nColumn == COL_TOL_PLUS || nColumn == COL_TOL_MINUS) {
    // A field that is no number (yet) leaves the column as it was; OK refuses it.
    if (!PercentText(CString(sText), sText)) return;
  } else if (nColumn != COL_HEADERS) {
    // Value and type are stored trimmed. The headers are left as typed, since SplitNameHeaders
    // drops the blanks when the row is read.
    sText.Trim();
  }
  ClassList()->SetItemText(m_nSelected, nColumn, sText);
  WidenColumnsToText(*ClassList());
}

// Matches against the dialog's class table and not against the rows on screen, so edits reach the
// statistics only after ReadClassList has stored them there.
CString CPartClassSettingDlg::NameHeaderOf(const CString& sName) {
  CString sHeader;
  if (!sName.IsEmpty()) m_pClasses->MatchClass(&sHeader, sName);
  return sHeader;
}

// The two views differ in their columns, so rows, columns and remembered captions are all dropped
// and built anew. The captions must stay parallel to the columns, as WriteStatistics prints them
// by the same index.
void CPartClassSettingDlg::RefreshStatistics() {
  CListCtrl* pList = StatList();
  pList->DeleteAllItems();
  while (pList->GetColumnCount() > 0) pList->DeleteColumn(0);
  m_statCaptions.clear();
  if (IsDlgButtonChecked(IDC_DECALWORK_CLASS_BY_NAME)) {
    FillByName();
  } else {
    FillByClass();
  }
  WidenColumnsToText(*pList);
  pList->Invalidate();
}

namespace {

/// The live components that are not test points, with their names.
template <class Visit>
void ForCountedParts(IPartManager* pParts, Visit visit) {
  // The manager is tested in the loop condition, so without one no component is visited and the
  // statistics show only a total of 0.
  for (int i = 0; pParts != nullptr && i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || pPart->IsTestPointPart()) continue;
    CString sName;
    pPart->GetName(&sName);
    visit(pPart, sName);
  }
}

void AddRow(CListCtrl* pList, std::initializer_list<CString> cells) {
  // The first cell is the item itself and the rest are its subitems, so the list of cells must
  // hold at least one.
  const int nRow = pList->InsertItem(pList->GetItemCount(), *cells.begin());
  int nColumn = 0;
  for (const CString& s : cells) {
    if (nColumn > 0) pList->SetItemText(nRow, nColumn, s);
    ++nColumn;
  }
}

CString Number(int n) {
  CString s;
  s.Format("%d", n);
  return s;
}

}  // namespace

void CPartClassSettingDlg::AddStatColumn(UINT nCaption, int nWidth) {
  m_statCaptions.push_back(DecalworkString(nCaption));
  // The caption has already been added, so size minus one is the index of the new column: 0 for
  // the first call after a refresh.
  StatList()->InsertColumn(static_cast<int>(m_statCaptions.size()) - 1, m_statCaptions.back(), LVCFMT_LEFT, nWidth);
}

void CPartClassSettingDlg::FillByName() {
  CListCtrl* pList = StatList();
  AddStatColumn(IDS_DECALWORK_CLASS_COLUMN + 1, 100);
  AddStatColumn(kCountCaption, 70);
  COrderedCount headers;
  int nTotal = 0;
  ForCountedParts(m_pParts, [&](IPart*, const CString& sName) {
    // Components without a name are left out of the total as well. FillByClass does count them, so
    // of ten components with two unnamed this view totals 8 and the other 10.
    if (sName.IsEmpty()) return;
    headers.Add(NameHeaderOf(sName));
    ++nTotal;
  });
  for (const auto& [sHeader, nCount] : headers.Items()) AddRow(pList, {sHeader, Number(nCount)});
  AddRow(pList, {DecalworkString(IDS_DECALWORK_STAT_TOTAL), Number(nTotal)});
}

void CPartClassSettingDlg::FillByClass() {
  CListCtrl* pList = StatList();
  AddStatColumn(IDS_DECALWORK_CLASS_COLUMN, 130);
  AddStatColumn(kCountCaption, 40);
  AddStatColumn(IDS_DECALWORK_CLASS_COLUMN + 1, 180);
  std::vector<int> counts(kOtherClass + 1, 0);
  std::vector<COrderedCount> headers(kOtherClass + 1);
  int nTotal = 0;
  ForCountedParts(m_pParts, [&](IPart* pPart, const CString& sName) {
    const int nClass = pPart->GetPartClass();
    // Negative numbers and those from kOtherClass upwards share the last slot, which keeps the
    // index inside both arrays.
    const size_t k = static_cast<size_t>(nClass >= 0 && nClass < kOtherClass ? nClass : kOtherClass);
    ++counts[k];
    ++nTotal;
    // An unnamed component counts for its class but adds no header to the row.
    if (!sName.IsEmpty()) headers[k].Add(NameHeaderOf(sName));
  });
  for (int nClass = 0; nClass <= kOtherClass; ++nClass) {
    const size_t k = static_cast<size_t>(nClass);
    if (counts[k] == 0) continue;
    CString sName = DecalworkString(IDS_DECALWORK_STAT_OTHER);
    // The slot for other classes has no name in the table and keeps the text loaded above.
    if (nClass < kOtherClass) m_pClasses->GetDefaultClassName(&sName, nClass, FALSE);
    CStringArray names;
    for (const auto& item : headers[k].Items()) names.Add(item.first);
    AddRow(pList, {sName, Number(counts[k]), Joined(names, ";")});
  }
  AddRow(pList, {DecalworkString(IDS_DECALWORK_STAT_TOTAL), Number(nTotal)});
}

// Takes the rows from the list control, so the report shows whichever view is chosen at the
// moment.
void CPartClassSettingDlg::WriteStatistics(COutputText& out) {
  IGraphicWnd* pView = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr;
  out.FormatLine("JOB:  %s", pView != nullptr ? pView->GetTitle().GetString() : "");
  const CTime time = m_clock();
  // The parts of the time are not padded: four minutes and seven seconds past nine is written as
  // 9:4:7.
  out.FormatLine("Time: %d-%d-%d %d:%d:%d", time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(),
                 time.GetMinute(), time.GetSecond());
  out.Line("");
  CListCtrl* pList = StatList();
  auto cell = [](int nColumn, const CString& s) {
    CString sCell;
    // Pads to 30 characters in the first column and 10 in the others, but never cuts. "R" in the
    // first column gets 29 blanks, while a longer text pushes the rest of its line to the right.
    sCell.Format("%-*s", nColumn == 0 ? 30 : 10, s.GetString());
    return sCell;
  };
  CString sCaptions;
  for (int c = 0; c < static_cast<int>(m_statCaptions.size()); ++c)
    sCaptions += cell(c, m_statCaptions[static_cast<size_t>(c)]);
  out.Line(sCaptions);
  out.Line("");
  for (int r = 0; r < pList->GetItemCount(); ++r) {
    CString sLine;
    for (int c = 0; c < pList->GetColumnCount(); ++c) sLine += cell(c, pList->GetItemText(r, c));
    out.Line(sLine);
  }
}

void CPartClassSettingDlg::OnSaveStatistics() {
  CFileDialog dlg(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kTextFilter);
  if (dlg.DoModal() != IDOK) return;
  COutputText text;
  WriteStatistics(text);
  if (!SaveFileReplacing(dlg.GetPathName(), text)) FailMessage(IDS_DECALWORK_FAIL_OPEN_FILE);
}

void CPartClassSettingDlg::OnLoad() {
  CFileDialog dlg(TRUE, "cpc", nullptr, OFN_HIDEREADONLY, kClassFilter);
  if (dlg.DoModal() != IDOK || m_pFactory == nullptr) return;
  // The file is read into a table of its own, so a failed load leaves the list as it was. After a
  // good load only the list changes; the dialog's table follows with OK or the update.
  CQvRef<IPartClassTable> table(m_pFactory->CreatePartClassTable());
  if (!table) return;
  CString sWhere;
  const auto load = [&table](CArchive& ar) { return table->Serialize(ar); };
  if (LoadArchiveFile(dlg.GetPathName(), load, sWhere) != FileLoadResult::Done) {
    FailMessage(IDS_DECALWORK_FAIL_LOAD_SETTING);
    return;
  }
  FillClassList(table.Get());
}

void CPartClassSettingDlg::OnSave() {
  if (!TolerancesRead()) return;
  CFileDialog dlg(FALSE, "cpc", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kClassFilter);
  if (dlg.DoModal() != IDOK || m_pFactory == nullptr) return;
  CQvRef<IPartClassTable> table(m_pFactory->CreatePartClassTable());
  if (!table) return;
  // Saves what the list shows, through a temporary table, so writing a file does not change the
  // dialog's own classes.
  ReadClassList(table.Get());
  const auto store = [&table](CArchive& ar) { return table->Serialize(ar); };
  if (!SaveArchiveReplacing(dlg.GetPathName(), store)) FailMessage(IDS_DECALWORK_FAIL_SAVE_SETTING);
}

BOOL CPartClassSettingDlg::TolerancesRead() {
  // Without a chosen row the fields belong to no class, so their contents cannot matter.
  if (m_nSelected < 0) return TRUE;
  for (const int nId : {IDC_DECALWORK_CLASS_TOL_PLUS, IDC_DECALWORK_CLASS_TOL_MINUS}) {
    CString sText, sPercent;
    GetDlgItemText(nId, sText);
    int nPercent = 0;
    // OnFieldChange leaves the old cell in place while a field is unreadable, so going on would
    // store a tolerance other than the one on screen. The reading with a message is tried only
    // after PercentText has refused the text, which lets an empty field pass.
    if (!PercentText(sText, sPercent) && !AfxReadTypedInt(sText, nPercent, GetDlgItem(nId), 0, kMostPercent))
      return FALSE;
  }
  return TRUE;
}

void CPartClassSettingDlg::OnUpdateClass() {
  if (!TolerancesRead()) return;
  if (AfxMessageBox(DecalworkString(IDS_DECALWORK_CLASS_BY_SETTING), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The edited rows must be in the table before the components are matched against it. They enter
  // the dialog's table here, ahead of OK, though only OnOK calls Save on it.
  ReadClassList(m_pClasses);
  // Created before the assignment, while the components still have their old classes, and handed
  // on once they have the new ones.
  CQvRef<CUndoPartState> undo(new CUndoPartState(m_pParts, DecalworkString(IDS_DECALWORK_CLASS_BY_NAME_UNDO)));
  if (m_pParts != nullptr) m_pParts->AssignClassesByName(m_pClasses);
  FinishPartStateChange(m_pInfo, undo);
  RefreshStatistics();
}

void CPartClassSettingDlg::OnOK() {
  if (!TolerancesRead()) return;
  // The rows go into the table before it is saved. If saving fails, the message is shown and the
  // dialog still closes with the new classes in memory.
  ReadClassList(m_pClasses);
  if (!m_pClasses->Save()) FailMessage(IDS_DECALWORK_FAIL_SAVE_SETTING);
  CDialog::OnOK();
}

void CPartClassSettingDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  for (CListCtrl* pList : {StatList(), ClassList()}) {
    // A size message can arrive before the controls exist, and then there is nothing to lay out.
    if (pList == nullptr || pList->GetSafeHwnd() == nullptr) return;
    CRect rc;
    pList->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // Both lists follow the right edge, but only the class list follows the bottom; the statistics
    // list keeps its height. With cx 500, cy 400 and a class list at left 10, top 200, it becomes
    // 480 wide and 190 high. A very small window still leaves a size of 1.
    const int nBottom = pList == ClassList() ? cy - kMargin : rc.bottom;
    pList->MoveWindow(rc.left, rc.top, std::max(cx - kMargin - rc.left, 1), std::max(nBottom - rc.top, 1));
  }
}
