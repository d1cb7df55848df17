// CTextLineFile: the one line source of the readers of outside text files. A file or a stream is
// read line by line through blocks of at most 1 MiB: LF, CR and CR LF end a line (also when CR
// and LF fall into two blocks), NUL bytes are dropped, a DOS end-of-file mark (0x1A) that only
// marks and line ends follow ends the file, a line of 1 MiB or more ends the reading,
// one line can be pushed back, and a line counter numbers the lines for messages, which name
// "file:line" through AtLine.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <corekit/LineSource.h>

#include <istream>
#include <string_view>

#include "CorekitExport.h"

class COREKIT_API CTextLineFile {
public:
  /// The size of the read block and the bound of one line (a line must stay below it).
  static constexpr int kBufferSize = CLineSource::kBlockSize;

  CTextLineFile();
  CTextLineFile(const CTextLineFile&) = delete;
  CTextLineFile& operator=(const CTextLineFile&) = delete;
  ~CTextLineFile();

  /// Opens the file; messages name it by its path. A path that names no regular file (a folder,
  /// a FIFO, a device) is refused without being read: IsNotRegular then says so.
  BOOL Open(const CString& sPath);
  /// Reads the stream from where it stands (the caller's, it must outlive the reading); messages
  /// name it sName.
  void Attach(std::istream& in, const CString& sName);
  void Close();
  /// The file's length in bytes (0 when not open, and for a stream).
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
  /// Lines returned so far (the first is 1); -1 once a last line without line end was returned,
  /// as the CAD readers number it.
  int GetLineNumber() const { return m_bUnendedLast ? -1 : m_nLineNumber; }
  /// The number of the line last read or refused, also for a last line without line end.
  int GetLine() const { return m_nLineNumber; }
  /// The byte offset where the line last read begins.
  LONGLONG GetLineOffset() const { return m_source.GetLineOffset(); }
  /// Whether reading stopped at a line of kBufferSize characters or more; GetLine then names
  /// that line.
  BOOL IsLineTooLong() const { return m_bLineTooLong; }
  /// "file:line: text" for the line last read or refused ("file: text" before the first).
  CString AtLine(const CString& sText) const;
  /// The text of a line past the bound, "Line of 1048576 bytes or more, reading stopped", in the
  /// user's language.
  static CString TooLongText();
  /// The same at its place: "file:line: Line of ...".
  CString TooLongMessage() const { return AtLine(TooLongText()); }
  /// Whether the last Open refused the path because it names no regular file.
  BOOL IsNotRegular() const { return m_source.IsNotRegular(); }
  /// The text of that refusal, "Not a regular file, not read", in the user's language.
  static CString NotRegularText();
  /// "file: Not a regular file, not read" for the path sName.
  static CString NotRegularMessage(const CString& sName);
  /// The remark on a file that ends without its format's end code (pszCode, "M30"): "No end code
  /// M30, the file may be cut short: read as far as it goes", in the user's language. What was
  /// read stays read.
  static CString NoEndCodeText(const char* pszCode);
  /// The same naming the file: "file: No end code ...".
  static CString NoEndCodeMessage(const CString& sName, const char* pszCode);
  /// Why the last Open failed, for the reader's message: NotRegularMessage for a refused path,
  /// else sCannotOpen (the reader's own words for a file it cannot open).
  CString OpenFailure(const CString& sCannotOpen) const {
    return IsNotRegular() ? NotRegularMessage(m_sName) : sCannotOpen;
  }
  /// The name messages give the file: its path, or the name a stream was attached with.
  const CString& GetName() const { return m_sName; }

private:
  BOOL EndOfFileLine(std::string_view sLine);

  CLineSource m_source;
  CString m_sName;
  int m_nLineNumber = 0;
  BOOL m_bUnendedLast = FALSE;
  BOOL m_bLineTooLong = FALSE;
  BOOL m_bHasPushBack = FALSE;
  CString m_sPushBack;
};
