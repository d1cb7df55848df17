// "CreateDrlFromProbe": the checks, the dialog and the run.
#include <IFunctionModuleInfo.h>
#include <boardkeep/IGraphicData.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/Saturate.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <nailsmith/CreateDrlFromProbe.h>

#include <cmath>
#include <new>

#include "drill/CreateDrlFromProbeDlg.h"
#include "drill/ProbeDrill.h"
#include "drill/ProbeToolCheck.h"
#include "res/NailsmithResource.h"

using namespace nailsmith;

namespace {

// Turns the probes of the chosen fixture plates into drill layers. OnCommand first refuses to go
// on while a live probe has no type in the database, then lets the dialog work on copies of the
// options and the tool table. On OK it takes the copies back, stores the options, checks the probe
// tools and calls ConvertSides, which runs both sides through one CProbeDrillRun. The options live
// in the function object: the constructor loads them from the registry, and the snapshot taken
// there is the reference for both later stores.
IIctPhysicLayer* SideLayer(ILayerList* pLayers, int nType) {
  const int nIndex = pLayers->FindLayerByType(nType);
  return nIndex >= 0 ? dynamic_cast<IIctPhysicLayer*>(pLayers->GetLayer(nIndex)) : nullptr;
}

// Passes a missing layer on as a missing list, so callers need no check of their own for a board
// with one side.
IProbeList* ProbesOf(IIctPhysicLayer* pLayer) {
  return pLayer != nullptr ? pLayer->GetProbeList() : nullptr;
}

/// A probe that names no type of the database: none assigned, or one the database lost since.
bool IsUnprobed(IProbeDB* pDB, IProbe* pProbe) {
  if (pProbe->GetTypeIndex() == -1) return true;
  PROBE_TYPE_ENTRY entry;
  return !pDB->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &entry);
}

// Lists each probe without a usable type as a line tied to that probe, and returns how many there
// are. A missing layer or list counts as 0.
int CountUnprobed(IProbeDB* pDB, IIctPhysicLayer* pLayer, IOutputWnd* pOutput) {
  IProbeList* pProbes = ProbesOf(pLayer);
  int nCount = 0;
  for (int i = 0; pProbes != nullptr && i < pProbes->GetCount(); ++i) {
    IProbe* pProbe = pProbes->GetAt(i);
    if (pProbe == nullptr || pProbe->IsDeleted() || !IsUnprobed(pDB, pProbe)) continue;
    CString sLine;
    // The count goes up inside this call, so the line must be formatted even when there is no
    // output window to take it.
    sLine.Format(NailsmithString(IDS_NAILSMITH_PROBE_LINE), ++nCount);
    if (pOutput != nullptr) pOutput->OutputText(sLine, pLayer, pProbe);
  }
  return nCount;
}

/// A length of the display unit in board units, rounded and kept within the board's range.
long ToBoardUnits(double fValue, double fScale) {
  // Adding a half before the cast cuts off the fraction rounds a positive length: 0.0126 at a
  // scale of 1000 gives 12.6, then 13.1, then 13.
  const double fUnits = fValue * fScale + 0.5;
  // Infinity and not-a-number have no integer value, so they become 0 before the cast.
  if (!std::isfinite(fUnits)) return 0;
  // The bounds of 4.0e18 lie inside the 64-bit range of about 9.2e18; casting a larger double
  // would be undefined. SatLong then narrows the result to a long.
  return SatLong(static_cast<int64_t>(std::fmax(std::fmin(fUnits, 4.0e18), -4.0e18)));
}

void ReportMissingTools(IOutputWnd* pOutput, IUnitInfo* pUnits, const CDWordArray& missing) {
  CString sText;
  sText.Format(NailsmithString(IDS_NAILSMITH_MISSING_TOOLS), static_cast<int>(missing.GetSize()));
  AfxMessageBox(sText, MB_OK | MB_ICONINFORMATION);
  if (pOutput == nullptr || pUnits == nullptr) return;
  // This also clears the lines CheckUnprobed left, so the window shows only the missing sizes.
  pOutput->ResetContent();
  pOutput->OutputText(sText, nullptr, nullptr);
  for (INT_PTR i = 0; i < missing.GetSize(); ++i)
    pOutput->OutputText(pUnits->ValueToString(static_cast<long>(missing[i]), kCurrentUnit, kCurrentUnit, FALSE, FALSE),
                        nullptr, nullptr);
}

