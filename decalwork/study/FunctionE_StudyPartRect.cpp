// "E_StudyPartRect": the study of the pads enclosed by a rectangle or polygon, with the keys that
// drop drilled pads and that study the selection like the last studied component.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUndo.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <corekit/IZoom.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/PackageTemplateMatcher.h>
#include <decalwork/StudiedPartMaker.h>
#include <decalwork/StudyTools.h>
#include <IUnitInfo.h>

#include <algorithm>

#include "res/DecalworkResource.h"
#include "study/HiddenFeatures.h"
#include "study/StackedPads.h"
#include "study/StudyPartDlg.h"
#include "study/StudySupport.h"

namespace {

// Turns an area selection of pads into a component. DoFunction narrows the selection to free pads,
// one per stack, collects the stored outline and library packages that fit, and lets the dialog
// choose. Pin order then comes from the chosen package's placement or from the pattern matcher,
// and the ordered pads, numbers and names go to StudiedPartMaker as parallel lists. Pads are told
// free by their item data, so BeginSelect has to run before the filter. Accepted dialog choices
// are kept in members for the next study.
constexpr int kProposeTolerance = 500;
// Wider than the tolerance for proposals: a type is suggested on a tight fit, but one the user
// picked is studied with more slack.
constexpr int kStudyTolerance = 1000;
// ProposeType tries these in this order and stops at the first that fits, so a selection fitting
// two of them gets the earlier one.
constexpr int kProposedTypes[] = {PACKAGE_SOT23, PACKAGE_SOIC, PACKAGE_QFP, PACKAGE_BGA};

// Reads no user pointer, which lets DoFunction call it directly with null as well as hand it out
// as the selection filter.
BOOL CanSelectFreePad(IFeature* pFeature, void*) {
  return pFeature->GetTypeCode() == OBJ_PAD && pFeature->GetItemData() == 0;
}

// The selection's packages and the stored outline that fit it, freed with the object.
struct STUDY_MATCHES {
  // A pointer array does not free what it points to, hence the destructor. The dialog and the
  // chosen placement point into these lists, so the object has to outlive both.
  CPtrArray outlinePlacements;
  CString sOutline;
  CPtrArray packages;
  // Runs parallel to packages: entry i is the list of placements of package i. The placements are
  // freed here, the packages are not.
  CPtrArray packagePlacements;
  ~STUDY_MATCHES() {
    PackageTemplateMatcher::FreePlacements(&outlinePlacements);
    PackageTemplateMatcher::FreePlacementLists(&packagePlacements);
  }
};

// The matcher wants one layer per pad, so the same layer is repeated. If Init refuses, the lists
// stay empty and the study goes on with the pattern types alone.
void FindMatches(IFunctionModuleInfo* pInfo, CPtrArray& pads, IPhysicLayer* pLayer, STUDY_MATCHES* pMatches) {
  IIctGraphicData* pRoot = IctRoot(pInfo);
  CPtrArray layers;
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) layers.Add(pLayer);
  PackageTemplateMatcher matcher;
  if (!matcher.Init(&pads, &layers, pInfo->GetCreateGraphicObj())) return;
  const int nDecal = matcher.FindDecal(pRoot->GetDecalTable(), &pMatches->outlinePlacements);
  // A negative index means that no stored outline fits; the name then stays empty.
  if (nDecal >= 0) pRoot->GetDecalTable()->GetDecalName(nDecal, &pMatches->sOutline);
  if (pRoot->GetPackageLib() != nullptr)
    matcher.ScanPackageLib(pRoot->GetPackageLib(), &pMatches->packages, &pMatches->packagePlacements);
}

