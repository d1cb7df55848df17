// CWirebridge_Ver: the version class of the fixture converter library.
#pragma once

#include <common/Version.h>

#include "WirebridgeExport.h"

class WIREBRIDGE_API CWirebridge_Ver {
public:
  /// A new version object (count 1): version 203, compatible with 203, "Wirebridge.dll".
  static IVersion* CreateVersion();
};
