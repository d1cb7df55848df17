// Text output and measuring: TextOut, ExtTextOut, DrawText, extents and metrics.
// Glyph pixels are painted in the text colour through the DC's binary raster operation (so XOR
// text can be taken away by drawing it again); the background cell, when opaque, is copied.
#include "DeviceContext.h"
#include "FontEngine.h"

#include <gdi/GdiApi.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using gdi::Dc;

namespace {

// Draws and measures strings for a device context. TextOut and ExtTextOut go through OutputText,
// which turns a logical point and the alignment bits into a baseline start, while DrawText breaks
// its text into lines and places each one itself; both end in DrawRun, which paints cells, glyphs
// and line bands. Widths are summed in 1/64 pixel and rounded late. The public calls take the font
// engine's lock before they fetch a font and hold it while they use it. The helpers take no lock
// themselves, because the mutex is not recursive.
gdi::CFontInstance* FontOf(HDC__* dc) {
  HFONT__* f = dc->s.hFont ? dc->s.hFont : static_cast<HFONT__*>(GetStockObject(SYSTEM_FONT));
  // The sign of the y scale is dropped, so a flipped axis cannot change the sign of lfHeight,
  // which selects em size or cell height.
  return gdi::CFontEngine::Instance().Get(f->lf, std::fabs(dc->ScaleY()));
}

// Advance of a string in 1/64 device pixel.
long long Advance(gdi::CFontInstance* font, const std::u32string& text) {
  long long w = 0;
  for (char32_t c : text) w += font->Glyph(c).nAdvance;
  return w;
}

// Adding 32, half of 64, rounds to the nearest pixel: 1000 becomes 1032 >> 6 = 16, where a plain
// shift would give 15.
int ToPixels(long long v64) { return int((v64 + 32) >> 6); }

// Draws a run of text with its baseline starting at device point (ox, oy), in the font's
// direction. Positions come from the glyph advances or, when given, from per-character device
// advances.
void DrawRun(HDC__* dc, gdi::CFontInstance* font, const std::u32string& text, double ox, double oy,
             const std::vector<int>* dx, const CBandRegion& clip, bool opaqueCell) {
  // dx, when given, must hold at least one entry per character of text, since the glyph loop
  // indexes it without a check.
  HBITMAP__* surf = dc->Surface();
  if (!surf) return;
  const double a = font->Angle(), ca = std::cos(a), sa = std::sin(a);
  const TEXTMETRIC& tm = font->Metrics();
  long long width64 = 0;
  if (dx) for (int v : *dx) width64 += (long long)v << 6;
  else width64 = Advance(font, text);
  const double w = width64 / 64.0;
  // A point at distance u along the baseline and v below it, in device space (y down).
  auto at = [&](double u, double v) { return gdi::DPoint{ox + u * ca + v * sa, oy - u * sa + v * ca}; };
  // The cell spans ascent to descent over the whole run width and is painted before the glyphs,
  // which it would otherwise cover. It goes through the polygon filler because a rotated run has a
  // slanted cell.
  if (opaqueCell) {
    gdi::CSpanPainter bk(surf, clip);
    bk.SetSolid(gdi::DrawColor(dc, dc->s.crBk), R2_COPYPEN);
    const gdi::DPoint c[4] = {at(0, -tm.tmAscent), at(w, -tm.tmAscent), at(w, tm.tmDescent), at(0, tm.tmDescent)};
    POINT ip[4];
    for (int i = 0; i < 4; ++i) ip[i] = POINT{LONG(std::lround(c[i].x)), LONG(std::lround(c[i].y))};
    const int n = 4;
    gdi::CPainterSink sink(bk);
    gdi::FillPolygons(ip, &n, 1, false, bk.ClipBox(), sink);
  }
  gdi::CSpanPainter fg(surf, clip);
  fg.SetSolid(gdi::DrawColor(dc, dc->s.crText), dc->s.nRop2);
  long long pen64 = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const gdi::CGlyph& g = font->Glyph(text[i]);
    // The pen is kept in 1/64 pixel and rounded anew for each glyph, so rounding errors do not add
    // up along the run.
    const gdi::DPoint o = at(pen64 / 64.0, 0);
    const int gx = int(std::lround(o.x)) + g.nLeft, gy = int(std::lround(o.y)) - g.nTop;
    for (int y = 0; y < g.nHeight; ++y) {
      const BYTE* row = &g.bits[size_t(y) * g.nPitch];
      int x = 0;
      while (x < g.nWidth) {
        // The leftmost pixel is the top bit of each byte: x = 10 tests byte 1 with mask 0x20.
        // Neighbouring set pixels are gathered into one span from x up to, but not including, e.
        if (!(row[x >> 3] & (0x80 >> (x & 7)))) { ++x; continue; }
        int e = x + 1;
        while (e < g.nWidth && (row[e >> 3] & (0x80 >> (e & 7)))) ++e;
        fg.Span(gy + y, gx + x, gx + e);
        x = e;
      }
    }
    pen64 += dx ? ((long long)(*dx)[i] << 6) : g.nAdvance;
  }
  // Underline and strikeout as bands along the baseline.
  auto band = [&](int top) {
    // A negative top lies above the baseline, which is why the strikeout position is passed
    // negated and the underline position is not.
    const gdi::DPoint c[4] = {at(0, top), at(w, top), at(w, top + font->LineThickness()), at(0, top + font->LineThickness())};
    POINT ip[4];
    for (int i = 0; i < 4; ++i) ip[i] = POINT{LONG(std::lround(c[i].x)), LONG(std::lround(c[i].y))};
    const int n = 4;
    gdi::CPainterSink sink(fg);
    gdi::FillPolygons(ip, &n, 1, false, fg.ClipBox(), sink);
  };
  if (tm.tmUnderlined) band(font->UnderlinePos());
  if (tm.tmStruckOut) band(-font->StrikeoutPos());
}

