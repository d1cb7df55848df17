// What the CAD import callbacks make of the loose values readers pass: angles brought into one
// turn (a value that is not a number counts as 0), sweeps held to one turn either way, nets
// outside the board's range dropped to "no net", and null texts read as empty.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <cmath>

namespace importvalues {

/// Net indexes from here on are refused as the board's name table would grow without bound.
constexpr int MAX_NET = 4000000;

/// The net, or -1 (no net) for a value outside 0 to MAX_NET - 1.
inline int CleanNet(int nNet) {
  return nNet >= 0 && nNet < MAX_NET ? nNet : -1;
}

/// Degrees brought into (-360, 360); 0 for a value that is not finite.
inline double Degrees(double dAngle) {
  return std::isfinite(dAngle) ? std::fmod(dAngle, 360.0) : 0.0;
}

/// A sweep held to [-360, 360]; 0 for a value that is not finite.
inline double Sweep(double dSweep) {
  if (!std::isfinite(dSweep)) return 0.0;
  return dSweep > 360.0 ? 360.0 : (dSweep < -360.0 ? -360.0 : dSweep);
}

/// Whole degrees brought into 0 to 359.
inline int WholeDegrees(int nAngle) {
  const int n = nAngle % 360;
  return n < 0 ? n + 360 : n;
}

inline CString Text(LPCSTR pszText) {
  return CString(pszText != nullptr ? pszText : "");
}

}  // namespace importvalues
