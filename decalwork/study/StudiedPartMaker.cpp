// Studied components: the component made from ordered pads, its undo record, the last studied
// component, the search for repeats of its pads, and the outline record of a study.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPartWnd.h>
#include <IUndoWnd.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <decalwork/PackageTemplateMatcher.h>
#include <decalwork/PartTool.h>
#include <decalwork/StudiedPartMaker.h>
#include <strakel/MirrorRotateLayer.h>
#include <strakel/PhysicLayerEditor.h>
#include <trackfold/ITrackfold.h>

#include "res/DecalworkResource.h"
#include "study/HiddenFeatures.h"
#include "study/StudySupport.h"

namespace {

// Held for the life of the library; its destructor lets the last studied component go when the
// library is unloaded.
CQvRef<IPart>& LastStudiedPart() {
  static CQvRef<IPart> part;
  return part;
}

// Takes a share of its own, since the caller keeps using the pointer. The component thus stays
// available as a pattern for the Enter key until another is studied or it is forgotten.
void RememberStudiedPart(IPart* pPart) {
  LastStudiedPart() = CQvRef<IPart>::Share(pPart);
}

void SetPartOrigin(IPart* pPart, int nAngle, const POINT& ptOrigin) {
  pPart->Offset(ptOrigin);
  // Callers set the angle first, because the recalculation has only the component to go by. It is
  // needed off the quarter turns: 45 % 90 is 45, while 270 % 90 is 0.
  if (nAngle % 90 != 0) pPart->CalcRects();
}

// What the search's callback needs to make one component per group.
struct SAME_PATTERN_CONTEXT {
  IFunctionModuleInfo* pInfo;
  IPartManager* pParts;
  CArray<int, int>* pPinNumbers;
  CStringArray* pPinNames;
  IPhysicLayer* pSearchLayer;
  CUndoAddOrDeleteFeature* pUndo;
  // The same list that hides the existing pins, so what the callback adds to it is shown again
  // together with them.
  CHiddenFeatures* pHidden;
  // Set anew before each of the four turns; nMade counts up across all of them.
  int nAngle;
  int nType;
  int nDecal;
  int nMade;
};

// Called by the search for each group it finds. If no component can be made, the group's pads stay
// visible to later turns and are not counted.
void MakeGroupPart(CPtrArray* pGroup, POINT* pPos, int, void* pUserData) {
  auto* pContext = static_cast<SAME_PATTERN_CONTEXT*>(pUserData);
  // The pin numbers and names are those of the pattern, so this relies on the group listing its
  // pads in the pattern's order.
  IPart* pPart = IPartTool::AddPart(pContext->pParts, pGroup, pContext->pPinNumbers, pContext->pPinNames, nullptr,
                                    pContext->pSearchLayer, pContext->pInfo);
  if (pPart == nullptr) return;
  pPart->SetAngle(pContext->nAngle);
  pPart->SetKind(pContext->nType);
  pPart->SetDecal(pContext->nDecal);
  SetPartOrigin(pPart, pContext->nAngle, *pPos);
  // Goes into the record of the whole study, so one undo step covers the component and its
  // repeats.
  pContext->pUndo->PushFeature(pPart);
  // The group's pads are pins now: no later turn or pattern may take them again.
  for (INT_PTR i = 0; i < pGroup->GetSize(); ++i) pContext->pHidden->Hide(static_cast<IFeature*>(pGroup->GetAt(i)));
  RedrawPart(pContext->pInfo, pPart);
  ++pContext->nMade;
}

// A layer of the factory's with one positive logic layer holding copies of the pads.
CQvRef<IPhysicLayer> CopyPads(ICreateGraphicObj* pFactory, CPtrArray* pPads, CPtrArray* pPadLayers,
                              IPhysicLayer* pPadLayer, CPtrArray* pCopies) {
  CQvRef<IPhysicLayer> layer(pFactory->CreatePhysicLayer());
  // An empty reference goes back to the caller, and both callers test for it before using the
  // layer.
  if (!layer) return layer;
  layer->AddLogicLayer()->SetPolarity(1);
  CPhysicLayerEditor editor(layer.Get(), pFactory);
  for (INT_PTR i = 0; i < pPads->GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(pPads->GetAt(i));
    // A D-code number has meaning only together with the table of the layer it comes from, so each
    // pad is looked up in its own layer when a list is given, and in the common one otherwise.
    auto* pSource = pPadLayers != nullptr ? static_cast<IPhysicLayer*>(pPadLayers->GetAt(i)) : pPadLayer;
    POINT pt;
    pPad->GetCenter(&pt);
    IPad* pCopy = editor.AddPad_DCode(&pt, pSource->GetDCodeManager(), pPad->GetDCode());
    // Added in the order of the pads, which keeps the copies parallel to the pin numbers.
    if (pCopies != nullptr) pCopies->Add(pCopy);
  }
  return layer;
}

// Distinct layers among the pad layers: 1 when none are given.
int CountLayers(CPtrArray* pPadLayers, IPhysicLayer** ppSingle) {
  *ppSingle = nullptr;
  // Without a list the single layer stays null, and MakePart falls back to the work layer.
  if (pPadLayers == nullptr || pPadLayers->GetSize() == 0) return 1;
  CPtrArray distinct;
  for (INT_PTR i = 0; i < pPadLayers->GetSize(); ++i) {
    void* p = pPadLayers->GetAt(i);
    bool bKnown = false;
    // Layers are compared by address. A list of top, top, bottom gives 2 and hands back top, the
    // first one met; MakePart uses that layer only when the count is 1.
    for (INT_PTR j = 0; j < distinct.GetSize() && !bKnown; ++j) bKnown = distinct.GetAt(j) == p;
    if (!bKnown) distinct.Add(p);
  }
  *ppSingle = static_cast<IPhysicLayer*>(distinct.GetAt(0));
  return static_cast<int>(distinct.GetSize());
}

}  // namespace

