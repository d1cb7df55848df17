// CVoidIndex: the voids of one surface (its cut-outs and islands of three points or more) filed
// by their rectangles in two packed trees, the cut-outs' and the islands', so that the voids near
// a box are found without a look at every void: a void far from the box costs the look-up nothing. CVoidIndexCache
// keeps one index for each surface drawn through it.
#pragma once

#include <base/WinTypes.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

class ISurface;

class CVoidIndex {
public:
  explicit CVoidIndex(ISurface* pSurface);

  /// Whether the index describes the surface's voids as they are: the same count and the point
  /// arrays of sample voids.
  bool IsOf(ISurface* pSurface) const;
  /// Calls visit(nVoid) for each island (bIslands) or cut-out whose points' rectangle meets rc
  /// (board units, edges included), in no set order, until visit returns false; nTests counts the
  /// voids whose rectangles were compared: those of the groups of neighbours whose rectangle
  /// meets rc.
  template <class Visit>
  void ForEachMeeting(bool bIslands, const RECT& rc, long long& nTests, const Visit& visit) const {
    const Levels& levels = m_trees[bIslands ? 1 : 0];
    if (!levels.empty())
      Visit1(levels, static_cast<int>(levels.size()) - 1, 0, levels.back().size(), rc, nTests, visit);
  }

private:
  /// A rectangle and what it holds: a void's number, or the first of its children on the level below
  /// and how many.
  struct Item {
    RECT rc;
    int nFirst;
    int nCount;
  };

  static bool Meets(const RECT& a, const RECT& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
  }
  /// The voids, then each level of parents up to the root's few.
  using Levels = std::vector<std::vector<Item>>;

  template <class Visit>
  static bool Visit1(const Levels& levels, int nLevel, size_t nFrom, size_t nTo, const RECT& rc, long long& nTests,
                     const Visit& visit) {
    const std::vector<Item>& items = levels[static_cast<size_t>(nLevel)];
    for (size_t i = nFrom; i < nTo; ++i) {
      const Item& item = items[i];
      nTests += nLevel == 0 ? 1 : 0;
      if (!Meets(item.rc, rc)) continue;
      if (nLevel == 0 ? !visit(item.nFirst)
                      : !Visit1(levels, nLevel - 1, static_cast<size_t>(item.nFirst),
                                static_cast<size_t>(item.nFirst) + static_cast<size_t>(item.nCount), rc, nTests, visit))
        return false;
    }
    return true;
  }
  /// Orders a level's items into tiles of neighbours and groups each run of them under a parent;
  /// bVoids for the voids' own level.
  static std::vector<Item> Pack(std::vector<Item>& items, bool bVoids);
  /// Files the voids in a tree's levels.
  static void Build(std::vector<Item> items, Levels& levels);

  static constexpr int kSamples = 8;

  ISurface* m_pSurface;
  int m_nVoids;
  std::array<const POINT*, kSamples> m_points = {};  // the sample voids' point arrays
  /// The cut-outs' tree and the islands'.
  std::array<Levels, 2> m_trees;
};

class CVoidIndexCache {
public:
  /// The index of the surface's voids, made on the first call for the surface.
  const CVoidIndex& Get(ISurface* pSurface);

private:
  std::unordered_map<ISurface*, std::unique_ptr<CVoidIndex>> m_indexes;
};
