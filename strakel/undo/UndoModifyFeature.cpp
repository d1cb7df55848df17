// The undo record of features changed in place.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IFeature.h>
#include <common/BoardUnits.h>
#include <strakel/UndoModifyFeature.h>

#include <algorithm>

namespace {

// One changed feature and its other form, which the record owns.
struct ModifyEntry {
  IFeature* pFeature;
  IFeature* pStored;
};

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

CUndoModifyFeature::~CUndoModifyFeature() {
  for (INT_PTR i = 0; i < m_aEntries.GetSize(); ++i) {
    auto* pEntry = static_cast<ModifyEntry*>(m_aEntries[i]);
    pEntry->pFeature->Release();
    if (pEntry->pStored) pEntry->pStored->Release();
    delete pEntry;
  }
}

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
  pFeature->AddRef();
  m_aEntries.Add(new ModifyEntry{pFeature, pFeature->Clone()});
}

int CUndoModifyFeature::GetFeatureCount() {
  return static_cast<int>(m_aEntries.GetSize());
}

// The spare that receives the present form is a clone of the feature itself, so it is always
// of the feature's own class whatever kind was pushed.
void CUndoModifyFeature::Swap(IFunctionModuleInfo* pInfo) {
  RECT dirty = BOARD_EMPTY_EXTENT;
  for (INT_PTR i = 0; i < m_aEntries.GetSize(); ++i) {
    auto* pEntry = static_cast<ModifyEntry*>(m_aEntries[i]);
    UniteWith(dirty, pEntry->pFeature);
    IFeature* pSpare = pEntry->pFeature->Clone();
    if (pSpare == nullptr || pEntry->pStored == nullptr) {
      if (pSpare) pSpare->Release();
      continue;
    }
    pEntry->pFeature->CopyFrom(pEntry->pStored);
    pEntry->pStored->Release();
    pEntry->pStored = pSpare;
    UniteWith(dirty, pEntry->pFeature);
  }
  const bool bEmpty = CRect(dirty) == BOARD_EMPTY_EXTENT;
  IGraphicWnd* pWnd = pInfo ? pInfo->GetGraphicWnd() : nullptr;
  if (!bEmpty && pWnd) pWnd->Invalidate(&dirty, TRUE);
}
