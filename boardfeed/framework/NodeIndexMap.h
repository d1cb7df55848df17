// CNodeIndexMap: node names (a component reference, "." and a pin name) to indices, the first
// index given to a node kept. A board's net list names every pin once, so the map holds a node
// per pin: its text is pooled per reference and per pin name, never per node, and the nodes of
// one reference are found side by side.
#pragma once

#include "framework/NamePool.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CNodeIndexMap {
public:
  /// Gives the node the index, unless an index was given to it before.
  void Add(std::string_view sReference, std::string_view sPin, int nIndex);
  /// The node's index, or -1. The first search after nodes were added puts them in order of
  /// their references: a map is filled, then searched.
  int Find(std::string_view sReference, std::string_view sPin);
  /// Room for nNodes nodes in all.
  void Reserve(size_t nNodes) { m_added.reserve(nNodes); }
  void RemoveAll();

private:
  /// A node as given: the ids of its name's two halves and its index.
  struct Added {
    uint32_t nHead;
    uint32_t nTail;
    int nIndex;
  };
  /// A node in the order for searching, under its head.
  struct Node {
    uint32_t nTail;
    int nIndex;
  };

  /// The node's name cut at its first ".": the reference up to its own first "." and the rest.
  /// A reference with a "." and a pin name with one can name the same node; cut there, they give
  /// the same halves. sScratch holds the rest when it has to be joined.
  static void Split(std::string_view sReference, std::string_view sPin, std::string_view& sHead,
                    std::string_view& sTail, std::string& sScratch);
  /// The nodes added, grouped by head in the order they were added; a long group is sorted by
  /// tail, keeping that order among equal tails.
  void Order();

  CNamePool m_heads;
  CNamePool m_tails;
  std::vector<Added> m_added;
  /// Once ordered: the nodes of head h are m_nodes[m_starts[h]] up to m_nodes[m_starts[h + 1]].
  std::vector<Node> m_nodes;
  std::vector<uint32_t> m_starts;
  bool m_bOrdered = true;
};
