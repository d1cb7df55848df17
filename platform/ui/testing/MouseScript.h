// Test driving of a window by mouse and keyboard: moves, button presses, double clicks and
// characters reach the window as the input events of a person do (the same window messages, with
// the key state its handlers read), and commands arrive as WM_COMMAND. Every move also moves the
// pointer, so GetCursorPos reads the position the script went to. While a script lives, the mouse
// events of the window system (on a real display, the late echoes of its own pointer moves) are
// dropped.
#pragma once

#include <ui/Wnd.h>

#include <memory>

namespace vx::test {

class CMouseScript {
public:
  /// pTarget gets the mouse and keys; pCommandTarget (null: pTarget) gets the commands.
  explicit CMouseScript(CWnd* pTarget, CWnd* pCommandTarget = nullptr);

  /// Moves the mouse to a client point of the target (WM_MOUSEMOVE).
  CMouseScript& MoveTo(CPoint ptClient);
  /// Left press and release at the current point.
  CMouseScript& LeftClick();
  /// Presses the left button at the current point and holds it: the moves that follow drag.
  CMouseScript& LeftDown();
  /// Lets the held left button go at the current point.
  CMouseScript& LeftUp();
  /// Two clicks in a row at the current point: press, release, double click, release.
  CMouseScript& DoubleClick();
  /// Right press and release at the current point.
  CMouseScript& RightClick();
  /// Holds Ctrl down (or lets it go) for the input that follows.
  CMouseScript& HoldCtrl(bool bDown);
  /// Holds Shift down (or lets it go) for the input that follows.
  CMouseScript& HoldShift(bool bDown);
  /// Types one character (WM_KEYDOWN, WM_CHAR, WM_KEYUP).
  CMouseScript& Char(char ch);
  /// Sends a command id as a menu item or toolbar button does.
  CMouseScript& Command(UINT nId);

  CPoint Current() const { return m_ptCurrent; }

private:
  void Mouse(int nType, int nButton, int nButtons);

  CWnd* m_pTarget;
  CWnd* m_pCommandTarget;
  CPoint m_ptCurrent{0, 0};
  std::shared_ptr<void> m_pEchoFilter;
  bool m_bCtrl = false;
  bool m_bShift = false;
  bool m_bLeftHeld = false;
};

}  // namespace vx::test
