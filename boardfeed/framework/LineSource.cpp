// CLineSource: line ends across blocks, without per-character allocation.
#include "framework/LineSource.h"

#include <algorithm>

CLineSource::CLineSource() : m_block(kBlockSize) {}

CLineSource::~CLineSource() {
  Close();
}

BOOL CLineSource::Open(const CString& sPath) {
  Close();
  m_pFile = std::fopen(sPath, "rb");
  if (m_pFile == nullptr) return FALSE;
  if (std::fseek(m_pFile, 0, SEEK_END) == 0) m_nLength = std::max<LONGLONG>(std::ftell(m_pFile), 0);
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
  m_nBytesInBlock = static_cast<int>(std::fread(m_block.data(), 1, m_block.size(), m_pFile));
  return m_nBytesInBlock > 0;
}

CLineSource::READ_RESULT CLineSource::ReadLine(char* pLine, int nMax, int& nLength) {
  nLength = 0;
  for (;;) {
    if (m_nReadPos >= m_nBytesInBlock && !FillBlock()) return nLength > 0 ? LAST_LINE : END_OF_FILE;
    const char c = m_block[static_cast<size_t>(m_nReadPos++)];
    const BOOL bSkipLf = m_bSkipLf;
    m_bSkipLf = FALSE;
    if (c == '\n' && bSkipLf) continue;
    if (c == '\n' || c == '\r') {
      m_bSkipLf = c == '\r';
      return LINE_ENDED;
    }
    if (c == '\0') continue;
    // Copying on would write past the caller's buffer; no line of the formats comes near it.
    if (nLength == nMax) return LINE_TOO_LONG;
    pLine[nLength++] = c;
  }
}
