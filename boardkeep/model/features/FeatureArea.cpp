// The area tests of features against rectangles and polygons.
#include "model/features/FeatureArea.h"

#include <corekit/IMath.h>

namespace {

// Decides whether a feature's points lie in a rectangle or polygon by running a point test through
// one shared loop, which stops as soon as a point settles the answer.
BOOL PtInArea(const POINT& pt, const RECT* pArea) {
  return pt.x >= pArea->left && pt.x < pArea->right && pt.y >= pArea->top && pt.y < pArea->bottom;
}

template <class TTest>
BOOL AnyOrAll(const POINT* pPoints, int nCount, BOOL bWhole, TTest test) {
  for (int i = 0; i < nCount; ++i) {
    const BOOL bInside = test(pPoints[i]);
    if (bWhole && !bInside) return FALSE;
    if (!bWhole && bInside) return TRUE;
  }
  // No point settled it: with bWhole all were inside, without it none was. A count of zero
  // therefore gives TRUE for bWhole and FALSE otherwise.
  return bWhole ? TRUE : FALSE;
}

}  // namespace

BOOL PointsInRect(const POINT* pPoints, int nCount, const RECT* pArea, BOOL bWhole) {
  return AnyOrAll(pPoints, nCount, bWhole, [pArea](const POINT& pt) { return PtInArea(pt, pArea); });
}

BOOL PointsInPolygon(const POINT* pPoints, int nCount, const POINT* pPolygon, int nPolygon, BOOL bWhole) {
  return AnyOrAll(pPoints, nCount, bWhole, [pPolygon, nPolygon](const POINT& pt) {
    return IMath::PtInPolygon(pt, pPolygon, nPolygon) ? TRUE : FALSE;
  });
}
