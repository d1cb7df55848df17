// The version class of the component-command library.
#include <common/VersionInfo.h>
#include <decalwork/DecalworkVer.h>

#include <new>

IVersion* CDecalwork_Ver::CreateVersion() {
  return new (std::nothrow) CVersionInfo(203, 203, "Decalwork.dll");
}
