// Device contexts: creation, object selection, attributes, SaveDC/RestoreDC, coordinate mapping,
// clipping and device capabilities.
#include "DeviceContext.h"

#include <gdi/GdiApi.h>
#include <gdi/GdiObject.h>
#include <gdi/Printing.h>

#include "LiveHandles.h"

#include <cmath>
#include <climits>
#include <mutex>

namespace {

// Keeps the state behind each HDC, and the table of live handles against which Dc checks a handle
// before its state is touched. Creation fills a DcState with stock objects, counts them as
// selected and registers the handle. Selection, SaveDC and RestoreDC keep those counts in step
// with the states that hold the objects, and DeleteDC gives them back. Drawing code reaches the
// state through ToDevice, EffectiveClip, SetupPen and SetupBrush. The effective clip is cached, so
// a change of bitmap or clip must be followed by InvalidateClip before the next paint.
gdi::CLiveHandles& LiveDcs() {
  static auto* live = new gdi::CLiveHandles;
  return *live;
}

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// Built on first use and shared by the DCs that GetDC(nullptr) returns, so what one of them draws
// the others see. Being stock, it can sit in several DCs at once without an owner.
HBITMAP__* ScreenSurface() {
  static HBITMAP__* screen = [] {
    auto* bmp = new HBITMAP__;
    gdi::AllocateSurface(bmp, kScreenWidth, kScreenHeight, 32, true);
    bmp->bDibSection = true;
    gdi::RegisterObject(bmp);
    gdi::MarkStock(bmp);
    return bmp;
  }();
  return screen;
}

// A stock bitmap is in every DC that has no bitmap of its own, on any thread: it keeps no owner.
void SelectedInto(HBITMAP__* bmp, HDC dc) {
  if (!bmp->bStock) bmp->hSelectedInto = dc;
}

PFNGETWINDOWDC g_pfnGetWindowDC = nullptr;
PFNRELEASEWINDOWDC g_pfnReleaseWindowDC = nullptr;

// The state is filled and its objects counted before the handle joins the live table, so Dc cannot
// find a half-built DC. The counts taken by HoldState are given back in DeleteDC.
HDC NewDc(HBITMAP hBitmap, bool screen) {
  auto* dc = new HDC__;
  dc->bScreen = screen;
  dc->s.hPen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  dc->s.hBrush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  dc->s.hFont = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  dc->s.hPalette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  dc->s.hBitmap = hBitmap;
  if (hBitmap) SelectedInto(hBitmap, dc);
  gdi::HoldState(dc->s);
  LiveDcs().Add(dc);
  return dc;
}

// One pixel of black and white: what a memory DC holds before a bitmap is selected.
HBITMAP DefaultMemoryBitmap() {
  // One bitmap serves as the default of all memory DCs; marking it stock is what lets it be
  // selected into many of them at once.
  static HBITMAP bmp = [] {
    HBITMAP b = CreateBitmap(1, 1, 1, 1, nullptr);
    gdi::MarkStock(b);
    return b;
  }();
  return bmp;
}

// Scales a length by viewport over window extent: with extents 96 and 254, a length of 254 becomes
// 96. A window extent of zero leaves the length unscaled instead of dividing by zero.
double MapLength(int v, int vp, int win) { return win == 0 ? v : double(v) * vp / win; }

}  // namespace

// Null also when a bitmap is selected but has no pixel memory, so callers test this one result
// before they paint.
HBITMAP__* HDC__::Surface() const {
  HBITMAP__* b = s.hBitmap;
  return b && b->pBits ? b : nullptr;
}

// Intersects the selected clip with the surface's bounds and caches the result until
// InvalidateClip. Without a surface the region is empty, so nothing can be painted. The reference
// is to the cached member, whose contents change at the next rebuild.
const CBandRegion& HDC__::EffectiveClip() {
  if (m_bClipValid) return m_effClip;
  HBITMAP__* b = Surface();
  CBandRegion bounds = b ? CBandRegion::FromRect(0, 0, b->nWidth, b->nHeight) : CBandRegion();
  // The selected clip may reach past the bitmap; the intersection keeps painters inside the
  // pixels.
  m_effClip = s.bHasClip ? bounds.Combine(s.clip, RGN_AND) : bounds;
  m_bClipValid = true;
  return m_effClip;
}

