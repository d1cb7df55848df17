// Block transfers between surfaces (BitBlt, StretchBlt, TransparentBlt, AlphaBlend, PatBlt),
// icons, and the DIB pixel and colour-table calls.
#include "DeviceContext.h"

#include <gdi/GdiApi.h>

#include <cmath>
#include <cstring>
#include <new>

using gdi::Dc;

namespace {

// Moves pixels between surfaces for blits, brush fills, blends and icons, and copies pixels and
// colour tables to and from DIB memory. The blits turn logical rectangles into device ones, try a
// direct row copy where one applies, and otherwise hand a coordinate map to Transfer, which walks
// the visible pixels, samples source and brush and combines them through Rop3. AlphaBlend runs its
// own loop over the same clip spans, and DrawIconEx is put together from StretchBlt calls. The DIB
// calls work on bitmap rows directly, without clipping.
DWORD Rop3(BYTE code, DWORD p, DWORD s, DWORD d) {
  switch (code) {
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFFu;
    case 0xCC: return s;
    case 0xEE: return s | d;
    case 0x88: return s & d;
    case 0x66: return s ^ d;
    case 0x44: return s & ~d;
    case 0x33: return ~s;
    case 0x11: return ~(s | d);
    case 0xC0: return p & s;
    case 0xBB: return ~s | d;
    case 0xF0: return p;
    case 0xFB: return p | ~s | d;
    case 0x5A: return p ^ d;
    case 0x55: return ~d;
    case 0xAA: return d;
  }
  // Codes without a shortcut are built from their truth table: bit i of the code is the result
  // where pattern, source and destination have the bits of i (4, 2, 1). For 0xB8, bits 3, 4, 5 and
  // 7 are set, so bit 3 adds ~p & s & d.
  DWORD r = 0;
  for (int i = 0; i < 8; ++i)
    if ((code >> i) & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return r;
}

// The source matters when the half of the truth table with s = 1 differs from the half with s = 0,
// which lies two bits lower. For 0xCC, (0x33 ^ 0xCC) & 0x33 is 0x33, so it does; for 0xF0, (0x3C ^
// 0xF0) & 0x33 is 0, so it does not.
bool UsesSource(BYTE code) { return (((code >> 2) ^ code) & 0x33) != 0; }
// The same test for the pattern, whose two halves lie four bits apart.
bool UsesPattern(BYTE code) { return (((code >> 4) ^ code) & 0x0F) != 0; }

// Turns source pixels into destination pixel values, with the monochrome rules: a 1-bit bitmap
// source gives the text colour for 0 and the background colour for 1 (a 1-bit DIB section goes
// through its own colour table); a 1-bit destination gets 1 where the source has the background
// colour and 0 elsewhere.
class CSourceConverter {
public:
  // Text and background colours come from the destination DC, but the colour that becomes 1 on a
  // monochrome destination is the source DC's background, or white without a source DC. They are
  // resolved once here, so a converter must not outlive a change of these colours.
  CSourceConverter(HBITMAP__* dst, const HBITMAP__* src, HDC__* dstDc, HDC__* srcDc) : m_dst(dst), m_src(src) {
    m_bRaw = gdi::SameLayout(dst, src);
    m_bMonoSrc = src->nBitCount == 1 && dst->nBitCount != 1 && !src->bDibSection;
    m_bMonoDst = dst->nBitCount == 1 && src->nBitCount != 1;
    m_fg = gdi::ColorToPixel(dst, dstDc->s.crText);
    m_bg = gdi::ColorToPixel(dst, dstDc->s.crBk);
    m_srcBk = srcDc ? srcDc->s.crBk & 0xFFFFFFu : 0xFFFFFFu;
  }
  DWORD operator()(DWORD raw) const {
    // Equal layouts are tested first, so a copy between matching 1-bit surfaces keeps its bits and
    // ignores the DC colours.
    if (m_bRaw) return raw;
    if (m_bMonoSrc) return raw ? m_bg : m_fg;
    if (m_bMonoDst) return (gdi::PixelToColor(m_src, raw) & 0xFFFFFFu) == m_srcBk ? 1 : 0;
    return gdi::ColorToPixel(m_dst, gdi::PixelToColor(m_src, raw));
  }
  bool IsRaw() const { return m_bRaw; }

private:
  HBITMAP__* m_dst;
  const HBITMAP__* m_src;
  bool m_bRaw = false, m_bMonoSrc = false, m_bMonoDst = false;
  DWORD m_fg = 0, m_bg = 0;
  COLORREF m_srcBk = 0;
};

// A detached copy of a source surface, so a transfer within one surface reads unchanged pixels.
struct SourceCopy {
  HBITMAP__ bmp;
  explicit SourceCopy(const HBITMAP__* s) {
    bmp.nWidth = s->nWidth;
    bmp.nHeight = s->nHeight;
    bmp.nBitCount = s->nBitCount;
    bmp.nStride = s->nStride;
    bmp.bTopDown = s->bTopDown;
    bmp.bDibSection = s->bDibSection;
    bmp.nColors = s->nColors;
    std::memcpy(bmp.colors, s->colors, sizeof(bmp.colors));
    std::memcpy(bmp.masks, s->masks, sizeof(bmp.masks));
    // The whole surface is copied, not just the part being transferred, so source coordinates stay
    // valid without an offset.
    const size_t n = size_t(s->nStride) * size_t(s->nHeight);
    bmp.owned = gdi::NewSurfaceMemory(n, false);
    if (!bmp.owned) throw std::bad_alloc();
    std::memcpy(bmp.owned.get(), s->pBits, n);
    // The pixel pointer refers to memory this object owns, so the descriptor must not be used
    // after the copy is gone.
    bmp.pBits = bmp.owned.get();
  }
};

// Calls fn(y, x0, x1) for each run of rc that the clip leaves visible; a clip interval [10, 50)
// and columns 30 to 80 give [30, 50). The rectangle must be ordered, since a mirrored one yields
// no runs. Callers write the pixels without a bounds check of their own and so rely on the clip
// lying inside the surface.
template <class F>
void ForEachSpan(HDC__* dc, const RECT& rc, F&& fn) {
  const CBandRegion& clip = dc->EffectiveClip();
  for (const CBandRegion::Band& b : clip.Bands()) {
    const int y0 = std::max(b.y1, int(rc.top)), y1 = std::min(b.y2, int(rc.bottom));
    for (int y = y0; y < y1; ++y)
      for (size_t i = 0; i < b.xs.size(); i += 2) {
        const int x0 = std::max(b.xs[i], int(rc.left)), x1 = std::min(b.xs[i + 1], int(rc.right));
        if (x0 < x1) fn(y, x0, x1);
      }
  }
}

// The device rectangle of a destination given in logical units.
RECT DestRect(HDC__* dc, int x, int y, int cx, int cy) {
  // Both corners are mapped rather than the size, so a negative extent or a mirrored mapping gives
  // right < left. Transfer sorts the edges itself, while StretchMap needs them unsorted to know
  // the direction.
  const POINT a = dc->ToDevice(x, y), b = dc->ToDevice(x + cx, y + cy);
  return RECT{a.x, a.y, b.x, b.y};
}

// The brush of a DC resolved once per transfer, either to one pixel value or to a tile. Without a
// brush, or with a null one, bValid stays false and At() returns 0.
struct PatternSource {
  gdi::CPatternTile tile;
  bool bSolid = true;
  DWORD value = 0;
  bool bValid = false;
  PatternSource(HDC__* dc, HBITMAP__* dst) {
    HBRUSH__* br = dc->s.hBrush;
    if (!br || br->nStyle == BS_NULL) return;
    bValid = true;
    if (br->nStyle == BS_SOLID) {
      value = gdi::DrawColor(dc, br->crColor);
      return;
    }
    // Only the tile is wanted here; the painter exists because SetupBrush needs one. The
    // background mode is OPAQUE during the call, so the tile does not depend on the DC's own mode,
    // which is put back afterwards.
    gdi::CSpanPainter dummy(dst, dc->EffectiveClip());
    const int saved = dc->s.nBkMode;
    dc->s.nBkMode = OPAQUE;
    gdi::SetupBrush(dc, br, dummy, tile);
    dc->s.nBkMode = saved;
    bSolid = false;
  }
  DWORD At(int x, int y) const {
    if (bSolid) return value;
    // The second modulo brings points left of the origin back into range: with a width of 8 and
    // origin 0, x = -3 gives -3, then 5.
    const int tx = ((x - tile.nOrgX) % tile.nWidth + tile.nWidth) % tile.nWidth;
    const int ty = ((y - tile.nOrgY) % tile.nHeight + tile.nHeight) % tile.nHeight;
    return tile.values[size_t(ty) * tile.nWidth + tx];
  }
};

// The transfer every blit shares: for each visible destination pixel, sample the source through
// map(x, y) -> (sx, sy) (false to leave the pixel), combine with the ternary operation.
template <class Map>
BOOL Transfer(HDC__* dst, const RECT& drc, HDC__* srcDc, DWORD rop, Map&& map, COLORREF* key) {
  HBITMAP__* d = dst->Surface();
  if (!d) return FALSE;
  // The truth table sits in bits 16 to 23 of the operation: SRCCOPY, 0x00CC0020, gives 0xCC.
  const BYTE code = BYTE((rop >> 16) & 0xFF);
  // A colour key has to look at the source even if the operation itself does not use it.
  const bool needSrc = UsesSource(code) || key;
  HBITMAP__* srcLive = srcDc ? srcDc->Surface() : nullptr;
  if (needSrc && !srcLive) return FALSE;
  std::unique_ptr<SourceCopy> copy;
  if (needSrc && srcLive == d) copy = std::make_unique<SourceCopy>(srcLive);
  const HBITMAP__* s = copy ? &copy->bmp : srcLive;
  PatternSource pat(dst, d);
  if (UsesPattern(code) && !pat.bValid) pat.bValid = true;  // a null brush acts as black
  // Operations that invert set bits above the pixel's depth; the mask cuts them off before the
  // value is stored.
  const DWORD mask = d->Mask();
  std::unique_ptr<CSourceConverter> conv;
  if (needSrc) conv = std::make_unique<CSourceConverter>(d, s, dst, srcDc);
  DWORD keyRaw = 0;
  // At 24 and 32 bits the key is turned into a raw value once and compared without the top byte.
  // Lower depths compare colours instead, because several palette entries may hold the same
  // colour.
  const bool keyLow24 = s && s->nBitCount >= 24;
  if (key && s) keyRaw = keyLow24 ? gdi::ColorToPixel(const_cast<HBITMAP__*>(s), *key) & 0xFFFFFFu : 0;
  // The loop needs ordered edges, while the map was built from the unsorted rectangle, so
  // mirroring survives the sorting.
  RECT rc{std::min(drc.left, drc.right), std::min(drc.top, drc.bottom), std::max(drc.left, drc.right), std::max(drc.top, drc.bottom)};
  ForEachSpan(dst, rc, [&](int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x) {
      DWORD sv = 0;
      if (needSrc) {
        int sx, sy;
        // Where the source point falls outside its surface, the destination pixel keeps its value.
        if (!map(x, y, sx, sy) || sx < 0 || sy < 0 || sx >= s->nWidth || sy >= s->nHeight) continue;
        const DWORD raw = gdi::GetRaw(s, sx, sy);
        if (key) {
          const bool isKey = keyLow24 ? (raw & 0xFFFFFFu) == keyRaw
                                      : (gdi::PixelToColor(s, raw) & 0xFFFFFFu) == (*key & 0xFFFFFFu);
          if (isKey) continue;
        }
        sv = (*conv)(raw);
      }
      const DWORD pv = UsesPattern(code) ? pat.At(x, y) : 0;
      const DWORD dv = gdi::GetRaw(d, x, y);
      gdi::SetRaw(d, x, y, Rop3(code, pv, sv, dv) & mask);
    }
  });
  return TRUE;
}

// Fast path: SRCCOPY between equal formats with a one-rectangle clip copies whole rows.
bool FastCopy(HDC__* dst, const RECT& drc, HDC__* src, int sx0, int sy0) {
  HBITMAP__* d = dst->Surface();
  HBITMAP__* s = src->Surface();
  // Returning false sends the caller to the general transfer. Below 8 bits, pixels share bytes, so
  // whole-byte row copies cannot hit exact columns.
  if (!d || !s || d->nBitCount < 8 || !gdi::SameLayout(d, s)) return false;
  const CBandRegion& clip = dst->EffectiveClip();
  // An empty clip counts as done, since nothing is visible; a complex one is left to the general
  // path.
  if (clip.Kind() != SIMPLEREGION) return clip.IsEmpty();
  const RECT c = clip.Bounds();
  int x0 = std::max(drc.left, c.left), x1 = std::min(drc.right, c.right);
  int y0 = std::max(drc.top, c.top), y1 = std::min(drc.bottom, c.bottom);
  // Keep the source inside its surface.
  const int dxs = sx0 - drc.left, dys = sy0 - drc.top;
  // The source column is x + dxs and must not be negative. With sx0 = -5 and left = 10, dxs is
  // -15, so copying starts at x = 15.
  x0 = std::max(x0, -dxs);
  y0 = std::max(y0, -dys);
  x1 = std::min(x1, s->nWidth - dxs);
  y1 = std::min(y1, s->nHeight - dys);
  if (x0 >= x1 || y0 >= y1) return true;
  const size_t bpp = size_t(d->nBitCount / 8);
  const size_t n = size_t(x1 - x0) * bpp;
  const bool same = d == s;
  // Within one surface, when the source lies above the destination, rows are copied from the
  // bottom up, so they are read before they are overwritten. Scrolling down by 2 rows gives dys =
  // -2 and takes this order; memmove deals with overlap inside a row.
  const bool up = !(same && dys < 0);
  for (int i = 0; i < y1 - y0; ++i) {
    const int y = up ? y0 + i : y1 - 1 - i;
    std::memmove(d->Row(y) + size_t(x0) * bpp, s->Row(y + dys) + size_t(x0 + dxs) * bpp, n);
  }
  return true;
}

}  // namespace

