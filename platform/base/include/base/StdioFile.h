// CStdioFile: a buffered file with text lines, as the system's readers and writers use it.
//
// Text mode (the default, or typeText): every "\n" written reaches the disk as "\r\n", and on
// reading each "\r\n" pair arrives as a single "\n", so ReadString returns lines that ended in
// "\r\n" or "\n" without their ending. Binary mode (typeBinary): bytes pass unchanged both ways,
// and ReadString drops only the "\n". Positions (GetPosition, Seek) are byte offsets in the file.
#pragma once

#include <base/File.h>

#include <cstdio>

class PLATFORM_BASE_API CStdioFile : public CFile {
public:
  CStdioFile();
  // Opens the file or throws CFileException*.
  CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  ~CStdioFile() override;

  BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;

  // Writes the text (no line ending is added).
  virtual void WriteString(LPCTSTR lpsz);
  // The next line without its ending; FALSE at the end of the file.
  virtual BOOL ReadString(CString& rString);
  // Reads up to nMax - 1 bytes, stopping after a "\n", which is kept; nullptr at the end.
  virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);

  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetPosition() const override;
  ULONGLONG GetLength() const override;
  void SetLength(ULONGLONG dwNewLen) override;
  void Flush() override;
  void Close() override;
  void Abort() override;

  FILE* m_pStream = nullptr;

private:
  // The next byte, with "\r\n" read as "\n" in text mode; EOF at the end.
  int GetChar();
  void CheckOpen() const;

  BOOL m_bText = TRUE;
};
