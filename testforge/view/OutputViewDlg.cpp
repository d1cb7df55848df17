// The viewer document output dialog.
#include "OutputViewDlg.h"

#include <base/Path.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include "res/TestforgeResource.h"

// Runs the modal dialog that collects the layers, texts and path for a viewer document.
// OnInitDialog lists the layers unticked, the data exchange moves the other fields between
// controls and members, and OnOK stores the ticks in m_layerFlags before it closes the dialog. The
// caller sets m_pLayerList first; without it the list is empty and OnOK, which needs a tick, does
// not close.
COutputViewDlg::COutputViewDlg() : CDialog(IDD_OUTPUT_VIEW) {}

BOOL COutputViewDlg::OnInitDialog() {
  // The base call runs the data exchange that attaches the buttons and the list box, so it has to
  // come before they are used.
  CDialog::OnInitDialog();
  SetButtonImageAndTip(m_btnAllOn, IDB_TESTFORGE_ALL_ON, TestforgeString(IDS_TESTFORGE_ALL_ON), &TestforgeResources());
  SetButtonImageAndTip(m_btnAllOff, IDB_TESTFORGE_ALL_OFF, TestforgeString(IDS_TESTFORGE_ALL_OFF),
                       &TestforgeResources());
  m_layers.SetCheckStyle(BS_AUTOCHECKBOX);
  const int nCount = m_pLayerList != nullptr ? m_pLayerList->GetLayerCount() : 0;
  for (int i = 0; i < nCount; ++i) {
    CString sName;
    m_pLayerList->GetLayer(i)->GetName(&sName);
    m_layers.SetCheck(m_layers.AddString(sName), BST_UNCHECKED);
  }
  return TRUE;
}

void COutputViewDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_VIEW_ALL_OFF, m_btnAllOff);
  DDX_Control(pDX, IDC_VIEW_ALL_ON, m_btnAllOn);
  DDX_Control(pDX, IDC_VIEW_LAYERS, m_layers);
  DDX_Check(pDX, IDC_VIEW_OUTPUT_LINE, m_bOutputLine);
  DDX_Text(pDX, IDC_VIEW_CORP_NAME, m_sCorpName);
  DDX_Text(pDX, IDC_VIEW_PASSWORD, m_sPassword);
  DDX_Text(pDX, IDC_VIEW_WORK_NO, m_sWorkNo);
  DDX_Text(pDX, IDC_VIEW_DESCRIPTION, m_sDescription);
  DDX_Text(pDX, IDC_VIEW_PATH, m_sPath);
}

BOOL COutputViewDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_VIEW_ALL_ON: CheckAll(BST_CHECKED); return TRUE;
    case IDC_VIEW_ALL_OFF: CheckAll(BST_UNCHECKED); return TRUE;
    case IDC_VIEW_BROWSE: OnBrowse(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void COutputViewDlg::CheckAll(int nCheck) {
  for (int i = 0; i < m_layers.GetCount(); ++i) m_layers.SetCheck(i, nCheck);
}

void COutputViewDlg::OnBrowse() {
  const CString sFilter = TestforgeString(IDS_TESTFORGE_VIEW_FILTER);
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, sFilter, this);
  if (dlg.DoModal() != IDOK) return;
  // The user's edits in the other fields are fetched first; otherwise the UpdateData(FALSE) below
  // would put the old member values back over them.
  UpdateData(TRUE);
  m_sPath = dlg.GetPathName();
  UpdateData(FALSE);
  m_sBrowsedPath = m_sPath;
  m_bBrowsed = TRUE;
}

BOOL COutputViewDlg::MayOverwrite() {
  if (m_bBrowsed && m_sPath == m_sBrowsedPath) return TRUE;
  // An empty path passes without a question, so the caller can receive IDOK with no path set.
  if (m_sPath.IsEmpty() || !PathFileExists(m_sPath)) return TRUE;
  CString sAsk = TestforgeString(IDS_TESTFORGE_FILE_EXISTS) + "--" + m_sPath;
  return AfxMessageBox(sAsk, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void COutputViewDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int nCount = m_layers.GetCount();
  m_layerFlags.SetSize(nCount);
  BOOL bAny = FALSE;
  for (int i = 0; i < nCount; ++i) {
    const bool bTicked = m_layers.GetCheck(i) == BST_CHECKED;
    m_layerFlags[i] = bTicked ? 1 : 0;
    bAny |= bTicked;
  }
  // The flags are already filled when this refuses, so they count only after IDOK. With no layer
  // ticked the overwrite question is not asked.
  if (!bAny || !MayOverwrite()) return;
  EndDialog(IDOK);
}
