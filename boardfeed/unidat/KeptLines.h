// CKeptLines: the lines of a file kept in memory as the line file gave them, so that a second
// pass reads them again without the file: numbered as the file numbered them, one line pushed
// back at a time, and the file's own line number once they run out.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <string>

class CKeptLines {
public:
  /// Room for a file of that many bytes.
  void Reserve(LONGLONG nBytes);
  /// Keeps a line the file gave; nLineNumber is the file's line number after giving it.
  void Add(const CString& sLine, int nLineNumber);
  /// The file gave no more lines; nLineNumber is its line number then.
  void End(int nLineNumber) { m_nEndNumber = nLineNumber; }
  /// Back to the first kept line, forgetting a pushed-back line.
  void Rewind();
  /// Frees the kept lines; the line number stays where it was.
  void Release();
  /// The next kept line; FALSE once they run out.
  BOOL ReadLine(CString& sLine);
  /// The next ReadLine returns this line again; a second push-back replaces the first.
  void PushBackLine(const CString& sLine);
  int GetLineNumber() const { return m_nLineNumber; }

private:
  /// Every line followed by a line feed (no line holds one).
  std::string m_text;
  size_t m_nReadPos = 0;
  int m_nLineNumber = 0;
  int m_nLastNumber = 0;
  int m_nEndNumber = 0;
  BOOL m_bHasPushBack = FALSE;
  CString m_sPushBack;
};
