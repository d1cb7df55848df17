// CFileLock: flock() on "<file>.lock", taken for the object's lifetime.
#include <base/FileLock.h>

#include "SaveTarget.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CFileLock::CFileLock(const CString& sFile) {
  m_nFd = ::open(sFile + ".lock", O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (m_nFd < 0) return;
  while (::flock(m_nFd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const int nErrno = errno;
    ::close(m_nFd);
    m_nFd = -1;
    errno = nErrno;
    return;
  }
}

CFileLock CFileLock::ForSave(const CString& sPath) {
  CString sTarget;
  int nErrno = 0;
  if (!vx::SaveTargetThroughLinks(sPath, sTarget, nErrno)) return CFileLock();
  return CFileLock(sTarget);
}

CFileLock::~CFileLock() {
  if (m_nFd >= 0) ::close(m_nFd);
}
