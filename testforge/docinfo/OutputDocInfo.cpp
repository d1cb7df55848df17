// The document-information output: the test layers built from the board (test parts with their
// feet, via test pads, assistant test probes), the shared net names, copies of the chosen
// layers, and the ".vdi" archive that holds them.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <apertory/IDCodeManager.h>
#include <base/Archive.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <base/SaveFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/INetName.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <corekit/ICorekit.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <strakel/Function_DataInput.h>
#include <testforge/OutputDocInfo.h>

#include <new>

#include "docinfo/OutputDocInfoDlg.h"
#include "report/ReportFiles.h"
#include "res/BoardReportResource.h"
#include "res/TestforgeResource.h"

namespace {

// Builds two test layers, top and bottom, from the board and writes them with copies of chosen
// layers into one archive. OnCommand takes the choices from the dialog and passes them to
// WriteDocInfoFile, which fills a RUN step by step and serializes it at the end. The steps talk to
// each other through the item data of the board's own pads and probes: a pass first resets it,
// then stores numbers there, then reads them back while creating test objects. Item data left by
// an earlier pass is therefore lost, and the reset must come first in each pass.
constexpr char kDocInfoRegPath[] = "Vexa-ICT\\Testforge\\OutputDocInfo";
constexpr char kDocInfoHeader[] = "Vexa-Document-Info files.";
constexpr UINT kVersion = 3;
// A pad mark packs the nail number into the low 20 bits and the probe code into the bits above.
// Nail 37 with code 5 is 5 * 1048576 + 37 = 5242917. Codes stop at 99, so a packed mark stays
// positive and cannot be mistaken for the two negative marks.
constexpr int kNoMark = -1;
constexpr int kDocPinMark = -2;
constexpr int kNailBits = 0xFFFFF;
constexpr int kCodeBits = 0xFFF;
constexpr int kCodeShift = 20;
constexpr int kLargestCode = 99;
constexpr int kPadArray = 0;

// Ties a registry value name to the member that holds it, so loading and storing walk the same
// table and a new setting needs only one new row.
struct BOOL_SETTING {
  const char* pszName;
  BOOL CFunction_OutputDocInfo::*pMember;
};

constexpr BOOL_SETTING kDocInfoSettings[] = {
    {"m_bAssist", &CFunction_OutputDocInfo::m_bAssist},
    {"m_bPart", &CFunction_OutputDocInfo::m_bPart},
    {"m_bVia", &CFunction_OutputDocInfo::m_bVia},
};

// Gives null both when the board has no layer of this type and when the layer found is not a
// physical one; callers skip that side.
IIctPhysicLayer* SideLayerOf(ILayerList* pList, int nType) {
  const int nIndex = pList->FindLayerByType(nType);
  return nIndex < 0 ? nullptr : dynamic_cast<IIctPhysicLayer*>(pList->GetLayer(nIndex));
}

// The number and the type a pad mark gives a test pad or foot.
void ApplyMark(ITestPad* pTest, int nMark) {
  // Both negative marks have their high bits set and must be dropped before the fields are
  // unpacked.
  if (nMark == kNoMark || nMark == kDocPinMark) return;
  // All 20 bits set means that the nail has no usable number; the pad type below is still applied.
  if ((nMark & kNailBits) != kNailBits) pTest->SetNo(nMark & kNailBits);
  // A numbered pad without a probe code has zeros here, so it is given pad type 0.
  const int nCode = (nMark >> kCodeShift) & kCodeBits;
  if (nCode != kCodeBits) pTest->SetPadType(nCode);
}

// The hole of a pad as the test object's probing point and hole size.
void CopyHole(IPad* pPad, ITestPad* pTest) {
  POINT centre = {0, 0};
  int cx = 0;
  int cy = 0;
  // A pad without a hole leaves the test object's probing point and hole size untouched.
  if (!pPad->GetHole(&centre, &cx, &cy)) return;
  pTest->SetTestPoint(centre);
  pTest->SetHoleSize({cx, cy});
}

}  // namespace

/// What one run builds and borrows.
struct CFunction_OutputDocInfo::RUN {
  // The plain pointers are borrowed from the board and the module info. The database and either
  // side layer may be null, and the steps that need them test for that.
  IFunctionModuleInfo* pInfo = nullptr;
  IIctGraphicData* pData = nullptr;
  ICreateGraphicObj* pFactory = nullptr;
  IProbeDB* pDatabase = nullptr;
  IIctPhysicLayer* pTop = nullptr;
  IIctPhysicLayer* pBottom = nullptr;
  // The references keep the new objects alive until the archive has been written.
  CQvRef<ITestLayer> top;
  CQvRef<ITestLayer> bottom;
  std::vector<CQvRef<ILayer>> copies;
};

