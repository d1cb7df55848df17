// CompressedFileReader: hands out the lines of a file stored in the Unix compress format (LZW
// codes of 9 to 16 bits in groups, optional clear codes), decoding on the fly. It reads from a
// file or from bytes in memory, counts the compressed bytes it consumed for progress bars, and
// says why it stopped early.
#pragma once

#include <base/File.h>
#include <base/String.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CompressedFileReader {
public:
  /// Decoded bytes kept for lines before the buffer grows, and the longest line handed out.
  static constexpr size_t kLineBuffer = 102400;
  static constexpr size_t kLongestLine = 1048576;

  enum Error {
    kNone,
    /// The header is not 0x1F 0x9D or names a code width outside 9 to 16.
    kNotCompressed,
    /// A code that no table entry can stand for.
    kCorrupt,
    /// A line past kLongestLine.
    kLineTooLong,
  };

  CompressedFileReader();
  virtual ~CompressedFileReader();
  CompressedFileReader(const CompressedFileReader&) = delete;
  CompressedFileReader& operator=(const CompressedFileReader&) = delete;

  /// False when the file cannot be opened or its header is refused (GetError tells).
  bool Open(const char* pszPath);
  /// As Open, over bytes the caller keeps alive while reading.
  bool OpenBytes(const void* pData, size_t nSize);
  /// The next line without its terminator (CR or LF, one per line); false once nothing is left.
  bool ReadString(CString& line);

  /// Compressed bytes read so far, header included.
  uint64_t GetBytesConsumed() const { return m_nBytesConsumed; }
  Error GetError() const { return m_error; }
  /// The widest code of the stream and whether it carries clear codes.
  int GetMaxBits() const { return m_nMaxBits; }
  bool IsBlockMode() const { return m_bBlockMode; }

private:
  bool Prepare();
  size_t ReadInput(uint8_t* pOut, size_t nCount);
  bool ReadCode(int& nCode);
  bool DecodeStep();
  void Restart();
  void Push(uint8_t c);
  bool FindLineEnd(size_t& nEnd);

  CFile m_file;
  bool m_bFromFile = false;
  // The bytes in memory, or the file's bytes read ahead in blocks.
  const uint8_t* m_pBytes = nullptr;
  size_t m_nBytes = 0;
  size_t m_nBytePos = 0;
  std::vector<uint8_t> m_readAhead;

  std::vector<uint16_t> m_prefix;
  std::vector<uint8_t> m_suffix;
  std::vector<uint8_t> m_stack;
  std::vector<char> m_out;
  size_t m_nOutStart = 0;
  size_t m_nScanned = 0;

  uint8_t m_group[16] = {};
  int m_nGroupBits = 0;
  int m_nGroupWidth = 0;
  int m_nBitPos = 0;

  int m_nBits = 9;
  int m_nMaxBits = 16;
  int m_nMaxCode = 511;
  int m_nMaxMaxCode = 65536;
  int m_nFreeCode = 257;
  int m_nPrevCode = 0;
  uint8_t m_nLastByte = 0;
  bool m_bBlockMode = true;
  bool m_bRestart = true;
  bool m_bAtEnd = true;
  Error m_error = kNone;
  uint64_t m_nBytesConsumed = 0;
};
