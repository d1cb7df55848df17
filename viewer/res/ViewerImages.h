// The viewer's pictures, drawn in code: the toolbar's button strip and the splash bitmap as the
// bytes of BMP files, and the panes' icons.
#pragma once

#include <base/WinTypes.h>

#include <vector>

/// The docking panes' 16-pixel icons, as icon files holding one PNG image.
enum class PaneIcon { Property, Output, Navigator, Layer };
std::vector<BYTE> PaneIconFile(PaneIcon icon);
/// Twenty 16 x 15 buttons in the toolbar's order, on the transparent grey.
std::vector<BYTE> ToolBarImages();
/// The start-up picture: a board with probes and the program's name; the title and version go
/// at (206, 144) and the notice at (206, 164).
std::vector<BYTE> SplashImage();
