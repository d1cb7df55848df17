// CMemFile: a growable malloc'd block behind the CFile interface.
#include <base/MemFile.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Keeps file content in one heap block, with capacity, file size and position tracked apart. Write
// and SetLength call Grow before they touch the block, and Release drops it for Attach, Detach,
// Close and the destructor. m_bAutoDelete decides whether Release also frees it.
CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
  Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() {
  Release();
}

void CMemFile::Release() {
  if (m_bAutoDelete) {
    std::free(m_lpBuffer);
  }
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
  Release();
  m_lpBuffer = lpBuffer;
  m_nBufferSize = lpBuffer ? nBufferSize : 0;
  // A fixed buffer counts as content ready to read; a growable one starts as an empty file with
  // room to write.
  m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
  m_nGrowBytes = nGrowBytes;
  m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach() {
  BYTE* block = m_lpBuffer;
  // Cleared first so that Release forgets the block without freeing it; it now belongs to the
  // caller.
  m_bAutoDelete = FALSE;
  Release();
  return block;
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException* pError) {
  if (pError) {
    *pError = CFileException(CFileException::invalidFile);
  }
  return FALSE;
}

void CMemFile::Grow(size_t nNewSize) {
  if (nNewSize <= m_nBufferSize) {
    return;
  }
  if (m_nGrowBytes == 0) {
    AfxThrowFileException(CFileException::diskFull, ENOSPC);
  }
  size_t capacity = m_nBufferSize;
  while (capacity < nNewSize) {
    // Adds the larger of the step and half the capacity: with step 1024, capacity 4096 and 5000
    // needed, the block becomes 6144.
    capacity += std::max<size_t>(m_nGrowBytes, capacity / 2);
  }
  // On failure realloc() keeps the old block, so the members change only after success.
  BYTE* block = static_cast<BYTE*>(std::realloc(m_lpBuffer, capacity));
  if (!block) {
    AfxThrowFileException(CFileException::diskFull, ENOMEM);
  }
  m_lpBuffer = block;
  m_nBufferSize = capacity;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  if (m_nPosition >= m_nFileSize) {
    return 0;
  }
  const size_t n = std::min<size_t>(nCount, m_nFileSize - m_nPosition);
  std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
  m_nPosition += n;
  return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) {
    return;
  }
  const size_t end = m_nPosition + nCount;
  Grow(end);
  // Seek may go past the end; with size 10 and position 15, bytes 10 to 14 are zeroed.
  if (m_nPosition > m_nFileSize) {
    std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  }
  std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
  m_nPosition = end;
  m_nFileSize = std::max(m_nFileSize, end);
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
  const LONGLONG base = nFrom == end ? static_cast<LONGLONG>(m_nFileSize)
                        : nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                                           : 0;
  // Refuses targets before the start: from position 10, an offset of -11 throws.
  if (lOff < -base) {
    AfxThrowFileException(CFileException::badSeek, EINVAL);
  }
  m_nPosition = static_cast<size_t>(base + lOff);
  return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
  Grow(static_cast<size_t>(dwNewLen));
  if (dwNewLen > m_nFileSize) {
    std::memset(m_lpBuffer + m_nFileSize, 0, static_cast<size_t>(dwNewLen) - m_nFileSize);
  }
  m_nFileSize = static_cast<size_t>(dwNewLen);
  // Shortening the file pulls the position back to the new end.
  m_nPosition = std::min(m_nPosition, m_nFileSize);
}

void CMemFile::Close() {
  Release();
}
