// CNameIndexMap: a reader's own name space, names (exact) to indices.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CNameIndexMap {
public:
  /// Stores the name's index; FALSE (old index kept) when the name has another one already.
  BOOL SetIndex(const CString& sName, int nIndex);
  /// The name's index, or -1.
  int Lookup(const CString& sName) const;
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  void RemoveAll();

private:
  struct Entry {
    std::string sName;
    size_t nHash;
    int nIndex;
  };

  // An open-addressed table of entry numbers plus one (0 = free), kept at most half full: a
  // reader fills it with a name per pin, and a node per name would cost an allocation each.
  size_t FindSlot(std::string_view sName, size_t nHash) const;
  void Grow();

  std::vector<Entry> m_entries;
  std::vector<unsigned> m_slots;
};
