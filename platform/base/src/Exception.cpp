// The exception family: causes, errno mapping and the messages shown to the user.
#include <base/Exception.h>
#include <base/LoadError.h>

#include "BaseResources.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

// Builds the texts of file and archive exceptions and throws them. A message is the cause's text,
// then the file name if there is one, then a full stop; CopyMessage fits it into the caller's
// buffer. ThrowErrno maps an errno to a cause but keeps the raw number too, from which
// GetErrorMessage can choose a more exact text. Exceptions are thrown as pointers to heap objects,
// so a handler has to catch a pointer.
CException::~CException() = default;

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  // The base class has no text of its own: a usable buffer receives an empty string, and the
  // result is FALSE.
  CopyMessage(CString(), lpszError, nMaxError, pnHelpContext);
  return FALSE;
}

BOOL CException::CopyMessage(const CString& text, LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  // Done before the buffer is checked, so the help context is set even when no text can be copied.
  if (pnHelpContext) {
    *pnHelpContext = 0;
  }
  if (!lpszError || nMaxError == 0) {
    return FALSE;
  }
  // One place is kept for the terminator: with nMaxError 10 at most 9 characters are copied. A
  // longer text is cut and the result is still TRUE.
  const size_t n = std::min<size_t>(static_cast<size_t>(text.GetLength()), nMaxError - 1);
  std::memcpy(lpszError, text.GetString(), n);
  lpszError[n] = '\0';
  return TRUE;
}

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}

CFileException::~CFileException() = default;

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  // Relies on endOfFile being the highest cause; a cause added after it would be shown with the
  // generic text.
  constexpr int kCauses = endOfFile + 1;
  const bool known = m_cause >= 0 && m_cause < kCauses;
  // A folder is refused as access denied, as on Windows, a FIFO or a device named for reading
  // as no file to read, and a file replaced between the look at its name and the open as such:
  // the text says what the user named.
  CString text = m_lOsError == EISDIR   ? vx::base::BaseString(vx::base::IDS_FILE_IS_FOLDER)
                 : m_lOsError == ENXIO  ? vx::base::BaseString(vx::base::IDS_FILE_NOT_REGULAR)
                 : m_lOsError == ESTALE ? vx::base::BaseString(vx::base::IDS_FILE_REPLACED)
                                        : vx::base::BaseString(vx::base::IDS_FILE_CAUSE +
                                                               static_cast<UINT>(known ? m_cause : genericException));
  if (!m_strFileName.IsEmpty()) {
    text += ": ";
    text += CLoadError::Visible(m_strFileName);
  }
  text += ".";
  return CopyMessage(text, lpszError, nMaxError, pnHelpContext);
}

int CFileException::ErrnoToException(int nErrno) {
  switch (nErrno) {
    case 0:
      return none;
    case ENOENT:
      return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
      return badPath;
    case EMFILE:
    case ENFILE:
      return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
      return accessDenied;
    case EBADF:
      return invalidFile;
    case EBUSY:
    case ETXTBSY:
      return sharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return diskFull;
    case EIO:
      return hardIO;
    case ESPIPE:
      return badSeek;
    // ENXIO and ESTALE end here as well, yet GetErrorMessage still gives them their own texts, as
    // it tests m_lOsError first.
    default:
      return genericException;
  }
}

void CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName) {
  AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName) {}

CArchiveException::~CArchiveException() = default;

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  // Here bufferFull has to be the highest cause, and a value outside the range takes the generic
  // text.
  constexpr int kCauses = bufferFull + 1;
  const bool known = m_cause >= 0 && m_cause < kCauses;
  CString text = vx::base::BaseString(vx::base::IDS_ARCHIVE_CAUSE + static_cast<UINT>(known ? m_cause : genericException));
  if (!m_strFileName.IsEmpty()) {
    text += ": ";
    text += CLoadError::Visible(m_strFileName);
  }
  text += ".";
  return CopyMessage(text, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) {
  throw new CArchiveException(cause, lpszArchiveName);
}
