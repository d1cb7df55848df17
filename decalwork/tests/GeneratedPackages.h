// Packages generated with a known numbering, independently of the engine's rules: each lists
// its pad centres in its own frame in pin order, with the pin numbers and ball names a correct
// recognition must give; and the placing of such a package on the board at an angle, mirrored
// for the bottom side.
#pragma once

#include <base/String.h>
#include <decalwork/CustomPackageSetting.h>

#include <vector>

#include "PadBoard.h"

namespace decaltest {

struct GENERATED_PACKAGE {
  const char* pszName = "";
  int nType = 0;
  /// Pad centres in the package's own frame, pin 1 first.
  CPoints own;
  std::vector<int> numbers;
  std::vector<CString> names;
  /// The pin (in pin order) that a PLCC's first-pin pick names.
  int nFirstPin = 0;
  CustomPackageSetting custom;
  /// Custom rows are not turned back by the engine: only quarter turns keep them rows.
  bool bQuarterTurnsOnly = false;
};

std::vector<GENERATED_PACKAGE> GeneratedPackages();

/// The own-frame centres turned by the angle about the origin (rounded), mirrored in x for the
/// bottom side, and moved to a place far from the origin.
CPoints PlaceOnBoard(const CPoints& own, int nAngle, bool bBottom);

/// A fixed shuffle of 0..n-1, so that the pads never reach the engine in pin order.
std::vector<int> Shuffled(size_t n);

}  // namespace decaltest