CFunction_OutputDocInfo::CFunction_OutputDocInfo() {
  if (HKEY hKey = IReg::GetRegLoadKey(kDocInfoRegPath); hKey != nullptr) {
    for (const BOOL_SETTING& setting : kDocInfoSettings)
      IReg::RegLoadInt(hKey, setting.pszName, this->*setting.pMember);
    RegCloseKey(hKey);
  }
  // Taken after loading, so that the later stores are given the loaded values to compare with.
  m_startOptions = Options();
}

CFunction_OutputDocInfo::~CFunction_OutputDocInfo() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_OutputDocInfo::Options() const {
  COptionValues options(kDocInfoRegPath);
  for (const BOOL_SETTING& setting : kDocInfoSettings)
    options.DWord(setting.pszName, static_cast<DWORD>(this->*setting.pMember));
  return options;
}

// Writes nail numbers and probe codes into the item data of the pads on one layer. The caller must
// have set all pads to kNoMark, since the codes are merged into whatever is there.
void CFunction_OutputDocInfo::MarkPadNumbers(RUN& run, IIctPhysicLayer* pLayer) {
  IMapManager* pMap = pLayer->GetMapManager();
  IOutputWnd* pPane = run.pInfo->GetOutputWnd();
  auto mark = [&](IMapPt* pPoint) {
    if (pPoint == nullptr || pPoint->IsDeleted() || pPoint->GetOwner() == nullptr || pPoint->GetNumber() == -1) return;
    const int nNumber = pPoint->GetNumber();
    // The largest number that fits is 1048574, because 1048575 is kNailBits itself and stands for
    // no number. Larger or negative numbers get that mark and, if there is an output pane, a line
    // in it.
    if (nNumber >= 0 && nNumber < kNailBits) {
      pPoint->GetOwner()->SetItemData(nNumber);
      return;
    }
    pPoint->GetOwner()->SetItemData(kNailBits);
    if (pPane == nullptr) return;
    CString sLine;
    sLine.Format("%s %d", TestforgeString(IDS_BOARD_NAIL_TOO_LARGE).GetString(), nNumber);
    pPane->OutputText(sLine, pLayer, pPoint->GetOwner());
  };
  for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) mark(pMap->GetMapPt(i));
  // Runs after the first list, so where both lists have a point on the same feature the number
  // from this one stays.
  for (int i = 0; pMap != nullptr && i < pMap->GetMapPt2Count(); ++i) mark(pMap->GetMapPt2(i));
  IProbeList* pProbes = pLayer->GetProbeList();
  // Codes must follow the numbers, because storing a number replaces the whole mark.
  for (int i = 0; pProbes != nullptr && run.pDatabase != nullptr && i < pProbes->GetProbeCount(); ++i) {
    IProbe* pProbe = pProbes->GetProbe(i);
    IFeature* pTarget = pProbe != nullptr ? pProbe->GetAttached() : nullptr;
    if (pTarget == nullptr) continue;
    const int nCode = run.pDatabase->GetProbeTypeNo(pProbe->GetType(), pProbe->GetTypeIndex());
    // A feature still at kNoMark stays at -1 whatever is merged in, so a probe code counts only
    // where a map point has set a mark.
    if (nCode >= 1 && nCode <= kLargestCode) pTarget->SetItemData(pTarget->GetItemData() | (nCode << kCodeShift));
  }
}

// Finds the via pads by exclusion: it marks every part pin, then copies each remaining pad of the
// layer into the test layer with its centre, aperture, net, hole, mask flag and mark.
void CFunction_OutputDocInfo::AddViaTestPads(RUN& run, ITestLayer* pTest, IIctPhysicLayer* pLayer) {
  pLayer->SetItemDataAll(kNoMark, kPadArray);
  MarkPadNumbers(run, pLayer);
  IPartManager* pParts = run.pData->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j)
      if (IFeature* pPin = pPart->GetPin(j, nullptr)) pPin->SetItemData(kDocPinMark);
  }
  IDCodeManager* pApertures = pLayer->GetDCodeManager();
  for (int k = 0; k < pLayer->GetLogicLayerCount(); ++k) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(k);
    if (pLogic == nullptr || pLogic->GetPolarity() == 0) continue;
    for (int p = 0; p < pLogic->GetPadCount(); ++p) {
      IPad* pPad = pLogic->GetPad(p);
      if (pPad == nullptr || pPad->IsDeleted() || pPad->GetItemData() == kDocPinMark) continue;
      ITestPad* pTestPad = pTest->CreateTestPad();
      if (pTestPad == nullptr) continue;
      POINT centre = {0, 0};
      pPad->GetCenter(&centre);
      pTestPad->SetCenter(centre);
      // D-codes belong to a layer's own table, so the aperture is copied into the test layer's
      // table and the pad takes the number returned from there.
      pTestPad->SetDCode(pTest->GetDCodeManager()->CopyFrom(pApertures, pPad->GetDCode(), FALSE, 0));
      pTestPad->SetNet(pPad->GetNet());
      CopyHole(pPad, pTestPad);
      pTestPad->SetMask(pPad->IsMask() ? 1 : 0);
      ApplyMark(pTestPad, pPad->GetItemData());
    }
  }
}

