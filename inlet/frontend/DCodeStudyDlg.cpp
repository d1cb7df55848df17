// CDCodeStudyDlg: the report lines, the analysis of one line into grid rows, the record list,
// the check against the report, and loading and saving templates.
#include "DCodeStudyDlg.h"

#include <base/Path.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <common/QvRef.h>
#include <corekit/LenientNumber.h>
#include <corekit/NumberScan.h>
#include <corekit/TextLineFile.h>
#include <inlet/IImportAperture.h>
#include <gdi/DC.h>
#include <ui/ClientDC.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include <algorithm>

#include "StudyPickDlgs.h"
#include "StudyRecord.h"
#include "reader/FileName.h"
#include "res/InletResource.h"
#include "res/InletTemplates.h"

namespace {

// Fixed scroll width of the record list; the report list measures its lines instead.
constexpr int kRecordListExtent = 800;

/// A name that would put the template outside the template folder.
bool NamesAFolder(const CString& sName) {
  // Two points in a row are refused anywhere, so "a..b" is turned away as well.
  return sName.Find('/') >= 0 || sName.Find('\\') >= 0 || sName.Find("..") >= 0;
}
}  // namespace

BEGIN_MESSAGE_MAP(CDCodeStudyDlg, CDialog)
ON_BN_CLICKED(IDC_STUDY_ANALYZE, OnAnalyze)
ON_LBN_DBLCLK(IDC_STUDY_REPORT, OnAnalyze)
ON_BN_CLICKED(IDC_STUDY_LOAD, OnLoadTemplate)
ON_BN_CLICKED(IDC_STUDY_CHECK, OnCheck)
ON_BN_CLICKED(IDC_STUDY_ADD, OnAddRecord)
ON_BN_CLICKED(IDC_STUDY_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_STUDY_REMOVE_ALL, OnRemoveAll)
END_MESSAGE_MAP()

CDCodeStudyDlg::CDCodeStudyDlg(CWnd* pParent)
    : CDialog(IDD_DCODE_STUDY, pParent), m_sTemplateFolder(TemplateFolder()) {}

CString CDCodeStudyDlg::TemplateFolder() {
  return vx::GetProgramFolder() + "atr";
}

// The unit travels as the combo box index, so the entries must stand in the order of m_nUnit: mil,
// mm, inch.
void CDCodeStudyDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_STUDY_REPORT, m_report);
  DDX_Control(pDX, IDC_STUDY_RECORDS, m_records);
  DDX_Text(pDX, IDC_STUDY_KIND, m_sKindText);
  DDX_Text(pDX, IDC_STUDY_NAME, m_sName);
  DDX_CBIndex(pDX, IDC_STUDY_UNIT, m_nUnit);
  DDX_Text(pDX, IDC_STUDY_SCALE, m_fScale);
}

BOOL CDCodeStudyDlg::OnInitDialog() {
  auto* pUnits = static_cast<CComboBox*>(GetDlgItem(IDC_STUDY_UNIT));
  // Filled before the base call, because that call runs the data exchange, which selects entry
  // m_nUnit and needs it to exist. The three string resources must have consecutive ids.
  for (UINT i = 0; i < 3; ++i) pUnits->AddString(InletString(IDS_STUDY_UNIT_MIL + i));
  CDialog::OnInitDialog();
  CRect rcFrame;
  GetDlgItem(IDC_STUDY_GRID_FRAME)->GetWindowRect(&rcFrame);
  ScreenToClient(&rcFrame);
  if (!m_grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rcFrame, this, IDC_STUDY_GRID)) return TRUE;
  m_grid.EnableHeaderCtrl(TRUE, InletString(IDS_STUDY_COLUMN), InletString(IDS_STUDY_TYPE));
  m_grid.EnableDescriptionArea(FALSE);
  m_grid.SetVSDotNetLook(TRUE);
  m_records.SetHorizontalExtent(kRecordListExtent);
  FillReport();
  m_roleNames.clear();
  // The position in m_roleNames is the role number. FillGrid looks names up by it and RoleOf turns
  // a name back into it.
  for (int nRole = 0; nRole < kStudyRoleCount; ++nRole) m_roleNames.push_back(StudyRoleName(nRole));
  return TRUE;
}

