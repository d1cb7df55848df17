// The buffered reader of the block formats.
#include "BlockFileReader.h"

#include <base/Exception.h>
#include <base/File.h>
#include <corekit/RegularFile.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Has the high bit set, so it can't be mistaken for a 7-bit ASCII code, and IsPrintable refuses
// it. A byte without a table entry therefore casts no vote in DetectCharset.
constexpr unsigned char kNoAscii = 0xFF;
constexpr int kDetectChunk = 256;
/// The UTF-8 byte order mark a text may begin with.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
// The size of the literal counts its terminating NUL; taking one off leaves the 3 bytes of the
// mark.
constexpr UINT kByteOrderMarkSize = sizeof(kByteOrderMark) - 1;

// Code page 037 position of every 7-bit ASCII code, in ASCII order.
constexpr std::array<unsigned char, 128> kEbcdicOfAscii = {
    0x00, 0x01, 0x02, 0x03, 0x37, 0x2D, 0x2E, 0x2F, 0x16, 0x05, 0x25, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12,
    0x13, 0x3C, 0x3D, 0x32, 0x26, 0x18, 0x19, 0x3F, 0x27, 0x1C, 0x1D, 0x1E, 0x1F, 0x40, 0x5A, 0x7F, 0x7B, 0x5B, 0x6C,
    0x50, 0x7D, 0x4D, 0x5D, 0x5C, 0x4E, 0x6B, 0x60, 0x4B, 0x61, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8,
    0xF9, 0x7A, 0x5E, 0x4C, 0x7E, 0x6E, 0x6F, 0x7C, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xD1, 0xD2,
    0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xBA, 0xE0, 0xBB, 0xB0,
    0x6D, 0x79, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98,
    0x99, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xC0, 0x4F, 0xD0, 0xA1, 0x07,
};

// Characters the system's EBCDIC table leaves without meaning although the code page has them.
constexpr char kEbcdicRefused[] = "!~^";

// Inverts kEbcdicOfAscii: there the index is the ASCII code, here it is the file's byte. 'A' is
// 65, entry 65 holds 0xC1, so table[0xC1] becomes 'A'.
std::array<unsigned char, 256> BuildTable(int nCharset) {
  std::array<unsigned char, 256> table;
  table.fill(kNoAscii);
  if (nCharset != CBlockFileReader::kEbcdic) return table;
  for (int c = 0; c < 128; ++c) {
    // strchr also finds the terminating NUL of the string, so without the test for 0 the NUL
    // character would count as refused and lose its entry.
    if (c != 0 && std::strchr(kEbcdicRefused, c)) continue;
    table[kEbcdicOfAscii[static_cast<size_t>(c)]] = static_cast<unsigned char>(c);
  }
  return table;
}

// NUL counts as printable here, but a tab does not. DetectCharset relies on this test alone, so
// widening it changes which bytes can decide a character set.
bool IsPrintable(unsigned char c) {
  return c == 0 || c == '\r' || c == '\n' || (c >= 0x20 && c <= 0x7E);
}

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

/// Reads what the file gives; a failing read counts as its end.
UINT ReadSome(CFile* pFile, void* pBuffer, UINT nCount) {
  try {
    return pFile->Read(pBuffer, nCount);
  } catch (CFileException* e) {
    e->Delete();
    return 0;
  }
}

/// The buffers' size for the file: a file shorter than a chunk gets buffers one byte longer than
/// itself, so that no text it holds reaches their end, as the readers open many small files.
int CapacityFor(CFile* pFile) {
  ULONGLONG nLength = 0;
  try {
    nLength = pFile == nullptr ? 0 : pFile->GetLength();
  } catch (CFileException* e) {
    e->Delete();
  }
  const auto nChunk = static_cast<ULONGLONG>(CBlockFileReader::kBufferSize);
  // A file of 100 bytes gets a capacity of 101, so a text holding the whole file stays below the
  // limit and isn't taken for overlong. An empty file, or one whose length can't be read, gets the
  // full chunk.
  return nLength > 0 && nLength < nChunk ? static_cast<int>(nLength) + 1 : CBlockFileReader::kBufferSize;
}

