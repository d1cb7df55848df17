// Reference points of numbered features.
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IPad.h>
#include <boardkeep/ISurface.h>
#include <joinscan/SeedPoint.h>

namespace {

// The centre serves only if the pad's aperture covers its own origin. A shape open in the middle,
// such as a ring, would put the point off the copper, so it gets none.
BOOL PadSeed(IPad* pPad, IDCodeManager* pApertures, POINT* pPoint) {
  const POINT origin = {0, 0};
  if (pApertures == nullptr || pApertures->HitTest(&origin, pPad->GetDCode()) == -1) return FALSE;
  pPad->GetCenter(pPoint);
  return TRUE;
}

// Tries the middle of the bounding rectangle and keeps it only if it lies in the surface; an L
// shape can miss it. The sum is taken in 64 bits: 2,000,000,000 and 2,100,000,000 would overflow a
// LONG before the halving gives 2,050,000,000.
BOOL SurfaceSeed(ISurface* pSurface, IDraw* pDraw, POINT* pPoint) {
  if (pDraw == nullptr) return FALSE;
  RECT rc;
  pSurface->GetRectByDCode(&rc, nullptr);
  POINT pt = {static_cast<LONG>((static_cast<long long>(rc.left) + rc.right) / 2),
              static_cast<LONG>((static_cast<long long>(rc.top) + rc.bottom) / 2)};
  if (pDraw->PtInSurface(&pt, pSurface) == -1) return FALSE;
  *pPoint = pt;
  return TRUE;
}

}  // namespace

// Lines and arcs need no test, as their start is on the stroke. Texts and other types have no
// point and return FALSE.
BOOL GetFeatureSeedPoint(IFeature* pFeature, IDCodeManager* pApertures, IDraw* pDraw, POINT* pPoint) {
  if (pFeature == nullptr) return FALSE;
  switch (pFeature->GetTypeCode()) {
    case OBJ_PAD: return PadSeed(static_cast<IPad*>(pFeature), pApertures, pPoint);
    case OBJ_LINE: static_cast<ILine*>(pFeature)->GetBegin(pPoint); return TRUE;
    case OBJ_ARC: static_cast<IArc*>(pFeature)->GetStartPoint(pPoint); return TRUE;
    case OBJ_SURFACE: return SurfaceSeed(static_cast<ISurface*>(pFeature), pDraw, pPoint);
    default: return FALSE;
  }
}
