// The step units of a panel as the HP 3070 files place them: the live ones in their order, and
// whether any of them is mirrored.
#pragma once

#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IUnit.h>

#include <vector>

namespace hp {

inline std::vector<IUnit*> LiveUnits(IGraphicData* pBoard) {
  std::vector<IUnit*> units;
  ILayerList* pLayers = pBoard == nullptr ? nullptr : pBoard->GetLayerList();
  const int nCount = pLayers == nullptr ? 0 : pLayers->GetUnitCount(TRUE);
  for (int i = 0; i < nCount; ++i) {
    IUnit* pUnit = pLayers->GetUnit(i);
    if (pUnit != nullptr && !pUnit->IsDeleted()) units.push_back(pUnit);
  }
  return units;
}

inline bool AnyMirrored(const std::vector<IUnit*>& units) {
  for (IUnit* pUnit : units) {
    if (pUnit->IsMirrored()) return true;
  }
  return false;
}

}  // namespace hp
