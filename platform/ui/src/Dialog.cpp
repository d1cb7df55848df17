// CDialog: windows and controls from templates, the modal run through the prompt service, the
// dialog keys and data exchange.
#include <ui/Dialog.h>

#include <base/ResourceScope.h>
#include <ui/Accelerator.h>
#include <ui/BCGPFrameWnd.h>
#include <ui/BCGPMenuBar.h>
#include <ui/Button.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>
#include <ui/Edit.h>
#include <ui/ListBox.h>
#include <ui/ListCtrl.h>
#include <ui/ProgressCtrl.h>
#include <ui/RichEditCtrl.h>
#include <ui/ScrollBar.h>
#include <ui/SliderCtrl.h>
#include <ui/SpinButtonCtrl.h>
#include <ui/Static.h>
#include <ui/TabCtrl.h>
#include <ui/TreeCtrl.h>
#include <ui/WinApp.h>

#include "Peer.h"
#include "UiThread.h"

#include <QDialog>

#include <cstdio>
#include <optional>

namespace {

std::unique_ptr<CWnd> MakeControlObject(const CString& cls) {
  if (cls.CompareNoCase("Button") == 0) return std::make_unique<CButton>();
  if (cls.CompareNoCase("Edit") == 0) return std::make_unique<CEdit>();
  if (cls.CompareNoCase("Static") == 0) return std::make_unique<CStatic>();
  if (cls.CompareNoCase("ComboBox") == 0) return std::make_unique<CComboBox>();
  if (cls.CompareNoCase("ListBox") == 0) return std::make_unique<CListBox>();
  if (cls.CompareNoCase("ScrollBar") == 0) return std::make_unique<CScrollBar>();
  if (cls.CompareNoCase("SysListView32") == 0) return std::make_unique<CListCtrl>();
  if (cls.CompareNoCase("SysTreeView32") == 0) return std::make_unique<CTreeCtrl>();
  if (cls.CompareNoCase("SysTabControl32") == 0) return std::make_unique<CTabCtrl>();
  if (cls.CompareNoCase("msctls_updown32") == 0) return std::make_unique<CSpinButtonCtrl>();
  if (cls.CompareNoCase("msctls_progress32") == 0) return std::make_unique<CProgressCtrl>();
  if (cls.CompareNoCase("msctls_trackbar32") == 0) return std::make_unique<CSliderCtrl>();
  if (cls.Left(8).CompareNoCase("RichEdit") == 0) return std::make_unique<CRichEditCtrl>();
  return std::make_unique<CWnd>();
}

// The module and language of the thread that asked for the dialog, for the dialog's run.
class CRequestContext {
public:
  explicit CRequestContext(const vx::DialogPrompt& prompt) : m_lcid(GetThreadLocale()) {
    if (prompt.pModule != nullptr) m_scope.emplace(*prompt.pModule);
    SetThreadLocale(prompt.lcid);
  }
  ~CRequestContext() { SetThreadLocale(m_lcid); }

private:
  LCID m_lcid;
  std::optional<CResourceScope> m_scope;
};

// The dialog manager's part: a key message for the dialog or a control inside it goes to that
// control at once (it types the key; Tab, Enter, Escape and mnemonics act in the dialog), and
// nothing else may translate it.
BOOL IsDialogKey(CWnd* pDialog, MSG* pMsg) {
  const UINT m = pMsg->message;
  if (m != WM_KEYDOWN && m != WM_KEYUP && m != WM_SYSKEYDOWN && m != WM_SYSKEYUP && m != WM_CHAR) return FALSE;
  CWnd* pTarget = CWnd::FromHandlePermanent(pMsg->hwnd);
  if (pTarget == nullptr || (pTarget != pDialog && !pDialog->IsChild(pTarget))) return FALSE;
  ::DispatchMessage(pMsg);
  return TRUE;
}

// Alt with the letter of a menu of the main window opens that menu from a tool window's field
// too, as it does from the main window; a dialog's own mnemonics have taken their keys before.
BOOL OpensMainMenu(const CWnd* pDialog, const MSG* pMsg) {
  if (pMsg->message != WM_SYSKEYDOWN) return FALSE;
  auto* pFrame = dynamic_cast<CBCGPFrameWnd*>(AfxGetMainWnd());
  if (pFrame == nullptr || pFrame == pDialog || !pFrame->IsWindowEnabled()) return FALSE;
  CWnd* pTarget = CWnd::FromHandlePermanent(pMsg->hwnd);
  if (pTarget == nullptr || (pTarget != pDialog && !pDialog->IsChild(pTarget))) return FALSE;
  CBCGPMenuBar* pBar = pFrame->GetMenuBar();
  return pBar != nullptr && pBar->IsVisible() && pBar->ShowPopupOfKey(static_cast<UINT>(pMsg->wParam));
}

}  // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
  if (m_hWnd != nullptr)
    DestroyWindow();
}

