// CWireweave_Ver: the version class of the wiring-map library.
#pragma once

#include <common/Version.h>

#include "WireweaveExport.h"

class WIREWEAVE_API CWireweave_Ver {
public:
  /// A new version object (count 1): version 203, compatible with 203, "Wireweave.dll".
  static IVersion* CreateVersion();
};
