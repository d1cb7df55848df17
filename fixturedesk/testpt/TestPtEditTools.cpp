// The test-point edit tools: the add tools, the delete tool and the kind change tool.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IZoom.h>
#include <fixturedesk/TestPtEdit.h>
#include <strakel/GraphicTool.h>

#include "res/FixturedeskResource.h"
#include "testpt/NetPadIndex.h"
#include "testpt/TestPtEditDlgs.h"

namespace {

/// How far around a test point its mark is redrawn: 0.04 inch each way.
constexpr LONG TEST_MARK_REACH = static_cast<LONG>(UNITS_PER_INCH / 25);

// Returns the pad only when it carries a test point, otherwise null; a null feature is accepted.
// Both CanSelect filters are built on it.
IPad* PadWithTestPoint(IFeature* pFeature) {
  if (pFeature == nullptr || pFeature->GetTypeCode() != OBJ_PAD) return nullptr;
  auto* pPad = dynamic_cast<IPad*>(pFeature);
  return pPad != nullptr && pPad->GetTestPoint(nullptr) ? pPad : nullptr;
}

// Gives null for a missing layer list, an index out of range or a layer that is not physical, so
// callers need no range check of their own but must allow for null.
IPhysicLayer* LayerAt(IFunctionModuleInfo* pInfo, int nLayer) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pLayers = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (pLayers == nullptr || nLayer < 0 || nLayer >= pLayers->GetLayerCount()) return nullptr;
  return dynamic_cast<IPhysicLayer*>(pLayers->GetLayer(nLayer));
}

void SetModified(IFunctionModuleInfo* pInfo) {
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd(); pWnd != nullptr) pWnd->SetModifiedFlag(TRUE);
}

void InvalidateWorld(IFunctionModuleInfo* pInfo, RECT rc) {
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd(); pWnd != nullptr) pWnd->Invalidate(&rc, TRUE);
}

/// The pads of the tool's selection that its filter takes.
void CollectPads(const CPtrArray& features, IDraw::OBJ_FILTER pfnFilter, CPtrArray& pads) {
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    // The cast cannot give null here as long as the filter goes through PadWithTestPoint, as both
    // CanSelect functions do. A filter that accepts other features would put null entries in pads.
    if (pfnFilter(pFeature, nullptr)) pads.Add(dynamic_cast<IPad*>(pFeature));
  }
}

}  // namespace

CFunctionE_AddTest::CFunctionE_AddTest(int nKind) : m_nKind(nKind) {
  m_bSnap = FALSE;
  m_bGrid = FALSE;
}

int CFunctionE_AddTest::GetCommandStr(CString& sText) {
  sText = FixturedeskString(IDS_ADD_TEST_POINT);
  return 1;
}

// Only pads of the side layers take test points: the net rules count nothing else.
void CFunctionE_AddTest::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint pt, bool) {
  CResourceScope scope(FixturedeskResources());
  IDraw::PT_OBJ_INFO found;
  if (!IGraphicTool::PtInPad(pInfo, pt, &found)) return;
  auto* pPad = dynamic_cast<IPad*>(found.pObject);
  IPhysicLayer* pLayer = LayerAt(pInfo, found.nLayer);
  // The net and layer are checked here because AddTestPoint ignores its layer argument and would
  // not refuse a pad on another layer.
  if (pPad == nullptr || pPad->GetNet() < 0 || !CNetPadIndex::IsSideLayer(pInfo, pLayer)) return;
  AddTestPoint(pPad, pLayer, m_nKind, pInfo, TRUE);
  InvalidatePad(pPad, pLayer, pInfo);
  SetModified(pInfo);
  InvalidateTestPoint(pPad, pInfo);
}

BOOL CFunctionE_AddTest::AddTestPoint(IPad* pPad, IPhysicLayer* pLayer, int nKind, IFunctionModuleInfo* pInfo,
                                      BOOL bAsk) {
  // Builds an index for this one pad; a caller that adds many can build one index and pass it to
  // the other overload.
  CNetPadIndex walk(pInfo);
  return AddTestPoint(pPad, pLayer, nKind, pInfo, bAsk, walk);
}

