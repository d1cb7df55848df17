// Two routines the library's dialogs share: the common set-up of a grid and of an image button.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CBCGPButton;
class CGridCtrl;

/// One header row over one empty row, no fixed column, the headers and widths given; the
/// library's header and line colours, rows added as the last one is filled, rows dragged by a
/// person. The answer of the grid's set-up.
int InitGridCtrl(CGridCtrl* grid, int columns, CString* headers, int* widths);
/// A semi-flat button showing the bitmap resource, with the tooltip, sized to its image.
void SetButtonImage(CBCGPButton* button, UINT bitmap, CString tooltip);
