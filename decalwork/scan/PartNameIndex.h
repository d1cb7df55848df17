// The live components of a part list by name, so that looking up many names costs one pass over
// the list: the same answers as IPartManager::FindPart while the list does not change.
#pragma once

#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>

#include <string>
#include <unordered_map>

class CPartNameIndex {
public:
  explicit CPartNameIndex(IPartManager* pParts) {
    const int nCount = pParts != nullptr ? pParts->GetPartCount() : 0;
    m_index.reserve(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
      IPart* pPart = pParts->GetPart(i);
      if (pPart == nullptr || pPart->IsDeleted()) continue;
      CString sName;
      m_index.emplace(std::string(pPart->GetName(&sName)->GetString()), i);
    }
  }

  /// The position of the first live component of that name, or -1.
  int Find(const CString& sName) const {
    const auto it = m_index.find(std::string(sName.GetString()));
    return it != m_index.end() ? it->second : -1;
  }

private:
  std::unordered_map<std::string, int> m_index;
};
