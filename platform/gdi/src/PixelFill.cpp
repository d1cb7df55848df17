/*
 * Stores one 32-bit value over a run of pixels, through overlapping vector steps on x86-64 with a
 * GCC-style compiler and through std::fill_n elsewhere. LongFill32 asks HasWideFill which loop the
 * processor can run and returns that function, so a caller can choose once and then call through
 * the pointer. FillRun32Wide passes runs under 8 pixels to FillRun32, which leaves those under 4
 * to std::fill_n.
 */
#include "PixelFill.h"

#include <algorithm>
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VX_X86_FILL 1
#endif

namespace gdi {

namespace {

// The first step of a run is stored unaligned, the ones after it aligned, and the last again
// unaligned and ending at the run's end: steps may overlap, as they store one value.
template <typename T>
T* AlignedAbove(DWORD* p) {
  constexpr uintptr_t kAlign = sizeof(T);
  // Rounds to the boundary strictly above p: with 16-byte steps both 0x1004 and 0x1000 give
  // 0x1010, so the first store always reaches it and no gap opens.
  return reinterpret_cast<T*>((reinterpret_cast<uintptr_t>(p) + kAlign) & ~(kAlign - 1));
}

}  // namespace

#ifdef VX_X86_FILL

void FillRun32(DWORD* p, size_t n, DWORD v) {
  if (n < 4) {
    std::fill_n(p, n, v);
    return;
  }
  const __m128i x = _mm_set1_epi32(static_cast<int>(v));
  DWORD* pEnd = p + n;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), x);
  __m128i* q = AlignedAbove<__m128i>(p);
  // With n = 11 and p aligned, the stores cover pixels 0-3, 4-7 and 7-10; with n = 4, pLast is p
  // itself and both loops are skipped.
  __m128i* const pLast = reinterpret_cast<__m128i*>(pEnd - 4);
  for (; q + 4 <= pLast; q += 4) {
    _mm_store_si128(q, x);
    _mm_store_si128(q + 1, x);
    _mm_store_si128(q + 2, x);
    _mm_store_si128(q + 3, x);
  }
  for (; q < pLast; ++q) _mm_store_si128(q, x);
  _mm_storeu_si128(pLast, x);
}

__attribute__((target("avx2"))) void FillRun32Wide(DWORD* p, size_t n, DWORD v) {
  if (n < 8) {
    FillRun32(p, n, v);
    return;
  }
  const __m256i x = _mm256_set1_epi32(static_cast<int>(v));
  DWORD* pEnd = p + n;
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), x);
  __m256i* q = AlignedAbove<__m256i>(p);
  __m256i* const pLast = reinterpret_cast<__m256i*>(pEnd - 8);
  for (; q + 4 <= pLast; q += 4) {
    _mm256_store_si256(q, x);
    _mm256_store_si256(q + 1, x);
    _mm256_store_si256(q + 2, x);
    _mm256_store_si256(q + 3, x);
  }
  for (; q < pLast; ++q) _mm256_store_si256(q, x);
  _mm256_storeu_si256(pLast, x);
}

bool HasWideFill() {
  static const bool bWide = __builtin_cpu_supports("avx2");
  return bWide;
}

#else

void FillRun32(DWORD* p, size_t n, DWORD v) {
  std::fill_n(p, n, v);
}
void FillRun32Wide(DWORD* p, size_t n, DWORD v) {
  std::fill_n(p, n, v);
}
bool HasWideFill() {
  return false;
}

#endif

FILL_RUN LongFill32() {
  return HasWideFill() ? FillRun32Wide : FillRun32;
}

}  // namespace gdi
