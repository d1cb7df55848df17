// CApertory_Ver: the version class of the aperture library.
#pragma once

#include <common/Version.h>

#include "ApertoryExport.h"

class APERTORY_API CApertory_Ver {
public:
  /// A new version object (count 1): version 203, compatible with 203, "Apertory.dll".
  static IVersion* CreateVersion();
};
