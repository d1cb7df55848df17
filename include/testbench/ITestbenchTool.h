// ITestbenchTool: reading a typed part-and-pin list ("U1", "U1.5-2.A") into a part index and a
// pin-flag array, and turning a list of indexes into a flag array.
//
// A pin-flag array is indexed by pin value (the number IPart::GetPin hands out beside the pin):
// a non-zero byte at v selects the pin whose value is v. An empty array stands for every pin.
#pragma once

#include <base/Array.h>
#include <base/String.h>

#include "TestbenchExport.h"

class IPartManager;

class TESTBENCH_API ITestbenchTool {
public:
  /// The largest value ConvertIntToSign takes; larger ones (and negative ones) are skipped, so
  /// that a damaged list cannot grow the flag array past 16 MB.
  static constexpr int MAX_SIGN_VALUE = 0xFFFFFF;

  /// "part" or "part.pins[.pins]...", where pins is a pin (its value as digits, else its name)
  /// or a range pin-pin in either order. nPart is written as soon as the part is looked up.
  /// The plain form empties aFlags (all pins); the dotted form adds its flags to aFlags. A range
  /// is clipped to the part's largest pin value; a field that selects no pin still leaves the
  /// array non-empty, so it never turns into "all pins". False for an unknown part, an unknown
  /// or empty pin token, a pin with a negative value, or no part manager.
  static bool AnalyzePartName(const CString& sText, IPartManager* pParts, int& nPart, CByteArray& aFlags);
  /// Empties aFlags, then sets the byte at every listed value from 0 to MAX_SIGN_VALUE to 1.
  static void ConvertIntToSign(const CArray<int, int>& aValues, CByteArray& aFlags);
};
