// The module factory of the ICT command host: every host obtains every command module here, by
// the command's name and the command id it assigned.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include "FixturedeskExport.h"

class IFunctionModule;

/// A new module (count 1) carrying nID, or null for a name no table offers a module for.
FIXTUREDESK_API IFunctionModule* CreateIctFunctionModule(CString sName, UINT nID);
