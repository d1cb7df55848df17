// CFunction_CheckMillSpace: the net spacing search over the polygons of the working mill layer,
// copied as surfaces into temporary graphic layers (one, or one per depth) whose groups of
// touching polygons stand for nets.
#include <strakel/Function_CheckNetSpace.h>

#include <IFunctionModuleInfo.h>
#include <base/Prompt.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/LayerName.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <strakel/Function_OutputMill.h>
#include <trackfold/ScanNetToItemData.h>

#include "boardcheck/BoardCheckDlgs.h"
#include "res/StrakelResource.h"

namespace {

constexpr int kGroupResolution = 50;  // the grouping raster, board units per pixel
constexpr int kMillPrecision = 100;   // the search raster: 1 mil per pixel

int SurfaceCount(IPhysicLayer* pLayer) {
  int n = 0;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) n += pLayer->GetLogicLayer(i)->GetSurfaceCount();
  return n;
}

}  // namespace

// The base constructor has already loaded distance and precision from the key of the same name, so
// just the depth option is read here.
CFunction_CheckMillSpace::CFunction_CheckMillSpace() : CFunction_CheckNetSpace("CheckMillSpace") {
  HKEY hKey = IReg::GetRegLoadKey("Vexa-Cam\\Strakel\\CheckMillSpace");
  LoadEnvionment_CheckMillSpace(hKey);
  if (hKey != nullptr) RegCloseKey(hKey);
  // Taken after loading, so the destructor hands StoreChanged the values this object started with.
  m_startOptions = Options();
}

CFunction_CheckMillSpace::~CFunction_CheckMillSpace() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_CheckMillSpace::Options() const {
  COptionValues options("Vexa-Cam\\Strakel\\CheckMillSpace");
  SaveEnvionment_CheckMillSpace(options);
  return options;
}

void CFunction_CheckMillSpace::LoadEnvionment_CheckMillSpace(HKEY hKey) {
  // The default is set before the key is tested, so a missing key or value still leaves the option
  // defined.
  m_bCheckDiffZ = TRUE;
  if (hKey == nullptr) return;
  int nValue = m_bCheckDiffZ;
  if (IReg::RegLoadInt(hKey, "m_bCheckDiffZ", nValue)) m_bCheckDiffZ = nValue != 0 ? TRUE : FALSE;
}

void CFunction_CheckMillSpace::SaveEnvionment_CheckMillSpace(COptionValues& options) const {
  options.DWord("m_bCheckDiffZ", static_cast<DWORD>(m_bCheckDiffZ));
}

void CFunction_CheckMillSpace::GetDoingDescription(CString& sDescription) {
  sDescription = StrakelString(IDS_CHECK_MILL_SPACING_BUSY);
}

// The nets here are groups of touching polygons, not nets of the board. The base's Initialize asks
// for this number after CFunction_AnalyzeNet::Initialize, by which time the mill layers must have
// been grouped.
int CFunction_CheckMillSpace::GetNetCount(IFunctionModuleInfo*) {
  return m_nMillNetCount;
}

// Null stands for every way of having no working mill layer: no data, no list, a current index
// outside the list, or a current layer of another kind. The kind is tested before the cast, which
// checks nothing itself.
IMillLayer* CFunction_CheckMillSpace::GetWorkMillLayer(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo != nullptr ? pInfo->GetGraphicData() : nullptr;
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (pList == nullptr) return nullptr;
  const int nCurrent = pList->GetCurrentLayerIndex();
  if (nCurrent < 0 || nCurrent >= pList->GetLayerCount()) return nullptr;
  ILayer* pLayer = pList->GetLayer(nCurrent);
  return pLayer->GetLayerKind() == LAYER_KIND_MILL ? static_cast<IMillLayer*>(pLayer) : nullptr;
}

void CFunction_CheckMillSpace::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  // Stored before DoCheck because Initialize_Layers and AddMillLayer take no such parameter and
  // read it back from the member.
  m_pInfo.store(pInfo);
  if (GetWorkMillLayer(pInfo) == nullptr) {
    AfxMessageBox(StrakelString(IDS_SELECT_WORKING_LAYER));
    return;
  }
  IUnitInfo* pUnit = pInfo->GetUnitInfo();
  const double fScale = pUnit != nullptr ? pUnit->GetUnitScale(pUnit->GetUnit()) : 1.0;
  CCheckMillSpaceDlg dlg;
  dlg.m_pUnitInfo = pUnit;
  // The member holds board units and the dialog the display unit, so the scale is divided out here
  // and ValueFromUnit converts back after OK. At 100 board units per unit, 600 is shown as 6.
  dlg.m_dStandardDist = m_nStandardDist / fScale;
  dlg.m_bCheckDiffZ = m_bCheckDiffZ;
  if (dlg.DoModal() != IDOK) return;
  m_nStandardDist =
      pUnit != nullptr ? pUnit->ValueFromUnit(dlg.m_dStandardDist, pUnit->GetUnit()) : IMath::Long(dlg.m_dStandardDist);
  m_bCheckDiffZ = dlg.m_bCheckDiffZ;
  // This check offers no choice of precision, so the fixed raster replaces whatever was loaded. A
  // distance of 600 then becomes a radius of 6 pixels.
  m_nPrecision = kMillPrecision;
  StoreConfirmedOptions();
  Options().StoreConfirmed(m_startOptions);
  m_pOutputWnd = pInfo->GetOutputWnd();
  if (m_pOutputWnd != nullptr) m_pOutputWnd->ResetContent();
  Output(StrakelString(IDS_CHECK_MILL_SPACING) + "...");
  DoCheck(pInfo);
  // DoCheck can return early when its preparation fails, and calling this here clears up in that
  // case as well.
  ResetContent();
}

