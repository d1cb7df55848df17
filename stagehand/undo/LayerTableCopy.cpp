// The copy of a layer's aperture or tool table that undo records keep.
#include <stagehand/LayerTableCopy.h>

#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IMillFeature.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ITestLayer.h>

#include <algorithm>
#include <cstring>

namespace {

// Takes a copy of one layer's aperture or tool table, writes it back and compares two copies. The
// layer kind picks the route: graphic and test layers have an aperture table copied through
// IDCodeManager, drill and mill layers a vector of optional tools indexed by tool number. The copy
// does not note the kind it came from, so it has to be restored to a layer of the same kind.
// Restoring tools may empty and refill the layer, which is why features are held by reference
// meanwhile.
template <class TOOL>
using Tools = std::vector<std::optional<TOOL>>;

// Index i holds tool i, and slot 0 stays empty. A count of 4 gives slots 0 to 3 and reads tools 1,
// 2 and 3; a number without a tool stays an empty optional.
template <class TOOL, class LAYER>
Tools<TOOL> ToolsOf(LAYER* pLayer) {
  Tools<TOOL> tools(static_cast<size_t>(std::max(pLayer->GetToolCount(), 0)));
  for (size_t i = 1; i < tools.size(); ++i) {
    TOOL tool;
    if (pLayer->GetTool(static_cast<int>(i), &tool)) tools[i] = tool;
  }
  return tools;
}

// A table that grew can only shrink by emptying the layer: its features are taken out, kept by
// reference, and put back in their order.
void Shrink(IDrlLayer* pLayer) {
  std::vector<IDrlFeature*> features;
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    features.push_back(pLayer->GetFeature(i));
    features.back()->AddRef();
  }
  // The layer span is read before RemoveAll and set again before the features return.
  const int nFrom = pLayer->GetFromLayer();
  const int nTo = pLayer->GetToLayer();
  pLayer->RemoveAll();
  pLayer->SetFromLayer(nFrom);
  pLayer->SetToLayer(nTo);
  for (IDrlFeature* pFeature : features) pLayer->AddFeature(pFeature);
}

void Shrink(IMillLayer* pLayer) {
  std::vector<IMillFeature*> features;
  // Remarks are a second list of the mill layer, so they need their own references across
  // RemoveAll.
  std::vector<IFeature*> remarks;
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    features.push_back(pLayer->GetFeature(i));
    features.back()->AddRef();
  }
  for (int i = 0; i < pLayer->GetRemarkCount(); ++i) {
    remarks.push_back(pLayer->GetRemark(i));
    remarks.back()->AddRef();
  }
  pLayer->RemoveAll();
  for (IMillFeature* pFeature : features) pLayer->AddFeature(pFeature);
  for (IFeature* pRemark : remarks) pLayer->AddRemark(pRemark);
}

template <class TOOL, class LAYER>
void RestoreTools(LAYER* pLayer, const Tools<TOOL>& tools) {
  // The loop below reaches only the copy's own numbers. With 3 slots in the copy and 5 in the
  // layer, tools 3 and 4 would stay, so the layer is shrunk first and the tools are written
  // afterwards.
  if (static_cast<size_t>(pLayer->GetToolCount()) > tools.size()) Shrink(pLayer);
  for (size_t i = 1; i < tools.size(); ++i) {
    if (tools[i]) {
      pLayer->SetTool(static_cast<int>(i), *tools[i]);
    } else {
      // A number that was free when the copy was taken may have been defined since.
      pLayer->RemoveTool(static_cast<int>(i));
    }
  }
}

template <class TOOL>
bool SameTools(const Tools<TOOL>& a, const Tools<TOOL>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].has_value() != b[i].has_value()) return false;
    // Both flags agree here, so testing a[i] covers b[i] too.
    if (a[i] && std::memcmp(&*a[i], &*b[i], sizeof(TOOL)) != 0) return false;
  }
  return true;
}

}  // namespace

// Without a factory no aperture copy is made, and RestoreTo then leaves the layer's aperture table
// as it is. Kinds without a table leave the copy empty.
CLayerTableCopy::CLayerTableCopy(ILayer* pLayer, ICreateGraphicObj* pFactory) {
  if (IDCodeManager* pTable = ApertureTable(pLayer)) {
    m_pApertures.Reset(pFactory ? pFactory->CreateDCodeManager() : nullptr);
    if (m_pApertures) m_pApertures->CopyFrom(pTable, -1, TRUE, 0);
  } else if (pLayer->GetLayerKind() == LAYER_KIND_DRILL) {
    m_drill = ToolsOf<DRL_TOOL>(static_cast<IDrlLayer*>(pLayer));
  } else if (pLayer->GetLayerKind() == LAYER_KIND_MILL) {
    m_mill = ToolsOf<MILL_TOOL>(static_cast<IMillLayer*>(pLayer));
  }
}

// Out of line, where the aperture table's interface is complete.
CLayerTableCopy::~CLayerTableCopy() = default;

void CLayerTableCopy::RestoreTo(ILayer* pLayer) const {
  if (IDCodeManager* pTable = ApertureTable(pLayer)) {
    if (m_pApertures) pTable->CopyFrom(m_pApertures.Get(), -1, TRUE, 0);
  } else if (pLayer->GetLayerKind() == LAYER_KIND_DRILL) {
    RestoreTools(static_cast<IDrlLayer*>(pLayer), m_drill);
  } else if (pLayer->GetLayerKind() == LAYER_KIND_MILL) {
    RestoreTools(static_cast<IMillLayer*>(pLayer), m_mill);
  }
}

// Copies of layers without a table hold empty vectors and so compare equal.
bool CLayerTableCopy::SameAs(const CLayerTableCopy& other) const {
  if (m_pApertures && other.m_pApertures) return SameApertures(*other.m_pApertures.Get());
  return SameTools(m_drill, other.m_drill) && SameTools(m_mill, other.m_mill);
}

// The casts rest on the layer kind alone. A null result sends the callers on to the drill and mill
// cases.
IDCodeManager* CLayerTableCopy::ApertureTable(ILayer* pLayer) {
  switch (pLayer->GetLayerKind()) {
    case LAYER_KIND_GRAPHIC: return static_cast<IPhysicLayer*>(pLayer)->GetDCodeManager();
    case LAYER_KIND_TEST: return static_cast<ITestLayer*>(pLayer)->GetDCodeManager();
    default: return nullptr;
  }
}

bool CLayerTableCopy::SameApertures(IDCodeManager& other) const {
  const int nCount = m_pApertures->GetDCodeCount();
  if (nCount != other.GetDCodeCount()) return false;
  // Gerber apertures start at D10, the lower codes being operations. The count acts as the end of
  // the numbers, not as how many are defined.
  for (int n = 10; n < nCount; ++n) {
    const BOOL bDefined = m_pApertures->IsDCodeDefined(n);
    if (bDefined != other.IsDCodeDefined(n)) return false;
    if (bDefined && !m_pApertures->IsSameDCodeAs(n, &other, n, 0)) return false;
  }
  return true;
}
