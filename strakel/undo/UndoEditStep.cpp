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

// One changed number of a feature, with both values so that the step can be replayed either way.
struct CUndoEditStep::ValueChange {
  CQvRef<IFeature> feature;
  VALUE_KIND nKind;
  int nOld;
  int nNew;
};

CUndoEditStep::CUndoEditStep(const CString& sDescription)
    : CUndoAddOrDeleteFeature(sDescription), m_pValues(std::make_unique<std::vector<ValueChange>>()) {}

CUndoEditStep::~CUndoEditStep() = default;

// Takes the parts in the reverse order of Redo: values, deleted flags, then the earlier table.
void CUndoEditStep::Undo(IFunctionModuleInfo* pInfo) {
  SetValues(false);
  Do(pInfo);
  if (m_pBefore) m_pBefore->RestoreTo(m_pLayer.Get());
  NotifyPane(pInfo);
}

void CUndoEditStep::Redo(IFunctionModuleInfo* pInfo) {
  if (m_pAfter) m_pAfter->RestoreTo(m_pLayer.Get());
  Do(pInfo);
  SetValues(true);
  NotifyPane(pInfo);
}

// Counts changes, not distinct features: one added feature with two changed values gives 3.
int CUndoEditStep::GetFeatureCount() {
  return CUndoAddOrDeleteFeature::GetFeatureCount() + static_cast<int>(m_pValues->size());
}

// The kind has to fit the feature's class, because SetValues casts by it without a check.
void CUndoEditStep::PushValue(IFeature* pFeature, VALUE_KIND nKind, int nOld, int nNew) {
  m_pValues->push_back(ValueChange{CQvRef<IFeature>::Share(pFeature), nKind, nOld, nNew});
}

// Drops any later copy, so that the two copies compared are of the same layer. The factory is kept
// for KeepTableAfter and has to be valid until then.
void CUndoEditStep::KeepTableBefore(ILayer* pLayer, ICreateGraphicObj* pFactory) {
  m_pLayer = CQvRef<ILayer>::Share(pLayer);
  m_pFactory = pFactory;
  m_pBefore = std::make_unique<CTableCopy>(pLayer, pFactory);
  m_pAfter.reset();
}

void CUndoEditStep::KeepTableAfter() {
  if (m_pLayer) m_pAfter = std::make_unique<CTableCopy>(m_pLayer.Get(), m_pFactory);
}

// With either copy missing the table counts as unchanged.
bool CUndoEditStep::TableChanged() const {
  return m_pBefore && m_pAfter && !m_pBefore->SameAs(*m_pAfter);
}

bool CUndoEditStep::HasChanges() const {
  return !m_aFeatures.empty() || !m_pValues->empty() || TableChanged();
}

// A tool changed from 1 to 2 and then to 3 is set to 2 and 1 on undo, and to 2 and 3 on redo.
void CUndoEditStep::SetValues(bool bNew) {
  // Undo walks back, so a feature changed twice ends on its first value.
  const auto apply = [bNew](const ValueChange& change) {
    const int nValue = bNew ? change.nNew : change.nOld;
    if (change.nKind == VALUE_TOOL) {
      static_cast<IDrlFeature*>(change.feature.Get())->SetTool(nValue);
    } else if (change.nKind == VALUE_DCODE) {
      // What is left after tools and D-codes is a net, which both classes have, so there the
      // feature's own class picks the cast.
      static_cast<IGraphicFeature*>(change.feature.Get())->SetDCode(nValue);
    } else if (change.feature->GetFeatureClass() == FEATURE_DRILL) {
      static_cast<IDrlFeature*>(change.feature.Get())->SetNet(nValue);
    } else {
      static_cast<IGraphicFeature*>(change.feature.Get())->SetNet(nValue);
    }
  };
  if (bNew) {
    for (const ValueChange& change : *m_pValues) apply(change);
  } else {
    for (auto it = m_pValues->rbegin(); it != m_pValues->rend(); ++it) apply(*it);
  }
}

// Runs last in Undo and Redo, so that the pane reads the finished table and values.
void CUndoEditStep::NotifyPane(IFunctionModuleInfo* pInfo) {
  IDCodeManagerWnd* pPane = pInfo ? pInfo->GetDCodeManagerWnd() : nullptr;
  if (pPane && pPane->GetFocusLayer()) pPane->Update();
}
