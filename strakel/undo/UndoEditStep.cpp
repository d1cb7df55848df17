// The undo record of an editing step with feature values and a table.
#include <IDCodeManagerWnd.h>
#include <IFunctionModuleInfo.h>
#include <stagehand/LayerTableCopy.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IGraphicFeature.h>
#include <strakel/UndoEditStep.h>

#include <vector>

// A copy of a layer's aperture or tool table.
class CUndoEditStep::CTableCopy : public CLayerTableCopy {
public:
  using CLayerTableCopy::CLayerTableCopy;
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

void CUndoEditStep::KeepTableBefore(ILayer* pLayer, ICreateGraphicObj* pFactory) {
  if (m_pLayer) m_pLayer->Release();
  m_pLayer = pLayer;
  m_pLayer->AddRef();
  m_pFactory = pFactory;
  m_pBefore = std::make_unique<CTableCopy>(pLayer, pFactory);
  m_pAfter.reset();
}

void CUndoEditStep::KeepTableAfter() {
  if (m_pLayer) m_pAfter = std::make_unique<CTableCopy>(m_pLayer, m_pFactory);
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
