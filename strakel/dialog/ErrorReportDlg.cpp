// The error report of an import.
#include "ErrorReportDlg.h"

#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <strakel/GraphicTool.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include "res/StrakelResource.h"

namespace {
// Copies the caller's messages into a list box, cut to MAX_LINE, and from then on works from the
// list. Saving reads the lines back from the control, so the file holds the cut text. OnSize does
// the layout, called directly by OnInitDialog at the start and by the framework when the window is
// resized.
const char kReportFilter[] = "Text Files(*.txt)|*.txt|All files (*.*)|*.*||";
constexpr int kMargin = 10;
// The list leaves this much of the client area's height to the buttons.
constexpr int kButtonBand = 60;
}  // namespace

CErrorReportDlg::CErrorReportDlg(const CStringArray* pMessages, CWnd* pParent)
    : CStrakelDialog(IDD_ERROR_REPORT, pParent), m_pMessages(pMessages) {}

void CErrorReportDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ERROR_REPORT_LIST, m_listMessages);
}

BOOL CErrorReportDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  // A list box does not work out its own scroll width, so without this the ends of long lines
  // could not be scrolled into view.
  m_listMessages.SetHorizontalExtent(LIST_EXTENT);
  // A null message array is accepted and gives an empty list.
  for (INT_PTR i = 0; m_pMessages != nullptr && i < m_pMessages->GetSize(); ++i) {
    m_listMessages.AddString((*m_pMessages)[i].Left(MAX_LINE));
  }
  CRect rcClient;
  GetClientRect(&rcClient);
  // A size message that came before the list was bound was turned away by the guard in OnSize, so
  // the first layout is done by hand.
  OnSize(0, rcClient.Width(), rcClient.Height());
  return TRUE;
}

BOOL CErrorReportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_ERROR_REPORT_SAVE && HIWORD(wParam) == BN_CLICKED) {
    OnSaveAs();
    return TRUE;
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CErrorReportDlg::OnSize(UINT nType, int cx, int cy) {
  CStrakelDialog::OnSize(nType, cx, cy);
  CWnd* pClose = GetDlgItem(IDCANCEL);
  if (m_listMessages.GetSafeHwnd() == nullptr || pClose == nullptr) return;
  // With a client height of 300 the list is 240 high, from 10 to 250, and the buttons end at 290.
  m_listMessages.MoveWindow(kMargin, kMargin, cx - 2 * kMargin, cy - kButtonBand);
  CRect rcClose;
  pClose->GetWindowRect(&rcClose);
  const int nMiddle = cx / 2;
  const int nBottom = cy - kMargin;
  PlaceButton(IDCANCEL, nMiddle - kMargin - rcClose.Width(), nBottom);
  CWnd* pSave = GetDlgItem(IDC_ERROR_REPORT_SAVE);
  if (pSave == nullptr) return;
  CRect rcSave;
  pSave->GetWindowRect(&rcSave);
  // The centre an equally wide button would have, kMargin right of the middle. With cx 400 and
  // Close 80 wide, Close spans 110 to 190 and the centre is 250; a Save button 100 wide then spans
  // 200 to 300.
  const int nSaveCentre = nMiddle + rcClose.Width() / 2 + kMargin;
  PlaceButton(IDC_ERROR_REPORT_SAVE, nSaveCentre - rcSave.Width() / 2, nBottom);
}

// Moves a button without resizing it. The screen rectangle serves for width and height alone, so
// it needs no conversion to client coordinates. The button must exist, which OnSize checks before
// both calls.
void CErrorReportDlg::PlaceButton(int nId, int nLeft, int nBottom) {
  CWnd* pButton = GetDlgItem(nId);
  CRect rc;
  pButton->GetWindowRect(&rc);
  pButton->MoveWindow(nLeft, nBottom - rc.Height(), rc.Width(), rc.Height());
}

void CErrorReportDlg::OnSaveAs() {
  CFileDialog dlg(FALSE, "txt", nullptr, kSaveFileFlags, kReportFilter, this);
  // The question about the path is asked only after a file was chosen; a refusal ends the save
  // without a message.
  if (dlg.DoModal() != IDOK || !IGraphicTool::AskCanSave(dlg.GetPathName())) return;
  const CString sPath = dlg.GetPathName();
  if (!SaveLines(sPath)) AfxMessageBox(StrakelString(IDS_FAIL_TO_OPEN_FILE) + "\n" + sPath);
}

BOOL CErrorReportDlg::SaveLines(const CString& sPath) {
  COutputText text;
  for (int i = 0; i < m_listMessages.GetCount(); ++i) {
    CString sLine;
    m_listMessages.GetText(i, sLine);
    text.Text(sLine + "\n");
  }
  return SaveFileReplacing(sPath, text);
}
