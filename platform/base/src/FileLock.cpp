// CFileLock: flock() on "<file>.lock", tried for a bounded time and taken for the object's
// lifetime; the holder named from /proc/locks when the wait gives up.
#include <base/FileLock.h>

#include <base/Path.h>

#include "SaveTarget.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The pause between two tries of a lock another program holds.
constexpr DWORD kTryEveryMs = 20;

void Sleep(DWORD nMs) {
  std::this_thread::sleep_for(std::chrono::milliseconds(nMs));
}

std::atomic<CFileLock::WAIT_PUMP> g_pfnWait{nullptr};

void WaitBetweenTries(DWORD nMs) {
  const CFileLock::WAIT_PUMP pfnWait = g_pfnWait.load();
  (pfnWait != nullptr ? pfnWait : Sleep)(nMs);
}

// The fields of a line, split at blanks.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (!line.empty()) {
    const size_t nStart = line.find_first_not_of(" \t");
    if (nStart == std::string_view::npos) break;
    line.remove_prefix(nStart);
    const size_t nEnd = std::min(line.find_first_of(" \t"), line.size());
    fields.push_back(line.substr(0, nEnd));
    line.remove_prefix(nEnd);
  }
  return fields;
}

// The process holding a lock on the file st describes, as /proc/locks gives its id ("1: FLOCK
// ADVISORY WRITE <pid> <major>:<minor>:<inode> 0 EOF"; a waiter's line has "->" after the
// number); empty when no line names that file.
std::string LockHolderId(const struct stat& st) {
  std::string locks;
  int nErrno = 0;
  if (!vx::ReadRegularFile("/proc/locks", locks, nErrno)) return {};
  char szFile[64];
  std::snprintf(szFile, sizeof szFile, "%02x:%02x:%llu", ::major(st.st_dev), ::minor(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  std::string_view rest = locks;
  while (!rest.empty()) {
    const size_t nEnd = std::min(rest.find('\n'), rest.size());
    const std::vector<std::string_view> fields = Fields(rest.substr(0, nEnd));
    rest.remove_prefix(std::min(nEnd + 1, rest.size()));
    if (fields.size() >= 6 && fields[1] != std::string_view("->") && fields[5] == std::string_view(szFile))
      return std::string(fields[4]);
  }
  return {};
}

// "<name> (process <id>)" of the process holding the lock on the open file fd, or "process
// <id>" when its name cannot be read; empty when the system does not tell.
CString LockHolder(int fd) {
  struct stat st = {};
  if (::fstat(fd, &st) != 0) return CString();
  const std::string sId = LockHolderId(st);
  if (sId.empty()) return CString();
  std::string sName;
  int nErrno = 0;
  vx::ReadRegularFile(("/proc/" + sId + "/comm").c_str(), sName, nErrno);
  while (!sName.empty() && (sName.back() == '\n' || sName.back() == '\0')) sName.pop_back();
  CString sHolder;
  if (sName.empty())
    sHolder.Format("process %s", sId.c_str());
  else
    sHolder.Format("%s (process %s)", sName.c_str(), sId.c_str());
  return sHolder;
}

}  // namespace

CFileLock::WAIT_PUMP CFileLock::SetWaitPump(WAIT_PUMP pfnWait) {
  return g_pfnWait.exchange(pfnWait);
}

CFileLock::CFileLock(const CString& sFile, DWORD nWaitMs) : m_sLockFile(sFile + ".lock") {
  m_nFd = OpenTrusted();
  if (m_nFd >= 0) Take(nWaitMs);
}

int CFileLock::OpenTrusted() {
  const int fd = ::open(m_sLockFile, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    m_nError = errno;
    return -1;
  }
  struct stat st = {};
  if (::fstat(fd, &st) != 0 || !vx::TrustedInFolder(m_sLockFile, st.st_uid)) {
    ::close(fd);
    m_nError = EACCES;
    return -1;
  }
  return fd;
}

// The kernel's own wait for a lock another program holds, on a thread of its own: blocked in
// flock() on a second descriptor of the same open lock file, this program is queued for the lock
// (a try now and then would mostly miss the moment a busy program lets go), and the lock the
// thread gets is the caller's, whose next try has it. Shared with that thread, which may outlive
// the wait: once the caller is done, a lock the thread still gets is let go at once.
struct CFileLock::CQueuedWait {
  std::mutex mutex;
  bool bDone = false;
};

bool CFileLock::TryNow() {
  for (;;) {
    if (::flock(m_nFd, LOCK_EX | LOCK_NB) == 0) return true;
    m_nError = errno;
    if (m_nError != EINTR) return false;
  }
}

void CFileLock::QueueWait() {
  const int nFd = ::fcntl(m_nFd, F_DUPFD_CLOEXEC, 0);
  if (nFd < 0) return;
  m_pQueued = std::make_shared<CQueuedWait>();
  std::thread([pQueued = m_pQueued, nFd] {
    while (::flock(nFd, LOCK_EX) != 0 && errno == EINTR) {
    }
    const std::lock_guard<std::mutex> guard(pQueued->mutex);
    if (pQueued->bDone) ::flock(nFd, LOCK_UN);
    ::close(nFd);
  }).detach();
}

void CFileLock::Take(DWORD nWaitMs) {
  if (TryNow()) return;
  if (m_nError == EWOULDBLOCK && nWaitMs > 0) {
    QueueWait();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(nWaitMs);
    do {
      WaitBetweenTries(kTryEveryMs);
      if (TryNow()) {
        m_nError = 0;
        return;
      }
    } while (m_nError == EWOULDBLOCK && std::chrono::steady_clock::now() < until);
  }
  const int nErrno = m_nError;
  if (nErrno == EWOULDBLOCK) m_sHolder = LockHolder(m_nFd);
  Close();
  m_nError = nErrno;
}

void CFileLock::Close() {
  if (m_nFd < 0) return;
  if (m_pQueued != nullptr) {
    const std::lock_guard<std::mutex> guard(m_pQueued->mutex);
    m_pQueued->bDone = true;
    ::flock(m_nFd, LOCK_UN);
  }
  ::close(m_nFd);
  m_nFd = -1;
}

CFileLock CFileLock::ForSave(const CString& sPath, DWORD nWaitMs) {
  CString sTarget;
  int nErrno = 0;
  if (vx::SaveTargetThroughLinks(sPath, sTarget, nErrno)) return CFileLock(sTarget, nWaitMs);
  return CFileLock(nErrno, sTarget);
}

CString CFileLock::GetRefusingFile() const {
  const bool bFolder = m_nError == EACCES || m_nError == EPERM || m_nError == EROFS || m_nError == ENOENT;
  struct stat st = {};
  if (!bFolder || ::lstat(m_sLockFile, &st) == 0) return m_sLockFile;
  const std::filesystem::path folder = std::filesystem::path(m_sLockFile.GetString()).parent_path();
  return folder.empty() ? CString(".") : CString(folder.c_str());
}

CFileLock::~CFileLock() {
  Close();
}
