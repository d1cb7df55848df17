// CFile: a binary file on a POSIX descriptor, with MFC's open flags, seeking and errors.
//
// This header also brings in the rest of the file family (CStdioFile, CMemFile, CFileFind,
// the exceptions and the path helpers), so code written against MFC needs only <base/File.h>.
//
// Errors: the throwing members (Read, Write, Seek, SetLength, Close, the constructor that
// takes a path, Remove, Rename) throw `CFileException*` (see base/Exception.h); Open returns
// FALSE and fills the CFileException given to it. Share flags are accepted and not enforced:
// Linux has no mandatory sharing modes.
#pragma once

#include <base/Exception.h>
#include <base/String.h>
#include <base/Time.h>
#include <base/WinTypes.h>

#include "platform_baseExport.h"

// What CFile::GetStatus reports of a file or folder. Linux keeps no creation time: m_ctime is
// the time of the last status change.
struct CFileStatus {
  CTime m_ctime;
  CTime m_mtime;
  CTime m_atime;
  ULONGLONG m_size = 0;       // bytes
  BYTE m_attribute = 0;       // CFile::Attribute flags
  char m_szFullName[MAX_PATH] = {};  // absolute path, cut to fit
};

class PLATFORM_BASE_API CFile {
public:
  enum OpenFlags {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000
  };
  enum Attribute { normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04, volume = 0x08, directory = 0x10, archive = 0x20 };
  enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

  static constexpr int hFileNull = -1;

  CFile();
  // Opens the file or throws CFileException*.
  CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  // Closes the file when open; errors are dropped here (call Close to see them).
  virtual ~CFile();

  // Opens `lpszFileName` ('\' separators accepted); an open file is closed first. modeCreate
  // empties an existing file unless modeNoTruncate is given. A folder cannot be opened, and a
  // file opened only for reading must be a regular one: a FIFO or a device is refused at once.
  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

  // Reads up to nCount bytes and returns how many were read (fewer only at the end).
  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);
  // Moves to lOff from begin/current/end and returns the new position; before the start
  // throws badSeek.
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG dwNewLen);
  // Writes go straight to the system, so there is nothing of ours to flush.
  virtual void Flush();
  virtual void Close();
  // Closes without reporting errors.
  virtual void Abort();

  // The absolute path given at Open, its last component, and that component without its
  // extension ("C:/a/pad.dat" -> "pad.dat" -> "pad").
  virtual CString GetFilePath() const { return m_strFileName; }
  virtual CString GetFileName() const;
  virtual CString GetFileTitle() const;
  virtual void SetFilePath(LPCTSTR lpszNewName);

  // Renames (fails when the target exists) or removes a file; throw CFileException*.
  static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
  static void Remove(LPCTSTR lpszFileName);
  // FALSE when nothing exists at the path.
  static BOOL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);

  int m_hFile = hFileNull;  // the POSIX descriptor

protected:
  // Opens the descriptor for Open and derived classes; -1 with pError filled on failure.
  int OpenDescriptor(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
  [[noreturn]] void ThrowErrno(int nErrno) const;

  BOOL m_bCloseOnDelete = FALSE;
  CString m_strFileName;
};

#include <base/FileFind.h>
#include <base/MemFile.h>
#include <base/Path.h>
#include <base/StdioFile.h>
