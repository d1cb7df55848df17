// The component outline output: settings, the run, the layers of one side and their copies in
// the step units, and the DXF file of each side.
#include <IFunctionModuleInfo.h>
#include <IUnitInfo.h>
#include <apertory/IDCodeManager.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <strakel/OutputDXF.h>
#include <strakel/PhysicLayerEditor.h>
#include <testbench/ISignFootPad.h>
#include <testforge/OutputMap.h>
#include <testforge/OutputPartOutline.h>
#include <boardkeep/IPartClassTable.h>

#include <algorithm>
#include <new>
#include <vector>

#include "report/SideDrawingDlgs.h"
#include "res/ReportResource.h"
#include "res/TestforgeResource.h"

namespace {

// Draws the component outlines of a board side, with its pins, probes, pads and drills, as named
// layers and writes them to one DXF file per side. Output calls OutputSide for the chosen sides;
// there CollectSideLayers fills one layer array, first from the board itself and then once per
// step unit, and the DXF writer takes that array. FindOrMakeLayer looks layers up by name, so a
// later pass can add to a layer an earlier one made. CFunction_OutputAssistHoleCheck reuses these
// steps with its own choice of layers and its own probe filter.
constexpr int kSignSteps = 100;

// A row sets exactly one of the two member pointers and leaves the other null; loading and storing
// choose the type by that. A row with both null would make Options read through a null member
// pointer.
struct SETTING {
  const char* pszName;
  LONG CFunction_OutputPartOutline::*pLong;
  BOOL CFunction_OutputPartOutline::*pFlag;
};

// The seven stored values in their order (the unit comes last, on its own).
constexpr SETTING kSettings[] = {
    {"m_nTol", &CFunction_OutputPartOutline::m_nTol, nullptr},
    {"m_nDefaultLineWidth", &CFunction_OutputPartOutline::m_nDefaultLineWidth, nullptr},
    {"m_bOutputTP", nullptr, &CFunction_OutputPartOutline::m_bOutputTP},
    {"m_bOutputAssistProbe", nullptr, &CFunction_OutputPartOutline::m_bOutputAssistProbe},
    {"m_bOutputVia", nullptr, &CFunction_OutputPartOutline::m_bOutputVia},
    {"m_bOutputPad", nullptr, &CFunction_OutputPartOutline::m_bOutputPad},
};

IIctGraphicData* IctData(IFunctionModuleInfo* pInfo) {
  return dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
}

void MovePoint(POINT& p, IUnit* pUnit) {
  if (pUnit != nullptr) pUnit->TransformPoint(&p);
}

// A copy of the pad, with its aperture copied into the target's table, moved into the unit.
void CopyPad(IPad* pSource, IDCodeManager* pSourceTable, IPhysicLayer* pTarget, IUnit* pUnit) {
  IDCodeManager* pTable = pTarget->GetDCodeManager();
  IPad* pPad = CPhysicLayerEditor::GetPositiveLogicLayer(pTarget)->AddPad();
  pPad->CopyFrom(pSource);
  // An aperture code counts only within its own layer's table, so the pad needs the code it gets
  // in pTable. This has to follow the pad's CopyFrom, so that the source's code doesn't remain,
  // and precede ConvertByUnit, which works on the pad together with that table.
  pPad->SetDCode(pTable->CopyFrom(pSourceTable, pSource->GetDCode(), FALSE, 0));
  if (pUnit != nullptr) CPhysicLayerEditor::ConvertByUnit(pPad, pTable, pUnit);
}

// The side's probes of one array.
std::vector<IProbe*> SideProbes(IFunctionModuleInfo* pInfo, BOOL bTop, BOOL bSecond) {
  // The probe list keeps two arrays; bSecond picks the one that AddProbes draws on the AssistProbe
  // layer. A side without a layer or a probe list gives an empty result.
  std::vector<IProbe*> probes;
  auto* pLayer = dynamic_cast<IIctPhysicLayer*>(CFunction_OutputPartOutline::GetSideLayer(pInfo, bTop));
  IProbeList* pList = pLayer != nullptr ? pLayer->GetProbeList() : nullptr;
  if (pList == nullptr) return probes;
  const int nCount = bSecond ? pList->GetProbe2Count() : pList->GetProbeCount();
  for (int i = 0; i < nCount; ++i) {
    IProbe* pProbe = bSecond ? pList->GetProbe2(i) : pList->GetProbe(i);
    if (pProbe != nullptr && !pProbe->IsDeleted()) probes.push_back(pProbe);
  }
  return probes;
}

// The text doubles as the key for finding a layer: heights that print alike share one, also across
// the passes for the units.
CString HeightName(IFunctionModuleInfo* pInfo, LONG nHeight) {
  IUnitInfo* pUnit = pInfo->GetUnitInfo();
  const auto nDefault = static_cast<UINT>(-1);
  CString sName;
  if (pUnit != nullptr) {
    sName = pUnit->ValueToString(nHeight, 1, nDefault, FALSE, FALSE);
  } else {
    sName.Format("%2.3f", nHeight / UNITS_PER_MM);
  }
  return sName + "mm";
}

}  // namespace

