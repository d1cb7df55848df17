// Path conversion, the program folder and the Win32 file-system calls on POSIX.
#include <base/Path.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Wraps POSIX file calls in Win32 names. Most calls first pass their paths through NormalizePath,
// so backslashes count as separators, and report failure as FALSE with the reason in errno.
// MoveFile tries a rename that refuses an existing target and, across file systems, falls back to
// CopyFile followed by a delete. The program's own path comes from the /proc/self/exe link; when
// that cannot be read it is empty, and the callers then return "./" or 0.
std::string ExecutablePath() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

// Keeps the error of a failed std::filesystem call where Win32-style callers look for it.
BOOL Fail(const std::error_code& ec) {
  // EIO stands in when the call failed without giving a code, so errno does not keep an unrelated
  // value.
  errno = ec ? ec.value() : EIO;
  return FALSE;
}

BOOL MoveAcrossFileSystems(const CString& from, const CString& to) {
  struct stat st;
  if (::stat(from, &st) != 0) {
    return FALSE;
  }
  // Only regular files are copied; a directory keeps the EXDEV failure of the rename.
  if (!S_ISREG(st.st_mode)) {
    errno = EXDEV;
    return FALSE;
  }
  // TRUE keeps MoveFile's rule that an existing target is refused.
  if (!CopyFile(from, to, TRUE)) {
    return FALSE;
  }
  if (::unlink(from) != 0) {
    // Removing the copy may change errno, so the reason the source could not be deleted is saved
    // first.
    const int err = errno;
    ::unlink(to);
    errno = err;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

namespace vx {

CString NormalizePath(LPCTSTR path) {
  CString s(path);
  s.Replace('\\', '/');
  return s;
}

CString GetProgramFolder() {
  const std::string exe = ExecutablePath();
  const size_t slash = exe.rfind('/');
  // The slash is kept, so a file name can be appended directly: "/opt/app/tool" gives "/opt/app/".
  return slash == std::string::npos ? CString("./") : CString(exe.substr(0, slash + 1));
}

}  // namespace vx

DWORD GetModuleFileName(HMODULE, LPTSTR lpFilename, DWORD nSize) {
  const std::string exe = ExecutablePath();
  if (!lpFilename || nSize == 0 || exe.empty()) {
    return 0;
  }
  // One place is left for the NUL: for "/opt/app" and nSize 5, n is 4 and the buffer holds "/opt".
  const size_t n = std::min<size_t>(exe.size(), nSize - 1);
  std::memcpy(lpFilename, exe.data(), n);
  lpFilename[n] = '\0';
  return static_cast<DWORD>(n);
}

BOOL CreateDirectory(LPCTSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  return ::mkdir(vx::NormalizePath(lpPathName), 0777) == 0;
}

BOOL RemoveDirectory(LPCTSTR lpPathName) {
  return ::rmdir(vx::NormalizePath(lpPathName)) == 0;
}

BOOL DeleteFile(LPCTSTR lpFileName) {
  const CString path = vx::NormalizePath(lpFileName);
  struct stat st;
  // lstat does not follow links, so a link to a directory is itself removed.
  if (::lstat(path, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return FALSE;
  }
  return ::unlink(path) == 0;
}

BOOL CopyFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, BOOL bFailIfExists) {
  const fs::copy_options options = bFailIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
  std::error_code ec;
  if (!fs::copy_file(vx::NormalizePath(lpExistingFileName).GetString(), vx::NormalizePath(lpNewFileName).GetString(),
                     options, ec)) {
    return Fail(ec);
  }
  return TRUE;
}

BOOL MoveFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName) {
  const CString from = vx::NormalizePath(lpExistingFileName);
  const CString to = vx::NormalizePath(lpNewFileName);
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
    return TRUE;
  }
  if (errno == EINVAL || errno == ENOSYS) {
    // The file system cannot refuse an existing target by itself.
    struct stat st;
    // lstat also finds a link whose target is missing, which counts as an existing name.
    if (::lstat(to, &st) == 0) {
      errno = EEXIST;
      return FALSE;
    }
    return ::rename(from, to) == 0;
  }
  return errno == EXDEV ? MoveAcrossFileSystems(from, to) : FALSE;
}

DWORD GetFileAttributes(LPCTSTR lpFileName) {
  const CString path = vx::NormalizePath(lpFileName);
  struct stat st;
  if (path.IsEmpty() || ::stat(path, &st) != 0) {
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) {
    attributes |= FILE_ATTRIBUTE_DIRECTORY;
  }
  if (!(st.st_mode & S_IWUSR)) {
    attributes |= FILE_ATTRIBUTE_READONLY;
  }
  const int slash = path.ReverseFind('/');
  // With no slash, ReverseFind gives -1 and the test starts at index 0.
  if (path.GetAt(slash + 1) == '.' && path.Mid(slash + 1) != "." && path.Mid(slash + 1) != "..") {
    attributes |= FILE_ATTRIBUTE_HIDDEN;
  }
  // NORMAL is returned only when no other attribute applies.
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL PathFileExists(LPCTSTR pszPath) {
  return GetFileAttributes(pszPath) != INVALID_FILE_ATTRIBUTES;
}
