// CRegistryStore: the registry file on disk, read with a cache checked against the file's
// identity and written under an exclusive flock() through a temporary file and a rename.
#include "RegistryStore.h"

#include "RegFile.h"
#include "SaveTarget.h"

#include <base/LoadError.h>
#include <base/Path.h>
#include <base/WinError.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <pthread.h>
#include <pwd.h>
#include <signal.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A registry file larger than this is refused rather than read into memory.
constexpr off_t kMaxFileSize = 64 * 1024 * 1024;

// The pause between two background tries of a lock that kept a change from being written.
constexpr std::chrono::milliseconds kRetryEvery(250);

// The store, once made and until its end: what the fork handlers look at.
std::atomic<CRegistryStore*> g_pStore{nullptr};

long long MtimeNs(const struct stat& st) {
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* pw = getpwuid(getuid());
  return pw && pw->pw_dir ? pw->pw_dir : ".";
}

bool ReadAll(int fd, std::string& text, size_t size) {
  text.resize(size);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, text.data() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  text.resize(done);
  return true;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The process that made sName, when it is the name "<file>.<process id>.<counter>.tmp" a save
// of the store `file` gives its temporary (see base/SaveFile.h); nothing for any other name.
std::optional<pid_t> TemporaryMaker(const std::string& sName, const std::string& sFile) {
  constexpr std::string_view kEnd = ".tmp";
  if (sName.size() <= sFile.size() + 1 + kEnd.size() || !sName.starts_with(sFile + '.') || !sName.ends_with(kEnd))
    return std::nullopt;
  const char* pBegin = sName.data() + sFile.size() + 1;
  const char* pEnd = sName.data() + sName.size() - kEnd.size();
  const char* pDot = std::find(pBegin, pEnd, '.');
  // Both numbers as the save writes them: digits only, no leading zero.
  if (pDot == pEnd || *pBegin == '0' || pDot[1] == '0') return std::nullopt;
  pid_t nPid = 0;
  const auto [pPidEnd, pidError] = std::from_chars(pBegin, pDot, nPid);
  unsigned nCounter = 0;
  const auto [pCounterEnd, counterError] = std::from_chars(pDot + 1, pEnd, nCounter);
  const bool bNumbers =
      pidError == std::errc() && pPidEnd == pDot && counterError == std::errc() && pCounterEnd == pEnd;
  if (!bNumbers || nPid <= 0) return std::nullopt;
  return nPid;
}

bool ProcessIsGone(pid_t nPid) {
  return ::kill(nPid, 0) != 0 && errno == ESRCH;
}

}  // namespace

CRegistryStore& CRegistryStore::Instance() {
  static CRegistryStore store;
  static const bool bForkHandled = [] {
    g_pStore.store(&store);
    return ::pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild) == 0;
  }();
  static_cast<void>(bForkHandled);
  return store;
}

CRegistryStore::~CRegistryStore() {
  WriteKeptAtEnd();
  if (m_nFd >= 0) ::close(m_nFd);
  g_pStore.store(nullptr);
}

void CRegistryStore::WriteKeptAtEnd() {
  StopRetry();
  // The changes still kept get their last chance, a try only where a flush already waited; the
  // window is gone, the wait a plain sleep.
  CFileLock::SetWaitPump(nullptr);
  const std::lock_guard<std::recursive_mutex> guard(m_mutex);
  std::vector<std::string> paths;
  for (const auto& [path, changes] : m_kept) paths.push_back(path);
  for (const std::string& path : paths) {
    if (FlushStore(path, m_flushRefused.count(path) == 0) == ERROR_SUCCESS) continue;
    std::fprintf(stderr, "%s: registry: the settings changed while it could not be written are lost\n",
                 CLoadError::Visible(path.c_str()).GetString());
    m_kept.erase(path);
  }
  std::fflush(stderr);
}

void CRegistryStore::BeforeFork() {
  CRegistryStore* pStore = g_pStore.load();
  if (pStore == nullptr) return;
  pStore->m_mutex.lock();
  pStore->m_retryMutex.lock();
  // A background thread that found nothing left is joined now: the child must not take it for
  // one of its own, ended and never joined.
  if (!pStore->m_bRetrying && pStore->m_pRetry != nullptr) {
    pStore->m_pRetry->join();
    pStore->m_pRetry.reset();
  }
}

