// CTrackfold_Ver: the version class of the line-to-pad library.
#pragma once

#include <common/Version.h>

#include "TrackfoldExport.h"

class TRACKFOLD_API CTrackfold_Ver {
public:
  /// A new version object (count 1): version 203, compatible with 203, "Trackfold.dll".
  static IVersion* CreateVersion();
};