// Copies without scaling: the extent comes from the destination mapping, and the source
// contributes just its mapped origin. Operations that ignore the source go to PatBlt, so for them
// the source DC may be null.
BOOL BitBlt(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc, DWORD rop) {
  HDC__* dst = Dc(hdcDest);
  if (!dst) return FALSE;
  HDC__* src = Dc(hdcSrc);
  const RECT drc = DestRect(dst, x, y, cx, cy);
  const BYTE code = BYTE((rop >> 16) & 0xFF);
  if (!UsesSource(code)) return PatBlt(hdcDest, x, y, cx, cy, rop);
  if (!src) return FALSE;
  const POINT sp = src->ToDevice(xSrc, ySrc);
  if (code == 0xCC && FastCopy(dst, drc, src, sp.x, sp.y)) return TRUE;
  const int dxs = sp.x - drc.left, dys = sp.y - drc.top;
  return Transfer(dst, drc, src, rop, [dxs, dys](int px, int py, int& sx, int& sy) {
    sx = px + dxs;
    sy = py + dys;
    return true;
  }, nullptr);
}

// Combines the current brush with the destination. Operations that need a source fail here, and
// for the rest Transfer does not call the map, so its empty body leaves no coordinates unset that
// are read.
BOOL PatBlt(HDC hdc, int x, int y, int cx, int cy, DWORD rop) {
  HDC__* dc = Dc(hdc);
  if (!dc) return FALSE;
  const BYTE code = BYTE((rop >> 16) & 0xFF);
  if (UsesSource(code)) return FALSE;
  return Transfer(dc, DestRect(dc, x, y, cx, cy), nullptr, rop, [](int, int, int&, int&) { return true; }, nullptr);
}

