// The part-nail relation: the nails that target special probes, the probes' components, and the
// closing report of related parts whose probe has no numbered nail.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <testforge/PartNailRelation.h>

#include <algorithm>
#include <climits>

#include "res/TestforgeResource.h"
#include "step/StepNails.h"

namespace {

// Null covers a board without a layer list, a type that is not found and a layer of another kind.
IIctPhysicLayer* FindCopperLayer(IGraphicData* pBoard, int nType) {
  ILayerList* pList = pBoard->GetLayerList();
  if (pList == nullptr) return nullptr;
  const int i = pList->FindLayerByType(nType);
  return i < 0 ? nullptr : dynamic_cast<IIctPhysicLayer*>(pList->GetLayer(i));
}

}  // namespace

CPartNailRelation::CPartNailRelation() = default;

// The report comes when the relation goes out of scope, after the messages its user wrote. The
// part manager, probes and output window must therefore outlive this object.
CPartNailRelation::~CPartNailRelation() {
  ReportPartsWithoutNail();
}

// Gathers the nails of both sides, then ties parts to probes. It overwrites the item data of
// layers, probes and parts, so marks set by COutputIctStep::MarkNailOwners do not survive it. Nets
// found on the way are added to netNails, which is not emptied here.
void CPartNailRelation::Build(IFunctionModuleInfo* pInfo, CArray<int, int>& netNails, BOOL bReport) {
  m_pTopLayer = m_pBottomLayer = nullptr;
  m_probeNails.clear();
  m_partProbes.clear();
  m_probeLayers.clear();
  // A null window silences the messages of RelateProbes and the closing report alike.
  m_pOutput = bReport && pInfo != nullptr ? pInfo->GetOutputWnd() : nullptr;
  auto* pBoard = pInfo == nullptr ? nullptr : dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pBoard == nullptr) return;
  m_pPartManager = pBoard->GetPartManager();
  m_pTopLayer = FindCopperLayer(pBoard, LAYER_TYPE_TOP);
  m_pBottomLayer = FindCopperLayer(pBoard, LAYER_TYPE_BOTTOM);
  const int nNetCount = pBoard->GetNetCount();
  if (m_pTopLayer != nullptr) CollectProbeNails(m_pTopLayer, netNails, nNetCount);
  if (m_pBottomLayer != nullptr) CollectProbeNails(m_pBottomLayer, netNails, nNetCount);
  // RelateProbes uses the part manager without a check, so the work has to stop here when there is
  // none.
  if (m_pPartManager == nullptr) return;
  for (int i = 0; i < m_pPartManager->GetPartCount(); ++i) {
    // Starts all parts at 0; RelateProbes sets 1 on those it ties to a probe.
    if (IPart* pPart = m_pPartManager->GetPart(i)) pPart->SetItemData(0);
  }
  if (m_pTopLayer != nullptr) RelateProbes(m_pTopLayer, pBoard->GetProbeDB());
  if (m_pBottomLayer != nullptr) RelateProbes(m_pBottomLayer, pBoard->GetProbeDB());
}

IProbe* CPartNailRelation::GetRelatedProbe(IPart* pPart) const {
  const auto it = m_partProbes.find(pPart);
  return it == m_partProbes.end() ? nullptr : it->second;
}

// Null means that no nail targets the probe. The list belongs to this object and lasts until the
// next Build or its destruction, so copy the numbers if they are needed longer.
const std::vector<int>* CPartNailRelation::GetNailList(IProbe* pProbe) const {
  const auto it = m_probeNails.find(pProbe);
  return it == m_probeNails.end() ? nullptr : &it->second;
}

