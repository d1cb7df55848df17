// CStagehand_Ver: the version class of the application framework library.
#pragma once

#include <common/Version.h>

#include "StagehandExport.h"

class STAGEHAND_API CStagehand_Ver {
public:
  /// A new version object (count 1): version 203, compatible with 203, "Stagehand.dll".
  static IVersion* CreateVersion();
};
