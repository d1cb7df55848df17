// The shared start of the automatic placements: the copper layers, the board outline and the
// raster with its transform, with the failures said the way each command says them.
#pragma once

#include <base/String.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>

#include "keepout/PlacementRaster.h"

class IFeature;
class IFunctionModuleInfo;
class ILayer;
class IIctGraphicData;
class IIctPhysicLayer;
class IOutputWnd;

struct PLACEMENT_BOARD {
  IIctGraphicData* pRoot = nullptr;
  IIctPhysicLayer* pTop = nullptr;
  IIctPhysicLayer* pBottom = nullptr;
  CQvRef<ISurface> outline;
  PLACEMENT_SIZE size;
  CQvRef<IZoom> zoom;
};

/// The layers, outline and raster size; false (after the outline or size message when those
/// are the cause) when the board cannot be placed on.
bool PreparePlacementBoard(IFunctionModuleInfo* pInfo, PLACEMENT_BOARD& board);
/// A line in the output pane, pointing at a feature of a layer when given.
void OutputLine(IFunctionModuleInfo* pInfo, const CString& sText, ILayer* pLayer = nullptr,
                IFeature* pFeature = nullptr);
/// A board length in the current display unit with its default decimals, no unit name.
CString UnitText(IFunctionModuleInfo* pInfo, long nValue);
