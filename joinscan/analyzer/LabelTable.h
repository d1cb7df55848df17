// CLabelTable: the merge table of the labels of one analysis. Every entry is -1 for a root or
// the smaller label it was merged into, so a set's root is its smallest label and roots resolve
// in one ascending pass.
#pragma once

#include <cstddef>
#include <vector>

class CLabelTable {
public:
  /// A new root; its index is the label.
  int NewLabel() {
    m_entries.push_back(-1);
    return static_cast<int>(m_entries.size()) - 1;
  }
  /// n new roots after the last label.
  void AddLabels(int n) { m_entries.resize(m_entries.size() + static_cast<std::size_t>(n), -1); }
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  /// The root (the smallest label) of a label's set, before Number.
  int RootOf(int nLabel) const;
  /// Joins the sets of two labels.
  void Merge(int a, int b);
  /// Turns the table into the nets of the used labels: used roots are renumbered without gaps,
  /// the highest root taking the lowest free number. Afterwards NetOf gives a label's net or -1
  /// when its set holds no used label.
  void Number(const std::vector<char>& used);
  int NetOf(int nLabel) const;
  void Clear() { m_entries.clear(); }

private:
  std::vector<int> m_entries;
};
