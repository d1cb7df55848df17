// Point arrays are a 32-bit count followed by x, y pairs. Chaining follows the routed outline
// the way a person would: exact joins first, then small gaps, then the nearest loose end.
#include "model/ModelFunctions.h"

#include <boardkeep/IFeature.h>
#include <boardkeep/ISurface.h>
#include <corekit/IMath.h>

#include <base/Archive.h>
#include <base/Collections.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr LONG kNearGap = 20;
constexpr LONG kFarGap = 1000;
constexpr int kStraightBack = 180;

bool SamePoint(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// The gap is measured per axis and includes the limit: with a gap of 20, points 20 apart on both
// axes still match.
bool Within(const POINT& a, const POINT& b, LONG nGap) {
  return std::labs(static_cast<long>(a.x) - b.x) <= nGap &&
         std::labs(static_cast<long>(a.y) - b.y) <= nGap;
}

// Direction of q seen from p, in degrees in [0, 360).
double Direction(const POINT& p, const POINT& q) {
  // Widening before the subtraction keeps far-apart coordinates from overflowing.
  const double dx = static_cast<double>(q.x) - p.x;
  const double dy = static_cast<double>(q.y) - p.y;
  // A vertical direction is settled here to avoid dividing by zero. Two equal points also land
  // here and give 270.
  if (dx == 0) return dy > 0 ? 90.0 : 270.0;
  double f = std::atan(dy / dx) * IMath::RAD_TO_DEG;
  // atan covers only the right half plane, so points to the left are turned by 180: an offset of
  // (-10, 10) gives -45, then 135. An offset of (10, -10) stays at -45 and becomes 315 below.
  if (q.x < p.x) f += 180.0;
  if (f < 0) f += 360.0;
  return f;
}

// 0 for a straight continuation, 180 for turning straight back.
int Deviation(const POINT& prev, const POINT& cur, const POINT& far) {
  // Both directions are taken from cur, so going straight on means they lie 180 apart. The min
  // folds differences across 0: directions 350 and 10 give e = 340, folded to 20, and a deviation
  // of 160.
  const int e = std::abs(static_cast<int>(IMath::Long(Direction(cur, prev) - Direction(cur, far))));
  return std::abs(kStraightBack - std::min(e, 360 - e));
}

// One pass of joins at ends that match ptCurrent by the test `match`.
template <typename Match>
int StraightestJoin(const POINT* pStarts, const POINT* pEnds, const BYTE* pUsed, int nCount,
                    const POINT& prev, const POINT& cur, BOOL* pAtStart, Match match) {
  int nBest = -1;
  // Starting at 180 with a strict comparison means a segment that turns straight back is never
  // chosen here. Among equal turns the lowest index wins.
  int nBestDeviation = kStraightBack;
  for (int i = 1; i < nCount; ++i) {
    if (pUsed[i]) continue;
    BOOL bAtStart = TRUE;
    POINT far = pEnds[i];
    // The start is tried first, so a segment matching at both ends is entered at its start.
    if (!match(pStarts[i], cur)) {
      if (!match(pEnds[i], cur)) continue;
      bAtStart = FALSE;
      far = pStarts[i];
    }
    const int nDeviation = Deviation(prev, cur, far);
    if (nDeviation < nBestDeviation) {
      nBest = i;
      nBestDeviation = nDeviation;
      *pAtStart = bAtStart;
    }
  }
  return nBest;
}

int NearestEnd(const POINT* pStarts, const POINT* pEnds, const BYTE* pUsed, int nCount,
               const POINT& cur, BOOL* pAtStart) {
  int nBest = -1;
  // Direction plays no part in this search. The strict comparison shuts out a distance of exactly
  // 1000 and lets the first end found win a tie, a segment's start before its end.
  double fBest = kFarGap;
  for (int i = 1; i < nCount; ++i) {
    if (pUsed[i]) continue;
    for (const BOOL bAtStart : {TRUE, FALSE}) {
      const POINT& p = bAtStart ? pStarts[i] : pEnds[i];
      // A cheap box test spares the distance calculation; an end 1000 or more away on one axis
      // could not win anyway.
      if (!Within(p, cur, kFarGap - 1)) continue;
      const double fDistance = IMath::CalDispDouble(&p, &cur);
      if (fDistance < fBest) {
        fBest = fDistance;
        nBest = i;
        *pAtStart = bAtStart;
      }
    }
  }
  return nBest;
}

}  // namespace

