// The compress-format decoder: header check, code groups, the string table and the decoded runs.
#include "CompressedFileReader.h"

#include <corekit/RegularFile.h>

#include <algorithm>
#include <cstring>

namespace {

// Decodes LZW data behind a stream buffer. An Open method chooses the byte source and Prepare
// checks the header and sets up the tables; after that underflow calls DecodeStep until a run of
// output is ready. DecodeStep takes codes from ReadCode, which fetches them in groups through
// ReadInput. The current code width, the next free table entry and the previous code link one step
// to the next, so codes must be taken strictly in order.
constexpr uint8_t kMagic0 = 0x1F;
constexpr uint8_t kMagic1 = 0x9D;
constexpr uint8_t kWidthMask = 0x1F;
constexpr uint8_t kBlockModeFlag = 0x80;
constexpr int kFirstWidth = 9;
constexpr int kWidestCode = 16;
constexpr int kClearCode = 256;
constexpr size_t kFirstStack = 512;
// Decoded bytes handed out at a time (a code's string may add up to its table's length more).
constexpr size_t kOutputRun = 65536;
// File bytes read at once, so that a group of codes costs no read of its own.
constexpr size_t kReadAhead = 65536;

}  // namespace

CompressedFileReader::CompressedFileReader() = default;

CompressedFileReader::~CompressedFileReader() = default;

// Makes the object reusable. m_bAtEnd stays true until Prepare succeeds, so reading after a failed
// open gives end of file.
void CompressedFileReader::Forget() {
  m_pFile.reset();
  m_pSource = nullptr;
  m_readAhead.clear();
  m_pBytes = nullptr;
  m_nBytes = m_nBytePos = 0;
  m_error = kNone;
  m_bAtEnd = true;
  setg(nullptr, nullptr, nullptr);
}

bool CompressedFileReader::Open(const char* pszPath) {
  Forget();
  if (pszPath == nullptr) return false;
  m_pFile = std::make_unique<CRegularFileStream>(pszPath);
  // A file that does not open leaves the error at kNone, while a bad header sets kNotCompressed.
  if (!*m_pFile) return false;
  m_pSource = m_pFile->rdbuf();
  return Prepare();
}

bool CompressedFileReader::OpenStream(std::streambuf* pSource) {
  Forget();
  m_pSource = pSource;
  return pSource != nullptr && Prepare();
}

bool CompressedFileReader::OpenBytes(const void* pData, size_t nSize) {
  Forget();
  m_pBytes = static_cast<const uint8_t*>(pData);
  m_nBytes = pData != nullptr ? nSize : 0;
  return Prepare();
}

// Serves memory and streams alike; with no m_pSource there is no refill. Fewer bytes than asked
// for means the input ran out.
size_t CompressedFileReader::ReadInput(uint8_t* pOut, size_t nCount) {
  if (m_pSource != nullptr && m_nBytePos + nCount > m_nBytes) {
    // Keeps the unread tail and reads the next block behind it.
    m_readAhead.erase(m_readAhead.begin(), m_readAhead.begin() + static_cast<std::ptrdiff_t>(m_nBytePos));
    const size_t nKept = m_readAhead.size();
    m_readAhead.resize(nKept + kReadAhead);
    const std::streamsize nRead =
        m_pSource->sgetn(reinterpret_cast<char*>(m_readAhead.data() + nKept), static_cast<std::streamsize>(kReadAhead));
    m_readAhead.resize(nKept + static_cast<size_t>(std::max<std::streamsize>(nRead, 0)));
    m_pBytes = m_readAhead.data();
    m_nBytes = m_readAhead.size();
    m_nBytePos = 0;
  }
  const size_t n = std::min(nCount, m_nBytes - m_nBytePos);
  if (n > 0) std::memcpy(pOut, m_pBytes + m_nBytePos, n);
  m_nBytePos += n;
  return n;
}

