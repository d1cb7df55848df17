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
  std::vector<std::pair<unsigned, std::function<void()>>> kept;  // by key, in call order
};

/// The dock area of a CBRS_ALIGN_... side (left when none is set).
Qt::DockWidgetArea AreaOf(unsigned long dwAlignment);
unsigned long AlignmentOf(Qt::DockWidgetArea area);

}  // namespace vx::ui
