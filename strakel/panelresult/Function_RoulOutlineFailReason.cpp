// The rout outline diagnosis.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <strakel/Function_RoulOutlineFailReason.h>

#include "res/PanelResultResource.h"
#include "res/StrakelResource.h"

namespace {

// The reason codes that GetOutline writes into nReason. OnCommand switches on them, so the numbers
// must stay equal to those the layer reports.
enum OutlineFailure { FAIL_NO_SEGMENT = 0, FAIL_OPEN = 1, FAIL_NO_REGION = 2, FAIL_UNUSED = 3 };

// The work layer when it is a drill layer, else null.
IDrlLayer* WorkDrillLayer(IFunctionModuleInfo* pInfo) {
  // Each step may end in null: no module info, no data, no current layer, or a layer of another
  // kind. OnCommand can therefore treat null as the one sign that there is nothing to diagnose.
  IGraphicData* pData = pInfo != nullptr ? pInfo->GetGraphicData() : nullptr;
  if (pData == nullptr) return nullptr;
  ILayerList* pList = pData->GetLayerList();
  const int nCurrent = pList->GetCurrentLayerIndex();
  if (nCurrent < 0) return nullptr;
  ILayer* pLayer = pList->GetLayer(nCurrent);
  return pLayer->GetLayerKind() == LAYER_KIND_DRILL ? static_cast<IDrlLayer*>(pLayer) : nullptr;
}

// Fills a format string with a number counted from 1, so index 0 shows as 1. The cast is needed
// because INT_PTR may be wider than the int the format reads; the string must hold exactly one
// integer field.
CString Numbered(UINT nFormat, INT_PTR i) {
  CString s;
  s.Format(StrakelString(nFormat), static_cast<int>(i + 1));
  return s;
}

// Selects the unused features if the user agrees. Features selected earlier are not deselected
// here. Without a graphic window the selection is still made and only the redraw is left out.
void OfferSelection(IFunctionModuleInfo* pInfo, CPtrArray& unused) {
  if (AfxMessageBox(StrakelString(IDS_SELECT_UNUSED), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  for (INT_PTR i = 0; i < unused.GetSize(); ++i) static_cast<IFeature*>(unused[i])->SetSelected(TRUE);
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(nullptr, TRUE);
}

}  // namespace

// Asks the work layer for its outline and prints why that failed. Without a drill layer or an
// output window it ends silently, leaving earlier output in place, since the window is cleared
// only after both are found.
void CFunction_RoulOutlineFailReason::OnCommand(IFunctionModuleInfo* pInfo) {
  IDrlLayer* pLayer = WorkDrillLayer(pInfo);
  IOutputWnd* pOut = pLayer != nullptr ? pInfo->GetOutputWnd() : nullptr;
  if (pOut == nullptr) return;
  pOut->ResetContent();
  pOut->OutputText(StrakelString(IDS_OUTLINE_FAIL_HEAD), nullptr, nullptr);
  // The surface is only a receiver for GetOutline; its contents are not used here, and CQvRef lets
  // go of it on each return.
  const CQvRef<ISurface> outline(pInfo->GetCreateGraphicObj()->CreateSurface());
  if (!outline) return;
  // Preset so that the switch has a defined value even if GetOutline fails without setting a
  // reason.
  int nReason = FAIL_NO_SEGMENT;
  POINT ptFail = {0, 0};
  CArray<POINT, POINT> positions;
  CPtrArray unused;
  if (pLayer->GetOutline(outline.Get(), &nReason, &ptFail, &positions, &unused)) {
    pOut->OutputText(StrakelString(IDS_OUTLINE_NO_REASON), nullptr, nullptr);
    return;
  }
  switch (nReason) {
    case FAIL_NO_SEGMENT: pOut->OutputText(StrakelString(IDS_OUTLINE_NO_FEATURE), nullptr, nullptr); break;
    // ptFail is read for this reason only. Passing the layer and the point ties the output line to
    // a place on the board.
    case FAIL_OPEN: pOut->OutputPos(StrakelString(IDS_FAIL_TO_CLOSE), pLayer, &ptFail); break;
    case FAIL_NO_REGION:
      pOut->OutputText(StrakelString(IDS_OUTLINE_NO_REGION), nullptr, nullptr);
      for (INT_PTR i = 0; i < positions.GetSize(); ++i)
        pOut->OutputPos(Numbered(IDS_OUTLINE_POS_ENTRY, i), pLayer, &positions[i]);
      break;
    case FAIL_UNUSED:
      pOut->OutputText(StrakelString(IDS_OUTLINE_UNUSED), nullptr, nullptr);
      for (INT_PTR i = 0; i < unused.GetSize(); ++i)
        pOut->OutputText(Numbered(IDS_OUTLINE_SLOT_ENTRY, i), pLayer, static_cast<IFeature*>(unused[i]));
      // Asked after the list is written, so the user can see the entries before deciding.
      OfferSelection(pInfo, unused);
      break;
    // An unknown code leaves just the heading in the output window.
    default: break;
  }
}
