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

CTextLineFile::CTextLineFile() = default;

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

BOOL CTextLineFile::EndOfFileLine(CString& sLine) {
  if (IsBlankAfterLeadingSpace(m_sRead.GetString(), m_sRead.GetLength())) return FALSE;
  // A last line without a line end has no number that a message could name.
  m_nLineNumber = -1;
  sLine = m_sRead;
  return TRUE;
}

BOOL CTextLineFile::ReadLine(CString& sLine) {
  if (m_bHasPushBack) {
    m_bHasPushBack = FALSE;
    sLine = m_sPushBack;
    return TRUE;
  }
  if (m_bLineTooLong) return FALSE;
  // The line is read into storage kept from line to line, then copied: a caller that keeps the
  // line gets storage of its own size, not that of the longest line read so far.
  switch (m_source.ReadLine(m_sRead, kBufferSize - 1)) {
    case CLineSource::LINE_ENDED:
      ++m_nLineNumber;
      sLine = m_sRead;
      return TRUE;
    case CLineSource::LAST_LINE: return EndOfFileLine(sLine);
    case CLineSource::LINE_TOO_LONG:
      m_bLineTooLong = TRUE;
      ++m_nLineNumber;
      return FALSE;
    case CLineSource::END_OF_FILE: break;
  }
  return FALSE;
}
