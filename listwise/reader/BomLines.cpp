// The report lines of the BOM readers.
#include "reader/BomLines.h"

CBomLines::CBomLines(std::string text) : m_text(std::move(text)) {
  m_file.Attach(m_text, CString());
}

BOOL CBomLines::Open(const CString& sPath) {
  if (!m_file.Open(sPath)) return FALSE;
  while (ReadString(m_sLast)) {
  }
  if (m_file.IsLineTooLong()) return FALSE;
  m_file.Rewind();
  return TRUE;
}

BOOL CBomLines::ReadString(CString& sLine) {
  if (!m_file.ReadLine(sLine)) return FALSE;
  // Kept untouched for PushBackLast. Neither Rewind nor the end of the report resets it, so it
  // needs a successful read before a push back.
  m_sLast = sLine;
  return TRUE;
}
