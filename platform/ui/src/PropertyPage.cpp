// CPropertyPage: a child dialog inside its sheet.
#include <ui/PropertyPage.h>
#include <ui/PropertySheet.h>

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), m_nIDCaption(nIDCaption) {}

BOOL CPropertyPage::OnSetActive() { return TRUE; }
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
void CPropertyPage::OnOK() { m_bModified = FALSE; }
void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::SetModified(BOOL bChanged) {
  m_bModified = bChanged;
  if (m_pSheet != nullptr) m_pSheet->UpdateApply();
}

BOOL CPropertyPage::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  // OK and Cancel pressed inside a page (the Enter and Escape keys) belong to the sheet.
  if (nCode == CN_COMMAND && pExtra == nullptr && (nID == IDOK || nID == IDCANCEL) && m_pSheet != nullptr &&
      GetDlgItem(static_cast<int>(nID)) == nullptr) {
    m_pSheet->SendMessage(WM_COMMAND, nID);
    return TRUE;
  }
  return CDialog::OnCmdMsg(nID, nCode, pExtra);
}

BOOL CPropertyPage::CreatePage(CPropertySheet* pSheet, const CRect& rcPage) {
  m_pSheet = pSheet;
  m_rcPage = rcPage;
  vx::DialogTemplate tmpl;
  if (!LoadTemplate(tmpl)) return FALSE;
  m_sTitle = tmpl.sCaption;
  if (m_nIDCaption != 0) m_sTitle.LoadString(m_nIDCaption);
  return CreateFromTemplate(tmpl, pSheet, FALSE);
}

BOOL CPropertyPage::CreateFromTemplate(const vx::DialogTemplate& tmpl, CWnd* pParentWnd, BOOL bModal) {
  // A page is a child of its sheet whatever its template's frame says.
  vx::DialogTemplate child = tmpl;
  child.dwStyle = (tmpl.dwStyle & ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME |
                                                      WS_VISIBLE)) | WS_CHILD;
  if (!CDialog::CreateFromTemplate(child, pParentWnd, bModal)) return FALSE;
  MoveWindow(m_rcPage.left, m_rcPage.top, m_rcPage.Width(), m_rcPage.Height());
  return TRUE;
}
