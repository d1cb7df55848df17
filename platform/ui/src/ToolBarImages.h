// The images of the commands of every toolbar loaded in the process, shared by toolbars and
// menus (a command shows the same image wherever it appears).
#pragma once

#include <base/WinTypes.h>

#include <QIcon>
#include <QImage>

namespace vx::ui {

/// Adds an image; its index.
int AddToolbarImage(const QImage& image);
/// The image at nIndex; a null icon for an index out of range.
QIcon ToolbarIcon(int nIndex);
void SetCommandImage(UINT nCmd, int nIndex);
int CommandImage(UINT nCmd);

}  // namespace vx::ui
