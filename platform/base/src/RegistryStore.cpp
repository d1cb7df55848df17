// CRegistryStore: the registry file on disk, read with a cache checked against the file's
// identity and written under an exclusive flock() through a temporary file and a rename.
#include "RegistryStore.h"

#include "RegFile.h"
#include "SaveTarget.h"

#include <base/LoadError.h>
#include <base/Path.h>
#include <base/WinError.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A registry file larger than this is refused rather than read into memory.
constexpr off_t kMaxFileSize = 64 * 1024 * 1024;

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

}  // namespace

CRegistryStore& CRegistryStore::Instance() {
  static CRegistryStore store;
  return store;
}

CRegistryStore::~CRegistryStore() {
  if (m_nFd >= 0) ::close(m_nFd);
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
  const std::string temp = sTemp.GetString();
  if (fd < 0) {
    const std::string folder = std::filesystem::path(target).parent_path().string();
    ReportUnsaved(
        path, "no file can be made in " + (folder.empty() ? std::string(".") : folder) + ": " + std::strerror(errno));
    return ERROR_CANTWRITE;
  }
  const bool ok = WriteAll(fd, CRegFile::Write(root)) && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0 &&
                  ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ReportUnsaved(path, std::string("it cannot be written: ") + std::strerror(errno));
    ::unlink(temp.c_str());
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
    Keep(path, std::move(root), state, fd);
  }
  return read(m_root);
}

bool CRegistryStore::WriteTarget(const std::string& path, std::string& target) {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  return Resolve(path, target);
}

void CRegistryStore::Hold() {
  m_mutex.lock();
  if (m_nHolds++ > 0) return;
  std::string target;
  if (!WriteTarget(Path(), target)) return;
  auto pLock = std::make_unique<CFileLock>(target.c_str());
  // Without the lock every change takes its own, and says why it cannot.
  if (!pLock->IsHeld()) return;
  m_pHeld = std::move(pLock);
  m_sHeldTarget = target;
  // Read again under the lock: the cache's look at the file cannot tell every replacement.
  m_bLoaded = false;
}

void CRegistryStore::EndHold() {
  if (--m_nHolds == 0) {
    m_pHeld.reset();
    m_sHeldTarget.clear();
  }
  m_mutex.unlock();
}

LONG CRegistryStore::Modify(const std::function<LONG(CRegistryKey& root, bool& changed)>& change) {
  std::lock_guard<std::recursive_mutex> guard(m_mutex);
  const std::string path = Path();
  std::string target;
  if (!WriteTarget(path, target)) return ERROR_CANTWRITE;
  std::optional<CFileLock> lock;
  if (!m_pHeld || m_sHeldTarget != target) {
    lock.emplace(target.c_str());
    if (!lock->IsHeld()) {
      ReportUnsaved(path, std::string("its lock file cannot be made: ") + std::strerror(errno));
      return ERROR_CANTWRITE;
    }
  }
  CRegistryKey root;
  FileState state;
  int fd = -1;
  bool bForeign = false;
  LONG error = Load(path, root, state, fd, bForeign);
  if (error != ERROR_SUCCESS) return error;
  bool changed = false;
  error = change(root, changed);
  if (error == ERROR_SUCCESS && changed && bForeign) {
    // Written whole, the store would lose every line of a file that is not its own.
    ReportUnsaved(path, "not a settings file (no header line)");
    error = ERROR_BADDB;
  } else if (error == ERROR_SUCCESS && changed) {
    if (fd >= 0) ::close(fd);
    error = Save(path, target, root, state, fd);
  }
  if (error != ERROR_SUCCESS) {
    // A failed change may have touched `root` halfway; the cache keeps what the file holds.
    if (fd >= 0) ::close(fd);
    return error;
  }
  Keep(path, std::move(root), state, fd);
  return ERROR_SUCCESS;
}
