// A generated job with components of every kind the export meets: through-hole components,
// surface components on both sides, turned ones, components that differ from their decal's first
// component, test points on vias, nets with NC_ names, tracks, arcs, surfaces and texts. The
// export tests write a small one; the benchmark a large one.
#pragma once

#include "FabHost.h"

namespace fabtest {

struct SAMPLE_JOB {
  int nParts = 40;
  int nPinsPerPart = 6;
  int nVias = 30;
  int nCopper = 4;
  int nTrackPieces = 300;
};

void BuildSampleJob(CFabHost& host, const SAMPLE_JOB& job);

}  // namespace fabtest
