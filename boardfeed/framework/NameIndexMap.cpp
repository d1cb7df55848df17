// CNameIndexMap: names to indices, first index kept.
#include "framework/NameIndexMap.h"

BOOL CNameIndexMap::SetIndex(const CString& sName, int nIndex) {
  const auto [it, bInserted] = m_map.try_emplace(sName.str(), nIndex);
  return bInserted || it->second == nIndex;
}

int CNameIndexMap::Lookup(const CString& sName) const {
  const auto it = m_map.find(sName.str());
  return it == m_map.end() ? -1 : it->second;
}
