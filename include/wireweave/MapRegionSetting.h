// CFunction_MapRegionSetting: the command "MapRegionSetting", which edits the map-region part
// of the board's ICT parameter block in the "Region setting" dialog: the region grid and its
// start corner, the grid labels, the region line type, the frame text size and the nail-number
// spacing per step unit.
#pragma once

#include <FunctionModuleBase.h>

#include "WireweaveExport.h"

class WIREWEAVE_API CFunction_MapRegionSetting : public CFunctionModuleBase {
public:
  /// Shows the dialog; on OK writes the fields back, marks the document modified and redraws.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

/// A new MapRegionSetting module (count 1).
extern "C" WIREWEAVE_API IFunctionModule* CreateFunction_MapRegionSetting();