/// The file's offset where its text ends (TextEndBeforeDosMark) for an ASCII file, its length
/// for another character set. The file is left where it stood.
ULONGLONG TextEndOf(CFile* pFile, int nCharset) {
  if (pFile == nullptr) return 0;
  try {
    const ULONGLONG nLength = pFile->GetLength();
    if (nCharset != CBlockFileReader::kAscii) return nLength;
    const ULONGLONG nStart = pFile->GetPosition();
    const LONGLONG nEnd = TextEndBeforeDosMark(static_cast<LONGLONG>(nLength),
                                               [pFile](LONGLONG nOffset, char* pBuffer, size_t nCount) -> size_t {
                                                 // The search moves the file position, which is why
                                                 // the start is noted before it and sought again
                                                 // after it. A seek that throws in here ends in the
                                                 // catch below.
                                                 pFile->Seek(nOffset, CFile::begin);
                                                 return ReadSome(pFile, pBuffer, static_cast<UINT>(nCount));
                                               });
    pFile->Seek(static_cast<LONGLONG>(nStart), CFile::begin);
    return static_cast<ULONGLONG>(nEnd);
  } catch (CFileException* e) {
    e->Delete();
    // With the length or position unknown, the largest offset serves as the text's end, so
    // ReadText sets no bound of its own and the file's reads decide where the text stops.
    return ~ULONGLONG{0};
  }
}

}  // namespace

// m_nCapacity has to be initialized before the two buffers sized by it, and m_nTextEnd before the
// body runs, as SkipByteOrderMark reads through ReadText. For ASCII m_pTable stays null, which is
// how Refill knows that there is nothing to translate.
CBlockFileReader::CBlockFileReader(CFile* pFile, int nCharset)
    : m_nCapacity(CapacityFor(pFile)),
      m_pRead(new char[m_nCapacity + 1]),
      m_pResult(new char[m_nCapacity + 1]),
      m_pFile(pFile),
      m_nCharset(nCharset),
      m_nTextEnd(TextEndOf(pFile, nCharset)) {
  SkipByteOrderMark();
  if (nCharset == kAscii) return;
  m_pTable.reset(new unsigned char[256]);
  const auto table = BuildTable(nCharset);
  std::memcpy(m_pTable.get(), table.data(), table.size());
}

CBlockFileReader::~CBlockFileReader() = default;

// Buffered bytes and the byte read ahead belong to the old position and must go, or they would
// come out ahead of the file's first bytes. The byte order mark is skipped last, because
// SkipByteOrderMark acts only at offset 0.
void CBlockFileReader::Rewind() {
  try {
    m_pFile->SeekToBegin();
  } catch (CFileException* e) {
    e->Delete();
  }
  m_nCount = 0;
  m_nPosition = 0;
  m_nPending = -1;
  m_nLine = 1;
  m_nTextLine = 1;
  SkipByteOrderMark();
}

// Reads the mark's length and leaves the file behind it on a match; otherwise it seeks back, so a
// text shorter than 3 bytes loses nothing. It reads past the buffer, so it must run while the
// buffer is empty.
void CBlockFileReader::SkipByteOrderMark() {
  if (m_nCharset != kAscii || m_pFile == nullptr) return;
  try {
    if (m_pFile->GetPosition() != 0) return;
    char mark[kByteOrderMarkSize] = {};
    if (ReadText(mark, kByteOrderMarkSize) == kByteOrderMarkSize &&
        std::memcmp(mark, kByteOrderMark, kByteOrderMarkSize) == 0)
      return;
    m_pFile->SeekToBegin();
  } catch (CFileException* e) {
    e->Delete();
  }
}

