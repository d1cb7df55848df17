// Event routing from the peer widgets to the window messages, and the per-thread stack of the
// messages being dispatched (which lets Default() run the widget's own handling).
#include "Peer.h"

#include "Controls.h"
#include "IconResource.h"
#include "PaneHold.h"
#include "Painting.h"
#include "UiThread.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>
#include <bitset>
#include <mutex>
#include <vector>

namespace vx::ui {

namespace {

// Turns the Qt events of a peer widget into window messages, and lets the default processing of
// those messages run the widget's own handler. RouteEvent finds the window, notes key and button
// state and chooses the messages; Dispatch pushes a frame on the thread's stack and calls
// WindowProc; RunNativeDefault, called during that time, finds the frame and runs the handler.
// Resize, move, focus and show events go to the widget first, and their messages follow as
// notices. Frames belong to one thread, while the key state is shared under a mutex.
struct Frame {
  MSG msg;
  const NativeEvent* native;
  QEvent* event;
  bool done;
  bool result;
};

// Points to frames that live on the stack of their Dispatch calls, innermost last, so an entry
// must not outlast its call.
thread_local std::vector<Frame*> t_frames;

std::mutex g_keyLock;
std::bitset<256> g_keysDown;

// Keeps the key and button state of each input event before its messages are handled.
void NoteInput(QEvent* e) {
  std::lock_guard lock(g_keyLock);
  const Qt::KeyboardModifiers mods = static_cast<QInputEvent*>(e)->modifiers();
  g_keysDown[VK_SHIFT] = (mods & Qt::ShiftModifier) != 0;
  g_keysDown[VK_CONTROL] = (mods & Qt::ControlModifier) != 0;
  g_keysDown[VK_MENU] = (mods & Qt::AltModifier) != 0;
  // Wheel events pass this test as well as mouse events, so both refresh the button state.
  if (auto* me = dynamic_cast<QSinglePointEvent*>(e)) {
    g_keysDown[VK_LBUTTON] = (me->buttons() & Qt::LeftButton) != 0;
    g_keysDown[VK_RBUTTON] = (me->buttons() & Qt::RightButton) != 0;
    g_keysDown[VK_MBUTTON] = (me->buttons() & Qt::MiddleButton) != 0;
  } else if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
    // This runs after the modifier bits are set, so for a press or release of Shift itself the
    // event type has the last word.
    const UINT vk = VirtualKeyOf(static_cast<QKeyEvent*>(e)->key());
    if (vk != 0 && vk < g_keysDown.size())
      g_keysDown[vk] = e->type() == QEvent::KeyPress;
  }
}

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  UINT f = 0;
  if (buttons & Qt::LeftButton) f |= MK_LBUTTON;
  if (buttons & Qt::RightButton) f |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) f |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) f |= MK_SHIFT;
  if (mods & Qt::ControlModifier) f |= MK_CONTROL;
  return f;
}

LPARAM PointParam(const QPointF& p) {
  // Each coordinate passes through a signed short, so positions left of or above the origin
  // survive the packing: x = -5 becomes 0xFFFB, which reads back as -5.
  return MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x())), static_cast<WORD>(static_cast<short>(p.y())));
}

UINT ButtonMessage(QEvent::Type type, Qt::MouseButton button) {
  // Relies on down, up and double-click being consecutive message numbers for each button: a left
  // release gives 0x0201 + 1 = 0x0202, WM_LBUTTONUP.
  const int kind = type == QEvent::MouseButtonPress ? 0 : type == QEvent::MouseButtonRelease ? 1 : 2;
  switch (button) {
    case Qt::LeftButton: return WM_LBUTTONDOWN + kind;
    case Qt::RightButton: return WM_RBUTTONDOWN + kind;
    case Qt::MiddleButton: return WM_MBUTTONDOWN + kind;
    default: return WM_NULL;
  }
}

bool RouteMouse(CWnd* pWnd, QMouseEvent* e, const NativeEvent& native) {
  const LPARAM lp = PointParam(e->position());
  if (e->type() == QEvent::MouseMove) {
    // Sent ahead of the move so that the window can choose its cursor first. It carries no native
    // handler, which leaves the widget's handling of the event to WM_MOUSEMOVE.
    Dispatch(pWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(pWnd->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), nullptr, nullptr);
    Dispatch(pWnd, WM_MOUSEMOVE, MouseFlags(e->buttons(), e->modifiers()), lp, &native, e);
    return true;
  }
  const UINT msg = ButtonMessage(e->type(), e->button());
  if (msg == WM_NULL)
    return false;
  Dispatch(pWnd, msg, MouseFlags(e->buttons() | e->button(), e->modifiers()), lp, &native, e);
  return true;
}

