// The converters' way through a text file: its lines through the line source of every text
// reader (LF, CR and CR LF end a line, a line of 1 MiB or more ends the reading), from a stream
// or from text held in memory, with the line number and the byte offset where each begins, and
// the decimal numbers the file formats write, read in the C locale whatever the user's.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <common/Saturate.h>
#include <corekit/TextLineFile.h>

#include <charconv>
#include <cmath>
#include <istream>
#include <streambuf>
#include <string_view>
#include <vector>

class CTextLines {
public:
  /// Lines to come from a file opened with Open.
  CTextLines() : m_view(std::string_view()), m_in(&m_view) {}
  /// The lines of a stream, the caller's; messages name it sName.
  CTextLines(std::istream& in, const CString& sName) : m_view(std::string_view()), m_in(&m_view) {
    m_file.Attach(in, sName);
  }
  /// The lines of a text held in memory, read in place.
  explicit CTextLines(std::string_view text, const CString& sName = CString())
      : m_view(text), m_in(&m_view), m_nLength(static_cast<LONGLONG>(text.size())) {
    m_file.Attach(m_in, sName);
  }
  CTextLines(const CTextLines&) = delete;
  CTextLines& operator=(const CTextLines&) = delete;

  /// Reads the file at the path, named by it in messages; FALSE when it does not open.
  BOOL Open(const CString& sPath) {
    if (!m_file.Open(sPath)) return FALSE;
    m_nLength = m_file.GetLength();
    return TRUE;
  }
  /// The bytes of the file or the text (0 for a stream).
  LONGLONG GetLength() const { return m_nLength; }
  /// The next line without its end, valid until the next call; false at the end of the text and
  /// at a line past the bound (IsLineTooLong).
  bool Next(std::string_view& line) { return m_file.ReadLine(line) != FALSE; }
  /// The next call of Next returns this line (the last one returned) again.
  void PushBack(std::string_view line) { m_file.PushBackLine(CString(line)); }
  /// The name of the file or text in messages.
  const CString& Name() const { return m_file.GetName(); }
  /// The number of the last line returned, from 1.
  int Number() const { return m_file.GetLine(); }
  /// The byte offset where the last line returned begins.
  size_t Offset() const { return static_cast<size_t>(m_file.GetLineOffset()); }
  /// Whether the reading stopped at a line of 1 MiB or more.
  bool IsLineTooLong() const { return m_file.IsLineTooLong() != FALSE; }
  /// "file:line: Line of ... bytes or more, reading stopped".
  CString TooLongMessage() const { return m_file.TooLongMessage(); }
  /// Why Open failed: "file: Not a regular file, not read" for a path refused unread, else
  /// sCannotOpen.
  CString OpenFailure(const CString& sCannotOpen) const { return m_file.OpenFailure(sCannotOpen); }

private:
  /// A text in memory as a stream buffer, without a copy.
  class CViewBuffer : public std::streambuf {
  public:
    explicit CViewBuffer(std::string_view text) {
      char* p = const_cast<char*>(text.data());
      setg(p, p, p + text.size());
    }
  };

  CViewBuffer m_view;
  std::istream m_in;
  CTextLineFile m_file;
  LONGLONG m_nLength = 0;
};

/// The columns of a line as ICorekit::GetColStrings gives them (texts between blanks and tabs,
/// never empty), in one pass: a line of megabytes costs its length, not its length squared.
inline void SplitColumns(std::string_view line, std::vector<std::string_view>& columns) {
  columns.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    size_t nEnd = line.find_first_of(" \t", i);
    if (nEnd == std::string_view::npos) nEnd = line.size();
    columns.push_back(line.substr(i, nEnd - i));
    i = nEnd;
  }
}
