// The process's resident memory as /proc/self/status gives it, for benchmarks that report a peak.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

namespace vxbench {

/// A resident-size field of /proc/self/status ("VmRSS", "VmHWM") in kilobytes; 0 when absent.
inline long StatusKb(const char* pszField) {
  std::ifstream in("/proc/self/status");
  const std::string field = std::string(pszField) + ":";
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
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
