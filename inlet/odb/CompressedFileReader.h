// CompressedFileReader: the decoded bytes of a file stored in the Unix compress format (LZW codes
// of 9 to 16 bits in groups, optional clear codes), decoded on the fly and handed out as a stream
// buffer, so that the line source every text reader uses cuts them into lines. It reads from a
// file, from another stream buffer or from bytes in memory, counts the compressed bytes it
// consumed for progress bars, and says why it stopped early.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <streambuf>
#include <vector>

class CRegularFileStream;

class CompressedFileReader : public std::streambuf {
public:
  enum Error {
    kNone,
    /// The header is not 0x1F 0x9D or names a code width outside 9 to 16.
    kNotCompressed,
    /// A code that no table entry can stand for.
    kCorrupt,
  };

  CompressedFileReader();
  ~CompressedFileReader() override;
  CompressedFileReader(const CompressedFileReader&) = delete;
  CompressedFileReader& operator=(const CompressedFileReader&) = delete;

  /// False when the file cannot be opened (a FIFO, device or folder is refused unopened) or its
  /// header is refused (GetError tells).
  bool Open(const char* pszPath);
  /// As Open, over the compressed bytes of a stream buffer the caller keeps alive while reading.
  bool OpenStream(std::streambuf* pSource);
  /// As Open, over bytes the caller keeps alive while reading.
  bool OpenBytes(const void* pData, size_t nSize);

  /// Compressed bytes read so far, header included.
  uint64_t GetBytesConsumed() const { return m_nBytesConsumed; }
  Error GetError() const { return m_error; }
  /// The widest code of the stream and whether it carries clear codes.
  int GetMaxBits() const { return m_nMaxBits; }
  bool IsBlockMode() const { return m_bBlockMode; }

protected:
  /// Decodes the next run of bytes.
  int_type underflow() override;

private:
  void Forget();
  bool Prepare();
  size_t ReadInput(uint8_t* pOut, size_t nCount);
  bool ReadCode(int& nCode);
  bool DecodeStep();
  void Restart();
  void Push(uint8_t c);

  std::unique_ptr<CRegularFileStream> m_pFile;
  // The stream the compressed bytes come from (the file or the caller's), or the bytes in memory
  // with the file's bytes read ahead in blocks.
  std::streambuf* m_pSource = nullptr;
  const uint8_t* m_pBytes = nullptr;
  size_t m_nBytes = 0;
  size_t m_nBytePos = 0;
  std::vector<uint8_t> m_readAhead;

  std::vector<uint16_t> m_prefix;
  std::vector<uint8_t> m_suffix;
  std::vector<uint8_t> m_stack;
  std::vector<char> m_out;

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
