// The ICT side layers of a board.
#include "common/SideLayer.h"

#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>

IIctPhysicLayer* SideLayer(ILayerList* pList, int nType) {
  const int i = pList->FindLayerByType(nType);
  return i < 0 ? nullptr : dynamic_cast<IIctPhysicLayer*>(pList->GetLayer(i));
}
