// Creating, describing and deleting pens, brushes, fonts, bitmaps, palettes and icons, and the
// stock objects.
#include "DeviceContext.h"

#include <gdi/GdiApi.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace {

// Registers before marking, as MarkStock expects a registered object. From then on DeleteObject
// refuses it and it keeps no selection count.
template <class T>
T* MakeStock(T* obj) {
  gdi::Register(obj);
  gdi::MarkStock(obj);
  return obj;
}

HPEN__* StockPen(COLORREF c, int style) {
  auto* p = new HPEN__;
  p->crColor = c;
  p->nStyle = style;
  return MakeStock(p);
}

HBRUSH__* StockBrush(COLORREF c, UINT style) {
  auto* b = new HBRUSH__;
  b->crColor = c;
  b->nStyle = style;
  return MakeStock(b);
}

HFONT__* StockFont(int height, int weight, const char* face) {
  auto* f = new HFONT__;
  f->lf.lfHeight = height;
  f->lf.lfWeight = weight;
  std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
  return MakeStock(f);
}

constexpr int kStockCount = 20;

// A pattern brush keeps its own copy of the bitmap's pixels.
void TakePattern(HBRUSH__& b, HBITMAP__* bmp) {
  b.nStyle = BS_PATTERN;
  b.nPatWidth = bmp->nWidth;
  b.nPatHeight = bmp->nHeight;
  b.bPatMono = bmp->nBitCount == 1;
  // Pixels are stored row by row: in a pattern 8 wide, pixel (3, 2) lands at 2 * 8 + 3 = 19. A
  // 1-bit bitmap keeps its raw bits instead of colours, and bPatMono tells readers which of the
  // two they have.
  b.patColors.resize(size_t(bmp->nWidth) * bmp->nHeight);
  for (int y = 0; y < bmp->nHeight; ++y)
    for (int x = 0; x < bmp->nWidth; ++x) {
      const DWORD raw = gdi::GetRaw(bmp, x, y);
      b.patColors[size_t(y) * bmp->nWidth + x] = b.bPatMono ? raw : gdi::PixelToColor(bmp, raw);
    }
}

}  // namespace

// The first call builds the stock objects; call_once makes other threads wait until the array is
// filled, after which it is read without a lock. An index out of range, or one with no object,
// gives null.
HGDIOBJ GetStockObject(int nIndex) {
  static GdiObj* stock[kStockCount] = {};
  static std::once_flag once;
  std::call_once(once, [] {
    stock[WHITE_BRUSH] = StockBrush(RGB(255, 255, 255), BS_SOLID);
    stock[LTGRAY_BRUSH] = StockBrush(RGB(192, 192, 192), BS_SOLID);
    stock[GRAY_BRUSH] = StockBrush(RGB(128, 128, 128), BS_SOLID);
    stock[DKGRAY_BRUSH] = StockBrush(RGB(64, 64, 64), BS_SOLID);
    stock[BLACK_BRUSH] = StockBrush(RGB(0, 0, 0), BS_SOLID);
    stock[NULL_BRUSH] = StockBrush(0, BS_NULL);
    stock[WHITE_PEN] = StockPen(RGB(255, 255, 255), PS_SOLID);
    stock[BLACK_PEN] = StockPen(RGB(0, 0, 0), PS_SOLID);
    stock[NULL_PEN] = StockPen(0, PS_NULL);
    stock[OEM_FIXED_FONT] = StockFont(12, FW_NORMAL, "Courier New");
    stock[ANSI_FIXED_FONT] = StockFont(12, FW_NORMAL, "Courier New");
    stock[ANSI_VAR_FONT] = StockFont(12, FW_NORMAL, "MS Sans Serif");
    stock[SYSTEM_FONT] = StockFont(16, FW_BOLD, "System");
    stock[DEVICE_DEFAULT_FONT] = StockFont(16, FW_NORMAL, "System");
    stock[SYSTEM_FIXED_FONT] = StockFont(16, FW_NORMAL, "Courier New");
    stock[DEFAULT_GUI_FONT] = StockFont(-11, FW_NORMAL, "MS Shell Dlg");
    auto* pal = new HPALETTE__;
    // A scratch bitmap without pixels, not registered: it only lends its default 4-bit colour
    // table to the palette. The colours are copied by field name because RGBQUAD and PALETTEENTRY
    // order them differently.
    HBITMAP__ ref;
    ref.nBitCount = 4;
    gdi::SetDefaultColors(&ref);
    for (int i = 0; i < 16; ++i)
      pal->entries.push_back({ref.colors[i].rgbRed, ref.colors[i].rgbGreen, ref.colors[i].rgbBlue, 0});
    stock[DEFAULT_PALETTE] = MakeStock(pal);
    stock[DC_BRUSH] = StockBrush(RGB(255, 255, 255), BS_SOLID);
    stock[DC_PEN] = StockPen(RGB(0, 0, 0), PS_SOLID);
  });
  return nIndex >= 0 && nIndex < kStockCount ? stock[nIndex] : nullptr;
}

