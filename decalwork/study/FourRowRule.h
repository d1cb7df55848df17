// The four-row numbering order of a custom package: the six preset orders of the row ends and
// the conversion of an order into the row pairs the recognition engine numbers by. The custom
// package dialog, the study dialog and the property dialog all accept an order through it.
#pragma once

#include <base/WinTypes.h>

struct CustomPackageSetting;

/// The row ends 0..7 (row r owns ends 2r and 2r+1) of the six presets, in numbering order.
extern const int kFourRowPresets[6][8];

/// The order the setting asks for: its preset (0..5), else its own order array. FALSE when that
/// array does not hold eight row ends.
BOOL FourRowOrder(const CustomPackageSetting& setting, int order[8]);

/// Fills the setting's row pairs, pair modes and directions from the order; FALSE (the setting
/// unchanged) when the order fits neither two row pairs nor the custom-order form.
BOOL DeriveFourRowRule(const int order[8], CustomPackageSetting* pSetting);

/// FourRowOrder and DeriveFourRowRule in one.
BOOL ApplyFourRowOrder(CustomPackageSetting* pSetting);
