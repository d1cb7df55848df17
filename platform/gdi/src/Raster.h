// The pixel level of the raster engine: colour values to pixel values and back for every depth,
// the binary raster operations, and CSpanPainter, which paints clipped horizontal spans.
//
// Pixel rules:
// - 32 bits: a COLORREF 0xTTBBGGRR becomes the pixel 0xTTRRGGBB: red and blue change places
//   and the top byte is kept, so every 32-bit value drawn is read back unchanged by GetPixel.
// - 24 bits: blue, green, red bytes; the top byte is dropped.
// - 16 bits: 5-5-5 unless the section has its own bit fields; a channel of fewer than 8 bits
//   reads back with its bits repeated downwards (5-bit c gives (c << 3) | (c >> 2)), a wider
//   one by its top 8 bits.
// - 8 bits and fewer: the colour-table index; PALETTEINDEX(i) and DIBINDEX(i) give index i,
//   other colours the exact entry, else the nearest one (squared RGB distance, lowest index on
//   ties), among the entries the table has; an index past the table reads as black.
#pragma once

#include "BandRegion.h"
#include "GdiObjects.h"
#include "PixelFill.h"

#include <algorithm>
#include <vector>

namespace gdi {

DWORD ColorToPixel(HBITMAP__* s, COLORREF c);
COLORREF PixelToColor(const HBITMAP__* s, DWORD v);
// Colours through red, green and blue bit fields.
COLORREF FieldsToColor(DWORD v, const DWORD* masks);
DWORD ColorToFields(COLORREF c, const DWORD* masks);
// The bit fields a BITMAPINFO gives its 16- or 32-bit pixels; null for the default layout.
const DWORD* InfoFields(const BITMAPINFO* pbmi);
// Both surfaces store pixels alike: same depth, bit fields and colour table.
bool SameLayout(const HBITMAP__* a, const HBITMAP__* b);
DWORD GetRaw(const HBITMAP__* s, int x, int y);
void SetRaw(HBITMAP__* s, int x, int y, DWORD v);
// Applies a binary raster operation (R2_BLACK..R2_WHITE) bit by bit.
DWORD Rop2(int rop, DWORD pen, DWORD dst);

// A repeating tile of device pixel values; transparent cells leave the canvas alone.
struct CPatternTile {
  int nWidth = 0;
  int nHeight = 0;
  int nOrgX = 0;
  int nOrgY = 0;
  std::vector<DWORD> values;
  std::vector<BYTE> opaque;
};

class CSpanPainter {
public:
  // The clip is in device pixels and already lies inside the surface.
  CSpanPainter(HBITMAP__* surface, const CBandRegion& clip);

  void SetSolid(DWORD value, int rop);
  void SetPattern(const CPatternTile* tile, int rop);
  bool IsNull() const { return m_bNull; }
  // Both paint one value through one operation: any pixel either paints comes out alike.
  bool PaintsLike(const CSpanPainter& other) const {
    return !m_pTile && !other.m_pTile && m_bNull == other.m_bNull && m_value == other.m_value && m_nRop == other.m_nRop;
  }
  const RECT& ClipBox() const { return m_rcClip; }
  // Whether every span is one value copied onto 32-bit pixels inside the clip box: no pattern,
  // no other raster operation or depth, a clip of one rectangle. Spans may then be written
  // straight into the surface's rows.
  bool PlainCopy32() const {
    return !m_bNull && m_bSimple && !m_pTile && m_nRop == R2_COPYPEN && m_pSurface->nBitCount == 32;
  }
  // Whether every span is one value copied, whatever the surface and clip: painting a pixel
  // twice then gives what painting it once gives.
  bool SolidCopy() const { return !m_bNull && !m_pTile && m_nRop == R2_COPYPEN; }
  DWORD Value() const { return m_value; }
  HBITMAP__* Surface() const { return m_pSurface; }

  // Paints [x1, x2) of row y, clipped.
  void Span(int y, int x1, int x2);
  // Paints the rectangle [l, r) x [t, b), clipped.
  void Rect(int l, int t, int r, int b);
  void Pixel(int x, int y);
  bool Visible(int x, int y) const;

private:
  void Fill(BYTE* row, int y, int x1, int x2);

  HBITMAP__* m_pSurface;
  const CBandRegion& m_clip;
  RECT m_rcClip;
  bool m_bSimple = false;
  bool m_bNull = false;
  DWORD m_value = 0;
  int m_nRop = R2_COPYPEN;
  const CPatternTile* m_pTile = nullptr;
};

}  // namespace gdi