BOOL CDialog::CreateFromTemplate(const vx::DialogTemplate& tmpl, CWnd* pParentWnd, BOOL bModal) {
  const bool child = (tmpl.dwStyle & WS_CHILD) != 0;
  CRect rc = vx::DialogUnitsToPixels(tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
  const DWORD style = tmpl.dwStyle & ~static_cast<DWORD>(WS_VISIBLE);
  m_items.clear();
  m_bModal = bModal;
  m_bEnded = FALSE;
  m_nModalResult = -1;
  if (!CWnd::CreateEx(tmpl.dwExStyle, "#32770", tmpl.sCaption, style, rc, pParentWnd, 0)) {
    m_sCreateError.Format("dialog %u: the window could not be created", m_nIDTemplate);
    return FALSE;
  }
  for (const vx::DialogItemTemplate& item : tmpl.items) {
    std::unique_ptr<CWnd> pCtl = MakeControlObject(item.sClass);
    const CRect rcItem = vx::DialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
    if (!pCtl->CreateEx(item.dwExStyle, item.sClass, item.sText, item.dwStyle | WS_CHILD, rcItem, this,
                        static_cast<UINT>(item.nId))) {
      m_sCreateError.Format("dialog %u: control %d of class \"%s\" could not be created", m_nIDTemplate, item.nId,
                            item.sClass.GetString());
      DestroyWindow();
      return FALSE;
    }
    // A control the template leaves hidden stays hidden when the dialog is shown.
    if ((item.dwStyle & WS_VISIBLE) == 0) pCtl->ShowWindow(SW_HIDE);
    if (item.sClass.CompareNoCase("Button") == 0 && (item.dwStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      m_nDefId = static_cast<UINT>(item.nId);
    m_items.push_back(std::move(pCtl));
  }
  const bool sizable = !child && (tmpl.dwStyle & WS_THICKFRAME) != 0;
  if (QWidget* w = vx::ui::Peer(this)) {
    // A dialog without a sizing frame keeps its template size; one with it has a size grip.
    if (!child && !sizable)
      w->setFixedSize(w->size());
    if (auto* d = qobject_cast<QDialog*>(w)) {
      d->setModal(bModal);
      d->setSizeGripEnabled(sizable);
    }
  }
  if (!child && (bModal || (tmpl.dwStyle & DS_CENTER) != 0))
    CenterWindow();
  // OnInitDialog answers TRUE when it leaves the focus to the dialog: the first control a person
  // can tab to takes it, so what is typed at once goes into the first field. A child dialog
  // (a property page) leaves the focus to the window it sits in.
  if (SendMessage(WM_INITDIALOG) != 0 && !child && m_hWnd != nullptr)
    GotoDlgCtrl(GetNextDlgTabItem(nullptr, FALSE));
  // Its limits often depend on what OnInitDialog found (the template size, a list's content).
  if (sizable && m_hWnd != nullptr)
    vx::ui::ApplyTrackSize(this);
  if (!bModal && m_hWnd != nullptr && (tmpl.dwStyle & WS_VISIBLE) != 0)
    ShowWindow(SW_SHOW);
  return m_hWnd != nullptr;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  VX_UI_THREAD(Create(nIDTemplate, pParentWnd));
  m_nIDTemplate = nIDTemplate;
  m_pParentWnd = pParentWnd;
  vx::DialogTemplate tmpl;
  if (!vx::LoadDialogTemplate(nIDTemplate, tmpl, m_sCreateError)) {
    std::fprintf(stderr, "platform_ui: %s\n", m_sCreateError.GetString());
    return FALSE;
  }
  return CreateFromTemplate(tmpl, pParentWnd, FALSE);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  return IS_INTRESOURCE(lpszTemplateName) ? Create(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName)), pParentWnd)
                                          : FALSE;
}

INT_PTR CDialog::DoModal() {
  // The request is built here, so the dialog reads this thread's resources and language.
  vx::DialogPrompt prompt;
  prompt.pDialog = this;
  prompt.nTemplateId = m_nIDTemplate;
  vx::DialogTemplate tmpl;
  if (m_nIDTemplate != 0) {
    if (!vx::LoadDialogTemplate(m_nIDTemplate, tmpl, m_sCreateError)) {
      std::fprintf(stderr, "platform_ui: %s\n", m_sCreateError.GetString());
      return -1;
    }
    prompt.sCaption = tmpl.sCaption;
  }
  return vx::ui::CallOnUi([&] {
    CRequestContext context(prompt);
    return vx::GetPromptService().DoModal(prompt);
  });
}

BOOL CDialog::LoadTemplate(vx::DialogTemplate& tmpl) {
  if (vx::LoadDialogTemplate(m_nIDTemplate, tmpl, m_sCreateError))
    return TRUE;
  std::fprintf(stderr, "platform_ui: %s\n", m_sCreateError.GetString());
  return FALSE;
}

BOOL CDialog::BeginModal(const vx::DialogPrompt& prompt) {
  VX_UI_THREAD(BeginModal(prompt));
  CRequestContext context(prompt);
  vx::DialogTemplate tmpl;
  if (!LoadTemplate(tmpl))
    return FALSE;
  CWnd* pParent = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
  return CreateFromTemplate(tmpl, pParent, TRUE);
}

INT_PTR CDialog::RunModalLoop() {
  VX_UI_THREAD(RunModalLoop());
  auto* d = qobject_cast<QDialog*>(vx::ui::Peer(this));
  if (d == nullptr)
    return m_nModalResult;
  while (!m_bEnded && m_hWnd != nullptr)
    d->exec();
  return m_nModalResult;
}

INT_PTR CDialog::EndModal() {
  VX_UI_THREAD(EndModal());
  if (m_hWnd != nullptr)
    DestroyWindow();
  return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
  VX_UI_THREAD(EndDialog(nResult));
  m_nModalResult = nResult;
  m_bEnded = TRUE;
  QWidget* w = vx::ui::Peer(this);
  if (auto* d = qobject_cast<QDialog*>(w); d != nullptr && m_bModal)
    d->done(nResult);
  else if (w != nullptr)
    w->hide();
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnClose() { SendMessage(WM_COMMAND, IDCANCEL); }

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  VX_UI_THREAD(UpdateData(bSaveAndValidate));
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl == nullptr)
    return;
  pWndCtrl->SetFocus();
  if (pWndCtrl->Impl().sClass.CompareNoCase("Edit") == 0)
    pWndCtrl->SendMessage(EM_SETSEL, 0, -1);
}

