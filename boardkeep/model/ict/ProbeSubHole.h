// The sub-holes of an assistant probe: the holes of its probe type's special-hole pattern,
// each at an offset from the probe position and with the size of its tool.
#pragma once

#include <base/WinTypes.h>

struct PROBE_TYPE_ENTRY;

/// Number of sub-holes; 0 when the type has no pattern.
int GetProbeSubHoleCount(const PROBE_TYPE_ENTRY& entry);

/// Offset and size of sub-hole nIndex; FALSE when the type has no such hole.
BOOL GetProbeSubHole(const PROBE_TYPE_ENTRY& entry, int nIndex, POINT* pOffset, int* pSize);
