// CArchive: buffered little-endian values, length-prefixed strings and counts.
#include <base/Archive.h>

#include <base/File.h>

#include <algorithm>
#include <climits>
#include <string>

namespace {

// Moves values between a CFile and one buffer, or reads straight from the caller's memory when
// built in place. The read cursors bound the unread bytes and the write cursors the free space;
// the pair that does not fit the archive's direction stays empty, so a call in the wrong direction
// ends in a slow path that throws. Loads run through Refill, FillBuffer or PeekLong, stores
// through Write and MakeRoom. Close, or the destructor, must run before the file goes away,
// because stored bytes may still be waiting in the buffer.
void AppendUtf8(std::string& out, DWORD cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-16LE units to UTF-8; a surrogate without its partner becomes U+FFFD.
std::string Utf16ToUtf8(const std::string& units) {
  const size_t n = units.size() / 2;
  const auto unit = [&units](size_t i) {
    return static_cast<DWORD>(static_cast<BYTE>(units[2 * i]) | (static_cast<BYTE>(units[2 * i + 1]) << 8));
  };
  std::string out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    DWORD cp = unit(i);
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < n && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

// Buffers of at least this size grow, up to kLargestBuffer.
constexpr size_t kGrowingBuffer = 4096;
constexpr size_t kLargestBuffer = size_t{1} << 20;

}  // namespace

// The buffer has at least 16 bytes. One of 4096 doubles up to 1 MiB, one of 1000 does not grow by
// itself, and one of 2 MiB keeps its size; a single large record can still enlarge it through
// FillBuffer or PeekLong.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile),
      m_bLoading((nMode & load) != 0),
      m_bNoFlushOnDelete((nMode & bNoFlushOnDelete) != 0),
      m_nBufSize(static_cast<size_t>(std::max(nBufSize, 16))),
      m_nBufLimit(m_nBufSize >= kGrowingBuffer ? std::max(m_nBufSize, kLargestBuffer) : m_nBufSize),
      m_buffer(vx::NewBuffer<BYTE>(m_nBufSize)) {
  if (!m_pFile) {
    AfxThrowArchiveException(CArchiveException::genericException);
  }
  BYTE* start = m_buffer.get();
  m_pReadCur = m_pReadMax = m_pWriteCur = start;
  m_pWriteMax = m_bLoading ? start : start + m_nBufSize;
}

// Reads `pData` without copying it, so the memory must outlive all reading. There is no buffer and
// no file, and the end of the data is the end of the archive.
CArchive::CArchive(const BYTE* pData, size_t nBytes)
    : m_pFile(nullptr), m_bInPlace(true), m_bLoading(TRUE), m_bNoFlushOnDelete(TRUE), m_nBufSize(0), m_nBufLimit(0) {
  // A loading archive never writes through its read pointers without a file to fill them from.
  m_pReadCur = const_cast<BYTE*>(pData);
  m_pReadMax = m_pReadCur + nBytes;
  m_pWriteCur = m_pWriteMax = m_pReadCur;
}

// An exception must not leave a destructor, so a failed last write is dropped here; a caller that
// needs to know about it calls Close itself first. With bNoFlushOnDelete, unwritten bytes are
// discarded.
CArchive::~CArchive() {
  if (!m_pFile || m_bNoFlushOnDelete) {
    return;
  }
  try {
    Close();
  } catch (CException* e) {
    e->Delete();
  }
}

// Throws by pointer, so the catcher has to Delete the exception. Stores report offset -1.
void CArchive::Throw(int cause) const {
  auto* pException = new CArchiveException(cause, m_pFile ? m_pFile->GetFilePath() : CString());
  pException->m_nOffset = m_bLoading ? GetLoadOffset() : -1;
  throw pException;
}

// The file is ahead of the reader by the unread bytes: position 4096 with 96 unread gives 4000.
// File errors become -1, so that Throw can call this without losing its own cause.
LONGLONG CArchive::GetLoadOffset() const {
  if (m_pFile == nullptr || !m_bLoading) return -1;
  try {
    return static_cast<LONGLONG>(m_pFile->GetPosition()) - (m_pReadMax - m_pReadCur);
  } catch (CException* e) {
    e->Delete();
    return -1;
  }
}

void CArchive::FlushBuffer() {
  if (m_bLoading) {
    Throw(CArchiveException::readOnly);
  }
  if (!m_pFile) {
    Throw(CArchiveException::genericException);
  }
  BYTE* start = m_buffer.get();
  if (m_pWriteCur != start) {
    m_pFile->Write(start, static_cast<UINT>(m_pWriteCur - start));
    // Reset only after Write has returned; if it throws, the bytes still count as unwritten.
    m_pWriteCur = start;
  }
}

// Flushing has to come first, since Resize carries over unread bytes but not unwritten ones.
void CArchive::MakeRoom() {
  FlushBuffer();
  Grow();
}

void CArchive::Grow() {
  if (m_nBufSize < m_nBufLimit) {
    Resize(std::min(m_nBufSize * 2, m_nBufLimit));
  }
}

// `nSize` must be at least the unread count. The new buffer is allocated before any member
// changes, so a failed allocation leaves the archive as it was. Pointers into the old buffer, such
// as PeekLong's result, become invalid.
void CArchive::Resize(size_t nSize) {
  vx::Buffer<BYTE> buffer = vx::NewBuffer<BYTE>(nSize);
  BYTE* start = buffer.get();
  // A load keeps its unread bytes; a store grows only just after writing its buffer out.
  const size_t unread = static_cast<size_t>(m_pReadMax - m_pReadCur);
  std::memcpy(start, m_pReadCur, unread);
  m_buffer = std::move(buffer);
  m_nBufSize = nSize;
  m_pReadCur = start;
  m_pReadMax = start + unread;
  m_pWriteCur = start;
  m_pWriteMax = m_bLoading ? start : start + nSize;
}

// In-place archives have no file and would fail here, so callers test m_bInPlace first.
void CArchive::CheckLoading() const {
  if (!m_bLoading) {
    Throw(CArchiveException::writeOnly);
  }
  if (!m_pFile) {
    Throw(CArchiveException::genericException);
  }
}

// Returns all the unread bytes, not just the new ones; a caller sees the end of the file when the
// count does not rise.
size_t CArchive::Refill() {
  if (m_bInPlace) return static_cast<size_t>(m_pReadMax - m_pReadCur);
  CheckLoading();
  // A buffer the file filled to the end is likely to be followed by more.
  if (m_pReadMax == m_buffer.get() + m_nBufSize) {
    Grow();
  }
  BYTE* start = m_buffer.get();
  const size_t unread = static_cast<size_t>(m_pReadMax - m_pReadCur);
  // Source and target can overlap, hence memmove. Moving the unread bytes to the front frees the
  // tail for the next read.
  std::memmove(start, m_pReadCur, unread);
  m_pReadCur = start;
  m_pReadMax = start + unread;
  m_pReadMax += m_pFile->Read(m_pReadMax, static_cast<UINT>(m_nBufSize - unread));
  return static_cast<size_t>(m_pReadMax - m_pReadCur);
}

// Makes `nBytes` contiguous at the read cursor. It is meant for when fewer are there, which is why
// an in-place archive throws at once. The loop allows for reads that return only part of what was
// asked.
void CArchive::FillBuffer(size_t nBytes) {
  if (m_bInPlace) Throw(CArchiveException::endOfFile);
  // A record asked for at once must fit, whatever size the caller chose.
  if (nBytes > m_nBufSize) {
    CheckLoading();
    Resize(nBytes);
  }
  size_t available = static_cast<size_t>(m_pReadMax - m_pReadCur);
  while (available < nBytes) {
    const size_t before = available;
    available = Refill();
    if (available == before) {
      Throw(CArchiveException::endOfFile);
    }
  }
}

// Returns `nBytes` contiguous bytes without consuming them, and reads from the file no more than
// are missing. `nRoom` can make the buffer larger than the request, leaving space for ReadAhead to
// fill.
const BYTE* CArchive::PeekLong(size_t nBytes, size_t nRoom) {
  size_t available = static_cast<size_t>(m_pReadMax - m_pReadCur);
  if (available >= nBytes) return m_pReadCur;
  if (m_bInPlace) Throw(CArchiveException::endOfFile);
  CheckLoading();
  BYTE* start = m_buffer.get();
  if (m_nBufSize < std::max(nRoom, nBytes)) {
    Resize(std::max(nRoom, nBytes));
  } else if (static_cast<size_t>(start + m_nBufSize - m_pReadCur) < nBytes) {
    // Moves the bytes only when the tail is too short: with 4096 bytes and the cursor at 4000, a
    // request for 200 does not fit in the remaining 96.
    std::memmove(start, m_pReadCur, available);
    m_pReadCur = start;
    m_pReadMax = start + available;
  }
  while (available < nBytes) {
    const UINT got = m_pFile->Read(m_pReadMax, static_cast<UINT>(nBytes - available));
    if (got == 0) Throw(CArchiveException::endOfFile);
    m_pReadMax += got;
    available += got;
  }
  return m_pReadCur;
}

// Appends behind the unread bytes without moving or resizing anything, so a pointer from PeekLong
// stays valid. 0 means no room, no file to load from, or no more data.
size_t CArchive::ReadAhead(size_t nMost) {
  if (m_bInPlace || !m_bLoading || m_pFile == nullptr) return 0;
  const size_t room = std::min(nMost, static_cast<size_t>(m_buffer.get() + m_nBufSize - m_pReadMax));
  if (room == 0) return 0;
  const UINT got = m_pFile->Read(m_pReadMax, static_cast<UINT>(room));
  m_pReadMax += got;
  return got;
}

// Returns fewer than `nMax` bytes only at the end of the data. With a 4096-byte buffer holding 100
// unread bytes, a request for 10000 copies those 100 and reads the other 9900 directly into
// `lpBuf`.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
  BYTE* p = static_cast<BYTE*>(lpBuf);
  size_t done = 0;
  while (done < nMax) {
    const size_t available = static_cast<size_t>(m_pReadMax - m_pReadCur);
    if (available > 0) {
      const size_t take = std::min<size_t>(available, nMax - done);
      std::memcpy(p + done, m_pReadCur, take);
      m_pReadCur += take;
      done += take;
    } else if (!m_bInPlace && nMax - done >= m_nBufSize) {
      // Large blocks bypass the buffer; it is empty, so the file position is ours.
      CheckLoading();
      const UINT got = m_pFile->Read(p + done, static_cast<UINT>(nMax - done));
      if (got == 0) {
        break;
      }
      done += got;
    } else if (Refill() == 0) {
      break;
    }
  }
  return static_cast<UINT>(done);
}

void CArchive::ReadBytes(void* lpBuf, size_t nBytes) {
  if (Read(lpBuf, static_cast<UINT>(nBytes)) != nBytes) {
    Throw(CArchiveException::endOfFile);
  }
}

// Bytes that do not fit first push out the buffered ones, which keeps the file in order. With a
// full 4096-byte buffer, 5000 bytes cause a flush and growth to 8192 and are then buffered; a
// block as large as the grown buffer goes directly to the file.
void CArchive::Write(const void* lpBuf, UINT nMax) {
  if (nMax <= static_cast<size_t>(m_pWriteMax - m_pWriteCur)) {
    std::memcpy(m_pWriteCur, lpBuf, nMax);
    m_pWriteCur += nMax;
    return;
  }
  MakeRoom();
  if (nMax >= m_nBufSize) {
    m_pFile->Write(lpBuf, nMax);
    return;
  }
  std::memcpy(m_pWriteCur, lpBuf, nMax);
  m_pWriteCur += nMax;
}

void CArchive::Flush() {
  if (!m_pFile) {
    return;
  }
  if (!m_bLoading) {
    FlushBuffer();
    return;
  }
  const LONGLONG unread = m_pReadMax - m_pReadCur;
  m_pReadCur = m_pReadMax = m_buffer.get();
  if (unread > 0) {
    // Steps back over what was read ahead, so the file stands where the archive's reader stopped.
    m_pFile->Seek(-unread, CFile::current);
  }
}

// If Flush throws, Abort is not reached and the archive stays attached to its file.
void CArchive::Close() {
  Flush();
  Abort();
}

// Detaches without writing or seeking, and does not close the CFile. With all ranges empty, later
// transfers reach the checks that throw.
void CArchive::Abort() {
  m_pFile = nullptr;
  m_bInPlace = false;
  BYTE* start = m_buffer.get();
  m_pReadCur = m_pReadMax = m_pWriteCur = m_pWriteMax = start;
}

// Writes neither a length nor a terminator, so ReadString finds the end only if the caller also
// writes a newline.
void CArchive::WriteString(LPCTSTR lpsz) {
  if (lpsz) {
    Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
  }
}

// A blank line still returns TRUE; FALSE means that nothing was left. "ab\r\ncd" gives "ab", then
// "cd", then FALSE. The '\r' is removed after the loop, so it may lie in an earlier refill than
// its '\n'.
BOOL CArchive::ReadString(CString& rString) {
  std::string line;
  bool consumed = false;
  bool ended = false;
  while (!ended && (m_pReadCur != m_pReadMax || Refill() > 0)) {
    const size_t available = static_cast<size_t>(m_pReadMax - m_pReadCur);
    BYTE* newline = static_cast<BYTE*>(std::memchr(m_pReadCur, '\n', available));
    BYTE* stop = newline ? newline : m_pReadMax;
    line.append(reinterpret_cast<const char*>(m_pReadCur), static_cast<size_t>(stop - m_pReadCur));
    m_pReadCur = newline ? newline + 1 : m_pReadMax;
    consumed = true;
    ended = newline != nullptr;
  }
  if (ended && !line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  rString = CString(std::move(line));
  return consumed;
}

// All ones in one width announces the next: 0xFFFE takes 2 bytes, 0xFFFF takes 6, and 0xFFFFFFFF
// takes 14.
void CArchive::WriteCount(DWORD_PTR dwCount) {
  if (dwCount < 0xFFFF) {
    Put(static_cast<WORD>(dwCount));
    return;
  }
  Put(static_cast<WORD>(0xFFFF));
  if (dwCount < 0xFFFFFFFF) {
    Put(static_cast<DWORD>(dwCount));
    return;
  }
  Put(static_cast<DWORD>(0xFFFFFFFF));
  Put(static_cast<ULONGLONG>(dwCount));
}

// The count is returned as stored; CanHold can test it against the data left before anything is
// allocated.
DWORD_PTR CArchive::ReadCount() {
  WORD w;
  Get(w);
  if (w != 0xFFFF) {
    return w;
  }
  DWORD dw;
  Get(dw);
  if (dw != 0xFFFFFFFF) {
    return dw;
  }
  ULONGLONG qw;
  Get(qw);
  return static_cast<DWORD_PTR>(qw);
}

ULONGLONG CArchive::GetRemaining() const {
  if (m_bInPlace) return static_cast<ULONGLONG>(m_pReadMax - m_pReadCur);
  if (!m_bLoading || !m_pFile) {
    return 0;
  }
  const ULONGLONG length = m_pFile->GetLength();
  const ULONGLONG position = m_pFile->GetPosition();
  // The comparison keeps the unsigned subtraction from wrapping when the position lies past the
  // end.
  return static_cast<ULONGLONG>(m_pReadMax - m_pReadCur) + (length > position ? length - position : 0);
}

// Dividing avoids the overflow that count * bytesEach could cause: 100 bytes left hold 25 items of
// 4, so 30 is refused.
BOOL CArchive::CanHold(ULONGLONG count, UINT bytesEach) const {
  const UINT each = std::max<UINT>(bytesEach, 1);
  // What the buffer already holds answers most questions without asking the file.
  if (m_bLoading && count <= static_cast<ULONGLONG>(m_pReadMax - m_pReadCur) / each) return TRUE;
  return count <= GetRemaining() / each;
}

CArchive& CArchive::operator<<(const CString& s) {
  const size_t length = static_cast<size_t>(s.GetLength());
  if (length < 0xFF) {
    Put(static_cast<BYTE>(length));
  } else if (length < 0xFFFE) {
    Put(static_cast<BYTE>(0xFF));
    Put(static_cast<WORD>(length));
  } else {
    // Length 0xFFFE already takes this form, because ReadStringLength reads that WORD as its
    // UTF-16 mark.
    Put(static_cast<BYTE>(0xFF));
    Put(static_cast<WORD>(0xFFFF));
    Put(static_cast<DWORD>(length));
  }
  Write(s.GetString(), static_cast<UINT>(length));
  return *this;
}

// The length counts units, not bytes. After the mark it starts again from a single byte: FF, FE
// FF, 05 means five UTF-16 units.
ULONGLONG CArchive::ReadStringLength(bool& bUtf16) {
  bUtf16 = false;
  BYTE b;
  Get(b);
  if (b < 0xFF) {
    return b;
  }
  WORD w;
  Get(w);
  if (w == 0xFFFE) {
    bUtf16 = true;
    Get(b);
    if (b < 0xFF) {
      return b;
    }
    Get(w);
  }
  if (w < 0xFFFF) {
    return w;
  }
  DWORD dw;
  Get(dw);
  if (dw < 0xFFFFFFFF) {
    return dw;
  }
  ULONGLONG qw;
  Get(qw);
  return qw;
}

// A string lying wholly in the buffer is copied from there. Otherwise the length is checked
// against the remaining data before allocating, so a damaged length throws instead of claiming
// huge memory.
CArchive& CArchive::ReadLongString(CString& s) {
  bool bUtf16;
  const ULONGLONG length = ReadStringLength(bUtf16);
  if (!bUtf16 && length <= INT_MAX && length <= static_cast<ULONGLONG>(m_pReadMax - m_pReadCur)) {
    s.SetString(reinterpret_cast<const char*>(m_pReadCur), static_cast<int>(length));
    m_pReadCur += length;
    return *this;
  }
  const UINT unitSize = bUtf16 ? 2 : 1;
  if (!CanHold(length, unitSize)) {
    Throw(CArchiveException::endOfFile);
  }
  if (length > INT_MAX) {
    Throw(CArchiveException::badIndex);
  }
  // At most INT_MAX units of 2 bytes, 4294967294, which still fits the UINT that ReadBytes passes
  // on.
  std::string bytes(static_cast<size_t>(length) * unitSize, '\0');
  ReadBytes(bytes.data(), bytes.size());
  s = CString(bUtf16 ? Utf16ToUtf8(bytes) : std::move(bytes));
  return *this;
}

CArchive& CArchive::operator>>(bool& b) {
  BYTE by;
  Get(by);
  b = by != 0;
  return *this;
}