namespace {

// Nearest-neighbour sampling from a source rectangle onto a destination rectangle; negative
// extents on either side mirror.
struct StretchMap {
  RECT d;
  double sx0, sy0, kx, ky;
  // The scale is taken from differences in device units, so its sign carries the mirroring of both
  // sides.
  StretchMap(const RECT& drc, POINT sp, POINT sp2) : d(drc) {
    kx = double(sp2.x - sp.x) / double(drc.right - drc.left);
    ky = double(sp2.y - sp.y) / double(drc.bottom - drc.top);
    sx0 = sp.x;
    sy0 = sp.y;
  }
  bool operator()(int x, int y, int& sx, int& sy) const {
    // Half a pixel is added to sample at pixel centres: shrinking 4 columns to 2 gives kx = 2 and
    // reads columns 1 and 3. Mirrored, from 4 down to 0 over 4 pixels, the first reads floor(3.5)
    // = 3. Floor matters below zero: truncation would turn -0.5 into column 0, where the range
    // check should see -1.
    sx = int(std::floor(sx0 + (x - d.left + 0.5) * kx));
    sy = int(std::floor(sy0 + (y - d.top + 0.5) * ky));
    return true;
  }
};

}  // namespace

BOOL StretchBlt(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc, int cxSrc, int cySrc,
                DWORD rop) {
  HDC__* dst = Dc(hdcDest);
  HDC__* src = Dc(hdcSrc);
  if (!dst) return FALSE;
  const BYTE code = BYTE((rop >> 16) & 0xFF);
  if (!UsesSource(code)) return PatBlt(hdcDest, x, y, cx, cy, rop);
  if (!src || cx == 0 || cy == 0 || cxSrc == 0 || cySrc == 0) return FALSE;
  const RECT drc = DestRect(dst, x, y, cx, cy);
  // Extents that shrink to nothing in device units count as success, and leaving here keeps
  // StretchMap from dividing by zero.
  if (drc.right == drc.left || drc.bottom == drc.top) return TRUE;
  // Equal sizes without any mapping go through BitBlt, which may copy whole rows.
  if (cx == cxSrc && cy == cySrc && cx > 0 && cy > 0 && dst->IsIdentity() && src->IsIdentity())
    return BitBlt(hdcDest, x, y, cx, cy, hdcSrc, xSrc, ySrc, rop);
  const StretchMap map(drc, src->ToDevice(xSrc, ySrc), src->ToDevice(xSrc + cxSrc, ySrc + cySrc));
  return Transfer(dst, drc, src, rop, map, nullptr);
}

