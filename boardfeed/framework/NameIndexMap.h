// CNameIndexMap: a reader's own name space, names (exact) to indices.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <string>
#include <unordered_map>

class CNameIndexMap {
public:
  /// Stores the name's index; FALSE (old index kept) when the name has another one already.
  BOOL SetIndex(const CString& sName, int nIndex);
  /// The name's index, or -1.
  int Lookup(const CString& sName) const;
  int GetCount() const { return static_cast<int>(m_map.size()); }
  void RemoveAll() { m_map.clear(); }

private:
  std::unordered_map<std::string, int> m_map;
};
