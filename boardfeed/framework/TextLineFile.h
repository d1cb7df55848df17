// CTextLineFile: a text file read line by line through 1 MiB blocks. LF, CR and CR LF end a
// line (also when CR and LF fall into two blocks), NUL bytes are dropped, one line can be
// pushed back, and a line counter numbers the lines for messages.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <string_view>

#include "framework/LineSource.h"

class CTextLineFile {
public:
  /// The size of the read block and the bound of one line (a line must stay below it).
  static constexpr int kBufferSize = CLineSource::kBlockSize;

  CTextLineFile();
  CTextLineFile(const CTextLineFile&) = delete;
  CTextLineFile& operator=(const CTextLineFile&) = delete;
  ~CTextLineFile();

  BOOL Open(const CString& sPath);
  void Close();
  /// The file's length in bytes (0 when not open).
  LONGLONG GetLength() const { return m_source.GetLength(); }
  /// The next line without its line end. FALSE at the end of the file, and for a line of
  /// kBufferSize characters or more (IsLineTooLong then tells it apart).
  BOOL ReadLine(CString& sLine);
  /// The same as a view, valid until the next read, push-back or rewind: the line is not copied.
  /// The character after the view is readable: the line end or a NUL.
  BOOL ReadLine(std::string_view& sLine);
  /// The next ReadLine returns this line again; a second push-back replaces the first.
  void PushBackLine(const CString& sLine);
  /// Back to the start: forgets the buffer, the push-back, the line counter and a too-long line.
  void Rewind();
  /// Lines returned so far (the first is 1); -1 once a last line without line end was returned.
  int GetLineNumber() const { return m_nLineNumber; }
  /// Whether reading stopped at a line of kBufferSize characters or more; GetLineNumber then
  /// names that line.
  BOOL IsLineTooLong() const { return m_bLineTooLong; }

private:
  BOOL EndOfFileLine(std::string_view sLine);

  CLineSource m_source;
  int m_nLineNumber = 0;
  BOOL m_bLineTooLong = FALSE;
  BOOL m_bHasPushBack = FALSE;
  CString m_sPushBack;
};