CUndoStudyPart::CUndoStudyPart() : CUndoAddOrDeleteFeature(DecalworkString(IDS_DECALWORK_STUDY_COMPONENT)) {}

// Refreshes the component window after the step has run, but only if the record holds a component.
void CUndoStudyPart::Do(IFunctionModuleInfo* pInfo) {
  CUndoAddOrDeleteFeature::Do(pInfo);
  for (const CQvRef<IFeature>& feature : m_aFeatures) {
    if (feature->GetTypeCode() != OBJ_PART) continue;
    if (pInfo != nullptr && pInfo->GetPartWnd() != nullptr) pInfo->GetPartWnd()->Update(nullptr);
    // One refresh serves the whole list, however many components the record holds.
    return;
  }
}

IPart* StudiedPartMaker::GetLastStudiedPart() {
  return LastStudiedPart().Get();
}

// After this GetLastStudiedPart answers null, and the Enter key of the area study does nothing
// until another component is made.
void StudiedPartMaker::ForgetLastStudiedPart() {
  LastStudiedPart().Reset();
}

// Makes the component, remembers it, places it and, on request, finds its repeats, collecting
// everything in one undo record. Returns the number of components made, the first included, or 0
// when none could be.
int StudiedPartMaker::MakePart(IPartManager* pParts, CPtrArray* pPads, CArray<int, int>* pPinNumbers,
                               CStringArray* pPinNames, CPtrArray* pPadLayers, IPhysicLayer* pWorkLayer,
                               const CString& sName, int nAngle, int nType, int nDecal, POINT ptOrigin,
                               IFunctionModuleInfo* pInfo, BOOL bSames) {
  IPhysicLayer* pSingle = nullptr;
  const int nLayers = CountLayers(pPadLayers, &pSingle);
  // A component may have pads on two layers at most.
  if (pParts == nullptr || nLayers >= 3) return 0;
  // Names are taken only if there is one per pad; otherwise the pins go without, as for a single
  // studied pad.
  if (pPinNames != nullptr && pPinNames->GetSize() != pPads->GetSize()) pPinNames = nullptr;
  IPart* pPart = IPartTool::AddPart(pParts, pPads, pPinNumbers, pPinNames, pPadLayers, pWorkLayer, pInfo);
  if (pPart == nullptr) return 0;
  // Only this component is remembered. The repeats made by the search do not replace it as the
  // pattern.
  RememberStudiedPart(pPart);
  pPart->SetName(sName);
  pPart->SetAngle(nAngle);
  pPart->SetKind(nType);
  pPart->SetDecal(nDecal);
  SetPartOrigin(pPart, nAngle, ptOrigin);
  CQvRef<CUndoStudyPart> undo(new CUndoStudyPart);
  undo->PushFeature(pPart);
  int nMade = 1;
  IPhysicLayer* pPadLayer = pSingle != nullptr ? pSingle : pWorkLayer;
  // The pattern is copied onto one layer and searched on one layer, so pads on two layers cannot
  // be repeated.
  if (bSames && nLayers == 1 && pPadLayer != nullptr) {
    POINT ptCentre;
    // Taken after the origin has been set, because the search turns the pattern about this point.
    pPart->GetCenter(&ptCentre);
    nMade += FindSamePattern(pInfo, ptCentre, pPart->GetAngle(), pPart->GetKind(), pPart->GetDecal(), 0, pPads,
                             pPinNumbers, pPinNames, pPadLayer, pPadLayer, undo.Get());
  }
  // Handed over once the search has added its components. Detach gives the reference away, so the
  // record must not be used after this.
  HandOverStudy(pInfo, CQvRef<IUndo>(undo.Detach()));
  RedrawPart(pInfo, pPart);
  return nMade;
}

