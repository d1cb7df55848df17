// The pin-map output command: its settings, the dialog run, and the writing of each drawing
// through the Gerber or the DXF writer after turning and mirroring it.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/Registry.h>
#include <base/ResourceScope.h>
#include <base/SaveFile.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <gdi/DC.h>
#include <strakel/Function_OutputDrl.h>
#include <strakel/Function_OutputGerber.h>
#include <strakel/MirrorRotateLayer.h>
#include <strakel/OutputDXF.h>
#include <testforge/OutputMap.h>
#include <ui/Wnd.h>

#include <new>
#include <set>

#include "map/MapLayerSet.h"
#include "map/OutputMapDlg.h"
#include "res/TestforgeResource.h"

namespace {

// LoadSettings and Options both use this path, so what one stores the other finds again.
constexpr char kMapRegPath[] = "Vexa-ICT\\Testforge\\OutputMap";
// Number of section lengths asked for one by one; each index is stored as a BYTE in the section
// table.
constexpr int kSectionCount = 20;
constexpr int kFormatGerber = 0;
constexpr int kFormatDxf = 1;
constexpr long kDxfLineWidth = 100;

// The whole-number settings in the order they are stored.
struct MAP_SETTING {
  // Value name in the registry. Changing the text makes a setting stored earlier unreachable.
  const char* pszName;
  int CFunction_OutputMap::*pMember;
};

// LoadSettings and Options both walk this list, so an entry added here is loaded, compared and
// stored without further code.
constexpr MAP_SETTING kIntSettings[] = {
    {"m_nFileFormat", &CFunction_OutputMap::m_nFileFormat},
    {"m_bTop", &CFunction_OutputMap::m_bTop},
    {"m_bTopMirrorX", &CFunction_OutputMap::m_bTopMirrorX},
    {"m_bTopMirrorY", &CFunction_OutputMap::m_bTopMirrorY},
    {"m_bBot", &CFunction_OutputMap::m_bBot},
    {"m_bBotMirrorX", &CFunction_OutputMap::m_bBotMirrorX},
    {"m_bBotMirrorY", &CFunction_OutputMap::m_bBotMirrorY},
    {"m_nPolyLineWidth", &CFunction_OutputMap::m_nPolyLineWidth},
    {"m_nTextLineWidth", &CFunction_OutputMap::m_nTextLineWidth},
    {"m_nShapeLineWidth", &CFunction_OutputMap::m_nShapeLineWidth},
    {"m_bOutputGuide", &CFunction_OutputMap::m_bOutputGuide},
    {"m_bOutputSupport", &CFunction_OutputMap::m_bOutputSupport},
    {"m_bOutputAssistant", &CFunction_OutputMap::m_bOutputAssistant},
    {"m_bMapPtNormal", &CFunction_OutputMap::m_bMapPtNormal},
    {"m_bMapPtEc", &CFunction_OutputMap::m_bMapPtEc},
    {"m_bMapPtSw", &CFunction_OutputMap::m_bMapPtSw},
    {"m_bMapPtPress", &CFunction_OutputMap::m_bMapPtPress},
    {"m_bMapPtTurn", &CFunction_OutputMap::m_bMapPtTurn},
    {"m_bMapPtTestjet", &CFunction_OutputMap::m_bMapPtTestjet},
};

// The centre of the layers' united extents; (0, 0) when none holds anything.
CPoint CentreOf(const CPtrArray& layers) {
  RECT all = BOARD_EMPTY_EXTENT;
  // Records whether some layer had an extent, because the starting rectangle is only a seed for
  // the minimum and maximum and must not be averaged.
  bool bAny = false;
  for (int i = 0; i < layers.GetSize(); ++i) {
    RECT rc;
    if (!static_cast<ILayer*>(layers[i])->GetRect(&rc, 0, nullptr, 1, 1)) continue;
    all = {std::min(all.left, rc.left), std::min(all.top, rc.top), std::max(all.right, rc.right),
           std::max(all.bottom, rc.bottom)};
    bAny = true;
  }
  if (!bAny) return CPoint(0, 0);
  return CPoint(Midpoint(all.left, all.right), Midpoint(all.top, all.bottom));
}

// Turns, then mirrors, every layer about the centre of their united extents.
void TurnLayers(IFunctionModuleInfo* pInfo, const CPtrArray& layers, BOOL bMirrorX, BOOL bMirrorY, int nRotation) {
  if (!bMirrorX && !bMirrorY && nRotation == 0) return;
  // The centre is taken once, before anything moves, and serves every layer and both operations. A
  // centre for each layer would shift the layers against each other.
  CPoint centre = CentreOf(layers);
  if (nRotation != 0) {
    CFunction_RotateLayer rotate(nRotation);
    for (int i = 0; i < layers.GetSize(); ++i) rotate.RotateLayer(pInfo, static_cast<ILayer*>(layers[i]), centre);
  }
  if (!bMirrorX && !bMirrorY) return;
  // The mode is 2 for both directions, 0 for X alone and 1 for Y alone; the case of neither has
  // returned above.
  CFunction_MirrorLayer mirror(bMirrorX && bMirrorY ? 2 : (bMirrorX ? 0 : 1));
  for (int i = 0; i < layers.GetSize(); ++i) mirror.MirrorLayer(pInfo, static_cast<ILayer*>(layers[i]), centre);
}

// The device context remark texts are measured with: the view's, or a memory one without a view.
class CMeasureDC {
public:
  explicit CMeasureDC(IGraphicWnd* pWnd) : m_pView(pWnd != nullptr ? pWnd->GetWnd() : nullptr) {
    if (m_pView != nullptr) m_pDC = m_pView->GetDC();
    // The memory context also steps in when the view yields no context. If creating it fails too,
    // Get returns null.
    if (m_pDC == nullptr && m_memory.CreateCompatibleDC(nullptr)) m_pDC = &m_memory;
  }
  ~CMeasureDC() {
    // Only a context borrowed from the view goes back to it; the memory one is a member and ends
    // with this object.
    if (m_pView != nullptr && m_pDC != nullptr && m_pDC != &m_memory) m_pView->ReleaseDC(m_pDC);
  }
  CMeasureDC(const CMeasureDC&) = delete;
  CMeasureDC& operator=(const CMeasureDC&) = delete;
  CDC* Get() const { return m_pDC; }

private:
  CWnd* m_pView;
  CDC* m_pDC = nullptr;
  CDC m_memory;
};

// The misc file name of a layer: its name made one safe component, "_2", "_3" ... when another
// layer of the run already gave the same name.
CString MiscFileName(ILayer* pLayer, std::set<CString>& used) {
  CString sName;
  pLayer->GetName(&sName);
  const CString sSafe = SafeFileComponent(sName);
  CString sCandidate = sSafe;
  // Names are compared in lower case because Windows file names ignore case: layers "Pins" and
  // "pins" give "Pins" and "pins_2". Each try starts again from the safe name, so suffixes do not
  // pile up, and the lowering works on a copy to keep the spelling.
  for (int n = 2; used.count(CString(sCandidate).MakeLower()) != 0; ++n)
    sCandidate.Format("%s_%d", sSafe.GetString(), n);
  used.insert(CString(sCandidate).MakeLower());
  return sCandidate;
}

// Asks only when the file already exists; a new path passes silently.
BOOL MayOverwrite(const CString& sPath) {
  if (!PathFileExists(vx::NormalizePath(sPath))) return TRUE;
  CResourceScope scope(TestforgeResources());
  return AfxMessageBox(TestforgeString(IDS_TESTFORGE_FILE_EXISTS) + "--" + sPath, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

CFunction_OutputMap::CFunction_OutputMap() {
  // The settings must be loaded before the snapshot is taken, since the destructor compares
  // against it and would otherwise see loaded values as changes.
  LoadSettings();
  m_startOptions = Options();
}

void CFunction_OutputMap::LoadSettings() {
  HKEY hKey = IReg::GetRegLoadKey(kMapRegPath);
  // Without a stored key the members keep their initial values.
  if (hKey == nullptr) return;
  for (const MAP_SETTING& setting : kIntSettings) IReg::RegLoadInt(hKey, setting.pszName, this->*setting.pMember);
  IReg::RegLoadRegSz(hKey, "m_sMiscPath", m_sMiscPath);
  IReg::RegLoadUInt(hKey, "m_nDXFUnit", m_nDXFUnit);
  CFunction_OutputDrl::LoadEnvionment_FileFormatInfo(hKey, m_fileFormat);
  RegCloseKey(hKey);
}

CFunction_OutputMap::~CFunction_OutputMap() {
  // Hands over the snapshot from construction, so that settings can be stored by what changed
  // since then.
  Options().StoreChanged(m_startOptions);
}

// Gathers the current settings under the names LoadSettings reads. The same collection serves as
// the starting snapshot, for storing after OK and for storing at destruction. The assist types are
// not part of it.
COptionValues CFunction_OutputMap::Options() const {
  COptionValues options(kMapRegPath);
  for (const MAP_SETTING& setting : kIntSettings)
    options.DWord(setting.pszName, static_cast<DWORD>(this->*setting.pMember));
  options.Text("m_sMiscPath", m_sMiscPath);
  options.DWord("m_nDXFUnit", m_nDXFUnit);
  CFunction_OutputDrl::SaveEnvionment_FileFormatInfo(options, m_fileFormat);
  return options;
}

void CFunction_OutputMap::ReadDrawSettings(IFunctionModuleInfo* pInfo) {
  // Both values are reset first, so a run without a view does not inherit the fill or the sections
  // of an earlier one.
  m_bNailsFilled = FALSE;
  m_sections = MAP_TEXT_SECTIONS();
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IDraw* pDraw = pWnd != nullptr ? pWnd->GetDraw() : nullptr;
  if (pDraw == nullptr) return;
  m_bNailsFilled = pDraw->GetNailFilled();
  m_sections.bOn = pDraw->GetMapTextColorSection() != 0;
  if (!m_sections.bOn) return;
  if (pDraw->GetMapTextSectionEqual()) {
    // An index of -1 asks for the common length. If that is zero, the code goes on to the separate
    // lengths.
    m_sections.nCommon = std::max(0, pDraw->GetMapTextSectionLength(-1));
    if (m_sections.nCommon != 0) return;
  }
  for (int k = 0; k < kSectionCount; ++k) {
    // A negative length is raised to zero, because as an unsigned count it would become enormous.
    const int nLength = std::max(0, pDraw->GetMapTextSectionLength(k));
    // The table gives the section number for each position: lengths 3 and 2 for the first two
    // sections start it with 0, 0, 0, 1, 1.
    m_sections.table.insert(m_sections.table.end(), static_cast<size_t>(nLength), static_cast<BYTE>(k));
  }
}

// Writes the two sides first and then the ticked misc layers. The side paths are not checked for
// existing files here, since the dialog has already asked about them; misc names arise only in
// this method, so their question is asked here.
void CFunction_OutputMap::OutputMaps(IFunctionModuleInfo* pInfo, CPtrArray& miscLayers, CString sTopPath,
                                     CString sBottomPath, CByteArray& miscChecks, CString& sMiscFolder,
                                     CString& sExtension, CArray<int, int>& rotations, CArray<int, int>& mirrors) {
  m_pFactory = pInfo->GetCreateGraphicObj();
  ReadDrawSettings(pInfo);
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  const int nTop = pList->FindLayerByType(LAYER_TYPE_TOP);
  if (m_bTop && nTop != -1)
    OutputMapLayer(sTopPath, pList->GetLayer(nTop), pInfo, m_bTopMirrorX, m_bTopMirrorY, 0, FALSE);
  const int nBottom = pList->FindLayerByType(LAYER_TYPE_BOTTOM);
  if (m_bBot && nBottom != -1)
    OutputMapLayer(sBottomPath, pList->GetLayer(nBottom), pInfo, m_bBotMirrorX, m_bBotMirrorY, 0, FALSE);
  std::set<CString> used;
  for (int i = 0; i < miscLayers.GetSize() && i < miscChecks.GetSize(); ++i) {
    if (!miscChecks[i]) continue;
    auto* pLayer = static_cast<ILayer*>(miscLayers[i]);
    // The parts are joined as they are, so the folder must end in a backslash, which GiveSettings
    // sees to.
    const CString sPath = sMiscFolder + MiscFileName(pLayer, used) + sExtension;
    // A refusal skips this one layer and the run goes on. Its name stays taken, so a later layer
    // of the same name still gets a suffix.
    if (!MayOverwrite(sPath)) continue;
    // The mirror and rotation lists may be shorter than the checks; a missing entry means no
    // mirroring and no turning.
    const int nMirror = i < mirrors.GetSize() ? mirrors[i] : 0;
    const int nRotation = i < rotations.GetSize() ? rotations[i] : 0;
    // Bit 0 of the mirror value stands for X and bit 1 for Y, so 3 mirrors both ways.
    OutputMapLayer(sPath, pLayer, pInfo, nMirror & 1, (nMirror & 2) != 0, nRotation, TRUE);
  }
}

BOOL CFunction_OutputMap::OutputMapLayer(CString sPath, ILayer* pLayer, IFunctionModuleInfo* pInfo, BOOL bMirrorX,
                                         BOOL bMirrorY, int nRotation, BOOL bMisc) {
  if (m_nFileFormat != kFormatGerber && m_nFileFormat != kFormatDxf) return FALSE;
  // Covers a call that does not come through OutputMaps, which otherwise sets the factory.
  if (m_pFactory == nullptr) m_pFactory = pInfo->GetCreateGraphicObj();
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  CString sTitle = pWnd != nullptr ? pWnd->GetTitle() : CString();
  const CMeasureDC dc(pWnd);
  // One mirroring reverses lettering, while two together equal a half turn and leave it readable,
  // so the labels are treated as mirrored only when exactly one is set.
  const BOOL bMirrorLabels = (bMirrorX != 0) != (bMirrorY != 0);
  IGraphicData* pData = pInfo->GetGraphicData();
  // Holds the layers for the whole call, so each return below releases them.
  CMapLayerSet owned;
  CPtrArray& layers = owned.m_layers;
  BOOL bWritten = FALSE;
  if (m_nFileFormat == kFormatGerber) {
    CQvRef<IPhysicLayer> pNew(m_pFactory->CreatePhysicLayer());
    if (!pNew) return FALSE;
    layers.Add(pNew.Get());
    // The set holds the reference from here on; pTarget is only borrowed and stays valid until the
    // set goes at the end of the call.
    IPhysicLayer* pTarget = pNew.Detach();
    // Gerber output gathers the whole drawing in one layer, so a target is given and no set.
    BuildMapLayers(pData, pLayer, pTarget, nullptr, bMisc, dc.Get(), sTitle, bMirrorLabels);
    TurnLayers(pInfo, layers, bMirrorX, bMirrorY, nRotation);
    CFunction_OutputGerber writer;
    bWritten = writer.Output(pTarget, m_nFileFormat, &m_fileFormat, sPath, pInfo) != 0;
  } else {
    // DXF output takes named layers, so the set is passed empty and filled during the build.
    // Turning has to wait until then, as the common centre depends on every layer.
    BuildMapLayers(pData, pLayer, nullptr, &layers, bMisc, dc.Get(), sTitle, bMirrorLabels);
    TurnLayers(pInfo, layers, bMirrorX, bMirrorY, nRotation);
    COutputDXF writer(pInfo, kDxfLineWidth, m_nDXFUnit);
    bWritten = writer.Output(sPath, layers) != 0;
  }
  return bWritten;
}

void CFunction_OutputMap::OnCommand(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pData == nullptr) return;
  CResourceScope scope(TestforgeResources());
  COutputMapDlg dlg;
  dlg.TakeSettings(*this, pInfo);
  if (dlg.DoModal() != IDOK) return;
  // Settings reach the module only after OK; a cancelled dialog leaves it as it was.
  dlg.GiveSettings(*this, pInfo);
  Options().StoreConfirmed(m_startOptions);
  // This extension is for the misc files alone; the two side paths carry their own from the
  // dialog.
  CString sExtension = m_nFileFormat != kFormatGerber ? ".dxf" : ".gbx";
  CString sFolder = m_sMiscPath;
  OutputMaps(pInfo, dlg.m_layers, dlg.m_sTopPath, dlg.m_sBottomPath, dlg.m_miscChecks, sFolder, sExtension,
             dlg.m_rotations, dlg.m_mirrors);
}

// A failed allocation gives a null module instead of an exception.
IFunctionModule* CreateFunction_OutputMap() {
  return new (std::nothrow) CFunction_OutputMap();
}
