// CFunction_ProbeReport: the command "ProbeReport", which shows how many probes of each probe
// type the fixture needs on the top and the bottom side, with kind, nail-type and grand totals,
// the cost and the probes without a type, and saves the table as an HTML report.
#pragma once

#include <FunctionModuleBase.h>

#include "NailsmithExport.h"

class NAILSMITH_API CFunction_ProbeReport : public CFunctionModuleBase {
public:
  /// Shows "Probe report" for the document and returns when it is closed; nothing changes.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

/// A new ProbeReport module (count 1).
extern "C" NAILSMITH_API IFunctionModule* CreateFunction_ProbeReport();
