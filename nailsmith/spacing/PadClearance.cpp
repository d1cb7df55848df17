// Whether a point keeps a clearance from a pad's aperture, tested in the aperture's own frame.
#include <apertory/DCodeDrawContext.h>
#include <apertory/IDCodeManager.h>
#include <corekit/IMath.h>
#include <nailsmith/ProbeSpacingChecker.h>

#include <cmath>
#include <cstdint>

namespace {

// Inside the rectangle grown by nClearance whose corners are rounded with half of it.
bool InRoundedRect(const RECT& rc, int64_t x, int64_t y, int64_t nClearance) {
  const int64_t l = rc.left - nClearance, r = rc.right + nClearance;
  const int64_t t = rc.top - nClearance, b = rc.bottom + nClearance;
  if (x < l || x >= r || y < t || y >= b) return false;
  // The point is measured from the nearest corner centre; beside a straight edge one difference is
  // 0. For a rectangle 0 to 100 and a clearance of 20 the radius is 10: (-20, 50) gives 100 <= 100
  // and is inside, while (-20, -20) gives 200 and is outside.
  const int64_t nRadius = nClearance / 2;
  const int64_t cx = x < l + nRadius ? l + nRadius : (x > r - nRadius ? r - nRadius : x);
  const int64_t cy = y < t + nRadius ? t + nRadius : (y > b - nRadius ? b - nRadius : y);
  const double dx = static_cast<double>(x - cx);
  const double dy = static_cast<double>(y - cy);
  return dx * dx + dy * dy <= static_cast<double>(nRadius) * static_cast<double>(nRadius);
}

}  // namespace

// ptOffset is relative to the pad's centre. A missing manager or an unknown aperture counts as
// clear.
BOOL IsClearOfPad(POINT ptOffset, IDCodeManager* pDCodes, int nDCode, int nClearance) {
  int nShape = 0;
  RECT rcExtent;
  float fAngle = 0.0f;
  if (pDCodes == nullptr || !pDCodes->GetDCodeInfo(nDCode, nullptr, nullptr, &nShape, &rcExtent, nullptr, &fAngle)) {
    return TRUE;
  }
  const long nAngle = std::lround(fAngle);
  if (nAngle % 360 != 0) {
    // The point is turned back into the aperture's frame, so the extent has to be taken at the
    // opposite angle as well. The extent uses whole degrees, the point the exact angle.
    if (!pDCodes->GetRotatedExtent(nDCode, static_cast<int>(-nAngle), &rcExtent)) return TRUE;
    IMath::Rotate(&ptOffset, -static_cast<double>(fAngle));
  }
  const int64_t nGrow = nClearance;
  const int64_t x = ptOffset.x;
  const int64_t y = ptOffset.y;
  // A cheap box test that settles distant points before the shape matters.
  if (x < rcExtent.left - nGrow || x >= rcExtent.right + nGrow || y < rcExtent.top - nGrow ||
      y >= rcExtent.bottom + nGrow) {
    return TRUE;
  }
  if (nShape == DCODE_ROUND || nShape == DCODE_DONUT) {
    const POINT ptCentre = {0, 0};
    const double fReach = (static_cast<double>(rcExtent.right) - rcExtent.left) / 2.0 + nClearance;
    return static_cast<double>(IMath::CalDisp(&ptOffset, &ptCentre)) > fReach ? TRUE : FALSE;
  }
  return InRoundedRect(rcExtent, x, y, nGrow) ? FALSE : TRUE;
}
