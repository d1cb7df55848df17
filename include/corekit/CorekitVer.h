// CCorekit_Ver: the version class of the core utility library.
#pragma once

#include <common/Version.h>

#include "CorekitExport.h"

class COREKIT_API CCorekit_Ver {
public:
  /// A new version object (count 1): version 203, compatible with 203, "Corekit.dll".
  static IVersion* CreateVersion();
};
