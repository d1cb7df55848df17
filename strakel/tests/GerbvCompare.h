// Comparing a layer drawn by the drawing engine with gerbv's render of a file: both pictures as
// black/non-black masks, the layer drawn at the window gerbv's export gives it. gerbv's export
// maps the layer's bounding box to the picture with a border of 2.5 % of the picture on each
// side, the box's lower-left corner at the border's lower-left corner, and the largest scale that
// fits both ways.
#pragma once

#include <boardkeep/ILayer.h>
#include <common/BoardUnits.h>
#include <gdi/Gdi.h>
#include <gdi/ImageFiles.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ReadLayer.h"
#include "tests/DrawCanvas.h"

namespace gerbvcmp {

namespace fs = std::filesystem;

/// A render matches gerbv's when at most this share of the pixels differ ...
inline constexpr double MAX_DIFFERENT_SHARE = 0.005;
/// ... and none farther than this from an edge of gerbv's mask. The edge band also holds the
/// engine's width rule: it turns a board length into trunc(length x zoom + 0.9) pixels, so that
/// a tenth of a pixel still shows, and paints a round flash over the inclusive pixel box of its
/// diameter. Strokes and flashes therefore come out up to one pixel wider than gerbv's (measured:
/// a 0.050 inch stroke of 11.1 px is 11 px in gerbv's render and 12 px here; a 0.028 inch hole
/// 92 and 93 px). The rule is the drawing engine's own, not the platform's pen rule; it is kept
/// because every view of the system draws with it.
inline constexpr int EDGE_DISTANCE = 2;

/// One picture as a mask of non-black pixels.
struct MASK {
  int nWidth = 0;
  int nHeight = 0;
  std::vector<char> on;
  bool At(int x, int y) const { return on[static_cast<size_t>(y) * nWidth + x] != 0; }
};

inline MASK MaskOf(CDC* pDC, int nWidth, int nHeight) {
  MASK mask{nWidth, nHeight, std::vector<char>(static_cast<size_t>(nWidth) * nHeight)};
  for (int y = 0; y < nHeight; y++) {
    for (int x = 0; x < nWidth; x++)
      mask.on[static_cast<size_t>(y) * nWidth + x] = (pDC->GetPixel(x, y) & 0xFFFFFF) != 0;
  }
  return mask;
}

inline bool LoadGoldenMask(const fs::path& path, MASK& mask) {
  HBITMAP hBitmap = Png_LoadFile(path.c_str());
  if (hBitmap == nullptr) return false;
  BITMAP bm = {};
  ::GetObject(hBitmap, sizeof bm, &bm);
  CDC dc;
  dc.AttachSurface(hBitmap);
  mask = MaskOf(&dc, bm.bmWidth, std::abs(bm.bmHeight));
  dc.DeleteDC();
  DeleteObject(hBitmap);
  return true;
}

/// The layer drawn white on black as gerbv's export places it; the picture is kept in the build
/// tree for a look beside gerbv's.
inline MASK DrawLayer(ILayer* pLayer, int nWidth, int nHeight, const fs::path& output) {
  bktest::CDrawCanvas canvas(nWidth, nHeight);
  RECT box = {};
  pLayer->GetRect(&box, FALSE, nullptr, TRUE, TRUE);
  const double fBoxWidth = std::max<double>(box.right - box.left, 1.0);
  const double fBoxHeight = std::max<double>(box.bottom - box.top, 1.0);
  // gerbv leaves a border of 2.5 % of the picture round the box; its scale comes out a pixel
  // short of the full fit and its picture sits a pixel further left (measured on its renders
  // of single dots).
  const double fBorderX = nWidth * 0.025 - 1.0;
  const double fBorderY = nHeight * 0.025;
  const double fZoom = std::min((nWidth * 0.95 - 1.0) / fBoxWidth, (nHeight * 0.95 - 1.0) / fBoxHeight);
  IZoom* pZoom = CreateZoom();
  SIZE size = {nWidth, nHeight};
  pZoom->SetClientSize(&size);
  POINT centre = {static_cast<LONG>(std::lround(box.left + (nWidth / 2.0 - fBorderX) / fZoom)),
                  static_cast<LONG>(std::lround(box.top + (nHeight / 2.0 - fBorderY) / fZoom))};
  pZoom->SetZoom(&centre, fZoom);
  corpus::DrawWhiteOnBlack(canvas.DC(), pZoom, pLayer);
  pZoom->Release();
  Png_SaveFile(canvas.Bitmap(), output.c_str());
  return MaskOf(canvas.DC(), nWidth, nHeight);
}

/// A fixed view for gerbv's export: the picture's lower-left corner in inches and the
/// resolution. Two files rendered at one window compare pixel for pixel whatever their own
/// bounding boxes are (gerbv's box also grows by the aperture selected while a region is
/// drawn, which a written file need not share with its source).
struct WINDOW {
  double fOriginX = 0.0;
  double fOriginY = 0.0;
  double fDpi = 1.0;
};

/// The window that shows the layer's box with a border of 2.5 % of the picture round it.
inline WINDOW WindowOf(ILayer* pLayer, int nWidth, int nHeight) {
  RECT box = {};
  pLayer->GetRect(&box, FALSE, nullptr, TRUE, TRUE);
  if (box.right < box.left || box.bottom < box.top) return WINDOW{0.0, 0.0, 100.0};  // nothing drawn
  const double fBoxWidth = std::max<double>(box.right - box.left, 1.0) / UNITS_PER_INCH;
  const double fBoxHeight = std::max<double>(box.bottom - box.top, 1.0) / UNITS_PER_INCH;
  // gerbv refuses an origin written with more than about twenty characters: every figure is
  // rounded to the board unit's five decimals so that the options and the drawing agree.
  const auto round5 = [](double f) { return std::round(f * 1e5) / 1e5; };
  WINDOW window;
  window.fDpi = round5(std::min(nWidth * 0.95 / fBoxWidth, nHeight * 0.95 / fBoxHeight));
  window.fOriginX = round5(box.left / UNITS_PER_INCH - nWidth * 0.025 / window.fDpi);
  window.fOriginY = round5(box.top / UNITS_PER_INCH - nHeight * 0.025 / window.fDpi);
  return window;
}

/// gerbv's command-line options that export at the window.
inline std::string WindowOptions(const WINDOW& window) {
  std::ostringstream options;
  options.setf(std::ios::fixed);
  options.precision(5);
  options << "-B 0 -O " << window.fOriginX << "x" << window.fOriginY << " -D " << window.fDpi;
  return options.str();
}

/// The layer drawn white on black at the window.
inline MASK DrawLayerAt(ILayer* pLayer, int nWidth, int nHeight, const WINDOW& window, const fs::path& output) {
  bktest::CDrawCanvas canvas(nWidth, nHeight);
  const double fZoom = window.fDpi / UNITS_PER_INCH;
  IZoom* pZoom = CreateZoom();
  SIZE size = {nWidth, nHeight};
  pZoom->SetClientSize(&size);
  POINT centre = {static_cast<LONG>(std::lround(window.fOriginX * UNITS_PER_INCH + nWidth / 2.0 / fZoom)),
                  static_cast<LONG>(std::lround(window.fOriginY * UNITS_PER_INCH + nHeight / 2.0 / fZoom))};
  pZoom->SetZoom(&centre, fZoom);
  corpus::DrawWhiteOnBlack(canvas.DC(), pZoom, pLayer);
  pZoom->Release();
  Png_SaveFile(canvas.Bitmap(), output.c_str());
  return MaskOf(canvas.DC(), nWidth, nHeight);
}

/// Whether gerbv's mask changes within the edge distance of the pixel.
inline bool NearEdge(const MASK& golden, int x, int y) {
  const bool bValue = golden.At(x, y);
  for (int dy = -EDGE_DISTANCE; dy <= EDGE_DISTANCE; dy++) {
    for (int dx = -EDGE_DISTANCE; dx <= EDGE_DISTANCE; dx++) {
      const int qx = x + dx, qy = y + dy;
      if (qx < 0 || qy < 0 || qx >= golden.nWidth || qy >= golden.nHeight) continue;
      if (golden.At(qx, qy) != bValue) return true;
    }
  }
  return false;
}

struct COMPARISON {
  double fShare = 0.0;
  int nFar = 0;
};

inline COMPARISON Compare(const MASK& golden, const MASK& drawn) {
  COMPARISON result;
  int nDifferent = 0;
  for (int y = 0; y < golden.nHeight; y++) {
    for (int x = 0; x < golden.nWidth; x++) {
      if (golden.At(x, y) == drawn.At(x, y)) continue;
      ++nDifferent;
      if (!NearEdge(golden, x, y)) ++result.nFar;
    }
  }
  result.fShare = static_cast<double>(nDifferent) / (static_cast<double>(golden.nWidth) * golden.nHeight);
  return result;
}

}  // namespace gerbvcmp