BOOL SerializePointArray(CArchive& ar, POINT*& pPoints, int& nCount) {
  if (ar.IsStoring()) {
    ar << nCount;
    for (int i = 0; i < nCount; ++i) ar << static_cast<int>(pPoints[i].x) << static_cast<int>(pPoints[i].y);
    return TRUE;
  }
  // An array already held in pPoints is not freed, so a caller that loads must pass a pointer that
  // owns nothing.
  pPoints = nullptr;
  int nStored = 0;
  ar >> nStored;
  nCount = 0;
  // The count is checked before anything is allocated, so a damaged file cannot ask for a huge
  // array: a count of 3 needs 24 more bytes in the archive.
  if (nStored < 0 || !ar.CanHold(static_cast<ULONGLONG>(nStored), kPointBytes)) return FALSE;
  if (nStored == 0) return TRUE;
  pPoints = new POINT[static_cast<size_t>(nStored)];
  for (int i = 0; i < nStored; ++i) {
    int x = 0;
    int y = 0;
    ar >> x >> y;
    pPoints[i] = POINT{x, y};
  }
  nCount = nStored;
  return TRUE;
}

int FindNextChainSegment(const POINT* pStarts, const POINT* pEnds, const BYTE* pUsed, int nCount,
                         const POINT* ptPrevious, const POINT* ptCurrent, BOOL* pAtStart) {
  const int n = FindJoiningChainSegment(pStarts, pEnds, pUsed, nCount, ptPrevious, ptCurrent, pAtStart);
  if (n >= 0) return n;
  // A segment turning straight back is refused by both joining passes but can still be returned
  // here, since only distance counts.
  return NearestEnd(pStarts, pEnds, pUsed, nCount, *ptCurrent, pAtStart);
}

int FindJoiningChainSegment(const POINT* pStarts, const POINT* pEnds, const BYTE* pUsed, int nCount,
                            const POINT* ptPrevious, const POINT* ptCurrent, BOOL* pAtStart) {
  const POINT& prev = *ptPrevious;
  const POINT& cur = *ptCurrent;
  // Exact joins are searched through all segments first, so one with a sharp turn still beats a
  // straighter one a few units away.
  const int n = StraightestJoin(pStarts, pEnds, pUsed, nCount, prev, cur, pAtStart, SamePoint);
  if (n >= 0) return n;
  return StraightestJoin(pStarts, pEnds, pUsed, nCount, prev, cur, pAtStart,
                         [](const POINT& a, const POINT& b) { return Within(a, b, kNearGap); });
}

int FindNearestChainEnd(const POINT* pStarts, const POINT* pEnds, const BYTE* pUsed, int nCount,
                        const POINT* ptCurrent, BOOL* pAtStart) {
  return NearestEnd(pStarts, pEnds, pUsed, nCount, *ptCurrent, pAtStart);
}

BOOL BuildSurfaceFromLoops(const std::vector<std::vector<POINT>>& loops, ISurface* pSurface) {
  if (loops.empty()) return FALSE;
  if (loops.size() == 1) {
    pSurface->SetOutline(loops[0].data(), static_cast<int>(loops[0].size()), 0);
    return TRUE;
  }
  // Per side (min x, max x, min y, max y): the loop with the most extreme value; a later loop
  // takes over only with a strictly more extreme one.
  size_t owner[4] = {0, 0, 0, 0};
  // Minima are negated so that one "greater than" test serves all four sides; the wider type lets
  // even the smallest LONG be negated.
  long long extreme[4] = {0, 0, 0, 0};
  bool bSeen = false;
  for (size_t i = 0; i < loops.size(); ++i) {
    for (const POINT& p : loops[i]) {
      const long long values[4] = {-static_cast<long long>(p.x), p.x, -static_cast<long long>(p.y), p.y};
      for (int k = 0; k < 4; ++k) {
        // The very first point claims all four sides, so the zeros in extreme are never compared.
        if (bSeen && values[k] <= extreme[k]) continue;
        extreme[k] = values[k];
        owner[k] = i;
      }
      bSeen = true;
    }
  }
  // If loop 0 spans x 0 to 100 and y 0 to 50, and loop 1 spans x 20 to 30 and y 10 to 80, loop 1
  // owns the largest y and the set is refused.
  if (owner[1] != owner[0] || owner[2] != owner[0] || owner[3] != owner[0]) return FALSE;
  const std::vector<POINT>& outline = loops[owner[0]];
  pSurface->SetOutline(outline.data(), static_cast<int>(outline.size()), 0);
  BOOL bAll = TRUE;
  for (size_t i = 0; i < loops.size(); ++i) {
    if (i == owner[0]) continue;
    // A refused void does not stop the loop, so after this FALSE the surface already holds the
    // outline and the voids that were accepted.
    if (!pSurface->AddVoid(loops[i].data(), static_cast<int>(loops[i].size()), 0)) bAll = FALSE;
  }
  return bAll;
}

void PurgeDeletedFeatures(CPtrArray& features) {
  INT_PTR nKept = 0;
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    if (pFeature->IsDeleted()) {
      pFeature->Release();
    } else {
      // nKept never passes i, so no unread entry is overwritten: with B deleted, A, B, C becomes
      // A, C, C, and the size is then cut to 2. Entries must not be null.
      features[nKept++] = pFeature;
    }
  }
  if (nKept != features.GetSize()) features.SetSize(nKept);
}