int StudiedPartMaker::FindSamePattern(IFunctionModuleInfo* pInfo, POINT ptOrigin, int nAngle, int nType, int nDecal,
                                      int bMirror, CPtrArray* pPads, CArray<int, int>* pPinNumbers,
                                      CStringArray* pPinNames, IPhysicLayer* pPadLayer, IPhysicLayer* pSearchLayer,
                                      CUndoAddOrDeleteFeature* pUndo) {
  CHiddenFeatures hidden;
  // Pins of existing components, the pattern's own among them, are out of the search, so a group
  // consists of free pads. They are shown again when this function returns, whether or not
  // anything was found.
  hidden.HidePins(PartList(pInfo));
  const CQvRef<ITrackfold> service(CreateITrackfold());
  return SearchSamePattern(pInfo, ptOrigin, nAngle, nType, nDecal, bMirror, pPads, pPinNumbers, pPinNames, pPadLayer,
                           pSearchLayer, pUndo, &hidden, service.Get());
}

// Does the search with a hidden list and a service supplied by the caller. pHidden and pPinNumbers
// must not be null, since they are used without a test. Returns the number of components made, 0
// when something else needed is absent or there are fewer pin numbers than pads.
int SearchSamePattern(IFunctionModuleInfo* pInfo, POINT ptOrigin, int nAngle, int nType, int nDecal, int bMirror,
                      CPtrArray* pPads, CArray<int, int>* pPinNumbers, CStringArray* pPinNames, IPhysicLayer* pPadLayer,
                      IPhysicLayer* pSearchLayer, CUndoAddOrDeleteFeature* pUndo, CHiddenFeatures* pHidden,
                      ITrackfold* pService) {
  ICreateGraphicObj* pFactory = pInfo != nullptr ? pInfo->GetCreateGraphicObj() : nullptr;
  IPartManager* pParts = PartList(pInfo);
  if (pFactory == nullptr || pParts == nullptr || pPads == nullptr || pPadLayer == nullptr || pSearchLayer == nullptr ||
      pUndo == nullptr || pService == nullptr || pPinNumbers->GetSize() < pPads->GetSize())
    return 0;
  CPtrArray pattern;
  // The pattern is a copy, because mirroring and turning it would otherwise move the pads on the
  // board.
  CQvRef<IPhysicLayer> patternLayer = CopyPads(pFactory, pPads, nullptr, pPadLayer, &pattern);
  if (!patternLayer) return 0;
  CPoint ptTurn(ptOrigin);
  // Mirrored once, before the turns and about the same point, so all four turns start from the
  // mirrored pattern.
  if (bMirror) CFunction_MirrorLayer(0).MirrorLayer(pInfo, patternLayer.Get(), ptTurn);
  if (pPinNames != nullptr && pPinNames->GetSize() != pPads->GetSize()) pPinNames = nullptr;
  SAME_PATTERN_CONTEXT context = {pInfo, pParts, pPinNumbers, pPinNames, pSearchLayer, pUndo, pHidden,
                                  0,     nType,  nDecal,      0};
  CFunction_RotateLayer quarter(90);
  // The turns add up on the same copy: the first pass searches it as it stands, and the next three
  // each turn it another 90 degrees, giving 0, 90, 180 and 270. Pads used in one pass are hidden
  // from the next, so a pattern that looks the same after a turn is not made twice.
  for (int nTurn = 0; nTurn < 360; nTurn += 90) {
    if (nTurn > 0) quarter.RotateLayer(pInfo, patternLayer.Get(), ptTurn);
    // Brings the angle into 0 to 359, for negative ones too: 315 plus 90 gives 45, and -90 gives
    // 270.
    context.nAngle = ((nAngle + nTurn) % 360 + 360) % 360;
    pService->ConvertGroupsWithCallback(nullptr, patternLayer.Get(), &pattern, pSearchLayer, ptOrigin.x, ptOrigin.y,
                                        MakeGroupPart, &context, 100, 1);
  }
  return context.nMade;
}

