// CInlet_Ver: the version class of the import library.
#pragma once

#include <common/Version.h>

#include "InletExport.h"

class INLET_API CInlet_Ver {
public:
  /// A new version object (count 1): version 203, compatible with 202, "Inlet.dll".
  static IVersion* CreateVersion();
};
