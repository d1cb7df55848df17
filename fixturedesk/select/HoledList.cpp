// The holed list of the optimisation passes.
#include "select/HoledList.h"

void CHoledList::Clear(INT_PTR i) {
  m_list[i] = nullptr;
  m_bHoles = true;
}

void CHoledList::RemoveLast(const void* p) {
  if (!m_bIndexed) {
    for (INT_PTR i = 0; i < m_list.GetSize(); ++i)
      if (m_list[i] != nullptr) m_last[m_list[i]] = i;
    m_bIndexed = true;
  }
  const auto it = m_last.find(p);
  if (it != m_last.end()) {
    Clear(it->second);
    m_last.erase(it);
    return;
  }
  // An entry held twice: the earlier places are not indexed.
  for (INT_PTR i = m_list.GetSize() - 1; i >= 0; --i) {
    if (m_list[i] != p) continue;
    Clear(i);
    return;
  }
}

void CHoledList::Add(void* p) {
  m_list.Add(p);
  if (m_bIndexed) m_last[p] = m_list.GetSize() - 1;
}

void CHoledList::Close() {
  if (!m_bHoles) return;
  INT_PTR nKept = 0;
  for (INT_PTR i = 0; i < m_list.GetSize(); ++i)
    if (m_list[i] != nullptr) m_list[nKept++] = m_list[i];
  m_list.SetSize(nKept);
  m_bHoles = false;
  m_last.clear();
  m_bIndexed = false;
}
