// CBoardfeed_Ver: the version class of the board-import library.
#pragma once

#include <common/Version.h>

#include "BoardfeedExport.h"

class BOARDFEED_API CBoardfeed_Ver {
public:
  /// A new version object (count 1): version 208, compatible with 208, "Boardfeed.dll".
  static IVersion* CreateVersion();
};
