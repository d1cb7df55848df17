// CBomLines: a report held in memory and read line by line, as a text file is read: lines end
// in CR LF or LF and come back without their end; a position can be taken and returned to.
#pragma once

#include <base/String.h>

#include <string>

class CBomLines {
public:
  CBomLines() = default;
  explicit CBomLines(std::string text) : m_text(std::move(text)) {}

  /// Reads the whole file; FALSE when it cannot be opened or read.
  BOOL Open(const CString& sPath);
  /// The next line into sLine; FALSE at the end of the text.
  BOOL ReadString(CString& sLine);
  size_t GetPosition() const { return m_nPos; }
  /// Goes back (or forward) to a position taken with GetPosition.
  void Seek(size_t nPos) { m_nPos = nPos < m_text.size() ? nPos : m_text.size(); }

private:
  std::string m_text;
  size_t m_nPos = 0;
};