BOOL DeleteObject(HGDIOBJ hObject) { return gdi::DeleteGdiObject(gdi::Lookup(hObject)) ? TRUE : FALSE; }

DWORD GetObjectType(HGDIOBJ hObject) {
  // Drawing objects first: they are asked about call after call, DCs seldom.
  if (GdiObj* o = gdi::Lookup(hObject)) {
    // An extended pen has the same nType as a plain one; only the flag tells them apart.
    if (o->nType == OBJ_PEN && static_cast<HPEN__*>(o)->bExtPen) return OBJ_EXTPEN;
    return static_cast<DWORD>(o->nType);
  }
  if (gdi::Dc(static_cast<HDC>(hObject))) return static_cast<HDC>(hObject)->bScreen ? OBJ_DC : OBJ_MEMDC;
  return 0;
}

namespace {

// The copying rule of GetObject: without a buffer the result is the size needed. Otherwise at most
// cb bytes are copied, so a short buffer gets the front of the structure, and a cb of zero or less
// gives 0.
template <class T>
int CopyOut(const T& value, int cb, LPVOID pv) {
  if (!pv) return sizeof(T);
  const int n = std::min<int>(cb, sizeof(T));
  if (n <= 0) return 0;
  std::memcpy(pv, &value, n);
  return n;
}

// Only a DIB section shows its pixel address, and only a cb of at least DIBSECTION size gets the
// long form. A size query with cb 0 therefore answers sizeof(BITMAP) for sections too.
int BitmapObject(const HBITMAP__* b, int cb, LPVOID pv) {
  BITMAP bm{0, b->nWidth, b->nHeight, b->nStride, 1, WORD(b->nBitCount), b->bDibSection ? b->pBits : nullptr};
  if (!b->bDibSection || cb < static_cast<int>(sizeof(DIBSECTION))) return CopyOut(bm, cb, pv);
  DIBSECTION ds{};
  ds.dsBm = bm;
  ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
  ds.dsBmih.biWidth = b->nWidth;
  ds.dsBmih.biHeight = b->bTopDown ? -b->nHeight : b->nHeight;
  ds.dsBmih.biPlanes = 1;
  ds.dsBmih.biBitCount = WORD(b->nBitCount);
  ds.dsBmih.biCompression = BI_RGB;
  ds.dsBmih.biSizeImage = DWORD(b->nStride) * DWORD(b->nHeight);
  ds.dsBmih.biClrUsed = DWORD(b->nColors);
  return CopyOut(ds, cb, pv);
}

}  // namespace

// Dead handles, and kinds without a case here such as regions, give 0. For a palette the data is
// just its number of entries.
int GetObject(HGDIOBJ hObject, int cbBuffer, LPVOID pv) {
  GdiObj* o = gdi::Lookup(hObject);
  if (!o) return 0;
  switch (o->nType) {
    case OBJ_PEN: {
      auto* p = static_cast<HPEN__*>(o);
      return CopyOut(LOGPEN{p->nStyle, POINT{p->nWidth, 0}, p->crColor}, cbBuffer, pv);
    }
    case OBJ_BRUSH: {
      auto* b = static_cast<HBRUSH__*>(o);
      return CopyOut(LOGBRUSH{b->nStyle, b->crColor, ULONG_PTR(b->nHatch)}, cbBuffer, pv);
    }
    case OBJ_FONT: return CopyOut(static_cast<HFONT__*>(o)->lf, cbBuffer, pv);
    case OBJ_BITMAP: return BitmapObject(static_cast<HBITMAP__*>(o), cbBuffer, pv);
    case OBJ_PAL: {
      const WORD n = WORD(static_cast<HPALETTE__*>(o)->entries.size());
      return CopyOut(n, cbBuffer, pv);
    }
  }
  return 0;
}

// Only the dash part of the style is checked, so the type, cap and join bits from ExtCreatePen
// pass through. Negative widths become 0.
HPEN CreatePen(int nStyle, int nWidth, COLORREF crColor) {
  if ((nStyle & PS_STYLE_MASK) > PS_ALTERNATE) return nullptr;
  auto* p = new HPEN__;
  p->nStyle = static_cast<UINT>(nStyle);
  p->nWidth = std::max(nWidth, 0);
  p->crColor = crColor;
  return gdi::Register(p);
}