// Ties a registry value name to its member, so that loading and storing run over the same tables
// and cannot drift apart.
struct REG_FLAG {
  const char* pszName;
  BOOL CFunction_CreateDrlFromProbe::*pMember;
};

// The strings are the names under which users' settings are stored; changing one makes the saved
// value go unread.
const REG_FLAG kFlags[] = {
    {"m_bMixBakTestTool", &CFunction_CreateDrlFromProbe::m_bMixBakTestTool},
    {"m_bCreateAround", &CFunction_CreateDrlFromProbe::m_bCreateAround},
    {"m_bMixAroundTool", &CFunction_CreateDrlFromProbe::m_bMixAroundTool},
    {"m_bBigHoleToCircle", &CFunction_CreateDrlFromProbe::m_bBigHoleToCircle},
};
// Kept apart from kFlags because the two lengths are loaded and stored between the tables.
const REG_FLAG kLaterFlags[] = {
    {"m_bCopyToolInfo", &CFunction_CreateDrlFromProbe::m_bCopyToolInfo},
    {"m_bCopyToolIndex", &CFunction_CreateDrlFromProbe::m_bCopyToolIndex},
    {"m_bBakTestToOther", &CFunction_CreateDrlFromProbe::m_bBakTestToOther},
    {"m_bSmdHoleToolDetach", &CFunction_CreateDrlFromProbe::m_bSmdHoleToolDetach},
};

}  // namespace

CFunction_CreateDrlFromProbe::CFunction_CreateDrlFromProbe() {
  if (HKEY hKey = IReg::GetRegLoadKey(kCreateDrlFromProbeKey); hKey != nullptr) {
    const auto loadFlag = [&](const REG_FLAG& flag) {
      int nValue = 0;
      // A value that cannot be read leaves the member at its default.
      if (IReg::RegLoadInt(hKey, flag.pszName, nValue)) this->*flag.pMember = nValue;
    };
    for (const REG_FLAG& flag : kFlags) loadFlag(flag);
    LONG nValue = 0;
    if (IReg::RegLoadLong(hKey, "m_nBigHoleThreshold", nValue)) m_nBigHoleThreshold = nValue;
    if (IReg::RegLoadLong(hKey, "m_nCircleToolSize", nValue)) m_nCircleToolSize = nValue;
    for (const REG_FLAG& flag : kLaterFlags) loadFlag(flag);
    RegCloseKey(hKey);
  }
  // Must follow the loading, so that the snapshot holds the loaded values and not the bare
  // defaults.
  m_startOptions = Options();
}

CFunction_CreateDrlFromProbe::~CFunction_CreateDrlFromProbe() {
  // Hands over the present options with the snapshot, which covers changes made without a
  // confirmed dialog.
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_CreateDrlFromProbe::Options() const {
  COptionValues options(kCreateDrlFromProbeKey);
  for (const REG_FLAG& flag : kFlags) options.DWord(flag.pszName, static_cast<DWORD>(this->*flag.pMember));
  // A length goes into an unsigned 32-bit value and comes back through RegLoadLong.
  options.DWord("m_nBigHoleThreshold", static_cast<DWORD>(m_nBigHoleThreshold));
  options.DWord("m_nCircleToolSize", static_cast<DWORD>(m_nCircleToolSize));
  for (const REG_FLAG& flag : kLaterFlags) options.DWord(flag.pszName, static_cast<DWORD>(this->*flag.pMember));
  return options;
}

BOOL CFunction_CreateDrlFromProbe::CheckUnprobed(IFunctionModuleInfo* pInfo) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  // Refuses without a message, as there are no probes to report on.
  if (pRoot == nullptr) return FALSE;
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput != nullptr) {
    pOutput->ResetContent();
    pOutput->OutputText(NailsmithString(IDS_NAILSMITH_CHECK_PROBE), nullptr, nullptr);
  }
  ILayerList* pLayers = pRoot->GetLayerList();
  // Both sides are counted before the decision, so the output lists every unprobed probe and the
  // message can name both numbers.
  const int nTop = CountUnprobed(pRoot->GetProbeDB(), SideLayer(pLayers, LAYER_TYPE_TOP), pOutput);
  const int nBottom = CountUnprobed(pRoot->GetProbeDB(), SideLayer(pLayers, LAYER_TYPE_BOTTOM), pOutput);
  if (nTop == 0 && nBottom == 0) return TRUE;
  CString sText;
  sText.Format(NailsmithString(IDS_NAILSMITH_SIDES_NOT_PROBED), nTop, nBottom);
  AfxMessageBox(sText, MB_OK | MB_ICONWARNING);
  return FALSE;
}

