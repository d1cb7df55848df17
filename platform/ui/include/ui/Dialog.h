// CDialog: dialogs built from the owning library's templates, modal (DoModal, from any thread:
// off the user-interface thread it runs there while the caller waits) and modeless (Create).
#pragma once

#include <base/Prompt.h>
#include <ui/DialogTemplate.h>
#include <ui/Wnd.h>

#include "platform_uiExport.h"

class CDataExchange;

class PLATFORM_UI_API CDialog : public CWnd {
public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  /// Shows the dialog through the prompt service and returns how it ended (IDOK, IDCANCEL,
  /// what EndDialog was given), or -1 when it could not be made (see GetCreateError).
  virtual INT_PTR DoModal();
  /// Creates the dialog modeless; show it with ShowWindow unless the template is WS_VISIBLE.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* pDX);

  void GotoDlgCtrl(CWnd* pWndCtrl);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void SetDefID(UINT nID);
  DWORD GetDefID() const;
  void MapDialogRect(LPRECT lpRect) const;
  UINT GetTemplateId() const { return m_nIDTemplate; }

  /// What went wrong when the dialog could not be made (missing or bad template).
  const CString& GetCreateError() const { return m_sCreateError; }

  // The modal run, in steps, for the prompt service implementations: make the window from the
  // template in the request's resources and language and run OnInitDialog; then either a
  // person (RunModalLoop) or a test script acts until EndDialog; EndModal destroys the window
  // and returns the result.
  virtual BOOL BeginModal(const vx::DialogPrompt& prompt);
  INT_PTR RunModalLoop();
  BOOL IsModalEnded() const { return m_bEnded; }
  INT_PTR EndModal();

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
  void OnClose() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// Makes the window and its controls from a parsed template.
  virtual BOOL CreateFromTemplate(const vx::DialogTemplate& tmpl, CWnd* pParentWnd, BOOL bModal);
  /// Loads the dialog's template in the current resources and language; FALSE with
  /// GetCreateError set when it is missing or malformed.
  BOOL LoadTemplate(vx::DialogTemplate& tmpl);
  void SetCreateError(const CString& sError) { m_sCreateError = sError; }

  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

private:
  std::vector<std::unique_ptr<CWnd>> m_items;  // the control objects made from the template
  CString m_sCreateError;
  INT_PTR m_nModalResult = -1;
  BOOL m_bEnded = FALSE;
  BOOL m_bModal = FALSE;
  UINT m_nDefId = IDOK;
};

// The standard modal dialog prompt implementations of programs: message boxes, file dialogs,
// the folder and colour pickers, context menus and modal dialogs on Qt, from any thread.
PLATFORM_UI_API void AfxInstallQtPrompts();
