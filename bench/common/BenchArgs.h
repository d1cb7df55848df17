// The numbers the benchmarks take on their command line (sizes, counts, repetitions), read with
// the checked number scanner: an argument that is not a whole number in its range ends the
// program with a usage error naming the argument and the reason, never a silent 0.
#pragma once

#include <corekit/NumberScan.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace vxbench {

/// The whole number pszArg, from nMin to nMax. Otherwise prints "usage error: <what> ..." with
/// the scanner's reason to standard error and ends the program with status 2.
inline int CountArg(const char* pszArg, const char* pszWhat, int nMin = 1, int nMax = INT_MAX) {
  int nValue = 0;
  const NUMBER_SCAN eResult = CNumberScan::Int(pszArg, nValue, nMin, nMax);
  if (eResult == NUMBER_OK) return nValue;
  if (nMax == INT_MAX) {
    std::fprintf(stderr, "usage error: %s must be a whole number of at least %d: %s\n", pszWhat, nMin,
                 CNumberScan::Reason(eResult, pszArg).GetString());
  } else {
    std::fprintf(stderr, "usage error: %s must be a whole number from %d to %d: %s\n", pszWhat, nMin, nMax,
                 CNumberScan::Reason(eResult, pszArg).GetString());
  }
  std::exit(2);
}

}  // namespace vxbench
