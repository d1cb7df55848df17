// Regular files opened without waiting and checked on the descriptor read.
#include <base/LoadError.h>
#include <base/Path.h>
#include <base/ResourceScope.h>
#include <corekit/RegularFile.h>
#include <corekit/TextLineFile.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <unistd.h>

#include "../res/CorekitResource.h"

namespace {

// Opens paths as regular files for reading, as a descriptor, a stdio stream, a CRegularFile or a
// C++ input stream, and finds where a text ends when DOS end marks trail it. The openers all go
// through OpenRegularDescriptor, which also tells a path that is no regular file from other
// failures. CRegularFileStream owns its FILE and reads it through an inner buffer, so the file's
// own position runs ahead of what the reader has taken.
constexpr char kDosEndOfFile = 0x1A;

}  // namespace

// Scans backwards in chunks of 4096, moving nEnd down to each mark as long as only marks and line
// ends follow it. For "ab", 0x1A, CR, LF the length is 5; the scan passes LF and CR, sets nEnd to
// 2 at the mark and returns it at "b". "ab" with CR and LF but no mark keeps its full length of 4.
// A short read gives nLength back, whatever was found before.
LONGLONG TextEndBeforeDosMark(LONGLONG nLength, const std::function<size_t(LONGLONG, char*, size_t)>& readAt) {
  std::array<char, 4096> chunk{};
  LONGLONG nEnd = nLength;
  for (LONGLONG nTo = nLength; nTo > 0;) {
    const LONGLONG nFrom = std::max<LONGLONG>(nTo - static_cast<LONGLONG>(chunk.size()), 0);
    const size_t nCount = static_cast<size_t>(nTo - nFrom);
    if (readAt(nFrom, chunk.data(), nCount) != nCount) return nLength;
    for (size_t i = nCount; i-- > 0;) {
      const char c = chunk[i];
      if (c == kDosEndOfFile) {
        nEnd = nFrom + static_cast<LONGLONG>(i);
      } else if (c != '\n' && c != '\r') {
        return nEnd;
      }
    }
    nTo = nFrom;
  }
  return nEnd;
}

int OpenRegularDescriptor(const CString& sPath, BOOL& bNotRegular) {
  int nErrno = 0;
  const int nFd = vx::OpenRegularForReading(sPath, nErrno);
  // The error code counts only after a failed open; any other error, such as ENOENT, leaves the
  // flag false.
  bNotRegular = nFd < 0 && (nErrno == EISDIR || nErrno == ENXIO);
  return nFd;
}

std::FILE* OpenRegularFile(const CString& sPath, BOOL& bNotRegular) {
  const int nFd = OpenRegularDescriptor(sPath, bNotRegular);
  if (nFd < 0) return nullptr;
  std::FILE* pFile = ::fdopen(nFd, "rb");
  // fdopen leaves the descriptor open when it fails; when it succeeds, fclose closes both.
  if (pFile == nullptr) ::close(nFd);
  return pFile;
}

CString EmptyFileMessage(const CString& sName) {
  CResourceScope scope(CorekitResources());
  CString sText;
  sText.LoadString(IDS_COREKIT_EMPTY_FILE);
  return CLoadError::AtLine(sName, 0, sText);
}

BOOL CRegularFile::OpenRegular(const CString& sPath) {
  // The file held before has to go first, since m_hFile is overwritten below.
  Abort();
  SetFilePath(sPath);
  m_hFile = OpenRegularDescriptor(sPath, m_bNotRegular);
  m_bCloseOnDelete = m_hFile != hFileNull;
  return m_bCloseOnDelete;
}

CRegularFileStream::CRegularFileStream(const CString& sPath)
    : std::istream(nullptr), m_sPath(sPath), m_pFile(OpenRegularFile(sPath, m_bNotRegular)), m_buffer(m_pFile) {
  // The base starts without a buffer because m_buffer is constructed after it. rdbuf clears the
  // stream state, so failbit has to be set after this line.
  rdbuf(&m_buffer);
  if (m_pFile == nullptr) setstate(std::ios_base::failbit);
}

CRegularFileStream::~CRegularFileStream() {
  if (m_pFile != nullptr) std::fclose(m_pFile);
}

CString CRegularFileStream::OpenFailure(const CString& sCannotOpen) const {
  return m_bNotRegular ? CTextLineFile::NotRegularMessage(m_sPath) : sCannotOpen;
}

CRegularFileStream::CBuffer::int_type CRegularFileStream::CBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  const size_t nRead = m_pFile != nullptr ? std::fread(m_buffer.data(), 1, m_buffer.size(), m_pFile) : 0;
  if (nRead == 0) return traits_type::eof();
  setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + nRead);
  return traits_type::to_int_type(*gptr());
}

CRegularFileStream::CBuffer::pos_type CRegularFileStream::CBuffer::seekoff(off_type nOffset, std::ios_base::seekdir dir,
                                                                           std::ios_base::openmode) {
  if (m_pFile == nullptr) return pos_type(off_type(-1));
  // The bytes read ahead but not yet taken lie before the file's own position.
  if (dir == std::ios_base::cur) nOffset -= egptr() - gptr();
  // A seek from the current place has been corrected above: with 100 bytes read and 30 taken, an
  // offset of 0 becomes -70 and lands on 30.
  const int nWhence = dir == std::ios_base::beg ? SEEK_SET : (dir == std::ios_base::end ? SEEK_END : SEEK_CUR);
  // The read-ahead bytes belong to the old place; with the area empty, the next read refills from
  // the new one.
  setg(nullptr, nullptr, nullptr);
  if (::fseeko(m_pFile, nOffset, nWhence) != 0) return pos_type(off_type(-1));
  return pos_type(::ftello(m_pFile));
}

CRegularFileStream::CBuffer::pos_type CRegularFileStream::CBuffer::seekpos(pos_type nPos,
                                                                           std::ios_base::openmode mode) {
  return seekoff(off_type(nPos), std::ios_base::beg, mode);
}
