// The undo record of an editing step with feature values and a table.
#include <IDCodeManagerWnd.h>
#include <IFunctionModuleInfo.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IMillFeature.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ITestLayer.h>
#include <strakel/UndoEditStep.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

IDCodeManager* ApertureTable(ILayer* pLayer) {
  switch (pLayer->GetLayerKind()) {
    case LAYER_KIND_GRAPHIC: return static_cast<IPhysicLayer*>(pLayer)->GetDCodeManager();
    case LAYER_KIND_TEST: return static_cast<ITestLayer*>(pLayer)->GetDCodeManager();
    default: return nullptr;
  }
}

template <class TOOL, class LAYER>
std::vector<std::optional<TOOL>> ToolsOf(LAYER* pLayer) {
  std::vector<std::optional<TOOL>> tools(static_cast<size_t>(std::max(pLayer->GetToolCount(), 0)));
  for (size_t i = 1; i < tools.size(); ++i) {
    TOOL tool;
    if (pLayer->GetTool(static_cast<int>(i), &tool)) tools[i] = tool;
  }
  return tools;
}

template <class TOOL, class LAYER>
void PutTools(LAYER* pLayer, const std::vector<std::optional<TOOL>>& tools) {
  for (size_t i = 1; i < tools.size(); ++i) {
    if (tools[i]) {
      pLayer->SetTool(static_cast<int>(i), *tools[i]);
    } else {
      pLayer->RemoveTool(static_cast<int>(i));
    }
  }
}

// A table that grew can only shrink by emptying the layer: its features are taken out, kept by
// reference, and put back in their order.
void ShrinkTools(IDrlLayer* pLayer) {
  std::vector<IDrlFeature*> features;
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    features.push_back(pLayer->GetFeature(i));
    features.back()->AddRef();
  }
  const int nFrom = pLayer->GetFromLayer();
  const int nTo = pLayer->GetToLayer();
  pLayer->RemoveAll();
  pLayer->SetFromLayer(nFrom);
  pLayer->SetToLayer(nTo);
  for (IDrlFeature* pFeature : features) pLayer->AddFeature(pFeature);
}

void ShrinkTools(IMillLayer* pLayer) {
  std::vector<IMillFeature*> features;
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
void RestoreTools(LAYER* pLayer, const std::vector<std::optional<TOOL>>& tools) {
  if (static_cast<size_t>(pLayer->GetToolCount()) > tools.size()) ShrinkTools(pLayer);
  PutTools(pLayer, tools);
}

template <class TOOL>
bool SameTools(const std::vector<std::optional<TOOL>>& a, const std::vector<std::optional<TOOL>>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].has_value() != b[i].has_value()) return false;
    if (a[i] && std::memcmp(&*a[i], &*b[i], sizeof(TOOL)) != 0) return false;
  }
  return true;
}

}  // namespace

// A copy of a layer's aperture or tool table.
class CUndoEditStep::CTableCopy {
public:
  explicit CTableCopy(ILayer* pLayer) {
    if (IDCodeManager* pTable = ApertureTable(pLayer)) {
      m_pApertures = GetICreateGraphicObj()->CreateDCodeManager();
      if (m_pApertures) m_pApertures->CopyFrom(pTable, -1, TRUE, 0);
    } else if (pLayer->GetLayerKind() == LAYER_KIND_DRILL) {
      m_drill = ToolsOf<DRL_TOOL>(static_cast<IDrlLayer*>(pLayer));
    } else if (pLayer->GetLayerKind() == LAYER_KIND_MILL) {
      m_mill = ToolsOf<MILL_TOOL>(static_cast<IMillLayer*>(pLayer));
    }
  }
  ~CTableCopy() {
    if (m_pApertures) m_pApertures->Release();
  }
  CTableCopy(const CTableCopy&) = delete;
  CTableCopy& operator=(const CTableCopy&) = delete;

