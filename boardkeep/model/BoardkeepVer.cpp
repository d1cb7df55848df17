// CBoardkeep_Ver: the version class of the board model library.
#include <boardkeep/BoardkeepVer.h>

#include <common/VersionInfo.h>

#include <new>

IVersion* CBoardkeep_Ver::CreateVersion() { return new (std::nothrow) CVersionInfo(203, 203, "Boardkeep.dll"); }