void CDialog::NextDlgCtrl() const {
  if (CWnd* p = GetNextDlgTabItem(CWnd::GetFocus(), FALSE)) const_cast<CDialog*>(this)->GotoDlgCtrl(p);
}

void CDialog::PrevDlgCtrl() const {
  if (CWnd* p = GetNextDlgTabItem(CWnd::GetFocus(), TRUE)) const_cast<CDialog*>(this)->GotoDlgCtrl(p);
}

void CDialog::SetDefID(UINT nID) {
  VX_UI_THREAD(SetDefID(nID));
  if (CWnd* pOld = GetDlgItem(static_cast<int>(m_nDefId)))
    if (pOld->Impl().sClass.CompareNoCase("Button") == 0) static_cast<CButton*>(pOld)->SetButtonStyle(BS_PUSHBUTTON);
  m_nDefId = nID;
  if (CWnd* pNew = GetDlgItem(static_cast<int>(nID)))
    if (pNew->Impl().sClass.CompareNoCase("Button") == 0) static_cast<CButton*>(pNew)->SetButtonStyle(BS_DEFPUSHBUTTON);
}

DWORD CDialog::GetDefID() const { return MAKELONG(static_cast<WORD>(m_nDefId), 0x534B /* DC_HASDEFID */); }

void CDialog::MapDialogRect(LPRECT lpRect) const {
  *lpRect = vx::DialogUnitsToPixels(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra))
    return TRUE;
  if (nCode != CN_COMMAND || pExtra != nullptr)
    return FALSE;
  if (nID == IDOK) { OnOK(); return TRUE; }
  if (nID == IDCANCEL) { OnCancel(); return TRUE; }
  return FALSE;
}

// A dialog window keeps its keys, as the desktop's dialog manager does: its controls, tab order,
// mnemonics and default and cancel buttons take them, and no accelerator of the frame it belongs
// to sees them (typing a shortcut letter into a field types the letter), except that a modeless
// one lets Alt open the main window's menus. A child dialog, such as
// a property page, leaves them to the dialog it sits in.
BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  if ((GetStyle() & WS_CHILD) != 0) return FALSE;
  if (!m_bModal && OpensMainMenu(this, pMsg)) return TRUE;
  return IsDialogKey(this, pMsg);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG)
    return OnInitDialog();
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
    SendMessage(WM_COMMAND, IDCANCEL);
    return 0;
  }
  // The dialog acted on the key press of Enter or Escape; the character the same press types
  // would press the default button a second time.
  if (message == WM_CHAR && (wParam == '\r' || wParam == 0x1B))
    return 0;
  if (message == WM_KEYDOWN && wParam == VK_RETURN) {
    CWnd* pDef = GetDlgItem(static_cast<int>(m_nDefId));
    if (pDef == nullptr || pDef->IsWindowEnabled())
      SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_nDefId), BN_CLICKED),
                  reinterpret_cast<LPARAM>(pDef != nullptr ? pDef->m_hWnd : nullptr));
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
