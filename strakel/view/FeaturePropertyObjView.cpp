// The feature property view: repaints a feature's extent around each property edit.
#include <strakel/FeaturePropertyObjView.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/ILayer.h>

// Repaints the extent of a feature once before and once after a property edit, so that both its
// old and its new place are redrawn. The two calls have to enclose the change, because the extent
// is read from the feature afresh each time.
CFeaturePropertyObjView::CFeaturePropertyObjView(IFunctionModuleInfo* pInfo, ILayer* pLayer, IFeature* pFeature)
    : m_pInfo(pInfo), m_pFeature(CQvRef<IFeature>::Share(pFeature)), m_pLayer(CQvRef<ILayer>::Share(pLayer)) {}

CFeaturePropertyObjView::~CFeaturePropertyObjView() = default;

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
  m_pFeature->GetRect(&rc, m_pLayer.Get());
  pView->Invalidate(&rc, TRUE);
}
