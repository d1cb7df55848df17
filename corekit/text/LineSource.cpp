// CLineSource: line ends across blocks, without per-character allocation, from a file or a stream.
#include <corekit/LineSource.h>
#include <corekit/RegularFile.h>

#include <algorithm>
#include <cstring>

namespace {

/// The first byte from p on that ends a line or is dropped (LF, CR or NUL): the block ends with
/// a NUL of its own, so one library search for any of them stops at the block's end at the latest.
const char* FindSpecial(const char* p) {
  return p + std::strcspn(p, "\r\n");
}

/// Where the text of a stream ends from nStart on (TextEndBeforeDosMark); -1, all of it, for a
/// stream that cannot seek. The stream is left where it stood.
LONGLONG StreamTextEnd(std::istream& in, std::streampos nStart) {
  if (nStart == std::streampos(-1) || !in.seekg(0, std::ios_base::end)) {
    in.clear();
    return -1;
  }
  const LONGLONG nLength = static_cast<LONGLONG>(in.tellg() - nStart);
  const LONGLONG nEnd = TextEndBeforeDosMark(nLength, [&in, nStart](LONGLONG nOffset, char* pBuffer, size_t nCount) {
    in.clear();
    if (!in.seekg(nStart + static_cast<std::streamoff>(nOffset))) return size_t{0};
    in.read(pBuffer, static_cast<std::streamsize>(nCount));
    return static_cast<size_t>(in.gcount());
  });
  in.clear();
  in.seekg(nStart);
  return nEnd;
}

}  // namespace

CLineSource::CLineSource() = default;

CLineSource::~CLineSource() {
  Close();
}

BOOL CLineSource::Open(const CString& sPath) {
  Close();
  m_pFile = OpenRegularFile(sPath, m_bNotRegular);
  if (m_pFile == nullptr) return FALSE;
  if (std::fseek(m_pFile, 0, SEEK_END) == 0) m_nLength = std::max<LONGLONG>(std::ftell(m_pFile), 0);
  m_nTextEnd = TextEndBeforeDosMark(m_nLength, [this](LONGLONG nOffset, char* pBuffer, size_t nCount) -> size_t {
    if (std::fseek(m_pFile, static_cast<long>(nOffset), SEEK_SET) != 0) return 0;
    return std::fread(pBuffer, 1, nCount, m_pFile);
  });
  // A small file gets a block of its own size: many small files are read one after another.
  const LONGLONG nBlock = m_nLength > 0 && m_nLength < kBlockSize ? m_nLength : kBlockSize;
  // One byte more for the NUL that ends the bytes read.
  if (static_cast<LONGLONG>(m_block.size()) < nBlock + 1) m_block.resize(static_cast<size_t>(nBlock) + 1);
  Rewind();
  return TRUE;
}

void CLineSource::Attach(std::istream& in) {
  Close();
  m_pStream = &in;
  m_nStreamStart = in.tellg();
  m_nTextEnd = StreamTextEnd(in, m_nStreamStart);
  // A stream is read a small block at a time: most are short texts held in memory.
  constexpr size_t kStreamBlock = 65536;
  if (m_block.size() < kStreamBlock + 1) m_block.resize(kStreamBlock + 1);
  Rewind();
}

void CLineSource::Close() {
  if (m_pFile != nullptr) std::fclose(m_pFile);
  m_pFile = nullptr;
  m_bNotRegular = FALSE;
  m_pStream = nullptr;
  m_nLength = 0;
  m_nTextEnd = -1;
}

void CLineSource::Rewind() {
  if (m_pFile != nullptr) std::fseek(m_pFile, 0, SEEK_SET);
  if (m_pStream != nullptr && m_nStreamStart != std::streampos(-1)) {
    m_pStream->clear();
    m_pStream->seekg(m_nStreamStart);
  }
  m_nBytesInBlock = 0;
  m_nReadPos = 0;
  m_nBlockStart = 0;
  m_nBytesRead = 0;
  m_nLineStart = 0;
  m_bSkipLf = FALSE;
}

void CLineSource::StartLine() {
  // The LF of a CR LF split over two blocks belongs to the line before.
  if (m_bSkipLf && (m_nReadPos < m_nBytesInBlock || FillBlock()) && m_block[static_cast<size_t>(m_nReadPos)] == '\n')
    ++m_nReadPos;
  m_bSkipLf = FALSE;
  m_nLineStart = m_nBlockStart + m_nReadPos;
  if (m_nLineStart == 0) SkipByteOrderMark();
}

