// The tips of a probe for the spacing rule, and the rule between two sets of tips.
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ProbeTips.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "model/ict/ProbeSubHole.h"

namespace {

constexpr int kPressBar = 3;
// Tips this much nearer than the spacing still pass.
constexpr int64_t kTolerance = 100;

LONG PlainRadius(const PROBE_TYPE_ENTRY& type) {
  const int nSize = type.nAssistTestType == kPressBar && type.nTopSize >= 1 ? type.nTopSize : type.nSize;
  return nSize / 2;
}

}  // namespace

void GetProbeTips(const PROBE_TYPE_ENTRY& type, const POINT& pos, IProbe* pProbe, std::vector<PROBE_TIP>& tips) {
  tips.clear();
  const int nHoles = GetProbeSubHoleCount(type);
  // A pattern without holes measures as a plain pin, as its extent does.
  if (nHoles == 0) {
    tips.push_back({pos, PlainRadius(type)});
    return;
  }
  for (int i = 0; i < nHoles; ++i) {
    POINT offset{};
    int nSize = 0;
    if ((pProbe != nullptr && pProbe->IsHoleDeleted(i)) || !GetProbeSubHole(type, i, &offset, &nSize)) continue;
    tips.push_back({{SatAdd(pos.x, offset.x), SatAdd(pos.y, offset.y)}, nSize / 2});
  }
}

LONG GetProbeTipReach(const PROBE_TYPE_ENTRY& type) {
  const int nHoles = GetProbeSubHoleCount(type);
  if (nHoles == 0) return std::max<LONG>(PlainRadius(type), 0);
  double fReach = 0.0;
  for (int i = 0; i < nHoles; ++i) {
    POINT offset{};
    int nSize = 0;
    if (!GetProbeSubHole(type, i, &offset, &nSize)) continue;
    fReach = std::max(fReach, std::hypot(offset.x, offset.y) + std::max(nSize / 2, 0));
  }
  return SatLong(static_cast<int64_t>(std::ceil(fReach)));
}

BOOL AreTipsTooClose(const std::vector<PROBE_TIP>& a, const std::vector<PROBE_TIP>& b, LONG nSpacing) {
  for (const PROBE_TIP& p : a) {
    for (const PROBE_TIP& q : b) {
      const int64_t nLimit = int64_t{p.nRadius} + q.nRadius + nSpacing - kTolerance;
      if (std::abs(int64_t{p.pt.x} - q.pt.x) > nLimit || std::abs(int64_t{p.pt.y} - q.pt.y) > nLimit) continue;
      if (IMath::CalDisp(&p.pt, &q.pt) < nLimit) return TRUE;
    }
  }
  return FALSE;
}