// Text output at a logical point with the DC's alignment.
BOOL OutputText(HDC__* dc, int x, int y, const std::u32string& text, const INT* pDx, const CBandRegion& clip) {
  gdi::CFontInstance* font = FontOf(dc);
  const UINT align = dc->s.nTextAlign;
  const bool updateCp = align & TA_UPDATECP;
  // With TA_UPDATECP the caller's x and y are ignored and the run starts at the current position.
  const POINT start = updateCp ? dc->s.ptCur : POINT{x, y};
  gdi::DPoint o = dc->ToDeviceD(start.x, start.y);
  std::vector<int> dx;
  // Reads one advance per decoded character, not per byte, so the caller must already have matched
  // the array to the text.
  if (pDx)
    for (size_t i = 0; i < text.size(); ++i) dx.push_back(int(std::lround(pDx[i] * std::fabs(dc->ScaleX()))));
  const long long w64 = pDx ? [&] { long long s = 0; for (int v : dx) s += (long long)v << 6; return s; }() : Advance(font, text);
  const double w = w64 / 64.0;
  const TEXTMETRIC& tm = font->Metrics();
  double u = 0, v = 0;
  // TA_CENTER contains the TA_RIGHT bit, so the full mask has to be compared first; testing
  // TA_RIGHT first would treat centred text as right-aligned. TA_BASELINE and TA_BOTTOM below have
  // the same relation.
  if ((align & TA_CENTER) == TA_CENTER) u = -w / 2;
  else if (align & TA_RIGHT) u = -w;
  if ((align & TA_BASELINE) == TA_BASELINE) v = 0;
  else if (align & TA_BOTTOM) v = -tm.tmDescent;
  else v = tm.tmAscent;
  const double a = font->Angle(), ca = std::cos(a), sa = std::sin(a);
  // The alignment offsets are turned by the font's angle before they are added, so a rotated run
  // is aligned along its own baseline and not along the screen axes.
  const double ox = o.x + u * ca + v * sa, oy = o.y - u * sa + v * ca;
  DrawRun(dc, font, text, ox, oy, pDx ? &dx : nullptr, clip, dc->s.nBkMode == OPAQUE);
  if (updateCp && (align & TA_CENTER) != TA_CENTER) {
    // The current position is in logical units, so the pixel width is divided by the scale: 50
    // pixels at scale 2 move it by 25, to the left for right-aligned text. Centred text leaves it
    // where it was.
    const double sign = (align & TA_RIGHT) ? -1 : 1;
    dc->s.ptCur.x += LONG(std::lround(sign * w / std::fabs(dc->ScaleX())));
  }
  return TRUE;
}

}  // namespace