void CRegistryStore::AfterForkInParent() {
  CRegistryStore* pStore = g_pStore.load();
  if (pStore == nullptr) return;
  pStore->m_retryMutex.unlock();
  pStore->m_mutex.unlock();
}

void CRegistryStore::AfterForkInChild() {
  CRegistryStore* pStore = g_pStore.load();
  if (pStore == nullptr) return;
  // The parent's background thread is not the child's: its object is left, never joined. Its
  // wake is made anew, as no thread of the child waits on it. The plain lock is let go as taken.
  // The recursive one belongs to the parent's thread, which the child's thread is not: its
  // release is refused, and it is made anew after it; the release is still asked for, so that a
  // checker of the locks, which follows the calls, sees it let go.
  static_cast<void>(pStore->m_pRetry.release());
  pStore->m_bRetrying = false;
  new (&pStore->m_retryWake) std::condition_variable;
  pStore->m_retryMutex.unlock();
  pStore->m_mutex.unlock();
  new (&pStore->m_mutex) std::recursive_mutex;
}

void CRegistryStore::RetryKept() {
  const std::lock_guard<std::mutex> lock(m_retryMutex);
  if (m_bRetrying || m_bStopRetry) return;
  m_bRetrying = true;
  // A thread before this one found nothing left and has ended, or is ending.
  if (m_pRetry != nullptr) m_pRetry->join();
  m_pRetry = std::make_unique<std::thread>([this] { RetryLoop(); });
}

void CRegistryStore::RetryLoop() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(m_retryMutex);
      if (m_retryWake.wait_for(lock, kRetryEvery, [this] { return m_bStopRetry; })) return;
    }
    const std::lock_guard<std::recursive_mutex> guard(m_mutex);
    std::vector<std::string> paths;
    for (const auto& [path, changes] : m_kept) paths.push_back(path);
    bool bLeft = false;
    for (const std::string& path : paths) {
      // A folder removed meanwhile is not made again behind the user's back.
      std::string target;
      if (!HasKept(path) || !Resolve(path, target)) {
        bLeft = bLeft || HasKept(path);
        continue;
      }
      // Only tried: the window, or a change in hand, never waits for these tries.
      const CFileLock lock(target.c_str(), 0);
      if (lock.IsHeld()) WriteKept(path, target);
      bLeft = bLeft || HasKept(path);
    }
    if (bLeft) continue;
    const std::lock_guard<std::mutex> lock(m_retryMutex);
    m_bRetrying = false;
    return;
  }
}

void CRegistryStore::StopRetry() {
  {
    const std::lock_guard<std::mutex> lock(m_retryMutex);
    m_bStopRetry = true;
  }
  m_retryWake.notify_all();
  if (m_pRetry != nullptr) m_pRetry->join();
  m_pRetry.reset();
}

std::string CRegistryStore::Path() {
  const char* explicitPath = std::getenv("VEXA_REGISTRY");
  if (explicitPath && *explicitPath) return explicitPath;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string folder = (config && *config == '/') ? std::string(config) : HomeFolder() + "/.config";
  return folder + "/vexa/registry.reg";
}

void CRegistryStore::ReportLine(const std::string& path, int line, const std::string& text, const char* why) {
  if (!m_reported.insert(path + '\n' + std::to_string(line) + '\n' + text).second) return;
  const CString sMessage = CLoadError::AtLine(CLoadError::Visible(path.c_str()), line,
                                              CString("registry: ") + why + ": " + CLoadError::Visible(text.c_str()));
  std::fprintf(stderr, "%s\n", sMessage.GetString());
  std::fflush(stderr);
}

void CRegistryStore::ReportUnsaved(const std::string& path, const std::string& why) {
  if (!m_reported.insert(path + "\nunsaved").second) return;
  std::fprintf(stderr, "%s: registry: %s; settings are not saved over it\n",
               CLoadError::Visible(path.c_str()).GetString(), CLoadError::Visible(why.c_str()).GetString());
  std::fflush(stderr);
}

bool CRegistryStore::Resolve(const std::string& path, std::string& target) {
  CString sTarget;
  int nErrno = 0;
  const BOOL bFollowed = vx::SaveTargetThroughLinks(path.c_str(), sTarget, nErrno);
  target = sTarget.GetString();
  if (bFollowed) return true;
  if (nErrno == ENOENT)
    ReportUnsaved(path, "a symbolic link to " + target + ", which does not exist");
  else if (nErrno == EACCES)
    ReportUnsaved(path, "the symbolic link " + target + " is not followed: " + std::strerror(nErrno));
  else
    ReportUnsaved(path, std::strerror(nErrno));
  return false;
}