HPEN CreatePenIndirect(const LOGPEN* pLogPen) {
  return pLogPen ? CreatePen(int(pLogPen->lopnStyle), pLogPen->lopnWidth.x, pLogPen->lopnColor) : nullptr;
}

HPEN ExtCreatePen(DWORD dwStyle, DWORD dwWidth, const LOGBRUSH* pBrush, DWORD, const DWORD*) {
  if (!pBrush) return nullptr;
  const bool geometric = (dwStyle & PS_TYPE_MASK) == PS_GEOMETRIC;
  if (!geometric) dwWidth = 1;
  // Held by unique_ptr so that it is freed if CreatePen refuses the style. It is not registered
  // and has no handle; the finished pen owns it.
  std::unique_ptr<HBRUSH__> brush;
  if (geometric && pBrush->lbStyle == BS_HATCHED) {
    if (pBrush->lbHatch > HS_DIAGCROSS) return nullptr;
    brush = std::make_unique<HBRUSH__>();
    brush->nStyle = BS_HATCHED;
    brush->nHatch = int(pBrush->lbHatch);
    brush->crColor = pBrush->lbColor;
  } else if (geometric && pBrush->lbStyle == BS_PATTERN) {
    // For a pattern, lbHatch carries a bitmap handle rather than a hatch number. The pixels are
    // copied, so the pen does not depend on the bitmap afterwards.
    HBITMAP__* bmp = gdi::Bitmap(reinterpret_cast<HBITMAP>(pBrush->lbHatch));
    if (!bmp || !bmp->pBits) return nullptr;
    brush = std::make_unique<HBRUSH__>();
    TakePattern(*brush, bmp);
  }
  // The width is capped at 1 << 20, which is 1048576, so the unsigned value fits CreatePen's int.
  HPEN p = CreatePen(int(dwStyle), int(std::min<DWORD>(dwWidth, 1u << 20)), pBrush->lbStyle == BS_NULL ? 0 : pBrush->lbColor);
  if (p) {
    p->bExtPen = true;
    p->pBrush = std::move(brush);
    // An empty brush makes the pen invisible: the dash bits turn into PS_NULL while the other
    // style bits stay.
    if (pBrush->lbStyle == BS_NULL) p->nStyle = (p->nStyle & ~PS_STYLE_MASK) | PS_NULL;
  }
  return p;
}

HBRUSH CreateSolidBrush(COLORREF crColor) {
  auto* b = new HBRUSH__;
  b->crColor = crColor;
  return gdi::Register(b);
}

HBRUSH CreateHatchBrush(int nIndex, COLORREF crColor) {
  if (nIndex < HS_HORIZONTAL || nIndex > HS_DIAGCROSS) return nullptr;
  auto* b = new HBRUSH__;
  b->nStyle = BS_HATCHED;
  b->nHatch = nIndex;
  b->crColor = crColor;
  return gdi::Register(b);
}

HBRUSH CreatePatternBrush(HBITMAP hBitmap) {
  HBITMAP__* bmp = gdi::Bitmap(hBitmap);
  if (!bmp || !bmp->pBits) return nullptr;
  auto* b = new HBRUSH__;
  TakePattern(*b, bmp);
  return gdi::Register(b);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* p) {
  if (!p) return nullptr;
  switch (p->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(p->lbColor);
    // Gives the shared stock brush, not a new one; a later DeleteObject on it returns FALSE and
    // leaves it in place.
    case BS_NULL: return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(int(p->lbHatch), p->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(p->lbHatch));
  }
  return nullptr;
}

HFONT CreateFontIndirect(const LOGFONT* pLogFont) {
  if (!pLogFont) return nullptr;
  auto* f = new HFONT__;
  f->lf = *pLogFont;
  // The caller's name may fill the whole array, so a terminator is forced for those who read it as
  // a string.
  f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  return gdi::Register(f);
}

