// The text-import setup.
#include "InputTextEditorDlg.h"

#include <base/Prompt.h>
#include <corekit/RegularFile.h>
#include <corekit/TextLineFile.h>
#include <strakel/StrakelDlgs.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include <cstdio>
#include <memory>

#include "res/StrakelResource.h"

namespace {

// Previews a text file and lets a person pick the rows to read, a type for each field and, on
// request, a unit and scale. LoadLines fills the list through ReadShownLines. Selecting another
// line stores the types chosen so far with CollectTypes and then rebuilds the field rows with
// FillFields, so a choice carries over by field position. m_aFieldTypes links the two, and OnOK
// collects it a last time for the caller.
constexpr int kFieldListId = 14004;
// The position here is the value of m_nScale, so 3 means 1/1000; a changed order would change what
// a stored index means. The same holds for kUnits and m_nUnit.
const char* const kScales[] = {"1", "1/10", "1/100", "1/1000", "1/10000", "1/100000"};
const UINT kUnits[] = {IDS_UNIT_INCH, IDS_UNIT_MM, IDS_UNIT_MIL};

struct FileCloser {
  void operator()(FILE* p) const { std::fclose(p); }
};

}  // namespace

// Splits 64 KB blocks by hand and carries an unfinished line over into the next block, so a very
// long line takes no more than nMaxLength bytes. The array is emptied only once the file is open,
// so a failed call leaves its old content.
BOOL ReadShownLines(const CString& path, int nMaxLines, int nMaxLength, CStringArray& lines, BOOL* pNotRegular) {
  BOOL bNotRegular = FALSE;
  std::unique_ptr<FILE, FileCloser> file(OpenRegularFile(path, bNotRegular));
  if (pNotRegular != nullptr) *pNotRegular = bNotRegular;
  if (!file) return FALSE;
  lines.RemoveAll();
  std::string line;
  bool bPending = false;
  char buffer[65536];
  size_t n = 0;
  // The line count is tested before the read, so no further block is fetched once the limit is
  // reached.
  while (lines.GetSize() < nMaxLines && (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    for (size_t i = 0; i < n && lines.GetSize() < nMaxLines; ++i) {
      const char c = buffer[i];
      if (c == '\n') {
        // Drops the carriage return of a Windows line end, so "ab\r\n" gives "ab".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.Add(CString(line.c_str()));
        line.clear();
        bPending = false;
        continue;
      }
      // Marks text since the last line end, even when its bytes are cut off. It lets "a\nb" give
      // two lines while "a\n" gives one, without an empty line after it.
      bPending = true;
      // Bytes past the limit are dropped while the scan goes on to the line end. A NUL is replaced
      // because the text is later taken through c_str(), which would end there.
      if (static_cast<int>(line.size()) < nMaxLength) line += c == '\0' ? ' ' : c;
    }
  }
  if (bPending && lines.GetSize() < nMaxLines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.Add(CString(line.c_str()));
  }
  return TRUE;
}

CInputTextEditorDlg::CInputTextEditorDlg(CWnd* pParent) : CStrakelDialog(IDD_TEXT_IMPORT, pParent) {}

void CInputTextEditorDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_IMPORT_LINES, m_listLines);
  DDX_Text(pDX, IDC_IMPORT_PATH, m_sPath);
  DDX_Text(pDX, IDC_IMPORT_BEGIN, m_nBeginRow);
  DDX_Text(pDX, IDC_IMPORT_END, m_nEndRow);
  DDX_CBIndex(pDX, IDC_IMPORT_UNIT, m_nUnit);
  DDX_CBIndex(pDX, IDC_IMPORT_SCALE, m_nScale);
}

BOOL CInputTextEditorDlg::OnInitDialog() {
  auto* pUnit = static_cast<CComboBox*>(GetDlgItem(IDC_IMPORT_UNIT));
  auto* pScale = static_cast<CComboBox*>(GetDlgItem(IDC_IMPORT_SCALE));
  for (UINT nId : kUnits) pUnit->AddString(StrakelString(nId));
  for (const char* pszScale : kScales) pScale->AddString(pszScale);
  CStrakelDialog::OnInitDialog();
  m_listLines.SetHorizontalExtent(LIST_EXTENT);
  // The hidden frame is a placeholder for the field list. Its screen rectangle is converted to
  // client coordinates, which Create expects for a child window.
  CWnd* pFrame = GetDlgItem(IDC_IMPORT_FIELD_FRAME);
  CRect rc;
  pFrame->GetWindowRect(&rc);
  ScreenToClient(&rc);
  pFrame->ShowWindow(SW_HIDE);
  m_listFields.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rc, this, kFieldListId);
  m_listFields.EnableHeaderCtrl(TRUE, StrakelString(IDS_FIELD_HEADER), StrakelString(IDS_TYPE_HEADER));
  m_listFields.EnableDescriptionArea(FALSE);
  m_listFields.SetVSDotNetLook(TRUE);
  SetWindowText(m_sTitle);
  const int nShow = m_bUnitWanted ? SW_SHOW : SW_HIDE;
  // The controls are hidden, not removed, so DoDataExchange still finds them.
  for (int nId : {IDC_IMPORT_UNIT_LABEL, IDC_IMPORT_UNIT, IDC_IMPORT_SCALE}) GetDlgItem(nId)->ShowWindow(nShow);
  return TRUE;
}