// Returns the index of the outline for the component, or a negative number when there is none.
// With an existing outline it only looks up the name and may change the shift; with a new one it
// builds the outline from copies of the pads and reads the shift.
int PrepareStudyOutline(BOOL bCreateNew, const CString& sNewName, IDecalTable* pDecals, const CString& sMatchedName,
                        CPtrArray* pPlacements, int nAngle, CPtrArray* pPads, CPtrArray* pPadLayers, POINT ptCentre,
                        IFunctionModuleInfo* pInfo, POINT* pOriginShift) {
  if (pDecals == nullptr) return -1;
  if (!bCreateNew) {
    for (INT_PTR i = 0; pPlacements != nullptr && i < pPlacements->GetSize(); ++i) {
      auto* pPlacement = static_cast<TEMPLATE_PLACEMENT*>(pPlacements->GetAt(i));
      // The shift depends on the angle. If no placement has the studied angle, the caller's shift
      // stays.
      if (pPlacement->nAngle != nAngle) continue;
      *pOriginShift = pPlacement->ptOrigin;
      break;
    }
    return pDecals->FindDecal(sMatchedName);
  }
  ICreateGraphicObj* pFactory = pInfo != nullptr ? pInfo->GetCreateGraphicObj() : nullptr;
  if (pFactory == nullptr || pPads == nullptr || pPadLayers == nullptr || pPadLayers->GetSize() < pPads->GetSize())
    return -1;
  CString sName = sNewName;
  // The suffix is put on the original name each time: if ABC and ABC_2 exist, the result is ABC_3
  // and not ABC_2_3.
  for (int n = 2; pDecals->FindDecal(sName) >= 0; ++n) sName.Format("%s_%d", static_cast<const char*>(sNewName), n);
  CQvRef<IPhysicLayer> layer = CopyPads(pFactory, pPads, pPadLayers, nullptr, nullptr);
  if (!layer) return -1;
  // Moves the copies so that the component's origin, centre plus shift, falls on zero. Centre
  // (500, 300) and shift (20, 0) give a move of (-520, -300). The sums stop at the limits of the
  // type instead of wrapping.
  POINT delta = {SatNeg(SatAdd(ptCentre.x, pOriginShift->x)), SatNeg(SatAdd(ptCentre.y, pOriginShift->y))};
  CPhysicLayerEditor(layer.Get(), pFactory).MoveLayer(&delta);
  CPoint ptZero(0, 0);
  // Mirroring and turning are both about zero, so they follow the move. Their order matters too:
  // swapping them would reverse the sense of the turn.
  if (AllOnBottom(pPadLayers)) CFunction_MirrorLayer(0).MirrorLayer(pInfo, layer.Get(), ptZero);
  // Undoes the studied angle, so the outline is stored at angle 0: a study at 90 is turned by -90.
  if (nAngle % 360 != 0) CFunction_RotateLayer(-nAngle).RotateLayer(pInfo, layer.Get(), ptZero);
  const int nDecal = pDecals->AddDecal(sName);
  DECAL_SHAPES shapes;
  shapes.pLayers[2] = layer.Get();
  pDecals->SetDecalShapes(nDecal, &shapes);
  // Built from the shapes, so they have to be set first.
  pDecals->BuildDecalSurface(nDecal, FALSE);
  return nDecal;
}
