// CTextLineFile: numbered lines of a text file, one of them pushed back at a time.
#include "framework/TextLineFile.h"

namespace {

BOOL IsBlankAfterLeadingSpace(const char* p, int nLength) {
  for (int i = 0; i < nLength; ++i) {
    if (p[i] != ' ' && p[i] != '\t' && p[i] != '\r' && p[i] != '\n' && p[i] != '\v' && p[i] != '\f') return FALSE;
  }
  return TRUE;
}

}  // namespace

CTextLineFile::CTextLineFile() : m_lineBuffer(kBufferSize) {}

CTextLineFile::~CTextLineFile() = default;

BOOL CTextLineFile::Open(const CString& sPath) {
  if (!m_source.Open(sPath)) return FALSE;
  Rewind();
  return TRUE;
}

void CTextLineFile::Close() {
  m_source.Close();
}

void CTextLineFile::PushBackLine(const CString& sLine) {
  m_sPushBack = sLine;
  m_bHasPushBack = TRUE;
}

void CTextLineFile::Rewind() {
  m_source.Rewind();
  m_nLineNumber = 0;
  m_bLineTooLong = FALSE;
  m_bHasPushBack = FALSE;
  m_sPushBack.Empty();
}

BOOL CTextLineFile::EndOfFileLine(int nLength, CString& sLine) {
  if (IsBlankAfterLeadingSpace(m_lineBuffer.data(), nLength)) return FALSE;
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
  switch (m_source.ReadLine(m_lineBuffer.data(), kBufferSize - 1, nLength)) {
    case CLineSource::LINE_ENDED:
      ++m_nLineNumber;
      sLine.SetString(m_lineBuffer.data(), nLength);
      return TRUE;
    case CLineSource::LAST_LINE: return EndOfFileLine(nLength, sLine);
    case CLineSource::LINE_TOO_LONG:
      m_bLineTooLong = TRUE;
      ++m_nLineNumber;
      return FALSE;
    case CLineSource::END_OF_FILE: break;
  }
  return FALSE;
}
