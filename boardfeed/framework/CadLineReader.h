// CCadLineReader: the base of the line and keyword CAD formats. It opens the design file as a
// CTextLineFile, steps the host's progress about 100 times over the file, skips blank and
// comment lines, and lets a format read the file again from the start.
#pragma once

#include <memory>
#include <string_view>

#include "framework/CadReader.h"
#include <corekit/TextLineFile.h>

class CCadLineReader : public CCadReader {
public:
  CCadLineReader();
  ~CCadLineReader() override;

  /// The number of the line last read: after the end of the file, the file's last line.
  int GetLineNumber() override;
  /// The format's reading; the base has none and answers FALSE.
  virtual BOOL Parse();
  /// The next line; unless bRaw, leading white space is removed and blank and comment lines
  /// are skipped. FALSE at the end of the file or after a stop.
  virtual BOOL ReadLine(CString& sLine, BOOL bRaw);
  /// The next line as a view into the file's buffer, valid until the next read: the same
  /// reading without a copy, for a format that tells its comment lines apart itself (IsComment
  /// is not asked). The character after the view is readable: the line end or a NUL.
  BOOL ReadLineView(std::string_view& sLine, BOOL bRaw);
  /// Whether a line (without leading white space) is a comment; the base has none.
  virtual BOOL IsComment(const CString& sLine);

  void PushBackLine(const CString& sLine);
  /// Back to the start of the file for another pass; the progress restarts at 0.
  void Rewind();

protected:
  /// Opens the file ("Fail to open file!" and FALSE when it cannot be) and runs Parse; a line too
  /// long to read stops the reading there with its error line.
  BOOL ReadDesign(const CString& sPath) override;
  /// The next physical line (the first without a byte order mark), counted for the progress; FALSE at the end of the
  /// file, and at a line too long to read, which stops the reading (StopAtLongLine).
  BOOL ReadCounted(std::string_view& sLine);
  /// When the file stopped at a line too long to read: says so once, stops the reading and
  /// answers true.
  bool StopAtLongLine();

  std::unique_ptr<CTextLineFile> m_pFile;
  int m_nProgressCount = 0;
  int m_nProgressStep = 0;
};
