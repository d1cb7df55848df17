// The rotate tool and its undo record.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <IUndoWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ITestLayer.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <strakel/FunctionE_RotateFeature.h>
#include <strakel/UndoModifyFeature.h>
#include <ui/StdIds.h>

#include "MoveSupport.h"
#include "RotateFeatureDlg.h"
#include "edit/EditSteps.h"
#include "res/StrakelResource.h"

namespace {

// The layer kind is checked before the cast it decides. A null layer or the wrong kind gives a
// null table, and the rotate call is still made with it.
IDCodeManager* TableOf(ILayer* pLayer, int nKind) {
  if (pLayer == nullptr || pLayer->GetLayerKind() != nKind) return nullptr;
  if (nKind == LAYER_KIND_GRAPHIC) return static_cast<IPhysicLayer*>(pLayer)->GetDCodeManager();
  return static_cast<ITestLayer*>(pLayer)->GetDCodeManager();
}

// Grows the rectangle edge by edge, so a feature of zero width or height still counts. It relies
// on rcDirty starting as the empty extent, which the first feature replaces.
void Unite(CRect& rcDirty, IFeature* pFeature, ILayer* pLayer) {
  CRect rect;
  pFeature->GetRect(&rect, pLayer);
  rcDirty.left = std::min(rcDirty.left, rect.left);
  rcDirty.top = std::min(rcDirty.top, rect.top);
  rcDirty.right = std::max(rcDirty.right, rect.right);
  rcDirty.bottom = std::max(rcDirty.bottom, rect.bottom);
}

}  // namespace

CFunctionE_RotateFeature::CFunctionE_RotateFeature() : CFunctionE_SelectArea(1) {}

int CFunctionE_RotateFeature::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_ROTATE_FEATURE);
  return 1;
}

int CFunctionE_RotateFeature::IsWorkLayerOnly() {
  return FALSE;
}

IDraw::OBJ_FILTER CFunctionE_RotateFeature::GetFunction_CanSelect() {
  return RotateFeature_CanSelect;
}

// Lets through the same classes and types that DoRotateFeatures has a branch for; a type added to
// one needs adding to the other.
BOOL CFunctionE_RotateFeature::RotateFeature_CanSelect(IFeature* pFeature, void*) {
  const int nFamily = pFeature->GetFeatureClass();
  if (nFamily == 1 || nFamily == 2) return TRUE;
  const int nType = pFeature->GetTypeCode();
  return nType == OBJ_TESTPAD || nType == OBJ_MILLPOLY || nType == OBJ_COLORLINE;
}

// Asks for centre and angle in a dialog, then rotates the selection as one undo step. It returns 0
// only when nothing is selected; a cancelled dialog returns 1.
int CFunctionE_RotateFeature::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  CPtrArray features;
  CPtrArray layers;
  CRect extent;
  if (!GetSelectedFeatures(pInfo, features, extent, nullptr, &layers) || features.IsEmpty()) return 0;
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  POINT pt = m_ptCur;
  // Without a cursor position the middle of the selection is offered as the centre.
  if (IsUnset(pt)) pt = POINT{Midpoint(extent.left, extent.right), Midpoint(extent.top, extent.bottom)};
  // The dialog works in user coordinates, so the point is converted on the way in and back after
  // OK. Both conversions are skipped without unit info, and the scale is then 1.
  if (pUnitInfo) pUnitInfo->AbsToUserXY(&pt);
  const double fScale = pUnitInfo ? pUnitInfo->GetUnitScale(kCurrentUnit) : 1.0;
  CRotateFeatureDlg dlg(pUnitInfo);
  // Shown in the current unit: at a scale of 1000, a coordinate of 2500 appears as 2.5.
  dlg.m_fX = pt.x / fScale;
  dlg.m_fY = pt.y / fScale;
  // Cancel leaves before a record is made or a feature touched.
  if (dlg.DoModal() != IDOK) return 1;
  POINT ptRef = {static_cast<LONG>(dlg.m_nX), static_cast<LONG>(dlg.m_nY)};
  if (pUnitInfo) pUnitInfo->UserToAbsXY(&ptRef);
  // The record keeps each feature as it is now, so undo gives the coordinates back unrounded.
  CQvRef<CUndoModifyFeature> pUndo(new CUndoModifyFeature(StrakelString(IDS_ROTATE_FEATURE)));
  // Must run before the rotation, or the record would keep the turned features and undo would
  // change nothing.
  for (INT_PTR i = 0; i < features.GetSize(); ++i) pUndo->PushFeature(static_cast<IFeature*>(features[i]));
  CRect dirty;
  DoRotateFeatures(pInfo->GetCreateGraphicObj(), features, layers, dirty, dlg.m_fAngle, ptRef);
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(&dirty, TRUE);
  CommitStep(pInfo, pUndo.Detach());
  return 1;
}

// Rotates each feature about the point by the call for its class or type, and returns in rcDirty
// the area to repaint. What the caller had in rcDirty is discarded.
void CFunctionE_RotateFeature::DoRotateFeatures(ICreateGraphicObj* pFactory, CPtrArray& features, CPtrArray& layers,
                                                CRect& rcDirty, float fAngle, const POINT& ptRef) {
  const CQvRef<IGraphicEdit> edit(pFactory->CreateGraphicEdit());
  IGraphicEdit* pEdit = edit.Get();
  rcDirty = BOARD_EMPTY_EXTENT;
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* f = static_cast<IFeature*>(features[i]);
    // The layer list may be shorter than the feature list; features past its end are treated as
    // having no layer.
    auto* pLayer = i < layers.GetSize() ? static_cast<ILayer*>(layers[i]) : nullptr;
    // Taken before the turn and again after it, so the repaint covers both the place a feature
    // leaves and the one it gets.
    Unite(rcDirty, f, pLayer);
    const int nFamily = f->GetFeatureClass();
    const int nType = f->GetTypeCode();
    if (nFamily == 1)
      pEdit->RotateGraphicFeature(f, TableOf(pLayer, LAYER_KIND_GRAPHIC), fAngle, &ptRef);
    else if (nFamily == 2)
      pEdit->RotateDrlFeature(f, fAngle, &ptRef);
    else if (nType == OBJ_TESTPAD)
      pEdit->RotateTestPad(f, TableOf(pLayer, LAYER_KIND_TEST), fAngle, &ptRef);
    else if (nType == OBJ_MILLPOLY)
      pEdit->RotateMillPoly(f, fAngle, &ptRef);
    else if (nType == OBJ_COLORLINE)
      pEdit->RotateColorLine(f, fAngle, &ptRef);
    Unite(rcDirty, f, pLayer);
  }
}
