// The fixture converter library's version object.
#include <common/VersionInfo.h>
#include <wirebridge/WirebridgeVer.h>

#include <new>

IVersion* CWirebridge_Ver::CreateVersion() {
  return new (std::nothrow) CVersionInfo(203, 203, "Wirebridge.dll");
}