POINT HDC__::ToDevice(int x, int y) const {
  if (s.nMapMode == MM_TEXT)
    return POINT{x - s.winOrg.x + s.vpOrg.x, y - s.winOrg.y + s.vpOrg.y};
  const gdi::DPoint d = ToDeviceD(x, y);
  // A quarter of the int range leaves later steps room to add widths or offsets to a coordinate
  // without overflow, and keeps the rounded value within LONG.
  const double lim = INT_MAX / 4;
  return POINT{LONG(std::llround(std::clamp(d.x, -lim, lim))), LONG(std::llround(std::clamp(d.y, -lim, lim)))};
}

// Same mapping as ToDevice but unrounded and unclamped, for shapes that need fractions of a pixel.
// Window origin comes off before scaling and viewport origin is added after it, so the first is in
// logical units and the second in pixels.
gdi::DPoint HDC__::ToDeviceD(double x, double y) const {
  if (s.nMapMode == MM_TEXT) return gdi::DPoint{x - s.winOrg.x + s.vpOrg.x, y - s.winOrg.y + s.vpOrg.y};
  return gdi::DPoint{(x - s.winOrg.x) * ScaleX() + s.vpOrg.x, (y - s.winOrg.y) * ScaleY() + s.vpOrg.y};
}

// Undoes ToDevice in reverse order: viewport origin off, divide by the scale, window origin on. A
// scale of zero counts as 1 to avoid dividing by zero.
POINT HDC__::ToLogical(int x, int y) const {
  if (s.nMapMode == MM_TEXT) return POINT{x - s.vpOrg.x + s.winOrg.x, y - s.vpOrg.y + s.winOrg.y};
  const double sx = ScaleX(), sy = ScaleY();
  return POINT{LONG(std::llround((x - s.vpOrg.x) / (sx == 0 ? 1 : sx) + s.winOrg.x)),
               LONG(std::llround((y - s.vpOrg.y) / (sy == 0 ? 1 : sy) + s.winOrg.y))};
}

// Signed: in the y-up modes ScaleY is negative, so code that needs a size, such as a pen width,
// takes the absolute value.
double HDC__::ScaleX() const { return s.nMapMode == MM_TEXT ? 1.0 : MapLength(1, s.vpExt.cx, s.winExt.cx); }
double HDC__::ScaleY() const { return s.nMapMode == MM_TEXT ? 1.0 : MapLength(1, s.vpExt.cy, s.winExt.cy); }