HFONT CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, DWORD bItalic,
                 DWORD bUnderline, DWORD bStrikeOut, DWORD nCharSet, DWORD nOutPrecision, DWORD nClipPrecision,
                 DWORD nQuality, DWORD nPitchAndFamily, LPCSTR lpszFacename) {
  LOGFONT lf{};
  lf.lfHeight = nHeight;
  lf.lfWidth = nWidth;
  lf.lfEscapement = nEscapement;
  lf.lfOrientation = nOrientation;
  lf.lfWeight = nWeight;
  lf.lfItalic = BYTE(bItalic);
  lf.lfUnderline = BYTE(bUnderline);
  lf.lfStrikeOut = BYTE(bStrikeOut);
  lf.lfCharSet = BYTE(nCharSet);
  lf.lfOutPrecision = BYTE(nOutPrecision);
  lf.lfClipPrecision = BYTE(nClipPrecision);
  lf.lfQuality = BYTE(nQuality);
  lf.lfPitchAndFamily = BYTE(nPitchAndFamily);
  if (lpszFacename) std::strncpy(lf.lfFaceName, lpszFacename, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* pBits) {
  if (nPlanes != 1) return nullptr;
  auto* b = new HBITMAP__;
  if (!gdi::AllocateSurface(b, nWidth, nHeight, int(nBitCount), true)) {
    delete b;
    return nullptr;
  }
  gdi::SetDefaultColors(b);
  // Device-dependent bitmap bits come in rows padded to 2 bytes.
  if (pBits) {
    // At 1 bit and 10 pixels a source row is (10 + 15) / 16 * 2 = 2 bytes, while a surface row is
    // 4. Rounding up to 2 bytes cannot exceed rounding up to 4, so the copy stays inside the row.
    const size_t srcStride = ((size_t(nWidth) * nBitCount + 15) / 16) * 2;
    for (int y = 0; y < nHeight; ++y)
      std::memcpy(b->Row(y), static_cast<const BYTE*>(pBits) + srcStride * y, srcStride);
  }
  return gdi::Register(b);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight) {
  HDC__* dc = gdi::Dc(hdc);
  if (!dc) return nullptr;
  // A memory DC that still holds its one-pixel default bitmap makes monochrome bitmaps.
  HBITMAP__* cur = dc->s.hBitmap;
  const int bits = cur ? cur->nBitCount : 32;
  HBITMAP b = CreateBitmap(nWidth, nHeight, 1, UINT(bits), nullptr);
  // Up to 8 bits a pixel is an index into the colour table, so the new bitmap needs the same table
  // for an index to mean the same colour in both.
  if (b && cur && bits <= 8) {
    std::memcpy(b->colors, cur->colors, sizeof(b->colors));
    b->nColors = cur->nColors;
  }
  return b;
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection, DWORD) {
  // Cleared before the checks, so a refused call leaves null rather than an old pointer.
  if (ppvBits) *ppvBits = nullptr;
  if (!pbmi || hSection || (hdc && !gdi::Dc(hdc))) return nullptr;
  const BITMAPINFOHEADER& h = pbmi->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1) return nullptr;
  if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (h.biBitCount == 16 || h.biBitCount == 32)))
    return nullptr;
  // This value has no positive counterpart in an int, so negating it below would overflow.
  if (h.biHeight == INT32_MIN) return nullptr;
  auto* b = new HBITMAP__;
  if (!gdi::AllocateSurface(b, h.biWidth, h.biHeight < 0 ? -h.biHeight : h.biHeight, h.biBitCount, h.biHeight < 0)) {
    delete b;
    return nullptr;
  }
  b->bDibSection = true;
  // Has to run before the header's table is read: it fills in the colours that entries without a
  // usable palette index keep, and it sets nColors, which is replaced below.
  gdi::SetDefaultColors(b);
  if (const DWORD* fields = gdi::InfoFields(pbmi)) std::memcpy(b->masks, fields, sizeof(b->masks));
  if (h.biBitCount <= 8) {
    const int maxColors = 1 << h.biBitCount;
    const int n = h.biClrUsed == 0 || int(h.biClrUsed) > maxColors ? maxColors : int(h.biClrUsed);
    // The table is as long as the header says: colours are matched among those entries only.
    b->nColors = n;
    HDC__* dc = gdi::Dc(hdc);
    for (int i = 0; i < n; ++i) {
      if (usage == DIB_PAL_COLORS && dc && dc->s.hPalette) {
        // In this mode the table holds 16-bit indices into the DC's palette. The colours are
        // looked up now, so later changes to the palette do not reach the section.
        const WORD idx = reinterpret_cast<const WORD*>(pbmi->bmiColors)[i];
        const auto& e = dc->s.hPalette->entries;
        if (idx < e.size()) b->colors[i] = {e[idx].peBlue, e[idx].peGreen, e[idx].peRed, 0};
      } else {
        b->colors[i] = pbmi->bmiColors[i];
        b->colors[i].rgbReserved = 0;
      }
    }
  }
  if (ppvBits) *ppvBits = b->pBits;
  return gdi::Register(b);
}

HPALETTE CreatePalette(const LOGPALETTE* p) {
  if (!p || p->palNumEntries == 0) return nullptr;
  auto* pal = new HPALETTE__;
  pal->entries.assign(p->palPalEntry, p->palPalEntry + p->palNumEntries);
  return gdi::Register(pal);
}

