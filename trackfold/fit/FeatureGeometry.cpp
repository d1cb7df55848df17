// Bounding rectangles and midpoints of features.
#include "fit/FeatureGeometry.h"

#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>

#include <algorithm>

// Small geometry helpers shared by the fit, the preview and the conversion. The union starts from
// the first feature's rectangle, not from zeros, so the origin is not drawn in; an empty list
// gives a zero rectangle and FALSE.
BOOL UnionFeatureRect(const CPtrArray& features, IDCodeManager* pDCodes, RECT* pRect) {
  *pRect = RECT{0, 0, 0, 0};
  if (features.GetSize() == 0) return FALSE;
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    RECT rc;
    static_cast<IGraphicFeature*>(FeatureAt(features, i))->GetRectByDCode(&rc, pDCodes);
    if (i == 0) {
      *pRect = rc;
      continue;
    }
    pRect->left = std::min(pRect->left, rc.left);
    pRect->top = std::min(pRect->top, rc.top);
    pRect->right = std::max(pRect->right, rc.right);
    pRect->bottom = std::max(pRect->bottom, rc.bottom);
  }
  return TRUE;
}

// The 64-bit sum cannot overflow, and the shift rounds down on both sides of zero: -3 and 0 give
// -2, where a division would give -1.
POINT Midpoint(const POINT& a, const POINT& b) {
  return POINT{static_cast<LONG>((static_cast<long long>(a.x) + b.x) >> 1),
               static_cast<LONG>((static_cast<long long>(a.y) + b.y) >> 1)};
}

POINT RectMiddle(const RECT& rc) {
  return Midpoint(POINT{rc.left, rc.top}, POINT{rc.right, rc.bottom});
}

// Appends a positive layer when the last one is negative or there is none; the result is null if
// that fails.
ILogicLayer* LastPositiveLogicLayer(IPhysicLayer* pLayer) {
  const int nCount = pLayer->GetLogicLayerCount();
  if (nCount > 0 && pLayer->GetLogicLayer(nCount - 1)->GetPolarity() != 0) return pLayer->GetLogicLayer(nCount - 1);
  ILogicLayer* pLogic = pLayer->AddLogicLayer();
  if (pLogic != nullptr) pLogic->SetPolarity(1);
  return pLogic;
}
