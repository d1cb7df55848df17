// CLayerTableCopy: a copy of one layer's aperture table (graphic and test layers) or tool table
// (drill and mill layers), taken to put the table back exactly as it was, number of entries and
// empty entries included, when an editing step is undone or redone. It works through the board
// model's interfaces only, so that the framework and the command libraries share it.
#pragma once

#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IMillLayer.h>
#include <common/QvRef.h>

#include <optional>
#include <vector>

#include "StagehandExport.h"

class ICreateGraphicObj;
class IDCodeManager;
class ILayer;

class STAGEHAND_API CLayerTableCopy {
public:
  /// The table of the layer as it is now; aperture tables are copied through the factory.
  CLayerTableCopy(ILayer* pLayer, ICreateGraphicObj* pFactory);
  ~CLayerTableCopy();
  CLayerTableCopy(const CLayerTableCopy&) = delete;
  CLayerTableCopy& operator=(const CLayerTableCopy&) = delete;

  /// Puts the copy back into the layer it was taken from.
  void RestoreTo(ILayer* pLayer) const;
  bool SameAs(const CLayerTableCopy& other) const;

  /// The aperture table of a graphic or test layer; null for other layers.
  static IDCodeManager* ApertureTable(ILayer* pLayer);

private:
  bool SameApertures(IDCodeManager& other) const;

  CQvRef<IDCodeManager> m_pApertures;
  std::vector<std::optional<DRL_TOOL>> m_drill;
  std::vector<std::optional<MILL_TOOL>> m_mill;
};
