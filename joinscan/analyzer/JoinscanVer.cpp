// CJoinscan_Ver: the connectivity library's version object.
#include <common/VersionInfo.h>
#include <joinscan/JoinscanVer.h>

IVersion* CJoinscan_Ver::CreateVersion() {
  return new CVersionInfo(203, 203, "Joinscan.dll");
}