// Creates a test part for each live part, on the test layer of the side it is mounted on, with a
// foot for each pin that is a pad. Both side layers are marked before the first part, since a part
// can have pins on either.
void CFunction_OutputDocInfo::AddPartTestParts(RUN& run) {
  for (IIctPhysicLayer* pLayer : {run.pTop, run.pBottom}) {
    if (pLayer == nullptr) continue;
    pLayer->SetItemDataAll(kNoMark, kPadArray);
    MarkPadNumbers(run, pLayer);
  }
  IPartManager* pParts = run.pData->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    const bool bBottom = pPart->IsOnBottom() != FALSE;
    ITestLayer* pTest = bBottom ? run.bottom.Get() : run.top.Get();
    ITestPart* pTestPart = pTest->CreateTestPart();
    if (pTestPart == nullptr) continue;
    CString sName;
    pPart->GetName(&sName);
    pTestPart->SetNameAndAngle(sName, pPart->GetAngle());
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      int nFoot = 0;
      auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(j, &nFoot));
      IPhysicLayer* pPinLayer = pPart->GetPinLayer(j);
      ITestFoot* pFoot = pPad != nullptr ? pTestPart->CreateFoot() : nullptr;
      if (pFoot == nullptr) continue;
      const bool bOnTop = pPinLayer != nullptr && pPinLayer == run.pTop;
      const bool bOuter = bOnTop || (pPinLayer != nullptr && pPinLayer == run.pBottom);
      pFoot->SetFootNo(nFoot);
      // True when the pad lies on the face opposite its part. A top part with a bottom pad
      // compares false with false and gives TRUE; with a top pad it compares true with false and
      // gives FALSE.
      pFoot->SetOtherSide(bOnTop == bBottom);
      POINT centre = {0, 0};
      pPad->GetCenter(&centre);
      pFoot->SetCenter(centre);
      IDCodeManager* pApertures = pPinLayer != nullptr ? pPinLayer->GetDCodeManager() : nullptr;
      if (pApertures != nullptr)
        pFoot->SetDCode(pTest->GetDCodeManager()->CopyFrom(pApertures, pPad->GetDCode(), FALSE, 0));
      pFoot->SetNet(pPad->GetNet());
      CopyHole(pPad, pFoot);
      pFoot->SetMask(pPad->IsMask() ? 1 : 0);
      // Only the top and bottom layers were reset and marked above, so item data on another layer
      // is not a pad mark and must not be unpacked.
      if (bOuter) ApplyMark(pFoot, pPad->GetItemData());
    }
    // The outline is worked out once all feet and their apertures are in place.
    pTestPart->CalcRect(pTest->GetDCodeManager());
    CString values[PART_TEXT_COUNT];
    if (pPart->GetValues(values)) pTestPart->SetValues(values, -1);
  }
}

void CFunction_OutputDocInfo::AttachNetNames(RUN& run) {
  // Both test layers link to one shared table of names, which is why the archive stores it once.
  // If it cannot be created, the layers stay without names and the file is still written.
  CQvRef<INetName> names(run.pFactory->CreateNetName());
  if (!names) return;
  for (int n = 0; n < run.pData->GetNetCount(); ++n) {
    CString sName;
    run.pData->GetNetName(&sName, n);
    names->SetName(n, sName);
  }
  run.top->SetLinkedObject(names.Get());
  run.bottom->SetLinkedObject(names.Get());
}

