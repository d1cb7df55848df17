// The tables of live and of stock drawing handles, deferred deletion of selected objects, and
// pixel surfaces.
#include "GdiObjects.h"

#include <gdi/GdiObject.h>

#include <new>

#include "LiveHandles.h"

namespace {

gdi::CLiveHandles& LiveObjects() {
  static auto* live = new gdi::CLiveHandles;
  return *live;
}

gdi::CForeverHandles& StockObjects() {
  static auto* stock = new gdi::CForeverHandles;
  return *stock;
}

// Surfaces larger than this are refused rather than attempted.
constexpr size_t kMaxSurfaceBytes = size_t(1) << 31;

const RGBQUAD kVga16[16] = {
    {0, 0, 0, 0},       {0, 0, 128, 0},     {0, 128, 0, 0},     {0, 128, 128, 0},
    {128, 0, 0, 0},     {128, 0, 128, 0},   {128, 128, 0, 0},   {192, 192, 192, 0},
    {128, 128, 128, 0}, {0, 0, 255, 0},     {0, 255, 0, 0},     {0, 255, 255, 0},
    {255, 0, 0, 0},     {255, 0, 255, 0},   {255, 255, 0, 0},   {255, 255, 255, 0}};

}  // namespace

namespace gdi {

void RegisterObject(GdiObj* obj) { LiveObjects().Add(obj); }

// The flag answers for code that already has the object; the table answers for a bare handle that
// may not be read yet.
void MarkStock(GdiObj* obj) {
  obj->bStock = true;
  StockObjects().Add(obj);
}

bool IsStockHandle(const void* h) { return h && StockObjects().Contains(h); }

GdiObj* Lookup(HGDIOBJ h) {
  if (!h) return nullptr;
  // The address is looked up before anything behind it is read, so a handle that is not live gives
  // null.
  if (StockObjects().Contains(h) || LiveObjects().Contains(h)) return static_cast<GdiObj*>(h);
  return nullptr;
}

bool Unregister(GdiObj* obj) { return LiveObjects().Remove(obj); }

// Stock objects live as long as the process and are never deleted: they keep no count, so
// that DCs on several threads may hold them at once.
void AddSelect(GdiObj* obj) {
  if (obj && !obj->bStock) ++obj->nSelectCount;
}

void ReleaseSelect(GdiObj* obj) {
  if (!obj || obj->bStock) return;
  // At the last release a bitmap is no longer tied to a DC, and an object deleted in the meantime
  // is freed, so callers must not touch obj afterwards.
  if (--obj->nSelectCount > 0) return;
  if (obj->nType == OBJ_BITMAP) static_cast<HBITMAP__*>(obj)->hSelectedInto = nullptr;
  if (obj->bDeletePending) delete obj;
}

bool DeleteGdiObject(GdiObj* obj) {
  if (!obj || obj->bStock) return false;
  // The handle goes first, so Lookup refuses it even while a DC still holds the object. Wrappers
  // go before the memory does, as the address may be used again.
  if (!Unregister(obj)) return false;
  ForgetHandleWrappers(obj);
  if (obj->nSelectCount > 0) obj->bDeletePending = true;
  else delete obj;
  return true;
}

bool AllocateSurface(HBITMAP__* bmp, int width, int height, int bitCount, bool topDown) {
  if (width <= 0 || height <= 0) return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
    return false;
  // Rows are rounded up to 4 bytes: 10 pixels of 24 bits give (240 + 31) / 32 * 4 = 32. The check
  // below divides the limit by the height, which avoids a product that could overflow.
  const size_t stride = ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
  if (stride > kMaxSurfaceBytes / static_cast<size_t>(height)) return false;
  bmp->owned = NewSurfaceMemory(stride * height, true);
  if (!bmp->owned) return false;
  bmp->pBits = bmp->owned.get();
  bmp->nWidth = width;
  bmp->nHeight = height;
  bmp->nBitCount = bitCount;
  bmp->nStride = static_cast<int>(stride);
  bmp->bTopDown = topDown;
  return true;
}

void SetDefaultColors(HBITMAP__* bmp) {
  bmp->nColors = bmp->nBitCount <= 8 ? 1 << bmp->nBitCount : 0;
  // The remembered match belongs to the old table and would give a wrong index in the new one.
  bmp->crLastMatch = CLR_INVALID;
  if (bmp->nBitCount == 1) {
    bmp->colors[0] = {0, 0, 0, 0};
    bmp->colors[1] = {255, 255, 255, 0};
    return;
  }
  if (bmp->nBitCount == 4) {
    for (int i = 0; i < 16; ++i) bmp->colors[i] = kVga16[i];
    return;
  }
  if (bmp->nBitCount != 8) return;
  for (int i = 0; i < 16; ++i) bmp->colors[i] = kVga16[i];
  // After the 16 base colours come 216 cube colours at 16 + 36r + 6g + b, so r = 5 alone lands at
  // 196. That leaves entries 232 to 255 for 24 greys from 8 to 238.
  int n = 16;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        bmp->colors[n++] = {BYTE(b * 51), BYTE(g * 51), BYTE(r * 51), 0};
  for (int i = 0; n < 256; ++i, ++n) {
    const BYTE v = static_cast<BYTE>(8 + i * 10);
    bmp->colors[n] = {v, v, v, 0};
  }
}

}  // namespace gdi
