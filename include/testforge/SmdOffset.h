// The SMD offset table and its one-line text. The table says how far a probe's touch-down point
// moves from the centre of an SMD pad towards the inside of its part: offsets o0..on separated by
// pad-length thresholds t0..t(n-1). An offset of 1 or more is a length in board units; -1 to -100
// is a percentage of the pad's half length. The text writes it "o0[t0]o1[t1]...on" with lengths
// in the current display unit and percentages as "p%".
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include "TestforgeExport.h"

class IUnitInfo;

/// The longest offset text read; a longer one is refused. It holds at most
/// kMaxSmdOffsetEntries offsets ("1[t]" is the shortest step).
constexpr int kMaxSmdOffsetText = 1024;
/// The most offsets (and thresholds) a table holds.
constexpr int kMaxSmdOffsetEntries = 256;

/// Reads the text into the two arrays (emptied first). TRUE when it is a well-formed table: one
/// offset more than thresholds, thresholds above 0 and strictly rising. A failed parse leaves
/// what it had appended; callers that fail keep their own copy. Numbers are read in the C
/// locale; a length beyond the board's range, NaN or infinity is refused.
TESTFORGE_API BOOL ParseSmdOffsetText(CString& sText, CArray<int, int>& offsets, CArray<int, int>& thresholds,
                                      IUnitInfo* pUnit);
/// The text of a table: "" when the counts do not fit, else lengths with the current unit's
/// decimals and no brackets around a single offset.
TESTFORGE_API CString FormatSmdOffsetText(CArray<int, int>& offsets, CArray<int, int>& thresholds, IUnitInfo* pUnit);

/// The same two conversions under the names other libraries link.
TESTFORGE_API BOOL SmdOffset_FromString(CString& sText, CArray<int, int>& offsets, CArray<int, int>& thresholds,
                                        IUnitInfo* pUnit);
TESTFORGE_API CString SmdOffset_ToString(CArray<int, int>& offsets, CArray<int, int>& thresholds, IUnitInfo* pUnit);

/// Whether the arrays form a table the offset lookup may use: one offset more than thresholds,
/// at most kMaxSmdOffsetEntries offsets, every offset a length of at least 1 or a percentage -1
/// to -100, thresholds above 0 and strictly rising.
TESTFORGE_API bool IsSmdOffsetTableValid(const CArray<int, int>& offsets, const CArray<int, int>& thresholds);
