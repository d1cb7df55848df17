// The board export library's version object.
#include <common/VersionInfo.h>
#include <fabscribe/FabscribeVer.h>

#include <new>

IVersion* CFabscribe_Ver::CreateVersion() {
  return new (std::nothrow) CVersionInfo(203, 203, "Fabscribe.dll");
}
