// CScreenShape: turned boxes, rounded outlines and arc angles in pixels.
#include "ScreenShape.h"

#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>

#include <algorithm>
#include <cmath>

namespace {
// Points per quarter circle of a rounded outline.
constexpr int QUARTER_STEPS = 8;

// The screen axes of a zoom: -1 where the board axis runs against the pixel axis. Pixel y runs
// down, so a zoom that mirrors y shows the board the right way up.
void ScreenSigns(IZoom* pZoom, int* pSx, int* pSy) {
  switch (pZoom->GetMirrorMode()) {
    case 0: *pSx = 1; *pSy = -1; break;
    case 2: *pSx = -1; *pSy = 1; break;
    case 3: *pSx = 1; *pSy = 1; break;
    default: *pSx = -1; *pSy = -1; break;
  }
}
}  // namespace

double CScreenShape::PixelAngle(double fBoardAngle, IZoom* pZoom) {
  int sx = 1, sy = 1;
  ScreenSigns(pZoom, &sx, &sy);
  return fBoardAngle * sx * sy;
}

POINT CScreenShape::Turn(double dx, double dy, double fPixelAngle) {
  const double a = fPixelAngle * IMath::DEG_TO_RAD;
  const double c = std::cos(a), s = std::sin(a);
  return POINT{IMath::Long(dx * c - dy * s), IMath::Long(dx * s + dy * c)};
}

void CScreenShape::ArcToScreen(IZoom* pZoom, float* pStart, float* pSweep) {
  int sx = 1, sy = 1;
  ScreenSigns(pZoom, &sx, &sy);
  // AngleArc turns counter-clockwise as seen on the screen (pixel y down).
  float f = *pStart;
  if (sx < 0) f = 180 - f;
  if (sy > 0) f = -f;
  if (sx * sy > 0) *pSweep = -*pSweep;
  while (f < 0) f += 360;
  while (f >= 360) f -= 360;
  *pStart = f;
}

std::vector<POINT> CScreenShape::RoundRectOutline(double cx, double cy, double w, double h,
                                                  double c, double fPixelAngle) {
  c = std::clamp(c, 0.0, std::min(w, h));
  const double ex = (w - c) / 2, ey = (h - c) / 2, r = c / 2;
  // Corner centres, each with the start of its quarter circle; the outline is symmetric, so
  // the pixel axes may take it as it stands before it is turned.
  const double corners[4][3] = {{ex, ey, 0}, {-ex, ey, 90}, {-ex, -ey, 180}, {ex, -ey, 270}};
  std::vector<POINT> points;
  for (const auto& k : corners) {
    for (int i = 0; i <= QUARTER_STEPS; ++i) {
      const double t = (k[2] + 90.0 * i / QUARTER_STEPS) * IMath::DEG_TO_RAD;
      const POINT d = Turn(k[0] + r * std::cos(t), k[1] + r * std::sin(t), fPixelAngle);
      points.push_back(POINT{IMath::Long(cx) + d.x, IMath::Long(cy) + d.y});
    }
  }
  return points;
}

std::vector<POINT> CScreenShape::TurnedBox(double cx, double cy, double w, double h,
                                           double fPixelAngle) {
  const double corners[4][2] = {{w / 2, h / 2}, {-w / 2, h / 2}, {-w / 2, -h / 2}, {w / 2, -h / 2}};
  std::vector<POINT> points;
  for (const auto& k : corners) {
    const POINT d = Turn(k[0], k[1], fPixelAngle);
    points.push_back(POINT{IMath::Long(cx + d.x), IMath::Long(cy + d.y)});
  }
  return points;
}

void CScreenShape::DrawClosed(CDC* pDC, std::vector<POINT> points) {
  if (points.empty()) return;
  points.push_back(points.front());
  pDC->Polyline(points.data(), static_cast<int>(points.size()));
}
