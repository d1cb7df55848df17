// The renumbering of the board's nets by importance.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <strakel/Function_SortNet.h>

#include <algorithm>
#include <new>
#include <numeric>

#include "res/NetLayerResource.h"
#include "res/StrakelResource.h"

namespace {

// The net's new number, or the number itself when it lies outside the map (no net included).
int Mapped(const std::vector<int>& netMap, int nNet) {
  // The sign is tested before the cast, so with a map of three entries both -1 and 3 come back
  // unchanged.
  return nNet >= 0 && static_cast<size_t>(nNet) < netMap.size() ? netMap[static_cast<size_t>(nNet)] : nNet;
}

void MapList(CArray<int, int>& nets, const std::vector<int>& netMap) {
  for (INT_PTR i = 0; i < nets.GetSize(); ++i) nets[i] = Mapped(netMap, nets[i]);
}

// Null stands for two cases: the list has no layer of the type, or the layer found is not an
// IPhysicLayer.
IPhysicLayer* GraphicLayerOfType(ILayerList* pLayers, int nType) {
  const int i = pLayers->FindLayerByType(nType);
  return i >= 0 ? dynamic_cast<IPhysicLayer*>(pLayers->GetLayer(i)) : nullptr;
}

void Output(IOutputWnd* pOutput, const CString& sLine) {
  if (pOutput != nullptr) pOutput->OutputText(sLine, nullptr, nullptr);
}

}  // namespace

void CFunction_SortNet::GetDoingDescription(CString& sDescription) {
  sDescription = StrakelString(IDS_SORT_NET);
}

// The checks that need no work come first, so the user is asked to confirm only when there are
// nets and an outer layer to rank them by.
void CFunction_SortNet::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pData == nullptr || pData->GetNetCount() <= 0) return;
  ILayerList* pLayers = pData->GetLayerList();
  if (pLayers->FindLayerByType(LAYER_TYPE_TOP) < 0 && pLayers->FindLayerByType(LAYER_TYPE_BOTTOM) < 0) return;
  if (AfxMessageBox(StrakelString(IDS_SORT_NET) + "?", MB_OKCANCEL) != IDOK) return;
  // A refusal ends the command without the closing message; where memory ran out, DoSortNet has
  // already told the user.
  if (!DoSortNet(pInfo)) return;
  const CString sDone = StrakelString(IDS_DONE);
  Output(pInfo->GetOutputWnd(), sDone);
  AfxMessageBox(sDone.GetString());
}

// Returns FALSE only while the board is still untouched. Once the map exists, the features, the
// names and the special lists are all rewritten from that same map; leaving one out would make its
// numbers point at other nets.
BOOL CFunction_SortNet::DoSortNet(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  IGraphicData* pData = pInfo->GetGraphicData();
  const int nNetCount = pData != nullptr ? pData->GetNetCount() : 0;
  if (nNetCount <= 0) return FALSE;
  ILayerList* pLayers = pData->GetLayerList();
  IPhysicLayer* pTop = GraphicLayerOfType(pLayers, LAYER_TYPE_TOP);
  IPhysicLayer* pBot = GraphicLayerOfType(pLayers, LAYER_TYPE_BOTTOM);
  // One outer layer is enough for ranking. This can still refuse a board that passed the check in
  // OnThreadCommand, because here the layer must also be an IPhysicLayer.
  if (pTop == nullptr && pBot == nullptr) return FALSE;
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput != nullptr) pOutput->ResetContent();
  Output(pOutput, StrakelString(IDS_SORT_NET) + "...");
  Output(pOutput, StrakelString(IDS_INITIALIZE));
  std::vector<int> netMap;
  if (!GetNetMaps(pTop, pBot, nNetCount, netMap)) {
    AfxMessageBox(StrakelString(IDS_SORT_NET_NO_MEMORY).GetString());
    return FALSE;
  }
  MapNet(pLayers, netMap, pOutput);
  MapNetName(pData, netMap);
  MapSpecialNets(pInfo->GetCreateGraphicObj(), pData, netMap);
  return TRUE;
}

