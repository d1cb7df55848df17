// The rules every probe command of the library reads the same way: which probes are backups,
// and the clearance that assistant pins keep from component pin pads.
#pragma once

#include <base/WinTypes.h>

#include "NailsmithExport.h"

class IProbe;

/// The registry key of the add-probe tool, which keeps the pad clearance of assistant pins.
constexpr char kAddOtherProbeKey[] = "Vexa-ICT\\Nailsmith\\AddOtherProbe";
/// The pad clearance when none is stored: 400 units, 4 mil.
constexpr int kDefaultFootPadSafty = 400;

/// An attached probe is a backup when its pad is a backup test point (test-point kind 3); a
/// free probe when its own backup sign is set.
NAILSMITH_API BOOL IsBackupProbe(IProbe* pProbe);

/// The add-probe tool's "m_nFootPadSafty" as stored, or the default; a negative stored value
/// reads as 0.
NAILSMITH_API int LoadFootPadSafty();
