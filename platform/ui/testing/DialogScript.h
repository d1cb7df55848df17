// Test scripting of dialogs: a prompt-script answer that opens the dialog (its window, controls
// and OnInitDialog) and hands it to the test's actions, which act on the controls as a person
// would (typing, choosing, checking, pressing), each firing the same notifications and
// handlers; the dialog's end result is the answer.
#pragma once

#include <testing/PromptScript.h>
#include <ui/Dialog.h>

#include <functional>
#include <string>

namespace vx::test {

class CDialogDriver {
public:
  explicit CDialogDriver(CDialog* pDialog) : m_pDialog(pDialog) {}

  CDialog* Dialog() const { return m_pDialog; }
  template <class T>
  T* As() const { return dynamic_cast<T*>(m_pDialog); }

  /// The control with that id; fails the test naming it when the dialog has none.
  CWnd* Item(int nId) const;
  /// Replaces an edit's text, as typing does (EN_CHANGE), and leaves it (EN_KILLFOCUS).
  void Type(int nId, const char* text);
  /// Types text into a control key by key as a keyboard does: each character is a key press and
  /// release through the application (capitals and the shifted signs of a US keyboard with
  /// Shift, '\r' is Enter, '\x1b' Escape), so it passes every translation a person's key passes.
  void Keys(int nId, const char* text);
  /// Chooses a combo box or list box item by its text, or a tab by index (CBN_SELCHANGE...).
  void Choose(int nId, const char* text);
  void Choose(int nId, int nIndex);
  /// Clicks a check box until it shows nCheck (BST_CHECKED, BST_UNCHECKED, BST_INDETERMINATE).
  void Check(int nId, int nCheck = BST_CHECKED);
  /// Presses a button (BN_CLICKED); IDOK and IDCANCEL reach OnOK and OnCancel this way.
  void Press(int nId);
  /// Presses a button that the dialog is to refuse with one message box, the focus moved to
  /// the button first as a click does; answers the box with OK and returns its text.
  std::string PressRefused(int nId);
  /// The visible text of a control.
  CString Text(int nId) const;
  /// The control of the dialog's window that has the keyboard focus, or gets it when the window
  /// is shown (a scripted dialog is never shown); null when none was given it.
  CWnd* Focused() const;
  /// TRUE once the dialog has ended.
  BOOL Ended() const { return m_pDialog->IsModalEnded(); }

private:
  CDialog* m_pDialog;
};

/// An answer for CPromptScript::ExpectDialog that runs `actions` on the open dialog. A dialog
/// the actions leave open fails the test and is cancelled; a dialog that cannot be made fails
/// the test with the reason (missing template, unknown control...).
CPromptScript::DialogAnswer DriveDialog(std::function<void(CDialogDriver&)> actions);

}  // namespace vx::test
