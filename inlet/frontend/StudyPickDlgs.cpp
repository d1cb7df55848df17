// CRecordKindDlg and CLoadTemplateDlg.
#include "StudyPickDlgs.h"

#include <base/FileFind.h>
#include <ui/ListBox.h>

#include "StudyRecord.h"
#include "res/InletTemplates.h"

// Shows two pick lists, one of study record kinds and one of the template files in a folder, where
// a double click counts as OK. Each fills its list on opening and copies the choice into members
// on OK, so the caller can read it after the dialog has closed.
BEGIN_MESSAGE_MAP(CRecordKindDlg, CDialog)
ON_LBN_DBLCLK(IDC_RECORD_KINDS, OnOK)
END_MESSAGE_MAP()

CRecordKindDlg::CRecordKindDlg() : CDialog(IDD_RECORD_KIND) {}

BOOL CRecordKindDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_RECORD_KINDS));
  // Added in order of kind, as OnOK() takes the list index as the choice.
  for (int nKind = 0; nKind < kStudyKindCount; ++nKind) pList->AddString(StudyKindName(nKind));
  return TRUE;
}

void CRecordKindDlg::OnOK() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_RECORD_KINDS));
  const int nSel = pList->GetCurSel();
  // With nothing selected, OK does nothing and the dialog stays open.
  if (nSel < 0) return;
  m_nChosen = nSel;
  pList->GetText(nSel, m_sChosen);
  CDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CLoadTemplateDlg, CDialog)
ON_LBN_DBLCLK(IDC_TEMPLATE_NAMES, OnOK)
END_MESSAGE_MAP()

CLoadTemplateDlg::CLoadTemplateDlg(const CString& sFolder) : CDialog(IDD_LOAD_TEMPLATE), m_sFolder(sFolder) {}

BOOL CLoadTemplateDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_TEMPLATE_NAMES));
  CFileFind finder;
  BOOL bMore = finder.FindFile(m_sFolder + "/*.atr");
  while (bMore) {
    bMore = finder.FindNextFile();
    if (!finder.IsDirectory()) pList->AddString(finder.GetFileTitle());
  }
  return TRUE;
}

void CLoadTemplateDlg::OnOK() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_TEMPLATE_NAMES));
  const int nSel = pList->GetCurSel();
  if (nSel < 0) return;
  m_nChosen = nSel;
  CString sName;
  pList->GetText(nSel, sName);
  // The list holds titles without the extension, so the path is rebuilt: "round" gives the folder
  // plus "/round.atr".
  m_sChosenPath = m_sFolder + "/" + sName + ".atr";
  CDialog::OnOK();
}
