// CFile on a POSIX descriptor.
#include <base/File.h>

#include "OpenLooked.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

CString AbsolutePath(const CString& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path.GetString(), ec);
  return ec ? path : CString(full.lexically_normal().string());
}

int OpenFlagsToPosix(UINT nOpenFlags) {
  int flags = O_CLOEXEC;
  switch (nOpenFlags & 3) {
    case CFile::modeWrite:
      flags |= O_WRONLY;
      break;
    case CFile::modeReadWrite:
      flags |= O_RDWR;
      break;
    default:
      flags |= O_RDONLY;
      break;
  }
  if (nOpenFlags & CFile::modeCreate) {
    flags |= O_CREAT;
    if (!(nOpenFlags & CFile::modeNoTruncate)) {
      flags |= O_TRUNC;
    }
  }
  return flags;
}

void FillError(CFileException* pError, int nErrno, const CString& path) {
  if (!pError) {
    return;
  }
  pError->m_cause = CFileException::ErrnoToException(nErrno);
  pError->m_lOsError = nErrno;
  pError->m_strFileName = path;
}

/// Opens a file for writing, or for reading and writing; a folder is refused (EISDIR).
int OpenOther(const char* path, UINT nOpenFlags, int& nErrno) {
  int fd;
  do {
    fd = ::open(path, OpenFlagsToPosix(nOpenFlags), 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    nErrno = errno;
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) return fd;
  ::close(fd);
  nErrno = EISDIR;
  return -1;
}

// The file an O_PATH descriptor looks at, opened for reading through /proc/self/fd.
int ReopenThroughProc(int nLook) {
  const std::string sLooked = "/proc/self/fd/" + std::to_string(nLook);
  return ::open(sLooked.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
}

std::atomic<vx::ReopenLooked> g_pfnReopen{ReopenThroughProc};

// Whether a failed reopen through /proc/self/fd says that /proc cannot be used here rather than
// anything about the file. The descriptor is open, so its entry exists wherever /proc is mounted
// (also when the file was unlinked meanwhile): ENOENT or ENOTDIR means no /proc. EACCES or EPERM
// is what a sandbox denying /proc answers, but also the file's own mode; the open by name answers
// the latter the same, so both are taken as no /proc.
bool ProcUnusable(int nErrno) {
  return nErrno == ENOENT || nErrno == ENOTDIR || nErrno == EACCES || nErrno == EPERM;
}

// 0 when `opened` is the regular file `looked`; else why the open is refused: what the name now
// stands for is a folder (EISDIR), a FIFO or device (ENXIO), or another file (ESTALE).
int OpenedIsLooked(const struct stat& looked, const struct stat& opened) {
  if (S_ISDIR(opened.st_mode)) return EISDIR;
  if (!S_ISREG(opened.st_mode)) return ENXIO;
  return opened.st_dev == looked.st_dev && opened.st_ino == looked.st_ino ? 0 : ESTALE;
}

// Opens the name again, as nothing can reopen the descriptor looked at: non-blocking, so that a
// FIFO put in its place meanwhile does not wait for a writer; -1 with errno set else.
int OpenNameNonBlocking(const char* pszPath) {
  int fd;
  do {
    fd = ::open(pszPath, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// 0 when fd's reads block again as usual, else errno.
int ClearNonBlocking(int fd) {
  const int nFlags = ::fcntl(fd, F_GETFL);
  return nFlags >= 0 && ::fcntl(fd, F_SETFL, nFlags & ~O_NONBLOCK) == 0 ? 0 : errno;
}

// The file nLook looks at, opened for reading; -1 with nErrno set when it cannot be opened or
// what is opened is not that file. Where /proc cannot be used the name is opened again, and what
// it opens is refused unless it is the file looked at, before a byte is read.
int OpenLooked(const char* pszPath, int nLook, const struct stat& looked, int& nErrno) {
  int fd;
  do {
    fd = g_pfnReopen.load()(nLook);
  } while (fd < 0 && errno == EINTR);
  const bool bByName = fd < 0 && ProcUnusable(errno);
  if (bByName) fd = OpenNameNonBlocking(pszPath);
  if (fd < 0) {
    nErrno = errno;
    return -1;
  }
  struct stat opened {};
  nErrno = ::fstat(fd, &opened) != 0 ? errno : OpenedIsLooked(looked, opened);
  if (nErrno == 0 && bByName) nErrno = ClearNonBlocking(fd);
  if (nErrno == 0) return fd;
  ::close(fd);
  return -1;
}

}  // namespace

namespace vx {

ReopenLooked SetReopenLooked(ReopenLooked pfnReopen) {
  return g_pfnReopen.exchange(pfnReopen != nullptr ? pfnReopen : ReopenThroughProc);
}

int OpenRegularForReading(LPCTSTR path, int& nErrno) {
  const CString sPath = NormalizePath(path);
  // The name is looked at through a descriptor that opens nothing (O_PATH): a FIFO is not waited
  // on and no device's driver is called. The file is then opened through that descriptor, so
  // the file read is the file looked at, whatever the name stands for meanwhile; without /proc
  // the name is opened again and what it opens is checked to be the file looked at.
  int nLook;
  do {
    nLook = ::open(sPath, O_PATH | O_CLOEXEC);
  } while (nLook < 0 && errno == EINTR);
  if (nLook < 0) {
    nErrno = errno;
    return -1;
  }
  struct stat st {};
  int fd = -1;
  if (::fstat(nLook, &st) != 0) {
    nErrno = errno;
  } else if (!S_ISREG(st.st_mode)) {
    nErrno = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
  } else {
    fd = OpenLooked(sPath, nLook, st, nErrno);
  }
  ::close(nLook);
  return fd;
}

bool ReadRegularFile(LPCTSTR path, std::string& bytes, int& nErrno) {
  bytes.clear();
  const int fd = OpenRegularForReading(path, nErrno);
  if (fd < 0) return false;
  char buffer[65536];
  ssize_t nRead = 0;
  do {
    nRead = ::read(fd, buffer, sizeof(buffer));
    if (nRead > 0) bytes.append(buffer, static_cast<size_t>(nRead));
  } while (nRead > 0 || (nRead < 0 && errno == EINTR));
  nErrno = nRead < 0 ? errno : 0;
  ::close(fd);
  return nRead == 0;
}

}  // namespace vx

CFile::CFile() = default;

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
  CFileException error;
  if (!Open(lpszFileName, nOpenFlags, &error)) {
    throw new CFileException(error);
  }
}

CFile::~CFile() {
  if (m_hFile != hFileNull && m_bCloseOnDelete) {
    ::close(m_hFile);
  }
}

int CFile::OpenDescriptor(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  Abort();
  const CString path = vx::NormalizePath(lpszFileName);
  m_strFileName = AbsolutePath(path);
  if (path.IsEmpty()) {
    FillError(pError, ENOENT, m_strFileName);
    return hFileNull;
  }
  // A file opened only for reading must be a regular one: a FIFO would wait for a writer and a
  // device may never end.
  const bool bReadOnly = (nOpenFlags & 3) == modeRead && !(nOpenFlags & modeCreate);
  int nErrno = 0;
  const int fd = bReadOnly ? vx::OpenRegularForReading(path, nErrno) : OpenOther(path, nOpenFlags, nErrno);
  if (fd < 0) FillError(pError, nErrno, m_strFileName);
  return fd;
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  m_hFile = OpenDescriptor(lpszFileName, nOpenFlags, pError);
  m_bCloseOnDelete = m_hFile != hFileNull;
  return m_bCloseOnDelete;
}

void CFile::ThrowErrno(int nErrno) const {
  CFileException::ThrowErrno(nErrno, m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  BYTE* p = static_cast<BYTE*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    const ssize_t n = ::read(m_hFile, p + done, nCount - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowErrno(errno);
    }
    if (n == 0) {
      break;
    }
    done += static_cast<UINT>(n);
  }
  return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  const BYTE* p = static_cast<const BYTE*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    const ssize_t n = ::write(m_hFile, p + done, nCount - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowErrno(errno);
    }
    if (n == 0) {
      ThrowErrno(ENOSPC);
    }
    done += static_cast<UINT>(n);
  }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  const int whence = nFrom == end ? SEEK_END : nFrom == current ? SEEK_CUR : SEEK_SET;
  const off_t pos = ::lseek(m_hFile, lOff, whence);
  if (pos < 0) {
    AfxThrowFileException(errno == EBADF ? CFileException::invalidFile : CFileException::badSeek, errno, m_strFileName);
  }
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetPosition() const {
  const off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
  if (pos < 0) {
    ThrowErrno(errno);
  }
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
  struct stat st;
  if (::fstat(m_hFile, &st) != 0) {
    ThrowErrno(errno);
  }
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  if (::ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0) {
    ThrowErrno(errno);
  }
}

void CFile::Flush() {
  if (m_hFile == hFileNull) {
    ThrowErrno(EBADF);
  }
}

void CFile::Close() {
  const int fd = m_hFile;
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  if (fd != hFileNull && ::close(fd) != 0 && errno != EINTR) {
    ThrowErrno(errno);
  }
}

void CFile::Abort() {
  if (m_hFile != hFileNull) {
    ::close(m_hFile);
  }
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
}

CString CFile::GetFileName() const {
  return m_strFileName.Mid(m_strFileName.ReverseFind('/') + 1);
}

CString CFile::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  return dot > 0 ? name.Left(dot) : name;
}

void CFile::SetFilePath(LPCTSTR lpszNewName) {
  m_strFileName = AbsolutePath(vx::NormalizePath(lpszNewName));
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
  if (!MoveFile(lpszOldName, lpszNewName)) {
    CFileException::ThrowErrno(errno, vx::NormalizePath(lpszOldName));
  }
}

void CFile::Remove(LPCTSTR lpszFileName) {
  if (!DeleteFile(lpszFileName)) {
    CFileException::ThrowErrno(errno, vx::NormalizePath(lpszFileName));
  }
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
  const DWORD attributes = GetFileAttributes(lpszFileName);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return FALSE;
  }
  const CString path = AbsolutePath(vx::NormalizePath(lpszFileName));
  struct stat st;
  if (::stat(path, &st) != 0) {
    return FALSE;
  }
  rStatus.m_ctime = CTime(st.st_ctime);
  rStatus.m_mtime = CTime(st.st_mtime);
  rStatus.m_atime = CTime(st.st_atime);
  rStatus.m_size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
  rStatus.m_attribute = static_cast<BYTE>(attributes == FILE_ATTRIBUTE_NORMAL ? 0u : attributes);
  const size_t n = std::min<size_t>(static_cast<size_t>(path.GetLength()), sizeof(rStatus.m_szFullName) - 1);
  std::memcpy(rStatus.m_szFullName, path.GetString(), n);
  rStatus.m_szFullName[n] = '\0';
  return TRUE;
}
