// The core utility library's version object.
#include <common/VersionInfo.h>
#include <corekit/CorekitVer.h>

#include <new>

IVersion* CCorekit_Ver::CreateVersion() { return new (std::nothrow) CVersionInfo(203, 203, "Corekit.dll"); }
