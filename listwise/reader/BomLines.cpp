// The report lines of the BOM readers.
#include "reader/BomLines.h"

#include <filesystem>
#include <fstream>
#include <iterator>

BOOL CBomLines::Open(const CString& sPath) {
  std::error_code error;
  if (std::filesystem::is_directory(sPath.GetString(), error)) return FALSE;
  std::ifstream in(sPath.GetString(), std::ios::binary);
  if (!in) return FALSE;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return FALSE;
  m_text = std::move(text);
  m_nPos = 0;
  return TRUE;
}

BOOL CBomLines::ReadString(CString& sLine) {
  if (m_nPos >= m_text.size()) return FALSE;
  size_t nEnd = m_text.find('\n', m_nPos);
  const size_t nNext = nEnd == std::string::npos ? m_text.size() : nEnd + 1;
  if (nEnd == std::string::npos)
    nEnd = m_text.size();
  else if (nEnd > m_nPos && m_text[nEnd - 1] == '\r')
    --nEnd;
  sLine = CString(m_text.substr(m_nPos, nEnd - m_nPos));
  m_nPos = nNext;
  return TRUE;
}