BOOL CFunction_CreateDrlFromProbe::CheckProbeTools(IFunctionModuleInfo* pInfo) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pRoot == nullptr) return FALSE;
  // Works from the members, not the dialog, so OnCommand must have copied the confirmed values
  // first.
  CProbeToolCheck check(m_bBigHoleToCircle, m_nBigHoleThreshold, m_nCircleToolSize);
  if (check.Check(pRoot->GetProbeDB(), pRoot->GetFixtureSetting(TRUE), pRoot->GetFixtureSetting(FALSE), m_bDbTools))
    return TRUE;
  AfxMessageBox(NailsmithString(IDS_NAILSMITH_TOOL_NO_BAD) + "(" + check.GetErrorText() + ")", MB_OK | MB_ICONWARNING);
  return FALSE;
}

int CFunction_CreateDrlFromProbe::ConvertSides(IFunctionModuleInfo* pInfo, const CArray<int, int>& top,
                                               const CArray<int, int>& bottom) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pRoot == nullptr) return 0;
  // OnCommand has set the factory already; this serves a call that does not come through it.
  if (m_pCreateGraphicObj == nullptr) m_pCreateGraphicObj = pInfo->GetCreateGraphicObj();
  ILayerList* pLayers = pRoot->GetLayerList();
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  // Both points start at zero, so a region point that is not filled in adds nothing to the offset.
  POINT pt1{0, 0};
  POINT pt2{0, 0};
  pRoot->GetMapRegionPoint(&pt1);
  pRoot->GetMapRegionPoint2(&pt2);
  // The offset is the sum of the two region points, with additions that stop at the range limit:
  // (100, 200) and (30, -50) give (130, 150).
  const POINT offset = {SatAdd(pt1.x, pt2.x), SatAdd(pt1.y, pt2.y)};
  // The values are matched by position, so their order must follow the fields of
  // DRILL_RUN_OPTIONS; two swapped flags would still compile.
  const DRILL_RUN_OPTIONS options{m_bMixBakTestTool,   m_bCreateAround,      m_bMixAroundTool, m_bBigHoleToCircle,
                                  m_nBigHoleThreshold, m_nCircleToolSize,    m_bCopyToolInfo,  m_bCopyToolIndex,
                                  m_bBakTestToOther,   m_bSmdHoleToolDetach, m_bDbTools};
  // One run serves both sides, so the missing sizes of both end up in a single report.
  CProbeDrillRun run(options, m_pCreateGraphicObj, pRoot->GetProbeDB(), pLayers, pRoot->GetToolTableLayer(),
                     pWnd != nullptr ? pWnd->GetDraw() : nullptr, pWnd != nullptr ? pWnd->GetTitle() : CString(),
                     offset);
  // Taken before the conversion, because the number of new layers is found as a difference.
  const int nBefore = pLayers->GetLayerCount();
  IIctPhysicLayer* pTop = SideLayer(pLayers, LAYER_TYPE_TOP);
  IIctPhysicLayer* pBottom = SideLayer(pLayers, LAYER_TYPE_BOTTOM);
  // Each side passes its own probes first and the opposite side's second. A side without ticked
  // plates or without a layer is left out, while the opposite list may be null.
  if (!top.IsEmpty() && pTop != nullptr)
    run.ConvertSide(pRoot->GetFixtureSetting(TRUE), top, ProbesOf(pTop), ProbesOf(pBottom), TRUE);
  if (!bottom.IsEmpty() && pBottom != nullptr)
    run.ConvertSide(pRoot->GetFixtureSetting(FALSE), bottom, ProbesOf(pBottom), ProbesOf(pTop), FALSE);
  const int nAdded = pLayers->GetLayerCount() - nBefore;
  // Listeners are told and the document is marked as modified only if a layer was really added.
  if (nAdded > 0) {
    pLayers->NotifyCallBacks(nullptr);
    if (pWnd != nullptr) pWnd->SetModifiedFlag(TRUE);
  }
  if (m_bCopyToolInfo && !run.MissingSizes().IsEmpty())
    ReportMissingTools(pInfo->GetOutputWnd(), pInfo->GetUnitInfo(), run.MissingSizes());
  return nAdded;
}