namespace gdi {

// Looks the handle up in the live table before anything reads through it, so a deleted or foreign
// handle yields null rather than a dangling access.
HDC__* Dc(HDC hdc) {
  return hdc && LiveDcs().Contains(hdc) ? hdc : nullptr;
}

// Counts one selection for each object in the state. Every copy of a DcState that is kept, current
// or saved, needs its own HoldState, matched by one DropState.
void HoldState(const DcState& s) {
  AddSelect(s.hPen);
  AddSelect(s.hBrush);
  AddSelect(s.hFont);
  AddSelect(s.hPalette);
  AddSelect(s.hBitmap);
}

void DropState(const DcState& s) {
  ReleaseSelect(s.hPen);
  ReleaseSelect(s.hBrush);
  ReleaseSelect(s.hFont);
  ReleaseSelect(s.hPalette);
  ReleaseSelect(s.hBitmap);
}

// A quarter of the int range on each side, so that sums and differences of these edges still fit
// in an int.
RECT NoClip() { return RECT{INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4}; }

// Collects spans into rows and hands a row to the region once a span of another row arrives. The
// spans of one row must come together and from left to right, because only the last end is
// compared.
void CRegionSink::Span(int y, int x1, int x2) {
  if (m_bAny && y != m_nRow) {
    m_rgn.AppendRow(m_nRow, m_xs);
    m_xs.clear();
  }
  m_bAny = true;
  m_nRow = y;
  // Overlapping or touching spans merge: 2 to 5 followed by 5 to 9 is kept as 2 to 9, so the row's
  // edges stay strictly increasing.
  if (!m_xs.empty() && m_xs.back() >= x1) {
    m_xs.back() = std::max(m_xs.back(), x2);
    return;
  }
  m_xs.push_back(x1);
  m_xs.push_back(x2);
}

// The last row has no successor to push it out, so it is added here. The region is moved out to
// the caller, which ends this collection.
CBandRegion CRegionSink::Finish() {
  if (m_bAny) m_rgn.AppendRow(m_nRow, m_xs);
  m_bAny = false;
  m_xs.clear();
  return std::move(m_rgn);
}

// Needs a DC with a surface, which it reads without a check. The result is a raw pixel value in
// the surface's own format.
DWORD DrawColor(HDC__* dc, COLORREF c) {
  HBITMAP__* surf = dc->Surface();
  const DWORD v = ColorToPixel(surf, c);
  // On a one-bit surface, a plain colour that the two entries cannot show exactly is decided by
  // the background colour: it becomes the background pixel if it equals that colour, otherwise the
  // other pixel. If the background maps to 1, an inexact red is drawn as 0 and so stays visible
  // against it.
  if (surf->nBitCount != 1 || (c & 0xFF000000u) != 0 || PixelToColor(surf, v) == c) return v;
  const DWORD bk = ColorToPixel(surf, dc->s.crBk);
  return c == dc->s.crBk ? bk : bk ^ 1u;
}

namespace {

// Returns false when there is nothing to paint with, and callers then skip the shape. The raster
// operation is read here, at setup, so a caller can change nRop2 just around this call. The tile
// belongs to the caller because the painter is given its address.
bool SetupBrushObject(HDC__* dc, const HBRUSH__* br, CSpanPainter& painter, CPatternTile& tile) {
  HBITMAP__* surf = dc->Surface();
  if (!br || br->nStyle == BS_NULL || !surf || painter.IsNull()) return false;
  if (br->nStyle == BS_SOLID) {
    painter.SetSolid(DrawColor(dc, br->crColor), dc->s.nRop2);
    return true;
  }
  // The pattern is anchored at the brush origin rather than at the shape, so neighbouring shapes
  // filled with one brush join without a seam.
  tile.nOrgX = dc->s.ptBrushOrg.x;
  tile.nOrgY = dc->s.ptBrushOrg.y;
  if (br->nStyle == BS_HATCHED) {
    tile.nWidth = tile.nHeight = 8;
    tile.values.assign(64, 0);
    tile.opaque.assign(64, 0);
    const DWORD fg = DrawColor(dc, br->crColor), bg = DrawColor(dc, dc->s.crBk);
    const bool opaqueBk = dc->s.nBkMode == OPAQUE;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // The straight hatches cross the cell on row 3 and column 4; the diagonals meet its corners.
        const bool h = y == 3, v = x == 4, f = x == y, b = x + y == 7;
        bool on = false;
        switch (br->nHatch) {
          case HS_HORIZONTAL: on = h; break;
          case HS_VERTICAL: on = v; break;
          case HS_FDIAGONAL: on = f; break;
          case HS_BDIAGONAL: on = b; break;
          case HS_CROSS: on = h || v; break;
          case HS_DIAGCROSS: on = f || b; break;
        }
        tile.values[y * 8 + x] = on ? fg : bg;
        // Under a transparent background mode the pixels between the hatch lines are marked as not
        // opaque, while the lines themselves are opaque in both modes.
        tile.opaque[y * 8 + x] = on || opaqueBk;
      }
  } else {
    tile.nWidth = br->nPatWidth;
    tile.nHeight = br->nPatHeight;
    if (tile.nWidth <= 0 || tile.nHeight <= 0) return false;
    const size_t n = br->patColors.size();
    tile.values.resize(n);
    tile.opaque.assign(n, 1);
    const DWORD fg = DrawColor(dc, dc->s.crText), bg = DrawColor(dc, dc->s.crBk);
    // A monochrome pattern takes its colours from the DC at paint time: zero entries get the text
    // colour, the others the background colour. Coloured patterns are converted to the surface's
    // format entry by entry.
    for (size_t i = 0; i < n; ++i)
      tile.values[i] = br->bPatMono ? (br->patColors[i] ? bg : fg) : ColorToPixel(surf, br->patColors[i]);
  }
  painter.SetPattern(&tile, dc->s.nRop2);
  return true;
}

}  // namespace

bool SetupPen(HDC__* dc, CSpanPainter& painter, CPatternTile* tile) {
  HPEN__* pen = dc->s.hPen;
  if (!pen || pen->IsNull() || !dc->Surface() || painter.IsNull()) return false;
  // A pen made from a brush needs a tile for its pattern. A caller that passes none gets the pen's
  // plain colour instead.
  if (pen->pBrush && tile) return SetupBrushObject(dc, pen->pBrush.get(), painter, *tile);
  painter.SetSolid(DrawColor(dc, pen->crColor), dc->s.nRop2);
  return true;
}

bool SetupBrush(HDC__* dc, HBRUSH hBrush, CSpanPainter& painter, CPatternTile& tile) {
  return SetupBrushObject(dc, gdi::Brush(hBrush), painter, tile);
}

}  // namespace gdi

using gdi::Dc;

