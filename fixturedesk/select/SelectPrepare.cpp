// The preparation of a selection run: host services, the board outline, the rule order and the
// run tables that the stages read (D-code flags, packages, nail types, wanted counts, four-wire
// pins, part tables and the rules' net flags).
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/ISort.h>
#include <fixturedesk/SelectTestPt.h>
#include <testbench/ITestbenchTool.h>
#include <testforge/SmdOffset.h>
#include <trackfold/ITrackfold.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "res/FixturedeskResource.h"
#include "select/RectGrid.h"

namespace {

// Hosts without a progress bar or output pane run the selection all the same.
class CQuietProgress : public IProgressBar {
public:
  void Show(BOOL) override {}
  void SetPos(int) override {}
  void SetText(const char*) override {}
  void StepIt() override {}
};

class CQuietOutput : public IOutputWnd {
public:
  void OutputText(const char*, ILayer*, IFeature*) override {}
  void OutputNet(const char*, int) override {}
  void ResetContent() override {}
  void NextSel(int) override {}
  void OutputPos(const char*, ILayer*, POINT*) override {}
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}
};

CQuietProgress g_quietProgress;
CQuietOutput g_quietOutput;

// About this many buckets per side in the part and board-edge grids.
constexpr int GRID_CELLS = 256;

// Gives null both when the board has no layer of this type and when the layer found is not a
// physical one. The callers treat either case as a side without pads.
IPhysicLayer* SideLayer(ILayerList* pLayers, int nType) {
  const int i = pLayers->FindLayerByType(nType);
  return i < 0 ? nullptr : dynamic_cast<IPhysicLayer*>(pLayers->GetLayer(i));
}

// The fraction is cut off before the test, so 90.4 counts as 90 while 45 fails.
bool IsRightAngle(float fAngle) {
  return static_cast<long long>(fAngle) % 90 == 0;
}

// The limit itself is excluded: 100 by 51 gives about 1.96 and passes, 100 by 50 gives 2.0 and
// fails. Sizes of zero or less fail before the division.
bool AspectBelowTwo(long nWidth, long nHeight) {
  if (nWidth <= 0 || nHeight <= 0) return false;
  return static_cast<double>(std::max(nWidth, nHeight)) / static_cast<double>(std::min(nWidth, nHeight)) < 2.0;
}

// The distance is 64 bits wide, so the sums cannot overflow before SatLong brings them back into
// the range of a LONG.
RECT Inflated(RECT rc, long long d) {
  return {SatLong(rc.left - d), SatLong(rc.top - d), SatLong(rc.right + d), SatLong(rc.bottom + d)};
}

}  // namespace

int CFunction_SelectTestPt::NetCount() const {
  return m_pGraphicData->GetNetCount();
}

// Pads can carry net numbers outside the board's range, so this check comes before a net number is
// used as an index into a net table.
bool CFunction_SelectTestPt::IsNetInRange(int nNet) const {
  return nNet >= 0 && nNet < NetCount();
}

IPart* CFunction_SelectTestPt::PartAt(int nPart) const {
  if (m_pPartManager == nullptr || nPart < 0 || nPart >= m_pPartManager->GetPartCount()) return nullptr;
  return m_pPartManager->GetPart(nPart);
}

// Leaves early without graphic data, as the services below are reached through it. PrepareRun
// tests for that and gives up.
void CFunction_SelectTestPt::FetchServices(IFunctionModuleInfo* pInfo) {
  m_pRunInfo = pInfo;
  m_typesGiven = PROBE_TYPES_GIVEN();
  m_pGraphicData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  m_pCreateObj = pInfo->GetCreateGraphicObj();
  m_pOutput = pInfo->GetOutputWnd() != nullptr ? pInfo->GetOutputWnd() : &g_quietOutput;
  m_pProgress = pInfo->GetProgressBar() != nullptr ? pInfo->GetProgressBar() : &g_quietProgress;
  if (m_pGraphicData == nullptr) return;
  m_pProbeDB = m_pGraphicData->GetProbeDB();
  m_pPartManager = m_pGraphicData->GetPartManager();
  m_pPartClassTable = m_pGraphicData->GetPartClassTable();
}

