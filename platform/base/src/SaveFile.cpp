// The one save of every file: a temporary beside the target, flushed, then renamed into place.
#include <base/SaveFile.h>

#include <base/Path.h>
#include <base/SavesUnderWay.h>

#include "SaveTarget.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel follows in one name before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

// The temporaries of this process's saves under way, where a signal handler can find them: a
// slot is free, being filled, or holds a name. A save with no free slot, or a name too long for
// one, goes unnoted: what it leaves stays, unless it is the settings store's, which the store
// removes at its next use.
enum : int { kSlotFree, kSlotFilling, kSlotNamed };
constexpr int kTempSlots = 16;
struct TempSlot {
  std::atomic<int> nState{kSlotFree};
  char szName[PATH_MAX];
};
TempSlot g_temps[kTempSlots];

void NoteUnderWay(const CString& sTemp) {
  const size_t nLength = static_cast<size_t>(sTemp.GetLength());
  if (nLength >= PATH_MAX) return;
  for (TempSlot& slot : g_temps) {
    int nFree = kSlotFree;
    if (!slot.nState.compare_exchange_strong(nFree, kSlotFilling)) continue;
    std::memcpy(slot.szName, sTemp.GetString(), nLength + 1);
    slot.nState.store(kSlotNamed);
    return;
  }
}

void ForgetUnderWay(const CString& sTemp) {
  for (TempSlot& slot : g_temps) {
    if (slot.nState.load() == kSlotNamed && sTemp == slot.szName) {
      slot.nState.store(kSlotFree);
      return;
    }
  }
}

// Creates a temporary beside sTarget that did not exist: made exclusively and never through a
// link, so a file or link planted at the name, even between two looks, is never written
// through; a taken name moves on to the next counter. The counter keeps two saves of one
// process (two threads, or a save inside a save) apart. -1 with errno on failure.
int CreateTempBeside(const CString& sTarget, mode_t nMode, CString& sTemp) {
  static std::atomic<unsigned> s_nCounter{0};
  for (;;) {
    sTemp.Format("%s.%d.%u.tmp", sTarget.GetString(), static_cast<int>(::getpid()), ++s_nCounter);
    const int fd = ::open(sTemp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, nMode);
    if (fd >= 0) NoteUnderWay(sTemp);
    if (fd >= 0 || (errno != EEXIST && errno != EINTR)) return fd;
  }
}

// Whether the kernel follows the link `link` (looked at as stLink) when this user opens it: only
// where the link is trusted in its folder, so that no other user's link leads a save onto a file
// of this user.
bool LinkIsFollowed(const std::filesystem::path& link, const struct stat& stLink) {
  return vx::TrustedInFolder(link.c_str(), stLink.st_uid);
}

// The folder a temporary beside sTarget is made in, named where that folder refuses it.
CString FolderOf(const CString& sTarget) {
  const std::filesystem::path folder = std::filesystem::path(sTarget.GetString()).parent_path();
  return folder.empty() ? CString(".") : CString(folder.c_str());
}

// The name a failure to make the temporary names: the folder when it cannot be written to.
CString RefusedName(int nErrno, const CString& sNamed, const CString& sTarget) {
  return nErrno == EACCES || nErrno == EPERM || nErrno == EROFS ? FolderOf(sTarget) : sNamed;
}

void Report(CException** ppError, CException* pError) {
  if (ppError != nullptr) {
    *ppError = pError;
    return;
  }
  if (pError != nullptr) pError->Delete();
}

CException* FileError(int nErrno, const CString& sTarget) {
  return new CFileException(CFileException::ErrnoToException(nErrno), nErrno, sTarget);
}

// Forces the written data to the disk; a file system that cannot sync (EINVAL) is not a failure.
BOOL SyncToDisk(const CFile& file) {
  return ::fsync(file.m_hFile) == 0 || errno == EINVAL || errno == EROFS;
}

// Runs the writer on the open temporary; FALSE with *ppError set (or not, when the writer refused
// by itself) on any failure. The file is closed either way.
BOOL WriteTemp(CFile& file, const std::function<BOOL(CFile&)>& write, const CString& sTarget, CException** ppError) {
  try {
    if (!write(file)) {
      file.Abort();
      return FALSE;
    }
    if (!SyncToDisk(file)) {
      const int nErrno = errno;
      file.Abort();
      *ppError = FileError(nErrno, sTarget);
      return FALSE;
    }
    file.Close();
    return TRUE;
  } catch (CException* e) {
    file.Abort();
    *ppError = e;
    return FALSE;
  }
}