// The name chooses the registry key, so the two commands keep separate settings, and Options has
// to build the same path. The defaults, a tolerance of 0.1 mm and a line width of 0.01 mm, are set
// before the load and stand when the key can't be opened. The snapshot follows the load, as the
// destructor compares against it.
CFunction_OutputPartOutline::CFunction_OutputPartOutline(const char* pszName)
    : m_nTol(IMath::Long(0.1 * UNITS_PER_MM)), m_nDefaultLineWidth(IMath::Long(0.01 * UNITS_PER_MM)), m_sName(pszName) {
  if (HKEY hKey = IReg::GetRegLoadKey("Vexa-ICT\\Testforge\\" + m_sName); hKey != nullptr) {
    for (const SETTING& setting : kSettings) {
      if (setting.pLong != nullptr) IReg::RegLoadLong(hKey, setting.pszName, this->*setting.pLong);
      if (setting.pFlag != nullptr) IReg::RegLoadInt(hKey, setting.pszName, this->*setting.pFlag);
    }
    IReg::RegLoadUInt(hKey, "m_nUnit", m_nUnit);
    RegCloseKey(hKey);
  }
  m_startOptions = Options();
}

CFunction_OutputPartOutline::~CFunction_OutputPartOutline() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_OutputPartOutline::Options() const {
  COptionValues options("Vexa-ICT\\Testforge\\" + m_sName);
  for (const SETTING& setting : kSettings) {
    const LONG nValue = setting.pLong != nullptr ? this->*setting.pLong : this->*setting.pFlag;
    options.DWord(setting.pszName, static_cast<DWORD>(nValue));
  }
  options.DWord("m_nUnit", m_nUnit);
  return options;
}

void CFunction_OutputPartOutline::StoreConfirmedOptions() {
  Options().StoreConfirmed(m_startOptions);
}

void CFunction_OutputPartOutline::GetDoingDescription(CString& sDescription) {
  sDescription = TestforgeString(IDS_REPORT_DOING_OUTLINE);
}

void CFunction_OutputPartOutline::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  if (IctData(pInfo) == nullptr) return;
  CString sTopPath;
  CString sBottomPath;
  {
    // The enclosing braces end the dialog and the resource scope before the output starts; the
    // paths are copied out because they are members of the dialog.
    CResourceScope scope(TestforgeResources());
    COutputPartOutlineDlg dlg;
    dlg.m_pUnitInfo = pInfo->GetUnitInfo();
    dlg.TakeOptions(*this);
    if (dlg.DoModal() != IDOK) return;
    dlg.GiveOptions(*this);
    StoreConfirmedOptions();
    sTopPath = dlg.m_sTopPath;
    sBottomPath = dlg.m_sBottomPath;
  }
  Output(pInfo, sTopPath, sBottomPath);
}

BOOL CFunction_OutputPartOutline::Output(IFunctionModuleInfo* pInfo, CString& sTopPath, CString& sBottomPath) {
  // The marking runs once, before either side is built, and only when a VIA or PAD layer is
  // wanted. If the marker can't be created, the output goes on without it.
  if (m_bOutputVia || m_bOutputPad) {
    CQvRef<ISignFootPad> marker(CreateISignFootPad());
    if (marker) {
      marker->Create(IctData(pInfo), pInfo->GetCreateGraphicObj());
      marker->ResetSigns(0);
      marker->SignFootPads(0, nullptr, 1, 1, 0, kSignSteps, FALSE, FALSE);
    }
  }
  if (m_bTop) OutputSide(pInfo, sTopPath, TRUE);
  if (m_bBottom) OutputSide(pInfo, sBottomPath, FALSE);
  return TRUE;
}

