// The display toggles.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPreviewWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <corekit/IZoom.h>
#include <strakel/DisplayToggles.h>
#include <ui/CmdTarget.h>

namespace {

// Changes display state held by the drawing engine or the layers, then has the view show it. The
// show commands flip one engine flag, and their update methods read the same flag back for the
// check mark, so there is no second copy to keep in step. The width style is carried over to the
// preview window as well, while the side view sets layer visibility, the current layer and the
// mirror mode together.
constexpr int kLastWidthStyle = 2;

IDraw* DrawOf(IFunctionModuleInfo* pInfo) {
  return pInfo->GetGraphicWnd()->GetDraw();
}

void RedrawView(IFunctionModuleInfo* pInfo) {
  pInfo->GetGraphicWnd()->Invalidate(nullptr, FALSE);
}

// Whether a layer of the type shows when the board is seen from the side (0 top, 1 bottom).
bool ShownFromSide(int nType, UINT nSide) {
  switch (nType) {
    case LAYER_TYPE_TOP:
    case LAYER_TYPE_SILKSCREEN_TOP: return nSide == 0;
    case LAYER_TYPE_BOTTOM:
    case LAYER_TYPE_SILKSCREEN_BOTTOM: return nSide == 1;
    case LAYER_TYPE_DRILL:
    case LAYER_TYPE_ROUL: return true;
    // A type not listed is hidden from either side.
    default: return false;
  }
}

}  // namespace

void CFunctionD_ShowLine::OnCommand(IFunctionModuleInfo* pInfo) {
  IDraw* pDraw = DrawOf(pInfo);
  pDraw->SetLineVisible(!pDraw->GetLineVisible());
  RedrawView(pInfo);
}

void CFunctionD_ShowLine::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(DrawOf(pInfo)->GetLineVisible() ? 1 : 0);
}

void CFunctionD_ShowPad::OnCommand(IFunctionModuleInfo* pInfo) {
  IDraw* pDraw = DrawOf(pInfo);
  pDraw->SetPadVisible(!pDraw->GetPadVisible());
  RedrawView(pInfo);
}

void CFunctionD_ShowPad::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(DrawOf(pInfo)->GetPadVisible() ? 1 : 0);
}

void CFunctionD_ShowUnitGraphic::OnCommand(IFunctionModuleInfo* pInfo) {
  IDraw* pDraw = DrawOf(pInfo);
  pDraw->SetShowUnitGraphic(!pDraw->GetShowUnitGraphic());
  RedrawView(pInfo);
}

void CFunctionD_ShowUnitGraphic::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(DrawOf(pInfo)->GetShowUnitGraphic() ? 1 : 0);
}

void CFunctionD_OptionWidthStyle::OnCommand(IFunctionModuleInfo* pInfo) {
  IDraw* pDraw = DrawOf(pInfo);
  int nStyle = m_nStyle;
  // A style of -1 makes the command cycle through 0, 1, 2 and back to 0; another value is set as
  // it stands.
  if (nStyle == -1) {
    nStyle = pDraw->GetLineWidthStyle() + 1;
    if (nStyle > kLastWidthStyle) nStyle = 0;
  }
  pDraw->SetLineWidthStyle(nStyle);
  RedrawView(pInfo);
  IPreviewWnd* pPreview = pInfo->GetPreviewWnd();
  // The view is already updated here, so a host without a preview, or a preview without a drawing
  // engine, just ends the command.
  if (pPreview == nullptr || pPreview->GetDraw() == nullptr) return;
  pPreview->GetDraw()->SetLineWidthStyle(nStyle);
  pPreview->Invalidate();
}

void CFunctionD_OptionWidthStyle::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  // The cycling command's -1 matches none of the styles it sets.
  pCmdUI->SetCheck(DrawOf(pInfo)->GetLineWidthStyle() == m_nStyle ? 1 : 0);
}

void CFunctionD_ViewSides::OnCommand(IFunctionModuleInfo* pInfo) {
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  const int nCopperType = m_nSide == 0 ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM;
  ILayer* pCurrent = nullptr;
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    const int nType = pLayer->GetLayerType();
    pLayer->SetVisible(ShownFromSide(nType, m_nSide) ? TRUE : FALSE);
    // The current mark is cleared throughout the loop and given to one layer afterwards. With
    // several layers of the copper type the last one gets it; with none, no layer does.
    pLayer->SetCurrent(FALSE);
    if (nType == nCopperType) pCurrent = pLayer;
  }
  if (pCurrent != nullptr) pCurrent->SetCurrent(TRUE);
  // Called once after the loop, so that whatever it notifies meets the finished layer state.
  pList->NotifyCallBacks(nullptr);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  // Set before ZoomHome, so that the zoom runs with the side's orientation in force.
  pWnd->GetZoom()->SetMirrorMode(m_nSide == 0 ? 0 : 1);
  pWnd->ZoomHome();
}

void CFunctionD_ZoomHome::OnCommand(IFunctionModuleInfo* pInfo) {
  pInfo->GetGraphicWnd()->ZoomHome();
}
