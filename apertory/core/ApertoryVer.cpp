// CApertory_Ver: the aperture library's version object.
#include <apertory/ApertoryVer.h>
#include <common/VersionInfo.h>

IVersion* CApertory_Ver::CreateVersion() { return new CVersionInfo(203, 203, "Apertory.dll"); }