// Copies the assistant probes of the chosen types into the test layer. assistTypes is indexed by
// probe type, with a nonzero byte for a chosen type; a type beyond its end counts as not chosen.
void CFunction_OutputDocInfo::AddAssistTestProbes(RUN& run, ITestLayer* pTest, IIctPhysicLayer* pLayer,
                                                  const CByteArray& assistTypes) {
  IProbeList* pProbes = pLayer->GetProbeList();
  if (pProbes == nullptr || run.pDatabase == nullptr) return;
  for (int i = 0; i < pProbes->GetProbe2Count(); ++i)
    if (IProbe* pProbe = pProbes->GetProbe2(i)) pProbe->SetItemData(-1);
  IMapManager* pMap = pLayer->GetMapManager();
  for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPoint = pMap->GetMapPt(i);
    // Lends the target's item data to carry the nail number from the map point to the probe loop
    // below.
    if (pPoint != nullptr && pPoint->GetTarget() != nullptr) pPoint->GetTarget()->SetItemData(pPoint->GetNumber());
  }
  for (int i = 0; i < pProbes->GetProbe2Count(); ++i) {
    IProbe* pProbe = pProbes->GetProbe2(i);
    if (pProbe == nullptr || pProbe->IsDeleted() || pProbe->GetType() != PROBE_KIND_ASSIST) continue;
    const int nIndex = pProbe->GetTypeIndex();
    if (nIndex < 0 || nIndex >= assistTypes.GetSize() || assistTypes[nIndex] == 0) continue;
    PROBE_TYPE_ENTRY entry;
    if (!run.pDatabase->GetProbeType(PROBE_KIND_ASSIST, nIndex, &entry)) continue;
    ITestProbe* pTestProbe = pTest->CreateTestProbe();
    if (pTestProbe == nullptr) continue;
    POINT position = {0, 0};
    pProbe->GetPosition(&position);
    pTestProbe->SetCenter(position);
    pTestProbe->SetInUnit(pProbe->GetInUnit());
    CString sRelated;
    pProbe->GetRelateComponent(&sRelated);
    if (!sRelated.IsEmpty()) pTestProbe->SetRelatePart(sRelated);
    pTestProbe->SetBak(pProbe->GetBak());
    pTestProbe->SetAngle(pProbe->GetAngle());
    pTestProbe->SetName(entry.sName);
    pTestProbe->SetSize(entry.nSize);
    pTestProbe->SetShape(run.pDatabase->GetProbeShape(PROBE_KIND_ASSIST, nIndex));
    pTestProbe->SetTestType(entry.nAssistTestType);
    if (entry.pSpecialHole != nullptr && entry.pSpecialHole->pDrlLayer) {
      ILayer* pHoles = entry.pSpecialHole->pDrlLayer.Get();
      pTestProbe->SetHoleLayer(pHoles);
      auto* pDrill = dynamic_cast<IDrlLayer*>(pHoles);
      // Carries over the flag of each single hole by its index in the drill layer; a hole layer of
      // another kind is still linked, but without flags.
      for (int h = 0; pDrill != nullptr && h < pDrill->GetFeatureCount(); ++h)
        if (pProbe->GetHoleBak(h)) pTestProbe->SetHoleBak(h, TRUE);
      pTestProbe->SetRect(entry.pSpecialHole->rcExtent);
    }
    pTestProbe->SetColor(static_cast<int>(entry.crColor));
    pTestProbe->SetNumber(pProbe->GetItemData());
  }
}

