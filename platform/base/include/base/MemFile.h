// CMemFile: a file held in memory that grows as it is written.
//
// Memory is taken with malloc, so a buffer handed out by Detach is released with free(). An
// attached buffer stays the caller's: with nGrowBytes 0 the file cannot grow past it (writing
// beyond throws CFileException diskFull); with nGrowBytes > 0 it must come from malloc, since
// growing reallocates it, and Detach returns the current block.
#pragma once

#include <base/File.h>

#include <cstddef>

class PLATFORM_BASE_API CMemFile : public CFile {
public:
  explicit CMemFile(UINT nGrowBytes = 1024);
  CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  ~CMemFile() override;

  // Uses the caller's block as the file's content; the file's length is nBufferSize when
  // nGrowBytes is 0 (a block to read or fill), else 0 (a block to write into).
  void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  // Hands the block back to the caller and leaves the file empty.
  BYTE* Detach();

  // A memory file has no name to open.
  BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetPosition() const override { return m_nPosition; }
  ULONGLONG GetLength() const override { return m_nFileSize; }
  void SetLength(ULONGLONG dwNewLen) override;
  void Flush() override {}
  void Close() override;
  void Abort() override { Close(); }

private:
  void Grow(size_t nNewSize);
  void Release();

  BYTE* m_lpBuffer = nullptr;
  size_t m_nBufferSize = 0;
  size_t m_nFileSize = 0;
  size_t m_nPosition = 0;
  UINT m_nGrowBytes = 1024;
  BOOL m_bAutoDelete = TRUE;
};