// Fills m_pRead with the next chunk: the byte held back by the last refill first, then file bytes,
// with CR LF folded to LF and the character set translated. Whatever was left in the buffer is
// overwritten, so HasByte calls it only once everything has been consumed.
bool CBlockFileReader::Refill() {
  char* pBuffer = m_pRead.get();
  int nRaw = 0;
  if (m_nPending >= 0) pBuffer[nRaw++] = static_cast<char>(m_nPending);
  m_nPending = -1;
  nRaw += static_cast<int>(ReadText(pBuffer + nRaw, static_cast<UINT>(m_nCapacity - nRaw)));
  const char* pFirstCr = static_cast<const char*>(std::memchr(pBuffer, '\r', static_cast<size_t>(nRaw)));
  // Bytes before the first CR already stand in their place, so compacting starts there, and a
  // chunk without CR skips the loop.
  int nOut = pFirstCr ? static_cast<int>(pFirstCr - pBuffer) : nRaw;
  for (int i = nOut; i < nRaw; ++i) {
    // Dropping the CR and keeping the LF turns "A\r\nB" into "A\nB", so the pair counts as one
    // line. A lone CR stays and counts as a line end itself.
    if (pBuffer[i] == '\r' && i + 1 < nRaw && pBuffer[i + 1] == '\n') continue;
    pBuffer[nOut++] = pBuffer[i];
  }
  // A CR at the chunk's end can't show whether an LF follows, so one more byte is read. An LF
  // replaces the CR; another byte waits in m_nPending and opens the next chunk.
  if (nOut > 0 && pBuffer[nOut - 1] == '\r') {
    char cNext = 0;
    if (ReadText(&cNext, 1) == 1) {
      if (cNext == '\n')
        pBuffer[nOut - 1] = '\n';
      else
        m_nPending = static_cast<unsigned char>(cNext);
    }
  }
  if (m_pTable) {
    for (int i = 0; i < nOut; ++i) pBuffer[i] = static_cast<char>(m_pTable[static_cast<unsigned char>(pBuffer[i])]);
  }
  m_nCount = nOut;
  m_nPosition = 0;
  return nOut > 0;
}

// Cuts the request at m_nTextEnd: with the text ending at 1000 and the file at 990, a request for
// 256 bytes reads 10. A position that can't be read counts as the end.
UINT CBlockFileReader::ReadText(void* pBuffer, UINT nCount) {
  ULONGLONG nAt = 0;
  try {
    nAt = m_pFile->GetPosition();
  } catch (CFileException* e) {
    e->Delete();
    return 0;
  }
  if (nAt >= m_nTextEnd) return 0;
  return ReadSome(m_pFile, pBuffer, static_cast<UINT>(std::min<ULONGLONG>(nCount, m_nTextEnd - nAt)));
}

// The read methods call this before touching m_pRead[m_nPosition]; a true result means that index
// is valid, if need be after a refill that reset it to 0.
bool CBlockFileReader::HasByte() {
  return m_nPosition < m_nCount || Refill();
}

BOOL CBlockFileReader::ReadUntil(CString& out, char cDelimiter, int nMax) {
  const int nLimit = MaxLength(nMax);
  m_nTextLine = m_nLine;
  int n = 0;
  bool bEnded = false;
  while (n < nLimit && HasByte()) {
    const char c = m_pRead[m_nPosition++];
    if (IsLineEnd(c) || c == cDelimiter) {
      TakeLineEnd(c);
      bEnded = true;
      break;
    }
    m_pResult[n++] = c;
  }
  // Only the full capacity counts as overlong. Stopping at a smaller nMax is a normal end, and the
  // next call goes on with the following byte.
  m_bOverlong = n == m_nCapacity;
  m_bDelimited = bEnded;
  out = Result(n);
  // An empty field closed by a delimiter still returns TRUE, so "A,,B" read with ',' gives "A", ""
  // and "B" before the FALSE.
  return n > 0 || bEnded || HasByte();
}

BOOL CBlockFileReader::ReadThrough(CString& out, char cDelimiter, int nMax) {
  const int nLimit = MaxLength(nMax);
  m_nTextLine = m_nLine;
  int n = 0;
  while (n < nLimit && HasByte()) {
    const char c = m_pRead[m_nPosition++];
    TakeLineEnd(c);
    m_pResult[n++] = c;
    if (c == cDelimiter) break;
  }
  m_bOverlong = n == m_nCapacity;
  out = Result(n);
  return n > 0 || HasByte();
}