// Copies the live polygons of the mill layer as surfaces into one new logic layer. The net number
// is not set here; AnalyzeLayerNet adds it once the groups are known.
void CFunction_CheckMillSpace::ConvertMillToGraphic(IMillLayer* pMill, IPhysicLayer* pLayer) {
  ILogicLayer* pLogic = pLayer->AddLogicLayer();
  for (int i = 0; i < pMill->GetFeatureCount(); ++i) {
    IMillFeature* pFeature = pMill->GetFeature(i);
    // Deleted features still occupy their place in the list and have to be passed over. The type
    // test makes the cast to IMillPoly valid.
    if (pFeature == nullptr || pFeature->GetTypeCode() != OBJ_MILLPOLY || pFeature->IsDeleted()) continue;
    auto* pPoly = static_cast<IMillPoly*>(pFeature);
    ISurface* pSurface = pLogic->AddSurface();
    pSurface->SetOutline(pPoly->GetPoints(), pPoly->GetPointCount(), 0);
    // Voids are carried over so that a polygon lying inside another's opening does not count as
    // touching it.
    for (int k = 0; k < pPoly->GetVoidCount(); ++k) {
      pSurface->AddVoid(pPoly->GetVoidPoints(k), pPoly->GetVoidPointCount(k), 0);
    }
  }
}

BOOL CFunction_CheckMillSpace::AnalyzeLayerNet(IPhysicLayer* pLayer, ICreateGraphicObj* pFactory,
                                               IProgressBar* pProgress) {
  int nCount = 0;
  // A scan that finds no group is treated like one that fails: nothing is numbered and the total
  // stays as it was.
  if (!ScanNetToItemData(pLayer, kGroupResolution, pFactory, pProgress, &nCount) || nCount <= 0) return FALSE;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int k = 0; k < pLogic->GetSurfaceCount(); ++k) {
      ISurface* pSurface = pLogic->GetSurface(k);
      const int nGroup = pSurface->GetItemData();
      if (nGroup > 0) pSurface->SetNet(nGroup + m_nMillNetCount);
    }
  }
  m_nMillNetCount += nCount;
  return TRUE;
}

void CFunction_CheckMillSpace::AddMillLayer(IMillLayer* pMill) {
  IFunctionModuleInfo* pInfo = m_pInfo.load();
  const CString sName = LayerNameOf(pMill);
  Output(StrakelString(IDS_INITIALIZE) + " -- " + sName);
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  // The reference owns the new layer, so the early returns below release it. Detach later passes
  // that ownership to m_arrLayers without a release.
  CQvRef<IPhysicLayer> layer(pFactory->CreatePhysicLayer());
  if (!layer) return;
  ConvertMillToGraphic(pMill, layer.Get());
  // A depth without a live polygon has nothing to search.
  if (SurfaceCount(layer.Get()) == 0) return;
  CString sNote;
  // A layer that could not be grouped is still added, but with a note. DoCheck prints the note and
  // skips the search for it.
  if (!AnalyzeLayerNet(layer.Get(), pFactory, pInfo->GetProgressBar())) {
    sNote.Format(StrakelString(IDS_LAYER_NOT_GROUPED), (const char*)sName);
  }
  layer->SetName(sName);
  // Notes and layers share their index. Resizing first pads with empty notes for layers already
  // present: with two layers there, the new note and the new layer both land at index 2.
  m_notChecked.resize(m_arrLayers.size());
  m_notChecked.push_back(sNote);
  m_arrLayers.emplace_back(layer.Detach());
  Initialize_Layer(m_arrLayers.back().Get());
}

void CFunction_CheckMillSpace::Initialize_Layers() {
  IFunctionModuleInfo* pInfo = m_pInfo.load();
  IMillLayer* pMill = GetWorkMillLayer(pInfo);
  if (pMill == nullptr) return;
  IProgressBar* pBar = pInfo->GetProgressBar();
  if (pBar != nullptr) pBar->Show(TRUE);
  // Counting starts again with each run, since the same object can carry out the check more than
  // once.
  m_nMillNetCount = 0;
  // With the option on, all polygons share one layer and are compared across depths. With it off,
  // each depth becomes a layer of its own, and spacing is measured within that depth alone.
  if (m_bCheckDiffZ) {
    AddMillLayer(pMill);
  } else {
    CPtrArray parts;
    CFunction_OutputMill::DetachLayerByZ(pMill, pInfo->GetCreateGraphicObj(), pInfo->GetUnitInfo(), parts);
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
      // Takes over the detached part and lets it go at the end of each pass. What stays in
      // m_arrLayers is the graphic layer that AddMillLayer builds from it.
      const CQvRef<IMillLayer> part(static_cast<IMillLayer*>(parts[i]));
      AddMillLayer(part.Get());
    }
    // No drill layer serves these layers: the entry keeps the several-layers warning away.
    m_arrPthLayers.emplace_back();
  }
  if (pBar != nullptr) pBar->Show(FALSE);
}
