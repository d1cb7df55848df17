// The command-module and CAM library's version object.
#include <common/VersionInfo.h>
#include <strakel/StrakelVer.h>

#include <new>

IVersion* CStrakel_Ver::CreateVersion() {
  return new (std::nothrow) CVersionInfo(209, 209, "Strakel.dll");
}
