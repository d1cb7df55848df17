// The probe and fixture command library's version object.
#include <common/VersionInfo.h>
#include <nailsmith/NailsmithVer.h>

#include <new>

IVersion* CNailsmith_Ver::CreateVersion() {
  return new (std::nothrow) CVersionInfo(209, 209, "Nailsmith.dll");
}
