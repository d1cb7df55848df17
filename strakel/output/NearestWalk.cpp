// The nearest-neighbour walk over a k-d tree that counts the unvisited points under each node, so
// that a search never enters a part of the board the walk has used up.
#include "NearestWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

constexpr double kFar = 2147483647.0;
constexpr int kLeafSize = 8;
// Beyond every board coordinate and every distance between two of them.
constexpr int64_t kPlaneEdge = int64_t{1} << 40;

double Distance(const POINT& a, const POINT& b) {
  const double dx = static_cast<double>(static_cast<int64_t>(b.x) - a.x) * 0.0001;
  const double dy = static_cast<double>(static_cast<int64_t>(b.y) - a.y) * 0.0001;
  return std::sqrt(dx * dx + dy * dy) * 10000;
}

// The plain step over the candidates, in list order, with the running best and its box filter;
// -1 when every candidate lies beyond the starting best (no board is that large, but then the
// walk goes on with the first unvisited point rather than losing the rest).
int NearestOf(const POINT& from, const std::vector<POINT>& points, const std::vector<int>& candidates) {
  double fBest = kFar;
  int nBest = -1;
  for (int j : candidates) {
    const POINT& p = points[static_cast<size_t>(j)];
    const double dx = std::fabs(static_cast<double>(static_cast<int64_t>(p.x) - from.x));
    const double dy = std::fabs(static_cast<double>(static_cast<int64_t>(p.y) - from.y));
    if (dx > fBest || dy > fBest) continue;
    const double d = Distance(from, p);
    if (d < fBest) {
      fBest = d;
      nBest = j;
    }
  }
  return nBest;
}

// How far beyond the nearest distance a point may lie and still be taken as a candidate: the
// margin covers the rounding of the distance and of the box filter, so that the plain step over
// the candidates picks what it picks over every unvisited point.
double Reach(double fNearest) {
  return fNearest * (1 + 1e-9) + 2.0;
}

// A k-d tree over every point, the first (where the walk starts) visited from the outset. The
// points sit in tree order, so that a leaf reads one short stretch of memory, and every node
// counts its unvisited points. A search starts in the leaf of the point the walk stands on and
// climbs towards the root, entering a sibling only where it still has unvisited points within
// reach.
class CWalkTree {
public:
  explicit CWalkTree(const std::vector<POINT>& points) : m_leafOf(points.size(), -1) {
    m_items.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) m_items.push_back({points[i].x, points[i].y, static_cast<int>(i), 1});
    m_nodes.reserve(2 * points.size() / kLeafSize + 2);
    Build(0, static_cast<int>(m_items.size()), -1, {-kPlaneEdge, -kPlaneEdge, kPlaneEdge, kPlaneEdge});
    m_posOf.resize(points.size());
    for (size_t k = 0; k < m_items.size(); ++k) m_posOf[static_cast<size_t>(m_items[k].nIndex)] = static_cast<int>(k);
    Remove(0);
  }

  int Remaining() const { return m_nodes[0].nLive; }

  void Remove(int i) {
    m_items[static_cast<size_t>(m_posOf[static_cast<size_t>(i)])].bLive = 0;
    for (int n = m_leafOf[static_cast<size_t>(i)]; n >= 0; n = m_nodes[static_cast<size_t>(n)].nParent)
      --m_nodes[static_cast<size_t>(n)].nLive;
  }

  // The unvisited point first in list order.
  int FirstLive() {
    while (!m_items[static_cast<size_t>(m_posOf[static_cast<size_t>(m_nFirst)])].bLive) ++m_nFirst;
    return m_nFirst;
  }

  // Every unvisited point within the reach of the nearest one to point i, and perhaps some
  // farther, in list order.
  void Candidates(int i, const POINT& from, std::vector<int>& out) {
    m_found.clear();
    m_fNearest = std::numeric_limits<double>::infinity();
    m_fReach2 = m_fNearest;
    int n = m_leafOf[static_cast<size_t>(i)];
    SearchDown(n, from);
    // Climbing stops once the reach lies inside the part of the plane that the node stands for:
    // no point outside it can be a candidate.
    while (!Encloses(m_nodes[static_cast<size_t>(n)], from)) {
      const int nParent = m_nodes[static_cast<size_t>(n)].nParent;
      if (nParent < 0) break;
      const Node& parent = m_nodes[static_cast<size_t>(nParent)];
      const int nSibling = parent.nLeft == n ? parent.nRight : parent.nLeft;
      if (!Spared(m_nodes[static_cast<size_t>(nSibling)], from)) SearchDown(nSibling, from);
      n = nParent;
    }
    out.clear();
    const double fReach = Reach(m_fNearest);
    for (const auto& [d, j] : m_found) {
      if (d <= fReach) out.push_back(j);
    }
    std::sort(out.begin(), out.end());
  }

