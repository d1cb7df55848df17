// CTextLineFile: numbered lines of a text file, one of them pushed back at a time.
#include <base/LoadError.h>
#include <base/ResourceScope.h>
#include <corekit/TextLineFile.h>

#include "../res/CorekitResource.h"

namespace {

// Hands out the lines of a file or an attached stream with their numbers, and builds messages that
// name the file and line. The text comes from m_source; the class adds the count, one pushed-back
// line and two end states, a last line without a line end and a line that is too long. Open and
// Attach both finish with Rewind, which resets all of these.
BOOL IsBlankAfterLeadingSpace(const char* p, int nLength) {
  for (int i = 0; i < nLength; ++i) {
    if (p[i] != ' ' && p[i] != '\t' && p[i] != '\r' && p[i] != '\n' && p[i] != '\v' && p[i] != '\f') return FALSE;
  }
  return TRUE;
}

// One string of the library's table in the user's language.
CString CorekitText(unsigned int nId) {
  CResourceScope scope(CorekitResources());
  CString sText;
  sText.LoadString(nId);
  return sText;
}

}  // namespace

CTextLineFile::CTextLineFile() = default;

CTextLineFile::~CTextLineFile() = default;

BOOL CTextLineFile::Open(const CString& sPath) {
  m_sName = sPath;
  // A failed open forgets the file before too: nothing of it is asked about the new one.
  const BOOL bOpen = m_source.Open(sPath);
  Rewind();
  return bOpen;
}

void CTextLineFile::Attach(std::istream& in, const CString& sName) {
  m_sName = sName;
  m_source.Attach(in);
  Rewind();
}

CString CTextLineFile::AtLine(const CString& sText) const {
  return CLoadError::AtLine(m_sName, m_nLineNumber, sText);
}

CString CTextLineFile::TooLongText() {
  CString sText;
  sText.Format(CorekitText(IDS_COREKIT_LINE_TOO_LONG), kBufferSize);
  return sText;
}

CString CTextLineFile::NotRegularText() {
  return CorekitText(IDS_COREKIT_NOT_REGULAR);
}

CString CTextLineFile::NotRegularMessage(const CString& sName) {
  // Lines count from 1, so 0 goes with a message about the file as a whole.
  return CLoadError::AtLine(sName, 0, NotRegularText());
}

CString CTextLineFile::NoEndCodeText(const char* pszCode) {
  CString sText;
  sText.Format(CorekitText(IDS_COREKIT_NO_END_CODE), pszCode);
  return sText;
}

CString CTextLineFile::NoEndCodeMessage(const CString& sName, const char* pszCode) {
  return CLoadError::AtLine(sName, 0, NoEndCodeText(pszCode));
}

void CTextLineFile::Close() {
  m_source.Close();
}

// Holds one line; a second push before the next read replaces the first. The line number stays as
// it is.
void CTextLineFile::PushBackLine(const CString& sLine) {
  m_sPushBack = sLine;
  m_bHasPushBack = TRUE;
}

void CTextLineFile::Rewind() {
  m_source.Rewind();
  m_nLineNumber = 0;
  m_bUnendedLast = FALSE;
  m_bLineTooLong = FALSE;
  m_bHasPushBack = FALSE;
  m_sPushBack.Empty();
}

BOOL CTextLineFile::EndOfFileLine(std::string_view sLine) {
  // Blanks after the last line end are no line: "a", LF, "b" gives two lines, but "a", LF and two
  // spaces gives one.
  if (IsBlankAfterLeadingSpace(sLine.data(), static_cast<int>(sLine.size()))) return FALSE;
  // The CAD readers give a last line without a line end no number (GetLineNumber).
  ++m_nLineNumber;
  m_bUnendedLast = TRUE;
  return TRUE;
}

BOOL CTextLineFile::ReadLine(CString& sLine) {
  std::string_view sRead;
  if (!ReadLine(sRead)) return FALSE;
  sLine.SetString(sRead.data(), static_cast<int>(sRead.size()));
  return TRUE;
}

BOOL CTextLineFile::ReadLine(std::string_view& sLine) {
  // Served without counting, as the line got its number when it was first read, and even after a
  // line that was too long.
  if (m_bHasPushBack) {
    m_bHasPushBack = FALSE;
    sLine = m_sPushBack.str();
    return TRUE;
  }
  // Nothing more is taken from the source after such a line until Rewind clears the flag.
  if (m_bLineTooLong) return FALSE;
  switch (m_source.ReadLine(sLine, kBufferSize - 1)) {
    case CLineSource::LINE_ENDED: ++m_nLineNumber; return TRUE;
    case CLineSource::LAST_LINE: return EndOfFileLine(sLine);
    case CLineSource::LINE_TOO_LONG:
      m_bLineTooLong = TRUE;
      // The line is counted although it is not returned, so that AtLine names the line that was
      // too long.
      ++m_nLineNumber;
      return FALSE;
    case CLineSource::END_OF_FILE: break;
  }
  return FALSE;
}
