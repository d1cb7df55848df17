// The zoom-in/out tool.
#include "res/StrakelResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <strakel/FunctionE_ZoomInOut.h>

// A left click zooms the graphic window in and a right click zooms it out, wherever the click
// falls, and each then invalidates the window so that it is painted at the new scale.
void CFunctionE_ZoomInOut::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint, bool) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  pWnd->ZoomIn();
  pWnd->Invalidate(nullptr, FALSE);
}

int CFunctionE_ZoomInOut::OnRButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  pWnd->ZoomOut();
  pWnd->Invalidate(nullptr, FALSE);
  return 1;
}

int CFunctionE_ZoomInOut::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_ZOOM_IN_OUT);
  return 1;
}
