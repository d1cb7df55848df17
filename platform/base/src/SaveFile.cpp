// The one save of every file: a temporary beside the target, flushed, then renamed into place.
#include <base/SaveFile.h>

#include <base/Path.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A temporary name beside sTarget that nothing uses yet; the counter keeps two saves of one
// process (two threads, or a save inside a save) apart.
CString FreeTempBeside(const CString& sTarget) {
  static std::atomic<unsigned> s_nCounter{0};
  CString sTemp;
  struct stat st;
  do {
    sTemp.Format("%s.%d.%u.tmp", sTarget.GetString(), static_cast<int>(::getpid()), ++s_nCounter);
  } while (::lstat(sTemp, &st) == 0);
  return sTemp;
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

}  // namespace

BOOL SaveFileReplacing(const CString& sPath, const std::function<BOOL(CFile&)>& write, CException** ppError) {
  if (ppError != nullptr) *ppError = nullptr;
  const CString sTarget = vx::NormalizePath(sPath);
  if (sTarget.IsEmpty()) {
    Report(ppError, FileError(ENOENT, sTarget));
    return FALSE;
  }
  // A folder, device, pipe or socket at the target is never replaced by a regular file.
  struct stat st;
  if (::stat(sTarget, &st) == 0 && !S_ISREG(st.st_mode)) {
    Report(ppError, FileError(S_ISDIR(st.st_mode) ? EISDIR : EACCES, sTarget));
    return FALSE;
  }
  const CString sTemp = FreeTempBeside(sTarget);
  CFile file;
  CFileException openError;
  if (!file.Open(sTemp, CFile::modeCreate | CFile::modeWrite, &openError)) {
    Report(ppError, FileError(openError.m_lOsError >= 0 ? static_cast<int>(openError.m_lOsError) : EIO, sTarget));
    return FALSE;
  }
  file.SetFilePath(sTarget);
  CException* pError = nullptr;
  BOOL bWritten = FALSE;
  try {
    bWritten = WriteTemp(file, write, sTarget, &pError);
  } catch (...) {
    file.Abort();
    std::remove(sTemp);
    throw;
  }
  if (bWritten && std::rename(sTemp, sTarget) == 0) return TRUE;
  if (bWritten) pError = FileError(errno, sTarget);
  std::remove(sTemp);
  Report(ppError, pError);
  return FALSE;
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
