// The side pads by net for the test-point editing.
#include "testpt/NetPadIndex.h"

#include <IFunctionModuleInfo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <fixturedesk/TestPtEdit.h>

#include <functional>

namespace {

// Finds a net's pads on the board's top and bottom layers and works on the test points they carry.
// The constructor looks up the two side layers once, and Build can then walk them and file their
// pads under each net. NetTestPoints serves both NetHasFirst and RemoveNet: it reads the net's
// list after Build and walks both layers before it. The entries are plain pointers, so the pads
// and layers must outlive the index.
IPhysicLayer* SideLayerOf(IFunctionModuleInfo* pInfo, int nType) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pLayers = pData != nullptr ? pData->GetLayerList() : nullptr;
  const int i = pLayers != nullptr ? pLayers->FindLayerByType(nType) : -1;
  return i < 0 ? nullptr : dynamic_cast<IPhysicLayer*>(pLayers->GetLayer(i));
}

// Null layers, logic layers and pads are skipped here, so visit gets real pads only; deleted pads
// are still passed on.
void ForEachPad(IPhysicLayer* pLayer, const std::function<void(IPad*)>& visit) {
  if (pLayer == nullptr) return;
  for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    if (pLogic == nullptr) continue;
    for (int i = 0; i < pLogic->GetPadCount(); ++i)
      if (IPad* pPad = pLogic->GetPad(i); pPad != nullptr) visit(pPad);
  }
}

}  // namespace

CNetPadIndex::CNetPadIndex(IFunctionModuleInfo* pInfo) : m_pInfo(pInfo) {
  m_sides[0] = SideLayerOf(pInfo, LAYER_TYPE_TOP);
  m_sides[1] = SideLayerOf(pInfo, LAYER_TYPE_BOTTOM);
}

bool CNetPadIndex::IsSideLayer(IFunctionModuleInfo* pInfo, IPhysicLayer* pLayer) {
  return pLayer != nullptr &&
         (pLayer == SideLayerOf(pInfo, LAYER_TYPE_TOP) || pLayer == SideLayerOf(pInfo, LAYER_TYPE_BOTTOM));
}

void CNetPadIndex::Build(int nNets) {
  // A count of 0 or less leaves no lists, and a second Build starts afresh.
  m_byNet.assign(static_cast<size_t>(nNets > 0 ? nNets : 0), {});
  for (IPhysicLayer* pLayer : m_sides)
    ForEachPad(pLayer, [this, pLayer](IPad* pPad) {
      const int nNet = pPad->GetNet();
      // A net number below 0 or from nNets up has no list, so the pad is left out.
      if (nNet >= 0 && static_cast<size_t>(nNet) < m_byNet.size())
        m_byNet[static_cast<size_t>(nNet)].emplace_back(pPad, pLayer);
    });
  m_bBuilt = true;
}

void CNetPadIndex::NetTestPoints(int nNet, std::vector<SIDE_PAD>& out) {
  out.clear();
  auto take = [&out, nNet](IPad* pPad, IPhysicLayer* pLayer) {
    // Tested again even for pads from the lists, as a pad may be deleted or change its test point
    // after Build.
    if (!pPad->IsDeleted() && pPad->GetNet() == nNet && pPad->GetTestPoint(nullptr)) out.emplace_back(pPad, pLayer);
  };
  if (!m_bBuilt) {
    for (IPhysicLayer* pLayer : m_sides) ForEachPad(pLayer, [&take, pLayer](IPad* pPad) { take(pPad, pLayer); });
    return;
  }
  if (nNet < 0 || static_cast<size_t>(nNet) >= m_byNet.size()) return;
  for (const SIDE_PAD& entry : m_byNet[static_cast<size_t>(nNet)]) take(entry.first, entry.second);
}

bool CNetPadIndex::NetHasFirst(int nNet) {
  std::vector<SIDE_PAD> pads;
  NetTestPoints(nNet, pads);
  for (const SIDE_PAD& entry : pads)
    if (entry.first->GetExtInt() == TP_KIND_FIRST) return true;
  return false;
}

void CNetPadIndex::RemoveNet(int nNet, int nKind) {
  std::vector<SIDE_PAD> pads;
  NetTestPoints(nNet, pads);
  for (const SIDE_PAD& entry : pads) {
    IPad* pPad = entry.first;
    if (nKind != -1 && pPad->GetExtInt() != nKind) continue;
    // Both redraw calls come before SetTestPoint(nullptr), while the pad still has its mark.
    CFunctionE_AddTest::InvalidatePad(pPad, entry.second, m_pInfo);
    CFunctionE_AddTest::InvalidateTestPoint(pPad, m_pInfo);
    pPad->SetTestPoint(nullptr);
  }
}