private:
  struct Item {
    LONG x, y;
    int nIndex;
    int bLive;
  };
  // A box with both edges included.
  struct Box {
    int64_t x0, y0, x1, y1;
  };
  struct Node {
    int64_t x0, y0, x1, y1;  // the box of the node's points
    Box part;                // the part of the plane it stands for
    int nLo, nHi;            // its points in m_items
    int nLeft, nRight;       // children, -1 for a leaf
    int nParent;
    int nLive;
  };

  void Build(int nLo, int nHi, int nParent, const Box& part) {
    const int n = static_cast<int>(m_nodes.size());
    Node node = {INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN, part, nLo, nHi, -1, -1, nParent, nHi - nLo};
    for (int k = nLo; k < nHi; ++k) {
      const Item& item = m_items[static_cast<size_t>(k)];
      node.x0 = std::min<int64_t>(node.x0, item.x), node.y0 = std::min<int64_t>(node.y0, item.y);
      node.x1 = std::max<int64_t>(node.x1, item.x), node.y1 = std::max<int64_t>(node.y1, item.y);
    }
    m_nodes.push_back(node);
    if (nHi - nLo <= kLeafSize) {
      for (int k = nLo; k < nHi; ++k) m_leafOf[static_cast<size_t>(m_items[static_cast<size_t>(k)].nIndex)] = n;
      return;
    }
    const int nMid = nLo + (nHi - nLo) / 2;
    const auto first = m_items.begin();
    // Points on the split line may fall to either side, so both parts include it.
    Box low = part, high = part;
    if (node.x1 - node.x0 >= node.y1 - node.y0) {
      std::nth_element(first + nLo, first + nMid, first + nHi, [](const Item& a, const Item& b) { return a.x < b.x; });
      low.x1 = high.x0 = m_items[static_cast<size_t>(nMid)].x;
    } else {
      std::nth_element(first + nLo, first + nMid, first + nHi, [](const Item& a, const Item& b) { return a.y < b.y; });
      low.y1 = high.y0 = m_items[static_cast<size_t>(nMid)].y;
    }
    const int nLeft = static_cast<int>(m_nodes.size());
    Build(nLo, nMid, n, low);
    const int nRight = static_cast<int>(m_nodes.size());
    Build(nMid, nHi, n, high);
    m_nodes[static_cast<size_t>(n)].nLeft = nLeft;
    m_nodes[static_cast<size_t>(n)].nRight = nRight;
  }

  // The square of the distance from the point to the node's box; no point of the box is nearer.
  static double Gap2(const Node& node, const POINT& from) {
    const double gx = static_cast<double>(std::max<int64_t>({node.x0 - from.x, from.x - node.x1, 0}));
    const double gy = static_cast<double>(std::max<int64_t>({node.y0 - from.y, from.y - node.y1, 0}));
    return gx * gx + gy * gy;
  }

  // Whether no unvisited point of the node can lie within the reach, with room for the rounding
  // of both distances.
  bool Spared(const Node& node, const POINT& from) const {
    return node.nLive == 0 || Gap2(node, from) * (1 - 1e-12) > m_fReach2;
  }

  // Whether every point within the reach lies inside the node's part of the plane.
  bool Encloses(const Node& node, const POINT& from) const {
    const Box& b = node.part;
    const double fInside = static_cast<double>(std::min({from.x - b.x0, b.x1 - from.x, from.y - b.y0, b.y1 - from.y}));
    return fInside * fInside * (1 - 1e-12) > m_fReach2 && fInside > 0;
  }

  // The subtree of node n, the nearer child first: it sets the reach that may spare the other.
  void SearchDown(int n, const POINT& from) {
    m_stack.assign(1, n);
    while (!m_stack.empty()) {
      const Node& node = m_nodes[static_cast<size_t>(m_stack.back())];
      m_stack.pop_back();
      if (Spared(node, from)) continue;
      if (node.nLeft < 0) {
        Visit(node, from);
        continue;
      }
      const bool bLeftFirst =
          Gap2(m_nodes[static_cast<size_t>(node.nLeft)], from) <= Gap2(m_nodes[static_cast<size_t>(node.nRight)], from);
      m_stack.push_back(bLeftFirst ? node.nRight : node.nLeft);
      m_stack.push_back(bLeftFirst ? node.nLeft : node.nRight);
    }
  }

  void Visit(const Node& node, const POINT& from) {
    for (int k = node.nLo; k < node.nHi; ++k) {
      const Item& item = m_items[static_cast<size_t>(k)];
      if (!item.bLive) continue;
      const double d = Distance(from, POINT{item.x, item.y});
      if (d > Reach(m_fNearest)) continue;
      m_found.emplace_back(d, item.nIndex);
      if (d >= m_fNearest) continue;
      m_fNearest = d;
      const double fReach = Reach(d);
      m_fReach2 = fReach * fReach;
    }
  }

  std::vector<Item> m_items;
  std::vector<int> m_posOf;
  std::vector<int> m_leafOf;
  std::vector<Node> m_nodes;
  std::vector<int> m_stack;
  std::vector<std::pair<double, int>> m_found;
  double m_fNearest = 0;
  double m_fReach2 = 0;
  int m_nFirst = 0;
};

}  // namespace

std::vector<int> NearestWalkOrderPlain(const std::vector<POINT>& points) {
  std::vector<int> order;
  if (points.empty()) return order;
  std::vector<int> live;
  for (int i = 1; i < static_cast<int>(points.size()); ++i) live.push_back(i);
  order.push_back(0);
  while (!live.empty()) {
    int nNext = NearestOf(points[static_cast<size_t>(order.back())], points, live);
    if (nNext < 0) nNext = live.front();
    live.erase(std::find(live.begin(), live.end(), nNext));
    order.push_back(nNext);
  }
  return order;
}

std::vector<int> NearestWalkOrder(const std::vector<POINT>& points) {
  std::vector<int> order;
  if (points.empty()) return order;
  order.reserve(points.size());
  order.push_back(0);
  CWalkTree tree(points);
  std::vector<int> candidates;
  while (tree.Remaining() > 0) {
    const POINT& from = points[static_cast<size_t>(order.back())];
    tree.Candidates(order.back(), from, candidates);
    int nNext = NearestOf(from, points, candidates);
    if (nNext < 0) nNext = tree.FirstLive();
    tree.Remove(nNext);
    order.push_back(nNext);
  }
  return order;
}