bool RouteKey(CWnd* pWnd, QKeyEvent* e, const NativeEvent& nativeOnce) {
  // The widget handles a key press once (it types the character), whether the default
  // processing of WM_KEYDOWN or of WM_CHAR asks for it.
  bool ran = false;
  // A frame's done flag ends with its Dispatch call, and WM_KEYDOWN and WM_CHAR are dispatched one
  // after the other. These two locals outlive both calls, and a second request gets the stored
  // result.
  bool ranResult = false;
  const NativeEvent native = [&](QEvent* ev) {
    if (!ran) {
      ran = true;
      ranResult = nativeOnce(ev);
    }
    return ranResult;
  };
  const UINT vk = VirtualKeyOf(e->key());
  const bool alt = (e->modifiers() & Qt::AltModifier) != 0;
  // The low word is a repeat count of 1, bit 30 marks a key that was already down and bit 29 marks
  // Alt. An auto-repeated key without Alt gives 0x40000001.
  const LPARAM flags = (e->isAutoRepeat() ? (1L << 30) : 0) | 1 | (alt ? (1L << 29) : 0);
  if (e->type() == QEvent::KeyRelease) {
    Dispatch(pWnd, alt ? WM_SYSKEYUP : WM_KEYUP, vk, flags, &native, e);
    return true;
  }
  // VK_F1 + 9 is F10, which Windows reports as a system key even without Alt.
  Dispatch(pWnd, (alt || vk == VK_F1 + 9) ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, flags, &native, e);
  const QString text = e->text();
  if (!alt && !text.isEmpty() && pWnd->m_hWnd != nullptr)
    Dispatch(pWnd, WM_CHAR, text.at(0).unicode(), flags, &native, e);
  return true;
}

bool RouteTimer(CWnd* pWnd, QTimerEvent* e) {
  WndImpl& impl = pWnd->Impl();
  // A timer that is not in the map was started by the widget itself; returning false leaves the
  // event to the widget.
  auto it = impl.qtTimerToId.find(e->timerId());
  if (it == impl.qtTimerToId.end())
    return false;
  Dispatch(pWnd, WM_TIMER, it->second, 0, nullptr, nullptr);
  return true;
}

void CacheClientRect(CWnd* pWnd, QWidget* w) {
  std::lock_guard lock(pWnd->Impl().rectLock);
  const CRect rc(0, 0, w->width(), w->height());
  // With an unchanged size the invalid region and the erase flag stay as they are, so no needless
  // full repaint is asked for.
  if (rc == pWnd->Impl().rcClient)
    return;
  pWnd->Impl().rcClient = rc;
  // A resized window repaints all of itself.
  pWnd->Impl().invalid = QRegion(w->rect());
  pWnd->Impl().bErasePending = true;
}

}  // namespace

bool KeyDownAtLastInput(int nVirtKey) {
  switch (nVirtKey) {
    // Only the side-neutral codes are ever recorded, so the left and right variants are folded
    // onto them and give the same answer.
    case VK_LSHIFT: case VK_RSHIFT: nVirtKey = VK_SHIFT; break;
    case VK_LCONTROL: case VK_RCONTROL: nVirtKey = VK_CONTROL; break;
    default: break;
  }
  std::lock_guard lock(g_keyLock);
  return nVirtKey > 0 && static_cast<size_t>(nVirtKey) < g_keysDown.size() && g_keysDown[static_cast<size_t>(nVirtKey)];
}

// The pointer leads into a frame of a running Dispatch call and is valid only until that call
// returns.
const MSG* CurrentMessage() { return t_frames.empty() ? nullptr : &t_frames.back()->msg; }

LRESULT Dispatch(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, const NativeEvent* native, QEvent* e) {
  // A dropped message returns before a frame exists, so neither WindowProc nor the widget's
  // handler sees it, while the routing functions still report the event as handled.
  if (PaneDropsMessage(pWnd, message))
    return 0;
  Frame frame{{pWnd->m_hWnd, message, wParam, lParam, 0, {0, 0}}, native, e, false, false};
  t_frames.push_back(&frame);
  // The destructor removes the frame on every way out, exceptions included, so the stack never
  // keeps a pointer to a dead frame.
  struct Pop {
    ~Pop() { t_frames.pop_back(); }
  } pop;
  return pWnd->WindowProc(message, wParam, lParam);
}

bool RunNativeDefault(HWND hWnd, UINT message) {
  // The search starts at the innermost frame, so a nested dispatch of the same message to the same
  // window answers for itself. The first match decides, even when it has no handler left to run.
  for (auto it = t_frames.rbegin(); it != t_frames.rend(); ++it) {
    Frame* f = *it;
    if (f->msg.hwnd != hWnd || f->msg.message != message)
      continue;
    if (f->native == nullptr || f->event == nullptr || f->done)
      return false;
    // Set before the handler is called: if the handler leads back here for the same event, the
    // request is refused instead of recursing.
    f->done = true;
    // The widget's own handling of an input event runs once, whichever of its messages asks.
    for (Frame* other : t_frames)
      if (other->event == f->event)
        other->done = true;
    f->result = (*f->native)(f->event);
    return true;
  }
  return false;
}