// Without a buffer the result is the number of entries. Otherwise copying stops where the palette
// ends: with 16 entries, start 14 and 5 asked for, the result is 2.
UINT GetPaletteEntries(HPALETTE hPal, UINT iStart, UINT nEntries, PALETTEENTRY* pEntries) {
  HPALETTE__* pal = gdi::Palette(hPal);
  if (!pal) return 0;
  const UINT size = UINT(pal->entries.size());
  if (!pEntries) return size;
  UINT n = 0;
  for (; n < nEntries && iStart + n < size; ++n) pEntries[n] = pal->entries[iStart + n];
  return n;
}

UINT SetPaletteEntries(HPALETTE hPal, UINT iStart, UINT nEntries, const PALETTEENTRY* pEntries) {
  HPALETTE__* pal = gdi::Palette(hPal);
  // A stock palette is shared, so it stays as built. Other palettes keep their size: entries past
  // the end are dropped and not counted.
  if (!pal || !pEntries || pal->bStock) return 0;
  UINT n = 0;
  for (; n < nEntries && iStart + n < pal->entries.size(); ++n) pal->entries[iStart + n] = pEntries[n];
  return n;
}

// Compares squared distances over red, green and blue; among equally near entries the first wins.
// With black and white, RGB(100, 100, 100) is 3 * 100 * 100 = 30000 from black and 3 * 155 * 155 =
// 72075 from white, so black's index is returned.
UINT GetNearestPaletteIndex(HPALETTE hPal, COLORREF c) {
  HPALETTE__* pal = gdi::Palette(hPal);
  if (!pal || pal->entries.empty()) return CLR_INVALID;
  UINT best = 0;
  long bestDist = -1;
  for (UINT i = 0; i < pal->entries.size(); ++i) {
    const PALETTEENTRY& e = pal->entries[i];
    const long dr = e.peRed - GetRValue(c), dg = e.peGreen - GetGValue(c), db = e.peBlue - GetBValue(c);
    const long d = dr * dr + dg * dg + db * db;
    if (bestDist < 0 || d < bestDist) { bestDist = d; best = i; }
  }
  return best;
}

HICON CreateIconIndirect(const ICONINFO* pInfo) {
  if (!pInfo || !gdi::Bitmap(pInfo->hbmMask)) return nullptr;
  // The icon gets its own copies, so the caller keeps its bitmaps. Row() turns a bottom-up source
  // the right way for the top-down copy, and equal width and depth give equal strides.
  auto copy = [](HBITMAP src) -> HBITMAP {
    HBITMAP__* s = gdi::Bitmap(src);
    if (!s) return nullptr;
    HBITMAP d = CreateBitmap(s->nWidth, s->nHeight, 1, UINT(s->nBitCount), nullptr);
    if (!d) return nullptr;
    for (int y = 0; y < s->nHeight; ++y) std::memcpy(d->Row(y), s->Row(y), size_t(s->nStride));
    std::memcpy(d->colors, s->colors, sizeof(d->colors));
    d->nColors = s->nColors;
    return d;
  };
  auto* icon = new HICON__;
  icon->hMask = copy(pInfo->hbmMask);
  icon->hColor = copy(pInfo->hbmColor);
  return icon;
}

BOOL DestroyIcon(HICON hIcon) {
  if (!hIcon) return FALSE;
  if (hIcon->bShared) return TRUE;
  DeleteObject(hIcon->hMask);
  DeleteObject(hIcon->hColor);
  delete hIcon;
  return TRUE;
}

HICON vx::ShareIcon(HICON hIcon) {
  if (hIcon) hIcon->bShared = true;
  return hIcon;
}

// Recolours in place, so the handle stays the same. Stock objects are refused because they are
// shared, and pens with a brush and brushes that are not solid because their look is not one plain
// colour.
BOOL vx::SetSolidColor(HGDIOBJ hObject, COLORREF crColor) {
  GdiObj* obj = gdi::Lookup(hObject);
  if (obj == nullptr || obj->bStock) return FALSE;
  if (obj->nType == OBJ_PEN) {
    auto* pen = static_cast<HPEN__*>(obj);
    if (pen->pBrush) return FALSE;
    pen->crColor = crColor;
    return TRUE;
  }
  if (obj->nType != OBJ_BRUSH) return FALSE;
  auto* brush = static_cast<HBRUSH__*>(obj);
  if (brush->nStyle != BS_SOLID) return FALSE;
  brush->crColor = crColor;
  return TRUE;
}
