// Nail-type lists as the rule dialogs and the probe assignment type them: "1, 3" for the types
// 1 and 3; and the bit masks of nail types the rules keep (bit t - 1 for type t).
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include "FixturedeskExport.h"

/// Fills target with the types of a "," separated list; FALSE (target holding the types read
/// before the fault) for an empty text, a value that is no whole number or one outside 1 to 8.
FIXTUREDESK_API BOOL ParseProbeTypes(CString text, CArray<int, int>& target);
/// The types of the list joined by ", ", as ParseProbeTypes reads them back.
FIXTUREDESK_API CString FormatProbeTypes(const CArray<int, int>& types);
/// The types of the mask's set bits in ascending order joined by ","; "" for 0.
FIXTUREDESK_API CString FormatNailTypes(int nMask);
/// The mask of a "," separated list: whole numbers from 1 to 8 count, anything else is ignored.
FIXTUREDESK_API int ParseNailTypeMask(const CString& text);
