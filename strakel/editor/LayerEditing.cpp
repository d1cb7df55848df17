// Step-unit points and layer moves for the layer editors.
#include "LayerEditing.h"

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/IUnit.h>
#include <common/QvRef.h>

// Carries points through a step unit in a copy, leaving the caller's array as it was and giving an
// empty vector for null or a count below 1, and moves whole layers through an edit object held
// only for the call.
std::vector<POINT> TransformedByUnit(const POINT* pPoints, int nCount, IUnit* pUnit) {
  if (pPoints == nullptr || nCount <= 0) return {};
  std::vector<POINT> points(pPoints, pPoints + nCount);
  for (POINT& pt : points) pUnit->TransformPoint(&pt);
  return points;
}

void MoveLayerBy(ICreateGraphicObj* pFactory, ILayer* pLayer, const POINT* pOffset) {
  const CQvRef<IGraphicEdit> edit(pFactory->CreateGraphicEdit());
  if (edit) edit->MoveLayer(pLayer, pOffset);
}