bool CompressedFileReader::Prepare() {
  uint8_t header[3] = {};
  m_nBytesConsumed = ReadInput(header, sizeof header);
  m_bAtEnd = true;
  // A third byte of 0x90 gives 0x10, thus 16 bits, and has the block mode flag set.
  m_nMaxBits = header[2] & kWidthMask;
  m_bBlockMode = (header[2] & kBlockModeFlag) != 0;
  // The limit of 16 also lets codes fit the 16-bit prefix table and a group fit m_group.
  if (m_nBytesConsumed < sizeof header || header[0] != kMagic0 || header[1] != kMagic1 || m_nMaxBits < kFirstWidth ||
      m_nMaxBits > kWidestCode) {
    m_error = kNotCompressed;
    return false;
  }
  m_nMaxMaxCode = 1 << m_nMaxBits;
  m_prefix.assign(static_cast<size_t>(m_nMaxMaxCode), 0);
  m_suffix.assign(static_cast<size_t>(m_nMaxMaxCode), 0);
  for (int c = 0; c < 256; ++c) m_suffix[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
  m_stack.assign(kFirstStack, 0);
  m_out.clear();
  m_out.reserve(kOutputRun);
  m_nGroupBits = 0;
  m_nGroupWidth = 0;
  m_nBitPos = 0;
  m_bAtEnd = false;
  Restart();
  return true;
}

// The tables need no clearing, because entries from m_nFreeCode up are refused until they are
// written again. In block mode 256 is reserved for the clear code, so new entries start at 257.
void CompressedFileReader::Restart() {
  m_nBits = kFirstWidth;
  m_nMaxCode = (1 << m_nBits) - 1;
  m_nFreeCode = m_bBlockMode ? kClearCode + 1 : kClearCode;
  m_bRestart = true;
}

bool CompressedFileReader::ReadCode(int& nCode) {
  // A group is read with one width; after a width change the rest of the old group is skipped,
  // as the writer pads it.
  if (m_nGroupWidth != m_nBits) m_nGroupBits = m_nBitPos = 0;
  // A group is as many bytes as a code has bits, which is eight codes: 9 bytes hold 72 bits. A
  // short last group still yields its whole codes; 4 bytes give three codes of 9 bits.
  if (m_nBitPos + m_nBits > m_nGroupBits) {
    const size_t n = ReadInput(m_group, static_cast<size_t>(m_nBits));
    m_nBytesConsumed += n;
    m_nGroupBits = static_cast<int>(n) * 8;
    m_nGroupWidth = m_nBits;
    m_nBitPos = 0;
    if (m_nGroupBits < m_nBits) return false;
  }
  const int nByte = m_nBitPos >> 3;
  const int nShift = m_nBitPos & 7;
  // Codes are packed from the low bit up. A shift of at most 7 plus 16 bits is 23, so three bytes
  // cover any code.
  uint32_t nValue = m_group[nByte];
  if (nByte + 1 < 16) nValue |= static_cast<uint32_t>(m_group[nByte + 1]) << 8;
  if (nByte + 2 < 16) nValue |= static_cast<uint32_t>(m_group[nByte + 2]) << 16;
  nCode = static_cast<int>((nValue >> nShift) & ((1u << m_nBits) - 1));
  m_nBitPos += m_nBits;
  return true;
}

void CompressedFileReader::Push(uint8_t c) {
  m_stack.push_back(c);
}

bool CompressedFileReader::DecodeStep() {
  if (m_bAtEnd) return false;
  // Widened before the read, since the writer switches once the table outgrows the width: when the
  // free code reaches 512, codes become 10 bits wide.
  if (m_nFreeCode > m_nMaxCode && m_nBits < m_nMaxBits) {
    ++m_nBits;
    m_nMaxCode = m_nBits == m_nMaxBits ? m_nMaxMaxCode : (1 << m_nBits) - 1;
  }
  int nCode = 0;
  if (!ReadCode(nCode)) {
    m_bAtEnd = true;
    return false;
  }
  if (m_bRestart) {
    // The first code after a restart must be a plain byte, as there is no earlier string or table
    // entry to build on.
    if (nCode >= kClearCode) {
      m_error = kCorrupt;
      m_bAtEnd = true;
      return false;
    }
    m_bRestart = false;
    m_nPrevCode = nCode;
    m_nLastByte = static_cast<uint8_t>(nCode);
    m_out.push_back(static_cast<char>(m_nLastByte));
    return true;
  }
  if (nCode == kClearCode && m_bBlockMode) {
    // The rest of the group is dropped here because the width may be 9 both before and after, and
    // ReadCode would then see no change.
    m_nGroupBits = m_nBitPos = 0;
    Restart();
    return true;
  }
  const int nIncoming = nCode;
  m_stack.clear();
  if (nCode >= m_nFreeCode) {
    if (nCode > m_nFreeCode) {
      m_error = kCorrupt;
      m_bAtEnd = true;
      return false;
    }
    // The code equal to the free one is just being defined: it stands for the previous string plus
    // that string's first byte. After ab it means aba. The byte is pushed first because the stack
    // is written out in reverse.
    Push(m_nLastByte);
    nCode = m_nPrevCode;
  }
  // The chain runs from the last byte to the first. It ends because each entry's prefix is a lower
  // code.
  while (nCode >= 256) {
    Push(m_suffix[static_cast<size_t>(nCode)]);
    nCode = m_prefix[static_cast<size_t>(nCode)];
  }
  m_nLastByte = static_cast<uint8_t>(nCode);
  m_out.push_back(static_cast<char>(m_nLastByte));
  m_out.insert(m_out.end(), m_stack.rbegin(), m_stack.rend());
  // A full table stays as it is until a clear code arrives.
  if (m_nFreeCode < m_nMaxMaxCode) {
    m_prefix[static_cast<size_t>(m_nFreeCode)] = static_cast<uint16_t>(m_nPrevCode);
    m_suffix[static_cast<size_t>(m_nFreeCode)] = m_nLastByte;
    ++m_nFreeCode;
  }
  m_nPrevCode = nIncoming;
  return true;
}

CompressedFileReader::int_type CompressedFileReader::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  m_out.clear();
  // A clear code adds no bytes but lets the loop go on. Bytes decoded before a corrupt code are
  // still handed out, and the next call reports the end.
  while (m_out.size() < kOutputRun && DecodeStep()) {
  }
  if (m_out.empty()) return traits_type::eof();
  setg(m_out.data(), m_out.data(), m_out.data() + m_out.size());
  return traits_type::to_int_type(*gptr());
}
