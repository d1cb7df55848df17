// The Qt side of a docking pane: its dock widget, while it is auto-hidden its edge tab, and the
// work it keeps while the panes are held.
#pragma once

#include <QDockWidget>
#include <QPointer>
#include <QToolButton>

#include <functional>
#include <utility>
#include <vector>

namespace vx::ui {

struct DockingBarQt {
  QPointer<QDockWidget> dock;
  QPointer<QToolButton> tab;  // the edge tab while auto-hidden
  bool bUserHidden = false;   // hidden by ShowControlBar (auto-hidden panes stay "shown")
  QString sTabText;           // the pane's name on its tab, in place of its title; empty: the title
  std::vector<std::pair<unsigned, std::function<void()>>> kept;  // by key, in call order
};

/// The dock area of a CBRS_ALIGN_... side (left when none is set).
Qt::DockWidgetArea AreaOf(unsigned long dwAlignment);
unsigned long AlignmentOf(Qt::DockWidgetArea area);

/// The text of dock's tab: the tab text its pane was given, else its pane's title (which the dock
/// takes over when the frame is idle), else the dock's own title.
QString TabText(QDockWidget* dock);

}  // namespace vx::ui