BOOL CFunction_OutputPartOutline::OutputSide(IFunctionModuleInfo* pInfo, const CString& sPath, BOOL bTop) {
  CPtrArray layers;
  CollectSideLayers(pInfo, bTop, layers);
  std::vector<CQvRef<ILayer>> owned;
  // The array holds plain pointers, so owned takes each layer into a reference. It is declared
  // before the writer and therefore destroyed after it, which keeps the layers in place for as
  // long as the writer exists.
  for (INT_PTR i = 0; i < layers.GetSize(); ++i) owned.emplace_back(static_cast<ILayer*>(layers[i]));
  if (layers.GetSize() == 0) return FALSE;
  CString sFile = sPath;
  COutputDXF writer(pInfo, m_nDefaultLineWidth, m_nUnit);
  const BOOL bWritten = writer.Output(sFile, layers) != 0;
  return bWritten;
}

// A null unit stands for the board itself. A mirrored unit shows its other face, so the top
// drawing gets that unit's bottom side, and the reverse. Deleted units are skipped.
void CFunction_OutputPartOutline::CollectSideLayers(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers) {
  BuildSideLayers(pInfo, bTop, layers, nullptr);
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  const int nUnits = pList->GetUnitCount(TRUE);
  for (int i = 0; i < nUnits; ++i) {
    IUnit* pUnit = pList->GetUnit(i);
    if (pUnit == nullptr || pUnit->IsDeleted()) continue;
    BuildSideLayers(pInfo, pUnit->IsMirrored() ? !bTop : bTop, layers, pUnit);
  }
}

IPhysicLayer* CFunction_OutputPartOutline::GetSideLayer(IFunctionModuleInfo* pInfo, BOOL bTop) {
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  const int nIndex = pList->FindLayerByType(bTop ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM);
  return nIndex != -1 ? dynamic_cast<IPhysicLayer*>(pList->GetLayer(nIndex)) : nullptr;
}

// The result is also empty when the side layer is missing, which lets the callers stop without a
// check of their own. The test point filter takes effect wherever this list is used: for outlines,
// opposite side pins and SMD pads.
std::vector<IPart*> CFunction_OutputPartOutline::CollectSideParts(IFunctionModuleInfo* pInfo, BOOL bTop) const {
  std::vector<IPart*> parts;
  IPhysicLayer* pSide = GetSideLayer(pInfo, bTop);
  IIctGraphicData* pData = IctData(pInfo);
  if (pSide == nullptr || pData == nullptr) return parts;
  IPartManager* pParts = pData->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || !pPart->IsOnLayer(pSide)) continue;
    if (!m_bOutputTP && pPart->GetPartClass() == PART_CLASS_TEST_POINT) continue;
    parts.push_back(pPart);
  }
  return parts;
}

void CFunction_OutputPartOutline::SortPartsByHeight(std::vector<IPart*>& parts) {
  // BuildHeightLayers needs the tallest part first. The stable sort keeps parts of equal height in
  // the part manager's order.
  std::stable_sort(parts.begin(), parts.end(), [](IPart* a, IPart* b) { return a->GetHeight() > b->GetHeight(); });
}

// The first layer with the name decides. If that one is not a physical layer the result is null,
// and FindOrMakeLayer then adds a new layer of the same name.
IPhysicLayer* CFunction_OutputPartOutline::FindLayer(const CPtrArray& layers, const char* pszName) {
  for (int i = 0; i < layers.GetSize(); ++i) {
    auto* pLayer = static_cast<ILayer*>(layers[i]);
    CString sName;
    pLayer->GetName(&sName);
    if (sName == pszName) return dynamic_cast<IPhysicLayer*>(pLayer);
  }
  return nullptr;
}

