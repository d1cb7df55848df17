// Tests of eight canvas pixels at once, for the labeller's long passes over rows: with SSE2 on
// x86-64, else one pixel after the other.
#pragma once

#include <base/WinTypes.h>

#if defined(__x86_64__) && defined(__GNUC__)
#include <emmintrin.h>
#define VX_PIXEL_SPANS_SSE2 1
#endif

namespace pixelspans {

constexpr int kSpan = 8;

#ifdef VX_PIXEL_SPANS_SSE2

inline __m128i Load(const LONG* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

/// Whether every pixel of p[0, 8) is unlabelled copper (above 0).
inline bool AllAbove0(const LONG* p) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i both = _mm_and_si128(_mm_cmpgt_epi32(Load(p), zero), _mm_cmpgt_epi32(Load(p + 4), zero));
  return _mm_movemask_epi8(both) == 0xFFFF;
}

/// Whether any pixel of p[0, 8) is unlabelled copper.
inline bool AnyAbove0(const LONG* p) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i either = _mm_or_si128(_mm_cmpgt_epi32(Load(p), zero), _mm_cmpgt_epi32(Load(p + 4), zero));
  return _mm_movemask_epi8(either) != 0;
}

/// Whether every pixel of p[0, 8) is a or b.
inline bool AllEither(const LONG* p, LONG a, LONG b) {
  const __m128i va = _mm_set1_epi32(a);
  const __m128i vb = _mm_set1_epi32(b);
  const __m128i lo = Load(p);
  const __m128i hi = Load(p + 4);
  const __m128i both = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi32(lo, va), _mm_cmpeq_epi32(lo, vb)),
                                     _mm_or_si128(_mm_cmpeq_epi32(hi, va), _mm_cmpeq_epi32(hi, vb)));
  return _mm_movemask_epi8(both) == 0xFFFF;
}

#else

inline bool AllAbove0(const LONG* p) {
  for (int i = 0; i < kSpan; ++i) {
    if (p[i] <= 0) return false;
  }
  return true;
}

inline bool AnyAbove0(const LONG* p) {
  for (int i = 0; i < kSpan; ++i) {
    if (p[i] > 0) return true;
  }
  return false;
}

inline bool AllEither(const LONG* p, LONG a, LONG b) {
  for (int i = 0; i < kSpan; ++i) {
    if (p[i] != a && p[i] != b) return false;
  }
  return true;
}

#endif

}  // namespace pixelspans
