// CFeaturePositions: a per-stamp index of a feature array, by the features' addresses.
#include "model/features/FeaturePositions.h"

#include <boardkeep/IFeature.h>
#include <boardkeep/IGraphicFeature.h>

namespace {

// Finds a feature's index by its address, scanning the array for the first eight lookups of a
// stamp and using a hash table from the ninth on. Only a different stamp discards the table, so
// callers must pass one that changes whenever the array does.
int Scan(const IFeature* pFeature, IGraphicFeature* const* pFeatures, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    if (static_cast<const IFeature*>(pFeatures[i]) == pFeature) return i;
  }
  return -1;
}

}  // namespace

size_t CFeaturePositions::Hash(const IFeature* pFeature) {
  auto v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pFeature));
  v ^= v >> 33;
  v *= 0xFF51AFD7ED558CCDull;
  v ^= v >> 33;
  return static_cast<size_t>(v);
}

int CFeaturePositions::Find(const IFeature* pFeature, IGraphicFeature* const* pFeatures,
                            int nCount, unsigned nStamp) {
  if (nStamp != m_nStamp) {
    m_nStamp = nStamp;
    m_nLookups = 0;
    m_bBuilt = false;
    m_slots.clear();
    m_slots.shrink_to_fit();
  }
  if (!m_bBuilt) {
    if (++m_nLookups <= SCAN_LOOKUPS) return Scan(pFeature, pFeatures, nCount);
    Build(pFeatures, nCount);
  }
  const size_t nMask = m_slots.size() - 1;
  for (size_t k = Hash(pFeature) & nMask;; k = (k + 1) & nMask) {
    const int nSlot = m_slots[k];
    if (nSlot == 0) return -1;
    // Slots hold indices and not addresses, so a candidate is compared with the array passed now,
    // and one beyond nCount is skipped.
    if (nSlot - 1 < nCount && static_cast<const IFeature*>(pFeatures[nSlot - 1]) == pFeature) {
      return nSlot - 1;
    }
  }
}

void CFeaturePositions::Build(IGraphicFeature* const* pFeatures, int nCount) {
  // At least half the slots stay free, which ends the probing for an absent feature: 100 features
  // get 256 slots.
  size_t nSize = 16;
  while (nSize < static_cast<size_t>(nCount) * 2) nSize *= 2;
  m_slots.assign(nSize, 0);
  const size_t nMask = nSize - 1;
  for (int i = 0; i < nCount; ++i) {
    size_t k = Hash(pFeatures[i]) & nMask;
    while (m_slots[k] != 0) k = (k + 1) & nMask;
    // For a feature listed twice the lower index comes first on the probe path, so Find agrees
    // with Scan.
    m_slots[k] = i + 1;
  }
  m_bBuilt = true;
}