BOOL CInputTextEditorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nId == IDC_IMPORT_LINES && nCode == LBN_SELCHANGE) OnSelectLine();
  if (nCode == BN_CLICKED) {
    if (nId == IDC_IMPORT_BROWSE) OnBrowse();
    if (nId == IDC_IMPORT_BEGIN_BUTTON) OnRowButton(m_nBeginRow);
    if (nId == IDC_IMPORT_END_BUTTON) OnRowButton(m_nEndRow);
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CInputTextEditorDlg::OnBrowse() {
  // m_sFilter must come without the closing bars, since they are added here: "Text|*.txt" becomes
  // "Text|*.txt|All files (*.*)|*.*||".
  const CString filter = m_sFilter + "|All files (*.*)|*.*||";
  CFileDialog dlg(TRUE, m_sDefaultExt, nullptr, kSaveFileFlags, filter, this);
  if (dlg.DoModal() == IDOK) LoadLines(dlg.GetPathName());
}

BOOL CInputTextEditorDlg::LoadLines(const CString& path) {
  CStringArray lines;
  BOOL bNotRegular = FALSE;
  if (!ReadShownLines(path, MAX_LINES, MAX_LINE_LENGTH, lines, &bNotRegular)) {
    AfxMessageBox(bNotRegular ? CTextLineFile::NotRegularMessage(path) : StrakelString(IDS_FAIL_TO_OPEN_FILE));
    return FALSE;
  }
  m_listLines.ResetContent();
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) m_listLines.AddString(lines[i]);
  m_sPath = path;
  // Writes the path alone. UpdateData(FALSE) would also put the stored row numbers over ones typed
  // but not yet read.
  SetDlgItemText(IDC_IMPORT_PATH, m_sPath);
  return TRUE;
}

// nRow is m_nBeginRow or m_nEndRow itself, so it must be set between the two exchanges: the first
// saves what was typed in the other fields and the second shows the new number. List index 0 is
// row 1.
void CInputTextEditorDlg::OnRowButton(int& nRow) {
  const int nSel = m_listLines.GetCurSel();
  if (nSel < 0) return;
  UpdateData(TRUE);
  nRow = nSel + 1;
  UpdateData(FALSE);
}

void CInputTextEditorDlg::OnSelectLine() {
  const int nSel = m_listLines.GetCurSel();
  // Lines above the first row to read are ignored: with a begin row of 3, indexes 0 and 1 do
  // nothing. Selecting the same line again does not rebuild the rows either.
  if (nSel < 0 || nSel == m_nLastSel || nSel < m_nBeginRow - 1) return;
  m_nLastSel = nSel;
  CollectTypes();
  CString line;
  m_listLines.GetText(nSel, line);
  FillFields(line);
}

void CInputTextEditorDlg::FillFields(const CString& line) {
  m_listFields.RemoveAll();
  CStringArray fields;
  CStrakelDlgs::GetFieldFromText(line, fields);
  for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
    // A row beyond the collected ones, or one whose text was no type name, shows the first type.
    const int nType = i < m_aFieldTypes.GetSize() ? m_aFieldTypes[i] : -1;
    const bool bKnown = nType >= 0 && nType < m_asTypeNames.GetSize();
    const CString value = bKnown ? m_asTypeNames[nType] : m_asTypeNames.IsEmpty() ? CString() : m_asTypeNames[0];
    auto* pRow = new CBCGPProp(fields[i], _variant_t(value), nullptr, static_cast<DWORD_PTR>(i));
    for (INT_PTR k = 0; k < m_asTypeNames.GetSize(); ++k) pRow->AddOption(m_asTypeNames[k]);
    // The type is picked from the options, not typed.
    pRow->AllowEdit(FALSE);
    m_listFields.AddProperty(pRow);
  }
}

void CInputTextEditorDlg::CollectTypes() {
  // Closes a cell still being edited and keeps its value, so that the loop below reads it.
  if (m_listFields.GetInPlaceEditor() != nullptr) m_listFields.EndEditItem(TRUE);
  m_aFieldTypes.RemoveAll();
  for (int i = 0; i < m_listFields.GetPropertyCount(); ++i) {
    CString text = m_listFields.GetProperty(i)->GetValue().ToString();
    UINT nIndex = 0;
    // An unknown name is stored as -1 instead of being left out, so later fields keep their
    // positions.
    m_aFieldTypes.Add(CStrakelDlgs::TypeStrToValue(text, m_asTypeNames, nIndex) ? static_cast<int>(nIndex) : -1);
  }
}

void CInputTextEditorDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  CollectTypes();
  EndDialog(IDOK);
}
