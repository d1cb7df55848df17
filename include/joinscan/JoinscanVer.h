// CJoinscan_Ver: the version class of the connectivity library.
#pragma once

#include <common/Version.h>

#include "JoinscanExport.h"

class JOINSCAN_API CJoinscan_Ver {
public:
  /// A new version object (count 1): version 203, compatible with 203, "Joinscan.dll".
  static IVersion* CreateVersion();
};