// A pad without a net is refused: no net rule can hold for it.
BOOL CFunctionE_AddTest::AddTestPoint(IPad* pPad, IPhysicLayer*, int nKind, IFunctionModuleInfo*, BOOL bAsk,
                                      CNetPadIndex& sides) {
  const int nNet = pPad->GetNet();
  // The range test relies on TP_KIND_FIRST being the lowest kind and TP_KIND_BACKUP the highest.
  if (nNet < 0 || nKind < TP_KIND_FIRST || nKind > TP_KIND_BACKUP) return FALSE;
  const bool bFirst = pPad->GetTestPoint(nullptr) && pPad->GetExtInt() == TP_KIND_FIRST;
  // A pad that already holds the net's first point can only be turned into a backup; asking for
  // first, second or assistant on it is refused.
  if (bFirst && nKind != TP_KIND_BACKUP) return FALSE;
  // Second and assistant points depend on a first point in the same net, while a backup may stand
  // without one.
  if ((nKind == TP_KIND_SECOND || nKind == TP_KIND_ASSISTANT) && !sides.NetHasFirst(nNet)) return FALSE;
  RECT rcAccess{};
  // The question comes before any change, so answering No leaves the net's points as they were.
  // With bAsk FALSE a pad without an access rectangle gets its point unasked.
  if (bAsk && !pPad->GetAccessRect(&rcAccess) &&
      AfxMessageBox(FixturedeskString(IDS_UNMASK_PAD_ASK), MB_YESNO) != IDYES)
    return FALSE;
  // Turning the first point into a backup takes away what second and assistant points depend on,
  // so the net is cleared, with -1 in place of a single kind, before the backup is set.
  if (bFirst) sides.RemoveNet(nNet, -1);
  // A net keeps one first point: the old one goes before the new one is set. Run after
  // SetTestPoint and SetExtInt, this call could take the new point too.
  if (nKind == TP_KIND_FIRST) sides.RemoveNet(nNet, TP_KIND_FIRST);
  POINT pt{};
  // The point sits at the hole if the pad has one, otherwise at the pad's centre.
  if (!pPad->GetHole(&pt, nullptr, nullptr)) pPad->GetCenter(&pt);
  pPad->SetTestPoint(&pt);
  // The kind is kept apart from the point itself, so ExtInt is read as a kind only for pads known
  // to carry a test point.
  pPad->SetExtInt(nKind);
  return TRUE;
}

void CFunctionE_AddTest::RemoveNetTestPoints(IFunctionModuleInfo* pInfo, int nNet, int nKind) {
  CNetPadIndex(pInfo).RemoveNet(nNet, nKind);
}

BOOL CFunctionE_AddTest::NetHasFirstTestPoint(IFunctionModuleInfo* pInfo, int nNet) {
  return CNetPadIndex(pInfo).NetHasFirst(nNet) ? TRUE : FALSE;
}

// Needs the point still in place: once SetTestPoint(nullptr) has run, it returns without
// redrawing. The sums are made in 64 bits and then limited to LONG, so a point near the end of the
// coordinate range cannot wrap round to the opposite side.
void CFunctionE_AddTest::InvalidateTestPoint(IPad* pPad, IFunctionModuleInfo* pInfo) {
  POINT pt{};
  if (!pPad->GetTestPoint(&pt)) return;
  InvalidateWorld(
      pInfo,
      {SatLong(static_cast<int64_t>(pt.x) - TEST_MARK_REACH), SatLong(static_cast<int64_t>(pt.y) - TEST_MARK_REACH),
       SatLong(static_cast<int64_t>(pt.x) + TEST_MARK_REACH), SatLong(static_cast<int64_t>(pt.y) + TEST_MARK_REACH)});
}

// The pad's size comes from the D-code table of its own layer, so without a layer nothing is
// redrawn.
void CFunctionE_AddTest::InvalidatePad(IPad* pPad, IPhysicLayer* pLayer, IFunctionModuleInfo* pInfo) {
  RECT rc{};
  if (pLayer != nullptr && pPad->GetRectByDCode(&rc, pLayer->GetDCodeManager()) != nullptr) InvalidateWorld(pInfo, rc);
}

int CFunctionE_DeleteTest::GetCommandStr(CString& sText) {
  sText = FixturedeskString(IDS_DELETE_TEST_POINT);
  return 1;
}

IDraw::OBJ_FILTER CFunctionE_DeleteTest::GetFunction_CanSelect() {
  return CanSelect;
}

BOOL CFunctionE_DeleteTest::CanSelect(IFeature* pFeature, void*) {
  IPad* pPad = PadWithTestPoint(pFeature);
  return pPad != nullptr && pPad->GetNet() != -1 ? TRUE : FALSE;
}