// Everything the renumbering needs is made here, before the board changes; a board whose net
// count the memory cannot rank is refused as a whole.
BOOL CFunction_SortNet::GetNetMaps(IPhysicLayer* pTop, IPhysicLayer* pBot, int nNetCount, std::vector<int>& netMap) {
  // The vectors for counting and ranking are allocated inside this block, so a failed allocation
  // becomes FALSE with an empty map.
  try {
    std::vector<std::pair<int, int>> counts(static_cast<size_t>(nNetCount));
    // Both sides add to the same counts, so a net with two pads on top and three on the bottom
    // counts five.
    for (IPhysicLayer* pLayer : {pTop, pBot}) {
      if (pLayer != nullptr) GetPinAndPadNum(pLayer, counts);
    }
    netMap = RankNets(counts);
    return TRUE;
  } catch (const std::bad_alloc&) {
    netMap.clear();
    return FALSE;
  }
}

// Turns counts into a map from old number to new, where 0 is the most important net. Counts
// {(0,2), (1,1), (0,5)} sort to the order 1, 2, 0, which gives the map {2, 0, 1}. The result is a
// permutation: no two nets share a number and none is lost.
std::vector<int> CFunction_SortNet::RankNets(const std::vector<std::pair<int, int>>& counts) {
  std::vector<int> order(counts.size());
  std::iota(order.begin(), order.end(), 0);
  // Pairs compare by their first member, then by the second, so one test point outranks any number
  // of plain pads. The stable sort keeps nets with equal counts in their old order, so ranking an
  // already sorted board changes nothing.
  std::stable_sort(order.begin(), order.end(),
                   [&counts](int a, int b) { return counts[static_cast<size_t>(a)] > counts[static_cast<size_t>(b)]; });
  std::vector<int> netMap(counts.size());
  // The sorted order lists old numbers by new place; this inverts it so that Mapped can look up by
  // old number.
  for (size_t i = 0; i < order.size(); ++i) netMap[static_cast<size_t>(order[i])] = static_cast<int>(i);
  return netMap;
}

// Adds to the counts without clearing them. In each pair the first member counts the pads that
// have a test point and the second counts all pads, the order RankNets relies on.
void CFunction_SortNet::GetPinAndPadNum(IPhysicLayer* pLayer, std::vector<std::pair<int, int>>& counts) {
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    for (int j = 0; j < pLogic->GetPadCount(); ++j) {
      IPad* pPad = pLogic->GetPad(j);
      const int nNet = pPad->GetNet();
      // Pads without a net, or with a number past the net count, have no slot in the counts;
      // Mapped leaves such numbers alone too.
      if (pPad->IsDeleted() || nNet < 0 || static_cast<size_t>(nNet) >= counts.size()) continue;
      auto& count = counts[static_cast<size_t>(nNet)];
      ++count.second;
      if (pPad->GetTestPoint(nullptr)) ++count.first;
    }
  }
}

// Must run once per map, since mapping a feature twice gives a wrong number: with {2, 0, 1}, net 0
// becomes 2 and then 1.
void CFunction_SortNet::MapNet(ILayerList* pLayers, const std::vector<int>& netMap, IOutputWnd* pOutput) {
  for (int i = 0; i < pLayers->GetLayerCount(); ++i) {
    ILayer* pLayer = pLayers->GetLayer(i);
    if (!IsNetLayer(pLayer)) continue;
    CString sName;
    Output(pOutput, *pLayer->GetName(&sName));
    // The interface the layer offers, not its type number, decides how its features are walked.
    if (auto* pGraphic = dynamic_cast<IPhysicLayer*>(pLayer)) MapNet_PhysicLayer(pGraphic, netMap);
    if (auto* pDrill = dynamic_cast<IDrlLayer*>(pLayer)) MapNet_DrlLayer(pDrill, netMap);
  }
}

