// CTextLineFile: lines of a text file through a fixed read block and a fixed line buffer.
#include "framework/TextLineFile.h"

namespace {

BOOL IsBlankAfterLeadingSpace(const char* p, int nLength) {
  for (int i = 0; i < nLength; ++i) {
    if (p[i] != ' ' && p[i] != '\t' && p[i] != '\r' && p[i] != '\n' && p[i] != '\v' && p[i] != '\f') return FALSE;
  }
  return TRUE;
}

}  // namespace

CTextLineFile::CTextLineFile() : m_readBuffer(kBufferSize), m_lineBuffer(kBufferSize) {}

CTextLineFile::~CTextLineFile() {
  Close();
}

BOOL CTextLineFile::Open(const CString& sPath) {
  Close();
  m_pFile = std::fopen(sPath, "rb");
  if (m_pFile == nullptr) return FALSE;
  if (std::fseek(m_pFile, 0, SEEK_END) == 0) m_nLength = std::ftell(m_pFile);
  if (m_nLength < 0) m_nLength = 0;
  Rewind();
  return TRUE;
}

void CTextLineFile::Close() {
  if (m_pFile != nullptr) std::fclose(m_pFile);
  m_pFile = nullptr;
  m_nLength = 0;
}

LONGLONG CTextLineFile::GetLength() const {
  return m_nLength;
}

void CTextLineFile::PushBackLine(const CString& sLine) {
  m_sPushBack = sLine;
  m_bHasPushBack = TRUE;
}

void CTextLineFile::Rewind() {
  if (m_pFile != nullptr) std::fseek(m_pFile, 0, SEEK_SET);
  m_nBytesInBuffer = 0;
  m_nReadPos = 0;
  m_nLineNumber = 0;
  m_bSkipLf = FALSE;
  m_bLineTooLong = FALSE;
  m_bHasPushBack = FALSE;
  m_sPushBack.Empty();
}

BOOL CTextLineFile::FillBuffer() {
  m_nReadPos = 0;
  m_nBytesInBuffer = 0;
  if (m_pFile == nullptr) return FALSE;
  m_nBytesInBuffer = static_cast<int>(std::fread(m_readBuffer.data(), 1, m_readBuffer.size(), m_pFile));
  return m_nBytesInBuffer > 0;
}

BOOL CTextLineFile::EndOfFileLine(int nLength, CString& sLine) {
  if (nLength == 0 || IsBlankAfterLeadingSpace(m_lineBuffer.data(), nLength)) return FALSE;
  // A last line without a line end has no number that a message could name.
  m_nLineNumber = -1;
  sLine.SetString(m_lineBuffer.data(), nLength);
  return TRUE;
}

BOOL CTextLineFile::ReadLine(CString& sLine) {
  if (m_bHasPushBack) {
    m_bHasPushBack = FALSE;
    sLine = m_sPushBack;
    return TRUE;
  }
  if (m_bLineTooLong) return FALSE;
  int nLength = 0;
  for (;;) {
    if (m_nReadPos >= m_nBytesInBuffer && !FillBuffer()) return EndOfFileLine(nLength, sLine);
    const char c = m_readBuffer[static_cast<size_t>(m_nReadPos++)];
    const BOOL bSkipLf = m_bSkipLf;
    m_bSkipLf = FALSE;
    if (c == '\n' && bSkipLf) continue;
    if (c == '\n' || c == '\r') {
      m_bSkipLf = c == '\r';
      break;
    }
    if (c == '\0') continue;
    if (nLength == kBufferSize - 1) {
      // No line of the formats comes near this; reading on would copy past the buffer.
      m_bLineTooLong = TRUE;
      ++m_nLineNumber;
      return FALSE;
    }
    m_lineBuffer[static_cast<size_t>(nLength++)] = c;
  }
  ++m_nLineNumber;
  sLine.SetString(m_lineBuffer.data(), nLength);
  return TRUE;
}
