// CLabelTable: label merging and dense net numbering.
#include "analyzer/LabelTable.h"

void CLabelTable::Merge(int a, int b) {
  if (a == b) return;
  int hi = a > b ? a : b;
  int lo = a > b ? b : a;
  for (;;) {
    const int next = m_entries[hi];
    if (next < 0) {
      m_entries[hi] = lo;
      return;
    }
    if (next == lo) return;
    // Compress as we go: every entry we pass may point straight at lo when lo is below it.
    if (next < lo) {
      m_entries[hi] = lo;
      hi = lo;
      lo = next;
    } else {
      m_entries[hi] = lo;
      hi = next;
    }
  }
}

void CLabelTable::Number(const std::vector<char>& used) {
  const int nCount = GetCount();
  for (int i = 0; i < nCount; ++i) m_entries[i] = m_entries[i] < 0 ? i : m_entries[m_entries[i]];
  std::vector<char> usedRoot(nCount, 0);
  for (int i = 0; i < nCount; ++i) {
    if (i < static_cast<int>(used.size()) && used[i]) usedRoot[m_entries[i]] = 1;
  }
  // The highest used root moves down into the lowest gap until no gap is left below it.
  std::vector<int> net(nCount, -1);
  for (int i = 0; i < nCount; ++i) {
    if (usedRoot[i]) net[i] = i;
  }
  int nGap = 0;
  int nHigh = nCount - 1;
  for (;;) {
    while (nHigh >= 0 && !usedRoot[nHigh]) --nHigh;
    while (nGap < nCount && usedRoot[nGap]) ++nGap;
    if (nHigh < 0 || nGap > nHigh) break;
    net[nHigh] = nGap;
    usedRoot[nGap] = 1;
    usedRoot[nHigh] = 0;
  }
  // A label takes its set's net, so a hole read from any label of a netted set gets that net.
  for (int i = 0; i < nCount; ++i) m_entries[i] = net[m_entries[i]];
}

int CLabelTable::RootOf(int nLabel) const {
  while (m_entries[nLabel] >= 0) nLabel = m_entries[nLabel];
  return nLabel;
}

int CLabelTable::NetOf(int nLabel) const {
  if (nLabel < 0 || nLabel >= GetCount()) return -1;
  return m_entries[nLabel];
}
