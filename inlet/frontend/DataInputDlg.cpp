// CDataInputDlg: the window, the list's texts and the parameter editing of one row.
#include "DataInputDlg.h"

#include <base/Path.h>
#include <base/ResourceScope.h>
#include <datainput/IDataInputPara.h>
#include <ui/DataExchange.h>
#include <ui/FolderBrowser.h>
#include <ui/Menu.h>

#include "DCodeStudyDlg.h"
#include "DataFormatDlg.h"
#include "SmallDialogs.h"
#include "res/InletResource.h"
#include "res/InletTemplates.h"

namespace {

// Keeps a list control in step with the rows of m_files while the user picks files, sets their
// kinds and parameters, and imports them. BuildFileList reads the edit fields, rebuilds the rows
// and shows them; the parameter editors change row items and then refresh the texts. Ticks are the
// exception to this direction: the user changes them in the control, so ReadChecks has to copy
// them into the rows before identification or import uses them. OnOK identifies first if that has
// not been done, then imports and closes only on success.
constexpr int kListLeft = 10;
constexpr int kListTop = 92;

}  // namespace

// The menu commands go to the list's owner, or to its parent when no owner is set, so the dialog's
// message map handles them.
void DataInputListCtrl::OnContextMenu(CWnd*, CPoint pos) {
  CResourceScope scope(InletResources());
  CMenu menu;
  if (!menu.LoadMenu(IDR_FILE_MENU)) return;
  CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
  menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, pOwner);
}

BEGIN_MESSAGE_MAP(CDataInputDlg, CDialog)
ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_APPLY, OnApply)
ON_BN_CLICKED(IDC_IDENTIFY, OnIdentify)
ON_BN_CLICKED(IDC_ALL_ON, OnAllOn)
ON_BN_CLICKED(IDC_ALL_OFF, OnAllOff)
ON_COMMAND_RANGE(ID_FORMAT_BASE + kKindRs274x, ID_FORMAT_BASE + kKindFire9xxx, OnFormat)
ON_COMMAND(ID_PARAMETER, OnParameter)
ON_COMMAND(ID_DCODE_STUDY, OnDCodeStudy)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDataInputDlg::CDataInputDlg(IDataInputPara* pPara) : CDialog(IDD_DATA_INPUT), m_pPara(pPara) {}

void CDataInputDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FILE_LIST, m_list);
  DDX_Control(pDX, IDC_ALL_ON, m_btnAllOn);
  DDX_Control(pDX, IDC_ALL_OFF, m_btnAllOff);
  DDX_Text(pDX, IDC_FOLDER, m_sFolder);
  DDX_Text(pDX, IDC_INCLUDE, m_sInclude);
  DDX_Text(pDX, IDC_EXCLUDE, m_sExclude);
  DDX_CBIndex(pDX, IDC_GERBER_UNIT, m_nGerberUnit);
  DDX_CBIndex(pDX, IDC_DRILL_UNIT, m_nDrillUnit);
}

BOOL CDataInputDlg::OnInitDialog() {
  // The unit combos are filled before the base call because that call runs the first data
  // exchange, which selects entries by index. The same exchange attaches m_list and the two
  // buttons, so their setup has to follow it.
  for (int nId : {IDC_GERBER_UNIT, IDC_DRILL_UNIT}) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(nId));
    for (UINT nText : {IDS_UNIT_AUTO, IDS_UNIT_INCH, IDS_UNIT_MM}) combo->AddString(InletString(nText));
  }
  CDialog::OnInitDialog();
  m_btnAllOn.SetImage(IDB_ALL_ON);
  m_btnAllOn.SetTooltip(InletString(IDS_ALL_ON));
  m_btnAllOff.SetImage(IDB_ALL_OFF);
  m_btnAllOff.SetTooltip(InletString(IDS_ALL_OFF));
  m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, InletString(IDS_COLUMN_PATHNAME), LVCFMT_LEFT, 130);
  m_list.InsertColumn(1, InletString(IDS_COLUMN_FORMAT), LVCFMT_LEFT, 90);
  m_list.InsertColumn(2, InletString(IDS_COLUMN_PARAMETER), LVCFMT_LEFT, 250);
  CRect rc;
  GetClientRect(&rc);
  // Places the list by hand, because OnSize skips it for as long as the control is not attached.
  OnSize(0, rc.Width(), rc.Height());
  BuildFileList();
  return TRUE;
}

void CDataInputDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // Leaves a margin of 10 at the left, right and bottom: a client area of 600 by 400 gives a list
  // of 580 by 298, starting at 10, 92.
  if (m_list.m_hWnd != nullptr) m_list.MoveWindow(kListLeft, kListTop, cx - 20, cy - 102);
}