// Pads in pin order from a package's placement, with its numbers and names.
void OrderByPackage(CPtrArray* pPads, IPackage* pPackage, const TEMPLATE_PLACEMENT& placement,
                    CArray<int, int>* pNumbers, CStringArray* pNames) {
  CPtrArray ordered;
  // arrPinMap[i] is the index in the selection of the pad for package pin i. A map of {2, 0, 1}
  // yields pads 2, 0, 1 in that order. The loop ends with the shorter of map and pin list, so all
  // three results have equal length.
  for (int i = 0; i < placement.arrPinMap.GetSize() && i < pPackage->GetPinCount(); ++i) {
    int nNumber = 0;
    pPackage->GetPin(i, &nNumber);
    CString sName;
    pPackage->GetPinName(&sName, i);
    ordered.Add(pPads->GetAt(placement.arrPinMap[i]));
    pNumbers->Add(nNumber);
    pNames->Add(sName);
  }
  // Written back after the loop, because the map's indexes refer to the old order. Pads the map
  // does not name drop out of the study here.
  pPads->Copy(ordered);
}

}  // namespace

CFunctionE_StudyPartRect::CFunctionE_StudyPartRect() : CFunctionE_SelectArea(1) {
  m_custom.m_bOneOrTwoRows = 0;
}

int CFunctionE_StudyPartRect::GetCommandStr(CString& sText) {
  sText = DecalworkString(IDS_DECALWORK_STUDY_COMPONENT) + ":" + DecalworkString(IDS_DECALWORK_STUDY_RECT_KEYS);
  return 1;
}

IDraw::OBJ_FILTER CFunctionE_StudyPartRect::GetFunction_CanSelect() {
  return CanSelectFreePad;
}

// Refreshes the pin marks of the current layer, on which CanSelectFreePad depends. Without it,
// pads that became pins since the last marking could pass as free.
void CFunctionE_StudyPartRect::BeginSelect(IFunctionModuleInfo* pInfo) {
  IPhysicLayer* pLayer = CurrentGraphicLayer(pInfo);
  if (pLayer != nullptr) MarkLayerPins(pInfo, pLayer);
}

// The answer is custom at angle 0 unless a type fits. A single pad has no pattern to test and
// keeps that answer.
void CFunctionE_StudyPartRect::ProposeType(CPtrArray* pPads, int* pType, int* pAngle) {
  *pType = PACKAGE_CUSTOM;
  *pAngle = 0;
  if (pPads->GetSize() <= 1) return;
  const PackagePatternMatcher matcher(kProposeTolerance);
  CArray<int, int> numbers;
  // Provisional numbers 1 to n, parallel to the pads, because the matcher works on numbered pads.
  for (INT_PTR i = 0; i < pPads->GetSize(); ++i) numbers.Add(static_cast<int>(i) + 1);
  for (int nType : kProposedTypes) {
    const int nAngle = FirstMatchingAngle(matcher, *pPads, numbers, nType);
    if (nAngle < 0) continue;
    *pType = nType;
    *pAngle = nAngle;
    return;
  }
}