IPhysicLayer* CFunction_OutputPartOutline::FindOrMakeLayer(IFunctionModuleInfo* pInfo, CPtrArray& layers,
                                                           const char* pszName) {
  if (IPhysicLayer* pLayer = FindLayer(layers, pszName)) return pLayer;
  IPhysicLayer* pLayer = pInfo->GetCreateGraphicObj()->CreatePhysicLayer();
  if (pLayer == nullptr) return nullptr;
  layers.Add(pLayer);
  pLayer->SetName(pszName);
  return pLayer;
}

// Drill layers and silkscreen are copied whole, so only the pass for the board itself adds them.
// The other steps place shapes one at a time and can move each into the unit. The Pin layer is
// made even when no pin ends up on it.
BOOL CFunction_OutputPartOutline::BuildSideLayers(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers,
                                                  IUnit* pUnit) {
  BuildHeightLayers(pInfo, bTop, layers, pUnit);
  if (IPhysicLayer* pPins = FindOrMakeLayer(pInfo, layers, "Pin")) AddOtherSidePins(pInfo, bTop, pPins, pUnit);
  AddProbes(pInfo, bTop, layers, pUnit, FALSE);
  AddProbes(pInfo, bTop, layers, pUnit, TRUE);
  AddBoardOutline(pInfo, layers, pUnit);
  if (m_bOutputVia) AddMaskedPads(pInfo, bTop, layers, pUnit, TRUE);
  if (m_bOutputPad) AddMaskedPads(pInfo, bTop, layers, pUnit, FALSE);
  if (pUnit == nullptr) AddDrillLayers(pInfo, bTop, layers);
  AddSmdPads(pInfo, bTop, layers, pUnit);
  if (pUnit == nullptr) AddSilkscreen(pInfo, bTop, layers);
  return TRUE;
}

BOOL CFunction_OutputPartOutline::BuildHeightLayers(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers,
                                                    IUnit* pUnit) {
  std::vector<IPart*> parts = CollectSideParts(pInfo, bTop);
  if (parts.empty()) return FALSE;
  SortPartsByHeight(parts);
  IPhysicLayer* pOpen = nullptr;
  LONG nStart = 0;
  for (IPart* pPart : parts) {
    ISurface* pOutline = pPart->GetOutline();
    if (pOutline == nullptr) continue;
    const LONG nHeight = pPart->GetHeight();
    // Heights fall from part to part and are compared with the first of the group, not with the
    // previous part, so within a pass a group spans at most m_nTol. With a tolerance of 100,
    // heights 500, 450 and 390 give two layers: 450 joins 500, while 390 lies 110 below and starts
    // its own. Each layer is named after its tallest part. The subtraction is done in 64 bits so
    // that it can't overflow.
    if (pOpen == nullptr || static_cast<int64_t>(nStart) - nHeight > m_nTol) {
      nStart = nHeight;
      pOpen = FindOrMakeLayer(pInfo, layers, HeightName(pInfo, nHeight));
      if (pOpen == nullptr) return FALSE;
    }
    ISurface* pCopy = CPhysicLayerEditor::GetPositiveLogicLayer(pOpen)->AddSurface();
    pCopy->CopyFrom(pOutline);
    if (pUnit != nullptr) CPhysicLayerEditor::ConvertByUnit(pCopy, pUnit);
  }
  return TRUE;
}

// Shows where parts of the opposite side come through the board: a pin with a hole becomes a thin
// circle of the hole's size, and pins without one are skipped. Test points with a single pin are
// left out even when m_bOutputTP is on.
void CFunction_OutputPartOutline::AddOtherSidePins(IFunctionModuleInfo* pInfo, BOOL bTop, IPhysicLayer* pLayer,
                                                   IUnit* pUnit) const {
  const int nDCode = pLayer->GetDCodeManager()->AddCircle(IMath::Long(0.01 * UNITS_PER_MM), -1, 0);
  IPhysicLayer* pOtherSide = GetSideLayer(pInfo, !bTop);
  for (IPart* pPart : CollectSideParts(pInfo, !bTop)) {
    if (pPart->GetPartClass() == PART_CLASS_TEST_POINT && pPart->GetPinCount() == 1) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(j, nullptr));
      POINT centre = {0, 0};
      int nWidth = 0;
      int nHeight = 0;
      if (pPad == nullptr || pPart->GetPinLayer(j) != pOtherSide || !pPad->GetHole(&centre, &nWidth, &nHeight))
        continue;
      MovePoint(centre, pUnit);
      CPhysicLayerEditor::GetPositiveLogicLayer(pLayer)->AddArc()->Set(centre, nWidth / 2, 0.0f, 360.0f, nDCode);
    }
  }
}

