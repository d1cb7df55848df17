// CArchive: binary documents and settings in the MFC archive format, byte for byte.
//
// Wire format (little-endian): BYTE, char and bool 1 byte; short and WORD 2; int, UINT, LONG,
// DWORD, BOOL and float 4; double, LONGLONG and ULONGLONG 8; POINT/SIZE/RECT as their LONGs.
// A CString is a length prefix and its bytes:
//   length < 0xFF          BYTE length
//   length < 0xFFFE        0xFF, WORD length
//   length < 0xFFFFFFFF    0xFF, WORD 0xFFFF, DWORD length
// On load, 0xFF followed by WORD 0xFFFE announces a UTF-16 string: a length in the same scheme
// counting UTF-16 units, then the units; it is converted to UTF-8. Counts (WriteCount /
// ReadCount) are a WORD, or WORD 0xFFFF and a DWORD.
//
// Errors throw `CArchiveException*` (see base/Exception.h): endOfFile when the data run out or
// a length reaches past them, readOnly / writeOnly when used in the wrong direction. A length
// read from the file is checked against the bytes that remain before anything is allocated;
// readers check their element counts the same way with CanHold before allocating arrays.
// Errors of the file itself arrive as CFileException*.
#pragma once

#include <base/Exception.h>
#include <base/LargeMemory.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform_baseExport.h"

class CFile;

static_assert(std::endian::native == std::endian::little, "the archive format is little-endian");

class PLATFORM_BASE_API CArchive {
public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

  // Reads from or writes to `pFile` from its current position, through a buffer of
  // nBufSize bytes (4096 unless a caller needs another size; at least 16). A buffer of 4096
  // bytes or more doubles each time a long stream fills it, up to 1 MiB, so that a large
  // document takes few file calls while a small one keeps a small buffer.
  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096);
  // Loads from the nBytes at pData, read where they lie (no file, no copy); they must stay while
  // the archive lives. Running past them throws endOfFile. Several threads can each read a
  // stretch of one block of memory this way.
  CArchive(const BYTE* pData, size_t nBytes);
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;
  // A storing archive that was not closed is flushed here, and errors are dropped: call
  // Close to see them.
  ~CArchive();

  BOOL IsLoading() const { return m_bLoading; }
  BOOL IsStoring() const { return !m_bLoading; }
  BOOL IsBufferEmpty() const { return m_pReadCur == m_pReadMax; }
  CFile* GetFile() const { return m_pFile; }
  /// Loading: the offset in the file of the next byte to be read; -1 when the file cannot say.
  LONGLONG GetLoadOffset() const;

  // Raw bytes. Read returns how many it got (fewer only at the end of the data).
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);

  // Storing: writes the buffer to the file. Loading: gives back the unread buffered bytes, so
  // the file's position is just after what was read.
  void Flush();
  // Flush and detach from the file (the file stays open).
  void Close();
  // Detach without writing anything more.
  void Abort();

  // Text lines: WriteString writes the text as it is; ReadString reads up to "\n" and returns
  // the line without "\r\n" or "\n", FALSE at the end.
  void WriteString(LPCTSTR lpsz);
  BOOL ReadString(CString& rString);

  // Loading, for readers of fixed-size records: the next nBytes bytes, straight from the
  // buffer (valid until the next read), or endOfFile when the data end first. Skip then marks
  // them read (never more than the last Peek asked for).
  const BYTE* Peek(size_t nBytes) {
    if (static_cast<size_t>(m_pReadMax - m_pReadCur) < nBytes) {
      FillBuffer(nBytes);
    }
    return m_pReadCur;
  }
  void Skip(size_t nBytes) { m_pReadCur += nBytes; }
  // Loading, for readers that hand a long run of records to other threads: as Peek, with the
  // buffer made at least nRoom bytes large, and only the bytes still missing read now. ReadAhead
  // then reads up to nMost bytes from the file into the room behind the buffered bytes, leaving
  // them where they are, so that other threads may go on reading them meanwhile; it returns how
  // many it read.
  const BYTE* PeekLong(size_t nBytes, size_t nRoom);
  size_t ReadAhead(size_t nMost = SIZE_MAX);

  void WriteCount(DWORD_PTR dwCount);
  DWORD_PTR ReadCount();

  // Loading: the bytes still to come (buffered plus the rest of the file).
  ULONGLONG GetRemaining() const;
  // Loading: TRUE when `count` elements of at least `bytesEach` bytes each can still be in the
  // data; check a count read from the file with it before allocating for it.
  BOOL CanHold(ULONGLONG count, UINT bytesEach) const;

  CArchive& operator<<(BYTE by) { return Put(by); }
  CArchive& operator<<(char ch) { return Put(ch); }
  CArchive& operator<<(bool b) { return Put(static_cast<BYTE>(b ? 1 : 0)); }
  CArchive& operator<<(short n) { return Put(n); }
  CArchive& operator<<(WORD w) { return Put(w); }
  CArchive& operator<<(int i) { return Put(i); }      // also LONG and BOOL
  CArchive& operator<<(UINT u) { return Put(u); }     // also DWORD and COLORREF
  CArchive& operator<<(LONGLONG n) { return Put(n); }
  CArchive& operator<<(ULONGLONG n) { return Put(n); }
  CArchive& operator<<(float f) { return Put(f); }
  CArchive& operator<<(double d) { return Put(d); }
  CArchive& operator<<(const CString& s);
  // A literal is stored as a CString, never as the bool it would otherwise convert to.
  CArchive& operator<<(const char* s) { return *this << CString(s); }

  CArchive& operator>>(BYTE& by) { return Get(by); }
  CArchive& operator>>(char& ch) { return Get(ch); }
  CArchive& operator>>(bool& b);
  CArchive& operator>>(short& n) { return Get(n); }
  CArchive& operator>>(WORD& w) { return Get(w); }
  CArchive& operator>>(int& i) { return Get(i); }
  CArchive& operator>>(UINT& u) { return Get(u); }
  CArchive& operator>>(LONGLONG& n) { return Get(n); }
  CArchive& operator>>(ULONGLONG& n) { return Get(n); }
  CArchive& operator>>(float& f) { return Get(f); }
  CArchive& operator>>(double& d) { return Get(d); }
  // A short string whose bytes are all buffered is taken at once; any other goes the long way.
  CArchive& operator>>(CString& s) {
    const size_t available = static_cast<size_t>(m_pReadMax - m_pReadCur);
    if (available == 0 || *m_pReadCur >= 0xFF || *m_pReadCur >= available) return ReadLongString(s);
    const BYTE length = *m_pReadCur;
    s.SetString(reinterpret_cast<const char*>(m_pReadCur + 1), length);
    m_pReadCur += 1 + length;
    return *this;
  }