// A negative nCount makes DecodeUtf8 measure the string up to its terminator. A null string passes
// only with a count of zero or less and then decodes to empty text.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR pString, int nCount) {
  HDC__* dc = Dc(hdc);
  if (!dc || (!pString && nCount > 0)) return FALSE;
  std::lock_guard<std::mutex> lock(gdi::CFontEngine::Instance().Lock());
  return OutputText(dc, x, y, gdi::DecodeUtf8(pString, nCount), nullptr, dc->EffectiveClip());
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT nOptions, const RECT* pRect, LPCSTR pString, UINT nCount, const INT* pDx) {
  HDC__* dc = Dc(hdc);
  if (!dc || (!pString && nCount > 0)) return FALSE;
  const CBandRegion& visible = dc->EffectiveClip();
  RECT box{};
  if (pRect) {
    const POINT a = dc->ToDevice(pRect->left, pRect->top), b = dc->ToDevice(pRect->right, pRect->bottom);
    // The mapping may flip an axis, so the corners are sorted to keep left <= right and top <=
    // bottom for the fill and the clip.
    box = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  if (pRect && (nOptions & ETO_OPAQUE)) {
    // The painter clips each span to the visible region itself.
    gdi::CSpanPainter bk(dc->Surface(), visible);
    if (!bk.IsNull()) {
      bk.SetSolid(gdi::DrawColor(dc, dc->s.crBk), R2_COPYPEN);
      bk.Rect(box.left, box.top, box.right, box.bottom);
    }
  }
  // This exit comes after the opaque fill, so a call with an empty string and ETO_OPAQUE still
  // fills the rectangle.
  if (nCount == 0) return TRUE;
  // A copy is narrowed here, because visible refers to the region the DC keeps for later calls.
  CBandRegion clip = visible;
  if (pRect && (nOptions & ETO_CLIPPED)) clip = clip.Combine(CBandRegion::FromRect(box.left, box.top, box.right, box.bottom), RGN_AND);
  std::lock_guard<std::mutex> lock(gdi::CFontEngine::Instance().Lock());
  const std::u32string text = gdi::DecodeUtf8(pString, int(nCount));
  std::vector<INT> dx;
  if (pDx) {
    // Advances are given per byte of the string; keep the first of each character's bytes.
    const auto* p = reinterpret_cast<const unsigned char*>(pString);
    for (UINT i = 0; i < nCount; ++i)
      if ((p[i] & 0xC0) != 0x80) dx.push_back(pDx[i]);
    // A stray continuation byte decodes to a character of its own but is skipped by the loop
    // above, so dx can come out short. Padding with zeros keeps the indexing in OutputText within
    // range.
    dx.resize(text.size(), 0);
  }
  const int saved = dc->s.nBkMode;
  // The rectangle is already filled, so the run's own background cell is turned off for this call
  // and the saved mode is put back afterwards.
  if ((nOptions & ETO_OPAQUE) && pRect) dc->s.nBkMode = TRANSPARENT;
  const BOOL ok = OutputText(dc, x, y, text, pDx ? dx.data() : nullptr, clip);
  dc->s.nBkMode = saved;
  return ok;
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR pString, int nCount, SIZE* pSize) {
  HDC__* dc = Dc(hdc);
  if (!dc || !pSize || (!pString && nCount > 0)) return FALSE;
  std::lock_guard<std::mutex> lock(gdi::CFontEngine::Instance().Lock());
  gdi::CFontInstance* font = FontOf(dc);
  const long long w = Advance(font, gdi::DecodeUtf8(pString, nCount));
  const double sx = std::fabs(dc->ScaleX()), sy = std::fabs(dc->ScaleY());
  // The width is rounded to whole pixels before it is converted to logical units; a zero scale
  // counts as 1 to avoid dividing by zero. The height is that of one line, whatever the string
  // holds.
  pSize->cx = LONG(std::lround(ToPixels(w) / (sx == 0 ? 1 : sx)));
  pSize->cy = LONG(std::lround(font->Metrics().tmHeight / (sy == 0 ? 1 : sy)));
  return TRUE;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* pMetrics) {
  HDC__* dc = Dc(hdc);
  if (!dc || !pMetrics) return FALSE;
  std::lock_guard<std::mutex> lock(gdi::CFontEngine::Instance().Lock());
  *pMetrics = FontOf(dc)->Metrics();
  return TRUE;
}

int GetTextFace(HDC hdc, int nCount, LPSTR pFaceName) {
  HDC__* dc = Dc(hdc);
  if (!dc) return 0;
  std::lock_guard<std::mutex> lock(gdi::CFontEngine::Instance().Lock());
  const std::string& name = FontOf(dc)->FaceName();
  // Without a buffer the result is the size needed including the terminator; with one it is the
  // number of bytes copied without it. For "DejaVu Sans" that is 12 with no buffer, and 5
  // ("DejaV") with nCount = 6.
  if (!pFaceName) return int(name.size()) + 1;
  if (nCount <= 0) return 0;
  const size_t n = std::min(name.size(), size_t(nCount - 1));
  std::memcpy(pFaceName, name.data(), n);
  pFaceName[n] = 0;
  return int(n);
}

namespace {

// w64 is the advance of text in 1/64 pixel and places the line when it is centred or
// right-aligned, so it must be measured again whenever text changes.
struct Line {
  std::u32string text;
  long long w64;
};

// Removes mnemonic prefixes: "&&" is a literal ampersand, "&x" shows x.
std::u32string StripPrefix(const std::u32string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Stepping over the ampersand lets the next character be appended unexamined, which is how
    // "&&" yields one; an ampersand at the very end is dropped.
    if (s[i] == U'&' && i + 1 < s.size()) ++i;
    else if (s[i] == U'&') continue;
    out += s[i];
  }
  return out;
}

std::u32string ExpandTabs(const std::u32string& s) {
  std::u32string out;
  for (char32_t c : s) {
    if (c == U'\t') out += U"        ";
    else out += c;
  }
  return out;
}

std::vector<Line> LayoutLines(gdi::CFontInstance* font, const std::u32string& text, UINT fmt, long long maxW64) {
  std::vector<std::u32string> paras;
  if (fmt & DT_SINGLELINE) {
    std::u32string one;
    for (char32_t c : text)
      if (c != U'\r' && c != U'\n') one += c;
    paras.push_back(one);
  } else {
    std::u32string cur;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == U'\r') continue;
      if (text[i] == U'\n') { paras.push_back(cur); cur.clear(); continue; }
      cur += text[i];
    }
    // The last paragraph is added even when empty, so "a" followed by a newline gives two lines
    // and an empty string gives one.
    paras.push_back(cur);
  }
  std::vector<Line> lines;
  for (const std::u32string& p : paras) {
    if (!(fmt & DT_WORDBREAK) || (fmt & DT_SINGLELINE) || Advance(font, p) <= maxW64) {
      lines.push_back({p, Advance(font, p)});
      continue;
    }
    // Break at spaces; a word longer than the line is broken between characters.
    size_t i = 0;
    while (i < p.size()) {
      size_t end = i, lastSpace = std::u32string::npos;
      long long w = 0;
      while (end < p.size()) {
        const long long gw = font->Glyph(p[end]).nAdvance;
        // Requiring end > i lets at least one character onto every line, however narrow, so the
        // outer loop always advances.
        if (w + gw > maxW64 && end > i) break;
        if (p[end] == U' ') lastSpace = end;
        w += gw;
        ++end;
      }
      size_t cut = end;
      // With 8-pixel glyphs and room for 4, "ab cdef" stops at d, goes back to the space at index
      // 2 and yields "ab", then "cdef".
      if (end < p.size() && lastSpace != std::u32string::npos && lastSpace > i) cut = lastSpace;
      std::u32string piece = p.substr(i, cut - i);
      while (!piece.empty() && piece.back() == U' ') piece.pop_back();
      lines.push_back({piece, Advance(font, piece)});
      i = cut;
      while (i < p.size() && p[i] == U' ') ++i;
    }
  }
  return lines;
}

