// The text-template dialog.
#include "TextTemplateDlg.h"

#include <base/Prompt.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include "TextSampleFile.h"
#include "res/StrakelResource.h"

namespace {

// Edits a list of named texts held in two parallel arrays, where an index in the list box is also
// the index in the arrays. m_nSel and m_sText describe the template on show, and edits in the box
// reach the arrays when OnSelChange runs. Selection changes, New, Export and OK go through it,
// while Delete and Import drop the shown text. The caller fills the arrays beforehand and takes
// them back after OK.
const char kSampleFilter[] = "Text Sample Files(*.tsp)|*.tsp|All files (*.*)|*.*||";

// Done gives no message, so a successful export ends silently.
void Report(TextSampleResult result) {
  switch (result) {
    case TextSampleResult::CannotOpen: AfxMessageBox(StrakelString(IDS_FAIL_TO_OPEN_FILE)); break;
    case TextSampleResult::BadFormat: AfxMessageBox(StrakelString(IDS_UNKNOWN_FORMAT)); break;
    case TextSampleResult::WriteFailed: AfxMessageBox(StrakelString(IDS_FAIL_TO_SAVE_FILE)); break;
    case TextSampleResult::Done: break;
  }
}

}  // namespace

CTextTemplateDlg::CTextTemplateDlg(CWnd* pParent) : CStrakelDialog(IDD_TEXT_TEMPLATE, pParent) {}

BOOL CTextTemplateDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  m_btnNew.SetImage(IDB_TEMPLATE_NEW);
  m_btnNew.SetTooltip(StrakelString(IDS_TIP_NEW));
  m_btnDelete.SetImage(IDB_TEMPLATE_DELETE);
  m_btnDelete.SetTooltip(StrakelString(IDS_TIP_DELETE));
  FillList();
  return TRUE;
}

void CTextTemplateDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TEMPLATE_NEW, m_btnNew);
  DDX_Control(pDX, IDC_TEMPLATE_DELETE, m_btnDelete);
  DDX_Control(pDX, IDC_TEMPLATE_LIST, m_listTemplate);
  DDX_Text(pDX, IDC_TEMPLATE_TEXT, m_sText);
  DDX_LBIndex(pDX, IDC_TEMPLATE_LIST, m_nSel);
  DDX_Text(pDX, IDC_TEMPLATE_NAME, m_sName);
}

BOOL CTextTemplateDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nId == IDC_TEMPLATE_LIST && nCode == LBN_SELCHANGE) OnSelChange();
  if (nCode == BN_CLICKED) {
    if (nId == IDC_TEMPLATE_NEW) OnNew();
    if (nId == IDC_TEMPLATE_DELETE) OnDelete();
    if (nId == IDC_TEMPLATE_IMPORT) OnImport();
    if (nId == IDC_TEMPLATE_EXPORT) OnExport();
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CTextTemplateDlg::OnSelChange() {
  // m_nSel holds the old selection until UpdateData reads the new one. Going from 0 to 2 stores
  // the box into text 0, then shows text 2; a previous -1 stores nothing.
  const int nPrevious = m_nSel;
  UpdateData(TRUE);
  if (nPrevious >= 0 && nPrevious < m_asText.GetSize()) m_asText[nPrevious] = m_sText;
  if (m_nSel >= 0 && m_nSel < m_asText.GetSize()) m_sText = m_asText[m_nSel];
  UpdateData(FALSE);
}

void CTextTemplateDlg::FillList() {
  m_listTemplate.ResetContent();
  for (INT_PTR i = 0; i < m_asName.GetSize(); ++i) m_listTemplate.AddString(m_asName[i]);
  if (m_asName.IsEmpty()) {
    // Nothing is selected, so no text is shown that could be taken for a template's.
    m_sText.Empty();
    SetDlgItemText(IDC_TEMPLATE_TEXT, "");
    return;
  }
  m_listTemplate.SetCurSel(0);
  // SetCurSel sends no LBN_SELCHANGE, so the first template's text has to be brought up by a
  // direct call.
  OnSelChange();
}

void CTextTemplateDlg::OnNew() {
  UpdateData(TRUE);
  if (m_sName.IsEmpty()) return;
  m_listTemplate.AddString(m_sName);
  SetDlgItemText(IDC_TEMPLATE_NAME, "");
  // The name must be added before OnSelChange, whose data exchange reads the emptied name box back
  // into m_sName.
  m_asName.Add(m_sName);
  m_asText.Add(CString());
  m_listTemplate.SetCurSel(static_cast<int>(m_asName.GetSize() - 1));
  OnSelChange();
}

void CTextTemplateDlg::OnDelete() {
  UpdateData(TRUE);
  if (m_nSel < 0 || m_nSel >= m_asName.GetSize()) return;
  m_listTemplate.DeleteString(static_cast<UINT>(m_nSel));
  m_asName.RemoveAt(m_nSel);
  m_asText.RemoveAt(m_nSel);
  // The index now means the template after the deleted one. Of three, deleting index 2 moves to 1;
  // deleting the last one left gives -1 and an empty box. OnSelChange is not used here, as it
  // would store the deleted template's text into its neighbour.
  if (m_nSel >= m_asName.GetSize()) m_nSel = static_cast<int>(m_asName.GetSize() - 1);
  m_listTemplate.SetCurSel(m_nSel);
  m_sText = m_nSel >= 0 ? m_asText[m_nSel] : CString();
  UpdateData(FALSE);
}

void CTextTemplateDlg::OnImport() {
  CFileDialog dlg(TRUE, nullptr, nullptr, kSaveFileFlags, kSampleFilter, this);
  if (dlg.DoModal() != IDOK) return;
  CStringArray asNames, asTexts;
  CString sWhere;
  const TextSampleResult result = ReadTextSampleFile(dlg.GetPathName(), asNames, asTexts, sWhere);
  if (result == TextSampleResult::BadFormat) {
    AfxMessageBox(StrakelString(IDS_UNKNOWN_FORMAT) + "\n" + sWhere);
    return;
  }
  if (result != TextSampleResult::Done) {
    Report(result);
    return;
  }
  m_asName.Copy(asNames);
  m_asText.Copy(asTexts);
  // With the old index kept, OnSelChange inside FillList would write the text still in the box
  // over that of an imported template.
  m_nSel = -1;
  FillList();
}

void CTextTemplateDlg::OnExport() {
  OnSelChange();
  CFileDialog dlg(FALSE, "tsp", nullptr, kSaveFileFlags, kSampleFilter, this);
  if (dlg.DoModal() != IDOK) return;
  Report(WriteTextSampleFile(dlg.GetPathName(), m_asName, m_asText));
}

void CTextTemplateDlg::OnOK() {
  OnSelChange();
  CStrakelDialog::OnOK();
}
