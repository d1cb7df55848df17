// CNameIndexMap: names to indices, first index kept.
#include "framework/NameIndexMap.h"

#include <functional>

namespace {

constexpr size_t kFirstSlots = 64;

size_t HashName(std::string_view sName) {
  return std::hash<std::string_view>()(sName);
}

}  // namespace

// The slot holding the name, or the free slot where it would go.
size_t CNameIndexMap::FindSlot(std::string_view sName, size_t nHash) const {
  const size_t nMask = m_slots.size() - 1;
  for (size_t nSlot = nHash & nMask;; nSlot = (nSlot + 1) & nMask) {
    const unsigned nEntry = m_slots[nSlot];
    if (nEntry == 0) return nSlot;
    const Entry& entry = m_entries[nEntry - 1];
    if (entry.nHash == nHash && entry.sName == sName) return nSlot;
  }
}

void CNameIndexMap::Grow() {
  m_slots.assign(m_slots.empty() ? kFirstSlots : m_slots.size() * 2, 0);
  const size_t nMask = m_slots.size() - 1;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    size_t nSlot = m_entries[i].nHash & nMask;
    while (m_slots[nSlot] != 0) nSlot = (nSlot + 1) & nMask;
    m_slots[nSlot] = static_cast<unsigned>(i + 1);
  }
}

BOOL CNameIndexMap::SetIndex(const CString& sName, int nIndex) {
  if (2 * (m_entries.size() + 1) > m_slots.size()) Grow();
  const size_t nHash = HashName(sName.str());
  const size_t nSlot = FindSlot(sName.str(), nHash);
  if (m_slots[nSlot] != 0) return m_entries[m_slots[nSlot] - 1].nIndex == nIndex;
  m_entries.push_back(Entry{sName.str(), nHash, nIndex});
  m_slots[nSlot] = static_cast<unsigned>(m_entries.size());
  return TRUE;
}

int CNameIndexMap::Lookup(const CString& sName) const {
  if (m_slots.empty()) return -1;
  const size_t nHash = HashName(sName.str());
  const unsigned nEntry = m_slots[FindSlot(sName.str(), nHash)];
  return nEntry == 0 ? -1 : m_entries[nEntry - 1].nIndex;
}

void CNameIndexMap::RemoveAll() {
  m_entries.clear();
  m_slots.clear();
}
