// CScreenShape: the pixel geometry that apertures and macro primitives share when they draw:
// turns in screen space that follow the board's sense of rotation whatever the zoom mirrors,
// arc angles for GDI, and closed outlines.
#pragma once

#include <base/WinTypes.h>

#include <vector>

class CDC;
class IZoom;

class CScreenShape {
public:
  /// The pixel-space angle of a board angle (degrees): a zoom that mirrors one axis reverses the
  /// sense of turning on the screen.
  static double PixelAngle(double fBoardAngle, IZoom* pZoom);
  /// A pixel offset (dx, dy) turned by a pixel-space angle in degrees, rounded.
  static POINT Turn(double dx, double dy, double fPixelAngle);
  /// A board arc (start and sweep in degrees, counter-clockwise with y up) as the start and
  /// sweep that GDI's AngleArc takes on the zoom's screen.
  static void ArcToScreen(IZoom* pZoom, float* pStart, float* pSweep);
  /// The outline of a rectangle of w x h pixels whose corners are rounded by circles of
  /// diameter c, turned by a pixel-space angle about the centre (cx, cy).
  static std::vector<POINT> RoundRectOutline(double cx, double cy, double w, double h, double c,
                                             double fPixelAngle);
  /// The corners of a w x h pixel rectangle turned by a pixel-space angle about (cx, cy).
  static std::vector<POINT> TurnedBox(double cx, double cy, double w, double h,
                                      double fPixelAngle);
  /// Draws the points as a closed line with the selected pen.
  static void DrawClosed(CDC* pDC, std::vector<POINT> points);
};
