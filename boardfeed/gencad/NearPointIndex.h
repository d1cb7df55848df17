// CNearPointIndex: numbered points of one net each, found again by net and nearness. The points
// sit in square cells of the match distance, so a search looks at nine cells instead of every
// point, and still answers the lowest number, as a walk through the list in order would.
#pragma once

#include <base/WinTypes.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class CNearPointIndex {
public:
  /// Points match when both |dx| and |dy| stay below nDistance (at least 1).
  explicit CNearPointIndex(LONG nDistance);

  void Add(int nNumber, int nNet, POINT pos);
  /// The lowest number of an accepted point of the net near pos, -1 for none; with bExactFirst a
  /// point exactly at pos comes before all others. Without accept every point is accepted.
  int Find(int nNet, POINT pos, BOOL bExactFirst, const std::function<bool(int)>& accept = nullptr) const;

private:
  struct Entry {
    int nNumber;
    POINT pos;
  };
  struct Key {
    int nNet;
    int64_t nCellX;
    int64_t nCellY;
    bool operator==(const Key& other) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };

  Key KeyOf(int nNet, POINT pos) const;

  LONG m_nDistance;
  std::unordered_map<Key, std::vector<Entry>, KeyHash> m_cells;
};
