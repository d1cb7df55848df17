// The peer widgets: any Qt widget type wrapped so that its events become window messages of
// the CWnd behind it, with the widget's own handling as the messages' default processing.
#pragma once

#include "WndImpl.h"

#include <QEvent>

#include <functional>
#include <utility>

namespace vx::ui {

using NativeEvent = std::function<bool(QEvent*)>;

/// Turns a Qt event into window messages for the window behind `w`; FALSE when the event is not
/// one the window layer handles (the widget then handles it alone).
bool RouteEvent(QWidget* w, QEvent* e, const NativeEvent& native, bool& result);

/// Runs the widget's own handling of the event being dispatched, at most once; called by
/// CWnd::DefWindowProc for the message that event became.
bool RunNativeDefault(HWND hWnd, UINT message);

/// The message being dispatched on this thread (null when none).
const MSG* CurrentMessage();

/// Dispatches one message to a window with the given native default (may be empty).
LRESULT Dispatch(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, const NativeEvent* native, QEvent* e);

template <class W>
class TPeer : public W, public IPeer {
public:
  template <class... A>
  explicit TPeer(A&&... a) : W(std::forward<A>(a)...) {}
  QWidget* Widget() override { return this; }

protected:
  bool event(QEvent* e) override {
    bool result = false;
    if (RouteEvent(this, e, [this](QEvent* ev) { return W::event(ev); }, result))
      return result;
    return W::event(e);
  }
};

/// Sets and reads the visible text of any peer (caption, button text, edit text...).
void SetPeerText(QWidget* w, const QString& text);
QString PeerText(QWidget* w);

/// TRUE when the key or mouse button was down at the last input event the windows received (the
/// state GetKeyState reports while a message is handled).
bool KeyDownAtLastInput(int nVirtKey);

/// Virtual-key code of a Qt key.
UINT VirtualKeyOf(int qtKey);

}  // namespace vx::ui
