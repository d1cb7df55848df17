// The key event that is being offered to PreTranslateMessage on the user-interface thread, so that
// DispatchMessage can hand that very event to its window's own handling.
#pragma once

#include <ui/WinDefs.h>

class QKeyEvent;
class QWidget;

namespace vx::ui {

/// Marks the key event offered to PreTranslateMessage for the guard's lifetime.
class CPreTranslating {
public:
  CPreTranslating(QWidget* w, QKeyEvent* e);
  ~CPreTranslating();
  CPreTranslating(const CPreTranslating&) = delete;
  CPreTranslating& operator=(const CPreTranslating&) = delete;

private:
  QWidget* m_pPrevWidget;
  QKeyEvent* m_pPrevEvent;
};

/// The modifiers of the key event being offered (Shift FSHIFT, Ctrl FCONTROL, Alt FALT), or -1
/// when none is.
int PreTranslateModifiers();

/// TRUE while a dispatched key event runs through its window, which the pre-translation skips.
bool IsRedispatching();

/// Delivers the offered key event to its widget when msg is that event; FALSE otherwise.
bool RedispatchPreTranslated(const MSG* msg);

}  // namespace vx::ui