// The given DC is only checked, and null is accepted. None of its attributes carry over: the new
// DC starts from the stock objects and the one-pixel bitmap.
HDC CreateCompatibleDC(HDC hdc) {
  if (hdc && !Dc(hdc)) return nullptr;
  HDC dc = NewDc(DefaultMemoryBitmap(), false);
  dc->hDefaultBitmap = DefaultMemoryBitmap();
  return dc;
}

HDC CreateSurfaceDC(HBITMAP hBitmap) {
  HBITMAP__* bmp = gdi::Bitmap(hBitmap);
  // A bitmap that is already in a DC is refused, since a bitmap records a single owner; stock
  // bitmaps record none and pass.
  if (!bmp || (bmp->hSelectedInto && !bmp->bStock)) return nullptr;
  HDC dc = NewDc(bmp, false);
  dc->bSurface = true;
  dc->hDefaultBitmap = DefaultMemoryBitmap();
  return dc;
}

BOOL DeleteDC(HDC hdc) {
  HDC__* dc = Dc(hdc);
  if (!dc) return FALSE;
  // Aborting the document takes the handle, so it has to happen while the handle is still in the
  // live table.
  if (dc->pPrint && dc->pPrint->bInDoc) AbortDoc(hdc);
  // Removal decides who destroys the DC: if the handle has already left the table, this call stops
  // before it frees anything.
  if (!LiveDcs().Remove(dc)) return FALSE;
  gdi::ForgetHandleWrappers(dc);
  // Read now because the print data is reached through the DC. The page bitmap itself is deleted
  // last, after the states that may have it selected have been dropped.
  const HBITMAP hPage = dc->pPrint ? dc->pPrint->hPage : nullptr;
  for (const DcState& st : dc->saved) gdi::DropState(st);
  gdi::DropState(dc->s);
  delete dc;
  if (hPage) DeleteObject(hPage);
  return TRUE;
}

// Window DCs come from the installed provider, and without one the call yields null. A null window
// makes a new DC on the shared screen surface at each call, to be ended with ReleaseDC or
// DeleteDC.
HDC GetDC(HWND hWnd) {
  if (hWnd) return g_pfnGetWindowDC ? g_pfnGetWindowDC(hWnd) : nullptr;
  return NewDc(ScreenSurface(), true);
}

int ReleaseDC(HWND hWnd, HDC hdc) {
  if (hWnd) return g_pfnReleaseWindowDC ? g_pfnReleaseWindowDC(hWnd, hdc) : 0;
  HDC__* dc = Dc(hdc);
  // Only screen DCs may be released without a window; memory DCs are refused and have to go
  // through DeleteDC.
  if (!dc || !dc->bScreen) return 0;
  return DeleteDC(hdc);
}

void SetWindowDCProvider(PFNGETWINDOWDC pfnGet, PFNRELEASEWINDOWDC pfnRelease) {
  g_pfnGetWindowDC = pfnGet;
  g_pfnReleaseWindowDC = pfnRelease;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hObject) {
  HDC__* dc = Dc(hdc);
  GdiObj* obj = gdi::Lookup(hObject);
  if (!dc || !obj) return nullptr;
  // The new object is counted before the old one is released, so selecting the object that is
  // already in the slot does not let its count fall to zero in between.
  auto swap = [](auto& slot, auto* next) -> HGDIOBJ {
    auto* old = slot;
    gdi::AddSelect(next);
    slot = next;
    gdi::ReleaseSelect(old);
    return old;
  };
  switch (obj->nType) {
    case OBJ_PEN: return swap(dc->s.hPen, static_cast<HPEN__*>(obj));
    case OBJ_BRUSH: return swap(dc->s.hBrush, static_cast<HBRUSH__*>(obj));
    case OBJ_FONT: return swap(dc->s.hFont, static_cast<HFONT__*>(obj));
    // A region is not held as a selected object: its value becomes the clip, and the return value
    // is the region's kind cast to a handle, which must not be used as an object.
    case OBJ_REGION: {
      SelectClipRgn(hdc, static_cast<HRGN>(hObject));
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(static_cast<HRGN__*>(obj)->rgn.Kind()));
    }
    case OBJ_BITMAP: {
      auto* bmp = static_cast<HBITMAP__*>(obj);
      // Screen DCs keep the shared surface, and a bitmap owned by another DC is refused. Selecting
      // a bitmap again into the DC that already has it is allowed.
      if (dc->bScreen) return nullptr;
      if (bmp->hSelectedInto && bmp->hSelectedInto != dc && !bmp->bStock) return nullptr;
      HGDIOBJ old = swap(dc->s.hBitmap, bmp);
      SelectedInto(bmp, dc);
      // The cached clip was cut to the old bitmap's size.
      dc->InvalidateClip();
      return old;
    }
  }
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT nType) {
  HDC__* dc = Dc(hdc);
  if (!dc) return nullptr;
  switch (nType) {
    case OBJ_PEN: return dc->s.hPen;
    case OBJ_BRUSH: return dc->s.hBrush;
    case OBJ_FONT: return dc->s.hFont;
    case OBJ_PAL: return dc->s.hPalette;
    case OBJ_BITMAP: return dc->s.hBitmap;
  }
  return nullptr;
}

