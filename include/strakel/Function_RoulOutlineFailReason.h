// CFunction_RoulOutlineFailReason ("RoulOutlineFailReason"): tells in the output pane why the
// work drill layer (normally the rout layer) builds no board outline, with entries that point at
// the open end, the closed chains or the features the outline left out, and offers to select
// those features. The layer itself never changes.
#pragma once

#include <FunctionModuleBase.h>

#include "StrakelExport.h"

class STRAKEL_API CFunction_RoulOutlineFailReason : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};