namespace {

// Fast path: a keyed copy between two 32-bit surfaces of one layout, the source not stretched,
// reads and writes the rows in place.
bool FastKeyedCopy(HDC__* dst, const RECT& drc, HDC__* src, POINT sp, POINT sp2, COLORREF key) {
  HBITMAP__* d = dst->Surface();
  const HBITMAP__* s = src->Surface();
  // One surface on both sides is refused, because rows are read in place and a keyed copy could
  // read pixels it has already written.
  if (!d || !s || d == s || d->nBitCount != 32 || !gdi::SameLayout(d, s)) return false;
  // ForEachSpan does not sort edges, so mirrored rectangles are left to the general path.
  if (drc.right <= drc.left || drc.bottom <= drc.top) return false;
  if (sp2.x - sp.x != drc.right - drc.left || sp2.y - sp.y != drc.bottom - drc.top) return false;
  const DWORD keyRaw = gdi::ColorToPixel(const_cast<HBITMAP__*>(s), key) & 0xFFFFFFu;
  const int dxs = sp.x - drc.left, dys = sp.y - drc.top;
  ForEachSpan(dst, drc, [&](int y, int x0, int x1) {
    if (y + dys < 0 || y + dys >= s->nHeight) return;
    x0 = std::max(x0, -dxs);
    x1 = std::min(x1, s->nWidth - dxs);
    const DWORD* pSrc = reinterpret_cast<const DWORD*>(s->Row(y + dys));
    DWORD* pDst = reinterpret_cast<DWORD*>(d->Row(y));
    for (int x = x0; x < x1; ++x) {
      // The key is compared on the low 24 bits, but the whole value is stored, so the top byte
      // travels with the pixel.
      const DWORD raw = pSrc[x + dxs];
      if ((raw & 0xFFFFFFu) != keyRaw) pDst[x] = raw;
    }
  });
  return true;
}

}  // namespace

