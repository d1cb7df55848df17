// CDecalwork_Ver: the version class of the component-command library.
#pragma once

#include <common/Version.h>

#include "DecalworkExport.h"

class DECALWORK_API CDecalwork_Ver {
public:
  /// A new version object (count 1): version 203, compatible with 203, "Decalwork.dll".
  static IVersion* CreateVersion();
};