LONG CRegistryStore::Load(const std::string& path, CRegistryKey& root, FileState& state, int& fd, bool& bForeign) {
  state = FileState();
  bForeign = false;
  root = CRegFile::EmptyRoot();
  fd = -1;
  // Only a name that stands for nothing means no settings yet; whatever else is there is kept,
  // a link that leads nowhere or is not followed too.
  std::string target;
  if (!Resolve(path, target)) return ERROR_CANTREAD;
  int nErrno = 0;
  fd = vx::OpenRegularForReading(target.c_str(), nErrno);
  if (fd < 0 && nErrno == ENOENT) return ERROR_SUCCESS;
  if (fd < 0) {
    NoteProblem(path, target, nErrno);
    ReportUnsaved(path, nErrno == ENXIO ? "not a regular file" : std::strerror(nErrno));
    return ERROR_CANTREAD;
  }
  struct stat st {};
  std::string text;
  const bool ok =
      ::fstat(fd, &st) == 0 && st.st_size <= kMaxFileSize && ReadAll(fd, text, static_cast<size_t>(st.st_size));
  if (!ok) {
    ReportUnsaved(path, "the file cannot be read or is too large");
    ::close(fd);
    fd = -1;
    return ERROR_CANTREAD;
  }
  state = FileState{true, st.st_dev, st.st_ino, st.st_size, MtimeNs(st)};
  root = CRegFile::Parse(
      text, [&](int line, const std::string& s, const char* why) { ReportLine(path, line, s, why); }, bForeign);
  return ERROR_SUCCESS;
}

LONG CRegistryStore::Save(const std::string& path, const std::string& target, const CRegistryKey& root,
                          FileState& state, int& fd) {
  // A link is written through: the file it leads to is replaced, keeping its mode, and the link
  // stays. A new store is private to this user.
  struct stat st {};
  const bool bOld = ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  CString sTemp;
  fd = vx::CreateReplacement(target.c_str(), bOld ? &st : nullptr, 0600, sTemp);
  if (fd < 0) {
    const std::string folder = std::filesystem::path(target).parent_path().string();
    NoteProblem(path, folder.empty() ? std::string(".") : folder, errno);
    ReportUnsaved(
        path, "no file can be made in " + (folder.empty() ? std::string(".") : folder) + ": " + std::strerror(errno));
    return ERROR_CANTWRITE;
  }
  const bool bWritten = WriteAll(fd, CRegFile::Write(root)) && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
  if (!bWritten) vx::RemoveReplacement(sTemp);
  if (!bWritten || !vx::RenameReplacement(sTemp, target.c_str())) {
    NoteProblem(path, target, errno);
    ReportUnsaved(path, std::string("it cannot be written: ") + std::strerror(errno));
    ::close(fd);
    fd = -1;
    return ERROR_CANTWRITE;
  }
  state = FileState{true, st.st_dev, st.st_ino, st.st_size, MtimeNs(st)};
  return ERROR_SUCCESS;
}

void CRegistryStore::Keep(const std::string& path, CRegistryKey&& root, const FileState& state, int fd) {
  if (m_nFd >= 0) ::close(m_nFd);
  m_sPath = path;
  m_root = std::move(root);
  m_state = state;
  m_nFd = fd;
  m_bLoaded = true;
}

LONG CRegistryStore::Read(const std::function<LONG(const CRegistryKey& root)>& read) {
  std::lock_guard<std::recursive_mutex> guard(m_mutex);
  const std::string path = Path();
  FileState now;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) now = FileState{true, st.st_dev, st.st_ino, st.st_size, MtimeNs(st)};
  if (!m_bLoaded || m_sPath != path || !(now == m_state)) {
    CRegistryKey root;
    FileState state;
    int fd = -1;
    bool bForeign = false;
    const LONG error = Load(path, root, state, fd, bForeign);
    if (error != ERROR_SUCCESS) return error;
    Replay(path, root);
    Keep(path, std::move(root), state, fd);
  }
  return read(m_root);
}

bool CRegistryStore::WriteTarget(const std::string& path, std::string& target) {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  return Resolve(path, target);
}

void CRegistryStore::NoteProblem(const std::string& path, const std::string& file, int nErrno) {
  m_problem = CRegStoreProblem();
  m_problem.m_sStore = path.c_str();
  m_problem.m_sFile = file.c_str();
  m_problem.m_nError = nErrno;
}

