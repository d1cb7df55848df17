// The ICT copy, delete and layer contraposition tools.
#include "edit/IctEditTools.h"

#include <IFunctionModuleInfo.h>
#include <IPartWnd.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>

namespace {

// A null layer counts as no test layer. The casts to ITestLayer in this file rely on this check.
bool IsTestLayer(ILayer* pLayer) {
  return pLayer && pLayer->GetLayerKind() == LAYER_KIND_TEST;
}

IDCodeManager* TestTableOf(ILayer* pLayer) {
  return IsTestLayer(pLayer) ? static_cast<ITestLayer*>(pLayer)->GetDCodeManager() : nullptr;
}

// Does nothing when there is no module info or no part pane.
void RefreshPartPane(IFunctionModuleInfo* pInfo) {
  if (IPartWnd* pPane = pInfo ? pInfo->GetPartWnd() : nullptr) pPane->Update(nullptr);
}

// Moves a deleted map point as the model moves a live one: position, and with a tip its label
// and bend points.
void MoveDeletedMapPt(IMapPt* pPt, const POINT& offset) {
  // The base shift has already moved the live points. With an offset of 100, a live point at 500
  // stands at 600 by now, and a second move would put it at 700.
  if (!pPt->IsDeleted()) return;
  POINT pt;
  pPt->GetPosition(&pt);
  pPt->MoveTo(POINT{pt.x + offset.x, pt.y + offset.y});
  RECT rcTip;
  pPt->GetTipRect(&rcTip);
  // An empty rectangle means the point has no tip; its bend points are then left alone too.
  if (::IsRectEmpty(&rcTip)) return;
  ::OffsetRect(&rcTip, offset.x, offset.y);
  pPt->SetTipRect(&rcTip);
  for (int i = 0; i < pPt->GetVertexCount(); ++i) {
    POINT v;
    pPt->GetVertex(&v, i);
    pPt->SetVertex(i, POINT{v.x + offset.x, v.y + offset.y});
  }
}

// A new test part of the target made from a component: a foot per pin, in pin order.
ITestPart* TestPartOf(IPart* pPart, IDCodeManager* pSourceTable, ITestLayer* pTarget) {
  // A D-code has meaning only within its own table, so each pin's code is copied from the source
  // table and the foot gets the code that the target table returns.
  IDCodeManager* pTargetTable = pTarget->GetDCodeManager();
  ITestPart* pTestPart = pTarget->CreateTestPart();
  if (pTestPart == nullptr) return nullptr;
  CString sName;
  pPart->GetName(&sName);
  pTestPart->SetNameAndAngle(sName, pPart->GetAngle());
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    int nNumber = 0;
    auto* pPin = static_cast<IPad*>(pPart->GetPin(i, &nNumber));
    // A pin without a pad gets no foot. Foot indexes can therefore fall behind pin indexes, but
    // number and name still come from the pin: if pin 1 of 0, 1, 2 has no pad, foot 1 carries the
    // data of pin 2.
    if (pPin == nullptr) continue;
    ITestFoot* pFoot = pTestPart->CreateFoot();
    POINT ptCentre;
    pPin->GetCenter(&ptCentre);
    pFoot->SetCenter(ptCentre);
    pFoot->SetDCode(pTargetTable->CopyFrom(pSourceTable, pPin->GetDCode(), FALSE, 0));
    pFoot->SetFootNo(nNumber);
    POINT ptHole;
    int cx = 0;
    int cy = 0;
    // Without a hole, the test point and hole size stay as CreateFoot left them.
    if (pPin->GetHole(&ptHole, &cx, &cy)) {
      pFoot->SetTestPoint(ptHole);
      pFoot->SetHoleSize(SIZE{cx, cy});
    }
    pFoot->SetMask(pPin->IsMask());
    CString sPin;
    pPart->GetPinName(&sPin, i);
    pFoot->SetName(sPin);
    pFoot->SetNet(pPin->GetNet());
  }
  // Runs after the loop, when the feet have their centres and target codes.
  pTestPart->CalcRect(pTargetTable);
  pTestPart->SetOutline(pPart->UpdateOutline());
  return pTestPart;
}

}  // namespace