// Sets up all run tables in an order that the steps depend on, and returns false before touching
// any of them if the host data or the rules are absent. The caller's rules are sorted in place and
// carry the net flags of the run until ClearRuleNetFlags.
bool CFunction_SelectTestPt::PrepareRun(IFunctionModuleInfo* pInfo, ISelectTestPtRules* pRules) {
  FetchServices(pInfo);
  if (m_pGraphicData == nullptr || m_pCreateObj == nullptr || pRules == nullptr) return false;
  m_pOutput->ResetContent();
  m_pOutput->OutputText("-------" + FixturedeskString(IDS_SELECT_TP_DOING) + "-------", nullptr, nullptr);
  if (!m_pDraw) m_pDraw.Reset(m_pCreateObj->CreateDraw());
  ILayerList* pLayers = m_pGraphicData->GetLayerList();
  m_pTopLayer = SideLayer(pLayers, LAYER_TYPE_TOP);
  m_pBotLayer = SideLayer(pLayers, LAYER_TYPE_BOTTOM);
  ReadBoardOutline(pLayers);
  SortRulesByLevel(pRules);
  // The builders below read the rules through this member, so it is set before the first of them.
  m_pRules = pRules;
  m_abTopNoDCode.RemoveAll();
  m_abBotNoDCode.RemoveAll();
  // Both tables were just emptied, so with the option off IsExcludedDCode finds no D-code
  // excluded.
  if (pRules->m_nNoDCode) {
    BuildNoDCodes(pRules->m_anDCodeTop, m_pTopLayer, m_abTopNoDCode);
    BuildNoDCodes(pRules->m_anDCodeBottom, m_pBotLayer, m_abBotNoDCode);
  }
  // A first run starts without test points. A second run keeps them, and MakeSideCandidates
  // carries them over as selected candidates.
  if (!pRules->m_nSecondTime) {
    ClearSideTestPoints(m_pTopLayer, TRUE);
    ClearSideTestPoints(m_pBotLayer, TRUE);
  }
  BuildRoundDCodes(m_pTopLayer, m_abTopRoundDCode);
  BuildRoundDCodes(m_pBotLayer, m_abBotRoundDCode);
  // Must come before BuildRuleNetFlags, because RuleMatchesPart compares package names from this
  // table.
  BuildPartPackages();
  BuildNoNailTypes();
  BuildNetWanted();
  BuildFourWireLists();
  m_aFourWireFailed.RemoveAll();
  // Empties the part tables even when the option is off, so nothing from an earlier run remains.
  // BuildPartTables only appends, and BuildPartIndex makes no index from empty tables.
  ReleasePartOutlines();
  if (pRules->m_nNailAccess) BuildPartTables();
  BuildPartIndex();
  BuildEdgeIndex();
  BuildRuleNetFlags(pRules);
  CheckSmdOffsetTable();
  return true;
}

// The old outline is dropped first, so any early return leaves the run without one, and
// BuildEdgeIndex then makes no index. A single point forms no edge and is not accepted.
void CFunction_SelectTestPt::ReadBoardOutline(ILayerList* pLayers) {
  m_pBoardOutline.Reset();
  const int i = pLayers->FindLayerByType(LAYER_TYPE_ROUL);
  auto* pRout = i < 0 ? nullptr : dynamic_cast<IDrlLayer*>(pLayers->GetLayer(i));
  if (pRout == nullptr) return;
  CQvRef<ISurface> outline(m_pCreateObj->CreateSurface());
  if (!outline) return;
  if (pRout->GetOutline(outline.Get(), nullptr, nullptr, 0, 0) && outline->GetPointCount() > 1)
    m_pBoardOutline = std::move(outline);
}

// Reorders the pointers in the caller's array without copying or deleting a rule. If no sorter can
// be created, the order stays as it was.
void CFunction_SelectTestPt::SortRulesByLevel(ISelectTestPtRules* pRules) {
  const INT_PTR n = pRules->m_aRules.GetSize();
  const CQvRef<ISort> sort(CreateISort());
  if (n < 2 || !sort) return;
  std::vector<SORT_DOUBLE_RECORD> records(static_cast<size_t>(n));
  for (INT_PTR i = 0; i < n; ++i) {
    records[static_cast<size_t>(i)].data.pData = pRules->m_aRules[i];
    // The key falls as the rule number rises: number 5 gives 15, number 1 gives 19 and number -1
    // gives 21.
    records[static_cast<size_t>(i)].fKey = 20.0 - pRules->m_aRules[i]->nNumber;
  }
  sort->SortDoubleRecord(records.data(), static_cast<int>(n));
  for (INT_PTR i = 0; i < n; ++i)
    pRules->m_aRules[i] = static_cast<SELECT_TP_RULE*>(records[static_cast<size_t>(i)].data.pData);
}