// Sorts the nails of one side into two groups: a nail with an owner marks that owner and may
// number its net, and a nail without one is added to the list of the probe it targets.
void CPartNailRelation::CollectProbeNails(IIctPhysicLayer* pLayer, CArray<int, int>& netNails, int nNetCount) {
  pLayer->SetItemDataAll(-1, 0);
  IProbeList* pProbes = pLayer->GetProbeList();
  for (int i = 0; pProbes != nullptr && i < pProbes->GetCount(); ++i) {
    if (IProbe* pProbe = pProbes->GetAt(i)) pProbe->SetItemData(0);
  }
  IMapManager* pMap = pLayer->GetMapManager();
  for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (pPt == nullptr || pPt->IsDeleted()) continue;
    const int nNumber = pPt->GetNumber();
    if (IFeature* pOwner = pPt->GetOwner()) {
      pOwner->SetItemData(nNumber);
      const int nNet = steputil::OwnerNet(pOwner, nNetCount);
      // Just role 0 may number the net, which keeps second nails out, and INT_MAX is not taken as
      // a number.
      if (steputil::NailRole(pOwner) == 0 && nNet >= 0 && nNumber != INT_MAX)
        steputil::SetNetNail(netNails, nNet, nNumber);
      continue;
    }
    IProbe* pProbe = pPt->GetTarget();
    if (pProbe == nullptr) continue;
    std::vector<int>& nails = m_probeNails[pProbe];
    // A nail numbered -1 is kept in the list on purpose, because ReportPartsWithoutNail looks for
    // it.
    nails.push_back(nNumber);
    // Leaves the count of nails so far on the probe, held within the range of an int.
    pProbe->SetItemData(static_cast<int>(std::min<size_t>(nails.size(), INT_MAX)));
  }
}

// Ties a part to each assist probe whose type is connected to a component, going by the component
// name stored on the probe. The first probe met for a part is found on the top layer if both sides
// have one, since Build takes that side first.
void CPartNailRelation::RelateProbes(IIctPhysicLayer* pLayer, IProbeDB* pDatabase) {
  IProbeList* pProbes = pLayer->GetProbeList();
  if (pProbes == nullptr || pDatabase == nullptr) return;
  const CString sNoComponent = TestforgeString(IDS_TESTFORGE_NO_ASSOCIATE_COMPONENT);
  const CString sTwoComponents = TestforgeString(IDS_TESTFORGE_MORE_ASSOCIATE_COMPONENT);
  for (int i = 0; i < pProbes->GetCount(); ++i) {
    IProbe* pProbe = pProbes->GetAt(i);
    if (pProbe == nullptr || pProbe->IsDeleted() || pProbe->GetType() != PROBE_KIND_ASSIST) continue;
    if (!pDatabase->IsConnectedComponent(PROBE_KIND_ASSIST, pProbe->GetTypeIndex())) continue;
    CString sName;
    pProbe->GetRelateComponent(&sName);
    // An empty name is not looked up; like an unknown one, it ends in the message that the probe
    // has no component.
    const int nPart = sName.IsEmpty() ? -1 : m_pPartManager->FindPart(sName);
    IPart* pPart = nPart < 0 ? nullptr : m_pPartManager->GetPart(nPart);
    if (pPart == nullptr) {
      if (m_pOutput != nullptr) m_pOutput->OutputText(sNoComponent, pLayer, pProbe);
      continue;
    }
    // With a window to report to, the first probe keeps the part and each further one is listed
    // and passed over.
    if (m_pOutput != nullptr && m_partProbes.count(pPart) != 0) {
      CString sPart;
      pPart->GetName(&sPart);
      m_pOutput->OutputText(sTwoComponents + ": " + sPart, pLayer, pProbe);
      continue;
    }
    m_partProbes[pPart] = pProbe;
    // Filled together with m_partProbes, so the closing report finds a layer for any probe it
    // names.
    m_probeLayers[pProbe] = pLayer;
    pPart->SetItemData(1);
  }
}

// Lists the related parts whose probe has no nail, or has at least one without a number. Deleted
// parts and parts without a probe are passed over.
void CPartNailRelation::ReportPartsWithoutNail() {
  if (m_pPartManager == nullptr || m_pOutput == nullptr) return;
  const CString sNoNail = TestforgeString(IDS_TESTFORGE_ASSOCIATE_NO_NAIL);
  for (int i = 0; i < m_pPartManager->GetPartCount(); ++i) {
    IPart* pPart = m_pPartManager->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    IProbe* pProbe = GetRelatedProbe(pPart);
    if (pProbe == nullptr) continue;
    const std::vector<int>* pNails = GetNailList(pProbe);
    // Nails 12 and 13 pass; 12 and -1 are reported, as is a probe without a list.
    if (pNails != nullptr && std::find(pNails->begin(), pNails->end(), -1) == pNails->end()) continue;
    CString sPart;
    pPart->GetName(&sPart);
    m_pOutput->OutputText(sNoNail + ": " + sPart, m_probeLayers[pProbe], pProbe);
  }
}
