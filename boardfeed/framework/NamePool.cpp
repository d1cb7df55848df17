// CNamePool: one character store, the ends of the names in it and an open-addressed table of
// hashes and ids.
#include "framework/NamePool.h"

namespace {

constexpr size_t kFirstSlots = 64;
constexpr uint64_t kIdBits = 0xffffffffu;

uint32_t SlotHash(uint64_t nSlot) {
  return static_cast<uint32_t>(nSlot >> 32);
}

}  // namespace

uint32_t CNamePool::Hash(std::string_view sName) {
  // FNV-1a, then mixed so that the low bits, which pick the slot, depend on every character:
  // the names are short, and often differ only in their last characters.
  uint32_t nHash = 2166136261u;
  for (const char c : sName) nHash = (nHash ^ static_cast<unsigned char>(c)) * 16777619u;
  nHash ^= nHash >> 16;
  nHash *= 0x85ebca6bu;
  nHash ^= nHash >> 13;
  return nHash;
}

std::string_view CNamePool::Name(int nId) const {
  const size_t nIndex = static_cast<size_t>(nId);
  const size_t nBegin = nIndex == 0 ? 0 : m_ends[nIndex - 1];
  return std::string_view(m_chars).substr(nBegin, m_ends[nIndex] - nBegin);
}

size_t CNamePool::FindSlot(std::string_view sName, uint32_t nHash) const {
  const size_t nMask = m_slots.size() - 1;
  for (size_t nSlot = nHash & nMask;; nSlot = (nSlot + 1) & nMask) {
    const uint64_t nEntry = m_slots[nSlot];
    if (nEntry == 0) return nSlot;
    if (SlotHash(nEntry) == nHash && Name(static_cast<int>((nEntry & kIdBits) - 1)) == sName) return nSlot;
  }
}

void CNamePool::Grow() {
  Rehash(m_slots.empty() ? kFirstSlots : m_slots.size() * 2);
}

void CNamePool::Reserve(size_t nNames) {
  m_ends.reserve(nNames);
  size_t nSlots = m_slots.empty() ? kFirstSlots : m_slots.size();
  while (4 * (nNames + 1) > 3 * nSlots) nSlots *= 2;
  if (nSlots > m_slots.size()) Rehash(nSlots);
}

void CNamePool::Rehash(size_t nSlots) {
  std::vector<uint64_t> old(nSlots, 0);
  old.swap(m_slots);
  const size_t nMask = m_slots.size() - 1;
  for (const uint64_t nEntry : old) {
    if (nEntry == 0) continue;
    size_t nSlot = SlotHash(nEntry) & nMask;
    while (m_slots[nSlot] != 0) nSlot = (nSlot + 1) & nMask;
    m_slots[nSlot] = nEntry;
  }
}

int CNamePool::Intern(std::string_view sName) {
  if (4 * (m_ends.size() + 1) > 3 * m_slots.size()) Grow();
  const uint32_t nHash = Hash(sName);
  const size_t nSlot = FindSlot(sName, nHash);
  if (m_slots[nSlot] != 0) return static_cast<int>((m_slots[nSlot] & kIdBits) - 1);
  m_chars.append(sName);
  m_ends.push_back(m_chars.size());
  m_slots[nSlot] = (static_cast<uint64_t>(nHash) << 32) | m_ends.size();
  return static_cast<int>(m_ends.size() - 1);
}

int CNamePool::Find(std::string_view sName) const {
  if (m_slots.empty()) return -1;
  return static_cast<int>(m_slots[FindSlot(sName, Hash(sName))] & kIdBits) - 1;
}
