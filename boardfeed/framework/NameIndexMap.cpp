// CNameIndexMap: names to indices, first index kept.
#include "framework/NameIndexMap.h"

BOOL CNameIndexMap::SetIndex(const CString& sName, int nIndex) {
  const size_t nId = static_cast<size_t>(m_names.Intern(sName.str()));
  if (nId < m_indices.size()) return m_indices[nId] == nIndex;
  m_indices.push_back(nIndex);
  return TRUE;
}

int CNameIndexMap::Lookup(const CString& sName) const {
  const int nId = m_names.Find(sName.str());
  return nId < 0 ? -1 : m_indices[static_cast<size_t>(nId)];
}

void CNameIndexMap::RemoveAll() {
  m_names = CNamePool();
  m_indices.clear();
}
