// The constrained-move base: half-done input on the right button and on leaving, and points kept
// on horizontal, vertical and diagonal lines. Sums and products run in 64 bits and the results
// are held inside the board range.
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <strakel/MoveFunctionModule.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Keeps the cursor point m_ptLogic on lines through one or two fixed points. Directions are
// numbered 0 horizontal, 1 diagonal of slope 1, 2 vertical and 3 diagonal of slope -1. With one
// point the direction follows from the cursor's offset; with two, the crossings of their lines
// compete with any line the points share, and the nearest to the cursor wins. The right button and
// leaving the tool both call DrawMove before ResetContent, since the feedback depends on the
// points being dropped.
constexpr long kFar = 0x7FFFFFFF;
constexpr double kRoot2 = 1.41421356237309504880;

// The slope of a direction that is not vertical.
int Slope(int d) {
  return d == 1 ? 1 : d == 3 ? -1 : 0;
}

}  // namespace

int CMoveFunctionModule::OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint) {
  if (HasContent() == 0) return 0;
  DrawMove(pInfo, pDC);
  ResetContent(pInfo);
  return 1;
}

void CMoveFunctionModule::OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) {
  DrawMove(pInfo, pDC);
  ResetContent(pInfo);
  LeaveEdit(pInfo);
}

CPoint CMoveFunctionModule::GetHVPoint(CPoint& base, CPoint* pOther) {
  return pOther == nullptr ? GetHVPointOne(base) : GetHVPointTwo(base, *pOther);
}

CPoint CMoveFunctionModule::GetHVPointOne(const CPoint& base) const {
  const int64_t dx = static_cast<int64_t>(m_ptLogic.x) - base.x;
  const int64_t dy = static_cast<int64_t>(m_ptLogic.y) - base.y;
  const int64_t ax = std::llabs(dx);
  const int64_t ay = std::llabs(dy);
  // An axis wins when its offset is more than about twice the other. With dx = 100 and dy = 30, 50
  // > 30 gives the horizontal line; with dy = 70 neither test holds and the diagonal is used.
  if (std::llabs(dx / 2) > ay) return CPoint(m_ptLogic.x, base.y);
  if (ax < std::llabs(dy / 2)) return CPoint(base.x, m_ptLogic.y);
  const int64_t s = (dx > 0) == (dy > 0) ? 1 : -1;
  // The longer offset is kept and the other rebuilt from it: dx = 100, dy = -70 gives s = -1 and y
  // = base.y - 100.
  if (ax >= ay) return CPoint(m_ptLogic.x, SatLong(base.y + s * dx));
  return CPoint(SatLong(base.x + s * dy), m_ptLogic.y);
}

// d1 and d2 must differ, or a - b below is zero. Verticals are handled first because they have no
// slope.
CPoint CMoveFunctionModule::GetHVPoint_Cross(CPoint& p1, int d1, CPoint& p2, int d2) {
  if (d1 == 2)
    return CPoint(p1.x, SatLong(static_cast<int64_t>(Slope(d2)) * (static_cast<int64_t>(p1.x) - p2.x) + p2.y));
  if (d2 == 2)
    return CPoint(p2.x, SatLong(static_cast<int64_t>(Slope(d1)) * (static_cast<int64_t>(p2.x) - p1.x) + p1.y));
  const double a = Slope(d1);
  const double b = Slope(d2);
  // For (0, 0) with slope 1 and (10, 0) with slope -1 this is (0 + 10 + 0) / 2 = 5, and y becomes
  // 5.
  const LONG x = IMath::Long((static_cast<double>(p1.x) * a - static_cast<double>(p2.x) * b + p2.y - p1.y) / (a - b));
  return CPoint(x, SatLong((static_cast<int64_t>(x) - p1.x) * Slope(d1) + p1.y));
}

// Returns kFar and leaves out untouched when the list is empty.
long CMoveFunctionModule::GetHVPoint_Nearest(CArray<POINT, POINT>& candidates, CPoint& target, CPoint& out) {
  long nBest = kFar;
  for (INT_PTR i = 0; i < candidates.GetSize(); ++i) {
    const POINT pt = candidates[i];
    if (std::llabs(static_cast<int64_t>(target.x) - pt.x) > nBest ||
        std::llabs(static_cast<int64_t>(target.y) - pt.y) > nBest) {
      continue;
    }
    const long nDistance = IMath::CalDisp(&target, &pt);
    if (nDistance >= nBest) continue;
    nBest = nDistance;
    out = pt;
  }
  return nBest;
}

CPoint CMoveFunctionModule::GetHVPointTwo(CPoint& r, CPoint& q) {
  CArray<POINT, POINT> candidates;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      if (i != j) candidates.Add(GetHVPoint_Cross(r, i, q, j));
    }
  }
  CPoint c(m_ptLogic);
  CPoint best = c;
  int64_t nBest = GetHVPoint_Nearest(candidates, c, best);
  const int64_t rx = r.x, ry = r.y, qx = q.x, qy = q.y, cx = c.x, cy = c.y;
  auto offer = [&](int64_t nDistance, int64_t x, int64_t y) {
    // On a tie the earlier offer stays, so a crossing is preferred to a point on a shared line.
    if (nDistance >= nBest) return;
    nBest = nDistance;
    best = CPoint(SatLong(x), SatLong(y));
  };
  if (ry == qy) offer(std::llabs(cy - ry), cx, ry);
  if (ry - qy == rx - qx) {
    // The foot of the perpendicular from the cursor: for r = (0, 0), q = (10, 10) and cursor (6,
    // 2), x = 8 / 2 = 4 and y = 4, at a distance of 4 * 1.414 * 0.5, about 2.83.
    const int64_t x = (rx - ry + cx + cy) / 2;
    offer(IMath::Long(static_cast<double>(std::llabs(rx - ry - cx + cy)) * kRoot2 * 0.5), x, x + ry - rx);
  }
  if (rx == qx) offer(std::llabs(cx - rx), rx, cy);
  if (ry - qy == qx - rx) {
    const int64_t x = (rx + ry + cx - cy) / 2;
    offer(IMath::Long(static_cast<double>(std::llabs(cx + cy - rx - ry)) * kRoot2 * 0.5), x, rx + ry - x);
  }
  return best;
}
