// Regular files opened for reading as every reader of outside files opens them: a path that names
// a folder, a FIFO or a device is refused before anything is read (a FIFO would make the reading
// wait for a writer), and the descriptor read is the one checked.
#pragma once

#include <base/File.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <istream>
#include <streambuf>
#include <vector>

#include "CorekitExport.h"

/// The file sPath names, opened for reading, when it is a regular file (also through a symbolic
/// link); nullptr else, with bNotRegular set when the path names something else.
COREKIT_API std::FILE* OpenRegularFile(const CString& sPath, BOOL& bNotRegular);
/// The same as a descriptor of its own (the caller closes it); -1 when nothing was opened.
COREKIT_API int OpenRegularDescriptor(const CString& sPath, BOOL& bNotRegular);

/// The remark on a file that holds nothing but blanks and line ends (none at all, too), named as
/// empty rather than as cut short: "file: Empty file, nothing read", in the user's language.
COREKIT_API CString EmptyFileMessage(const CString& sName);
/// Where the text of a file of nLength bytes ends: old DOS programs close a file with an
/// end-of-file mark (0x1A), which ends the text when nothing but marks and line ends follows it.
/// The offset of the first mark after the file's last other byte, nLength when no mark follows
/// it; a mark followed by more text is text. readAt(nOffset, pBuffer, nCount) reads up to nCount
/// bytes at nOffset and returns how many it read. Only the file's last bytes are read.
COREKIT_API LONGLONG TextEndBeforeDosMark(LONGLONG nLength,
                                          const std::function<size_t(LONGLONG, char*, size_t)>& readAt);

/// The platform's file opened for reading the same way, for the readers that read through it.
class COREKIT_API CRegularFile : public CFile {
public:
  /// Opens sPath for reading when it names a regular file; FALSE when it did not open, and
  /// IsNotRegular tells whether the path was refused.
  BOOL OpenRegular(const CString& sPath);
  BOOL IsNotRegular() const { return m_bNotRegular; }

private:
  BOOL m_bNotRegular = FALSE;
};

/// An input stream over a regular file opened by OpenRegularFile, for the readers that read a
/// stream; it fails (!stream) when the file did not open, and IsNotRegular tells why.
class COREKIT_API CRegularFileStream : public std::istream {
public:
  explicit CRegularFileStream(const CString& sPath);
  CRegularFileStream(const CRegularFileStream&) = delete;
  CRegularFileStream& operator=(const CRegularFileStream&) = delete;
  ~CRegularFileStream() override;

  /// Whether the path was refused because it names no regular file.
  BOOL IsNotRegular() const { return m_bNotRegular; }
  /// Why the stream did not open, for the reader's message: "file: Not a regular file, not read"
  /// for a refused path, as the line source says it, else sCannotOpen.
  CString OpenFailure(const CString& sCannotOpen) const;

private:
  class CBuffer : public std::streambuf {
  public:
    explicit CBuffer(std::FILE* pFile) : m_pFile(pFile) {}

  protected:
    int_type underflow() override;
    pos_type seekoff(off_type nOffset, std::ios_base::seekdir dir, std::ios_base::openmode mode) override;
    pos_type seekpos(pos_type nPos, std::ios_base::openmode mode) override;

  private:
    std::FILE* m_pFile;
    std::vector<char> m_buffer = std::vector<char>(65536);
  };

  CString m_sPath;
  BOOL m_bNotRegular = FALSE;
  std::FILE* m_pFile = nullptr;
  CBuffer m_buffer;
};