void CDCodeStudyDlg::FillReport() {
  CTextLineFile reader;
  if (!reader.Open(m_sReportPath)) return;
  CClientDC dc(&m_report);
  int nWidest = 0;
  CString sLine;
  // One entry per line, as the aperture-list reader counts them, so that Check colours the
  // lines it names; both stop at a line past the line bound.
  while (reader.ReadLine(sLine)) {
    sLine.TrimRight(" \t");
    if (sLine.GetLength() > kShownLength) sLine = sLine.Left(kShownLength);
    // Tabs are widened after the cut, so a shown line can exceed kShownLength: 200 characters with
    // one tab become 202. OnAnalyze later splits this shown text, not the line in the file.
    sLine.Replace("\t", "   ");
    m_report.AddString(sLine);
    nWidest = std::max(nWidest, static_cast<int>(dc.GetTextExtent(sLine).cx));
  }
  m_report.SetHorizontalExtent(nWidest + 5);
}

// The chosen kind decides which roles FillGrid offers and how BuildRecordLine forms the record.
// Cancelling the kind dialog leaves the grid and the earlier analysis as they were.
void CDCodeStudyDlg::OnAnalyze() {
  const int nLine = m_report.GetCurSel();
  if (nLine < 0) return;
  CRecordKindDlg dlg;
  if (dlg.DoModal() != IDOK) return;
  m_nSelectedLine = nLine;
  m_nKind = dlg.m_nChosen;
  CString sLine;
  m_report.GetText(nLine, sLine);
  FillGrid(sLine);
  m_sKindText = StudyKindName(m_nKind);
  // Only this one control is written. UpdateData(FALSE) would also put back the old name, unit and
  // scale over what the user has typed but not yet confirmed.
  SetDlgItemText(IDC_STUDY_KIND, m_sKindText);
}

// Makes one row per piece, with the piece as the row's name and its role as the value.
// BuildRecordLine later reads both back, so the rows are the only store of the analysis.
void CDCodeStudyDlg::FillGrid(const CString& sLine) {
  const std::vector<CString> pieces = SplitStudyLine(sLine);
  const std::vector<int> roles = StudyRoles(m_nKind);
  m_grid.RemoveAll();
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].IsEmpty()) {
      // The blank's row is disabled and has an empty value, by which BuildRecordLine tells it from
      // a piece with a role.
      auto* pBlank = new CBCGPProp(kBlankPiece, _variant_t(""));
      pBlank->Enable(FALSE);
      m_grid.AddProperty(pBlank);
      continue;
    }
    // A piece joined to the next one offers a token that stops where that piece begins.
    const bool bJoined = i + 1 < pieces.size() && !pieces[i + 1].IsEmpty();
    auto* pRow = new CBCGPProp(pieces[i], _variant_t(m_roleNames[kRoleFixed]));
    for (int nRole : roles) {
      // The any-text role is narrowed to digits or letters according to the piece itself. nRole is
      // a copy, so the role list stays unchanged for the next row.
      if (nRole == kRoleAnyText && bJoined) nRole = IsNumberPiece(pieces[i]) ? kRoleAnyDigit : kRoleAnyAlpha;
      pRow->AddOption(m_roleNames[static_cast<size_t>(nRole)]);
    }
    // The value can only be picked from the options, so it stays a name that RoleOf can find.
    pRow->AllowEdit(FALSE);
    m_grid.AddProperty(pRow);
  }
}

int CDCodeStudyDlg::RoleOf(const CString& sValue) const {
  const auto it = std::find(m_roleNames.begin(), m_roleNames.end(), sValue);
  // A name that is not in the list counts as fixed text, the role each row starts with.
  return it == m_roleNames.end() ? kRoleFixed : static_cast<int>(it - m_roleNames.begin());
}