private:
  template <typename T>
  CArchive& Put(T value) {
    if (static_cast<size_t>(m_pWriteMax - m_pWriteCur) < sizeof(T)) {
      MakeRoom();
    }
    std::memcpy(m_pWriteCur, &value, sizeof(T));
    m_pWriteCur += sizeof(T);
    return *this;
  }
  template <typename T>
  CArchive& Get(T& value) {
    if (static_cast<size_t>(m_pReadMax - m_pReadCur) < sizeof(T)) {
      FillBuffer(sizeof(T));
    }
    std::memcpy(&value, m_pReadCur, sizeof(T));
    m_pReadCur += sizeof(T);
    return *this;
  }

  // Writes the buffered bytes to the file (throws readOnly when loading).
  void FlushBuffer();
  // Storing: writes the full buffer to the file and lets it grow.
  void MakeRoom();
  // Doubles the buffer while it is below its limit, keeping the bytes it holds.
  void Grow();
  // Makes the buffer nSize bytes large, keeping the bytes it holds.
  void Resize(size_t nSize);
  // Makes at least nBytes readable in the buffer, or throws endOfFile.
  void FillBuffer(size_t nBytes);
  // Moves the unread bytes to the front and reads more; returns how many are readable.
  size_t Refill();
  // Throws writeOnly when storing, genericException after Close.
  void CheckLoading() const;
  [[noreturn]] void Throw(int cause) const;
  ULONGLONG ReadStringLength(bool& bUtf16);
  CArchive& ReadLongString(CString& s);
  void ReadBytes(void* lpBuf, size_t nBytes);

  CFile* m_pFile;
  // Reading the caller's bytes in place: there is nothing more to read once they are used up.
  bool m_bInPlace = false;
  BOOL m_bLoading;
  BOOL m_bNoFlushOnDelete;
  size_t m_nBufSize;
  size_t m_nBufLimit;
  // Large buffers are mapped apart from the heap.
  vx::Buffer<BYTE> m_buffer;
  // Loading reads m_pReadCur..m_pReadMax, storing fills m_pWriteCur..m_pWriteMax; the other
  // pair stays empty, so using the wrong direction falls into FillBuffer / FlushBuffer, which
  // report it.
  BYTE* m_pReadCur = nullptr;
  BYTE* m_pReadMax = nullptr;
  BYTE* m_pWriteCur = nullptr;
  BYTE* m_pWriteMax = nullptr;
};

inline CArchive& operator<<(CArchive& ar, const POINT& pt) { return ar << pt.x << pt.y; }
inline CArchive& operator<<(CArchive& ar, const SIZE& size) { return ar << size.cx << size.cy; }
inline CArchive& operator<<(CArchive& ar, const RECT& rect) {
  return ar << rect.left << rect.top << rect.right << rect.bottom;
}
inline CArchive& operator>>(CArchive& ar, POINT& pt) { return ar >> pt.x >> pt.y; }
inline CArchive& operator>>(CArchive& ar, SIZE& size) { return ar >> size.cx >> size.cy; }
inline CArchive& operator>>(CArchive& ar, RECT& rect) {
  return ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
}
