// The aperture shape codes that an aperture table reports, and the drawing context that every
// aperture drawing call receives.
#pragma once

#include <base/WinTypes.h>

class IZoom;

/// The shape of an aperture as the table reports it. Rounded rectangles and oblongs are stored
/// as one kind; the oblong is the rounded rectangle whose corner equals its shorter side.
enum DCodeShape : int {
  DCODE_ROUND = 0,
  DCODE_RECT = 1,
  DCODE_ROUNDRECT = 2,
  DCODE_OBLONG = 3,
  DCODE_DONUT = 4,
  DCODE_MACRO = 5,
};

/// How an aperture is drawn: the transform from board units to pixels, outline only (non-zero:
/// only the shape's lines, with the pen the caller selected; 0: filled with the caller's brush)
/// and the colour of the shape.
struct DCodeDrawContext {
  IZoom* pZoom = nullptr;
  BOOL bOutlineOnly = 0;
  COLORREF crColor = 0;
};
