// Runs of one 32-bit pixel value. Long runs go through a store loop of our own, 16 or 32 bytes a
// step, rather than the C library's fill: which fill the C library picks differs from one
// processor to the next, and on some it is far slower for the short rows a canvas is painted in.
#pragma once

#include <base/WinTypes.h>

#include <cstddef>

namespace gdi {

using FILL_RUN = void (*)(DWORD* p, size_t n, DWORD v);

// The widest loop the processor runs, chosen once.
FILL_RUN LongFill32();
// The loop on 16-byte stores, which every x86-64 processor has (a plain loop elsewhere).
void FillRun32(DWORD* p, size_t n, DWORD v);
// The loop on 32-byte stores; only where the processor has them (HasWideFill).
void FillRun32Wide(DWORD* p, size_t n, DWORD v);
bool HasWideFill();

inline void FillPixels32(DWORD* p, int n, DWORD v) {
  if (n < 16) {
    for (int i = 0; i < n; ++i) p[i] = v;
    return;
  }
  static const FILL_RUN fill = LongFill32();
  fill(p, size_t(n), v);
}

}  // namespace gdi