// Guides and other kinds in the second array pass regardless; the flag holds back
// PROBE_KIND_ASSIST alone.
BOOL CFunction_OutputPartOutline::IsAssistProbeOutput(IProbe* pProbe) {
  return m_bOutputAssistProbe || pProbe->GetType() != PROBE_KIND_ASSIST;
}

void CFunction_OutputPartOutline::AddProbes(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers, IUnit* pUnit,
                                            BOOL bAssist) {
  if (GetSideLayer(pInfo, bTop) == nullptr) return;
  IPhysicLayer* pLayer = FindOrMakeLayer(pInfo, layers, bAssist ? "AssistProbe" : "TestProbe");
  if (pLayer == nullptr) return;
  CPhysicLayerEditor editor(pLayer, pInfo->GetCreateGraphicObj());
  IProbeDB* pProbeDB = IctData(pInfo)->GetProbeDB();
  for (IProbe* pProbe : SideProbes(pInfo, bTop, bAssist)) {
    // The conditions concern the second array only. Test probes are repeated in each unit, while a
    // probe of the second array is drawn for a unit only if GetInUnit agrees, and in any pass only
    // if the filter lets it through.
    if (bAssist && ((pUnit != nullptr && !pProbe->GetInUnit()) || !IsAssistProbeOutput(pProbe))) continue;
    POINT position = {0, 0};
    pProbe->GetPosition(&position);
    CFunction_OutputMap::DrawNailSymbol(&editor, position, pProbe, nullptr, pProbeDB, pUnit, m_nDefaultLineWidth,
                                        FALSE);
  }
}

void CFunction_OutputPartOutline::AddBoardOutline(IFunctionModuleInfo* pInfo, CPtrArray& layers, IUnit* pUnit) const {
  // The outline is fetched into a temporary surface first, so a job without one gets no empty
  // layer.
  CQvRef<ISurface> outline(pInfo->GetCreateGraphicObj()->CreateSurface());
  if (!outline || !pInfo->GetGraphicData()->GetLayerList()->GetBoardOutline(outline.Get())) return;
  IPhysicLayer* pLayer = FindOrMakeLayer(pInfo, layers, "outline");
  if (pLayer == nullptr) return;
  ISurface* pCopy = CPhysicLayerEditor::GetPositiveLogicLayer(pLayer)->AddSurface();
  pCopy->CopyFrom(outline.Get());
  if (pUnit != nullptr) CPhysicLayerEditor::ConvertByUnit(pCopy, pUnit);
}

void CFunction_OutputPartOutline::AddMaskedPads(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers, IUnit* pUnit,
                                                BOOL bHoles) const {
  IPhysicLayer* pLayer = FindOrMakeLayer(pInfo, layers, bHoles ? "VIA" : "PAD");
  IPhysicLayer* pSide = GetSideLayer(pInfo, bTop);
  if (pLayer == nullptr || pSide == nullptr) return;
  IDCodeManager* pTable = pLayer->GetDCodeManager();
  for (int k = 0; k < pSide->GetLogicLayerCount(); ++k) {
    ILogicLayer* pLogic = pSide->GetLogicLayer(k);
    if (pLogic->GetPolarity() == 0) continue;
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      // Only mask pads with item data 0 are taken; Output runs its marking step ahead of this.
      if (pPad == nullptr || pPad->IsDeleted() || !pPad->IsMask() || pPad->GetItemData() != 0) continue;
      POINT centre = {0, 0};
      int nWidth = 0;
      int nHeight = 0;
      const BOOL bHole = pPad->GetHole(&centre, &nWidth, &nHeight);
      // The two passes divide the pads: one with a hole goes to VIA, one without goes to PAD.
      if (bHole != bHoles) continue;
      // A PAD entry keeps the shape of its own aperture, while a VIA entry is a round pad as wide
      // as the hole, whatever the source pad looks like.
      if (!bHoles) {
        CopyPad(pPad, pSide->GetDCodeManager(), pLayer, pUnit);
        continue;
      }
      MovePoint(centre, pUnit);
      CPhysicLayerEditor::GetPositiveLogicLayer(pLayer)->AddPad()->SetCenterAndDCode(centre,
                                                                                     pTable->AddCircle(nWidth, -1, 0));
    }
  }
}