// Only D-codes of the side's own table are flagged: a number read from a rule file never sizes
// the table beyond it.
void CFunction_SelectTestPt::BuildNoDCodes(const CArray<int, int>& dcodes, IPhysicLayer* pLayer,
                                           CByteArray& flags) const {
  // Without a D-code table there is no upper bound to check against, so the flags stay as the
  // caller left them.
  if (pLayer == nullptr || pLayer->GetDCodeManager() == nullptr) return;
  const int nCount = pLayer->GetDCodeManager()->GetDCodeCount();
  CArray<int, int> inside;
  for (INT_PTR i = 0; i < dcodes.GetSize(); ++i)
    if (dcodes[i] >= 0 && dcodes[i] < nCount) inside.Add(dcodes[i]);
  ITestbenchTool::ConvertIntToSign(inside, flags);
}

// Removes the test point from each live pad on the layers whose polarity is not 0, the same layers
// that CollectLayerPads reads.
void CFunction_SelectTestPt::ClearSideTestPoints(IPhysicLayer* pLayer, BOOL bAlsoProbesAndMap) {
  if (pLayer == nullptr) return;
  for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    if (pLogic == nullptr || pLogic->GetPolarity() == 0) continue;
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      if (pPad != nullptr && !pPad->IsDeleted()) pPad->SetTestPoint(nullptr);
    }
  }
  auto* pIct = dynamic_cast<IIctPhysicLayer*>(pLayer);
  // The probe list and the map are brought into line only after the pads are cleared, so that they
  // work from the new state.
  if (!bAlsoProbesAndMap || pIct == nullptr) return;
  if (IProbeList* pProbes = pIct->GetProbeList(); pProbes != nullptr) pProbes->SyncTestPointProbes(pLayer, FALSE);
  if (IMapManager* pMap = pIct->GetMapManager(); pMap != nullptr) pMap->CheckTargets(pLayer, FALSE, nullptr, 1, 0);
}

// Flags the D-codes of one side that count as round, indexed by D-code number. Entries 0 to 9
// exist but stay 0, since apertures start at 10. Whatever is not flagged here is treated as not
// round by RuleMatchesPad.
void CFunction_SelectTestPt::BuildRoundDCodes(IPhysicLayer* pLayer, CByteArray& flags) {
  flags.RemoveAll();
  IDCodeManager* pTable = pLayer != nullptr ? pLayer->GetDCodeManager() : nullptr;
  if (pTable == nullptr) return;
  const CQvRef<ITrackfold> trackfold(CreateITrackfold());
  if (!trackfold) return;
  const int nCount = pTable->GetDCodeCount();
  if (nCount > 10) flags.SetSize(nCount);
  for (int d = 10; d < nCount; ++d) {
    LONG nWidth = 0, nHeight = 0, nExtra = 0;
    int nShape = 0;
    RECT rcExtent{};
    float fAngle = 0.0f;
    if (!pTable->GetDCodeInfo(d, &nWidth, &nHeight, &nShape, &rcExtent, &nExtra, &fAngle)) continue;
    if (!IsRightAngle(fAngle)) continue;
    // A macro has no basic shape of its own, so it is classified first and then judged by the same
    // tests as the plain shapes. If that fails, it keeps the macro shape and stays unflagged.
    if (nShape == DCODE_MACRO) {
      int nPlain = 0;
      if (trackfold->ClassifyMacroDCode(m_pCreateObj, pTable, d, 100, &nPlain)) {
        nShape = nPlain;
        if (nPlain == DCODE_ROUNDRECT) nExtra = std::min(nWidth, nHeight) / 2;
      }
    }
    bool bRound = false;
    if (nShape == DCODE_ROUND || nShape == DCODE_DONUT) bRound = true;
    if (nShape == DCODE_ROUNDRECT)
      bRound = nExtra >= static_cast<LONG>(0.8 * std::min(nWidth, nHeight)) && AspectBelowTwo(nWidth, nHeight);
    // A short oblong still counts as round: 100 by 60 has a ratio of about 1.67 and passes, 100 by
    // 40 has 2.5 and does not.
    if (nShape == DCODE_OBLONG) bRound = AspectBelowTwo(nWidth, nHeight);
    if (bRound) flags[d] = 1;
  }
}

