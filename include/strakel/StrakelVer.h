// CStrakel_Ver: the version class of the command-module and CAM library.
#pragma once

#include <common/Version.h>

#include "StrakelExport.h"

class STRAKEL_API CStrakel_Ver {
public:
  /// A new version object (count 1): version 209, compatible with 209, "Strakel.dll".
  static IVersion* CreateVersion();
};
