// CFeaturePositions: where each feature of one array of a logic layer stands, so that finding
// a feature (a component pin's pad when a job is stored, a probe's or map point's test point)
// does not scan the whole array. The index belongs to one edit stamp: any change of what a
// logic layer holds advances the stamp, and the next lookup starts over. A few lookups per
// stamp scan the array; only many build the index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class IFeature;
class IGraphicFeature;

class CFeaturePositions {
public:
  /// The index of pFeature among nCount features, -1 when absent.
  int Find(const IFeature* pFeature, IGraphicFeature* const* pFeatures, int nCount,
           unsigned nStamp);

private:
  /// Lookups within one stamp answered by a scan before the index is built.
  static constexpr int SCAN_LOOKUPS = 8;

  void Build(IGraphicFeature* const* pFeatures, int nCount);
  static size_t Hash(const IFeature* pFeature);

  unsigned m_nStamp = 0;
  int m_nLookups = 0;
  bool m_bBuilt = false;
  /// Open addressing: a slot holds index + 1, 0 when free; the size is a power of two.
  std::vector<int> m_slots;
};