void CFunction_SelectTestPt::BuildPartPackages() {
  const int nParts = m_pPartManager != nullptr ? m_pPartManager->GetPartCount() : 0;
  m_asPartPackage.RemoveAll();
  // Sized for every part number, so that the index is the part number itself. Deleted parts and
  // parts without a decal name keep an empty string.
  m_asPartPackage.SetSize(nParts);
  IDecalTable* pDecals = m_pGraphicData->GetDecalTable();
  if (pDecals == nullptr) return;
  for (int i = 0; i < nParts; ++i) {
    IPart* pPart = m_pPartManager->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    CString sName;
    if (pDecals->GetDecalName(pPart->GetDecal(), &sName)) m_asPartPackage[i] = sName;
  }
}

// Nail types are 1 to 8; anything else in the list is a damaged file's value and is ignored.
void CFunction_SelectTestPt::BuildNoNailTypes() {
  m_abNoNailType.RemoveAll();
  if (!m_pRules->m_nProbeExclude) return;
  CArray<int, int> types;
  for (INT_PTR i = 0; i < m_pRules->m_anExcludedProbeTypes.GetSize(); ++i) {
    const int t = m_pRules->m_anExcludedProbeTypes[i];
    if (t >= 1 && t <= 8) types.Add(t);
  }
  ITestbenchTool::ConvertIntToSign(types, m_abNoNailType);
}

// Pairs for nets the board does not have are ignored.
void CFunction_SelectTestPt::BuildNetWanted() {
  m_anNetWanted.RemoveAll();
  const int nNets = NetCount();
  for (INT_PTR i = 0; i < m_pRules->m_aNetTPCounts.GetSize(); ++i) {
    const NET_TP_COUNT& pair = m_pRules->m_aNetTPCounts[i];
    if (pair.nNet < 0 || pair.nNet >= nNets) continue;
    // The table reaches only as far as the highest net listed, so a single pair for net 4 makes it
    // five long, with 0 for nets 0 to 3. If a net is listed twice, the later pair wins.
    if (m_anNetWanted.GetSize() <= pair.nNet) m_anNetWanted.SetSize(pair.nNet + 1);
    m_anNetWanted[pair.nNet] = pair.nCount;
  }
}

// Both a 0 entry and a net beyond the table mean that no own count was given, and the general
// count applies. A pair with count 0 therefore has the same effect as no pair.
int CFunction_SelectTestPt::GetNetWanted(int nNet) const {
  if (nNet >= 0 && nNet < m_anNetWanted.GetSize() && m_anNetWanted[nNet] != 0) return m_anNetWanted[nNet];
  return m_pRules->m_nCountPerNet;
}

// Resolves each configured name to a part and its pins and files the pins under their nets.
// InitializePads later copies a net's list and raises its wanted count by one. Names that cannot
// be resolved and pins without a net are reported and passed over.
void CFunction_SelectTestPt::BuildFourWireLists() {
  FreeFourWireLists();
  if (m_pPartManager == nullptr) return;
  for (INT_PTR n = 0; n < m_pRules->m_asTwoProbePins.GetSize(); ++n) {
    const CString& sName = m_pRules->m_asTwoProbePins[n];
    int nPart = -1;
    CByteArray pinFlags;
    IPart* pPart = nullptr;
    if (ITestbenchTool::AnalyzePartName(sName, m_pPartManager, nPart, pinFlags)) pPart = PartAt(nPart);
    if (pPart == nullptr) {
      m_pOutput->OutputText(FixturedeskString(IDS_FOUR_WIRE_FAILED) + " -- " + sName, nullptr, nullptr);
      continue;
    }
    CString sPart;
    pPart->GetName(&sPart);
    for (int i = 0; i < pPart->GetPinCount(); ++i) {
      int nValue = 0;
      auto* pPin = dynamic_cast<IPad*>(pPart->GetPin(i, &nValue));
      // As with the forced pins, the flags go by the pin value and an empty table selects every
      // pin.
      const bool bListed = pinFlags.IsEmpty() || (nValue >= 0 && nValue < pinFlags.GetSize() && pinFlags[nValue]);
      if (!bListed || pPin == nullptr) continue;
      if (!IsNetInRange(pPin->GetNet())) {
        m_pOutput->OutputText(FixturedeskString(IDS_NO_NET_ON_PIN), pPart->GetPinLayer(i), pPin);
        continue;
      }
      CString sText;
      // The text joins part name and pin value, so value 3 of a part named U5 becomes "U5.3".
      sText.Format("%s.%d", static_cast<const char*>(sPart), nValue);
      AddFourWirePin(pPin->GetNet(), sText);
    }
  }
}