// Counts the objects a second time for the copy on the stack, so they stay held even if the
// current state then selects others. The returned level starts at 1, leaving 0 for failure.
int SaveDC(HDC hdc) {
  HDC__* dc = Dc(hdc);
  if (!dc) return 0;
  gdi::HoldState(dc->s);
  dc->saved.push_back(dc->s);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC) {
  HDC__* dc = Dc(hdc);
  if (!dc) return FALSE;
  const int n = static_cast<int>(dc->saved.size());
  // Negative values count back from the newest level and positive ones are levels from SaveDC.
  // With three saved, -1 gives index 2 and 2 gives index 1; 0 and -4 both give -1 and fail.
  const int index = nSavedDC < 0 ? n + nSavedDC : nSavedDC - 1;
  if (index < 0 || index >= n) return FALSE;
  // Levels above the one asked for are discarded, each giving back its own counts.
  while (static_cast<int>(dc->saved.size()) > index + 1) {
    gdi::DropState(dc->saved.back());
    dc->saved.pop_back();
  }
  gdi::DropState(dc->s);
  // The saved copy's counts pass to the current state along with it, so neither HoldState nor
  // DropState is called for it.
  dc->s = std::move(dc->saved.back());
  dc->saved.pop_back();
  // Another bitmap may have been selected since the save, so the owner mark and the cached clip
  // are both renewed.
  if (dc->s.hBitmap) SelectedInto(dc->s.hBitmap, dc);
  dc->InvalidateClip();
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int nIndex) {
  HDC__* dc = Dc(hdc);
  if (!dc) return 0;
  HBITMAP__* b = dc->s.hBitmap;
  const int bits = b ? b->nBitCount : 32;
  const int dpi = dc->pPrint ? dc->pPrint->nDpi : 96;
  switch (nIndex) {
    case HORZRES:
    case PHYSICALWIDTH: return b ? b->nWidth : 0;
    case VERTRES:
    case PHYSICALHEIGHT: return b ? b->nHeight : 0;
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return 0;
    // Millimetres from pixels: 1920 pixels at 96 per inch give 1920 * 254 / 960 = 508. The 64-bit
    // factor keeps the product from overflowing.
    case HORZSIZE: return b ? static_cast<int>(b->nWidth * 254LL / (dpi * 10LL)) : 0;
    case VERTSIZE: return b ? static_cast<int>(b->nHeight * 254LL / (dpi * 10LL)) : 0;
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case BITSPIXEL: return bits;
    case PLANES: return 1;
    // A one-bit surface reports 2 colours and an eight-bit one 256; deeper surfaces report -1, as
    // they have no colour table to count.
    case NUMCOLORS: return bits <= 8 ? (1 << bits) : -1;
    case SIZEPALETTE: return bits <= 8 ? (1 << bits) : 0;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | (bits <= 8 ? RC_PALETTE : 0);
  }
  return 0;
}

// Generates a setter that returns the old value and a getter, both giving 0 for a bad handle. For
// the colours 0 is also black, so that result alone does not prove a failure.
#define DC_ATTR(SetName, GetName, Type, field)      \
  Type SetName(HDC hdc, Type v) {                   \
    HDC__* dc = Dc(hdc);                            \
    if (!dc) return 0;                              \
    Type old = dc->s.field;                         \
    dc->s.field = v;                                \
    return old;                                     \
  }                                                 \
  Type GetName(HDC hdc) {                           \
    HDC__* dc = Dc(hdc);                            \
    return dc ? dc->s.field : 0;                    \
  }