// Returns 1 on all paths, also when the user cancels or nothing can be made. The early returns
// leave the selection as it is; only a study that reaches MakePart resets it.
int CFunctionE_StudyPartRect::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint pt) {
  IPhysicLayer* pLayer = CurrentGraphicLayer(pInfo);
  IIctGraphicData* pRoot = IctRoot(pInfo);
  if (pLayer == nullptr || pRoot == nullptr) return 1;
  CPtrArray pads;
  CRect rcSelection;
  if (!GetSelectedFeatures(pInfo, pads, rcSelection)) return 1;
  // Whatever came into the selection by other means, only free pads are studied.
  BeginSelect(pInfo);
  CPtrArray freePads;
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) {
    if (CanSelectFreePad(static_cast<IFeature*>(pads.GetAt(i)), nullptr)) freePads.Add(pads.GetAt(i));
  }
  pads.Copy(freePads);
  if (pads.GetSize() == 0) return 1;
  CQvRef<IDraw> draw(pInfo->GetCreateGraphicObj()->CreateDraw());
  // Comes after the filter, since the stack test treats the entries as pads, and before the
  // matching, since a stack must count as one pin there.
  DropStackedPads(&pads, pLayer->GetDCodeManager(), draw.Get());

  STUDY_MATCHES matches;
  FindMatches(pInfo, pads, pLayer, &matches);
  IUnitInfo* pUnit = pInfo->GetUnitInfo();
  CStudyPartDlg dlg;
  dlg.m_bFromRectTool = 1;
  dlg.m_pParts = pRoot->GetPartManager();
  dlg.m_pUnitInfo = pUnit;
  dlg.m_nWidth = rcSelection.right - rcSelection.left;
  dlg.m_nHeight = rcSelection.bottom - rcSelection.top;
  dlg.m_pOutlinePlacements = &matches.outlinePlacements;
  dlg.m_sMatchedOutline = matches.sOutline;
  dlg.m_pPackages = &matches.packages;
  dlg.m_pPackagePlacements = &matches.packagePlacements;
  if (matches.packages.GetSize() > 0) {
    // With a library package found, the dialog opens on the first one; otherwise it opens on the
    // proposed type.
    dlg.m_bReferToDB = 1;
    dlg.m_nPackage = 0;
  }
  int nAngle = 0;
  ProposeType(&pads, &dlg.m_nType, &nAngle);
  // The dialog holds the angle in steps of 45 degrees: 135 becomes index 3, and 3 * 45 gives 135
  // again after OK.
  dlg.m_nAngleIndex = nAngle / 45;
  dlg.m_bStudySames = m_bStudySames;
  dlg.m_nBgaNumbering = m_nBgaNumbering;
  dlg.m_bHorizontal = m_bHorizontal;
  dlg.m_bClockwise = m_bClockwise;
  CopyCustomChoices(m_custom, &dlg.m_custom);
  // The tolerance is stored in board units and shown in the user's. With a scale of 1000, a stored
  // 2500 appears as 2.5. Without unit information the scale is 1 and the value passes through
  // unchanged.
  const double fScale = pUnit != nullptr ? pUnit->GetUnitScale(static_cast<UINT>(-1)) : 1.0;
  dlg.m_fUnregularTolerance = m_nUnregularTolerance / fScale;
  {
    // The dialog's resources are needed while it is open, so the scope closes right after it.
    // Cancel returns before the choices are copied back, which keeps the remembered ones.
    CResourceScope scope(DecalworkResources());
    if (dlg.DoModal() != IDOK) return 1;
  }
  m_bStudySames = dlg.m_bStudySames;
  m_nBgaNumbering = dlg.m_nBgaNumbering;
  m_bHorizontal = dlg.m_bHorizontal;
  m_bClockwise = dlg.m_bClockwise;
  CopyCustomChoices(dlg.m_custom, &m_custom);
  m_nUnregularTolerance = pUnit != nullptr ? pUnit->ValueFromUnit(dlg.m_fUnregularTolerance, static_cast<UINT>(-1))
                                           : static_cast<int>(dlg.m_fUnregularTolerance);

  const int nStudyAngle = dlg.m_nAngleIndex * 45;
  CArray<int, int> numbers;
  CStringArray names;
  POINT shift = {0, 0};
  IPackage* pPackage = nullptr;
  // Pin order has three sources: the placement of a chosen package, the trivial case of one pad,
  // and the pattern matcher for the rest.
  if (dlg.m_bReferToDB && dlg.m_nPackage >= 0) {
    pPackage = static_cast<IPackage*>(matches.packages.GetAt(dlg.m_nPackage));
    const TEMPLATE_PLACEMENT* pPlacement =
        PlacementAt(static_cast<CPtrArray*>(matches.packagePlacements.GetAt(dlg.m_nPackage)), nStudyAngle);
    // The package does not fit at the angle chosen in the dialog, so there is no pin map to order
    // the pads by.
    if (pPlacement == nullptr) return 1;
    OrderByPackage(&pads, pPackage, *pPlacement, &numbers, &names);
    shift = pPlacement->ptOrigin;
  } else if (pads.GetSize() == 1) {
    // The names stay empty here. MakePart sees that their count differs from the pads' and makes
    // the pin without a name.
    numbers.Add(1);
  } else {
    for (INT_PTR i = 0; i < pads.GetSize(); ++i) numbers.Add(static_cast<int>(i) + 1);
    // The click arrives in device coordinates and the pads are in logical ones, so it is converted
    // when a zoom is at hand.
    POINT ptFirst = pt;
    IZoom* pZoom = pInfo->GetGraphicWnd() != nullptr ? pInfo->GetGraphicWnd()->GetZoom() : nullptr;
    if (pZoom != nullptr) pZoom->DPtoLP(&ptFirst);
    const PackagePatternMatcher matcher(kStudyTolerance);
    // The lists go in by pointer, and what the matcher leaves in them is what the component is
    // made from. On refusal nothing has been created yet.
    if (!matcher.StudyPads(&pads, &numbers, &names, nStudyAngle, dlg.m_nType, &dlg.m_custom, &ptFirst,
                           dlg.m_nBgaNumbering, dlg.m_bHorizontal, dlg.m_bAAAfterA, m_nUnregularTolerance,
                           pLayer->GetDCodeManager(), dlg.m_bClockwise, dlg.m_bContinuous))
      return 1;
  }
  const RECT extent = PadsExtent(pads, nullptr, pLayer);
  // Half the width is added to the left edge instead of halving the sum, which could overflow for
  // large coordinates of one sign. Left 100 and right 301 give 200.
  const POINT ptCentre = {extent.left + (extent.right - extent.left) / 2,
                          extent.top + (extent.bottom - extent.top) / 2};
  CPtrArray layers;
  // Filled after the ordering, because that step may have shortened the pad list and the two must
  // match in length.
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) layers.Add(pLayer);
  IDecalTable* pDecals = pRoot->GetDecalTable();
  // May replace the shift with the one of the stored outline's placement, so the component's
  // origin can be computed only after this call.
  const int nDecal =
      PrepareStudyOutline(dlg.m_bCreateNew, dlg.m_sNewOutlineName, pDecals, dlg.m_sExistOutlineName,
                          &matches.outlinePlacements, nStudyAngle, &pads, &layers, ptCentre, pInfo, &shift);
  // An outline newly made for a library package takes the package's own outline in place of the
  // surface built from the pads.
  if (pPackage != nullptr && dlg.m_bCreateNew && nDecal >= 0) pDecals->SetDecalSurface(nDecal, pPackage->GetOutline());
  const POINT ptOrigin = {ptCentre.x + shift.x, ptCentre.y + shift.y};
  StudiedPartMaker maker;
  // No layer list is passed: all pads lie on the current layer, which also meets the single-layer
  // condition of the search for repeats.
  const int nMade = maker.MakePart(pRoot->GetPartManager(), &pads, &numbers, &names, nullptr, pLayer, dlg.m_sName,
                                   nStudyAngle, dlg.m_nType, nDecal, ptOrigin, pInfo, dlg.m_bStudySames);
  ReportNewComponents(pInfo, nMade);
  ResetSelect(pInfo);
  return 1;
}

