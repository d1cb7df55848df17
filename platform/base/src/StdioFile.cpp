// CStdioFile on a C stream, with the text-mode line ending rules.
#include <base/StdioFile.h>

#include <cerrno>
#include <cstring>
#include <sys/types.h>
#include <unistd.h>

namespace {

const char* StreamMode(UINT nOpenFlags) {
  switch (nOpenFlags & 3) {
    case CFile::modeWrite:
      return "w";
    case CFile::modeReadWrite:
      return "r+";
    default:
      return "r";
  }
}

}  // namespace

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
  CFileException error;
  if (!Open(lpszFileName, nOpenFlags, &error)) {
    throw new CFileException(error);
  }
}

CStdioFile::~CStdioFile() {
  Abort();
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // Reopening drops the stream still held, which would otherwise leak.
  Abort();
  const int fd = OpenDescriptor(lpszFileName, nOpenFlags, pError);
  if (fd == hFileNull) {
    return FALSE;
  }
  // "w" on an existing descriptor does not truncate: modeNoTruncate is already honoured.
  m_pStream = ::fdopen(fd, StreamMode(nOpenFlags));
  if (!m_pStream) {
    // Taken before close, which may overwrite errno; the descriptor is still ours to close because
    // fdopen failed.
    const int err = errno;
    ::close(fd);
    if (pError) {
      *pError = CFileException(CFileException::ErrnoToException(err), err, m_strFileName);
    }
    return FALSE;
  }
  // From here the stream owns the descriptor: fclose closes both, so Close and Abort only reset
  // m_hFile.
  m_hFile = fd;
  m_bText = !(nOpenFlags & typeBinary);
  m_bCloseOnDelete = TRUE;
  return TRUE;
}

void CStdioFile::CheckOpen() const {
  if (!m_pStream) {
    ThrowErrno(EBADF);
  }
}

// In text mode "\r\n" is read as one '\n', while a '\r' on its own is kept. The unlocked reads
// take no stream lock, so two threads must not read one file object at the same time.
int CStdioFile::GetChar() {
  const int ch = getc_unlocked(m_pStream);
  if (ch != '\r' || !m_bText) {
    return ch;
  }
  const int next = getc_unlocked(m_pStream);
  if (next == '\n') {
    return next;
  }
  if (next != EOF) {
    // The character after a lone '\r' is put back to be judged afresh: "\r\r\n" gives '\r', then
    // '\n'.
    ungetc(next, m_pStream);
  }
  return ch;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  CheckOpen();
  BYTE* p = static_cast<BYTE*>(lpBuf);
  size_t done = 0;
  if (!m_bText) {
    done = std::fread(p, 1, nCount, m_pStream);
  } else {
    for (int ch; done < nCount && (ch = GetChar()) != EOF;) {
      p[done++] = static_cast<BYTE>(ch);
    }
  }
  // A short count without a stream error is the end of the file. The error is cleared before
  // throwing so that the next call does not report it again.
  if (std::ferror(m_pStream)) {
    const int err = errno;
    std::clearerr(m_pStream);
    ThrowErrno(err);
  }
  return static_cast<UINT>(done);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  CheckOpen();
  const char* p = static_cast<const char*>(lpBuf);
  const char* const end = p + nCount;
  bool ok = true;
  while (ok && p < end) {
    // Text mode writes the run up to each '\n', then "\r\n" in its place: "a\nb" goes out as "a",
    // "\r\n", "b". Binary mode finds no line end and writes everything in one run.
    const char* nl = m_bText ? static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p))) : nullptr;
    const char* stop = nl ? nl : end;
    ok = std::fwrite(p, 1, static_cast<size_t>(stop - p), m_pStream) == static_cast<size_t>(stop - p);
    if (ok && nl) {
      ok = std::fwrite("\r\n", 1, 2, m_pStream) == 2;
    }
    p = nl ? nl + 1 : end;
  }
  if (!ok) {
    const int err = errno;
    std::clearerr(m_pStream);
    ThrowErrno(err);
  }
}

void CStdioFile::WriteString(LPCTSTR lpsz) {
  if (lpsz) {
    Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
  }
}

BOOL CStdioFile::ReadString(CString& rString) {
  CheckOpen();
  std::string line;
  int ch = GetChar();
  // Only an end of file before the first character gives FALSE; an empty line gives TRUE with an
  // empty string. The '\n' is consumed but not stored.
  if (ch == EOF) {
    rString.Empty();
    return FALSE;
  }
  for (; ch != EOF && ch != '\n'; ch = GetChar()) {
    line += static_cast<char>(ch);
  }
  rString = CString(std::move(line));
  return TRUE;
}

// Keeps the '\n', unlike the CString form, and stores at most nMax - 1 characters: with nMax 4,
// "abcdef\n" comes back as "abc", "def", "\n".
LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
  CheckOpen();
  if (!lpsz || nMax == 0) {
    return nullptr;
  }
  UINT n = 0;
  while (n + 1 < nMax) {
    const int ch = GetChar();
    if (ch == EOF) {
      break;
    }
    lpsz[n++] = static_cast<char>(ch);
    if (ch == '\n') {
      break;
    }
  }
  lpsz[n] = '\0';
  // With nMax 1 there is room for the terminator only, so nothing was read and the empty string is
  // returned instead of the null that means end of file.
  return n == 0 && nMax > 1 ? nullptr : lpsz;
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
  CheckOpen();
  const int whence = nFrom == end ? SEEK_END : nFrom == current ? SEEK_CUR : SEEK_SET;
  if (::fseeko(m_pStream, lOff, whence) != 0) {
    AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
  }
  return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const {
  CheckOpen();
  const off_t pos = ::ftello(m_pStream);
  if (pos < 0) {
    ThrowErrno(errno);
  }
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CStdioFile::GetLength() const {
  CheckOpen();
  // The length is found by seeking to the end, so the position is noted first and restored
  // afterwards.
  const off_t pos = ::ftello(m_pStream);
  if (pos < 0 || ::fseeko(m_pStream, 0, SEEK_END) != 0) {
    ThrowErrno(errno);
  }
  const off_t length = ::ftello(m_pStream);
  if (::fseeko(m_pStream, pos, SEEK_SET) != 0) {
    ThrowErrno(errno);
  }
  return static_cast<ULONGLONG>(length);
}

void CStdioFile::SetLength(ULONGLONG dwNewLen) {
  CheckOpen();
  // Flushed before the cut, since buffered output written after it could lengthen the file again.
  if (std::fflush(m_pStream) != 0 || ::ftruncate(fileno(m_pStream), static_cast<off_t>(dwNewLen)) != 0) {
    ThrowErrno(errno);
  }
}

void CStdioFile::Flush() {
  if (m_pStream && std::fflush(m_pStream) != 0) {
    ThrowErrno(errno);
  }
}

void CStdioFile::Close() {
  // The members are reset before fclose, which ends the stream even when it fails, so after a
  // throw the destructor does not close it twice.
  FILE* stream = m_pStream;
  m_pStream = nullptr;
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  if (stream && std::fclose(stream) != 0) {
    ThrowErrno(errno);
  }
}

// Ignores a failing fclose and throws nothing, as the destructor needs.
void CStdioFile::Abort() {
  if (m_pStream) {
    std::fclose(m_pStream);
  }
  m_pStream = nullptr;
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
}
