// The feature property view: repaints a feature's extent around each property edit.
#include <strakel/FeaturePropertyObjView.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/ILayer.h>

CFeaturePropertyObjView::CFeaturePropertyObjView(IFunctionModuleInfo* pInfo, ILayer* pLayer, IFeature* pFeature)
    : m_pInfo(pInfo), m_pFeature(pFeature), m_pLayer(pLayer) {
  m_pFeature->AddRef();
  if (m_pLayer != nullptr) m_pLayer->AddRef();
}

CFeaturePropertyObjView::~CFeaturePropertyObjView() {
  m_pFeature->Release();
  if (m_pLayer != nullptr) m_pLayer->Release();
}

void CFeaturePropertyObjView::OnPropertyChanging() {
  Refresh();
}

void CFeaturePropertyObjView::OnPropertyChanged() {
  Refresh();
}

void CFeaturePropertyObjView::Refresh() {
  IGraphicWnd* pView = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr;
  if (pView == nullptr) return;
  RECT rc;
  m_pFeature->GetRect(&rc, m_pLayer);
  pView->Invalidate(&rc, TRUE);
}
