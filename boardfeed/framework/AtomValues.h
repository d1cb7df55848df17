// Checked numbers of list-file atoms for the readers that read them as the C library does (a
// real number or an integer from the leading characters): a value that does not fit the board's
// 32-bit range is refused with a warning that names the line and the atom, never converted.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <string>
#include <string_view>

class CCadReader;

/// The leading real number of the atom (0 when there is none), as atof reads it.
double AtomReal(const CString& sAtom);
/// x rounded half away from zero into n; false when x is not finite or beyond the 32-bit range.
bool RoundToLong(double x, LONG& n);
/// The leading integer of the atom (0 when there is none), as atoi reads it; false when it
/// lies beyond the range of int.
bool AtomInt(const CString& sAtom, int& n);
/// "Warning[line]: Value out of range: atom".
void ReportValueOutOfRange(CCadReader& reader, const CString& sAtom);
/// Whether the atom equals sText as C strings compare (an atom holding a NUL ends there);
/// inline, as the readers test every keyword against a chain of them.
inline bool IsAtom(const CString& sAtom, std::string_view sText) {
  const std::string& s = sAtom.str();
  const size_t n = sText.size();
  return s.size() >= n && (s.size() == n || s[n] == '\0') && s.compare(0, n, sText) == 0;
}
