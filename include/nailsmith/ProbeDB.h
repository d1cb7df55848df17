// CFunction_ProbeDB: the command "ProbeDB": edits copies of the document's probe database and
// its top and bottom fixture settings in "Probe DB setting"; OK puts them back as one undo step,
// moves every probe to its type's new place in the edited lists, recomputes the wiring-map
// regions and marks the document modified when anything changed.
#pragma once

#include <FunctionModuleBase.h>

#include "NailsmithExport.h"

class NAILSMITH_API CFunction_ProbeDB : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

/// A new ProbeDB module (count 1).
extern "C" NAILSMITH_API IFunctionModule* CreateFunction_ProbeDB();
