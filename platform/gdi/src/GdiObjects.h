// The objects behind the drawing handles: the common base with its kind and selection count,
// pens, brushes, fonts, bitmaps (the pixel surfaces), regions, palettes and icons, and the table
// of live handles that lets every call refuse a stale or foreign handle instead of crashing.
#pragma once

#include <gdi/GdiTypes.h>

#include "BandRegion.h"
#include "SurfaceMemory.h"

#include <memory>
#include <vector>

struct GdiObj {
  explicit GdiObj(int type) : nType(type) {}
  virtual ~GdiObj() = default;
  int nType;
  bool bStock = false;
  // Selected into a DC (or kept by a saved DC state): deletion waits until the last release.
  int nSelectCount = 0;
  bool bDeletePending = false;
};


struct HBITMAP__ : GdiObj {
  HBITMAP__() : GdiObj(OBJ_BITMAP) {}
  int nWidth = 0;
  int nHeight = 0;
  int nBitCount = 0;
  int nStride = 0;
  bool bTopDown = true;
  bool bDibSection = false;
  BYTE* pBits = nullptr;
  gdi::SurfaceMemory owned;
  int nColors = 0;  // entries of the colour table; indices past it read as black
  RGBQUAD colors[256] = {};
  // Red, green and blue bit fields of a 16- or 32-bit section laid out otherwise than 5-5-5 or
  // 8-8-8; all zero for those default layouts.
  DWORD masks[3] = {};
  HDC hSelectedInto = nullptr;
  // The last colour matched to the colour table, so long runs of one colour skip the search.
  COLORREF crLastMatch = CLR_INVALID;
  DWORD nLastIndex = 0;

  BYTE* Row(int y) const { return pBits + static_cast<size_t>(bTopDown ? y : nHeight - 1 - y) * nStride; }
  DWORD Mask() const { return nBitCount >= 32 ? 0xFFFFFFFFu : ((1u << nBitCount) - 1u); }
  bool HasFields() const { return (masks[0] | masks[1] | masks[2]) != 0; }
};

struct HBRUSH__ : GdiObj {
  HBRUSH__() : GdiObj(OBJ_BRUSH) {}
  UINT nStyle = BS_SOLID;
  COLORREF crColor = 0;
  int nHatch = 0;
  // Pattern brushes keep their own copy of the bitmap's pixels as colours (or mono bits).
  int nPatWidth = 0;
  int nPatHeight = 0;
  bool bPatMono = false;
  std::vector<COLORREF> patColors;
};

struct HPEN__ : GdiObj {
  HPEN__() : GdiObj(OBJ_PEN) {}
  UINT nStyle = PS_SOLID;  // the full style word: type, dash, end cap and join
  int nWidth = 0;
  COLORREF crColor = 0;
  bool bExtPen = false;
  // A geometric pen made with a hatch or pattern brush paints through its own copy of it.
  std::unique_ptr<HBRUSH__> pBrush;
  UINT DashStyle() const { return nStyle & PS_STYLE_MASK; }
  bool IsNull() const { return DashStyle() == PS_NULL; }
};

struct HFONT__ : GdiObj {
  HFONT__() : GdiObj(OBJ_FONT) {}
  LOGFONT lf = {};
};

struct HRGN__ : GdiObj {
  HRGN__() : GdiObj(OBJ_REGION) {}
  CBandRegion rgn;
};

struct HPALETTE__ : GdiObj {
  HPALETTE__() : GdiObj(OBJ_PAL) {}
  std::vector<PALETTEENTRY> entries;
};

struct HICON__ {
  HBITMAP hColor = nullptr;
  HBITMAP hMask = nullptr;
  bool bShared = false;  // kept for the process; DestroyIcon leaves it alone
};

namespace gdi {

// Registers a new object and returns it as its handle type.
template <class T>
T* Register(T* obj);
void RegisterObject(GdiObj* obj);
// Makes a registered object a stock one: never deleted, and found without a lock.
void MarkStock(GdiObj* obj);
bool IsStockHandle(const void* h);
// The object behind a handle when the handle is live, else null.
GdiObj* Lookup(HGDIOBJ h);
template <class T>
T* LookupAs(HGDIOBJ h, int type) {
  GdiObj* o = Lookup(h);
  return o && o->nType == type ? static_cast<T*>(o) : nullptr;
}
inline HPEN__* Pen(HGDIOBJ h) { return LookupAs<HPEN__>(h, OBJ_PEN); }
inline HBRUSH__* Brush(HGDIOBJ h) { return LookupAs<HBRUSH__>(h, OBJ_BRUSH); }
inline HFONT__* Font(HGDIOBJ h) { return LookupAs<HFONT__>(h, OBJ_FONT); }
inline HBITMAP__* Bitmap(HGDIOBJ h) { return LookupAs<HBITMAP__>(h, OBJ_BITMAP); }
inline HRGN__* Rgn(HGDIOBJ h) { return LookupAs<HRGN__>(h, OBJ_REGION); }
inline HPALETTE__* Palette(HGDIOBJ h) { return LookupAs<HPALETTE__>(h, OBJ_PAL); }

// Selection bookkeeping: an object deleted while selected is freed on its last release.
void AddSelect(GdiObj* obj);
// Removes the handle; the object itself goes when no DC holds it any more. False for a stock
// object or a handle that is not live.
bool DeleteGdiObject(GdiObj* obj);
void ReleaseSelect(GdiObj* obj);

// Allocates the pixels of a bitmap (zeroed); false when the size is unreasonable.
bool AllocateSurface(HBITMAP__* bmp, int width, int height, int bitCount, bool topDown);
// The default colour table of a depth: black and white for 1 bit, the 16 classic colours for 4
// bits, the classic 20 colours then a colour cube for 8 bits.
void SetDefaultColors(HBITMAP__* bmp);

}  // namespace gdi

template <class T>
T* gdi::Register(T* obj) {
  RegisterObject(obj);
  return obj;
}
