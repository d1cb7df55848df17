// The application framework library's version object.
#include <common/VersionInfo.h>
#include <stagehand/StagehandVer.h>

#include <new>

IVersion* CStagehand_Ver::CreateVersion() {
  return new (std::nothrow) CVersionInfo(203, 203, "Stagehand.dll");
}
