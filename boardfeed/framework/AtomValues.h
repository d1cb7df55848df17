// Checked numbers of list-file atoms: an atom is a number as a whole or it is refused, and a
// value that does not fit the board's 32-bit range is refused too, with a warning that names
// file, line and atom, never converted.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <string>
#include <string_view>

class CCadReader;

/// The real number the atom holds as a whole; NaN, which no range check passes, when it holds
/// none.
double AtomReal(const CString& sAtom);
/// x rounded half away from zero into n; false when x is not finite or beyond the 32-bit range.
bool RoundToLong(double x, LONG& n);
/// The integer the atom holds as a whole; false when it holds none or one beyond int.
bool AtomInt(const CString& sAtom, int& n);
/// "file:line: Warning: Value out of range: atom".
void ReportValueOutOfRange(CCadReader& reader, const CString& sAtom);
/// Whether the atom equals sText as C strings compare (an atom holding a NUL ends there);
/// inline, as the readers test every keyword against a chain of them.
inline bool IsAtom(const CString& sAtom, std::string_view sText) {
  const std::string& s = sAtom.str();
  const size_t n = sText.size();
  return s.size() >= n && (s.size() == n || s[n] == '\0') && s.compare(0, n, sText) == 0;
}
