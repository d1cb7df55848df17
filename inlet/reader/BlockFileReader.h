// CBlockFileReader: the buffered reader of the block formats (RS-274 and Fire data blocks, Excellon
// statements, HP-GL instructions), whose statements are cut by delimiters rather than by lines. It
// reads an open file in 1 MiB chunks, turns CR LF into one line end as text mode does, translates
// foreign character sets into ASCII and hands out delimited fields, blocks and number runs. An
// ASCII file ends at a DOS end-of-file mark (0x1A) that only marks and line ends follow, and a
// UTF-8 byte order mark it begins with is passed over, as the line source passes it. It
// counts lines, so each block knows the line it starts on. Line formats read through the shared
// line source (corekit/TextLineFile.h) instead.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <memory>

class CFile;

class CBlockFileReader {
public:
  /// Bytes read per refill, and the longest text any read hands out.
  static constexpr int kBufferSize = 1048576;

  /// Character sets: ASCII as it is, EBCDIC (code page 037) and EIA.
  enum Charset { kAscii = 0, kEbcdic = 1, kEia = 2 };

  /// The file stays open and owned by the caller.
  CBlockFileReader(CFile* pFile, int nCharset);
  ~CBlockFileReader();
  CBlockFileReader(const CBlockFileReader&) = delete;
  CBlockFileReader& operator=(const CBlockFileReader&) = delete;

  /// Back to the first byte of the text (past a byte order mark).
  void Rewind();
  /// Up to the delimiter, a CR or LF (consumed, not copied) or nMax bytes (0: kBufferSize).
  /// FALSE only at the end of the file with nothing read. A text that fills kBufferSize bytes is
  /// cut there, and IsOverlong tells it (also for ReadThrough and ReadToLetter).
  BOOL ReadUntil(CString& out, char cDelimiter, int nMax);
  /// Every byte up to and including the delimiter, line ends too.
  BOOL ReadThrough(CString& out, char cDelimiter, int nMax);
  /// Skips line ends and copies up to the next ASCII letter, which stays unread.
  BOOL ReadToLetter(CString& out, int nMax);
  /// One RS-274 data block up to and including the delimiter; a block whose first non-blank
  /// byte is '%' runs to the next '%'. With bKeepLineEnds a lone line end counts as the
  /// delimiter. FALSE at the end of the file with nothing read, and for a block longer than
  /// kBufferSize (IsOverlong then tells).
  BOOL ReadBlock(CString& out, char cDelimiter, BOOL bKeepLineEnds);
  /// Reads one byte past the buffer: TRUE when the file has none left.
  BOOL AtFileEnd();

  /// The 1-based line of the first byte of the last text read.
  int GetTextLine() const { return m_nTextLine; }
  /// The 1-based line the reading stands on: after an overlong text, the line where it was cut.
  int GetLine() const { return m_nLine; }
  /// The last read stopped at the size limit: its text is cut, not whole.
  bool IsOverlong() const { return m_bOverlong; }
  /// The last ReadUntil stopped at its delimiter or a line end, not at the file's end or the bound.
  bool IsDelimited() const { return m_bDelimited; }

  /// Guesses the character set from the file's bytes, reading from its current position; bytes
  /// that begin with a UTF-8 byte order mark are ASCII.
  static int DetectCharset(CFile* pFile);

private:
  /// Passes the UTF-8 byte order mark of an ASCII file read from its start.
  void SkipByteOrderMark();
  bool HasByte();
  /// Reads what the file gives up to the end of its text; a failing read counts as its end.
  UINT ReadText(void* pBuffer, UINT nCount);
  bool Refill();
  void TakeLineEnd(char c) {
    if (c == '\n' || c == '\r') ++m_nLine;
  }
  CString Result(int nLength) const { return CString(m_pResult.get(), nLength); }
  int MaxLength(int nMax) const { return nMax <= 0 || nMax > m_nCapacity ? m_nCapacity : nMax; }

  /// The bytes a refill reads and a text may hold: kBufferSize, or one more than the length of a
  /// shorter file.
  int m_nCapacity;
  std::unique_ptr<char[]> m_pRead;
  std::unique_ptr<char[]> m_pResult;
  std::unique_ptr<unsigned char[]> m_pTable;
  int m_nCount = 0;
  int m_nPosition = 0;
  CFile* m_pFile;
  int m_nCharset;
  /// The file's offset where its text ends: a DOS end-of-file mark and what follows are not read.
  ULONGLONG m_nTextEnd;
  int m_nPending = -1;  ///< a byte read ahead to see whether a CR at a chunk's end starts a CR LF
  int m_nLine = 1;
  int m_nTextLine = 1;
  bool m_bOverlong = false;
  bool m_bDelimited = false;
};
