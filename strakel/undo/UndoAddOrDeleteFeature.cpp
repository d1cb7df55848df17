// The undo record of added or deleted features.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IFeature.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include "res/StrakelResource.h"

// Keeps references to features whose deleted flag an edit has switched, and takes the edit back or
// repeats it by flipping each flag again. Undo and Redo are the same toggle, so they have to
// alternate, and a feature is to be pushed in the state the edit leaves it in.
CUndoAddOrDeleteFeature::CUndoAddOrDeleteFeature(bool bAdd)
    : m_sDescription(StrakelString(bAdd ? IDS_ADD_FEATURE : IDS_DELETE_FEATURE)) {}

CUndoAddOrDeleteFeature::CUndoAddOrDeleteFeature(const CString& sDescription) : m_sDescription(sDescription) {}

CUndoAddOrDeleteFeature::~CUndoAddOrDeleteFeature() = default;

void CUndoAddOrDeleteFeature::Undo(IFunctionModuleInfo* pInfo) {
  Do(pInfo);
}

void CUndoAddOrDeleteFeature::Redo(IFunctionModuleInfo* pInfo) {
  Do(pInfo);
}

void CUndoAddOrDeleteFeature::GetDescription(CString& sText) {
  sText.Format("%s--%d", static_cast<const char*>(m_sDescription), GetFeatureCount());
}

void CUndoAddOrDeleteFeature::PushFeature(IFeature* pFeature) {
  m_aFeatures.push_back(CQvRef<IFeature>::Share(pFeature));
}

int CUndoAddOrDeleteFeature::GetFeatureCount() {
  return static_cast<int>(m_aFeatures.size());
}

void CUndoAddOrDeleteFeature::Do(IFunctionModuleInfo* pInfo) {
  // Each flag is flipped on its own, so one record can hold both added and deleted features.
  for (const CQvRef<IFeature>& feature : m_aFeatures) feature->SetDeleted(!feature->IsDeleted());
  IGraphicWnd* pWnd = pInfo ? pInfo->GetGraphicWnd() : nullptr;
  if (pWnd) pWnd->Invalidate(nullptr, TRUE);
}
