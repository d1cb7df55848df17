// "PackageDB": the package database dialog on the board's package library, its components and
// its outlines.
#pragma once

#include <FunctionModuleBase.h>

#include "DecalworkExport.h"

class DECALWORK_API CFunction_PackageDB : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

extern "C" {
/// A new module (count 1).
DECALWORK_API IFunctionModule* CreateFunction_PackageDB();
}