void CFunction_OutputPartOutline::AddDrillLayers(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers) const {
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  int nCopper = 0;
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    const int nType = pList->GetLayer(i)->GetLayerType();
    if (nType >= LAYER_TYPE_TOP && nType <= LAYER_TYPE_POWERGROUND) ++nCopper;
  }
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    auto* pDrill = dynamic_cast<IDrlLayer*>(pList->GetLayer(i));
    if (pDrill == nullptr || pDrill->GetLayerType() != LAYER_TYPE_DRILL) continue;
    int nFrom = pDrill->GetFromLayer();
    int nTo = pDrill->GetToLayer();
    // Copper layers count from 1 at the top to nCopper at the bottom. With four of them, a drill
    // from 1 to 2 goes to the top drawing only, as HOLE_1_2, and one from 2 to 3 goes to neither.
    bool bTaken = bTop ? nFrom <= 1 : nTo >= nCopper;
    // A span of 0 to 0 is taken as a hole through the whole board: with four copper layers it is
    // named HOLE_1_4 and goes to both drawings. The test above would have refused it for the
    // bottom.
    if (nFrom == 0 && nTo == 0) {
      nFrom = 1;
      nTo = nCopper;
      bTaken = true;
    }
    if (!bTaken) continue;
    IDrlLayer* pCopy = pInfo->GetCreateGraphicObj()->CreateDrlLayer();
    if (pCopy == nullptr) continue;
    pCopy->CopyFrom(pDrill);
    layers.Add(pCopy);
    CString sName;
    sName.Format("HOLE_%d_%d", nFrom, nTo);
    pCopy->SetName(sName);
  }
}

void CFunction_OutputPartOutline::AddSmdPads(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers,
                                             IUnit* pUnit) const {
  std::vector<IPart*> parts = CollectSideParts(pInfo, bTop);
  // A list with parts in it also proves that the side layer exists, so pSide needs no null check
  // below.
  if (parts.empty()) return;
  IPhysicLayer* pLayer = FindOrMakeLayer(pInfo, layers, "NC_METALMASK");
  IPhysicLayer* pSide = GetSideLayer(pInfo, bTop);
  if (pLayer == nullptr) return;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    IPart* pPart = *it;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(j, nullptr));
      // GetHole is called just for its answer: a pin with a hole, or one on another layer, is not
      // an SMD pad of this side.
      if (pPad == nullptr || pPart->GetPinLayer(j) != pSide || pPad->GetHole(nullptr, nullptr, nullptr)) continue;
      CopyPad(pPad, pSide->GetDCodeManager(), pLayer, pUnit);
    }
  }
}

void CFunction_OutputPartOutline::AddSilkscreen(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers) const {
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  const int nIndex = pList->FindLayerByType(bTop ? LAYER_TYPE_SILKSCREEN_TOP : LAYER_TYPE_SILKSCREEN_BOTTOM);
  if (nIndex == -1) return;
  IPhysicLayer* pCopy = pInfo->GetCreateGraphicObj()->CreatePhysicLayer();
  if (pCopy == nullptr) return;
  pCopy->CopyFrom(pList->GetLayer(nIndex));
  layers.Add(pCopy);
  pCopy->SetName("Silkscreen");
}

// ---- assistant holes checking ----

CFunction_OutputAssistHoleCheck::CFunction_OutputAssistHoleCheck()
    : CFunction_OutputPartOutline("OutputAssistHoleCheck") {}

void CFunction_OutputAssistHoleCheck::GetDoingDescription(CString& sDescription) {
  sDescription = TestforgeString(IDS_REPORT_DOING_ASSIST);
}