// Characters are dropped from the end until the rest and the dots fit: ten 8-pixel characters in
// 48 pixels with 12-pixel dots leave four, 32 + 12 = 44. If the dots alone are too wide, they
// remain as the whole line.
void Ellipsize(gdi::CFontInstance* font, Line& line, long long maxW64) {
  if (line.w64 <= maxW64) return;
  const std::u32string dots = U"...";
  const long long dotsW = Advance(font, dots);
  while (!line.text.empty() && Advance(font, line.text) + dotsW > maxW64) line.text.pop_back();
  line.text += dots;
  line.w64 = Advance(font, line.text);
}

}  // namespace

int DrawText(HDC hdc, LPCSTR pString, int nCount, RECT* pRect, UINT nFormat) {
  HDC__* dc = Dc(hdc);
  if (!dc || !pRect || (!pString && nCount != 0)) return 0;
  std::lock_guard<std::mutex> lock(gdi::CFontEngine::Instance().Lock());
  gdi::CFontInstance* font = FontOf(dc);
  std::u32string text = gdi::DecodeUtf8(pString, nCount);
  if (!(nFormat & DT_NOPREFIX)) text = StripPrefix(text);
  if (nFormat & DT_EXPANDTABS) text = ExpandTabs(text);
  const double sx = std::fabs(dc->ScaleX()) > 0 ? std::fabs(dc->ScaleX()) : 1;
  const double sy = std::fabs(dc->ScaleY()) > 0 ? std::fabs(dc->ScaleY()) : 1;
  // The limit is brought to the unit of the advances: 100 logical units at scale 2 give 12800.
  const long long maxW64 = (long long)std::llround((pRect->right - pRect->left) * sx * 64);
  std::vector<Line> lines = LayoutLines(font, text, nFormat, maxW64);
  if (nFormat & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
    for (Line& l : lines) Ellipsize(font, l, maxW64);
  const int lineH = font->Metrics().tmHeight;
  const int totalH = lineH * int(lines.size());
  const int totalHLogical = int(std::lround(totalH / sy));
  // Measuring sets only the right and bottom edges, from the widest line and the line count, and
  // returns before anything is drawn.
  if (nFormat & DT_CALCRECT) {
    long long maxLine = 0;
    for (const Line& l : lines) maxLine = std::max(maxLine, l.w64);
    pRect->right = pRect->left + LONG(std::lround(ToPixels(maxLine) / sx));
    pRect->bottom = pRect->top + totalHLogical;
    return totalHLogical;
  }
  const POINT a = dc->ToDevice(pRect->left, pRect->top), b = dc->ToDevice(pRect->right, pRect->bottom);
  const RECT box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  CBandRegion clip = dc->EffectiveClip();
  if (!(nFormat & DT_NOCLIP)) clip = clip.Combine(CBandRegion::FromRect(box.left, box.top, box.right, box.bottom), RGN_AND);
  int top = box.top;
  if (nFormat & DT_SINGLELINE) {
    if (nFormat & DT_VCENTER) top = box.top + (box.bottom - box.top - totalH) / 2;
    else if (nFormat & DT_BOTTOM) top = box.bottom - totalH;
  }
  for (const Line& l : lines) {
    const int w = ToPixels(l.w64);
    int left = box.left;
    if (nFormat & DT_CENTER) left = box.left + (box.right - box.left - w) / 2;
    else if (nFormat & DT_RIGHT) left = box.right - w;
    // DrawRun expects a baseline, so the ascent is added to the top of the line. The DC's own text
    // alignment plays no part here.
    DrawRun(dc, font, l.text, left, top + font->Metrics().tmAscent, nullptr, clip, dc->s.nBkMode == OPAQUE);
    top += lineH;
  }
  return totalHLogical;
}