BOOL TransparentBlt(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc, int cxSrc, int cySrc,
                    UINT crTransparent) {
  HDC__* dst = Dc(hdcDest);
  HDC__* src = Dc(hdcSrc);
  // Unlike StretchBlt, negative extents are refused here instead of mirroring.
  if (!dst || !src || cx <= 0 || cy <= 0 || cxSrc <= 0 || cySrc <= 0) return FALSE;
  const RECT drc = DestRect(dst, x, y, cx, cy);
  const POINT sp = src->ToDevice(xSrc, ySrc), sp2 = src->ToDevice(xSrc + cxSrc, ySrc + cySrc);
  if (FastKeyedCopy(dst, drc, src, sp, sp2, crTransparent)) return TRUE;
  const StretchMap map(drc, sp, sp2);
  COLORREF key = crTransparent;
  return Transfer(dst, drc, src, SRCCOPY, map, &key);
}

BOOL AlphaBlend(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc, int cxSrc, int cySrc,
                BLENDFUNCTION blend) {
  HDC__* dst = Dc(hdcDest);
  HDC__* src = Dc(hdcSrc);
  if (!dst || !src || !dst->Surface() || !src->Surface() || cx <= 0 || cy <= 0 || cxSrc <= 0 || cySrc <= 0) return FALSE;
  HBITMAP__* d = dst->Surface();
  // The source is copied even when the two surfaces differ, so blending within one surface reads
  // unblended pixels.
  const SourceCopy copy(src->Surface());
  const HBITMAP__* s = &copy.bmp;
  const RECT drc = DestRect(dst, x, y, cx, cy);
  const StretchMap map(drc, src->ToDevice(xSrc, ySrc), src->ToDevice(xSrc + cxSrc, ySrc + cySrc));
  // Per-pixel alpha needs a fourth byte; at other depths the flag is ignored and the constant
  // alpha alone applies.
  const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) && s->nBitCount == 32;
  const int sca = blend.SourceConstantAlpha;
  ForEachSpan(dst, drc, [&](int py, int x0, int x1) {
    for (int px = x0; px < x1; ++px) {
      int sx, sy;
      map(px, py, sx, sy);
      if (sx < 0 || sy < 0 || sx >= s->nWidth || sy >= s->nHeight) continue;
      const DWORD raw = gdi::GetRaw(s, sx, sy);
      const COLORREF sc = gdi::PixelToColor(s, raw), dc = gdi::PixelToColor(d, gdi::GetRaw(d, px, py));
      // Source channels are premultiplied by their alpha when the format says so. A constant
      // alpha mixes all four bytes, the alpha byte too, to the nearest value.
      const int a = perPixel ? int(raw >> 24) : 255;
      const int srcA = a * sca / 255;
      auto mix = [&](int shift) {
        const int sv = int(sc >> shift) & 0xFF, dv = int(dc >> shift) & 0xFF;
        // With alpha 128 and a constant of 255, a premultiplied 100 over 200 gives 100 + 200 * 127
        // / 255 = 199. With a constant alpha of 128, 200 over 100 gives (25600 + 12700 + 127) /
        // 255 = 150.
        const int v = perPixel ? (sv * sca / 255) + dv * (255 - srcA) / 255 : (sv * sca + dv * (255 - sca) + 127) / 255;
        // A channel larger than its alpha is not truly premultiplied and can push the sum past
        // 255, which would spill into the next channel without the clamp.
        return COLORREF(std::clamp(v, 0, 255)) << shift;
      };
      const COLORREF out = mix(0) | mix(8) | mix(16) | (perPixel || d->nBitCount != 32 ? 0 : mix(24));
      gdi::SetRaw(d, px, py, gdi::ColorToPixel(d, out));
    }
  });
  return TRUE;
}