// Builds everything in memory before touching the file. Returns FALSE without a message if the
// board data, the factory or a test layer is not to be had, and reports a failure to save.
BOOL CFunction_OutputDocInfo::WriteDocInfoFile(IFunctionModuleInfo* pInfo, const CString& sPath,
                                               const CByteArray& assistTypes, const CArray<int, int>& layerIndexes) {
  RUN run;
  run.pInfo = pInfo;
  run.pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  run.pFactory = pInfo->GetCreateGraphicObj();
  if (run.pData == nullptr || run.pFactory == nullptr) return FALSE;
  run.pDatabase = run.pData->GetProbeDB();
  ILayerList* pList = run.pData->GetLayerList();
  run.pTop = SideLayerOf(pList, LAYER_TYPE_TOP);
  run.pBottom = SideLayerOf(pList, LAYER_TYPE_BOTTOM);
  run.top = CQvRef<ITestLayer>(run.pFactory->CreateTestLayer());
  run.bottom = CQvRef<ITestLayer>(run.pFactory->CreateTestLayer());
  if (!run.top || !run.bottom) return FALSE;
  run.top->SetName("TopTest");
  run.bottom->SetName("BotTest");
  for (ITestLayer* pTest : {run.top.Get(), run.bottom.Get()}) {
    pTest->SetLineColor(CFunction_DataInput::RandColor());
    pTest->SetPadColor(CFunction_DataInput::RandColor());
  }
  // Parts and vias both use the pads' item data, but each step resets and marks it afresh, so
  // neither depends on the other having run.
  if (m_bPart) AddPartTestParts(run);
  if (m_bVia && run.pTop != nullptr) AddViaTestPads(run, run.top.Get(), run.pTop);
  if (m_bVia && run.pBottom != nullptr) AddViaTestPads(run, run.bottom.Get(), run.pBottom);
  if (m_bPart || m_bVia) AttachNetNames(run);
  if (m_bAssist && run.pTop != nullptr) AddAssistTestProbes(run, run.top.Get(), run.pTop, assistTypes);
  if (m_bAssist && run.pBottom != nullptr) AddAssistTestProbes(run, run.bottom.Get(), run.pBottom, assistTypes);
  // Indexes outside the layer list are passed over. The document type is set on the copy, so the
  // board's own layer keeps its type.
  for (INT_PTR i = 0; i < layerIndexes.GetSize(); ++i) {
    ILayer* pSource =
        layerIndexes[i] >= 0 && layerIndexes[i] < pList->GetLayerCount() ? pList->GetLayer(layerIndexes[i]) : nullptr;
    if (pSource == nullptr) continue;
    CQvRef<ILayer> copy(run.pFactory->CreateLayer(pSource->GetLayerKind()));
    if (!copy) continue;
    copy->CopyFrom(pSource);
    copy->SetLayerType(LAYER_TYPE_DOCUMENT);
    run.copies.push_back(copy);
  }
  // The order written here is the file format: header, version, a flag byte and the test data,
  // then the number of copies and the copies. A reader must follow the same order, so a change
  // here changes the format.
  auto store = [&run](CArchive& ar) {
    CString sHeader = kDocInfoHeader;
    ICorekit::EncryptString(sHeader);
    ar << sHeader;
    UINT nVersion = kVersion;
    ICorekit::Serialize_Version(ar, kVersion, nVersion);
    // Without features on either side only the 0 byte is written, and the net names are left out
    // too, even when they were attached.
    const bool bTest = run.top->HasFeatures() || run.bottom->HasFeatures();
    ar << static_cast<BYTE>(bTest ? 1 : 0);
    if (bTest) {
      run.top->Serialize(ar, nullptr, nullptr);
      run.bottom->Serialize(ar, nullptr, nullptr);
      INetName* pNames = run.top->GetLinkedObject();
      ar << static_cast<BYTE>(pNames != nullptr ? 1 : 0);
      if (pNames != nullptr) pNames->Serialize(ar);
    }
    ar << static_cast<int>(run.copies.size());
    for (const CQvRef<ILayer>& copy : run.copies) {
      // The kind goes before the layer's data because it is the value CreateLayer needs to make an
      // object that can read that data.
      ar << copy->GetLayerKind();
      copy->Serialize(ar, nullptr, nullptr);
    }
    return TRUE;
  };
  CException* pError = nullptr;
  if (SaveArchiveReplacing(sPath, store, &pError)) return TRUE;
  // An MFC exception caught by pointer has to be released with Delete.
  if (pError != nullptr) pError->Delete();
  ReportOpenFailure(sPath);
  return FALSE;
}

void CFunction_OutputDocInfo::OnCommand(IFunctionModuleInfo* pInfo) {
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pData == nullptr) return;
  // Must be in force before the dialog is created, so that its template is found in the library's
  // resources.
  CResourceScope scope(TestforgeResources());
  COutputDocInfoDlg dlg;
  dlg.m_pLayerList = pData->GetLayerList();
  dlg.m_pProbeDB = pData->GetProbeDB();
  dlg.m_bAssist = m_bAssist;
  dlg.m_bPart = m_bPart;
  dlg.m_bVia = m_bVia;
  if (dlg.DoModal() != IDOK) return;
  m_bAssist = dlg.m_bAssist;
  m_bPart = dlg.m_bPart;
  m_bVia = dlg.m_bVia;
  // The choices are kept as soon as OK is pressed, before writing, so they survive a failed save.
  // Cancel leaves the members as they were.
  Options().StoreConfirmed(m_startOptions);
  WriteDocInfoFile(pInfo, dlg.m_sPath, dlg.m_assistTypes, dlg.m_chosenLayers);
}

// Gives null when memory runs out instead of throwing.
IFunctionModule* CreateFunction_OutputDocInfo() {
  return new (std::nothrow) CFunction_OutputDocInfo();
}