void CFunction_OutputAssistHoleCheck::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  IIctGraphicData* pData = IctData(pInfo);
  if (pData == nullptr) return;
  CString sTopPath;
  CString sBottomPath;
  {
    CResourceScope scope(TestforgeResources());
    COutputAssistHoleCheckDlg dlg;
    dlg.m_pUnitInfo = pInfo->GetUnitInfo();
    dlg.m_pLayerList = pData->GetLayerList();
    dlg.m_pProbeDB = pData->GetProbeDB();
    dlg.TakeSettings(*this);
    if (dlg.DoModal() != IDOK) return;
    dlg.GiveSettings(*this);
    StoreConfirmedOptions();
    // IsAssistProbeOutput reads these flags while the layers are built, so they must be copied
    // from the dialog before Output runs.
    m_guideTypes.Copy(dlg.m_guideTypes);
    m_assistTypes.Copy(dlg.m_assistTypes);
    sTopPath = dlg.m_sTopPath;
    sBottomPath = dlg.m_sBottomPath;
  }
  Output(pInfo, sTopPath, sBottomPath);
}

BOOL CFunction_OutputAssistHoleCheck::Output(IFunctionModuleInfo* pInfo, CString& sTopPath, CString& sBottomPath) {
  // Without this, CollectSideParts could drop the test point parts, which this command draws
  // whatever the setting was. There is no marking step, because no VIA or PAD layer is built here.
  m_bOutputTP = TRUE;
  if (m_bTop) OutputSide(pInfo, sTopPath, TRUE);
  if (m_bBottom) OutputSide(pInfo, sBottomPath, FALSE);
  return TRUE;
}

// There is no separate Pin layer: BuildHeightLayers draws the opposite side's pins into its own
// layer. Drills are again added only in the pass for the board itself.
BOOL CFunction_OutputAssistHoleCheck::BuildSideLayers(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers,
                                                      IUnit* pUnit) {
  BuildHeightLayers(pInfo, bTop, layers, pUnit);
  AddProbes(pInfo, bTop, layers, pUnit, FALSE);
  AddProbes(pInfo, bTop, layers, pUnit, TRUE);
  AddBoardOutline(pInfo, layers, pUnit);
  if (pUnit == nullptr) AddDrillLayers(pInfo, bTop, layers);
  AddSmdPads(pInfo, bTop, layers, pUnit);
  return TRUE;
}

// Puts the outlines into one layer whatever their height, so no sorting or tolerance is needed.
// When this side has no parts the layer is not made, and the opposite side's pins are left out
// with it.
BOOL CFunction_OutputAssistHoleCheck::BuildHeightLayers(IFunctionModuleInfo* pInfo, BOOL bTop, CPtrArray& layers,
                                                        IUnit* pUnit) {
  std::vector<IPart*> parts = CollectSideParts(pInfo, bTop);
  if (parts.empty()) return FALSE;
  IPhysicLayer* pLayer = pInfo->GetCreateGraphicObj()->CreatePhysicLayer();
  if (pLayer == nullptr) return FALSE;
  layers.Add(pLayer);
  pLayer->SetName("NC-COMPAREA");
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    ISurface* pOutline = (*it)->UpdateOutline();
    if (pOutline == nullptr) continue;
    ISurface* pCopy = CPhysicLayerEditor::GetPositiveLogicLayer(pLayer)->AddSurface();
    pCopy->CopyFrom(pOutline);
    if (pUnit != nullptr) CPhysicLayerEditor::ConvertByUnit(pCopy, pUnit);
  }
  AddOtherSidePins(pInfo, bTop, pLayer, pUnit);
  return TRUE;
}

// Guides have their own flag array and the other kinds share the second, both indexed by probe
// type. An index outside the array counts as not chosen, so an empty array draws none of its
// probes.
BOOL CFunction_OutputAssistHoleCheck::IsAssistProbeOutput(IProbe* pProbe) {
  const CByteArray& flags = pProbe->GetType() == PROBE_KIND_GUIDE ? m_guideTypes : m_assistTypes;
  const int nIndex = pProbe->GetTypeIndex();
  return nIndex != -1 && nIndex >= 0 && nIndex < flags.GetSize() && flags[nIndex] != 0;
}

IFunctionModule* CreateFunction_OutputPartOutline() {
  return new (std::nothrow) CFunction_OutputPartOutline();
}

IFunctionModule* CreateFunction_OutputAssistHoleCheck() {
  return new (std::nothrow) CFunction_OutputAssistHoleCheck();
}
