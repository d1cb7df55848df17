// The pads of a searched layer kept between searches.
#include "pattern/LayerPads.h"

#include "pattern/GroupMatcher.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>

#include <algorithm>
#include <unordered_map>

namespace {

// The polarity goes into the snapshot through the count: a negative logic layer is stored as -1,
// so it differs from a positive one holding no pads (0). Fits compares these lists in order, so an
// added, removed or reordered logic layer shows up as well.
std::vector<std::pair<ILogicLayer*, int>> PadCounts(IPhysicLayer* pLayer) {
  std::vector<std::pair<ILogicLayer*, int>> counts;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    counts.emplace_back(pLogic, pLogic->GetPolarity() == 0 ? -1 : pLogic->GetPadCount());
  }
  return counts;
}

}  // namespace

bool CLayerPads::Fits(IPhysicLayer* pLayer) const {
  return pLayer == m_pLayer && pLayer->GetDCodeManager() == m_pDCodes && PadCounts(pLayer) == m_counts;
}

void CLayerPads::Read(IPhysicLayer* pLayer) {
  m_pLayer = pLayer;
  m_pDCodes = pLayer->GetDCodeManager();
  m_counts = PadCounts(pLayer);
  // These go together: m_where and the sets hold indexes into m_pads, and the keys of m_sets have
  // one entry per element of m_dcodes, so none of them means anything after the pads are read
  // anew.
  m_pads.clear();
  m_dcodes.clear();
  m_where.clear();
  m_sets.clear();
  std::unordered_map<int, size_t> dcodes;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int k = 0; k < pLogic->GetPadCount(); ++k) {
      IPad* pPad = pLogic->GetPad(k);
      // The second argument is the index a new code will get; a known code keeps its first one.
      // Pads with D codes 12, 15, 12 get indexes 0, 1, 0.
      const auto [it, bNew] = dcodes.emplace(pPad->GetDCode(), m_dcodes.size());
      if (bNew) m_dcodes.push_back(pPad->GetDCode());
      m_where.emplace(pPad, m_pads.size());
      m_pads.push_back({pPad, CGroupMatcher::ReferencePoint(pPad), i, it->second});
    }
  }
  m_taken.assign(m_pads.size(), 0);
}

const CLayerPads::Set& CLayerPads::SetFor(IDCodeManager* pPatternDCodes, int nDCode, int nSameDCode, int nTolerance) {
  // Apertures are compared once per distinct D code, not once per pad. The resulting row of flags
  // is also the key, so two pattern apertures that match the same codes at the same tolerance
  // share one set.
  std::vector<bool> matches(m_dcodes.size());
  for (size_t j = 0; j < m_dcodes.size(); ++j)
    matches[j] = pPatternDCodes->IsSameDCodeAs(nDCode, m_pDCodes, m_dcodes[j], nSameDCode) != 0;
  // A new key yields an empty pointer, filled through this reference.
  std::unique_ptr<Set>& set = m_sets[{matches, nTolerance}];
  if (set) return *set;
  set = std::make_unique<Set>();
  for (size_t n = 0; n < m_pads.size(); ++n) {
    if (!matches[m_pads[n].nDCode]) continue;
    // Both lists grow in step: position k in refs belongs to layer pad pads[k].
    set->pads.push_back(n);
    set->refs.push_back(m_pads[n].ref);
  }
  // Cells twice the tolerance wide: a place is looked up in at most four of them.
  set->index = std::make_unique<groupmatch::CCandidateIndex>(set->refs, 2 * std::max(nTolerance, 1), nTolerance);
  set->filter = std::make_unique<groupmatch::CNearFilter>(set->refs, nTolerance);
  return *set;
}

long long CLayerPads::Find(IFeature* pFeature) const {
  const auto it = m_where.find(pFeature);
  return it == m_where.end() ? -1 : static_cast<long long>(it->second);
}