// Every feature of every logic layer, deleted ones and the clearances of negative layers too: an
// undo may bring a deleted feature back, and a clearance names the net it keeps away.
void CFunction_SortNet::MapNet_PhysicLayer(IPhysicLayer* pLayer, const std::vector<int>& netMap) {
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    FEATURE_POS pos;
    pLogic->GetHeadPosition(&pos);
    // GetNext moves the position on, so it has to be called for every feature, including those the
    // cast then rejects; an index of -1 ends the walk.
    while (pos.nIndex != -1) {
      if (auto* pGraphic = dynamic_cast<IGraphicFeature*>(pLogic->GetNext(&pos)))
        pGraphic->SetNet(Mapped(netMap, pGraphic->GetNet()));
    }
  }
}

// Deleted drill features are renumbered as well, as on the physical layers.
void CFunction_SortNet::MapNet_DrlLayer(IDrlLayer* pLayer, const std::vector<int>& netMap) {
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pLayer->GetFeature(i);
    pFeature->SetNet(Mapped(netMap, pFeature->GetNet()));
  }
}

// The range test relies on the layer type constants from top to bottom soldermask being
// consecutive; a type added between them is renumbered too.
int CFunction_SortNet::IsNetLayer(ILayer* pLayer) {
  const int nType = pLayer->GetLayerType();
  return (nType >= LAYER_TYPE_TOP && nType <= LAYER_TYPE_SOLDERMASK_BOTTOM) || nType == LAYER_TYPE_DRILL;
}

// All names are read before any is written. With the map {1, 0}, moving them one at a time would
// put name 0 over name 1 before that was read.
void CFunction_SortNet::MapNetName(IGraphicData* pData, const std::vector<int>& netMap) {
  CStringArray names;
  names.SetSize(static_cast<INT_PTR>(netMap.size()));
  for (size_t i = 0; i < netMap.size(); ++i) pData->GetNetName(&names[static_cast<INT_PTR>(i)], static_cast<int>(i));
  for (size_t i = 0; i < netMap.size(); ++i) pData->SetNetName(netMap[i], names[static_cast<INT_PTR>(i)]);
}

// Rewrites the net numbers kept outside the features. A board without the IIctGraphicData
// interface has none to rewrite here.
void CFunction_SortNet::MapSpecialNets(ICreateGraphicObj* pFactory, IGraphicData* pData,
                                       const std::vector<int>& netMap) {
  auto* pIct = dynamic_cast<IIctGraphicData*>(pData);
  if (pIct == nullptr) return;
  // The flag selects one of two arrays; each is read, mapped and stored back under the same flag.
  for (BOOL bList : {FALSE, TRUE}) {
    CArray<int, int> nets;
    pIct->GetSideArray(bList, &nets);
    MapList(nets, netMap);
    pIct->SetSideArray(bList, nets);
  }
  CArray<int, int> specialNets;
  CArray<int, int> nails;
  // The two arrays are read and stored together, but only the first is mapped; the nails go back
  // as they came.
  pIct->GetIntArrays(&specialNets, &nails);
  MapList(specialNets, netMap);
  pIct->SetIntArrays(specialNets, nails);
  // Only the test point rules need the factory, so the arrays above are already stored when it is
  // missing.
  if (pFactory == nullptr) return;
  CQvRef<ISelectTestPtRules> pRules(pFactory->CreateRecordList());
  if (!pRules || !pIct->GetTestPtRules(pRules.Get())) return;
  for (INT_PTR i = 0; i < pRules->m_aNetTPCounts.GetSize(); ++i)
    pRules->m_aNetTPCounts[i].nNet = Mapped(netMap, pRules->m_aNetTPCounts[i].nNet);
  // The mapping above changed only the fetched record, so it has to be stored back to take effect.
  pIct->SetTestPtRules(pRules.Get());
}
