// Tests of eight canvas pixels at once, for the labeller's long passes over rows, and the or of a
// block of sixteen: with SSE2 on x86-64, else one pixel after the other.
#pragma once

#include <base/WinTypes.h>

#if defined(__x86_64__) && defined(__GNUC__)
#include <emmintrin.h>
#define VX_PIXEL_SPANS_SSE2 1
#endif

namespace pixelspans {

constexpr int kSpan = 8;
// The pixels of a block of a row whose occupancy the labeller notes: a cache line.
constexpr int kBlock = 16;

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

/// The bitwise or of the pixels p[0, 16): 0 when all are empty, negative when one has its top
/// bit set.
inline LONG OrOfBlock(const LONG* p) {
  const __m128i a = _mm_or_si128(Load(p), Load(p + 4));
  const __m128i b = _mm_or_si128(Load(p + 8), Load(p + 12));
  const __m128i c = _mm_or_si128(a, b);
  const __m128i d = _mm_or_si128(c, _mm_shuffle_epi32(c, _MM_SHUFFLE(1, 0, 3, 2)));
  return _mm_cvtsi128_si32(_mm_or_si128(d, _mm_shuffle_epi32(d, _MM_SHUFFLE(2, 3, 0, 1))));
}

#else

inline LONG OrOfBlock(const LONG* p) {
  LONG v = 0;
  for (int i = 0; i < kBlock; ++i) v |= p[i];
  return v;
}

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