// Space drops the drilled pads and Enter studies like the last component; 0 reports any other key
// as not handled.
int CFunctionE_StudyPartRect::OnChar(IFunctionModuleInfo* pInfo, CDC*, UINT nChar) {
  if (nChar == ' ') {
    DropDrilledPads(pInfo);
    return 1;
  }
  if (nChar == '\r') {
    StudyLikeLastPart(pInfo);
    return 1;
  }
  return 0;
}

// Takes pads with a hole out of the selection without changing the pads otherwise. The deselection
// holds even without a window; only the repaint, limited to the extent of the dropped pads, is
// left out.
void CFunctionE_StudyPartRect::DropDrilledPads(IFunctionModuleInfo* pInfo) {
  IPhysicLayer* pLayer = CurrentGraphicLayer(pInfo);
  if (pLayer == nullptr) return;
  CPtrArray pads;
  CRect rcSelection;
  GetSelectedFeatures(pInfo, pads, rcSelection);
  CPtrArray drilled;
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(pads.GetAt(i));
    POINT ptHole;
    int cx = 0, cy = 0;
    if (pPad->GetTypeCode() != OBJ_PAD || !pPad->GetHole(&ptHole, &cx, &cy)) continue;
    pPad->SetSelected(FALSE);
    drilled.Add(pPad);
  }
  if (drilled.GetSize() == 0 || pInfo->GetGraphicWnd() == nullptr) return;
  RECT extent = PadsExtent(drilled, nullptr, pLayer);
  pInfo->GetGraphicWnd()->Invalidate(&extent, TRUE);
}