// The old file's mode for the file that replaces it: set-user-ID, set-group-ID and the sticky
// bit only where the owner and the group are both kept, so that a save never hands them to a
// file of another owner or group; and where the group is not kept (this user may not give it),
// no rights for the group the file now has, which were granted to another.
mode_t KeptMode(mode_t nOld, bool bOwnerKept, bool bGroupKept) {
  mode_t nMode = nOld & 07777;
  if (!bOwnerKept || !bGroupKept) nMode &= ~static_cast<mode_t>(S_ISUID | S_ISGID | S_ISVTX);
  if (!bGroupKept) nMode &= ~static_cast<mode_t>(S_IRWXG);
  return nMode;
}

}  // namespace

bool vx::TrustedInFolder(const CString& sName, uid_t nOwner) {
  if (nOwner == ::geteuid()) return true;
  const std::filesystem::path name(sName.GetString());
  const std::filesystem::path folder = name.has_parent_path() ? name.parent_path() : std::filesystem::path(".");
  struct stat stFolder = {};
  if (::stat(folder.c_str(), &stFolder) != 0) return false;
  constexpr mode_t kShared = S_ISVTX | S_IWOTH;
  return (stFolder.st_mode & kShared) != kShared || stFolder.st_uid == nOwner;
}

int vx::CreateReplacement(const CString& sTarget, const struct stat* pOld, mode_t nNewMode, CString& sTemp) {
  const int fd = CreateTempBeside(sTarget, pOld != nullptr ? 0600 : nNewMode, sTemp);
  if (fd < 0 || pOld == nullptr || vx::KeepModeOf(fd, *pOld)) return fd;
  const int nErrno = errno;
  ::close(fd);
  vx::RemoveReplacement(sTemp);
  errno = nErrno;
  return -1;
}

bool vx::RenameReplacement(const CString& sTemp, const CString& sTarget) {
  const bool bRenamed = std::rename(sTemp, sTarget) == 0;
  const int nErrno = errno;
  if (!bRenamed) std::remove(sTemp);
  ForgetUnderWay(sTemp);
  errno = nErrno;
  return bRenamed;
}

void vx::RemoveReplacement(const CString& sTemp) {
  const int nErrno = errno;
  std::remove(sTemp);
  ForgetUnderWay(sTemp);
  errno = nErrno;
}

void vx::RemoveSavesUnderWay() noexcept {
  for (TempSlot& slot : g_temps) {
    if (slot.nState.load() == kSlotNamed) ::unlink(slot.szName);
  }
}

bool vx::KeepModeOf(int fd, const struct stat& stOld) {
  // The new file is the saver's: the old owner is kept only when the saver is that owner.
  const bool bOwnerKept = stOld.st_uid == ::geteuid();
  const bool bGroupKept = ::fchown(fd, static_cast<uid_t>(-1), stOld.st_gid) == 0;
  return ::fchmod(fd, KeptMode(stOld.st_mode, bOwnerKept, bGroupKept)) == 0;
}

