// CWorkPolygon: a polygon being worked on by the offset and union engines, with a reversed flag
// and a source-edge index per point that travel with their point.
#pragma once

#include <base/WinTypes.h>

#include <cstddef>
#include <vector>

class CWorkPolygon {
public:
  CWorkPolygon() = default;
  /// A polygon of plain points (flags clear, edge index -1).
  CWorkPolygon(const POINT* pPoints, int n);

  std::size_t Size() const { return m_points.size(); }
  bool Empty() const { return m_points.empty(); }
  void Clear();
  void Add(const POINT& p, BYTE bReversed, int nEdge);
  /// Appends point i of another polygon with its flag and edge index.
  void AddFrom(const CWorkPolygon& other, std::size_t i) { Add(other.m_points[i], other.m_flags[i], other.m_edges[i]); }
  void RemoveAt(std::size_t i);

  /// Removes points equal to their predecessor, then a last point equal to the first.
  void RemoveDuplicates();
  /// Removes points equal to a neighbour or lying on the segment between their neighbours.
  void RemoveCollinear();

  std::vector<POINT> m_points;
  std::vector<BYTE> m_flags;
  std::vector<int> m_edges;
};
