// Small geometry helpers over feature lists: bounding rectangles with an aperture table and
// midpoints computed in 64 bits, so that far coordinates never overflow.
#pragma once

#include <base/Collections.h>
#include <base/WinTypes.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILogicLayer.h>

class IDCodeManager;
class IFeature;
class IPhysicLayer;

/// The union of the features' rectangles (IGraphicFeature::GetRectByDCode); FALSE and an empty
/// rectangle for an empty list.
BOOL UnionFeatureRect(const CPtrArray& features, IDCodeManager* pDCodes, RECT* pRect);
POINT RectMiddle(const RECT& rc);
POINT Midpoint(const POINT& a, const POINT& b);
/// The feature at i of an array of IFeature pointers.
inline IFeature* FeatureAt(const CPtrArray& features, INT_PTR i) {
  return static_cast<IFeature*>(features[i]);
}
/// The layer's last logic layer when it is positive, else a new positive one appended.
ILogicLayer* LastPositiveLogicLayer(IPhysicLayer* pLayer);
/// Calls fn for every feature of the logic layer in walk order (lines, arcs, surfaces, texts, pads).
template <class Fn>
void ForEachFeature(ILogicLayer* pLogic, Fn fn) {
  FEATURE_POS pos;
  pLogic->GetHeadPosition(&pos);
  while (pos.nIndex != -1) {
    IFeature* pFeature = pLogic->GetNext(&pos);
    if (pFeature != nullptr) fn(pFeature);
  }
}
