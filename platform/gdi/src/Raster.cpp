// Pixel access, colour mapping and span painting for every surface depth.
#include "Raster.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace gdi {

namespace {

// Finds the palette entry with the smallest squared RGB distance; a tie keeps the lower index and
// an empty table gives 0. Between black and white, grey 100 scores 30000 against 72075 and becomes
// black. The last answer is kept on the surface, and holds only while the colour table stays the
// same.
DWORD NearestIndex(HBITMAP__* s, COLORREF c) {
  if (c == s->crLastMatch) return s->nLastIndex;
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  int best = 0;
  long bestDist = LONG_MAX;
  for (int i = 0; i < s->nColors; ++i) {
    const RGBQUAD& q = s->colors[i];
    const long dr = q.rgbRed - r, dg = q.rgbGreen - g, db = q.rgbBlue - b;
    const long d = dr * dr + dg * dg + db * db;
    if (d < bestDist) {
      bestDist = d;
      best = i;
      if (d == 0) break;
    }
  }
  s->crLastMatch = c;
  s->nLastIndex = static_cast<DWORD>(best);
  return s->nLastIndex;
}

// Turns a COLORREF, red in the low byte, into a pixel with blue there, and back again: 0x00112233
// becomes 0x00332211. Green and the top byte stay.
inline DWORD SwapRB(DWORD v) { return (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu); }

const DWORD kFields555[3] = {0x7C00, 0x03E0, 0x001F};
const DWORD kFields888[3] = {0xFF0000, 0x00FF00, 0x0000FF};

// The zero test is needed because __builtin_ctz is undefined for 0.
int LowBit(DWORD m) { return m ? __builtin_ctz(m) : 0; }
int BitCount(DWORD m) { return __builtin_popcount(m); }

// A channel of n bits widened to 8: its bits repeated downwards, or its top 8 bits.
BYTE Widen(DWORD c, int n) {
  if (n <= 0) return 0;
  if (n >= 8) return BYTE(c >> (n - 8));
  DWORD out = 0;
  int shift = 8 - n;
  // For c = 22 (10110) and n = 5, the loop adds 22 << 3 = 176 and leaves shift at -2; the return
  // adds 22 >> 2 = 5, giving 181 (10110101). Full scale thus stays full: 31 becomes 255.
  for (; shift > 0; shift -= n) out |= c << shift;
  return BYTE(out | (c >> -shift));
}

// Drops low bits for fields up to 8 bits. For 9 to 15 bits the top bits are repeated at the
// bottom, so 0xFF in 10 bits is 0x3FC | 3 = 0x3FF, not a little short of full.
DWORD Narrow(BYTE c, int n) {
  if (n <= 8) return DWORD(c) >> (8 - n);
  return (DWORD(c) << (n - 8)) | (n < 16 ? DWORD(c) >> (16 - n) : 0);
}

BYTE FieldValue(DWORD v, DWORD mask) { return Widen((v & mask) >> LowBit(mask), BitCount(mask)); }

// With mask 0x03E0 the field is 5 bits wide from bit 5, so 0xFF becomes 31 << 5 = 0x3E0. The bit
// count stands for the width, which holds only when the mask's bits are adjacent.
DWORD FieldBits(BYTE c, DWORD mask) { return (Narrow(c, BitCount(mask)) << LowBit(mask)) & mask; }

bool SameFields(const DWORD* a, const DWORD* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

}  // namespace

COLORREF FieldsToColor(DWORD v, const DWORD* m) {
  return RGB(FieldValue(v, m[0]), FieldValue(v, m[1]), FieldValue(v, m[2]));
}

DWORD ColorToFields(COLORREF c, const DWORD* m) {
  return FieldBits(GetRValue(c), m[0]) | FieldBits(GetGValue(c), m[1]) | FieldBits(GetBValue(c), m[2]);
}

// Returns the masks stored where the colour table would begin, or null when the default layout
// applies, including when the masks merely spell it out. The result points into pbmi and lives no
// longer than it.
const DWORD* InfoFields(const BITMAPINFO* pbmi) {
  const BITMAPINFOHEADER& h = pbmi->bmiHeader;
  if (h.biCompression != BI_BITFIELDS || (h.biBitCount != 16 && h.biBitCount != 32)) return nullptr;
  const DWORD* m = reinterpret_cast<const DWORD*>(pbmi->bmiColors);
  return SameFields(m, h.biBitCount == 16 ? kFields555 : kFields888) ? nullptr : m;
}

bool SameLayout(const HBITMAP__* a, const HBITMAP__* b) {
  if (a->nBitCount != b->nBitCount || !SameFields(a->masks, b->masks)) return false;
  // Above 8 bits the depth and masks settle it; palette surfaces also need identical tables, since
  // the same index could otherwise mean another colour.
  return a->nBitCount > 8 ||
         (a->nColors == b->nColors && std::memcmp(a->colors, b->colors, sizeof(RGBQUAD) * size_t(a->nColors)) == 0);
}

DWORD ColorToPixel(HBITMAP__* s, COLORREF c) {
  switch (s->nBitCount) {
    case 32: return s->HasFields() ? ColorToFields(c, s->masks) : SwapRB(c);
    case 24: return SwapRB(c) & 0xFFFFFFu;
    case 16: return ColorToFields(c, s->HasFields() ? s->masks : kFields555);
  }
  // Colours that carry a palette index instead of RGB: 0x01000005 selects entry 5, cut to the
  // surface's depth, with no nearest search. Any other colour loses its top byte and is matched by
  // RGB.
  if ((c & 0xFF000000u) == 0x01000000u || (c & 0xFFFF0000u) == 0x10FF0000u)
    return (c & 0xFFFFu) & s->Mask();
  return NearestIndex(s, c & 0xFFFFFFu);
}

COLORREF PixelToColor(const HBITMAP__* s, DWORD v) {
  switch (s->nBitCount) {
    case 32: return s->HasFields() ? FieldsToColor(v, s->masks) : SwapRB(v);
    case 24: return SwapRB(v) & 0xFFFFFFu;
    case 16: return FieldsToColor(v, s->HasFields() ? s->masks : kFields555);
  }
  // An index past the table reads as black instead of reaching beyond the entries.
  if (static_cast<int>(v) >= s->nColors) return 0;
  const RGBQUAD& q = s->colors[v];
  return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// Reads a pixel as stored, without checking x or y against the surface. Pixels smaller than a byte
// start at its high end: at 4 bits x = 5 is the low half of byte 2, at 1 bit x = 10 is bit 5 of
// byte 1.
DWORD GetRaw(const HBITMAP__* s, int x, int y) {
  const BYTE* row = s->Row(y);
  switch (s->nBitCount) {
    case 32: return reinterpret_cast<const DWORD*>(row)[x];
    case 24: {
      const BYTE* p = row + x * 3;
      return p[0] | (p[1] << 8) | (p[2] << 16);
    }
    case 16: return reinterpret_cast<const WORD*>(row)[x];
    case 8: return row[x];
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
  }
  return 0;
}

void SetRaw(HBITMAP__* s, int x, int y, DWORD v) {
  BYTE* row = s->Row(y);
  switch (s->nBitCount) {
    case 32: reinterpret_cast<DWORD*>(row)[x] = v; return;
    case 24: {
      BYTE* p = row + x * 3;
      p[0] = BYTE(v);
      p[1] = BYTE(v >> 8);
      p[2] = BYTE(v >> 16);
      return;
    }
    case 16: reinterpret_cast<WORD*>(row)[x] = WORD(v); return;
    case 8: row[x] = BYTE(v); return;
    case 4: {
      const int shift = (x & 1) ? 0 : 4;
      // Neighbouring pixels share the byte, so only this pixel's half is cleared and replaced.
      row[x >> 1] = BYTE((row[x >> 1] & ~(0xF << shift)) | ((v & 0xF) << shift));
      return;
    }
    case 1: {
      const BYTE bit = BYTE(0x80 >> (x & 7));
      row[x >> 3] = (v & 1) ? BYTE(row[x >> 3] | bit) : BYTE(row[x >> 3] & ~bit);
      return;
    }
  }
}

// Combines pen p and destination d bit by bit over all 32 bits. The inverting modes and R2_WHITE
// set bits above a shallow pixel's depth, so the result has to be cut to size before it is stored.
DWORD Rop2(int rop, DWORD p, DWORD d) {
  switch (rop) {
    case R2_BLACK: return 0;
    case R2_NOTMERGEPEN: return ~(p | d);
    case R2_MASKNOTPEN: return ~p & d;
    case R2_NOTCOPYPEN: return ~p;
    case R2_MASKPENNOT: return p & ~d;
    case R2_NOT: return ~d;
    case R2_XORPEN: return p ^ d;
    case R2_NOTMASKPEN: return ~(p & d);
    case R2_MASKPEN: return p & d;
    case R2_NOTXORPEN: return ~(p ^ d);
    case R2_NOP: return d;
    case R2_MERGENOTPEN: return ~p | d;
    case R2_COPYPEN: return p;
    case R2_MERGEPENNOT: return p | ~d;
    case R2_MERGEPEN: return p | d;
    case R2_WHITE: return 0xFFFFFFFFu;
  }
  return d;
}

// Sorts the clip once: a single rectangle needs only comparisons, and an empty clip or null
// surface makes the drawing methods return at once. Coordinates are checked against the clip
// alone, so it has to lie within the surface.
CSpanPainter::CSpanPainter(HBITMAP__* surface, const CBandRegion& clip)
    : m_pSurface(surface), m_clip(clip), m_rcClip(clip.Bounds()) {
  m_bSimple = clip.Kind() == SIMPLEREGION;
  m_bNull = clip.IsEmpty() || !surface;
}

void CSpanPainter::SetSolid(DWORD value, int rop) {
  m_value = value;
  m_nRop = rop;
  // Fill looks at the tile first, so a pattern left set would win over the solid value.
  m_pTile = nullptr;
}

// Keeps only the pointer, so the tile must outlive the painting done with it.
void CSpanPainter::SetPattern(const CPatternTile* tile, int rop) {
  m_pTile = tile;
  m_nRop = rop;
}

bool CSpanPainter::Visible(int x, int y) const {
  if (m_bNull) return false;
  if (m_bSimple)
    return x >= m_rcClip.left && x < m_rcClip.right && y >= m_rcClip.top && y < m_rcClip.bottom;
  return m_clip.Contains(x, y);
}

void CSpanPainter::Pixel(int x, int y) {
  if (!Visible(x, y) || m_nRop == R2_NOP) return;
  // One-pixel lines plot pixel by pixel: the common solid copy on 32 bits is stored at once.
  if (!m_pTile && m_nRop == R2_COPYPEN && m_pSurface->nBitCount == 32) {
    reinterpret_cast<DWORD*>(m_pSurface->Row(y))[x] = m_value;
    return;
  }
  Fill(m_pSurface->Row(y), y, x, x + 1);
}

// Paints x1 up to but not including x2, cut to the clip.
void CSpanPainter::Span(int y, int x1, int x2) {
  if (m_bNull || m_nRop == R2_NOP || y < m_rcClip.top || y >= m_rcClip.bottom) return;
  if (m_bSimple) {
    x1 = std::max(x1, static_cast<int>(m_rcClip.left));
    x2 = std::min(x2, static_cast<int>(m_rcClip.right));
    if (x1 < x2) Fill(m_pSurface->Row(y), y, x1, x2);
    return;
  }
  const CBandRegion::Band* band = m_clip.FindBand(y);
  if (!band) return;
  BYTE* row = m_pSurface->Row(y);
  // The band holds left and right edges in pairs: with edges 0, 10, 20, 30 a span from 5 to 25 is
  // painted as 5-10 and 20-25.
  for (size_t i = 0; i < band->xs.size(); i += 2) {
    const int a = std::max(x1, band->xs[i]);
    const int b = std::min(x2, band->xs[i + 1]);
    if (a < b) Fill(row, y, a, b);
  }
}

void CSpanPainter::Rect(int l, int t, int r, int b) {
  if (m_bNull || m_nRop == R2_NOP) return;
  const int y0 = std::max(t, int(m_rcClip.top)), y1 = std::min(b, int(m_rcClip.bottom));
  if (!m_bSimple) {
    for (int y = y0; y < y1; ++y) Span(y, l, r);
    return;
  }
  const int x1 = std::max(l, int(m_rcClip.left)), x2 = std::min(r, int(m_rcClip.right));
  if (x1 >= x2) return;
  // A plain copy goes straight to the run fill, sparing each row the choices Fill makes.
  if (PlainCopy32()) {
    for (int y = y0; y < y1; ++y) FillPixels32(reinterpret_cast<DWORD*>(m_pSurface->Row(y)) + x1, x2 - x1, m_value);
    return;
  }
  for (int y = y0; y < y1; ++y) Fill(m_pSurface->Row(y), y, x1, x2);
}

// Expects a run already clipped and not empty; the callers above see to both.
void CSpanPainter::Fill(BYTE* row, int y, int x1, int x2) {
  HBITMAP__* s = m_pSurface;
  const DWORD mask = s->Mask();
  if (m_pTile) {
    const CPatternTile& t = *m_pTile;
    // % keeps the sign of its left side, so a second step lifts negative results: 3 rows above the
    // origin of a tile 8 high gives -3 + 8 = row 5.
    const int ty = ((y - t.nOrgY) % t.nHeight + t.nHeight) % t.nHeight;
    const size_t base = static_cast<size_t>(ty) * t.nWidth;
    int tx = ((x1 - t.nOrgX) % t.nWidth + t.nWidth) % t.nWidth;
    for (int x = x1; x < x2; ++x) {
      // Pixels the tile does not mark opaque keep what is on the surface.
      if (t.opaque[base + tx]) SetRaw(s, x, y, Rop2(m_nRop, t.values[base + tx], GetRaw(s, x, y)) & mask);
      if (++tx == t.nWidth) tx = 0;
    }
    return;
  }
  const DWORD v = m_value;
  const int n = x2 - x1;
  if (s->nBitCount == 32) {
    DWORD* p = reinterpret_cast<DWORD*>(row) + x1;
    switch (m_nRop) {
      case R2_COPYPEN: FillPixels32(p, n, v); return;
      case R2_XORPEN: for (int i = 0; i < n; ++i) p[i] ^= v; return;
      case R2_NOT: for (int i = 0; i < n; ++i) p[i] = ~p[i]; return;
      default: for (int i = 0; i < n; ++i) p[i] = Rop2(m_nRop, v, p[i]); return;
    }
  }
  if (s->nBitCount == 8) {
    BYTE* p = row + x1;
    if (m_nRop == R2_COPYPEN) {
      std::memset(p, static_cast<int>(v & 0xFF), n);
      return;
    }
    // The cast to BYTE does here what the mask does for other depths.
    for (int i = 0; i < n; ++i) p[i] = BYTE(Rop2(m_nRop, v, p[i]));
    return;
  }
  // Left for 1, 4, 16 and 24 bits, where GetRaw and SetRaw handle the packing.
  for (int x = x1; x < x2; ++x) SetRaw(s, x, y, Rop2(m_nRop, v, GetRaw(s, x, y)) & mask);
}

}  // namespace gdi
