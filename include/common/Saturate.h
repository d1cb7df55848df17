// Defined arithmetic on stored and user values: sums of board coordinates that can leave the
// 32-bit range hold at its ends instead of wrapping, and doubles become integers only through
// these checks (NaN gives 0, values beyond the range give its ends). For rounding to the
// nearest unit, IMath::Long applies the same rule.
#pragma once

#include <base/WinTypes.h>

#include <cmath>
#include <cstdint>
#include <limits>

/// A 64-bit value held in the 32-bit range.
inline LONG SatLong(int64_t n) {
  if (n > std::numeric_limits<LONG>::max()) return std::numeric_limits<LONG>::max();
  if (n < std::numeric_limits<LONG>::min()) return std::numeric_limits<LONG>::min();
  return static_cast<LONG>(n);
}

/// Whether a 64-bit value lies in the 32-bit range.
inline bool InLongRange(int64_t n) {
  return n >= std::numeric_limits<LONG>::min() && n <= std::numeric_limits<LONG>::max();
}

/// Whether a double is finite and it and its negation lie in the 32-bit range: the check a
/// length or coordinate typed by a user or read from a file passes before it becomes a LONG.
inline bool FitsLong(double x) {
  return std::isfinite(x) && std::fabs(x) <= static_cast<double>(std::numeric_limits<LONG>::max());
}

/// Whether a double rounded to the nearest whole number, halves away from zero as IMath::Long
/// rounds, lies in the 32-bit range: both ends are taken, the smallest value too.
inline bool RoundsIntoLong(double x) {
  return x > static_cast<double>(std::numeric_limits<LONG>::min()) - 0.5 &&
         x < static_cast<double>(std::numeric_limits<LONG>::max()) + 0.5;
}

/// a + b held in the 32-bit range.
inline LONG SatAdd(LONG a, LONG b) {
  return SatLong(static_cast<int64_t>(a) + b);
}

/// a - b held in the 32-bit range.
inline LONG SatSub(LONG a, LONG b) {
  return SatLong(static_cast<int64_t>(a) - b);
}

/// -a held in the 32-bit range (the negation of the smallest value is the largest).
inline LONG SatNeg(LONG a) {
  return a == std::numeric_limits<LONG>::min() ? std::numeric_limits<LONG>::max() : -a;
}

/// The rectangle moved by (dx, dy), each side held in the 32-bit range.
inline void SatOffsetRect(RECT& rc, int64_t dx, int64_t dy) {
  rc = {SatLong(rc.left + dx), SatLong(rc.top + dy), SatLong(rc.right + dx), SatLong(rc.bottom + dy)};
}

/// The midpoint of a and b rounded towards zero, as (a + b) / 2 would give without overflow.
inline LONG Midpoint(LONG a, LONG b) {
  return static_cast<LONG>((static_cast<int64_t>(a) + b) / 2);
}

/// x truncated towards zero as a C cast would, NaN as 0, held in the range of T.
template <class T = int>
inline T TruncTo(double x) {
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  if (x <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  return static_cast<T>(x);
}

/// a + b for counts of things a file asks for, held at the largest count instead of wrapping.
inline uint64_t SatAddCount(uint64_t a, uint64_t b) {
  uint64_t n = 0;
  return __builtin_add_overflow(a, b, &n) ? std::numeric_limits<uint64_t>::max() : n;
}

/// a * b for counts of things a file asks for, held at the largest count instead of wrapping.
inline uint64_t SatMulCount(uint64_t a, uint64_t b) {
  uint64_t n = 0;
  return __builtin_mul_overflow(a, b, &n) ? std::numeric_limits<uint64_t>::max() : n;
}
