// The file a save replaces, shared by the save helpers and the registry store.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

namespace vx {

// The file a save to sPath replaces, in sTarget: sPath itself, or the file the chain of symbolic
// links that sPath starts ends at, so that a save writes through the links and keeps them. FALSE
// with nErrno set when a link leads nowhere: ENOENT when the chain ends at a name that stands for
// nothing (sTarget names it), ELOOP when it does not end.
BOOL SaveTargetThroughLinks(const CString& sPath, CString& sTarget, int& nErrno);

}  // namespace vx