// The array is indexed by net and owns its lists; nets without four-wire pins hold null. The
// caller has already checked the net number, so it can be used as an index here.
void CFunction_SelectTestPt::AddFourWirePin(int nNet, const CString& sText) {
  if (m_apFourWirePins.GetSize() <= nNet) m_apFourWirePins.SetSize(nNet + 1);
  auto* pList = static_cast<CStringArray*>(m_apFourWirePins[nNet]);
  if (pList == nullptr) {
    pList = new CStringArray;
    m_apFourWirePins[nNet] = pList;
  }
  pList->Add(sText);
}

void CFunction_SelectTestPt::FreeFourWireLists() {
  // The entries are untyped pointers, so the cast is needed for the string array's destructor to
  // run. Null entries do no harm, as deleting null does nothing.
  for (INT_PTR i = 0; i < m_apFourWirePins.GetSize(); ++i) delete static_cast<CStringArray*>(m_apFourWirePins[i]);
  m_apFourWirePins.RemoveAll();
}

// Fills five parallel tables, one entry per usable part. Deleted parts and test point parts are
// passed over, so a table position is not the part number. Every entry must be added to all five,
// or the positions drift apart.
void CFunction_SelectTestPt::BuildPartTables() {
  const int nThreshold = m_pProbeDB != nullptr ? m_pProbeDB->GetHeightThreshold() : 0;
  const int nParts = m_pPartManager != nullptr ? m_pPartManager->GetPartCount() : 0;
  for (int i = 0; i < nParts; ++i) {
    IPart* pPart = m_pPartManager->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || pPart->GetPartClass() == PART_CLASS_TEST_POINT) continue;
    RECT rc{};
    pPart->GetRect(&rc, nullptr);
    const BOOL bTop = m_pTopLayer != nullptr && pPart->IsOnLayer(m_pTopLayer);
    const BOOL bBottom = m_pBotLayer != nullptr && pPart->IsOnLayer(m_pBotLayer);
    // Added even when there is no outline, to keep the positions equal. BuildPartIndex checks for
    // null and then uses the rectangle alone.
    m_partOutlines.push_back(CQvRef<ISurface>::Share(pPart->UpdateOutline()));
    m_apParts.Add(pPart);
    m_arcParts.Add(rc);
    // 0 means not on the top side, 1 top only and 2 both sides.
    m_abPartSide.Add(static_cast<BYTE>(!bTop ? 0 : (bBottom ? 2 : 1)));
    m_abPartTall.Add(static_cast<BYTE>(pPart->GetHeight() > nThreshold));
  }
}

void CFunction_SelectTestPt::ReleasePartOutlines() {
  m_partOutlines.clear();
  m_apParts.RemoveAll();
  m_arcParts.RemoveAll();
  m_abPartSide.RemoveAll();
  m_abPartTall.RemoveAll();
  m_pPartIndex.reset();
}

// The widest probe-to-component spacing of the database bounds how far a part can block.
void CFunction_SelectTestPt::BuildPartIndex() {
  m_pPartIndex.reset();
  if (m_apParts.IsEmpty()) return;
  long long nReach = 0;
  // The spacings of both probe rows count, and the largest one decides, so that one index serves
  // every probe type.
  for (int nRow = 0; nRow < 2 && m_pProbeDB != nullptr; ++nRow)
    for (int c = 0; c < m_pProbeDB->GetProbeCount(nRow); ++c) {
      PROBE_TYPE_ENTRY entry;
      if (!m_pProbeDB->GetProbeType(nRow, c, &entry)) continue;
      nReach = std::max<long long>({nReach, entry.nComponentSpacingLow, entry.nComponentSpacingHigh});
    }
  std::vector<RECT> rects;
  for (INT_PTR i = 0; i < m_apParts.GetSize(); ++i) {
    RECT rc = m_arcParts[i];
    if (ISurface* pOutline = m_partOutlines[i].Get(); pOutline != nullptr) {
      for (int p = 0; p < pOutline->GetPointCount(); ++p) {
        const POINT& pt = pOutline->GetPoints()[p];
        // The outline can reach beyond the part's rectangle, so the rectangle is widened to take
        // in each outline point.
        rc = {std::min(rc.left, pt.x), std::min(rc.top, pt.y), std::max(rc.right, pt.x), std::max(rc.bottom, pt.y)};
      }
    }
    // Grown by one unit more than the reach, so that a point at exactly that distance is still
    // strictly inside: with a reach of 50, a part from 100 to 300 covers 49 to 351.
    rects.push_back(Inflated(rc, nReach + 1));
  }
  // Kept with the index because its rectangles allow for distances up to this reach and no
  // further.
  m_nPartReach = nReach;
  m_pPartIndex = std::make_unique<CRectGrid>(rects, GRID_CELLS);
}

