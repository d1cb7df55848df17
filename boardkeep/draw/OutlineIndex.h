// COutlineIndex: the edges of one closed outline of board points filed by the rows they span, so
// that the edges meeting a band of rows are found without a walk round the whole outline.
// COutlineIndexCache keeps one index for each outline drawn through it, found by the outline's
// point array.
#pragma once

#include <base/WinTypes.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

class COutlineIndex {
public:
  /// Edge i runs from point i to point i + 1, the last edge back to point 0.
  COutlineIndex(const POINT* pPoints, int nCount);

  /// Whether the index describes these points: the same array, count and sample points.
  bool IsOf(const POINT* pPoints, int nCount) const;
  /// The smallest rectangle holding every point.
  const RECT& Bounds() const { return m_bounds; }
  /// The points of the leftmost, rightmost, lowest and highest coordinate.
  const std::array<int, 4>& Extremes() const { return m_extremes; }
  /// The edges whose rows meet [nTop, nBottom], ascending.
  void EdgesInRows(LONG nTop, LONG nBottom, std::vector<int>* pEdges) const;

private:
  static constexpr int kSamples = 8;

  int BucketOf(LONG y) const;
  void EdgeRows(int nEdge, LONG* pTop, LONG* pBottom) const;
  void FileEdges();

  const POINT* m_pPoints;
  int m_nCount;
  RECT m_bounds = {0, 0, 0, 0};
  std::array<int, 4> m_extremes = {0, 0, 0, 0};
  std::array<POINT, kSamples> m_samples = {};
  long long m_nBucketHeight = 1;
  int m_nBuckets = 1;
  /// The edges of bucket b are m_filed[m_starts[b]] up to m_filed[m_starts[b + 1]].
  std::vector<int> m_starts;
  std::vector<int> m_filed;
  /// Edges spanning too many buckets to be filed in each, looked at by every query.
  std::vector<int> m_long;
};

class COutlineIndexCache {
public:
  /// The index of the outline, made on the first call for its points.
  const COutlineIndex& Get(const POINT* pPoints, int nCount);

private:
  std::unordered_map<const POINT*, std::unique_ptr<COutlineIndex>> m_indexes;
};