// Written out apart from the macro because it checks the range. Valid modes start at 1, so 0 can
// only mean failure.
int SetROP2(HDC hdc, int nDrawMode) {
  HDC__* dc = Dc(hdc);
  if (!dc || nDrawMode < R2_BLACK || nDrawMode > R2_WHITE) return 0;
  const int old = dc->s.nRop2;
  dc->s.nRop2 = nDrawMode;
  return old;
}
int GetROP2(HDC hdc) {
  HDC__* dc = Dc(hdc);
  return dc ? dc->s.nRop2 : 0;
}
DC_ATTR(SetBkMode, GetBkMode, int, nBkMode)
DC_ATTR(SetBkColor, GetBkColor, COLORREF, crBk)
DC_ATTR(SetTextColor, GetTextColor, COLORREF, crText)
DC_ATTR(SetTextAlign, GetTextAlign, UINT, nTextAlign)
DC_ATTR(SetPolyFillMode, GetPolyFillMode, int, nPolyFill)
DC_ATTR(SetStretchBltMode, GetStretchBltMode, int, nStretch)
#undef DC_ATTR

BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* pOld) {
  HDC__* dc = Dc(hdc);
  if (!dc) return FALSE;
  if (pOld) *pOld = dc->s.ptBrushOrg;
  dc->s.ptBrushOrg = POINT{x, y};
  return TRUE;
}

HPALETTE SelectPalette(HDC hdc, HPALETTE hPal, BOOL) {
  HDC__* dc = Dc(hdc);
  HPALETTE__* pal = gdi::Palette(hPal);
  if (!dc || !pal) return nullptr;
  HPALETTE old = dc->s.hPalette;
  gdi::AddSelect(pal);
  dc->s.hPalette = pal;
  gdi::ReleaseSelect(old);
  return old;
}

// Reports zero changed entries for a live DC and the all-ones error value for a bad handle.
UINT RealizePalette(HDC hdc) { return Dc(hdc) ? 0 : static_cast<UINT>(-1); }

int SetMapMode(HDC hdc, int nMapMode) {
  HDC__* dc = Dc(hdc);
  if (!dc || nMapMode < MM_TEXT || nMapMode > MM_ANISOTROPIC) return 0;
  const int old = dc->s.nMapMode;
  dc->s.nMapMode = nMapMode;
  // Fixed modes: logical units of a physical size at 96 pixels per inch, y pointing up.
  struct Fixed { int mode, win; };
  // Each number is how many logical units make one inch, set against 96 pixels. In MM_TWIPS 1440
  // units span 96 pixels, so 15 twips are one pixel, and y = 720 maps to 48 pixels above the
  // origin.
  static const Fixed kFixed[] = {{MM_LOMETRIC, 254}, {MM_HIMETRIC, 2540}, {MM_LOENGLISH, 100},
                                 {MM_HIENGLISH, 1000}, {MM_TWIPS, 1440}};
  // The isotropic and anisotropic modes match neither this branch nor the table, so they start
  // with the extents the previous mode left.
  if (nMapMode == MM_TEXT) {
    dc->s.winExt = SIZE{1, 1};
    dc->s.vpExt = SIZE{1, 1};
  }
  for (const Fixed& f : kFixed)
    if (f.mode == nMapMode) {
      dc->s.winExt = SIZE{f.win, f.win};
      dc->s.vpExt = SIZE{96, -96};
    }
  return old;
}

int GetMapMode(HDC hdc) {
  HDC__* dc = Dc(hdc);
  return dc ? dc->s.nMapMode : 0;
}

