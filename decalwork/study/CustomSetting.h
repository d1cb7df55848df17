// The custom numbering rule as the study and property dialogs show and edit it: the summary
// beside their "Custom" button, and the "Custom package" dialog on a copy of the five fields
// the user chooses.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

struct CustomPackageSetting;

/// "1/2 row", or "4 row" followed by the preset + 1.
CString CustomSummary(const CustomPackageSetting& setting);
/// Runs "Custom package" on a copy of the chosen fields; on OK copies them back and answers TRUE.
BOOL EditCustomSetting(CustomPackageSetting* pSetting);
