// CFabscribe_Ver: the version class of the board export library.
#pragma once

#include <common/Version.h>

#include "FabscribeExport.h"

class FABSCRIBE_API CFabscribe_Ver {
public:
  /// A new version object (count 1): version 203, compatible with 203, "Fabscribe.dll".
  static IVersion* CreateVersion();
};
