// The Qt layout inside a frame's peer: a main window (menu bar on top, toolbars and docking panes
// around, the view in the middle) above the status bar, and the timer that updates the bars
// (first as soon as the frame shows).
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

class CFrameWnd;
class CWnd;
class QDockWidget;
class QToolBar;
class QVBoxLayout;

namespace vx::ui {

class FrameLayout {
public:
  explicit FrameLayout(CFrameWnd* pFrame) : m_pFrame(pFrame) {}

  /// Makes the main window inside the frame's peer; FALSE when the frame has no peer.
  bool Build();
  QMainWindow* Main() const { return m_main; }

  void SetCentral(CWnd* pView);
  void SetMenuBar(CWnd* pBar);
  void SetStatusBar(CWnd* pBar);
  /// Puts a bar in a holder toolbar of the main window, left of pLeftOf's holder when given.
  QToolBar* AddToolBar(CWnd* pBar, Qt::ToolBarArea area, CWnd* pLeftOf);
  /// The holder of a bar put there by AddToolBar; null for any other bar.
  QToolBar* HolderOf(CWnd* pBar) const;
  /// Stops updating the bars (the frame is going).
  void Stop();

private:
  /// TRUE where pt (in the layout's coordinates) lies on the shown view.
  bool InCentral(const QPoint& pt) const;

  CFrameWnd* m_pFrame;
  QPointer<QMainWindow> m_main;
  QVBoxLayout* m_pColumn = nullptr;
  QTimer* m_pIdle = nullptr;
  /// The bars' first update, waiting for the frame to show.
  QPointer<QObject> m_pFirstShow;
};

}  // namespace vx::ui