namespace {

// Serves both origins through a member pointer, replacing the point or adding to it. The old value
// is written out before the change.
BOOL SetPointAttr(HDC hdc, POINT DcState::*field, int x, int y, POINT* pOld, bool offset) {
  HDC__* dc = Dc(hdc);
  if (!dc) return FALSE;
  POINT& p = dc->s.*field;
  if (pOld) *pOld = p;
  p = offset ? POINT{p.x + x, p.y + y} : POINT{x, y};
  return TRUE;
}

BOOL GetPointAttr(HDC hdc, POINT DcState::*field, POINT* pOut) {
  HDC__* dc = Dc(hdc);
  if (!dc || !pOut) return FALSE;
  *pOut = dc->s.*field;
  return TRUE;
}

BOOL SetExtAttr(HDC hdc, SIZE DcState::*field, int cx, int cy, SIZE* pOld) {
  HDC__* dc = Dc(hdc);
  if (!dc) return FALSE;
  if (pOld) *pOld = dc->s.*field;
  // In the fixed modes and MM_TEXT the extents belong to the mode: the call succeeds and reports
  // the old value but changes nothing.
  if (dc->s.nMapMode != MM_ISOTROPIC && dc->s.nMapMode != MM_ANISOTROPIC) return TRUE;
  if (cx == 0 || cy == 0) return FALSE;
  dc->s.*field = SIZE{cx, cy};
  if (dc->s.nMapMode == MM_ISOTROPIC) {
    // Keep one scale on both axes: shrink the viewport extent along the larger scale.
    SIZE& vp = dc->s.vpExt;
    const SIZE& w = dc->s.winExt;
    // With a window of 100 x 100 and a viewport of 200 x 100 the scales are 2 and 1, so the
    // viewport becomes 100 x 100. The sign factors keep the viewport's direction. The extent is
    // only ever shrunk here, so set the window extent before the viewport extent.
    const double sx = std::fabs(double(vp.cx) / w.cx), sy = std::fabs(double(vp.cy) / w.cy);
    if (sx > sy) vp.cx = LONG(std::llround(sy * w.cx * (vp.cx < 0 ? -1 : 1) * (w.cx < 0 ? -1 : 1)));
    else if (sy > sx) vp.cy = LONG(std::llround(sx * w.cy * (vp.cy < 0 ? -1 : 1) * (w.cy < 0 ? -1 : 1)));
  }
  return TRUE;
}

}  // namespace

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* pOld) { return SetPointAttr(hdc, &DcState::vpOrg, x, y, pOld, false); }
BOOL GetViewportOrgEx(HDC hdc, POINT* p) { return GetPointAttr(hdc, &DcState::vpOrg, p); }
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* pOld) { return SetPointAttr(hdc, &DcState::vpOrg, dx, dy, pOld, true); }
BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* pOld) { return SetPointAttr(hdc, &DcState::winOrg, x, y, pOld, false); }
BOOL GetWindowOrgEx(HDC hdc, POINT* p) { return GetPointAttr(hdc, &DcState::winOrg, p); }
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, POINT* pOld) { return SetPointAttr(hdc, &DcState::winOrg, dx, dy, pOld, true); }
BOOL SetViewportExtEx(HDC hdc, int cx, int cy, SIZE* pOld) { return SetExtAttr(hdc, &DcState::vpExt, cx, cy, pOld); }
BOOL SetWindowExtEx(HDC hdc, int cx, int cy, SIZE* pOld) { return SetExtAttr(hdc, &DcState::winExt, cx, cy, pOld); }

BOOL GetViewportExtEx(HDC hdc, SIZE* p) {
  HDC__* dc = Dc(hdc);
  if (!dc || !p) return FALSE;
  *p = dc->s.vpExt;
  return TRUE;
}

BOOL GetWindowExtEx(HDC hdc, SIZE* p) {
  HDC__* dc = Dc(hdc);
  if (!dc || !p) return FALSE;
  *p = dc->s.winExt;
  return TRUE;
}

// Converts in place. A null array is accepted when the count is zero or less, and nothing is then
// touched.
BOOL LPtoDP(HDC hdc, POINT* pPoints, int nCount) {
  HDC__* dc = Dc(hdc);
  if (!dc || (!pPoints && nCount > 0)) return FALSE;
  for (int i = 0; i < nCount; ++i) pPoints[i] = dc->ToDevice(pPoints[i].x, pPoints[i].y);
  return TRUE;
}

BOOL DPtoLP(HDC hdc, POINT* pPoints, int nCount) {
  HDC__* dc = Dc(hdc);
  if (!dc || (!pPoints && nCount > 0)) return FALSE;
  for (int i = 0; i < nCount; ++i) pPoints[i] = dc->ToLogical(pPoints[i].x, pPoints[i].y);
  return TRUE;
}

namespace {

CBandRegion DeviceRect(HDC__* dc, int l, int t, int r, int b) {
  const POINT a = dc->ToDevice(l, t), c = dc->ToDevice(r, b);
  return CBandRegion::FromRect(a.x, a.y, c.x, c.y);
}

// Ends every clip change: it drops the cached effective clip and returns the kind of the selected
// clip, not of its intersection with the surface. No clip counts as a simple region.
int ClipResult(HDC__* dc) {
  dc->InvalidateClip();
  return dc->s.bHasClip ? dc->s.clip.Kind() : SIMPLEREGION;
}

// The clip before a change: the current region, or the whole surface when there is none.
CBandRegion CurrentClip(HDC__* dc) {
  if (dc->s.bHasClip) return dc->s.clip;
  HBITMAP__* b = dc->Surface();
  return b ? CBandRegion::FromRect(0, 0, b->nWidth, b->nHeight) : CBandRegion();
}

}  // namespace

