// Finding and making the named layers of a pin-map layer set.
#include "MapLayerSet.h"

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>

// Searches the set by exact name first, so the factory is needed only for a name not yet present;
// passing null for it turns the call into a plain lookup.
IPhysicLayer* MapLayerByName(CPtrArray& layerSet, const char* pszName, ICreateGraphicObj* pFactory) {
  for (int i = 0; i < layerSet.GetSize(); ++i) {
    auto* pLayer = static_cast<IPhysicLayer*>(layerSet[i]);
    CString sName;
    pLayer->GetName(&sName);
    if (sName == pszName) return pLayer;
  }
  if (pFactory == nullptr) return nullptr;
  CQvRef<IPhysicLayer> pLayer(pFactory->CreatePhysicLayer());
  if (!pLayer) return nullptr;
  pLayer->SetName(pszName);
  // The set takes over the creation reference, which ReleaseMapLayers later gives back; callers
  // get a borrowed pointer.
  layerSet.Add(pLayer.Get());
  return pLayer.Detach();
}

void ReleaseMapLayers(CPtrArray& layerSet) {
  for (int i = 0; i < layerSet.GetSize(); ++i) static_cast<IPhysicLayer*>(layerSet[i])->Release();
  layerSet.RemoveAll();
}
