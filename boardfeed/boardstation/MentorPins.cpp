// CMentorPinTable: an open-addressed table over one array of entries and one character store.
#include "boardstation/MentorPins.h"

namespace {

// A power of two, and Grow only doubles it, so masking a hash gives a valid slot.
constexpr size_t kFirstSlots = 64;

}  // namespace

uint32_t CMentorPinTable::Hash(std::string_view sName) {
  // FNV-1a: pin names are short, and their last characters differ most.
  uint32_t nHash = 2166136261u;
  // The cast keeps a negative char from being sign-extended into the upper bits of the hash.
  for (const char c : sName) nHash = (nHash ^ static_cast<unsigned char>(c)) * 16777619u;
  return nHash;
}

// Returns the slot that holds the name, or the empty one where it belongs. The probe ends only at
// a match or an empty slot, so the table must have a free slot.
size_t CMentorPinTable::FindSlot(std::string_view sName, uint32_t nHash) const {
  const size_t nMask = m_slots.size() - 1;
  for (size_t nSlot = nHash & nMask;; nSlot = (nSlot + 1) & nMask) {
    const uint32_t nEntry = m_slots[nSlot];
    if (nEntry == 0) return nSlot;
    const Entry& entry = m_entries[nEntry - 1];
    if (entry.nHash == nHash && std::string_view(m_chars).substr(entry.nOffset, entry.nLength) == sName) return nSlot;
  }
}

// A slot holds an entry's index plus one, 0 meaning empty. Entries stay where they are and only
// the slots are refilled.
void CMentorPinTable::Grow() {
  m_slots.assign(m_slots.empty() ? kFirstSlots : m_slots.size() * 2, 0);
  const size_t nMask = m_slots.size() - 1;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    size_t nSlot = m_entries[i].nHash & nMask;
    while (m_slots[nSlot] != 0) nSlot = (nSlot + 1) & nMask;
    m_slots[nSlot] = static_cast<uint32_t>(i + 1);
  }
}

CMentorPinInfo& CMentorPinTable::Add(std::string_view sName) {
  // Grows before the search, since rehashing would make the slot found stale. At most half the
  // slots fill: 64 hold 32 names.
  if (2 * (m_entries.size() + 1) > m_slots.size()) Grow();
  const uint32_t nHash = Hash(sName);
  const size_t nSlot = FindSlot(sName, nHash);
  if (m_slots[nSlot] != 0) return m_entries[m_slots[nSlot] - 1].info;
  m_entries.push_back(Entry{m_chars.size(), static_cast<uint32_t>(sName.size()), nHash, {}});
  m_chars.append(sName);
  m_slots[nSlot] = static_cast<uint32_t>(m_entries.size());
  return m_entries.back().info;
}

const CMentorPinInfo* CMentorPinTable::Find(std::string_view sName) const {
  // Without slots the mask would wrap around.
  if (m_slots.empty()) return nullptr;
  const uint32_t nEntry = m_slots[FindSlot(sName, Hash(sName))];
  return nEntry == 0 ? nullptr : &m_entries[nEntry - 1].info;
}