// Widens the offset tool's filter by whole components and test parts. It is static so that
// GetFunction_CanSelect can hand it out as a plain callback.
BOOL CFunctionE_IctCopyFeature::IctCopyFeature_CanSelect(IFeature* pFeature, void* pParam) {
  if (OffsetFeature_CanSelect(pFeature, pParam)) return TRUE;
  const int nType = pFeature->GetTypeCode();
  return nType == OBJ_PART || nType == OBJ_TESTPART;
}

IDraw::OBJ_FILTER CFunctionE_IctCopyFeature::GetFunction_CanSelect() {
  return IctCopyFeature_CanSelect;
}

// Rotates, mirrors, then moves, since the reference point belongs to the unmoved position. With
// reference (0,0), a half turn and offset (5,0), a foot at (10,0) goes to (-10,0) and then (-5,0);
// moving first would end at (-15,0).
void CFunctionE_IctCopyFeature::DoOffset_Feature(IFeature* pFeature, ILayer* pLayer, OFFSET_PARA& p,
                                                 IGraphicEdit* pEdit) {
  if (pFeature->GetTypeCode() != OBJ_TESTPART) {
    CFunctionE_CopyFeature::DoOffset_Feature(pFeature, pLayer, p, pEdit);
    return;
  }
  auto* pPart = static_cast<ITestPart*>(pFeature);
  IDCodeManager* pTable = TestTableOf(pLayer);
  const POINT ref = {p.nRefX, p.nRefY};
  const POINT offset = {p.nOffsetX, p.nOffsetY};
  const bool bMove = p.nOffsetX != 0 || p.nOffsetY != 0;
  const bool bMirror = p.bMirrorX || p.bMirrorY;
  for (int i = 0; i < pPart->GetFootCount(); ++i) {
    ITestFoot* pFoot = pPart->GetFoot(i);
    if (p.nAngle != 0) pEdit->RotateTestPad(pFoot, pTable, static_cast<float>(p.nAngle), &ref);
    if (bMirror) pEdit->MirrorTestPad(pFoot, pTable, p.bMirrorX != 0, p.bMirrorY != 0, &ref);
    if (bMove) pEdit->MoveTestPad(pFoot, &offset);
  }
  // The outline is optional and must go through the same steps as the feet, or it would no longer
  // surround them.
  if (ISurface* pOutline = pPart->GetOutline()) {
    if (p.nAngle != 0) pEdit->RotateGraphicFeature(pOutline, nullptr, static_cast<float>(p.nAngle), &ref);
    if (bMirror) pEdit->MirrorGraphicFeature(pOutline, nullptr, p.bMirrorX != 0, p.bMirrorY != 0, &ref);
    if (bMove) pEdit->MoveFeature(pOutline, &offset);
  }
  // Mirroring on both axes equals a half turn, so it adds 180; a single mirror leaves the stored
  // angle as it is. A part at 270 turned by 90 with both mirrors gets (270 + 270) % 360 = 180.
  const int nTurn = p.nAngle + (p.bMirrorX && p.bMirrorY ? 180 : 0);
  if (nTurn != 0) pPart->SetAngle((pPart->GetAngle() + nTurn) % 360);
  pPart->CalcRect(pTable);
}

int CFunctionE_IctCopyFeature::DoOffset_AddToLayer(IFeature* pFeature, ILayer* pLayer) {
  // A nonzero result means the base has placed the feature, so it must not be added again.
  if (CFunctionE_CopyFeature::DoOffset_AddToLayer(pFeature, pLayer)) return 1;
  if (!IsTestLayer(pLayer) || pFeature->GetTypeCode() != OBJ_TESTPART) return 0;
  auto* pPart = static_cast<ITestPart*>(pFeature);
  CString sName;
  pPart->GetName(&sName);
  // The suffix is added without looking at existing names: U5 becomes U5_2, and a copy of that
  // U5_2_2.
  pPart->SetName(sName + "_2");
  static_cast<ITestLayer*>(pLayer)->AddTestObject(pFeature);
  return 1;
}