void CDataInputDlg::OnDestroy() {
  // An empty folder clears the rows. They go before the templates because their items hold
  // template pointers they do not own.
  m_files.Build(CString(), CString(), CString());
  m_templates.Release(m_readers);
  CDialog::OnDestroy();
}

// Every rebuild starts from new rows, so ticks, kinds and parameters set earlier are lost.
void CDataInputDlg::BuildFileList() {
  UpdateData(TRUE);
  m_files.Build(m_sFolder, m_sInclude, m_sExclude);
  ShowRows();
}

void CDataInputDlg::ShowRows() {
  m_list.DeleteAllItems();
  for (int nRow = 0; nRow < m_files.GetCount(); ++nRow) {
    m_list.InsertItem(nRow, m_files.Row(nRow).sName);
    // The item data is the address of the row's item inside m_files; it holds only until the next
    // Build, after which the rows must be shown again.
    m_list.SetItemData(nRow, reinterpret_cast<DWORD_PTR>(&m_files.Row(nRow).item));
    ShowRow(nRow);
  }
}

void CDataInputDlg::ShowRow(int nRow) {
  m_list.SetCheck(nRow, m_files.Row(nRow).bChecked);
  RefreshRow(nRow);
}

// Updates the two text columns and leaves the tick alone. The parameter editors rely on this: the
// control may hold ticks not yet read into the rows, and ShowRow would overwrite them with the
// older state.
void CDataInputDlg::RefreshRow(int nRow) {
  const ImportFileItem& item = m_files.Row(nRow).item;
  m_list.SetItemText(nRow, 1, KindName(item.nKind));
  m_list.SetItemText(nRow, 2, CImportFileList::ParameterText(item));
}

void CDataInputDlg::ReadChecks() {
  for (int nRow = 0; nRow < m_files.GetCount(); ++nRow) m_files.Row(nRow).bChecked = m_list.GetCheck(nRow);
}

int CDataInputDlg::FirstSelectedRow() const {
  // The search starts before row 0. With several rows selected, the menu commands act on the
  // topmost one only.
  return m_list.GetNextItem(-1, LVNI_SELECTED);
}

void CDataInputDlg::OnBrowse() {
  UpdateData(TRUE);
  CFolderBrowser browser(this);
  GetDlgItemText(IDC_FILE_PATH_LABEL, browser.m_sTitle);
  browser.m_sPath = m_sFolder;
  if (browser.DoModal() != IDOK) return;
  m_sFolder = browser.m_sPath;
  // The chosen folder must be in the edit field before BuildFileList, which reads the fields again
  // and would otherwise bring back the old folder.
  SetDlgItemText(IDC_FOLDER, m_sFolder);
  BuildFileList();
}

void CDataInputDlg::OnApply() {
  BuildFileList();
}

void CDataInputDlg::OnIdentify() {
  if (m_pPara != nullptr) m_pPara->ResetStop();
  RunIdentify(TRUE);
}

void CDataInputDlg::RunIdentify(BOOL bAnnounce) {
  // Set even when there is no host object, in which case nothing is identified.
  m_bIdentified = TRUE;
  if (m_pPara == nullptr) return;
  BeginWaitCursor();
  UpdateData(TRUE);
  // The ticks are saved first because ShowRow writes the rows' ticks back to the control at the
  // end.
  ReadChecks();
  LoadTemplates();
  CListImport(m_files, m_readers, m_templates, m_pPara).Identify(m_nGerberUnit, m_nDrillUnit, bAnnounce);
  for (int nRow = 0; nRow < m_files.GetCount(); ++nRow) ShowRow(nRow);
  EndWaitCursor();
}

void CDataInputDlg::LoadTemplates() {
  m_templates.Load(m_readers, CDCodeStudyDlg::TemplateFolder() + "/");
}

void CDataInputDlg::OnAllOn() {
  m_files.SetAllChecked(TRUE);
  for (int nRow = 0; nRow < m_files.GetCount(); ++nRow) m_list.SetCheck(nRow, TRUE);
}

void CDataInputDlg::OnAllOff() {
  m_files.SetAllChecked(FALSE);
  for (int nRow = 0; nRow < m_files.GetCount(); ++nRow) m_list.SetCheck(nRow, FALSE);
}

void CDataInputDlg::OnFormat(UINT nId) {
  const int nRow = FirstSelectedRow();
  if (nRow < 0) return;
  // The command id carries the kind: ID_FORMAT_BASE + 5 gives 5, kKindDpf. The message map limits
  // the range to kinds 1 to 8.
  m_files.SetKind(nRow, static_cast<int>(nId - ID_FORMAT_BASE));
  RefreshRow(nRow);
}

void CDataInputDlg::OnParameter() {
  const int nRow = FirstSelectedRow();
  if (nRow < 0) return;
  switch (m_files.Row(nRow).item.nKind) {
    case kKindRs274x:
    case kKindRs274d:
    case kKindExcellon2:
    case kKindFire9xxx: return EditFormat(nRow);
    case kKindWheel: return EditWheel(nRow);
    case kKindDpf:
    case kKindDxf: return EditUnit(nRow);
    // HPGL rows and rows without a kind have no parameters to edit.
    default: return;
  }
}

