// CTestbench_Ver: the version class of the net-statistics and foot-pad marking library.
#pragma once

#include <common/Version.h>

#include "TestbenchExport.h"

class TESTBENCH_API CTestbench_Ver {
public:
  /// A new version object (count 1): version 203, compatible with 203, "Testbench.dll".
  static IVersion* CreateVersion();
};
