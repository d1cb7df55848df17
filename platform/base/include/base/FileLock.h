// CFileLock: the exclusive lock of a file that programs re-read, change and replace, held for
// the object's lifetime, so that one program's change waits until another's is written and
// none is lost. The lock is a flock() on "<file>.lock" beside the file, made private to the
// user (0600) when missing and left in place; a link planted at that name is never followed,
// and a program started meanwhile does not inherit it.
//
// The lock is waited for a short, bounded time (kWaitMs), queued with the kernel as a blocking
// flock() is and the window kept alive meanwhile (the wait pump the user interface installs);
// past it the lock is not held, and the program that holds it is named where the system tells
// (/proc/locks). A lock file that is not this user's,
// in a folder every user may write to but only owners may delete from (sticky and
// world-writable, as the system's temporary folder), is refused as the save helpers refuse
// another user's link there: it would let that user hold every change as long as they liked.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <memory>

#include "platform_baseExport.h"

class PLATFORM_BASE_API CFileLock {
public:
  /// How long a lock another program holds is waited for, in milliseconds.
  static constexpr DWORD kWaitMs = 1500;

  /// Takes the lock of sFile, the file as named (no link followed), waiting at most nWaitMs for
  /// another program to let it go; not held when it does not (GetError() EWOULDBLOCK), or when
  /// the lock file cannot be opened or made (its errno) or is not trusted (EACCES).
  explicit CFileLock(const CString& sFile, DWORD nWaitMs = kWaitMs);
  /// The lock of the file a save to sPath replaces: the file the chain of links from sPath ends
  /// at, as the save helpers write through links, so that every name of one file takes one lock.
  /// Not held when that chain cannot be followed (GetLockFile() then names where it stops) or
  /// the lock is not had as above.
  static CFileLock ForSave(const CString& sPath, DWORD nWaitMs = kWaitMs);
  ~CFileLock();
  CFileLock(const CFileLock&) = delete;
  CFileLock& operator=(const CFileLock&) = delete;

  BOOL IsHeld() const { return m_nFd >= 0; }
  /// 0 when held; else why not: EWOULDBLOCK when another program held it all the wait, EACCES
  /// for a lock file of another user in a shared folder, or the errno of its open.
  int GetError() const { return m_nError; }
  /// The lock file, "<file>.lock" (or the link a save's chain stops at).
  const CString& GetLockFile() const { return m_sLockFile; }
  /// What refused the lock when it is not held for another reason than another program's hold:
  /// the lock file's folder where the lock file is not there and could not be made in it (no
  /// permission, a read-only file system, no such folder), else the lock file.
  CString GetRefusingFile() const;
  /// The program holding the lock, "<name> (process <id>)", when another held it all the wait
  /// and the system tells which; empty otherwise.
  const CString& GetHolder() const { return m_sHolder; }

  /// The wait between two tries of a lock another program holds: waits about nMs.
  using WAIT_PUMP = void (*)(DWORD nMs);
  /// Installs the wait between two tries, one that keeps the user interface answering; null puts
  /// back the plain sleep. Returns the wait installed before.
  static WAIT_PUMP SetWaitPump(WAIT_PUMP pfnWait);

private:
  /// Not held, for nError, at sLockFile.
  CFileLock(int nError, const CString& sLockFile) : m_nError(nError), m_sLockFile(sLockFile) {}
  /// Opens the lock file and checks it may be trusted; -1 with m_nError set when not.
  int OpenTrusted();
  struct CQueuedWait;
  /// Tries the lock once; false with m_nError set when not had.
  bool TryNow();
  /// Queues this program for the lock with the kernel, on a thread of its own.
  void QueueWait();
  /// Tries the lock until it is had or nWaitMs has passed.
  void Take(DWORD nWaitMs);
  /// Lets the lock go, if had, and closes the lock file.
  void Close();

  int m_nFd = -1;
  int m_nError = 0;
  std::shared_ptr<CQueuedWait> m_pQueued;  ///< the kernel's wait, when the lock was busy
  CString m_sLockFile;
  CString m_sHolder;
};