void CRegistryStore::NoteLockProblem(const std::string& path, const CFileLock& lock) {
  const int nErrno = lock.GetError();
  NoteProblem(path, lock.GetRefusingFile().GetString(), nErrno);
  m_problem.m_sHolder = lock.GetHolder();
  const std::string lockFile = CLoadError::Visible(lock.GetLockFile()).GetString();
  if (nErrno == EWOULDBLOCK)
    ReportUnsaved(path,
                  "its lock file " + lockFile + " is held by " +
                      (lock.GetHolder().IsEmpty() ? std::string("another program") : lock.GetHolder().GetString()) +
                      "; changes are kept until it is let go");
  else if (nErrno == EACCES && m_problem.m_sFile == lock.GetLockFile())
    ReportUnsaved(path, "its lock file " + lockFile + " is not trusted: " + std::strerror(nErrno));
  else
    ReportUnsaved(path, std::string("its lock file cannot be made: ") + std::strerror(nErrno));
}

bool CRegistryStore::Lock(const std::string& path, const std::string& target, std::unique_ptr<CFileLock>& pLock,
                          bool bMayWait) {
  if (m_pHeld && m_sHeldTarget == target) return true;
  // A hold that could not have the lock said why once; its changes do not wait again.
  if (m_nHolds > 0 && m_bHoldUnlocked) return false;
  const bool bWait = bMayWait && !m_bWaiting;
  m_bWaiting = bWait || m_bWaiting;
  pLock = std::make_unique<CFileLock>(target.c_str(), bWait ? CFileLock::kWaitMs : 0);
  if (bWait) m_bWaiting = false;
  if (pLock->IsHeld()) {
    if (m_problem.m_nError == EWOULDBLOCK) m_problem = CRegStoreProblem();
    if (m_swept.insert(target).second) RemoveLeftTemporaries(target);
    return true;
  }
  NoteLockProblem(path, *pLock);
  return false;
}

void CRegistryStore::RemoveLeftTemporaries(const std::string& target) {
  const std::filesystem::path file(target);
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const std::string sFile = file.filename().string();
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string sName = it->path().filename().string();
    const std::optional<pid_t> maker = TemporaryMaker(sName, sFile);
    if (!maker || *maker == ::getpid() || !ProcessIsGone(*maker)) continue;
    // Only a file of this user: whatever else stands at such a name is not a save's.
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
      ::unlink(it->path().c_str());
  }
}

bool CRegistryStore::HasKept(const std::string& path) const {
  const auto kept = m_kept.find(path);
  return kept != m_kept.end() && !kept->second.empty();
}

bool CRegistryStore::MayWait(const std::string& path) const {
  // Once another program was seen holding the lock, later changes only try it until it is had:
  // the user was told, and waits no more.
  const bool bSeenHeld = m_problem.m_nError == EWOULDBLOCK && m_problem.m_sStore == path.c_str();
  return !bSeenHeld && !HasKept(path);
}

bool CRegistryStore::Replay(const std::string& path, CRegistryKey& root) {
  const auto kept = m_kept.find(path);
  if (kept == m_kept.end()) return false;
  bool bAny = false;
  for (const Change& change : kept->second) {
    // A change another program's made pointless (its key deleted) is dropped.
    bool changed = false;
    if (change(root, changed) == ERROR_SUCCESS) bAny = bAny || changed;
  }
  return bAny;
}

LONG CRegistryStore::KeepForLater(const std::string& path, const Change& change, LONG nKept, bool* pbKept) {
  Loaded now;
  LONG error = Load(path, now.root, now.state, now.fd, now.bForeign);
  if (error != ERROR_SUCCESS) return error;
  Replay(path, now.root);
  bool changed = false;
  error = change(now.root, changed);
  if (error == ERROR_SUCCESS && changed && now.bForeign) error = RefuseForeign(path);
  if (error != ERROR_SUCCESS) {
    if (now.fd >= 0) ::close(now.fd);
    return error;
  }
  Keep(path, std::move(now.root), now.state, now.fd);
  if (!changed) return ERROR_SUCCESS;
  m_kept[path].push_back(change);
  RetryKept();
  m_problem.m_bKept = TRUE;
  if (pbKept != nullptr) *pbKept = true;
  return nKept;
}

