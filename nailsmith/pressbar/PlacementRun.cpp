// The shared start of the automatic placements.
#include "pressbar/PlacementRun.h"

#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/BoardkeepTypes.h>

#include "res/NailsmithResource.h"

namespace {

// Gets a board ready for automatic placement and gives the placement commands their text output.
// PreparePlacementBoard fills a PLACEMENT_BOARD in a fixed order: layers, outline, raster size
// from the outline's rectangle, then the transform built from both. A failure stops the filling
// part way, so the board may be used only after a true result.
IIctPhysicLayer* CopperLayer(ILayerList* pLayers, int nType) {
  const int nIndex = pLayers->FindLayerByType(nType);
  return nIndex >= 0 ? dynamic_cast<IIctPhysicLayer*>(pLayers->GetLayer(nIndex)) : nullptr;
}

bool ReportSize(const PLACEMENT_SIZE& size) {
  // Only the too-large case has a message here; a size that does not fit for another reason
  // returns false in silence.
  if (size.fit != RASTER_FIT::TooLarge) return size.fit == RASTER_FIT::Fits;
  CString sText;
  sText.Format(NailsmithString(IDS_NAILSMITH_RASTER_TOO_LARGE), static_cast<long long>(size.nColumns),
               static_cast<long long>(size.nRows), static_cast<long long>(kMostPlacementCells));
  AfxMessageBox(sText, MB_OK | MB_ICONSTOP);
  return false;
}

}  // namespace

bool PreparePlacementBoard(IFunctionModuleInfo* pInfo, PLACEMENT_BOARD& board) {
  board.pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  if (board.pRoot == nullptr || pFactory == nullptr) return false;
  ILayerList* pLayers = board.pRoot->GetLayerList();
  board.pTop = CopperLayer(pLayers, LAYER_TYPE_TOP);
  board.pBottom = CopperLayer(pLayers, LAYER_TYPE_BOTTOM);
  // Only the top layer is required; pBottom may be null, and callers have to test it.
  if (board.pTop == nullptr) return false;
  board.outline = CQvRef<ISurface>(pFactory->CreateSurface());
  if (!board.outline) return false;
  if (!pLayers->GetBoardOutline(board.outline.Get())) {
    // The raster is sized by the outline: without one there is nothing to continue with.
    AfxMessageBox(NailsmithString(IDS_NAILSMITH_NO_OUTLINE), MB_OK | MB_ICONSTOP);
    return false;
  }
  RECT rc;
  board.outline->GetRect(&rc, nullptr);
  board.size = PlacementSize(rc);
  if (!ReportSize(board.size)) return false;
  // The rectangle must be the one the size came from, so that cells and board positions match.
  board.zoom = NewPlacementTransform(board.size, rc);
  return static_cast<bool>(board.zoom);
}

void OutputLine(IFunctionModuleInfo* pInfo, const CString& sText, ILayer* pLayer, IFeature* pFeature) {
  IOutputWnd* pOut = pInfo->GetOutputWnd();
  if (pOut != nullptr) pOut->OutputText(sText, pLayer, pFeature);
}

CString UnitText(IFunctionModuleInfo* pInfo, long nValue) {
  IUnitInfo* pUnits = pInfo->GetUnitInfo();
  // Without unit information the number is printed in plain board units.
  if (pUnits == nullptr) {
    CString s;
    s.Format("%ld", nValue);
    return s;
  }
  return pUnits->ValueToString(nValue, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
}