  void RestoreTo(ILayer* pLayer) const {
    if (IDCodeManager* pTable = ApertureTable(pLayer)) {
      if (m_pApertures) pTable->CopyFrom(m_pApertures, -1, TRUE, 0);
    } else if (pLayer->GetLayerKind() == LAYER_KIND_DRILL) {
      RestoreTools(static_cast<IDrlLayer*>(pLayer), m_drill);
    } else if (pLayer->GetLayerKind() == LAYER_KIND_MILL) {
      RestoreTools(static_cast<IMillLayer*>(pLayer), m_mill);
    }
  }
  bool SameAs(const CTableCopy& other) const {
    if (m_pApertures && other.m_pApertures) return SameApertures(*other.m_pApertures);
    return SameTools(m_drill, other.m_drill) && SameTools(m_mill, other.m_mill);
  }

private:
  bool SameApertures(IDCodeManager& other) const {
    const int nCount = m_pApertures->GetDCodeCount();
    if (nCount != other.GetDCodeCount()) return false;
    for (int n = 10; n < nCount; ++n) {
      const BOOL bDefined = m_pApertures->IsDCodeDefined(n);
      if (bDefined != other.IsDCodeDefined(n)) return false;
      if (bDefined && !m_pApertures->IsSameDCodeAs(n, &other, n, 0)) return false;
    }
    return true;
  }

  IDCodeManager* m_pApertures = nullptr;
  std::vector<std::optional<DRL_TOOL>> m_drill;
  std::vector<std::optional<MILL_TOOL>> m_mill;
};

struct CUndoEditStep::ValueChange {
  IFeature* pFeature;
  VALUE_KIND nKind;
  int nOld;
  int nNew;
};

CUndoEditStep::CUndoEditStep(const CString& sDescription)
    : CUndoAddOrDeleteFeature(sDescription), m_pValues(std::make_unique<std::vector<ValueChange>>()) {}

CUndoEditStep::~CUndoEditStep() {
  for (const ValueChange& change : *m_pValues) change.pFeature->Release();
  if (m_pLayer) m_pLayer->Release();
}

void CUndoEditStep::Undo(IFunctionModuleInfo* pInfo) {
  SetValues(false);
  Do(pInfo);
  if (m_pBefore) m_pBefore->RestoreTo(m_pLayer);
  NotifyPane(pInfo);
}

void CUndoEditStep::Redo(IFunctionModuleInfo* pInfo) {
  if (m_pAfter) m_pAfter->RestoreTo(m_pLayer);
  Do(pInfo);
  SetValues(true);
  NotifyPane(pInfo);
}

int CUndoEditStep::GetFeatureCount() {
  return CUndoAddOrDeleteFeature::GetFeatureCount() + static_cast<int>(m_pValues->size());
}

void CUndoEditStep::PushValue(IFeature* pFeature, VALUE_KIND nKind, int nOld, int nNew) {
  pFeature->AddRef();
  m_pValues->push_back(ValueChange{pFeature, nKind, nOld, nNew});
}

void CUndoEditStep::KeepTableBefore(ILayer* pLayer) {
  if (m_pLayer) m_pLayer->Release();
  m_pLayer = pLayer;
  m_pLayer->AddRef();
  m_pBefore = std::make_unique<CTableCopy>(pLayer);
  m_pAfter.reset();
}

void CUndoEditStep::KeepTableAfter() {
  if (m_pLayer) m_pAfter = std::make_unique<CTableCopy>(m_pLayer);
}

bool CUndoEditStep::TableChanged() const {
  return m_pBefore && m_pAfter && !m_pBefore->SameAs(*m_pAfter);
}

bool CUndoEditStep::HasChanges() const {
  return !m_aFeatures.IsEmpty() || !m_pValues->empty() || TableChanged();
}

void CUndoEditStep::SetValues(bool bNew) {
  // Undo walks back, so a feature changed twice ends on its first value.
  const auto apply = [bNew](const ValueChange& change) {
    const int nValue = bNew ? change.nNew : change.nOld;
    if (change.nKind == VALUE_TOOL) {
      static_cast<IDrlFeature*>(change.pFeature)->SetTool(nValue);
    } else if (change.nKind == VALUE_DCODE) {
      static_cast<IGraphicFeature*>(change.pFeature)->SetDCode(nValue);
    } else if (change.pFeature->GetFeatureClass() == FEATURE_DRILL) {
      static_cast<IDrlFeature*>(change.pFeature)->SetNet(nValue);
    } else {
      static_cast<IGraphicFeature*>(change.pFeature)->SetNet(nValue);
    }
  };
  if (bNew) {
    for (const ValueChange& change : *m_pValues) apply(change);
  } else {
    for (auto it = m_pValues->rbegin(); it != m_pValues->rend(); ++it) apply(*it);
  }
}

void CUndoEditStep::NotifyPane(IFunctionModuleInfo* pInfo) {
  IDCodeManagerWnd* pPane = pInfo ? pInfo->GetDCodeManagerWnd() : nullptr;
  if (pPane && pPane->GetFocusLayer()) pPane->Update();
}
