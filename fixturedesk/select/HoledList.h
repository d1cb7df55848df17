// A pointer list whose entries are taken out by leaving a hole (null) and closed up in one sweep,
// so that taking many entries out of a long list costs one pass over it rather than one each.
#pragma once

#include <base/Array.h>

#include <cstddef>
#include <vector>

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
  /// An entry's last place in the open-addressed index; nPlace -1 once it was taken out.
  struct LAST {
    const void* p;
    INT_PTR nPlace;
  };
  /// The slot holding p, or the free slot where it would go.
  size_t SlotOf(const void* p) const;
  void Index(const void* p, INT_PTR nPlace);

  CPtrArray& m_list;
  /// The last place of each entry, made on the first RemoveLast: one flat table, so that
  /// indexing a long list asks for no memory per entry.
  std::vector<LAST> m_last;
  size_t m_nIndexed = 0;
  bool m_bIndexed = false;
  bool m_bHoles = false;
};