// A false return makes the peer pass the event to its base widget class, and result is then
// ignored. On a true return, result becomes the value of the widget's event(). It stays true for
// input events, whatever the native handler returned, and only the cases that call native directly
// overwrite it.
bool RouteEvent(QWidget* w, QEvent* e, const NativeEvent& native, bool& result) {
  CWnd* pWnd = CWnd::FromHandlePermanent(HandleOf(w));
  if (pWnd == nullptr || pWnd->Impl().bDestroying)
    return false;
  result = true;
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      NoteInput(e);
      break;
    default:
      break;
  }
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return RouteMouse(pWnd, static_cast<QMouseEvent*>(e), native);
    case QEvent::Wheel: {
      auto* we = static_cast<QWheelEvent*>(e);
      // Qt and Windows both count 120 for one wheel notch, so no scaling is needed. A notch
      // towards the user is -120 and travels in the high word as 0xFF88.
      const short delta = static_cast<short>(we->angleDelta().y());
      const WPARAM wp = MAKEWPARAM(static_cast<WORD>(MouseFlags(we->buttons(), we->modifiers())), static_cast<WORD>(delta));
      // The wheel position is in screen coordinates, unlike the button and move messages, which
      // use positions relative to the widget.
      Dispatch(pWnd, WM_MOUSEWHEEL, wp, PointParam(we->globalPosition()), &native, e);
      return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return RouteKey(pWnd, static_cast<QKeyEvent*>(e), native);
    case QEvent::Resize:
      result = native(e);
      // The cached size must be renewed before WM_SIZE goes out, so that a handler reading it
      // finds the new size.
      CacheClientRect(pWnd, w);
      Dispatch(pWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(w->width()), static_cast<WORD>(w->height())), nullptr, nullptr);
      return true;
    case QEvent::Move:
      result = native(e);
      Dispatch(pWnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(w->x()), static_cast<WORD>(w->y())), nullptr, nullptr);
      return true;
    case QEvent::Paint:
      PaintPeer(pWnd, w, e, native);
      return true;
    case QEvent::Close:
      // Ignoring the event keeps Qt from closing the widget by itself; what happens next is up to
      // the handling of WM_CLOSE.
      e->ignore();
      Dispatch(pWnd, WM_CLOSE, 0, 0, nullptr, nullptr);
      return true;
    case QEvent::Timer:
      return RouteTimer(pWnd, static_cast<QTimerEvent*>(e));
    case QEvent::ContextMenu: {
      auto* ce = static_cast<QContextMenuEvent*>(e);
      Dispatch(pWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pWnd->m_hWnd), PointParam(ce->globalPos()), &native, e);
      return true;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      result = native(e);
      Dispatch(pWnd, e->type() == QEvent::FocusIn ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0, nullptr, nullptr);
      return true;
    case QEvent::Show:
    case QEvent::Hide:
      result = native(e);
      Dispatch(pWnd, WM_SHOWWINDOW, e->type() == QEvent::Show ? TRUE : FALSE, 0, nullptr, nullptr);
      return true;
    default:
      return false;
  }
}

namespace {

// An icon static's text names its icon resource by number ("#128" or "128").
void ShowIconResource(QLabel* l, const QString& text) {
  bool ok = false;
  const uint nId = (text.startsWith('#') ? text.mid(1) : text).toUInt(&ok);
  IconImage image;
  // The size asked for is the label's shorter side, but at least 16: a 20 by 40 label asks for 20,
  // an empty one for 16. Text that is no number from 1 to 65535, or an icon that fails to load,
  // clears the label.
  if (ok && nId != 0 && nId <= 0xFFFF && LoadIconResource(RT_ICON, nId, std::max(16, std::min(l->width(), l->height())), image))
    l->setPixmap(QPixmap::fromImage(image.image));
  else
    l->clear();
}

}  // namespace

void SetPeerText(QWidget* w, const QString& text) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->setText(text);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->setText(text);
  if (qobject_cast<QPlainTextEdit*>(w) != nullptr || qobject_cast<QTextEdit*>(w) != nullptr)
    return SetDocumentText(w, text);
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if ((l->property("vxStyle").toUInt() & SS_TYPEMASK) == SS_ICON)
      return ShowIconResource(l, text);
    return l->setText(text);
  }
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->setTitle(text);
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    // A combo box without an edit field ignores the text; its selection does not change.
    if (c->isEditable())
      c->setEditText(text);
    return;
  }
  w->setWindowTitle(text);
}

QString PeerText(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (qobject_cast<QPlainTextEdit*>(w) != nullptr || qobject_cast<QTextEdit*>(w) != nullptr) return DocumentText(w);
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return w->windowTitle();
}

// Returns 0 for a key without a mapping, which NoteInput takes as nothing to record. Letters and
// digits need no table because Qt and Windows both use their ASCII codes, and F5 becomes VK_F1 +
// 4.
UINT VirtualKeyOf(int key) {
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    return static_cast<UINT>(key);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
    return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    // These are the keypad codes; the same characters typed on the main keys get them too, since
    // only the Qt key value is looked at.
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Slash: return VK_DIVIDE;
    default: return 0;
  }
}

}  // namespace vx::ui
