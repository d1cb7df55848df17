// The process's resident memory as /proc/self/status gives it, for benchmarks that report a peak.
#pragma once

#include <corekit/LenientNumber.h>
#include <corekit/NumberScan.h>

#include <fstream>
#include <string>
#include <string_view>

namespace vxbench {

/// A resident-size field of /proc/self/status ("VmRSS", "VmHWM") in kilobytes; 0 when absent or
/// not a number of kilobytes.
inline long StatusKb(const char* pszField) {
  std::ifstream in("/proc/self/status");
  const std::string field = std::string(pszField) + ":";
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field, 0) != 0) continue;
    std::string_view sValue(line);
    sValue.remove_prefix(field.size());
    if (sValue.ends_with(" kB")) sValue.remove_suffix(3);
    return CLenientNumber::IntOr(sValue, 0);  // lenient: the kernel's own status line
  }
  return 0;
}

/// The peak resident size since the last ResetPeak, in MiB.
inline double PeakMiB() {
  return static_cast<double>(StatusKb("VmHWM")) / 1024.0;
}

/// Starts a new peak at the present resident size.
inline void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace vxbench
