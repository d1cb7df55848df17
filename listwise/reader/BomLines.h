// CBomLines: a report read line by line through the line source: LF, CR and CR LF end a line,
// which comes back without its end; the line last read can be read again, and the report from
// its start.
#pragma once

#include <base/String.h>
#include <corekit/TextLineFile.h>

#include <sstream>
#include <string>

class CBomLines {
public:
  CBomLines() = default;
  /// A report held in memory.
  explicit CBomLines(std::string text);
  CBomLines(const CBomLines&) = delete;
  CBomLines& operator=(const CBomLines&) = delete;

  /// Opens the file and reads it through once: FALSE when it cannot be opened or read, and when
  /// a line is past the line bound (IsLineTooLong then), so that nothing of it is applied.
  BOOL Open(const CString& sPath);
  /// The next line into sLine; FALSE at the end of the report.
  BOOL ReadString(CString& sLine);
  /// The next ReadString returns the line last read again.
  void PushBackLast() { m_file.PushBackLine(m_sLast); }
  /// Back to the first line.
  void Rewind() { m_file.Rewind(); }
  BOOL IsLineTooLong() const { return m_file.IsLineTooLong(); }
  /// "file:line: Line of ... bytes or more, reading stopped".
  CString TooLongMessage() const { return m_file.TooLongMessage(); }
  /// Why Open failed: the refusal of a path that names no regular file, else sCannotOpen.
  CString OpenFailure(const CString& sCannotOpen) const { return m_file.OpenFailure(sCannotOpen); }

private:
  std::istringstream m_text;
  CTextLineFile m_file;
  CString m_sLast;
};
