// IIctPhysicLayer: a graphic layer as the ICT commands see it: the same layer with the wiring
// map and the probes of its side.
#pragma once

#include <boardkeep/IPhysicLayer.h>

class IMapManager;
class IProbeList;

class IIctPhysicLayer : public IPhysicLayer {
public:
  /// No reference added.
  virtual IMapManager* GetMapManager() = 0;
  /// No reference added.
  virtual IProbeList* GetProbeList() = 0;
};
