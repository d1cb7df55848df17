// CNodeIndexMap: the halves of node names in two name pools, the nodes in the order added, and
// the same nodes grouped by head for searching.
#include "framework/NodeIndexMap.h"

#include <algorithm>
#include <cstddef>

namespace {

/// Groups up to this long are searched from their start; longer ones are sorted and halved.
constexpr std::ptrdiff_t kScanned = 16;

}  // namespace

void CNodeIndexMap::Split(std::string_view sReference, std::string_view sPin, std::string_view& sHead,
                          std::string_view& sTail, std::string& sScratch) {
  const size_t nDot = sReference.find('.');
  if (nDot == std::string_view::npos) {
    sHead = sReference;
    sTail = sPin;
    return;
  }
  sHead = sReference.substr(0, nDot);
  sScratch.assign(sReference.substr(nDot + 1));
  sScratch += '.';
  sScratch.append(sPin);
  sTail = sScratch;
}

void CNodeIndexMap::Add(std::string_view sReference, std::string_view sPin, int nIndex) {
  std::string_view sHead;
  std::string_view sTail;
  std::string sScratch;
  Split(sReference, sPin, sHead, sTail, sScratch);
  const uint32_t nHead = static_cast<uint32_t>(m_heads.Intern(sHead));
  m_added.push_back(Added{nHead, static_cast<uint32_t>(m_tails.Intern(sTail)), nIndex});
  m_bOrdered = false;
}

void CNodeIndexMap::Order() {
  // A counting sort by head keeps the order added within each head.
  m_starts.assign(static_cast<size_t>(m_heads.GetCount()) + 1, 0);
  for (const Added& added : m_added) ++m_starts[added.nHead + 1];
  for (size_t h = 1; h < m_starts.size(); ++h) m_starts[h] += m_starts[h - 1];
  m_nodes.resize(m_added.size());
  std::vector<uint32_t> next(m_starts.begin(), m_starts.end() - 1);
  for (const Added& added : m_added) m_nodes[next[added.nHead]++] = Node{added.nTail, added.nIndex};
  const auto byTail = [](const Node& a, const Node& b) { return a.nTail < b.nTail; };
  for (size_t h = 0; h + 1 < m_starts.size(); ++h) {
    if (m_starts[h + 1] - m_starts[h] > kScanned)
      std::stable_sort(m_nodes.begin() + m_starts[h], m_nodes.begin() + m_starts[h + 1], byTail);
  }
  m_bOrdered = true;
}

int CNodeIndexMap::Find(std::string_view sReference, std::string_view sPin) {
  if (!m_bOrdered) Order();
  std::string_view sHead;
  std::string_view sTail;
  std::string sScratch;
  Split(sReference, sPin, sHead, sTail, sScratch);
  const int nHead = m_heads.Find(sHead);
  const int nTail = nHead < 0 ? -1 : m_tails.Find(sTail);
  if (nTail < 0) return -1;
  const auto first = m_nodes.begin() + m_starts[static_cast<size_t>(nHead)];
  const auto last = m_nodes.begin() + m_starts[static_cast<size_t>(nHead) + 1];
  const uint32_t nWanted = static_cast<uint32_t>(nTail);
  // The first node with the tail is the one added first.
  const auto found =
      last - first > kScanned
          ? std::lower_bound(first, last, nWanted, [](const Node& node, uint32_t n) { return node.nTail < n; })
          : std::find_if(first, last, [nWanted](const Node& node) { return node.nTail == nWanted; });
  return found == last || found->nTail != nWanted ? -1 : found->nIndex;
}

void CNodeIndexMap::RemoveAll() {
  m_heads = CNamePool();
  m_tails = CNamePool();
  m_added.clear();
  m_nodes.clear();
  m_starts.clear();
  m_bOrdered = true;
}
