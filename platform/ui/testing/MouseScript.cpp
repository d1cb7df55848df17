// The mouse and keyboard driver of the test scripts: Qt input events sent to the window's peer,
// which turns them into window messages as it does for a person's input.
#include "MouseScript.h"

#include <ui/WinDefs.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace vx::test {

namespace {

QWidget* PeerOf(CWnd* pWnd) {
  return reinterpret_cast<QWidget*>(pWnd->m_hWnd);
}

Qt::KeyboardModifiers Modifiers(bool bCtrl, bool bShift = false) {
  Qt::KeyboardModifiers mods = bCtrl ? Qt::ControlModifier : Qt::NoModifier;
  if (bShift) mods |= Qt::ShiftModifier;
  return mods;
}

// While a script drives the mouse it is the only mouse: the mouse events of the window system are
// dropped. On a real display (an X server) each pointer move of the script comes back as a
// pointer event of the server's own, some time later: on a loaded machine after the script has
// gone on, so the window would see the mouse jump back to a point the script left long ago.
class CEchoFilter final : public QObject {
public:
  CEchoFilter() { QCoreApplication::instance()->installEventFilter(this); }
  ~CEchoFilter() override {
    if (QCoreApplication* pApp = QCoreApplication::instance()) pApp->removeEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* pEvent) override {
    if (!pEvent->spontaneous()) return false;
    switch (pEvent->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick: return true;
      default: return false;
    }
  }
};

int KeyOf(char ch) {
  if (ch >= 'a' && ch <= 'z') return Qt::Key_A + (ch - 'a');
  if (ch >= 'A' && ch <= 'Z') return Qt::Key_A + (ch - 'A');
  if (ch >= '0' && ch <= '9') return Qt::Key_0 + (ch - '0');
  if (ch == ' ') return Qt::Key_Space;
  if (ch == '\r') return Qt::Key_Return;
  return 0;
}

}  // namespace

CMouseScript::CMouseScript(CWnd* pTarget, CWnd* pCommandTarget)
    : m_pTarget(pTarget),
      m_pCommandTarget(pCommandTarget != nullptr ? pCommandTarget : pTarget),
      m_pEchoFilter(new CEchoFilter, [](void* p) { delete static_cast<CEchoFilter*>(p); }) {}

void CMouseScript::Mouse(int nType, int nButton, int nButtons) {
  CPoint ptScreen = m_ptCurrent;
  m_pTarget->ClientToScreen(&ptScreen);
  QWidget* pReceiver = PeerOf(m_pTarget);
  QPoint at(m_ptCurrent.x, m_ptCurrent.y);
  // Over a scrolling control (a list, a tree) the pointer is over its view, which gets a person's
  // mouse events.
  if (auto* pScroll = qobject_cast<QAbstractScrollArea*>(pReceiver)) {
    const QPoint inView = pScroll->viewport()->mapFrom(pReceiver, at);
    if (pScroll->viewport()->rect().contains(inView)) {
      pReceiver = pScroll->viewport();
      at = inView;
    }
  }
  QMouseEvent event(static_cast<QEvent::Type>(nType), QPointF(at), QPointF(ptScreen.x, ptScreen.y),
                    static_cast<Qt::MouseButton>(nButton), Qt::MouseButtons(nButtons), Modifiers(m_bCtrl, m_bShift));
  QApplication::sendEvent(pReceiver, &event);
}

CMouseScript& CMouseScript::MoveTo(CPoint ptClient) {
  m_ptCurrent = ptClient;
  CPoint ptScreen = ptClient;
  m_pTarget->ClientToScreen(&ptScreen);
  ::SetCursorPos(ptScreen.x, ptScreen.y);
  Mouse(QEvent::MouseMove, Qt::NoButton, m_bLeftHeld ? Qt::LeftButton : Qt::NoButton);
  return *this;
}

CMouseScript& CMouseScript::LeftDown() {
  m_bLeftHeld = true;
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
  return *this;
}

CMouseScript& CMouseScript::LeftUp() {
  m_bLeftHeld = false;
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
  return *this;
}

CMouseScript& CMouseScript::LeftClick() {
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
  return *this;
}

CMouseScript& CMouseScript::DoubleClick() {
  LeftClick();
  Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
  return *this;
}

CMouseScript& CMouseScript::RightClick() {
  Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton);
  Mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton);
  return *this;
}

CMouseScript& CMouseScript::HoldCtrl(bool bDown) {
  m_bCtrl = bDown;
  QKeyEvent event(bDown ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Control, Modifiers(bDown));
  QApplication::sendEvent(PeerOf(m_pTarget), &event);
  return *this;
}

CMouseScript& CMouseScript::HoldShift(bool bDown) {
  m_bShift = bDown;
  QKeyEvent event(bDown ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift, Modifiers(m_bCtrl, bDown));
  QApplication::sendEvent(PeerOf(m_pTarget), &event);
  return *this;
}

CMouseScript& CMouseScript::Char(char ch) {
  const QString text = QString(QChar(ch));
  QKeyEvent press(QEvent::KeyPress, KeyOf(ch), Modifiers(m_bCtrl, m_bShift), text);
  QApplication::sendEvent(PeerOf(m_pTarget), &press);
  QKeyEvent release(QEvent::KeyRelease, KeyOf(ch), Modifiers(m_bCtrl, m_bShift), text);
  QApplication::sendEvent(PeerOf(m_pTarget), &release);
  return *this;
}

CMouseScript& CMouseScript::Command(UINT nId) {
  m_pCommandTarget->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nId), 0), 0);
  return *this;
}

}  // namespace vx::test
