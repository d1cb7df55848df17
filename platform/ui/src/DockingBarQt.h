// The Qt side of a docking pane: its dock widget and, while it is auto-hidden, its edge tab.
#pragma once

#include <QDockWidget>
#include <QPointer>
#include <QToolButton>

namespace vx::ui {

struct DockingBarQt {
  QPointer<QDockWidget> dock;
  QPointer<QToolButton> tab;       // the edge tab while auto-hidden
  bool bUserHidden = false;        // hidden by ShowControlBar (auto-hidden panes stay "shown")
};

/// The dock area of a CBRS_ALIGN_... side (left when none is set).
Qt::DockWidgetArea AreaOf(unsigned long dwAlignment);
unsigned long AlignmentOf(Qt::DockWidgetArea area);

}  // namespace vx::ui
