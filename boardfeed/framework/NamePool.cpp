// CNamePool: one character store, one array of entries and an open-addressed table of ids.
#include "framework/NamePool.h"

namespace {

constexpr size_t kFirstSlots = 64;

}  // namespace

uint32_t CNamePool::Hash(std::string_view sName) {
  // FNV-1a: the names are short, and often differ only in their last characters.
  uint32_t nHash = 2166136261u;
  for (const char c : sName) nHash = (nHash ^ static_cast<unsigned char>(c)) * 16777619u;
  return nHash;
}

std::string_view CNamePool::Name(int nId) const {
  const Entry& entry = m_names[static_cast<size_t>(nId)];
  return std::string_view(m_chars).substr(entry.nOffset, entry.nLength);
}

size_t CNamePool::FindSlot(std::string_view sName, uint32_t nHash) const {
  const size_t nMask = m_slots.size() - 1;
  for (size_t nSlot = nHash & nMask;; nSlot = (nSlot + 1) & nMask) {
    const uint32_t nEntry = m_slots[nSlot];
    if (nEntry == 0) return nSlot;
    const Entry& entry = m_names[nEntry - 1];
    if (entry.nHash == nHash && Name(static_cast<int>(nEntry - 1)) == sName) return nSlot;
  }
}

void CNamePool::Grow() {
  m_slots.assign(m_slots.empty() ? kFirstSlots : m_slots.size() * 2, 0);
  const size_t nMask = m_slots.size() - 1;
  for (size_t i = 0; i < m_names.size(); ++i) {
    size_t nSlot = m_names[i].nHash & nMask;
    while (m_slots[nSlot] != 0) nSlot = (nSlot + 1) & nMask;
    m_slots[nSlot] = static_cast<uint32_t>(i + 1);
  }
}

int CNamePool::Intern(std::string_view sName) {
  if (2 * (m_names.size() + 1) > m_slots.size()) Grow();
  const uint32_t nHash = Hash(sName);
  const size_t nSlot = FindSlot(sName, nHash);
  if (m_slots[nSlot] != 0) return static_cast<int>(m_slots[nSlot] - 1);
  m_names.push_back(Entry{m_chars.size(), static_cast<uint32_t>(sName.size()), nHash});
  m_chars.append(sName);
  m_slots[nSlot] = static_cast<uint32_t>(m_names.size());
  return static_cast<int>(m_names.size() - 1);
}

int CNamePool::Find(std::string_view sName) const {
  if (m_slots.empty()) return -1;
  return static_cast<int>(m_slots[FindSlot(sName, Hash(sName))]) - 1;
}
