// The undo record of added or deleted features.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IFeature.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include "res/StrakelResource.h"

CUndoAddOrDeleteFeature::CUndoAddOrDeleteFeature(bool bAdd)
    : m_sDescription(StrakelString(bAdd ? IDS_ADD_FEATURE : IDS_DELETE_FEATURE)) {}

CUndoAddOrDeleteFeature::CUndoAddOrDeleteFeature(const CString& sDescription) : m_sDescription(sDescription) {}

CUndoAddOrDeleteFeature::~CUndoAddOrDeleteFeature() {
  for (INT_PTR i = 0; i < m_aFeatures.GetSize(); ++i) static_cast<IFeature*>(m_aFeatures[i])->Release();
}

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
  pFeature->AddRef();
  m_aFeatures.Add(pFeature);
}

int CUndoAddOrDeleteFeature::GetFeatureCount() {
  return static_cast<int>(m_aFeatures.GetSize());
}

void CUndoAddOrDeleteFeature::Do(IFunctionModuleInfo* pInfo) {
  for (INT_PTR i = 0; i < m_aFeatures.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(m_aFeatures[i]);
    pFeature->SetDeleted(!pFeature->IsDeleted());
  }
  IGraphicWnd* pWnd = pInfo ? pInfo->GetGraphicWnd() : nullptr;
  if (pWnd) pWnd->Invalidate(nullptr, TRUE);
}
