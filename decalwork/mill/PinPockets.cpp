// The pockets of the DIP pin mill, worked out in 64 bits and held in the board range.
#include "mill/PinPockets.h"

#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <cmath>
#include <cstdint>

namespace {

// Belongs with kCircleStep: 24 steps of PI / 12 make one full turn, so the two must change
// together.
constexpr int kCirclePoints = 24;
// A twenty-fourth of a turn, with the system's pi.
constexpr double kCircleStep = IMath::PI / 12;

// True when at least one point of the group is no farther away than nDist; a point at exactly that
// distance counts.
bool NearGroup(const std::vector<POINT>& group, const POINT& pt, LONG nDist) {
  for (const POINT& other : group) {
    if (IMath::CalDisp(&other, &pt) <= nDist) return true;
  }
  return false;
}

}  // namespace

// Places the points one after another and merges groups that a new point connects. With a distance
// of 100, pins at x = 0 and 200 start two groups, and a third at 100 joins both, leaving one group
// in the order 0, 200, 100.
std::vector<std::vector<POINT>> GroupPins(const std::vector<POINT>& points, LONG nDist) {
  std::vector<std::vector<POINT>> groups;
  if (points.size() < 2 || nDist == 0) {
    if (!points.empty()) groups.push_back(points);
    return groups;
  }
  for (const POINT& pt : points) {
    // The group count stands for "none found". Groups are erased solely behind nFirst, so a found
    // index stays below the count.
    size_t nFirst = groups.size();
    for (size_t g = 0; g < groups.size();) {
      if (!NearGroup(groups[g], pt, nDist)) {
        ++g;
        continue;
      }
      if (nFirst == groups.size()) {
        nFirst = g++;
        continue;
      }
      groups[nFirst].insert(groups[nFirst].end(), groups[g].begin(), groups[g].end());
      // The next group moves into position g, so g is not advanced here.
      groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(g));
    }
    if (nFirst == groups.size())
      groups.push_back({pt});
    else
      groups[nFirst].push_back(pt);
  }
  return groups;
}

std::vector<PIN_POCKET> PinPockets(const std::vector<std::vector<POINT>>& groups, LONG nInflate) {
  std::vector<PIN_POCKET> pockets;
  for (const std::vector<POINT>& group : groups) {
    RECT rc = BOARD_EMPTY_EXTENT;
    for (const POINT& pt : group) IMath::RectOrPt(&rc, &pt);
    rc = {SatSub(rc.left, nInflate), SatSub(rc.top, nInflate), SatAdd(rc.right, nInflate), SatAdd(rc.bottom, nInflate)};
    pockets.push_back({rc, group.size() == 1});
  }
  // Pockets are marked first and copied afterwards, so the indexes stay valid during the
  // comparison.
  std::vector<bool> dropped(pockets.size(), false);
  for (size_t i = 0; i < pockets.size(); ++i) {
    // Ends as soon as pocket i is dropped. Nothing is lost by that: what lies inside i also lies
    // inside the pocket that contains i.
    for (size_t j = i + 1; j < pockets.size() && !dropped[i]; ++j) {
      if (dropped[j]) continue;
      if (IMath::RectInRect(&pockets[i].rc, &pockets[j].rc))
        dropped[j] = true;
      else if (IMath::RectInRect(&pockets[j].rc, &pockets[i].rc))
        dropped[i] = true;
    }
  }
  std::vector<PIN_POCKET> kept;
  for (size_t i = 0; i < pockets.size(); ++i) {
    if (!dropped[i]) kept.push_back(pockets[i]);
  }
  return kept;
}

std::vector<POINT> PocketOutline(const PIN_POCKET& pocket, BOOL bCircle) {
  const RECT& rc = pocket.rc;
  // A lone pin's rectangle is grown equally on all sides from a point, so the width alone gives
  // the radius: an inflate of 250 makes it 500 wide with a radius of 250.
  if (!bCircle || !pocket.bSingle)
    return {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
  const POINT centre = {Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)};
  const double fRadius = static_cast<double>((static_cast<int64_t>(rc.right) - rc.left) / 2);
  std::vector<POINT> outline;
  for (int k = 0; k < kCirclePoints; ++k) {
    const double fAngle = k * kCircleStep;
    outline.push_back({SatLong(centre.x + static_cast<int64_t>(TruncTo<LONG>(fRadius * std::cos(fAngle) + 0.5))),
                       SatLong(centre.y + static_cast<int64_t>(TruncTo<LONG>(fRadius * std::sin(fAngle) + 0.5)))});
  }
  return outline;
}