// Draws in two passes: the mask is ANDed in, keeping the background where it is 1 and blacking it
// out where it is 0, then the image is XORed on top. With just one of the flags set, that part is
// copied plainly. A zero size means the icon's own size, and the step and brush arguments are
// ignored.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON hIcon, int cx, int cy, UINT, HBRUSH, UINT diFlags) {
  HDC__* dc = Dc(hdc);
  if (!dc || !hIcon) return FALSE;
  HBITMAP__* mask = gdi::Bitmap(hIcon->hMask);
  HBITMAP__* color = gdi::Bitmap(hIcon->hColor);
  if (!mask) return FALSE;
  // An icon without a colour bitmap keeps two halves in its mask, the AND part above the XOR part,
  // so its height is half the bitmap's.
  const int w = mask->nWidth, h = color ? mask->nHeight : mask->nHeight / 2;
  if (cx == 0) cx = w;
  if (cy == 0) cy = h;
  if (diFlags == 0) diFlags = DI_NORMAL;
  HDC mdc = CreateSurfaceDC(hIcon->hMask);
  if (!mdc) return FALSE;
  // A monochrome mask takes its colours from the destination DC. Black text and a white background
  // turn 0 into zeros and 1 into ones, as the AND and XOR passes need; the caller's colours are
  // put back at the end.
  const COLORREF text = SetTextColor(hdc, RGB(0, 0, 0)), bk = SetBkColor(hdc, RGB(255, 255, 255));
  if (diFlags & DI_MASK) StretchBlt(hdc, x, y, cx, cy, mdc, 0, 0, w, h, (diFlags & DI_IMAGE) ? SRCAND : SRCCOPY);
  if (diFlags & DI_IMAGE) {
    if (color) {
      HDC cdc = CreateSurfaceDC(hIcon->hColor);
      if (cdc) {
        StretchBlt(hdc, x, y, cx, cy, cdc, 0, 0, w, h, (diFlags & DI_MASK) ? SRCINVERT : SRCCOPY);
        DeleteDC(cdc);
      }
    } else {
      // The source starts at row h, where the lower half with the XOR part begins.
      StretchBlt(hdc, x, y, cx, cy, mdc, 0, h, w, h, (diFlags & DI_MASK) ? SRCINVERT : SRCCOPY);
    }
  }
  SetTextColor(hdc, text);
  SetBkColor(hdc, bk);
  DeleteDC(mdc);
  return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON hIcon) { return DrawIconEx(hdc, x, y, hIcon, 0, 0, 0, nullptr, DI_NORMAL); }

