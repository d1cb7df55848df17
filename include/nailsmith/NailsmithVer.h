// CNailsmith_Ver: the version class of the probe and fixture command library.
#pragma once

#include <common/Version.h>

#include "NailsmithExport.h"

class NAILSMITH_API CNailsmith_Ver {
public:
  /// A new version object (count 1): version 209, compatible with 209, "Nailsmith.dll".
  static IVersion* CreateVersion();
};
