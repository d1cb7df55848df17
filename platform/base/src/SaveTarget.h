// The file a save replaces and the temporary that replaces it, shared by the save helpers and the
// registry store.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <sys/stat.h>

namespace vx {

// The file a save to sPath replaces, in sTarget: sPath itself, or the file the chain of symbolic
// links that sPath starts ends at, so that a save writes through the links and keeps them. A link
// is followed only where the kernel follows it: in a sticky, world-writable folder only a link of
// this user or of the folder's owner. FALSE with nErrno set when the chain cannot be followed:
// ENOENT when it ends at a name that stands for nothing (sTarget names it), ELOOP when it does not
// end, EACCES when a link of another user in such a folder stands in it (sTarget names the link).
BOOL SaveTargetThroughLinks(const CString& sPath, CString& sTarget, int& nErrno);

// Whether a file or link of the user nOwner at sName may be trusted as the kernel trusts a link:
// it is this user's, or its folder is not one every user may write to but only owners may delete
// from (sticky and world-writable, as the system's temporary folder), or it is that folder's
// owner's.
bool TrustedInFolder(const CString& sName, uid_t nOwner);

// Creates the temporary beside sTarget that replaces it, never through a link: private until it
// has the mode (and group) of the old file pOld describes, so that what it is given is never
// readable by more users than the old file was; without an old file it gets nNewMode (less the
// umask). The open descriptor, or -1 with errno, the temporary then gone.
int CreateReplacement(const CString& sTarget, const struct stat* pOld, mode_t nNewMode, CString& sTemp);

// Puts the temporary sTemp in place of sTarget; where that fails the temporary is removed. false
// with errno when it was not put in place. Either way the save is no longer under way.
bool RenameReplacement(const CString& sTemp, const CString& sTarget);
// Removes the temporary sTemp of a save given up; errno stays as it was.
void RemoveReplacement(const CString& sTemp);

// Gives the new file open as fd the mode of the file stOld describes, which it replaces, and its
// group where this user may give it; set-user-ID, set-group-ID and the sticky bit only where the
// file keeps both its owner and its group, and the group's rights only where it keeps its group.
// false with errno when the mode cannot be set.
bool KeepModeOf(int fd, const struct stat& stOld);

}  // namespace vx
