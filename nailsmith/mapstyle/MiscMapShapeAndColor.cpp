// "MiscMapShapeAndColor": map point shapes and colours by symbol size.
#include <IFunctionModuleInfo.h>
#include <boardkeep/IGraphicData.h>
#include <IGraphicWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <nailsmith/MapShapeAndColor.h>

#include <new>

#include "mapstyle/MapShapeColorDlg.h"
#include "res/NailsmithResource.h"

namespace {

// Restyles the map points of the current layer in groups that share a symbol width. OnCommand
// finds the map through CurrentMap, gathers the distinct widths with CollectMapPtSizes and gives
// them to the dialog; on OK, ApplyMapPtStyles writes the shape and colour of each ticked size to
// the points of that width. The width of the symbol rectangle is the key in both passes, so both
// must measure it the same way.
int SymbolWidth(IMapPt* pPt) {
  RECT rc{};
  pPt->GetSymbolRect(&rc);
  return rc.right - rc.left;
}

/// The map of the current layer when it is a Document graphic layer with map points.
IMapManager* CurrentMap(IGraphicData* pData) {
  ILayerList* pLayers = pData != nullptr ? pData->GetLayerList() : nullptr;
  const int nIndex = pLayers != nullptr ? pLayers->GetCurrentLayerIndex() : -1;
  ILayer* pLayer = nIndex >= 0 ? pLayers->GetLayer(nIndex) : nullptr;
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC ||
      pLayer->GetLayerType() != LAYER_TYPE_DOCUMENT)
    return nullptr;
  auto* pIct = dynamic_cast<IIctPhysicLayer*>(pLayer);
  IMapManager* pMap = pIct != nullptr ? pIct->GetMapManager() : nullptr;
  return pMap != nullptr && pMap->GetMapPtCount() > 0 ? pMap : nullptr;
}

}  // namespace

// Keeps each width once, in the order the points first show it: widths 40, 60, 40 give 40, 60.
// Deleted points add no entry.
void CFunction_MiscMapShapeAndColor::CollectMapPtSizes(CArray<int, int>& sizes, IMapManager* pMap) {
  sizes.RemoveAll();
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (pPt == nullptr || pPt->IsDeleted()) continue;
    const int nWidth = SymbolWidth(pPt);
    bool bKnown = false;
    for (INT_PTR j = 0; j < sizes.GetSize() && !bKnown; ++j) bKnown = sizes[j] == nWidth;
    if (!bKnown) sizes.Add(nWidth);
  }
}

int CFunction_MiscMapShapeAndColor::ApplyMapPtStyles(IMapManager* pMap, const CArray<int, int>& sizes,
                                                     const CByteArray& ticked, const CArray<int, int>& shapes,
                                                     const CArray<COLORREF, COLORREF>& colors) {
  int nChanged = 0;
  for (INT_PTR n = 0; n < sizes.GetSize(); ++n) {
    // A size beyond the end of ticked counts as not ticked. The shapes and colors arrays are
    // indexed without such a test, so they need an entry for every ticked size.
    if (n >= ticked.GetSize() || ticked[n] == 0) continue;
    for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
      IMapPt* pPt = pMap->GetMapPt(i);
      if (pPt == nullptr || pPt->IsDeleted() || SymbolWidth(pPt) != sizes[n]) continue;
      // Compared before the setters run, so a point that already has both values is written again
      // but not counted.
      if (pPt->GetSymbolStyle() != shapes[n] || pPt->GetColor() != colors[n]) ++nChanged;
      pPt->SetSymbolStyle(shapes[n]);
      pPt->SetColor(colors[n]);
    }
  }
  return nChanged;
}

void CFunction_MiscMapShapeAndColor::OnCommand(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  IMapManager* pMap = CurrentMap(pData);
  if (pMap == nullptr) return;
  CArray<int, int> sizes;
  CollectMapPtSizes(sizes, pMap);
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pData);
  CResourceScope scope(NailsmithResources());
  CMapShapeColorDlg dlg(sizes, pInfo->GetUnitInfo(), pRoot != nullptr ? pRoot->GetProbeDB() : nullptr);
  if (dlg.DoModal() != IDOK) return;
  // The dialog's own size list is passed, since its ticks, shapes and colours are indexed
  // alongside it.
  const int nChanged = ApplyMapPtStyles(pMap, dlg.m_sizes, dlg.m_ticked, dlg.m_shapes, dlg.m_colors);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd == nullptr) return;
  pWnd->Invalidate(nullptr, TRUE);
  // The view is redrawn after any OK, but the document is marked modified only when a point really
  // changed.
  if (nChanged > 0) pWnd->SetModifiedFlag(TRUE);
}

IFunctionModule* CreateFunction_MiscMapShapeAndColor() {
  return new (std::nothrow) CFunction_MiscMapShapeAndColor();
}
