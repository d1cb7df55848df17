// The line-to-surface tool.
#include <common/QvRef.h>
#include <strakel/FunctionE_MergeGraphicFeature.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <corekit/IMath.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/UndoAddOrDeleteFeature.h>

namespace {

// Line width assumed when the aperture table is missing or does not know the line's D-code.
constexpr LONG kUnknownWidth = 100;
// The outline's round ends are stepped every 15 degrees.
constexpr double kArcStep = 0.26179938779166667;

}  // namespace

CFunctionE_MergeGraphicFeature::CFunctionE_MergeGraphicFeature() : CFunctionE_SelectArea(1) {}

// Turns each selected line into a surface of the same shape, records the surfaces in one undo
// entry and adds them to the layer. Only surfaces are added; the source lines are not removed
// here. Returns 0, with nothing changed on the layer, when there is no graphic working layer, no
// selection or no line that could be converted.
int CFunctionE_MergeGraphicFeature::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (pList == nullptr) return 0;
  const int nCurrent = pList->GetCurrentLayerIndex();
  ILayer* pCurrent = nCurrent >= 0 && nCurrent < pList->GetLayerCount() ? pList->GetLayer(nCurrent) : nullptr;
  if (pCurrent == nullptr || pCurrent->GetLayerKind() != LAYER_KIND_GRAPHIC) return 0;
  auto* pLayer = static_cast<IPhysicLayer*>(pCurrent);
  CPtrArray features;
  CRect rcExtent;
  if (!GetSelectedFeatures(pInfo, features, rcExtent)) return 0;
  CPtrArray surfaces;
  ConvertToSurfaces(pInfo, features, pLayer->GetDCodeManager(), surfaces);
  if (surfaces.GetSize() == 0) return 0;
  // One entry covers all the surfaces, so a single undo step deals with the whole conversion.
  CQvRef<CUndoAddOrDeleteFeature> pUndo(new CUndoAddOrDeleteFeature(true));
  for (INT_PTR i = 0; i < surfaces.GetSize(); ++i) pUndo->PushFeature(static_cast<IFeature*>(surfaces[i]));
  AddSurfaces(pLayer, surfaces);
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd(); pUndoWnd != nullptr) pUndoWnd->Add(pUndo.Detach());
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  if (pView != nullptr) {
    // Redrawing the extent of the selection is enough, as the new surfaces lie over the selected
    // lines.
    RECT rc = rcExtent;
    pView->Invalidate(&rc, TRUE);
    pView->SetModifiedFlag(TRUE);
  }
  ResetSelect(pInfo);
  return 1;
}

void CFunctionE_MergeGraphicFeature::ConvertToSurfaces(IFunctionModuleInfo* pInfo, CPtrArray& features,
                                                       IDCodeManager* pDCodes, CPtrArray& surfaces) {
  // Runs backwards because RemoveAt shifts the later entries down; a forward loop would skip the
  // feature after each removed one. For line A, pad B, line C, the features end up as A, C and the
  // surfaces as C, A.
  for (INT_PTR i = features.GetSize() - 1; i >= 0; --i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    if (pFeature->GetTypeCode() != OBJ_LINE) {
      features.RemoveAt(i);
      continue;
    }
    ISurface* pSurface = ConvertLineToSurface(static_cast<ILine*>(pFeature), pDCodes, pInfo->GetCreateGraphicObj());
    // A line whose surface could not be created stays in the features but adds no surface, so the
    // surface list holds no null entries.
    if (pSurface != nullptr) surfaces.Add(pSurface);
  }
}

ISurface* CFunctionE_MergeGraphicFeature::ConvertLineToSurface(ILine* pLine, IDCodeManager* pDCodes,
                                                               ICreateGraphicObj* pFactory) {
  if (pFactory == nullptr) return nullptr;
  POINT b;
  POINT e;
  pLine->GetBegin(&b);
  pLine->GetEnd(&e);
  LONG nWidth = kUnknownWidth;
  if (pDCodes == nullptr ||
      !pDCodes->GetDCodeInfo(pLine->GetDCode(), &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr)) {
    // Set again because a failed lookup may already have written to nWidth.
    nWidth = kUnknownWidth;
  }
  CArray<POINT, POINT> outline;
  // Builds the closed contour around the line from its two end points and its width, with the
  // round ends approximated by short straight steps.
  IMath::LineToPolygon(b, e, nWidth, kArcStep, outline);
  ISurface* pSurface = pFactory->CreateSurface();
  // A failed creation passes null on to ConvertToSurfaces, which leaves it out.
  if (pSurface != nullptr) pSurface->SetOutline(outline.GetData(), static_cast<int>(outline.GetSize()), 0);
  return pSurface;
}

void CFunctionE_MergeGraphicFeature::AddSurfaces(IPhysicLayer* pLayer, CPtrArray& surfaces) {
  // All the surfaces go to one positive logic layer, so that they add to the image as the lines
  // did.
  ILogicLayer* pLogic = CPhysicLayerEditor::GetPositiveLogicLayer(pLayer);
  for (INT_PTR i = 0; i < surfaces.GetSize(); ++i) pLogic->AddFeature(static_cast<IFeature*>(surfaces[i]));
}
