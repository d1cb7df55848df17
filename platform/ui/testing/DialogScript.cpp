// The dialog driver of the test scripts.
#include "DialogScript.h"

#include <ui/Button.h>
#include <ui/ComboBox.h>
#include <ui/ListBox.h>
#include <ui/TabCtrl.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstring>

namespace vx::test {

// Runs a dialog under a test's actions: DriveDialog opens it with BeginModal, hands a
// CDialogDriver to the actions and returns what EndModal gives. The driver's methods find their
// control through Item, which records a test failure and returns null for an unknown id, so
// callers check for null and the script goes on. Keys sends Qt events to the control's widget,
// while Choose, Check and Press use the control classes' own Choose and Click.
CWnd* CDialogDriver::Item(int nId) const {
  CWnd* p = m_pDialog->GetDlgItem(nId);
  if (p == nullptr)
    ADD_FAILURE() << "dialog " << m_pDialog->GetTemplateId() << " has no control " << nId;
  return p;
}

namespace {
bool IsClass(CWnd* p, const char* cls) {
  char name[64] = {};
  ::GetClassName(p->m_hWnd, name, sizeof(name));
  return CString(name).CompareNoCase(cls) == 0;
}
}  // namespace

void CDialogDriver::Type(int nId, const char* text) {
  CWnd* p = Item(nId);
  if (p == nullptr) return;
  p->SetFocus();
  p->SetWindowText(text);
  // The control loses the focus only if there is a next tab item to take it.
  if (CWnd* pNext = m_pDialog->GetNextDlgTabItem(p)) pNext->SetFocus();
}

namespace {

// The Qt key and modifiers of a character on a US keyboard.
std::pair<int, Qt::KeyboardModifiers> KeyOfChar(char ch) {
  if (ch == '\r') return {Qt::Key_Return, Qt::NoModifier};
  if (ch == '\x1b') return {Qt::Key_Escape, Qt::NoModifier};
  // Both cases of a letter share one Qt key and differ by Shift: 'C' gives Qt::Key_A + 2 with
  // ShiftModifier.
  if (ch >= 'a' && ch <= 'z') return {Qt::Key_A + (ch - 'a'), Qt::NoModifier};
  if (ch >= 'A' && ch <= 'Z') return {Qt::Key_A + (ch - 'A'), Qt::ShiftModifier};
  // Qt names the other printable keys by their character.
  const bool bShifted = std::strchr("~!@#$%^&*()_+{}|:\"<>?", ch) != nullptr;
  // The cast keeps a character above 127 from becoming a negative key where char is signed.
  return {static_cast<unsigned char>(ch), bShifted ? Qt::ShiftModifier : Qt::NoModifier};
}

}  // namespace

void CDialogDriver::Keys(int nId, const char* text) {
  CWnd* p = Item(nId);
  if (p == nullptr) return;
  p->SetFocus();
  // The handle is the widget's address; this pointer must not be used once a key has ended the
  // dialog.
  auto* w = reinterpret_cast<QWidget*>(p->m_hWnd);
  for (const char* c = text; *c != '\0'; ++c) {
    const auto [key, mods] = KeyOfChar(*c);
    const QString typed = *c == '\x1b' ? QString(QChar(0x1B)) : QString(QChar(*c));
    QKeyEvent press(QEvent::KeyPress, key, mods, typed);
    QApplication::sendEvent(w, &press);
    // The key may have ended the dialog and taken its controls with it.
    if (Ended()) return;
    QKeyEvent release(QEvent::KeyRelease, key, mods, typed);
    QApplication::sendEvent(w, &release);
  }
}

void CDialogDriver::Choose(int nId, const char* text) {
  CWnd* p = Item(nId);
  if (p == nullptr) return;
  if (IsClass(p, "ComboBox")) {
    auto* c = static_cast<CComboBox*>(p);
    // Starting at -1 searches the list from its first item.
    const int i = c->FindStringExact(-1, text);
    if (i < 0) { ADD_FAILURE() << "combo box " << nId << " has no item \"" << text << "\""; return; }
    c->Choose(i);
  } else if (IsClass(p, "ListBox")) {
    auto* l = static_cast<CListBox*>(p);
    const int i = l->FindStringExact(-1, text);
    if (i < 0) { ADD_FAILURE() << "list box " << nId << " has no item \"" << text << "\""; return; }
    l->Choose(i);
  } else {
    ADD_FAILURE() << "control " << nId << " is not a combo box or list box";
  }
}

void CDialogDriver::Choose(int nId, int nIndex) {
  CWnd* p = Item(nId);
  if (p == nullptr) return;
  if (IsClass(p, "ComboBox")) static_cast<CComboBox*>(p)->Choose(nIndex);
  else if (IsClass(p, "ListBox")) static_cast<CListBox*>(p)->Choose(nIndex);
  else if (IsClass(p, "SysTabControl32")) static_cast<CTabCtrl*>(p)->Choose(nIndex);
  else ADD_FAILURE() << "control " << nId << " has no items to choose";
}

void CDialogDriver::Check(int nId, int nCheck) {
  auto* b = static_cast<CButton*>(Item(nId));
  if (b == nullptr) return;
  // The state is read before each click, so a button already at nCheck is not clicked. The limit
  // of three ends the loop for a state the button never takes, such as BST_INDETERMINATE on a
  // two-state box.
  for (int i = 0; i < 3 && b->GetCheck() != nCheck; ++i) b->Click();
  if (b->GetCheck() != nCheck) ADD_FAILURE() << "button " << nId << " does not reach state " << nCheck;
}

void CDialogDriver::Press(int nId) {
  CWnd* p = Item(nId);
  if (p == nullptr) return;
  if (!p->IsWindowEnabled()) { ADD_FAILURE() << "button " << nId << " is disabled"; return; }
  static_cast<CButton*>(p)->Click();
}

std::string CDialogDriver::PressRefused(int nId) {
  std::string sShown;
  bool bShown = false;
  // Set up before the press, because the message has to be answered while Press runs: bShown is
  // read right after it, and the lambda writes to locals of this call.
  Prompts().ExpectMessage([&](const MessagePrompt& m) {
    sShown = m.sText.GetString();
    bShown = true;
    return IDOK;
  });
  if (CWnd* p = Item(nId)) p->SetFocus();
  Press(nId);
  if (!bShown) ADD_FAILURE() << "button " << nId << " was not refused with a message";
  return sShown;
}

CString CDialogDriver::Text(int nId) const {
  CString s;
  if (CWnd* p = Item(nId)) p->GetWindowText(s);
  return s;
}

CWnd* CDialogDriver::Focused() const {
  auto* pWidget = reinterpret_cast<QWidget*>(m_pDialog->m_hWnd);
  // An editable combo box hands its focus to its inner line edit, which is no window of its own.
  for (QWidget* w = pWidget != nullptr ? pWidget->window()->focusWidget() : nullptr; w != nullptr;
       w = w->parentWidget()) {
    // Climbs from the innermost focus widget to the first one with a window object.
    if (CWnd* pWnd = CWnd::FromHandlePermanent(reinterpret_cast<HWND>(w))) return pWnd;
  }
  return nullptr;
}

// The actions are captured by copy, so the answer can run after this call has returned.
CPromptScript::DialogAnswer DriveDialog(std::function<void(CDialogDriver&)> actions) {
  return [actions](const DialogPrompt& prompt) -> INT_PTR {
    auto* pDialog = static_cast<CDialog*>(prompt.pDialog);
    if (!pDialog->BeginModal(prompt)) {
      ADD_FAILURE() << "dialog " << prompt.nTemplateId << " could not be opened: " << pDialog->GetCreateError().GetString();
      return -1;
    }
    CDialogDriver driver(pDialog);
    actions(driver);
    // A dialog still open here is ended with IDCANCEL, so EndModal follows an end in either case.
    if (!pDialog->IsModalEnded()) {
      ADD_FAILURE() << "dialog " << prompt.nTemplateId << " (\"" << prompt.sCaption.GetString() << "\") was left open by the script";
      pDialog->EndDialog(IDCANCEL);
    }
    return pDialog->EndModal();
  };
}

}  // namespace vx::test
