// What the G-code writers of drills and mills and the drill output dialog share.
#pragma once

#include <base/Prompt.h>
#include <base/String.h>

#include "res/StrakelResource.h"

/// A Z step below a thousandth of a millimetre, in board units, is refused like 0: below it the
/// peck loop would not end in any useful time.
constexpr double kMinZStep = 3.937;

inline void ReportUnwritable(const CString& sFileName) {
  AfxMessageBox(StrakelString(IDS_FAIL_TO_OPEN_FILE) + " -- " + sFileName);
}
