// The undo record of features changed in place.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IFeature.h>
#include <common/BoardUnits.h>
#include <strakel/UndoModifyFeature.h>

#include <algorithm>
#include <utility>

namespace {

void UniteWith(RECT& dirty, IFeature* pFeature) {
  RECT rc;
  pFeature->GetRect(&rc, nullptr);
  dirty.left = std::min(dirty.left, rc.left);
  dirty.top = std::min(dirty.top, rc.top);
  dirty.right = std::max(dirty.right, rc.right);
  dirty.bottom = std::max(dirty.bottom, rc.bottom);
}

}  // namespace

CUndoModifyFeature::CUndoModifyFeature(const CString& sDescription) : m_sDescription(sDescription) {}

CUndoModifyFeature::~CUndoModifyFeature() = default;

void CUndoModifyFeature::Undo(IFunctionModuleInfo* pInfo) {
  Swap(pInfo);
}

void CUndoModifyFeature::Redo(IFunctionModuleInfo* pInfo) {
  Swap(pInfo);
}

void CUndoModifyFeature::GetDescription(CString& sText) {
  sText.Format("%s--%d", static_cast<const char*>(m_sDescription), GetFeatureCount());
}

void CUndoModifyFeature::PushFeature(IFeature* pFeature) {
  m_entries.push_back({CQvRef<IFeature>::Share(pFeature), CQvRef<IFeature>(pFeature->Clone())});
}

int CUndoModifyFeature::GetFeatureCount() {
  return static_cast<int>(m_entries.size());
}

// The spare that receives the present form is a clone of the feature itself, so it is always
// of the feature's own class whatever kind was pushed.
void CUndoModifyFeature::Swap(IFunctionModuleInfo* pInfo) {
  RECT dirty = BOARD_EMPTY_EXTENT;
  for (ENTRY& entry : m_entries) {
    UniteWith(dirty, entry.feature.Get());
    CQvRef<IFeature> spare(entry.feature->Clone());
    if (!spare || !entry.stored) continue;
    entry.feature->CopyFrom(entry.stored.Get());
    entry.stored = std::move(spare);
    UniteWith(dirty, entry.feature.Get());
  }
  const bool bEmpty = CRect(dirty) == BOARD_EMPTY_EXTENT;
  IGraphicWnd* pWnd = pInfo ? pInfo->GetGraphicWnd() : nullptr;
  if (!bEmpty && pWnd) pWnd->Invalidate(&dirty, TRUE);
}