void CFunction_CreateDrlFromProbe::OnCommand(IFunctionModuleInfo* pInfo) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  IUnitInfo* pUnits = pInfo->GetUnitInfo();
  // The probe check stands last because it writes to the output window and may show a message; it
  // runs only when the rest is present.
  if (pRoot == nullptr || pUnits == nullptr || !CheckUnprobed(pInfo)) return;
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  // Has to stay in scope while the dialog is open, since the dialog template and its texts come
  // from these resources.
  CResourceScope scope(NailsmithResources());
  CCreateDrlFromProbeDlg dlg;
  dlg.m_pTop = pRoot->GetFixtureSetting(TRUE);
  dlg.m_pBottom = pRoot->GetFixtureSetting(FALSE);
  dlg.m_pUnits = pUnits;
  dlg.m_pFactory = pFactory;
  // The dialog edits this copy, so Cancel leaves the board's tool table as it was.
  dlg.m_pToolTable.Reset(pFactory->CreateDrlLayer());
  if (IDrlLayer* pTable = pRoot->GetToolTableLayer()) dlg.m_pToolTable->CopyFrom(pTable);
  dlg.m_bDbTools = CProbeToolCheck::HasAnyTool(pRoot->GetProbeDB());
  const double fScale = pUnits->GetUnitScale(kCurrentUnit);
  // Divides by the same scale that ToBoardUnits multiplies with later: at 1000, 3200 is shown as
  // 3.2 and comes back as 3200.
  dlg.m_fBigHoleThreshold = m_nBigHoleThreshold / fScale;
  dlg.m_fCircleToolSize = m_nCircleToolSize / fScale;
  dlg.m_bMixBakTestTool = m_bMixBakTestTool;
  dlg.m_bCreateAround = m_bCreateAround;
  dlg.m_bMixAroundTool = m_bMixAroundTool;
  dlg.m_bBigHoleToCircle = m_bBigHoleToCircle;
  dlg.m_bCopyToolInfo = m_bCopyToolInfo;
  dlg.m_bCopyToolIndex = m_bCopyToolIndex;
  dlg.m_bBakTestToOther = m_bBakTestToOther;
  dlg.m_bSmdHoleToolDetach = m_bSmdHoleToolDetach;
  // Nothing has been written to the members or the board up to here, so Cancel needs no undo.
  if (dlg.DoModal() != IDOK) return;
  m_bMixBakTestTool = dlg.m_bMixBakTestTool;
  m_bCreateAround = dlg.m_bCreateAround;
  m_bMixAroundTool = dlg.m_bMixAroundTool;
  m_bBigHoleToCircle = dlg.m_bBigHoleToCircle;
  m_bCopyToolInfo = dlg.m_bCopyToolInfo;
  m_bCopyToolIndex = dlg.m_bCopyToolIndex;
  m_bBakTestToOther = dlg.m_bBakTestToOther;
  m_bSmdHoleToolDetach = dlg.m_bSmdHoleToolDetach;
  m_nBigHoleThreshold = ToBoardUnits(dlg.m_fBigHoleThreshold, fScale);
  m_nCircleToolSize = ToBoardUnits(dlg.m_fCircleToolSize, fScale);
  // Stored before the tool check, so the choices are kept even if that check refuses the run.
  Options().StoreConfirmed(m_startOptions);
  // The edited table must be back on the board before ConvertSides, which hands the board's table
  // to the run.
  if (IDrlLayer* pTable = pRoot->GetToolTableLayer()) pTable->CopyFrom(dlg.m_pToolTable.Get());
  m_pCreateGraphicObj = pFactory;
  if (!CheckProbeTools(pInfo)) return;
  ConvertSides(pInfo, dlg.m_aTopItems, dlg.m_aBottomItems);
}

IFunctionModule* CreateFunction_CreateDrlFromProbe() {
  return new (std::nothrow) CFunction_CreateDrlFromProbe();
}