// Uses the last studied component's pins as the pattern and looks for it among the selected pads
// only. No dialog opens: angle, type and outline come from that component, which stays the last
// studied one, so the key can be used again on another selection.
void CFunctionE_StudyPartRect::StudyLikeLastPart(IFunctionModuleInfo* pInfo) {
  IPart* pLast = StudiedPartMaker::GetLastStudiedPart();
  IPhysicLayer* pLayer = CurrentGraphicLayer(pInfo);
  // A component of an earlier job, or of another layer, is never the pattern.
  if (pLast == nullptr || pLayer == nullptr || pLast->GetPinCount() == 0 || pLast->GetPinLayer(0) != pLayer) return;
  CPtrArray pins;
  CArray<int, int> numbers;
  CStringArray names;
  for (int i = 0; i < pLast->GetPinCount(); ++i) {
    int nNumber = 0;
    IFeature* pPin = pLast->GetPin(i, &nNumber);
    CString sName;
    pins.Add(pPin);
    numbers.Add(nNumber);
    names.Add(*pLast->GetPinName(&sName, i));
  }
  // The search skips features flagged deleted, so hiding all unselected pads confines it to the
  // selection.
  CHiddenFeatures hidden;
  int nSelected = 0;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    for (int j = 0; j < pLogic->GetPadCount(); ++j) {
      IPad* pPad = pLogic->GetPad(j);
      // Pads deleted earlier are left alone, otherwise the later restore could bring them back.
      if (pPad->IsDeleted()) continue;
      if (pPad->IsSelected()) {
        ++nSelected;
      } else {
        hidden.Hide(pPad);
      }
    }
  }
  // The hidden pads are shown again by the destructor on this way out.
  if (nSelected == 0) return;
  POINT ptCentre;
  pLast->GetCenter(&ptCentre);
  CQvRef<CUndoStudyPart> undo(new CUndoStudyPart);
  StudiedPartMaker maker;
  // FindSamePattern hides pins on its own account. Those hidden here are already flagged, so it
  // does not record them and does not reveal them when it ends.
  const int nMade = maker.FindSamePattern(pInfo, ptCentre, pLast->GetAngle(), pLast->GetKind(), pLast->GetDecal(), 0,
                                          &pins, &numbers, &names, pLayer, pLayer, undo.Get());
  // Done by hand instead of at the end of the scope, so that the undo record, the report and the
  // selection reset meet live pads.
  hidden.Restore();
  // Nothing found means no undo step. Detach passes the reference on, so the record is not
  // released twice.
  if (nMade > 0) HandOverStudy(pInfo, CQvRef<IUndo>(undo.Detach()));
  ReportNewComponents(pInfo, nMade);
  ResetSelect(pInfo);
}

IFunctionModule* CreateFunctionE_StudyPartRect() {
  return new CFunctionE_StudyPartRect;
}