BOOL vx::SaveTargetThroughLinks(const CString& sPath, CString& sTarget, int& nErrno) {
  nErrno = 0;
  std::filesystem::path at(vx::NormalizePath(sPath).GetString());
  for (int nLinks = 0;; ++nLinks) {
    struct stat st = {};
    const bool bLooked = ::lstat(at.c_str(), &st) == 0;
    sTarget = at.c_str();
    // A name that cannot be looked at is the save's own to refuse; one reached through a link
    // is where the link leads.
    if (!bLooked && nLinks > 0) nErrno = errno;
    if (!bLooked || !S_ISLNK(st.st_mode)) return nErrno == 0;
    if (!LinkIsFollowed(at, st)) {
      nErrno = EACCES;
      return FALSE;
    }
    if (nLinks == kMaxLinks) {
      nErrno = ELOOP;
      return FALSE;
    }
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(at, error);
    if (error) {
      nErrno = error.value();
      return FALSE;
    }
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
}

BOOL SaveFileReplacing(const CString& sPath, const std::function<BOOL(CFile&)>& write, CException** ppError) {
  if (ppError != nullptr) *ppError = nullptr;
  const CString sNamed = vx::NormalizePath(sPath);
  CString sTarget;
  int nErrno = 0;
  if (sNamed.IsEmpty() || !vx::SaveTargetThroughLinks(sNamed, sTarget, nErrno)) {
    // A link that is not followed is named itself, wherever it stands in the chain.
    Report(ppError, FileError(sNamed.IsEmpty() ? ENOENT : nErrno, nErrno == EACCES ? sTarget : sNamed));
    return FALSE;
  }
  // A folder, device, pipe or socket at the target is never replaced by a regular file.
  struct stat st;
  const bool bOld = ::stat(sTarget, &st) == 0;
  if (bOld && !S_ISREG(st.st_mode)) {
    Report(ppError, FileError(S_ISDIR(st.st_mode) ? EISDIR : EACCES, sNamed));
    return FALSE;
  }
  CString sTemp;
  CFile file;
  file.m_hFile = vx::CreateReplacement(sTarget, bOld ? &st : nullptr, 0666, sTemp);
  if (file.m_hFile == CFile::hFileNull) {
    const int nTempErrno = errno;
    Report(ppError, FileError(nTempErrno, RefusedName(nTempErrno, sNamed, sTarget)));
    return FALSE;
  }
  file.SetFilePath(sNamed);
  CException* pError = nullptr;
  BOOL bWritten = FALSE;
  try {
    bWritten = WriteTemp(file, write, sNamed, &pError);
  } catch (...) {
    file.Abort();
    vx::RemoveReplacement(sTemp);
    throw;
  }
  if (!bWritten) {
    vx::RemoveReplacement(sTemp);
    Report(ppError, pError);
    return FALSE;
  }
  if (vx::RenameReplacement(sTemp, sTarget)) return TRUE;
  Report(ppError, FileError(errno, sNamed));
  return FALSE;
}

BOOL CanSaveAt(const CString& sPath) {
  CString sTarget;
  int nErrno = 0;
  if (vx::NormalizePath(sPath).IsEmpty() || !vx::SaveTargetThroughLinks(sPath, sTarget, nErrno)) return FALSE;
  // A save replaces a file only: a folder, device, pipe or socket at the target refuses it.
  struct stat st = {};
  if (::stat(sTarget, &st) == 0 && !S_ISREG(st.st_mode)) return FALSE;
  CString sTemp;
  const int fd = CreateTempBeside(sTarget, 0600, sTemp);
  if (fd < 0) return FALSE;
  ::close(fd);
  vx::RemoveReplacement(sTemp);
  return TRUE;
}

BOOL SaveFileReplacing(const CString& sPath, const void* pData, size_t nSize, CException** ppError) {
  return SaveFileReplacing(
      sPath,
      [&](CFile& file) {
        const char* pBytes = static_cast<const char*>(pData);
        constexpr size_t kChunk = 1u << 20;
        for (size_t nDone = 0; nDone < nSize; nDone += kChunk)
          file.Write(pBytes + nDone, static_cast<UINT>(std::min(kChunk, nSize - nDone)));
        return TRUE;
      },
      ppError);
}

BOOL SaveArchiveReplacing(const CString& sPath, const std::function<BOOL(CArchive&)>& store, CException** ppError) {
  return SaveFileReplacing(
      sPath,
      [&](CFile& file) {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        if (!store(ar)) {
          ar.Abort();
          return FALSE;
        }
        ar.Close();
        return TRUE;
      },
      ppError);
}

void COutputText::Line(const char* pszText) {
  m_sText += pszText;
  m_sText += "\r\n";
}

void COutputText::TextLines(const char* pszText) {
  for (const char* p = pszText;;) {
    const char* pEnd = std::strchr(p, '\n');
    if (pEnd == nullptr) {
      m_sText += p;
      return;
    }
    m_sText.append(p, static_cast<size_t>(pEnd - p));
    EndLine();
    p = pEnd + 1;
  }
}

CString SafeFileComponent(const CString& sName) {
  if (sName.IsEmpty() || sName == "." || sName == "..") return "_";
  CString sSafe = sName;
  for (int i = 0; i < sSafe.GetLength(); ++i) {
    const unsigned char c = static_cast<unsigned char>(sSafe[i]);
    if (c < 0x20 || c == 0x7f || std::strchr("/\\:*?\"<>|", c) != nullptr) sSafe.SetAt(i, '_');
  }
  return sSafe;
}

CString SafeBoardName(const CString& sTitle) {
  return SafeFileComponent(sTitle.IsEmpty() ? CString("Untitled") : sTitle);
}