CString CDCodeStudyDlg::BuildRecordLine() const {
  std::vector<CString> tokens;
  for (int i = 0; i < m_grid.GetPropertyCount(); ++i) {
    const CBCGPProp* pRow = m_grid.GetProperty(i);
    const CString sValue = pRow->GetValue().ToString();
    // Both tests are needed: a real piece could read the same as kBlankPiece, but its value would
    // be a role name.
    if (pRow->GetName() == kBlankPiece && sValue.IsEmpty())
      tokens.emplace_back(kBlankPiece);
    else
      tokens.push_back(RoleToken(RoleOf(sValue), pRow->GetName()));
  }
  return RecordLine(m_nKind, tokens);
}

void CDCodeStudyDlg::OnAddRecord() {
  const CString sLine = BuildRecordLine();
  if (sLine.IsEmpty()) return;
  m_records.AddString(sLine);
  // Emptying the grid also keeps OnCheck from testing the same record twice, once from the list
  // and once as the pending one.
  m_grid.RemoveAll();
}

void CDCodeStudyDlg::OnRemove() {
  const int nSel = m_records.GetCurSel();
  if (nSel >= 0) m_records.DeleteString(static_cast<UINT>(nSel));
}

void CDCodeStudyDlg::OnRemoveAll() {
  m_records.ResetContent();
}

std::vector<CString> CDCodeStudyDlg::RecordLines() const {
  std::vector<CString> lines;
  for (int i = 0; i < m_records.GetCount(); ++i) {
    CString sLine;
    m_records.GetText(i, sLine);
    lines.push_back(sLine);
  }
  return lines;
}

