// CNameIndexMap: a reader's own name space, names (exact) to indices.
#pragma once

#include "framework/NamePool.h"

#include <base/String.h>
#include <base/WinTypes.h>

#include <string_view>
#include <vector>

class CNameIndexMap {
public:
  /// Stores the name's index; FALSE (old index kept) when the name has another one already.
  BOOL SetIndex(const CString& sName, int nIndex);
  /// The name's index; when the name is new, nIndex stored and returned.
  int FindOrAdd(std::string_view sName, int nIndex);
  /// The name's index, or -1.
  int Lookup(const CString& sName) const { return Find(sName.str()); }
  int Find(std::string_view sName) const;
  int GetCount() const { return m_names.GetCount(); }
  /// Room for nNames names in all.
  void Reserve(size_t nNames) {
    m_names.Reserve(nNames);
    m_indices.reserve(nNames);
  }
  void RemoveAll();

private:
  // The names in one pooled store (a reader fills the map with a name per pin, and a string or
  // a node per name would cost an allocation each), their indices by pool id.
  CNamePool m_names;
  std::vector<int> m_indices;
};
