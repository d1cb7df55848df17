// CFunction_MapReport: the command "MapReport", which shows per nail group and side how many
// nails carry a number, which number runs they use and how many are unnumbered ("Map report"),
// optionally over the step units of a panel, and saves the table as an HTML file.
#pragma once

#include <FunctionModuleBase.h>

#include "WireweaveExport.h"

class WIREWEAVE_API CFunction_MapReport : public CFunctionModuleBase {
public:
  /// Shows the "Map report" dialog for the board.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

/// A new MapReport module (count 1).
extern "C" WIREWEAVE_API IFunctionModule* CreateFunction_MapReport();