void CLineSource::SkipByteOrderMark() {
  // The UTF-8 byte order mark a text may begin with is no character of its first line.
  if (m_nBytesInBlock == 0 && !FillBlock()) return;
  if (m_nReadPos == 0 && m_nBytesInBlock >= 3 && std::memcmp(m_block.data(), "\xEF\xBB\xBF", 3) == 0) m_nReadPos = 3;
}

size_t CLineSource::ReadBytes(char* pBuffer, size_t nMax) {
  // The bytes after the end of the text (a DOS end-of-file mark and what follows it) are not read.
  if (m_nTextEnd >= 0)
    nMax = static_cast<size_t>(std::min<LONGLONG>(static_cast<LONGLONG>(nMax), m_nTextEnd - m_nBytesRead));
  size_t nRead = 0;
  if (m_pFile != nullptr) {
    nRead = std::fread(pBuffer, 1, nMax, m_pFile);
  } else if (m_pStream != nullptr) {
    m_pStream->read(pBuffer, static_cast<std::streamsize>(nMax));
    nRead = static_cast<size_t>(m_pStream->gcount());
  }
  m_nBytesRead += static_cast<LONGLONG>(nRead);
  return nRead;
}

BOOL CLineSource::FillBlock() {
  // Nothing was opened (or the open was refused): there is no block to fill.
  if (m_block.empty()) return FALSE;
  m_nBlockStart += m_nBytesInBlock;
  m_nReadPos = 0;
  m_nBytesInBlock = static_cast<int>(ReadBytes(m_block.data(), m_block.size() - 1));
  m_block[static_cast<size_t>(m_nBytesInBlock)] = '\0';
  return m_nBytesInBlock > 0;
}

template <class APPEND>
CLineSource::READ_RESULT CLineSource::ReadRuns(int nMax, int& nLength, APPEND append) {
  nLength = 0;
  for (;;) {
    if (m_nReadPos >= m_nBytesInBlock && !FillBlock()) return nLength > 0 ? LAST_LINE : END_OF_FILE;
    // The plain characters up to the next line end or NUL are handed on as one run.
    const char* pStart = m_block.data() + m_nReadPos;
    const char* p = FindSpecial(pStart);
    const int nRun = static_cast<int>(p - pStart);
    if (nRun > 0) {
      m_bSkipLf = FALSE;
      // Handing on more would write past the caller's bound; no line of the formats comes near it.
      if (nRun > nMax - nLength) {
        m_nReadPos += nMax - nLength + 1;
        return LINE_TOO_LONG;
      }
      append(pStart, nRun);
      nLength += nRun;
      m_nReadPos += nRun;
      continue;
    }
    const char c = m_block[static_cast<size_t>(m_nReadPos++)];
    const BOOL bSkipLf = m_bSkipLf;
    m_bSkipLf = FALSE;
    if (c == '\n' && bSkipLf) continue;
    if (c == '\n' || c == '\r') {
      m_bSkipLf = c == '\r';
      return LINE_ENDED;
    }
  }
}

CLineSource::READ_RESULT CLineSource::ReadLine(char* pLine, int nMax, int& nLength) {
  StartLine();
  char* pNext = pLine;
  return ReadRuns(nMax, nLength, [&pNext](const char* pRun, int nRun) {
    std::memcpy(pNext, pRun, static_cast<size_t>(nRun));
    pNext += nRun;
  });
}

CLineSource::READ_RESULT CLineSource::ReadLine(CString& sLine, int nMax) {
  StartLine();
  sLine.Empty();
  int nLength = 0;
  return ReadRuns(nMax, nLength, [&sLine](const char* pRun, int nRun) { sLine.Append(pRun, nRun); });
}

CLineSource::READ_RESULT CLineSource::ReadLine(std::string_view& sLine, int nMax) {
  StartLine();
  // Most lines lie whole in the block and end there: they are handed on where they are.
  if (m_nReadPos < m_nBytesInBlock) {
    const char* pStart = m_block.data() + m_nReadPos;
    const char* p = FindSpecial(pStart);
    const int nRun = static_cast<int>(p - pStart);
    if (*p != '\0' && nRun <= nMax) {
      m_bSkipLf = *p == '\r';
      m_nReadPos += nRun + 1;
      sLine = std::string_view(pStart, static_cast<size_t>(nRun));
      return LINE_ENDED;
    }
  }
  m_sJoined.clear();
  int nLength = 0;
  const READ_RESULT result = ReadRuns(
      nMax, nLength, [this](const char* pRun, int nRun) { m_sJoined.append(pRun, static_cast<size_t>(nRun)); });
  sLine = m_sJoined;
  return result;
}