LONG CRegistryStore::WriteKept(const std::string& path, const std::string& target) {
  Loaded now;
  LONG error = Load(path, now.root, now.state, now.fd, now.bForeign);
  if (error != ERROR_SUCCESS) return error;
  if (Replay(path, now.root)) {
    if (now.fd >= 0) ::close(now.fd);
    now.fd = -1;
    error = now.bForeign ? RefuseForeign(path) : Save(path, target, now.root, now.state, now.fd);
  }
  if (error != ERROR_SUCCESS) return error;
  m_kept.erase(path);
  m_problem = CRegStoreProblem();
  Keep(path, std::move(now.root), now.state, now.fd);
  return ERROR_SUCCESS;
}

LONG CRegistryStore::RefuseForeign(const std::string& path) {
  // Written whole, the store would lose every line of a file that is not its own.
  ReportUnsaved(path, "not a settings file (no header line)");
  return ERROR_BADDB;
}

LONG CRegistryStore::Flush() {
  std::lock_guard<std::recursive_mutex> guard(m_mutex);
  return FlushStore(Path(), true);
}

LONG CRegistryStore::FlushStore(const std::string& path, bool bWait) {
  if (!HasKept(path)) return ERROR_SUCCESS;
  std::string target;
  std::unique_ptr<CFileLock> pLock;
  // The wait is the flush's own: the changes kept meanwhile only tried the lock.
  LONG error = ERROR_CANTWRITE;
  if (WriteTarget(path, target) && Lock(path, target, pLock, bWait)) error = WriteKept(path, target);
  if (error == ERROR_SUCCESS)
    m_flushRefused.erase(path);
  else
    m_flushRefused.insert(path);
  return error;
}

void CRegistryStore::Hold() {
  m_mutex.lock();
  if (m_nHolds++ > 0) return;
  m_bHoldUnlocked = false;
  const std::string path = Path();
  std::string target;
  if (!WriteTarget(path, target)) return;
  std::unique_ptr<CFileLock> pLock;
  if (!Lock(path, target, pLock, MayWait(path))) {
    m_bHoldUnlocked = true;
    return;
  }
  m_pHeld = std::move(pLock);
  m_sHeldTarget = target;
  // Read again under the lock: the cache's look at the file cannot tell every replacement.
  m_bLoaded = false;
}

void CRegistryStore::EndHold() {
  if (--m_nHolds == 0) {
    m_pHeld.reset();
    m_sHeldTarget.clear();
    m_bHoldUnlocked = false;
  }
  m_mutex.unlock();
}

CRegStoreProblem CRegistryStore::Problem() {
  std::lock_guard<std::recursive_mutex> guard(m_mutex);
  return m_problem;
}

LONG CRegistryStore::Modify(const Change& change, bool* pbKept) {
  std::lock_guard<std::recursive_mutex> guard(m_mutex);
  if (pbKept != nullptr) *pbKept = false;
  const std::string path = Path();
  std::string target;
  if (!WriteTarget(path, target)) return ERROR_CANTWRITE;
  std::unique_ptr<CFileLock> pLock;
  if (!Lock(path, target, pLock, MayWait(path))) {
    const LONG nKept = m_problem.m_nError == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : ERROR_CANTWRITE;
    return KeepForLater(path, change, nKept, pbKept);
  }
  // What was kept goes first, so the changes reach the file in the order made.
  if (HasKept(path) && WriteKept(path, target) != ERROR_SUCCESS)
    return KeepForLater(path, change, ERROR_CANTWRITE, pbKept);
  CRegistryKey root;
  FileState state;
  int fd = -1;
  bool bForeign = false;
  LONG error = Load(path, root, state, fd, bForeign);
  if (error != ERROR_SUCCESS) return error;
  bool changed = false;
  error = change(root, changed);
  if (error == ERROR_SUCCESS && changed && bForeign) {
    error = RefuseForeign(path);
  } else if (error == ERROR_SUCCESS && changed) {
    if (fd >= 0) ::close(fd);
    error = Save(path, target, root, state, fd);
    if (error == ERROR_CANTWRITE) return KeepForLater(path, change, ERROR_CANTWRITE, pbKept);
  }
  if (error != ERROR_SUCCESS) {
    // A failed change may have touched `root` halfway; the cache keeps what the file holds.
    if (fd >= 0) ::close(fd);
    return error;
  }
  if (changed) m_problem = CRegStoreProblem();
  Keep(path, std::move(root), state, fd);
  return ERROR_SUCCESS;
}
