// CNamePool: names kept once each under dense ids (0, 1, 2, ... in the order first given), with
// their characters in one store and an open-addressed table over them. Readers that meet a name
// per pin use it in place of a node-based map: it takes no allocation per name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CNamePool {
public:
  /// The name's id, the next free id when the name is new.
  int Intern(std::string_view sName);
  /// The name's id, or -1.
  int Find(std::string_view sName) const;
  std::string_view Name(int nId) const;
  /// Room for nNames names in all, so that the table need not grow while they are added.
  void Reserve(size_t nNames);
  int GetCount() const { return static_cast<int>(m_ends.size()); }

private:
  static uint32_t Hash(std::string_view sName);
  /// The slot holding the name, or the free slot where it would go.
  size_t FindSlot(std::string_view sName, uint32_t nHash) const;
  void Grow();
  /// The table rebuilt with nSlots slots, a power of two.
  void Rehash(size_t nSlots);

  std::string m_chars;
  /// Where each name ends in m_chars; the next begins there.
  std::vector<size_t> m_ends;
  /// Per slot the name's hash (high half) and its id plus one (low half, 0 = free), kept at most
  /// three quarters full: a probe passes other names without reading them.
  std::vector<uint64_t> m_slots;
};
