// CBoardkeep_Ver: the version class of the board model library.
#pragma once

#include <common/Version.h>

#include "BoardkeepExport.h"

class BOARDKEEP_API CBoardkeep_Ver {
public:
  /// A new version object (count 1): version 203, compatible with 203, "Boardkeep.dll".
  static IVersion* CreateVersion();
};
