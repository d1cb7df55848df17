// CNameIndexMap: names to indices, first index kept.
#include "framework/NameIndexMap.h"

BOOL CNameIndexMap::SetIndex(const CString& sName, int nIndex) {
  return FindOrAdd(sName.str(), nIndex) == nIndex;
}

int CNameIndexMap::FindOrAdd(std::string_view sName, int nIndex) {
  // Ids count up from 0 and each new one is followed by one push, so m_indices stays as long as
  // the pool and an id below its size is a known name.
  const size_t nId = static_cast<size_t>(m_names.Intern(sName));
  if (nId < m_indices.size()) return m_indices[nId];
  m_indices.push_back(nIndex);
  return nIndex;
}

int CNameIndexMap::Find(std::string_view sName) const {
  const int nId = m_names.Find(sName);
  return nId < 0 ? -1 : m_indices[static_cast<size_t>(nId)];
}

void CNameIndexMap::RemoveAll() {
  m_names = CNamePool();
  m_indices.clear();
}