// The region is taken in device coordinates, with no mapping. A null region is valid only with
// RGN_COPY, where it removes the clip; other modes combine with the current clip or, failing that,
// the whole surface.
int ExtSelectClipRgn(HDC hdc, HRGN hRgn, int nMode) {
  HDC__* dc = Dc(hdc);
  if (!dc) return ERROR;
  HRGN__* rgn = gdi::Rgn(hRgn);
  if (!rgn) {
    if (nMode != RGN_COPY) return ERROR;
    dc->s.bHasClip = false;
    dc->s.clip = CBandRegion();
    return ClipResult(dc);
  }
  dc->s.clip = nMode == RGN_COPY ? rgn->rgn : CurrentClip(dc).Combine(rgn->rgn, nMode);
  dc->s.bHasClip = true;
  return ClipResult(dc);
}

int SelectClipRgn(HDC hdc, HRGN hRgn) { return ExtSelectClipRgn(hdc, hRgn, RGN_COPY); }

// The rectangle is in logical units and is mapped now. The clip is stored in device pixels, so
// later changes to the mapping do not move it.
int IntersectClipRect(HDC hdc, int l, int t, int r, int b) {
  HDC__* dc = Dc(hdc);
  if (!dc) return ERROR;
  dc->s.clip = CurrentClip(dc).Combine(DeviceRect(dc, l, t, r, b), RGN_AND);
  dc->s.bHasClip = true;
  return ClipResult(dc);
}

int ExcludeClipRect(HDC hdc, int l, int t, int r, int b) {
  HDC__* dc = Dc(hdc);
  if (!dc) return ERROR;
  dc->s.clip = CurrentClip(dc).Combine(DeviceRect(dc, l, t, r, b), RGN_DIFF);
  dc->s.bHasClip = true;
  return ClipResult(dc);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  HDC__* dc = Dc(hdc);
  if (!dc) return ERROR;
  // The offset is a distance, so it is scaled without the origins. In MM_LOMETRIC a dy of 254
  // becomes -96, which moves the clip up by 96 pixels.
  if (dc->s.bHasClip) dc->s.clip.Offset(int(std::lround(dx * dc->ScaleX())), int(std::lround(dy * dc->ScaleY())));
  return ClipResult(dc);
}

int GetClipBox(HDC hdc, RECT* pRect) {
  HDC__* dc = Dc(hdc);
  if (!dc || !pRect) return ERROR;
  const CBandRegion& clip = dc->EffectiveClip();
  const RECT b = clip.Bounds();
  // Mapping back can swap top and bottom in y-up modes, so the corners are sorted before they are
  // returned.
  POINT a = dc->ToLogical(b.left, b.top), c = dc->ToLogical(b.right, b.bottom);
  *pRect = RECT{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
  return clip.Kind();
}

// Returns 1 with the selected clip, 0 when there is none, leaving the region untouched, and -1 for
// a bad handle. The clip is in device pixels and is not cut to the surface.
int GetClipRgn(HDC hdc, HRGN hRgn) {
  HDC__* dc = Dc(hdc);
  HRGN__* rgn = gdi::Rgn(hRgn);
  if (!dc || !rgn) return -1;
  if (!dc->s.bHasClip) return 0;
  rgn->rgn = dc->s.clip;
  return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  HDC__* dc = Dc(hdc);
  if (!dc) return FALSE;
  const POINT p = dc->ToDevice(x, y);
  return dc->EffectiveClip().Contains(p.x, p.y);
}

DWORD GetSysColor(int nIndex) {
  static const COLORREF kColors[] = {
      RGB(200, 200, 200), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128), RGB(192, 192, 192),
      RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
      RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
      RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
      RGB(255, 255, 255), RGB(64, 64, 64),    RGB(223, 223, 223), RGB(0, 0, 0),       RGB(255, 255, 225),
      RGB(180, 180, 180), RGB(0, 0, 255),     RGB(16, 132, 208),  RGB(181, 181, 181), RGB(0, 0, 128),
      RGB(192, 192, 192)};
  // An index outside the table gives 0, the same value as the black entries.
  if (nIndex < 0 || nIndex >= static_cast<int>(sizeof(kColors) / sizeof(kColors[0]))) return 0;
  return kColors[nIndex];
}

HBRUSH GetSysColorBrush(int nIndex) {
  // The size has to match the 31 entries of the table in GetSysColor. All the brushes are made
  // together on the first call, once even when several threads ask at the same time, and the same
  // handles are returned from then on.
  static HBRUSH brushes[31] = {};
  static std::once_flag once;
  std::call_once(once, [] {
    for (int i = 0; i < 31; ++i) {
      brushes[i] = CreateSolidBrush(GetSysColor(i));
      gdi::MarkStock(brushes[i]);
    }
  });
  return nIndex >= 0 && nIndex < 31 ? brushes[nIndex] : nullptr;
}
