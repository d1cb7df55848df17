// The net selection and net browsing tools.
#include "res/StrakelCursors.h"
#include "res/StrakelResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IGraphicFeature.h>
#include <corekit/IZoom.h>
#include <strakel/BrowseNet.h>
#include <strakel/FunctionE_SelectNet.h>

namespace {

// Two mouse tools that act on the net of the feature under a click: one selects the net's
// features, the other switches the view to browsing that net. Both turn the click into board
// coordinates, let IDraw::QueryPoint find a feature and read its net through FeatureNet, where -1
// means there is none. Both also change settings of the window's IDraw for a short while and put
// them back, because those settings outlive the click.
POINT BoardPoint(IFunctionModuleInfo* pInfo, CPoint pt) {
  POINT ptBoard = pt;
  pInfo->GetGraphicWnd()->GetZoom()->DPtoLP(&ptBoard);
  return ptBoard;
}

}  // namespace

int FeatureNet(IFeature* pFeature) {
  if (pFeature == nullptr) return -1;
  switch (pFeature->GetFeatureClass()) {
    case FEATURE_GRAPHIC: return static_cast<IGraphicFeature*>(pFeature)->GetNet();
    case FEATURE_DRILL: return static_cast<IDrlFeature*>(pFeature)->GetNet();
    default: return -1;
  }
}

CFunctionE_SelectNet::CFunctionE_SelectNet() : CFunctionE_SelectArea(1), m_hCursor(LoadStrakelCursor(IDC_NET)) {}

void CFunctionE_SelectNet::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint pt, bool) {
  POINT ptBoard = BoardPoint(pInfo, pt);
  IDraw* pDraw = pInfo->GetGraphicWnd()->GetDraw();
  IGraphicData* pData = pInfo->GetGraphicData();
  // This runs before the hit test, so it takes effect even when the click meets no feature or one
  // without a net.
  BeginSelect(pInfo);
  IDraw::PT_OBJ_INFO query;
  query.pfnFilter = GetFunction_CanSelect();
  query.pUserData = GetFunction_CanSelect_Param();
  if (!pDraw->QueryPoint(pData, &ptBoard, FALSE, &query)) return;
  const int nNet = FeatureNet(query.pObject);
  if (nNet == -1) return;

  // SelectNet runs under line and pad settings of its own. The present ones are kept here and
  // restored straight after the call, ahead of the early return for an unchanged selection.
  const BOOL bLineEditable = pDraw->GetLineEditable();
  const BOOL bPadEditable = pDraw->GetPadEditable();
  // Lines, arcs and surfaces take part; pads and texts do not.
  pDraw->SetLineEditable(TRUE);
  pDraw->SetPadEditable(FALSE);
  RECT dirty = {0, 0, 0, 0};
  const BOOL bChanged = pDraw->SelectNet(pData, nNet, query.pfnFilter, query.pUserData, FALSE, &dirty);
  pDraw->SetLineEditable(bLineEditable);
  pDraw->SetPadEditable(bPadEditable);
  if (!bChanged) return;
  CRect rcDirty(dirty);
  EndSelect(pInfo, rcDirty);
}

int CFunctionE_SelectNet::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_SELECT_NET);
  return 1;
}

CFunctionE_SelectNetBrowse::CFunctionE_SelectNetBrowse() : m_hCursor(LoadStrakelCursor(IDC_NET)) {}

void CFunctionE_SelectNetBrowse::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint pt, bool) {
  POINT ptBoard = BoardPoint(pInfo, pt);
  IDraw* pDraw = pInfo->GetGraphicWnd()->GetDraw();
  const int nMode = pDraw->GetBrowseNetMode();
  // With the background shown, every visible feature can be hit.
  if (pDraw->GetShowBrowseBk()) pDraw->SetBrowseNetMode(0);
  IDraw::PT_OBJ_INFO query;
  const BOOL bFound = pDraw->QueryPoint(pInfo->GetGraphicData(), &ptBoard, FALSE, &query);
  const int nNet = bFound ? FeatureNet(query.pObject) : -1;
  // A click on the net already browsed in mode 1 only restores the mode. Otherwise the saved mode
  // must go back before DoBrowseNetTo, which reads it and raises 0 to 1; left at the query's 0, a
  // mode of 2 would end up as 1.
  if (nNet != -1 && !(nMode == 1 && pDraw->GetBrowseNet() == nNet)) {
    pDraw->SetBrowseNetMode(nMode);
    DoBrowseNetTo(nNet, pInfo, 0);
    return;
  }
  pDraw->SetBrowseNetMode(nMode);
}

int CFunctionE_SelectNetBrowse::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_SELECT_BROWSE_NET);
  return 1;
}

void CFunctionE_SelectNetBrowse::DoBrowseNetTo(int nNet, IFunctionModuleInfo* pInfo, int bZoomHome) {
  IDraw* pDraw = pInfo->GetGraphicWnd()->GetDraw();
  if (!pDraw->GetShowBrowseBk()) pDraw->SetShowBrowseBk(TRUE);
  if (pDraw->GetBrowseNetMode() == 0) pDraw->SetBrowseNetMode(1);
  CFunctionD_BrowseNetTo::DoBrowseNetTo(nNet, pInfo, bZoomHome);
}
