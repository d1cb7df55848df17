// "StudyPartAuto": components wherever free pads repeat a package of the package library, on
// the top layer as stored and on the bottom layer mirrored, packages of most pins first.
#include <IFunctionModuleInfo.h>
#include <IProgressBar.h>
#include <IUndo.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPackageLib.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <decalwork/StudiedPartMaker.h>
#include <decalwork/StudyCommands.h>
#include <trackfold/ITrackfold.h>

#include <algorithm>
#include <vector>

#include "res/DecalworkResource.h"
#include "study/HiddenFeatures.h"
#include "study/StudySupport.h"

namespace {

// The pins of a package as the search takes them.
struct PACKAGE_PINS {
  // The three arrays run in parallel: entry i of pads, numbers and names describes the same pin,
  // so they must grow together. pLayer is the one layer shared by the pins.
  CPtrArray pads;
  CArray<int, int> numbers;
  CStringArray names;
  IPhysicLayer* pLayer = nullptr;
};

// FALSE for a package without pins or with pins on more than one layer.
BOOL GatherPins(IPackage* pPackage, PACKAGE_PINS* pPins) {
  // The layer is compared before the pad is tested for null, so a pin without a pad still counts
  // towards the one-layer rule, although it adds nothing to the arrays.
  for (int j = 0; j < pPackage->GetPinCount(); ++j) {
    IPhysicLayer* pLayer = pPackage->GetPinLayer(j);
    if (pPins->pLayer != nullptr && pLayer != pPins->pLayer) return FALSE;
    if (pPins->pLayer == nullptr) pPins->pLayer = pLayer;
    int nNumber = 0;
    IFeature* pPad = pPackage->GetPin(j, &nNumber);
    if (pPad == nullptr) continue;
    CString sName;
    pPackage->GetPinName(&sName, j);
    pPins->pads.Add(pPad);
    pPins->numbers.Add(nNumber);
    pPins->names.Add(sName);
  }
  return pPins->pads.GetSize() > 0 && pPins->pLayer != nullptr;
}

// Sorts ascending, and the caller walks the result from its end. Library pin counts of 8, 14 and 8
// are therefore searched as 14, then the second 8, then the first. The sort is stable, so the
// order among equal counts is fixed.
std::vector<IPackage*> PackagesByPinCount(IPackageLib* pLib) {
  std::vector<IPackage*> packages;
  for (int i = 0; i < pLib->GetPackageCount(); ++i) {
    if (pLib->GetPackage(i) != nullptr) packages.push_back(pLib->GetPackage(i));
  }
  std::stable_sort(packages.begin(), packages.end(),
                   [](IPackage* a, IPackage* b) { return a->GetPinCount() < b->GetPinCount(); });
  return packages;
}

// Null both when the board has no layer of the type and when the layer found is not an
// IPhysicLayer; the search then skips that side.
IPhysicLayer* SideLayer(ILayerList* pList, int nType) {
  const int nIndex = pList->FindLayerByType(nType);
  return nIndex < 0 ? nullptr : dynamic_cast<IPhysicLayer*>(pList->GetLayer(nIndex));
}

// Runs only after a search has found something, so a package without matches leaves no outline in
// the table.
void AddPackageOutline(IDecalTable* pDecals, IPackage* pPackage, IPhysicLayer* pPinLayer) {
  CString sName;
  pPackage->GetName(&sName);
  const int nDecal = pDecals->AddDecal(sName);
  DECAL_SHAPES shapes;
  shapes.pLayers[2] = pPinLayer;
  pDecals->SetDecalShapes(nDecal, &shapes);
  pDecals->BuildDecalSurface(nDecal, FALSE);
  pDecals->SetDecalSurface(nDecal, pPackage->GetOutline());
}

}  // namespace

// Takes the packages one by one, searches both sides for each and collects all the new components
// in a single undo record, so the whole run is one undo step. The larger packages must go first,
// because a small pad pattern can also occur inside a larger one and would use up its pads.
void CFunction_StudyPartAuto::OnCommand(IFunctionModuleInfo* pInfo) {
  IIctGraphicData* pRoot = IctRoot(pInfo);
  if (pRoot == nullptr || pRoot->GetPackageLib() == nullptr || pRoot->GetDecalTable() == nullptr) return;
  const std::vector<IPackage*> packages = PackagesByPinCount(pRoot->GetPackageLib());
  if (packages.empty()) return;
  IDecalTable* pDecals = pRoot->GetDecalTable();
  CQvRef<CUndoStudyPart> undo(new CUndoStudyPart);
  IPhysicLayer* pTop = SideLayer(pRoot->GetLayerList(), LAYER_TYPE_TOP);
  IPhysicLayer* pBottom = SideLayer(pRoot->GetLayerList(), LAYER_TYPE_BOTTOM);
  IProgressBar* pProgress = pInfo->GetProgressBar();
  if (pProgress != nullptr) {
    pProgress->Show(TRUE);
    pProgress->SetPos(0);
  }
  // The pins of existing components are hidden once for the whole run; every component made
  // joins them, so no pad is taken twice.
  CHiddenFeatures hidden;
  hidden.HidePins(pRoot->GetPartManager());
  // One service serves every search of the run, so what it has read of a layer can be reused from
  // package to package.
  const CQvRef<ITrackfold> service(CreateITrackfold());
  int nTotals[2] = {0, 0};
  const POINT ptZero = {0, 0};
  for (size_t n = 0; n < packages.size(); ++n) {
    IPackage* pPackage = packages[packages.size() - 1 - n];
    // n counts finished packages, so four packages show 0, 25, 50 and 75 percent.
    if (pProgress != nullptr) pProgress->SetPos(static_cast<int>(100.0 * static_cast<double>(n) / packages.size()));
    PACKAGE_PINS pins;
    if (!GatherPins(pPackage, &pins)) continue;
    // This is the index that the next decal added will get. The components are given it before the
    // decal exists, so no other decal may be added between this line and AddPackageOutline.
    const int nDecal = pDecals->GetDecalCount();
    int nCounts[2] = {0, 0};
    IPhysicLayer* sides[2] = {pTop, pBottom};
    for (int nSide = 0; nSide < 2; ++nSide) {
      if (sides[nSide] == nullptr) continue;
      // nSide doubles as the mirror flag: 0 searches the top as stored, 1 searches the bottom
      // mirrored.
      nCounts[nSide] =
          SearchSamePattern(pInfo, ptZero, 0, pPackage->GetKind(), nDecal, nSide, &pins.pads, &pins.numbers,
                            &pins.names, pins.pLayer, sides[nSide], undo.Get(), &hidden, service.Get());
    }
    if (nCounts[0] != 0 || nCounts[1] != 0) AddPackageOutline(pDecals, pPackage, pins.pLayer);
    nTotals[0] += nCounts[0];
    nTotals[1] += nCounts[1];
  }
  // The hidden features come back before the message box opens and before the study is handed
  // over.
  hidden.Restore();
  if (pProgress != nullptr) pProgress->Show(FALSE);
  CString sText;
  sText.Format(DecalworkString(IDS_DECALWORK_STUDY_COUNT), nTotals[0], nTotals[1]);
  AfxMessageBox(sText, MB_OK | MB_ICONINFORMATION);
  // With no feature recorded the undo reference simply releases the record, and the document is
  // not marked modified.
  if (undo->GetFeatureCount() != 0) HandOverStudy(pInfo, CQvRef<IUndo>(undo.Detach()));
}

IFunctionModule* CreateFunction_StudyPartAuto() {
  return new CFunction_StudyPartAuto;
}
