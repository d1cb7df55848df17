// The exception family of platform_base: CException, CFileException and CArchiveException.
//
// They are thrown by pointer, as MFC code expects:
//   throw new CArchiveException(CArchiveException::endOfFile, path);   // or AfxThrow...()
//   catch (CException* e) { ...; e->Delete(); }
// Whoever catches one owns it and must call Delete() (or rethrow it).
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include "platform_baseExport.h"

class PLATFORM_BASE_API CException {
public:
  virtual ~CException();

  // Frees an exception that was caught by pointer.
  void Delete() { delete this; }

  // Copies a readable description into `lpszError` (at most nMaxError bytes with the NUL);
  // FALSE when there is no description. `pnHelpContext` is set to 0 when given.
  virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;

protected:
  CException() = default;
  // Writes `text` into the caller's buffer, cut to fit.
  static BOOL CopyMessage(const CString& text, LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext);
};

class PLATFORM_BASE_API CFileException : public CException {
public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
  ~CFileException() override;

  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

  // The cause that matches a C library errno value (the operating-system error on Linux).
  static int ErrnoToException(int nErrno);
  // Throws the CFileException for `nErrno`, with m_lOsError set to it.
  [[noreturn]] static void ThrowErrno(int nErrno, LPCTSTR lpszFileName = nullptr);

  int m_cause;
  LONG m_lOsError;  // the errno value, -1 when none
  CString m_strFileName;
};

class PLATFORM_BASE_API CArchiveException : public CException {
public:
  enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema, bufferFull };

  explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr);
  ~CArchiveException() override;

  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

  int m_cause;
  CString m_strFileName;
  /// Where in the file the archive stood when it failed (loading); -1 when not known.
  LONGLONG m_nOffset = -1;
};

// Throw `new CFileException(cause, lOsError, lpszFileName)`.
[[noreturn]] PLATFORM_BASE_API void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
// Throw `new CArchiveException(cause, lpszArchiveName)`.
[[noreturn]] PLATFORM_BASE_API void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
