// A pointer list whose entries are taken out by leaving a hole (null) and closed up in one sweep,
// so that taking many entries out of a long list costs one pass over it rather than one each.
#pragma once

#include <base/Array.h>

#include <unordered_map>

class CHoledList {
public:
  explicit CHoledList(CPtrArray& list) : m_list(list) {}
  CHoledList(const CHoledList&) = delete;
  CHoledList& operator=(const CHoledList&) = delete;

  void Clear(INT_PTR i);
  /// Takes out the last entry equal to p, the one a search from the end finds; none when p is not there.
  void RemoveLast(const void* p);
  void Add(void* p);
  /// Closes the holes, keeping the order of the other entries.
  void Close();

private:
  CPtrArray& m_list;
  /// The last place of each entry, made on the first RemoveLast.
  std::unordered_map<const void*, INT_PTR> m_last;
  bool m_bIndexed = false;
  bool m_bHoles = false;
};
