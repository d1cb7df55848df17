// The named layers of a pin-map drawing written as a layer set: each layer is made through the
// host's factory the first time its name is asked for and appended to the set, so the set lists
// the layers in the order they were first needed.
#pragma once

#include <base/Collections.h>

class ICreateGraphicObj;
class IPhysicLayer;

/// The layer of the set named exactly sName, made and appended when missing; null when the
/// factory cannot make one.
IPhysicLayer* MapLayerByName(CPtrArray& layerSet, const char* pszName, ICreateGraphicObj* pFactory);
/// Releases every layer of the set and empties it.
void ReleaseMapLayers(CPtrArray& layerSet);

/// A layer set that owns its layers: they are released when it goes, also when drawing throws.
class CMapLayerSet {
public:
  CMapLayerSet() = default;
  CMapLayerSet(const CMapLayerSet&) = delete;
  CMapLayerSet& operator=(const CMapLayerSet&) = delete;
  ~CMapLayerSet() { ReleaseMapLayers(m_layers); }

  CPtrArray m_layers;
};
