// The table of live drawing handles, deferred deletion of selected objects, and pixel surfaces.
#include "GdiObjects.h"

#include <gdi/GdiObject.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <unordered_set>

namespace {

std::mutex& TableLock() {
  static std::mutex m;
  return m;
}

std::unordered_set<const void*>& LiveObjects() {
  static auto* live = new std::unordered_set<const void*>;
  return *live;
}

// Moves on (under TableLock) with every object taken out of the table: the handles a thread
// last found live stay valid to it while the count stands.
std::atomic<unsigned> g_nRemovals{0};

// The handles a thread found live most recently. Drawing selects the same few pens and
// brushes call after call, on several threads at once; without this every call would queue
// on the table's lock.
struct CheckedHandles {
  static constexpr int kSize = 4;
  const void* handles[kSize] = {};
  unsigned nRemovals = 0;
  int nNext = 0;
  bool Holds(const void* h, unsigned nNow) {
    if (nNow != nRemovals) {
      std::fill(std::begin(handles), std::end(handles), nullptr);
      nRemovals = nNow;
      return false;
    }
    return std::find(std::begin(handles), std::end(handles), h) != std::end(handles);
  }
  void Add(const void* h) {
    handles[nNext] = h;
    nNext = (nNext + 1) % kSize;
  }
};

// Surfaces larger than this are refused rather than attempted.
constexpr size_t kMaxSurfaceBytes = size_t(1) << 31;

const RGBQUAD kVga16[16] = {
    {0, 0, 0, 0},       {0, 0, 128, 0},     {0, 128, 0, 0},     {0, 128, 128, 0},
    {128, 0, 0, 0},     {128, 0, 128, 0},   {128, 128, 0, 0},   {192, 192, 192, 0},
    {128, 128, 128, 0}, {0, 0, 255, 0},     {0, 255, 0, 0},     {0, 255, 255, 0},
    {255, 0, 0, 0},     {255, 0, 255, 0},   {255, 255, 0, 0},   {255, 255, 255, 0}};

}  // namespace

namespace gdi {

void RegisterObject(GdiObj* obj) {
  std::lock_guard<std::mutex> lock(TableLock());
  LiveObjects().insert(obj);
}

GdiObj* Lookup(HGDIOBJ h) {
  if (!h) return nullptr;
  thread_local CheckedHandles t_checked;
  const unsigned nNow = g_nRemovals.load(std::memory_order_acquire);
  if (t_checked.Holds(h, nNow)) return static_cast<GdiObj*>(h);
  std::lock_guard<std::mutex> lock(TableLock());
  if (!LiveObjects().count(h)) return nullptr;
  t_checked.Add(h);
  return static_cast<GdiObj*>(h);
}

bool Unregister(GdiObj* obj) {
  std::lock_guard<std::mutex> lock(TableLock());
  if (LiveObjects().erase(obj) == 0) return false;
  g_nRemovals.fetch_add(1, std::memory_order_release);
  return true;
}

// Stock objects live as long as the process and are never deleted: they keep no count, so
// that DCs on several threads may hold them at once.
void AddSelect(GdiObj* obj) {
  if (obj && !obj->bStock) ++obj->nSelectCount;
}

void ReleaseSelect(GdiObj* obj) {
  if (!obj || obj->bStock) return;
  if (--obj->nSelectCount > 0) return;
  if (obj->nType == OBJ_BITMAP) static_cast<HBITMAP__*>(obj)->hSelectedInto = nullptr;
  if (obj->bDeletePending) delete obj;
}

bool DeleteGdiObject(GdiObj* obj) {
  if (!obj || obj->bStock) return false;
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
  const size_t stride = ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
  if (stride > kMaxSurfaceBytes / static_cast<size_t>(height)) return false;
  bmp->owned.reset(new (std::nothrow) BYTE[stride * height]());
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
