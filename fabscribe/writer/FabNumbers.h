// Numbers as the board file writes them: decimal, held in the 32-bit range, whatever width the
// value was worked out in.
#pragma once

#include <common/Saturate.h>

#include <cstdint>
#include <string>

inline std::string Num(int64_t n) {
  return std::to_string(SatLong(n));
}
