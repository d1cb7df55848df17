// CHoleIndex: a point index over hole centres, or a plain walk when the index cannot be made.
#include "sign/HoleIndex.h"

#include <boardkeep/IPad.h>
#include <strakel/PhysicLayerEditor.h>

// Collects the holed pads of the layer at the first lookup and then answers each Find from the
// index, or by comparing every centre if no index was made. Pads and centres are added in step, so
// position i means the same hole in both. The built flag is set first, so a null layer is not
// tried again.
void CHoleIndex::Build() {
  m_bBuilt = true;
  if (m_pLayer == nullptr) return;
  CPtrArray aPads;
  CPhysicLayerEditor::GetAllPads(m_pLayer, aPads);
  for (INT_PTR i = 0; i < aPads.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(aPads[i]);
    POINT ptHole{};
    if (!pPad->GetHole(&ptHole, nullptr, nullptr)) continue;
    m_pads.push_back(pPad);
    m_centres.Add(ptHole);
  }
  if (!m_pads.empty()) m_index.Create(&m_centres);
}

const std::vector<IPad*>& CHoleIndex::Find(POINT pt) {
  if (!m_bBuilt) Build();
  m_result.clear();
  if (m_index.IsCreated()) {
    m_found.SetSize(0);
    m_index.SearchPos(pt, m_found);
    // The index returns positions in m_centres, which are also positions in m_pads.
    for (INT_PTR i = 0; i < m_found.GetSize(); ++i) m_result.push_back(m_pads[m_found[i]]);
    return m_result;
  }
  for (size_t i = 0; i < m_pads.size(); ++i) {
    const POINT& c = m_centres[static_cast<INT_PTR>(i)];
    if (c.x == pt.x && c.y == pt.y) m_result.push_back(m_pads[i]);
  }
  return m_result;
}
