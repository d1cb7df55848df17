// The look the library's dialogs give their image buttons.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CBCGPButton;

/// Gives the button bitmap resource nBitmap of the library as its only image and the tooltip,
/// with the flat look, and sizes it to the image.
void SetButtonImageAndTip(CBCGPButton& button, UINT nBitmap, CString sTooltip);
