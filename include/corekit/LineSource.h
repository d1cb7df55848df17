// CLineSource: the physical lines of a file or a stream, read in blocks of at most 1 MiB. LF, CR
// and CR LF end a line (also when CR and LF fall into two blocks), NUL bytes are dropped, a UTF-8
// byte order mark the text begins with is passed over and a DOS end-of-file mark (0x1A) followed
// by nothing but marks and line ends ends the file. Every
// reader of text files gets its lines through it, mostly through CTextLineFile.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <cstdio>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "CorekitExport.h"

class COREKIT_API CLineSource {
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

  /// Opens a regular file (also through a symbolic link); FALSE for anything else, which is
  /// never opened for reading (a FIFO would wait for a writer), and IsNotRegular then says so.
  BOOL Open(const CString& sPath);
  /// Whether the last Open refused the path because it names no regular file (a folder, a FIFO,
  /// a device).
  BOOL IsNotRegular() const { return m_bNotRegular; }
  /// Reads the stream from where it stands; the stream is the caller's and must outlive the
  /// reading. Rewind goes back to where it stood.
  void Attach(std::istream& in);
  void Close();
  /// Back to the first byte, forgetting the block read.
  void Rewind();
  /// The file's length in bytes (0 when not open, and for a stream).
  LONGLONG GetLength() const { return m_nLength; }
  /// The next line without its line end into pLine (at most nMax characters); nLength is set.
  READ_RESULT ReadLine(char* pLine, int nMax, int& nLength);
  /// The same into sLine, whose storage is reused from line to line.
  READ_RESULT ReadLine(CString& sLine, int nMax);
  /// The same as a view, valid until the next read or rewind: into the block read when the line
  /// lies whole in it, else into storage of the source's own. The character after the view is
  /// readable: the line end in the block, else a NUL.
  READ_RESULT ReadLine(std::string_view& sLine, int nMax);
  /// The byte offset where the line last read begins, from the start of the file or of the
  /// stream as it stood when attached.
  LONGLONG GetLineOffset() const { return m_nLineStart; }

private:
  BOOL FillBlock();
  /// Passes the LF of a CR LF the last line ended with and notes where the next line begins.
  void StartLine();
  /// Passes the UTF-8 byte order mark at the start of the text, if there is one.
  void SkipByteOrderMark();
  size_t ReadBytes(char* pBuffer, size_t nMax);
  /// The line's characters handed to append(p, n) run by run; nLength counts them.
  template <class APPEND>
  READ_RESULT ReadRuns(int nMax, int& nLength, APPEND append);

  std::FILE* m_pFile = nullptr;
  std::istream* m_pStream = nullptr;
  std::streampos m_nStreamStart = 0;
  LONGLONG m_nLength = 0;
  /// The bytes of text from the start (a DOS end-of-file mark ends it); -1 for all there are.
  LONGLONG m_nTextEnd = -1;
  LONGLONG m_nBytesRead = 0;
  BOOL m_bNotRegular = FALSE;
  std::vector<char> m_block;
  int m_nBytesInBlock = 0;
  int m_nReadPos = 0;
  LONGLONG m_nBlockStart = 0;  ///< the offset of the block's first byte
  LONGLONG m_nLineStart = 0;
  BOOL m_bSkipLf = FALSE;
  /// A line put together from several runs (across blocks or around NUL bytes).
  std::string m_sJoined;
};