void CFunctionE_DeleteTest::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd == nullptr) return;
  const UINT nMode = pWnd->GetSelectMode();
  // Modes 1 and 2 hand the click to the area selection of the base class; in other modes the click
  // deletes at the single pad it hits.
  if (nMode == 1 || nMode == 2) {
    CFunctionE_SelectArea::OnLButtonDown(pInfo, pDC, pt, bDblClk);
    return;
  }
  IDraw* pDraw = pWnd->GetDraw();
  if (pDraw == nullptr || !pDraw->GetPadEditable()) return;
  CPoint ptBoard = pt;
  // QueryPoint works in board coordinates, so the device point is converted in a copy, and pt
  // stays as it came.
  pWnd->GetZoom()->DPtoLP(&ptBoard);
  IDraw::PT_OBJ_INFO found;
  found.pfnFilter = CanSelect;
  POINT ptQuery = ptBoard;
  if (!pDraw->QueryPoint(pInfo->GetGraphicData(), &ptQuery, FALSE, &found)) return;
  IPad* pPad = PadWithTestPoint(found.pObject);
  if (pPad == nullptr) return;
  if (pPad->GetExtInt() == TP_KIND_FIRST) {
    // Second and assistant points may not outlive the first one, so deleting it clears by net
    // instead of by pad.
    CFunctionE_AddTest::RemoveNetTestPoints(pInfo, pPad->GetNet(), -1);
  } else {
    // Both redraw calls come before the point is cleared, because InvalidateTestPoint needs its
    // position.
    CFunctionE_AddTest::InvalidatePad(pPad, LayerAt(pInfo, found.nLayer), pInfo);
    CFunctionE_AddTest::InvalidateTestPoint(pPad, pInfo);
    pPad->SetTestPoint(nullptr);
  }
  SetModified(pInfo);
}

// Returns 0 when nothing was deleted, whether for lack of a selection, lack of pads with test
// points or a refused question, and 1 after deleting.
int CFunctionE_DeleteTest::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  CResourceScope scope(FixturedeskResources());
  CPtrArray features;
  CRect rcSelection;
  if (!GetSelectedFeatures(pInfo, features, rcSelection)) return 0;
  CPtrArray pads;
  CollectPads(features, CanSelect, pads);
  if (pads.IsEmpty()) return 0;
  CString sAsk;
  // The number shown counts the selected pads; a first point among them also clears points of its
  // net outside the selection.
  sAsk.Format(FixturedeskString(IDS_DELETE_TP_ASK), static_cast<int>(pads.GetSize()));
  if (AfxMessageBox(sAsk, MB_YESNO) != IDYES) return 0;
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(pads[i]);
    pPad->SetSelected(FALSE);
    // An earlier pass may have cleared this pad already. If pads A (first) and B (second) of net 5
    // are both selected, handling A clears the net, and B is then only deselected.
    if (!pPad->GetTestPoint(nullptr)) continue;
    pPad->SetTestPoint(nullptr);
    // The kind is read after the point is cleared, so this step depends on SetTestPoint(nullptr)
    // leaving ExtInt alone.
    if (pPad->GetExtInt() == TP_KIND_FIRST) CFunctionE_AddTest::RemoveNetTestPoints(pInfo, pPad->GetNet(), -1);
  }
  SetModified(pInfo);
  InvalidateWorld(pInfo, rcSelection);
  ResetSelect(pInfo);
  return 1;
}

int CFunctionE_ChangeTestType::GetCommandStr(CString& sText) {
  sText = FixturedeskString(IDS_CHANGE_TEST_TYPE);
  return 1;
}

IDraw::OBJ_FILTER CFunctionE_ChangeTestType::GetFunction_CanSelect() {
  return CanSelect;
}

// First points are left out because second and assistant points of the net depend on them;
// changing one has to go through AddTestPoint, which clears the net.
BOOL CFunctionE_ChangeTestType::CanSelect(IFeature* pFeature, void*) {
  IPad* pPad = PadWithTestPoint(pFeature);
  return pPad != nullptr && pPad->GetExtInt() != TP_KIND_FIRST ? TRUE : FALSE;
}

// Choice 0 gives TP_KIND_SECOND and 2 gives TP_KIND_BACKUP; a choice outside 0 to 2, such as -1
// for no checked button, gives -1.
int CFunctionE_ChangeTestType::KindOfChoice(int nChoice) {
  constexpr int kinds[] = {TP_KIND_SECOND, TP_KIND_ASSISTANT, TP_KIND_BACKUP};
  return nChoice >= 0 && nChoice < 3 ? kinds[nChoice] : -1;
}

int CFunctionE_ChangeTestType::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  CPtrArray features;
  CRect rcSelection;
  if (!GetSelectedFeatures(pInfo, features, rcSelection)) return 0;
  CChangeTestTypeDlg dlg;
  // Cancelling returns 1, unlike a missing selection, which returns 0.
  if (dlg.DoModal() != IDOK) return 1;
  const int nOld = KindOfChoice(dlg.m_nOld);
  const int nNew = KindOfChoice(dlg.m_nNew);
  CPtrArray pads;
  CollectPads(features, CanSelect, pads);
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(pads[i]);
    // Only pads of the chosen old kind change. With the dialog's defaults, 0 and 2, second points
    // become backups and selected assistant points stay as they are. A new kind of -1 changes
    // nothing.
    if (nNew != -1 && pPad->GetExtInt() == nOld) pPad->SetExtInt(nNew);
  }
  InvalidateWorld(pInfo, rcSelection);
  SetModified(pInfo);
  return 1;
}