void CFunctionE_IctCopyFeature::CopyFeatureToTestLayer(ITestLayer* pTarget, CPtrArray& features, CPtrArray& layers,
                                                       CUndoAddOrDeleteFeature* pUndo) {
  CFunctionE_CopyFeature::CopyFeatureToTestLayer(pTarget, features, layers, pUndo);
  // The two arrays run in parallel: layers[i] is the layer of features[i]. The kind check must
  // come before the cast to IPhysicLayer, whose table the pin codes refer to.
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    auto* pLayer = static_cast<ILayer*>(layers[i]);
    if (pFeature->GetTypeCode() != OBJ_PART || pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC)
      continue;
    ITestPart* pTestPart =
        TestPartOf(static_cast<IPart*>(pFeature), static_cast<IPhysicLayer*>(pLayer)->GetDCodeManager(), pTarget);
    // Recording the new part lets undo take it back along with the rest; the undo object is
    // optional.
    if (pUndo && pTestPart) pUndo->PushFeature(pTestPart);
  }
}

void CFunctionE_IctCopyFeature::CopyFeatureToTestLayer_DCode(IFeature* pFeature, IDCodeManager* pTarget,
                                                             IDCodeManager* pSource) {
  CFunctionE_CopyFeature::CopyFeatureToTestLayer_DCode(pFeature, pTarget, pSource);
  // Without both tables the feet keep their codes. Run this once per copy: afterwards the codes
  // belong to the target table and would be misread against the source.
  if (pFeature->GetTypeCode() != OBJ_TESTPART || pTarget == nullptr || pSource == nullptr) return;
  auto* pPart = static_cast<ITestPart*>(pFeature);
  for (int i = 0; i < pPart->GetFootCount(); ++i) {
    ITestFoot* pFoot = pPart->GetFoot(i);
    pFoot->SetDCode(pTarget->CopyFrom(pSource, pFoot->GetDCode(), FALSE, 0));
  }
}

void CUndoIctDeleteFeature::Do(IFunctionModuleInfo* pInfo) {
  // The toggle comes first so that the pane is refreshed from the new state. One component is
  // enough, so the scan stops there and three components still cause one refresh.
  CUndoAddOrDeleteFeature::Do(pInfo);
  for (const CQvRef<IFeature>& feature : m_aFeatures) {
    if (feature->GetTypeCode() != OBJ_PART) continue;
    RefreshPartPane(pInfo);
    return;
  }
}

int CFunctionE_IctDeleteFeature::DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) {
  // Cleared on each call, so that a component deleted earlier cannot cause a refresh now. OnDelete
  // raises it again.
  m_bComponentDeleted = 0;
  if (!CFunctionE_DeleteFeature::DoFunction(pInfo, pDC, pt)) return 0;
  if (m_bComponentDeleted) RefreshPartPane(pInfo);
  return 1;
}

void CFunctionE_IctDeleteFeature::OnDelete(IFeature* pFeature) {
  // Only ever raises the flag, so a line deleted after a component does not cancel the refresh.
  if (pFeature->GetTypeCode() == OBJ_PART) m_bComponentDeleted = 1;
}

// Supplies the undo step that refreshes the part pane as well, so the pane follows undo just as it
// follows the deletion. The object goes to the caller; the tool keeps no pointer to it.
CUndoAddOrDeleteFeature* CFunctionE_IctDeleteFeature::CreateUndo() {
  return new CUndoIctDeleteFeature;
}

BOOL CFunctionE_IctLayerContraposition::IctContraposition_CanSelect1(IFeature* pFeature, void* pParam) {
  // A single test foot can be picked as the first reference; this adds feet, not whole test parts.
  return LayerContraposition_CanSelect1(pFeature, pParam) || pFeature->GetTypeCode() == OBJ_TESTFOOT;
}

IDraw::OBJ_FILTER CFunctionE_IctLayerContraposition::GetCanSelect1() {
  return IctContraposition_CanSelect1;
}

void CFunctionE_IctLayerContraposition::MoveLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, CPoint& offset) {
  CFunctionE_LayerContraposition::MoveLayer(pInfo, pLayer, offset);
  // Only a graphic layer is cast to IIctPhysicLayer, and it may still have no map manager.
  if (pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return;
  IMapManager* pMap = static_cast<IIctPhysicLayer*>(pLayer)->GetMapManager();
  if (pMap == nullptr) return;
  // The map keeps two separate point lists, and both need the pass. A point skipped here would
  // come back from undo one offset away from its layer.
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) MoveDeletedMapPt(pMap->GetMapPt(i), offset);
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i) MoveDeletedMapPt(pMap->GetMapPt2(i), offset);
}