BOOL CDCodeStudyDlg::WriteTemplate(const CString& sPath, const CString& sText) {
  // The result of making the folder is not looked at here; if it failed, the write below fails and
  // shows the message.
  if (!PathFileExists(m_sTemplateFolder)) CreateDirectory(m_sTemplateFolder);
  if (SaveFileReplacing(sPath, sText.GetString(), static_cast<size_t>(sText.GetLength()))) return TRUE;
  CString sMessage;
  sMessage.Format(InletString(IDS_STUDY_CANNOT_WRITE), sPath.GetString());
  AfxMessageBox(sMessage, MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}

// Tests the records by writing them to a scratch template, loading it as any template is loaded
// and reading the report with it. Old colours go first, so a check that stops early leaves the
// report plain.
void CDCodeStudyDlg::OnCheck() {
  if (!UpdateData(TRUE)) return;
  m_report.ClearColors();
  std::vector<CString> lines = RecordLines();
  // The record still in the grid is tested along with the list, so the user can try it before
  // adding it.
  const CString sPending = BuildRecordLine();
  if (!sPending.IsEmpty()) lines.push_back(sPending);
  const CString sPath = m_sTemplateFolder + "/atr.temp";
  if (!WriteTemplate(sPath, StudyTemplateText(m_nUnit, m_fScale, lines))) return;
  CQvRef<IImportApertureTemplate> pTemplate(CreateIImportApertureTemplate());
  CQvRef<IImportAperture> pReader(CreateIImportAperture());
  if (pTemplate && pReader && pTemplate->Load(sPath, nullptr) == 0)
    pReader->ImportWithCallback(m_sReportPath, pTemplate.Get(),
                                [this](int nFirst, int nLast, const int* pUnmatched, int nCount) {
                                  ColorReport(nFirst, nLast, pUnmatched, nCount);
                                });
}

void CDCodeStudyDlg::ColorReport(int nFirst, int nLast, const int* pUnmatched, int nCount) {
  const std::vector<int> unmatched(pUnmatched, pUnmatched + nCount);
  for (int i = 0; i < m_report.GetCount(); ++i) {
    const bool bOutside = i < nFirst || i > nLast;
    if (!bOutside && std::find(unmatched.begin(), unmatched.end(), i) != unmatched.end()) continue;
    // The text colour goes first because only the background setter repaints.
    m_report.SetItemTextColor(i, RGB(255, 255, 255));
    m_report.SetItemBackColor(i, bOutside ? kOutsideColor : kMatchedColor);
  }
}

void CDCodeStudyDlg::OnLoadTemplate() {
  CLoadTemplateDlg dlg(m_sTemplateFolder);
  if (dlg.DoModal() != IDOK) return;
  ReadTemplate(dlg.m_sChosenPath);
}

void CDCodeStudyDlg::ReadTemplate(const CString& sPath) {
  CTextLineFile reader;
  if (!reader.Open(sPath)) {
    if (reader.IsNotRegular()) AfxMessageBox(reader.OpenFailure(CString()));
    // Nothing has been changed yet, so a template that cannot be opened leaves the current records
    // and settings in place.
    return;
  }
  // These hold for a template that names no scale or unit: scale 1 and inch.
  m_fScale = 1.0;
  m_nUnit = 2;
  m_records.ResetContent();
  CString sLine;
  while (reader.ReadLine(sLine)) {
    sLine.Trim(" \t");
    // Empty lines and lines starting with a slash are not taken as records, so saving again does
    // not keep them.
    if (sLine.IsEmpty() || sLine[0] == '/') continue;
    const int nEqual = sLine.Find('=');
    // Only lines with an equals sign are raised to capitals, which lets "unit = mm" match. Other
    // records keep their case.
    if (nEqual >= 0) sLine.MakeUpper();
    CString sKey = nEqual >= 0 ? sLine.Left(nEqual) : CString();
    CString sValue = nEqual >= 0 ? sLine.Mid(nEqual + 1) : CString();
    sKey.Trim(" \t");
    sValue.Trim(" \t");
    if (sKey == "UNIT")
      m_nUnit = sValue == "MIL" ? 0 : (sValue == "MM" ? 1 : 2);
    else if (sKey == "SCALE")
      // A scale that is no number shows as 0 (read as 1): the template loader refuses that template.
      m_fScale = CLenientNumber::RealOr(sValue.GetString(), 0.0);  // lenient: the loader names that template
    else
      m_records.AddString(sLine);
  }
  // The lines before a line too long to read are kept; the cut is named.
  if (reader.IsLineTooLong()) AfxMessageBox(reader.TooLongMessage());
  if (m_fScale == 0.0) m_fScale = 1.0;
  m_sName = ReaderFileName(sPath);
  const int nDot = m_sName.ReverseFind('.');
  // A point in first place is not cut, so the name does not become empty. The step below removes a
  // second ending: "list.atr.atr" becomes "list.atr" and then "list".
  if (nDot > 0) m_sName = m_sName.Left(nDot);
  if (m_sName.GetLength() > 4 && m_sName.Right(4).CompareNoCase(".atr") == 0)
    m_sName = m_sName.Left(m_sName.GetLength() - 4);
  UpdateData(FALSE);
}

// Does not call the base method: the dialog closes only through EndDialog after a successful
// write, so a bad name, a declined replacement or a failed write keeps the records on screen.
void CDCodeStudyDlg::OnOK() {
  if (!UpdateData(TRUE) || m_sName.IsEmpty()) return;
  const int nDot = m_sName.ReverseFind('.');
  // The last ending is replaced, not kept: "list.txt" is saved as "list.atr". A name such as
  // ".atr" leaves nothing before the point and is refused below.
  const CString sName = nDot < 0 ? m_sName : m_sName.Left(nDot);
  if (NamesAFolder(m_sName) || sName.IsEmpty()) {
    AfxMessageBox(InletString(IDS_STUDY_BAD_NAME), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const CString sPath = m_sTemplateFolder + "/" + sName + ".atr";
  if (PathFileExists(sPath)) {
    CString sAsk;
    sAsk.Format(InletString(IDS_STUDY_REPLACE), sName.GetString());
    if (AfxMessageBox(sAsk, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  // Only records in the list are saved; unlike in OnCheck, one still in the grid is not included.
  if (!WriteTemplate(sPath, StudyTemplateText(m_nUnit, m_fScale, RecordLines()))) return;
  EndDialog(IDOK);
}
