// CPropertyPage: one page of a property sheet, a child dialog from its own template.
#pragma once

#include <ui/Dialog.h>

#include "platform_uiExport.h"

class CPropertySheet;

class PLATFORM_UI_API CPropertyPage : public CDialog {
public:
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

  /// The page becomes the visible one; FALSE keeps it from showing.
  virtual BOOL OnSetActive();
  /// The page is left (another tab, OK, Apply); the base reads and checks its data, and FALSE
  /// keeps the person on the page.
  virtual BOOL OnKillActive();
  /// Apply or OK: the base calls OnOK and answers TRUE; FALSE keeps the sheet open.
  virtual BOOL OnApply();
  virtual BOOL OnQueryCancel();
  void OnOK() override;
  void OnCancel() override;
  /// Marks the page changed, which enables the sheet's Apply button.
  void SetModified(BOOL bChanged = TRUE);
  BOOL IsModified() const { return m_bModified; }
  CString GetTitle() const { return m_sTitle; }
  CPropertySheet* GetSheet() const { return m_pSheet; }

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

  /// Makes the page's window inside the sheet.
  BOOL CreatePage(CPropertySheet* pSheet, const CRect& rcPage);

protected:
  BOOL CreateFromTemplate(const vx::DialogTemplate& tmpl, CWnd* pParentWnd, BOOL bModal) override;

private:
  UINT m_nIDCaption;
  CString m_sTitle;
  BOOL m_bModified = FALSE;
  CPropertySheet* m_pSheet = nullptr;
  CRect m_rcPage;
};
