// CFixturedesk_Ver: the version class of the ICT command host library.
#pragma once

#include <common/Version.h>

#include "FixturedeskExport.h"

class FIXTUREDESK_API CFixturedesk_Ver {
public:
  /// A new version object (count 1): version 209, compatible with 209, "Fixturedesk.dll".
  static IVersion* CreateVersion();
};
