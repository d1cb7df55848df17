// CLineSource: the physical lines of a file, read in 1 MiB blocks. LF, CR and CR LF end a line
// (also when CR and LF fall into two blocks) and NUL bytes are dropped. The text-line file and
// the list lexer read their lines through it.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class CLineSource {
public:
  static constexpr int kBlockSize = 1048576;

  enum READ_RESULT {
    LINE_ENDED,     ///< a line and its line end
    LAST_LINE,      ///< characters the end of the file cut off without a line end
    END_OF_FILE,    ///< nothing left
    LINE_TOO_LONG,  ///< more than nMax characters before the line end; nothing more is read
  };

  CLineSource();
  CLineSource(const CLineSource&) = delete;
  CLineSource& operator=(const CLineSource&) = delete;
  ~CLineSource();

  BOOL Open(const CString& sPath);
  void Close();
  /// Back to the first byte, forgetting the block read.
  void Rewind();
  /// The file's length in bytes (0 when not open).
  LONGLONG GetLength() const { return m_nLength; }
  /// The next line without its line end into pLine (at most nMax characters); nLength is set.
  READ_RESULT ReadLine(char* pLine, int nMax, int& nLength);
  /// The same into sLine, whose storage is reused from line to line.
  READ_RESULT ReadLine(CString& sLine, int nMax);
  /// The same as a view, valid until the next read or rewind: into the block read when the line
  /// lies whole in it, else into storage of the source's own. The character after the view is
  /// readable: the line end in the block, else a NUL.
  READ_RESULT ReadLine(std::string_view& sLine, int nMax);

private:
  BOOL FillBlock();
  /// The line's characters handed to append(p, n) run by run; nLength counts them.
  template <class APPEND>
  READ_RESULT ReadRuns(int nMax, int& nLength, APPEND append);

  std::FILE* m_pFile = nullptr;
  LONGLONG m_nLength = 0;
  std::vector<char> m_block;
  int m_nBytesInBlock = 0;
  int m_nReadPos = 0;
  BOOL m_bSkipLf = FALSE;
  /// A line put together from several runs (across blocks or around NUL bytes).
  std::string m_sJoined;
};
