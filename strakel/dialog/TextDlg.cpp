// The text viewer.
#include "TextDlg.h"

#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include "res/StrakelResource.h"

namespace {

// Shows a text in a resizable dialog and saves it to a file the user picks. The caller fills
// m_sText before the dialog runs; data exchange puts it in the box, and saving writes that same
// member through WriteTextFile, which reports its outcome as a message id. The layout is computed
// once at the start and again on each size change.
const char kTextFilter[] = "Text Files(*.txt)|*.txt|All files (*.*)|*.*||";
constexpr int kTextDlgMargin = 10;

}  // namespace

UINT WriteTextFile(const CString& path, const CString& text) {
  COutputText lines;
  lines.TextLines(text);
  BOOL bOpened = FALSE;
  const BOOL bSaved = SaveFileReplacing(path, [&](CFile& file) {
    // Set as soon as the writer is entered, which tells a file that could not be opened from one
    // that failed while being written or replaced.
    bOpened = TRUE;
    file.Write(lines.GetText().data(), static_cast<UINT>(lines.GetText().size()));
    return TRUE;
  });
  if (bSaved) return 0;
  return bOpened ? IDS_FAIL_TO_SAVE_FILE : IDS_FAIL_TO_OPEN_FILE;
}

CTextDlg::CTextDlg(CWnd* pParent) : CStrakelDialog(IDD_TEXT_VIEWER, pParent) {}

void CTextDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TEXT_VIEWER_TEXT, m_sText);
}

BOOL CTextDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  CRect rc;
  GetClientRect(&rc);
  RecalcLayout(rc.Width(), rc.Height());
  return TRUE;
}

void CTextDlg::OnSize(UINT nType, int cx, int cy) {
  CStrakelDialog::OnSize(nType, cx, cy);
  RecalcLayout(cx, cy);
}

void CTextDlg::RecalcLayout(int cx, int cy) {
  CWnd* pSave = GetDlgItem(IDC_TEXT_VIEWER_SAVE_AS);
  CWnd* pClose = GetDlgItem(IDOK);
  CWnd* pText = GetDlgItem(IDC_TEXT_VIEWER_TEXT);
  // WM_SIZE can arrive while the dialog is being created, before its controls exist.
  if (pSave == nullptr || pClose == nullptr || pText == nullptr) return;
  CRect rc;
  pSave->GetWindowRect(&rc);
  const int bw = rc.Width(), bh = rc.Height();
  pSave->MoveWindow(cx - bw - kTextDlgMargin, kTextDlgMargin, bw, bh);
  pClose->MoveWindow(cx - bw - kTextDlgMargin, bh + 15, bw, bh);
  // With cx 400, cy 300 and a button width of 80 the box gets 290 by 280, which leaves 10 pixels
  // at the left, before the buttons and at the right edge.
  pText->MoveWindow(kTextDlgMargin, kTextDlgMargin, cx - bw - 30, cy - 20);
}

BOOL CTextDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_TEXT_VIEWER_SAVE_AS && HIWORD(wParam) == BN_CLICKED) {
    OnButtonSaveAs();
    return TRUE;
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CTextDlg::OnButtonSaveAs() {
  CFileDialog dlg(FALSE, nullptr, nullptr, kSaveFileFlags, kTextFilter, this);
  if (dlg.DoModal() != IDOK) return;
  const CString path = dlg.GetPathName();
  const UINT nFailure = WriteTextFile(path, m_sText);
  if (nFailure != 0) AfxMessageBox(StrakelString(nFailure) + "--" + path);
}
