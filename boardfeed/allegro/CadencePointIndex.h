// CCadencePointIndex: board points with a net, looked up by nearness. A lookup answers the net
// of the first point added (in adding order) that lies less than 100 units from the asked point
// in x and in y; the points sit in a grid of 100-unit cells, so a lookup reads nine cells
// instead of the whole list.
#pragma once

#include <base/WinTypes.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class CCadencePointIndex {
public:
  /// The nearness bound, in board units, in x and in y.
  static constexpr LONG kNear = 100;

  /// Adds the point with its net; a point equal to the last one added changes nothing.
  void Add(POINT pt, int nNet);
  /// The net of the first point near pt, or -1.
  int Lookup(POINT pt) const;
  /// Whether any point lies near pt.
  bool HasNear(POINT pt) const { return FirstNear(pt) >= 0; }

private:
  struct Entry {
    POINT pt;
    int nNet;
  };
  static int64_t Cell(LONG v);
  static uint64_t Key(int64_t nCellX, int64_t nCellY);
  /// The index of the first entry near pt, or -1.
  int FirstNear(POINT pt) const;

  std::vector<Entry> m_entries;
  std::unordered_map<uint64_t, std::vector<int>> m_cells;
};
