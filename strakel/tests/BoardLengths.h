// A millimetre and an inch in whole board units, for tests that build tools and boards from them.
#pragma once

#include <base/WinTypes.h>
#include <common/BoardUnits.h>

namespace sktest {

/// A millimetre rounded down to whole board units, as the unit information rounds it.
constexpr int kMm = static_cast<int>(UNITS_PER_MM);
constexpr LONG kInch = static_cast<LONG>(UNITS_PER_INCH);

static_assert(kMm == 3937 && kInch == 100000);

}  // namespace sktest
