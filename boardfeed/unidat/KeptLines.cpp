// CKeptLines: a file's lines read again from memory.
#include "unidat/KeptLines.h"

void CKeptLines::Reserve(LONGLONG nBytes) {
  if (nBytes > 0) m_text.reserve(static_cast<size_t>(nBytes));
}

void CKeptLines::Add(const CString& sLine, int nLineNumber) {
  m_text.append(sLine.str());
  m_text.push_back('\n');
  m_nLastNumber = nLineNumber;
}

void CKeptLines::Rewind() {
  m_nReadPos = 0;
  m_nLineNumber = 0;
  m_bHasPushBack = FALSE;
  m_sPushBack.Empty();
}

void CKeptLines::Release() {
  std::string().swap(m_text);
  m_nReadPos = 0;
}

BOOL CKeptLines::ReadLine(CString& sLine) {
  if (m_bHasPushBack) {
    m_bHasPushBack = FALSE;
    sLine = m_sPushBack;
    return TRUE;
  }
  if (m_nReadPos >= m_text.size()) {
    m_nLineNumber = m_nEndNumber;
    return FALSE;
  }
  const size_t nEnd = m_text.find('\n', m_nReadPos);
  sLine.SetString(m_text.data() + m_nReadPos, static_cast<int>(nEnd - m_nReadPos));
  m_nReadPos = nEnd + 1;
  // Lines are numbered one after another; the last one has the number the file gave it.
  m_nLineNumber = m_nReadPos < m_text.size() ? m_nLineNumber + 1 : m_nLastNumber;
  return TRUE;
}

void CKeptLines::PushBackLine(const CString& sLine) {
  m_sPushBack = sLine;
  m_bHasPushBack = TRUE;
}
