// CTextLineFile: numbered lines of a text file, one of them pushed back at a time.
#include "framework/TextLineFile.h"

namespace {

// An empty line counts as blank too, since the loop then finds nothing to object to.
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
  // Without this, a reader opened again would keep the push-back, the counter and the too-long
  // mark of the file before.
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

// Decides whether the text after the last line end is a line: white space alone, or nothing, reads
// as the end of the file.
BOOL CTextLineFile::EndOfFileLine(std::string_view sLine) {
  if (IsBlankAfterLeadingSpace(sLine.data(), static_cast<int>(sLine.size()))) return FALSE;
  // A last line without a line end has no number that a message could name.
  m_nLineNumber = -1;
  return TRUE;
}

BOOL CTextLineFile::ReadLine(CString& sLine) {
  std::string_view sRead;
  if (!ReadLine(sRead)) return FALSE;
  sLine.SetString(sRead.data(), static_cast<int>(sRead.size()));
  return TRUE;
}

BOOL CTextLineFile::ReadLine(std::string_view& sLine) {
  if (m_bHasPushBack) {
    m_bHasPushBack = FALSE;
    // The view points into m_sPushBack, so that text must outlive the flag. The counter stays as
    // it is: a line read, pushed back and read again counts once.
    sLine = m_sPushBack.str();
    return TRUE;
  }
  // After a too-long line reading stays stopped until Rewind, so the rest of that line is not
  // taken for a new one.
  if (m_bLineTooLong) return FALSE;
  switch (m_source.ReadLine(sLine, kBufferSize - 1)) {
    case CLineSource::LINE_ENDED: ++m_nLineNumber; return TRUE;
    case CLineSource::LAST_LINE: return EndOfFileLine(sLine);
    case CLineSource::LINE_TOO_LONG:
      m_bLineTooLong = TRUE;
      ++m_nLineNumber;
      return FALSE;
    case CLineSource::END_OF_FILE: break;
  }
  return FALSE;
}