void CFunction_SelectTestPt::BuildEdgeIndex() {
  m_pEdgeIndex.reset();
  if (!m_pBoardOutline) return;
  long long nReach = 0;
  for (int nRow = 0; nRow < 2 && m_pProbeDB != nullptr; ++nRow)
    for (int c = 0; c < m_pProbeDB->GetProbeCount(nRow); ++c) {
      PROBE_TYPE_ENTRY entry;
      if (m_pProbeDB->GetProbeType(nRow, c, &entry)) nReach = std::max<long long>(nReach, entry.nBoardSpacing);
    }
  const int n = m_pBoardOutline->GetPointCount();
  const POINT* pPoints = m_pBoardOutline->GetPoints();
  std::vector<RECT> rects;
  for (int i = 0; i < n; ++i) {
    // Edge i runs from the point before it to point i, and the modulo closes the outline: with
    // four points, edge 0 joins point 3 to point 0.
    const POINT& a = pPoints[(i + n - 1) % n];
    const POINT& b = pPoints[i];
    // The points can come in any direction, so the corners are put in order. A level or upright
    // edge has no height or width here and gets its extent from the inflation below.
    const RECT rc = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    rects.push_back(Inflated(rc, nReach + 1));
  }
  m_nEdgeReach = nReach;
  m_pEdgeIndex = std::make_unique<CRectGrid>(rects, GRID_CELLS);
}

// For each rule that asks for a part pin, flags the nets on which a matching part has an undrilled
// pin. PinPadPassesPartTest uses the flags to accept other pads of those nets. They are computed
// once here, so that matching a pad does not have to walk all the parts.
void CFunction_SelectTestPt::BuildRuleNetFlags(ISelectTestPtRules* pRules) {
  const int nNets = NetCount();
  const int nParts = m_pPartManager != nullptr ? m_pPartManager->GetPartCount() : 0;
  for (INT_PTR r = 0; r < pRules->m_aRules.GetSize(); ++r) {
    SELECT_TP_RULE* pRule = pRules->m_aRules[r];
    pRule->abyWork.RemoveAll();
    // The flags are read only for rules with nOnPartPin, so the others keep an empty table.
    if (!pRule->nOnPartPin) continue;
    pRule->abyWork.SetSize(std::max(nNets, 0));
    for (int i = 0; i < nParts; ++i) {
      IPart* pPart = m_pPartManager->GetPart(i);
      if (pPart == nullptr || pPart->IsDeleted() || !RuleMatchesPart(pPart, i, pRule)) continue;
      for (int p = 0; p < pPart->GetPinCount(); ++p) {
        auto* pPin = dynamic_cast<IPad*>(pPart->GetPin(p, nullptr));
        if (pPin == nullptr || pPin->GetHole(nullptr, nullptr, nullptr)) continue;
        if (IsNetInRange(pPin->GetNet())) pRule->abyWork[pPin->GetNet()] = 1;
      }
    }
  }
}

// The flags live in the caller's rule objects, so they are taken out again here. Once they are
// gone no pad passes through its net, since an empty table flags nothing.
void CFunction_SelectTestPt::ClearRuleNetFlags(ISelectTestPtRules* pRules) {
  for (INT_PTR r = 0; r < pRules->m_aRules.GetSize(); ++r) pRules->m_aRules[r]->abyWork.RemoveAll();
}

// A table that the offset lookup cannot use turns the option off for this run, with one line.
void CFunction_SelectTestPt::CheckSmdOffsetTable() {
  // The run works on its own copy of the option, so turning it off below does not change the
  // caller's rules.
  m_bApplySmdOffset = m_pRules->m_nSmdOffset;
  if (!m_bApplySmdOffset || IsSmdOffsetTableValid(m_pRules->m_anSmdOffsets, m_pRules->m_anSmdOffsetThresholds)) return;
  m_bApplySmdOffset = FALSE;
  m_pOutput->OutputText(FixturedeskString(IDS_SMD_OFFSET_INVALID), nullptr, nullptr);
}
