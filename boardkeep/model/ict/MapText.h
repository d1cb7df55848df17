// Text measuring of the wiring map's labels and legends: the extent of a text in an "Arial"
// font of weight 400 and a given height.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CDC;

/// Extent of sText in "Arial" of nHeight; pDC null measures on the screen.
SIZE MeasureArialText(CDC* pDC, int nHeight, const CString& sText);
