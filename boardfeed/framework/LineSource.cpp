// CLineSource: line ends across blocks, without per-character allocation.
#include "framework/LineSource.h"

#include <algorithm>
#include <cstring>

namespace {

/// The first byte from p on that ends a line or is dropped (LF, CR or NUL): the block ends with
/// a NUL of its own, so one library search for any of them stops at the block's end at the latest.
const char* FindSpecial(const char* p) {
  return p + std::strcspn(p, "\r\n");
}

}  // namespace

CLineSource::CLineSource() = default;

CLineSource::~CLineSource() {
  Close();
}

BOOL CLineSource::Open(const CString& sPath) {
  Close();
  m_pFile = std::fopen(sPath, "rb");
  if (m_pFile == nullptr) return FALSE;
  if (std::fseek(m_pFile, 0, SEEK_END) == 0) m_nLength = std::max<LONGLONG>(std::ftell(m_pFile), 0);
  // A small file gets a block of its own size: many small files are read one after another.
  const LONGLONG nBlock = m_nLength > 0 && m_nLength < kBlockSize ? m_nLength : kBlockSize;
  // One byte more for the NUL that ends the bytes read.
  if (static_cast<LONGLONG>(m_block.size()) < nBlock + 1) m_block.resize(static_cast<size_t>(nBlock) + 1);
  Rewind();
  return TRUE;
}

void CLineSource::Close() {
  if (m_pFile != nullptr) std::fclose(m_pFile);
  m_pFile = nullptr;
  m_nLength = 0;
}

void CLineSource::Rewind() {
  if (m_pFile != nullptr) std::fseek(m_pFile, 0, SEEK_SET);
  m_nBytesInBlock = 0;
  m_nReadPos = 0;
  m_bSkipLf = FALSE;
}

BOOL CLineSource::FillBlock() {
  m_nReadPos = 0;
  m_nBytesInBlock = 0;
  if (m_pFile == nullptr) return FALSE;
  m_nBytesInBlock = static_cast<int>(std::fread(m_block.data(), 1, m_block.size() - 1, m_pFile));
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
  char* pNext = pLine;
  return ReadRuns(nMax, nLength, [&pNext](const char* pRun, int nRun) {
    std::memcpy(pNext, pRun, static_cast<size_t>(nRun));
    pNext += nRun;
  });
}

CLineSource::READ_RESULT CLineSource::ReadLine(CString& sLine, int nMax) {
  sLine.Empty();
  int nLength = 0;
  return ReadRuns(nMax, nLength, [&sLine](const char* pRun, int nRun) { sLine.Append(pRun, nRun); });
}

CLineSource::READ_RESULT CLineSource::ReadLine(std::string_view& sLine, int nMax) {
  // Most lines lie whole in the block and end there: they are handed on where they are.
  while (m_nReadPos < m_nBytesInBlock) {
    const char* pStart = m_block.data() + m_nReadPos;
    const char* p = FindSpecial(pStart);
    const int nRun = static_cast<int>(p - pStart);
    if (*p == '\0' || nRun > nMax) break;
    if (nRun == 0 && *p == '\n' && m_bSkipLf) {
      m_bSkipLf = FALSE;
      ++m_nReadPos;
      continue;
    }
    m_bSkipLf = *p == '\r';
    m_nReadPos += nRun + 1;
    sLine = std::string_view(pStart, static_cast<size_t>(nRun));
    return LINE_ENDED;
  }
  m_sJoined.clear();
  int nLength = 0;
  const READ_RESULT result = ReadRuns(
      nMax, nLength, [this](const char* pRun, int nRun) { m_sJoined.append(pRun, static_cast<size_t>(nRun)); });
  sLine = m_sJoined;
  return result;
}