namespace {

// Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, or 12
// bytes.
size_t DibStride(int width, int bits) { return ((size_t(width) * size_t(bits) + 31) / 32) * 4; }

// Reads pixel x of a packed DIB row as a colour, through the surface that describes its layout.
COLORREF DibPixel(const BYTE* row, int x, const HBITMAP__& layout) {
  // Below 8 bits the step is 0 and p stays at the row start, so those cases index the row
  // themselves. The leftmost pixel sits in the highest bits: at 4 bits x = 0 is the upper half of
  // the byte, and at 1 bit it is bit 7.
  const BYTE* p = row + x * (layout.nBitCount / 8);
  switch (layout.nBitCount) {
    case 32: return gdi::PixelToColor(&layout, DWORD(p[0] | (p[1] << 8) | (p[2] << 16)) | (DWORD(p[3]) << 24));
    case 24: return RGB(p[2], p[1], p[0]);
    case 16: return gdi::PixelToColor(&layout, DWORD(p[0] | (p[1] << 8)));
    case 8: return gdi::PixelToColor(&layout, row[x]);
    case 4: return gdi::PixelToColor(&layout, (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
    case 1: return gdi::PixelToColor(&layout, (row[x >> 3] >> (7 - (x & 7))) & 1);
  }
  return 0;
}

// The layout of DIB bits described by a header: depth, bit fields and colour table, no pixels.
void InfoLayout(const BITMAPINFO* pbmi, HBITMAP__& layout) {
  const BITMAPINFOHEADER& h = pbmi->bmiHeader;
  const int bits = h.biBitCount;
  layout.nBitCount = bits;
  // A colour count of zero stands for the full table, 256 entries at 8 bits.
  layout.nColors = bits <= 8 ? (h.biClrUsed ? std::min<int>(int(h.biClrUsed), 1 << bits) : 1 << bits) : 0;
  std::memcpy(layout.colors, pbmi->bmiColors, sizeof(RGBQUAD) * size_t(layout.nColors));
  if (const DWORD* fields = gdi::InfoFields(pbmi)) std::memcpy(layout.masks, fields, sizeof(layout.masks));
}

bool ValidDibHeader(const BITMAPINFOHEADER& h) {
  const int b = h.biBitCount;
  return h.biSize >= sizeof(BITMAPINFOHEADER) && h.biWidth > 0 && h.biHeight != 0 && h.biHeight != INT32_MIN &&
         (b == 1 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32) &&
         (h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS);
}

}  // namespace

// Has two modes. Without a buffer it answers questions about the format; with one it copies scan
// lines and returns how many. The caller's header must have room for the colour table at 8 bits or
// less, since the table is written there.
int GetDIBits(HDC hdc, HBITMAP hBitmap, UINT uStart, UINT cLines, LPVOID pvBits, BITMAPINFO* pbmi, UINT) {
  HBITMAP__* b = gdi::Bitmap(hBitmap);
  if (!Dc(hdc) || !b || !pbmi || !b->pBits) return 0;
  BITMAPINFOHEADER& h = pbmi->bmiHeader;
  if (!pvBits) {
    h.biSize = sizeof(BITMAPINFOHEADER);
    // A zero bit count asks for the bitmap's own format. Otherwise the requested format stays and
    // its image size is worked out.
    if (h.biBitCount == 0) {
      h.biWidth = b->nWidth;
      h.biHeight = b->bTopDown ? -b->nHeight : b->nHeight;
      h.biPlanes = 1;
      h.biBitCount = WORD(b->nBitCount);
      h.biCompression = BI_RGB;
      h.biSizeImage = DWORD(DibStride(b->nWidth, b->nBitCount) * size_t(b->nHeight));
      h.biClrUsed = 0;
      return b->nHeight;
    }
    h.biSizeImage = DWORD(DibStride(h.biWidth, h.biBitCount) * size_t(std::abs(h.biHeight)));
    if (h.biBitCount <= 8 && h.biBitCount == b->nBitCount) std::memcpy(pbmi->bmiColors, b->colors, sizeof(RGBQUAD) * size_t(b->nColors));
    return b->nHeight;
  }
  const int bits = h.biBitCount;
  // The width must match, and the depth must be 24, 32 or the bitmap's own; no conversion to other
  // depths is made.
  if (h.biWidth != b->nWidth || (bits != 24 && bits != 32 && bits != b->nBitCount) || (bits != 24 && bits != 32 && bits > 8 && bits != b->nBitCount))
    return 0;
  if (bits <= 8) std::memcpy(pbmi->bmiColors, b->colors, sizeof(RGBQUAD) * size_t(b->nColors));
  const bool bottomUp = h.biHeight > 0;
  const size_t stride = DibStride(b->nWidth, bits);
  int copied = 0;
  for (UINT i = 0; i < cLines && uStart + i < UINT(b->nHeight); ++i) {
    const int y = bottomUp ? b->nHeight - 1 - int(uStart + i) : int(uStart + i);
    BYTE* out = static_cast<BYTE*>(pvBits) + stride * i;
    if (bits == b->nBitCount) {
      std::memcpy(out, b->Row(y), std::min(stride, size_t(b->nStride)));
    } else {
      for (int x = 0; x < b->nWidth; ++x) {
        const COLORREF c = gdi::PixelToColor(b, gdi::GetRaw(b, x, y));
        BYTE* p = out + x * (bits / 8);
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
        if (bits == 32) p[3] = 0;
      }
    }
    ++copied;
  }
  return copied;
}

// Writes DIB scan lines into a bitmap, copying rows when the layouts match and converting pixel by
// pixel otherwise. Lines past the bitmap's height are dropped, and the result counts the lines
// stored.
int SetDIBits(HDC, HBITMAP hBitmap, UINT uStart, UINT cLines, const void* pvBits, const BITMAPINFO* pbmi, UINT) {
  HBITMAP__* b = gdi::Bitmap(hBitmap);
  if (!b || !pvBits || !pbmi || !b->pBits || !ValidDibHeader(pbmi->bmiHeader)) return 0;
  const BITMAPINFOHEADER& h = pbmi->bmiHeader;
  const int bits = h.biBitCount;
  HBITMAP__ layout;
  InfoLayout(pbmi, layout);
  const bool bottomUp = h.biHeight > 0;
  // The row step follows the DIB's own width, even when fewer columns are stored because the
  // bitmap is narrower.
  const size_t stride = DibStride(h.biWidth, bits);
  const int w = std::min<int>(h.biWidth, b->nWidth);
  const bool raw = gdi::SameLayout(&layout, b);
  b->crLastMatch = CLR_INVALID;
  int copied = 0;
  for (UINT i = 0; i < cLines && uStart + i < UINT(b->nHeight); ++i) {
    // Bottom-up lines are counted from the bitmap's last row, not from the DIB's height.
    const int y = bottomUp ? b->nHeight - 1 - int(uStart + i) : int(uStart + i);
    const BYTE* in = static_cast<const BYTE*>(pvBits) + stride * i;
    if (raw) {
      std::memcpy(b->Row(y), in, std::min(stride, size_t(b->nStride)));
    } else {
      for (int x = 0; x < w; ++x) {
        const COLORREF c = DibPixel(in, x, layout);
        gdi::SetRaw(b, x, y, gdi::ColorToPixel(b, c) & b->Mask());
      }
    }
    ++copied;
  }
  return copied;
}

UINT GetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, RGBQUAD* pColors) {
  HDC__* dc = Dc(hdc);
  HBITMAP__* b = dc ? dc->Surface() : nullptr;
  if (!b || !pColors || b->nBitCount > 8) return 0;
  UINT n = 0;
  // Requests past the end are cut short: with 256 colours, asking for 10 from entry 250 returns 6.
  for (; n < cEntries && iStart + n < UINT(b->nColors); ++n) pColors[n] = b->colors[iStart + n];
  return n;
}

// Replaces palette entries of the bitmap selected in the DC. Pixels hold indices and are not
// rewritten, so those using a changed entry show the new colour.
UINT SetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, const RGBQUAD* pColors) {
  HDC__* dc = Dc(hdc);
  HBITMAP__* b = dc ? dc->Surface() : nullptr;
  if (!b || !pColors || b->nBitCount > 8) return 0;
  UINT n = 0;
  for (; n < cEntries && iStart + n < UINT(b->nColors); ++n) b->colors[iStart + n] = pColors[n];
  b->crLastMatch = CLR_INVALID;
  return n;
}

