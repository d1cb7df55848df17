// The tips by which the probe-probe spacing rule measures a probe: the holes of its type's
// special-hole pattern, each at the probe's position plus the hole's centre with half its tool's
// size, leaving out the holes the probe marks deleted; without a pattern one tip at the position
// with half the tip diameter (a press bar's top size when it has one). Two probes are too close
// when a tip of one comes nearer to a tip of the other than both radii and the larger spacing,
// less a tolerance of 1 mil.
#pragma once

#include <base/WinTypes.h>

#include <vector>

#include "BoardkeepExport.h"

class IProbe;
struct PROBE_TYPE_ENTRY;

struct PROBE_TIP {
  POINT pt;
  LONG nRadius;
};

/// The tips of a probe of the type at pos; pProbe, when given, marks the holes left out.
BOARDKEEP_API void GetProbeTips(const PROBE_TYPE_ENTRY& type, const POINT& pos, IProbe* pProbe,
                                std::vector<PROBE_TIP>& tips);
/// The farthest any tip of the type reaches from the probe's position, its radius included.
BOARDKEEP_API LONG GetProbeTipReach(const PROBE_TYPE_ENTRY& type);
/// Whether some tip of a and some tip of b are too close under the spacing.
BOARDKEEP_API BOOL AreTipsTooClose(const std::vector<PROBE_TIP>& a, const std::vector<PROBE_TIP>& b, LONG nSpacing);
