// CFileLock: the exclusive lock of a file that programs re-read, change and replace, held for
// the object's lifetime, so that one program's change waits until another's is written and
// none is lost. The lock is a flock() on "<file>.lock" beside the file, made private to the
// user (0600) when missing and left in place; a link planted at that name is never followed,
// and a program started meanwhile does not inherit it.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include "platform_baseExport.h"

class PLATFORM_BASE_API CFileLock {
public:
  /// Waits for and takes the lock of sFile, the file as named (no link followed); not held,
  /// with errno set, when the lock file cannot be opened or made.
  explicit CFileLock(const CString& sFile);
  /// The lock of the file a save to sPath replaces: the file the chain of links from sPath ends
  /// at, as the save helpers write through links, so that every name of one file takes one lock.
  /// Not held when that chain cannot be followed or the lock file cannot be made.
  static CFileLock ForSave(const CString& sPath);
  ~CFileLock();
  CFileLock(const CFileLock&) = delete;
  CFileLock& operator=(const CFileLock&) = delete;

  BOOL IsHeld() const { return m_nFd >= 0; }

private:
  CFileLock() = default;

  int m_nFd = -1;
};