void CDataInputDlg::OnDCodeStudy() {
  const int nRow = FirstSelectedRow();
  if (nRow < 0) return;
  CDCodeStudyDlg dlg(this);
  dlg.m_sReportPath = m_files.PathOf(nRow);
  // The study may have written a template: the next use reads the folder again.
  if (dlg.DoModal() == IDOK) m_templates.Release(m_readers);
}

void CDataInputDlg::EditFormat(int nRow) {
  ImportFileItem& item = m_files.Row(nRow).item;
  CDataFormatDlg dlg;
  // Works on a copy of the default when the item has no format, so Cancel does not give it one.
  dlg.m_info = item.pFormat ? *item.pFormat : kDefaultFileFormat;
  std::vector<int> wheelRows;
  if (item.nKind == kKindRs274d) {
    wheelRows = m_files.RowsOfKind(kKindWheel);
    for (size_t i = 0; i < wheelRows.size(); ++i) {
      dlg.m_wheelNames.Add(m_files.Row(wheelRows[i]).sName);
      // Translates between row numbers and positions in the dialog's wheel list. With wheels in
      // rows 2 and 5, an item bound to row 5 opens with index 1, and choosing index 1 leads back
      // to row 5.
      if (wheelRows[i] == item.nWheelRow) dlg.m_nWheel = static_cast<int>(i);
    }
  }
  if (dlg.DoModal() != IDOK) return;
  m_files.ApplyFormat(nRow, dlg.m_info, dlg.m_bApplyAll);
  if (item.nKind == kKindRs274d) {
    // An index outside the list, such as -1, removes the binding by passing row -1.
    const bool bChosen = dlg.m_nWheel >= 0 && static_cast<size_t>(dlg.m_nWheel) < wheelRows.size();
    m_files.ApplyWheel(nRow, bChosen ? wheelRows[static_cast<size_t>(dlg.m_nWheel)] : -1, dlg.m_bWheelApplyAll);
  }
  // All rows are refreshed because "Apply to all" may have changed more than the edited one.
  for (int i = 0; i < m_files.GetCount(); ++i) RefreshRow(i);
}

void CDataInputDlg::EditWheel(int nRow) {
  // The templates have to be loaded before the dialog opens, since it lists their names and the
  // chosen index is used for both names and items.
  LoadTemplates();
  ImportFileItem& item = m_files.Row(nRow).item;
  int nSelect = -1;
  for (size_t i = 0; i < m_templates.names.size(); ++i)
    if (m_templates.names[i] == item.sTemplateName) nSelect = static_cast<int>(i);
  CWheelDlg dlg(&m_templates.names, nSelect);
  if (dlg.DoModal() != IDOK) return;
  const size_t nChosen = static_cast<size_t>(dlg.m_nSelect);
  // Without a valid choice the row gets an empty name and a null template, which clears an earlier
  // one.
  const bool bChosen = dlg.m_nSelect >= 0 && nChosen < m_templates.items.size();
  m_files.ApplyTemplate(nRow, bChosen ? m_templates.names[nChosen] : CString(),
                        bChosen ? m_templates.items[nChosen] : nullptr, dlg.m_bApplyAll);
  for (int i = 0; i < m_files.GetCount(); ++i) RefreshRow(i);
}

void CDataInputDlg::EditUnit(int nRow) {
  CUnitsDlg dlg(m_files.Row(nRow).item.nUnit);
  if (dlg.DoModal() != IDOK) return;
  m_files.ApplyUnit(nRow, dlg.m_nUnit, dlg.m_bApplyAll);
  for (int i = 0; i < m_files.GetCount(); ++i) RefreshRow(i);
}

void CDataInputDlg::OnOK() {
  if (m_pPara != nullptr) m_pPara->ResetStop();
  // A silent identification gives the rows their kinds when the user goes straight to OK.
  if (!m_bIdentified) RunIdentify(FALSE);
  if (m_pPara == nullptr) return;
  // Read again here, as ticks may have changed since the last identification.
  ReadChecks();
  BeginWaitCursor();
  const CListImport::Outcome outcome = CListImport(m_files, m_readers, m_templates, m_pPara).Import();
  EndWaitCursor();
  if (outcome.nKind == CListImport::Outcome::kImported) return EndDialog(IDOK);
  // The dialog stays open after anything but a completed import; if the outcome names a row, that
  // row is selected and scrolled into view.
  if (outcome.nRow < 0) return;
  m_list.SetItemState(outcome.nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_list.SetFocus();
  m_list.EnsureVisible(outcome.nRow, FALSE);
}
