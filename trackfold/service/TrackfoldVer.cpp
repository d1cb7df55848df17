// CTrackfold_Ver: the line-to-pad library's version object.
#include <common/VersionInfo.h>
#include <trackfold/TrackfoldVer.h>

IVersion* CTrackfold_Ver::CreateVersion() {
  return new CVersionInfo(203, 203, "Trackfold.dll");
}