LONG GetBitmapBits(HBITMAP hBitmap, LONG cb, LPVOID pvBits) {
  HBITMAP__* b = gdi::Bitmap(hBitmap);
  if (!b || !b->pBits || !pvBits || cb <= 0) return 0;
  LONG done = 0;
  for (int y = 0; y < b->nHeight && done < cb; ++y) {
    // Rows go out with their padding, and the last may be partial: with a stride of 16 and a
    // 40-byte buffer, the pieces are 16, 16 and 8.
    const LONG n = std::min<LONG>(b->nStride, cb - done);
    std::memcpy(static_cast<BYTE*>(pvBits) + done, b->Row(y), size_t(n));
    done += n;
  }
  return done;
}

// Takes rows in the layout GetBitmapBits gives out, padding included, and returns the bytes used.
// Input beyond the last row is left unread, and rows the input does not reach keep their pixels.
LONG SetBitmapBits(HBITMAP hBitmap, DWORD cb, const void* pvBits) {
  HBITMAP__* b = gdi::Bitmap(hBitmap);
  if (!b || !b->pBits || !pvBits) return 0;
  LONG done = 0;
  for (int y = 0; y < b->nHeight && DWORD(done) < cb; ++y) {
    const LONG n = std::min<LONG>(b->nStride, LONG(cb) - done);
    std::memcpy(b->Row(y), static_cast<const BYTE*>(pvBits) + done, size_t(n));
    done += n;
  }
  return done;
}