BOOL CBlockFileReader::ReadToLetter(CString& out, int nMax) {
  const int nLimit = MaxLength(nMax);
  m_nTextLine = m_nLine;
  int n = 0;
  while (HasByte()) {
    const char c = m_pRead[m_nPosition];
    if (IsAsciiLetter(c)) break;
    if (IsLineEnd(c)) {
      TakeLineEnd(c);
      ++m_nPosition;
      continue;
    }
    m_pResult[n++] = c;
    if (n == nLimit) break;
    ++m_nPosition;
  }
  m_bOverlong = n == m_nCapacity;
  out = Result(n);
  return n > 0 || HasByte();
}

BOOL CBlockFileReader::ReadBlock(CString& out, char cDelimiter, BOOL bKeepLineEnds) {
  // The character that ends the block. It starts as the caller's delimiter and turns into '%' when
  // the first non-blank byte is one: with '*', "G01*%AB*CD*%" gives "G01*" and then "%AB*CD*%".
  char cCurrent = cDelimiter;
  bool bAtStart = true;
  m_bOverlong = false;
  m_nTextLine = m_nLine;
  char* pOut = m_pResult.get();
  int n = 0;
  while (HasByte()) {
    const char* p = m_pRead.get() + m_nPosition;
    const char* const pEnd = m_pRead.get() + m_nCount;
    while (p < pEnd) {
      char c = *p++;
      // Ordinary bytes inside a block take the short way.
      if (!bAtStart && c > '\r' && c != cCurrent) {
        pOut[n++] = c;
        if (n == m_nCapacity) break;
        continue;
      }
      if (c == 0) continue;
      if (IsLineEnd(c)) {
        TakeLineEnd(c);
        // Dropped line ends are still counted, by the call above. When they are kept, one directly
        // followed by LF in the buffer is dropped too, so the later one stands for the delimiter.
        if (!bKeepLineEnds || (p < pEnd && *p == '\n')) continue;
        c = cDelimiter;
      }
      // Moves the block's line past the line ends skipped before its first copied byte.
      if (n == 0) m_nTextLine = m_nLine;
      pOut[n++] = c;
      if (c == cCurrent) {
        m_nPosition = static_cast<int>(p - m_pRead.get());
        out = Result(n);
        return TRUE;
      }
      if (bAtStart && c != ' ' && c != '\t') {
        bAtStart = false;
        if (c == '%') cCurrent = '%';
      }
      if (n == m_nCapacity) break;
    }
    m_nPosition = static_cast<int>(p - m_pRead.get());
    if (n == m_nCapacity) {
      m_bOverlong = true;
      out.Empty();
      return FALSE;
    }
  }
  out = Result(n);
  return n > 0 || HasByte();
}

BOOL CBlockFileReader::AtFileEnd() {
  // A byte read ahead by Refill already proves that the text goes on, so the file isn't touched.
  if (m_nPending >= 0) return FALSE;
  char c = 0;
  return ReadText(&c, 1) == 1 ? FALSE : TRUE;
}

// The first byte printable in exactly one character set decides: 0x41 means ASCII, as the EBCDIC
// table has no entry for it, and 0xC1 means EBCDIC 'A'. 0x40, '@' in one and a blank in the other,
// decides nothing. If no byte decides, the end of the file gives ASCII. The file stays where the
// last chunk ended.
int CBlockFileReader::DetectCharset(CFile* pFile) {
  const auto ebcdic = BuildTable(kEbcdic);
  const auto eia = BuildTable(kEia);
  unsigned char chunk[kDetectChunk];
  for (bool bFirst = true;; bFirst = false) {
    const UINT nRead = ReadSome(pFile, chunk, kDetectChunk);
    if (nRead == 0) return kAscii;
    // A UTF-8 text says what it is.
    if (bFirst && nRead >= kByteOrderMarkSize && std::memcmp(chunk, kByteOrderMark, kByteOrderMarkSize) == 0)
      return kAscii;
    for (UINT i = 0; i < nRead; ++i) {
      const bool bAscii = IsPrintable(chunk[i]);
      const bool bEbcdic = IsPrintable(ebcdic[chunk[i]]);
      const bool bEia = IsPrintable(eia[chunk[i]]);
      if (bAscii && !bEbcdic && !bEia) return kAscii;
      if (!bAscii && bEbcdic && !bEia) return kEbcdic;
      if (!bAscii && !bEbcdic && bEia) return kEia;
    }
  }
}
