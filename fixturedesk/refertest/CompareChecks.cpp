// The checks of the reference test after its reference stages: test points a nail cannot reach
// well (mask and component overlap), the assistant holes taken over from the reference probes,
// and the net comparison's pads under the feet of the reference test parts.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <common/QvRef.h>
#include <strakel/SearchPadByPos.h>
#include <testbench/ISignFootPad.h>

#include <memory>

#include "common/SideLayer.h"
#include "refertest/Function_ReferTest.h"
#include "refertest/ProbePlaceCheck.h"
#include "res/FixturedeskResource.h"
#include "refertest/CompareShared.h"

namespace {

// Reports badly reachable test points, recreates assistant holes from the reference job and adds
// the pads under reference test feet to the net comparison. CheckNailMaskOverlap gathers the
// test-point pads of both sides once and runs two reports over them. ReferAssistHoles works side
// by side: it finds a probe type for a listed reference probe, checks the place and then creates
// the probe. DoCompareNet_Pads extends the lists its base class has filled. Pad item data is
// shared, holding an overlap sign in one check and a net number in the other, so each user must
// set it before reading it.
constexpr int kAssistKind = 3;
constexpr int kAssistPinMargin = 400;
constexpr int kOverlapSign = 1;
constexpr int kSignSteps = 100;

// "--X%sY%s" with the pad centre, pointing at the pad.
void ReportPad(IOutputWnd* pOutput, IUnitInfo* pUnits, ILayer* pLayer, IPad* pPad) {
  constexpr UINT kCurrent = static_cast<UINT>(-1);
  POINT pt = {0, 0};
  pPad->GetCenter(&pt);
  CString sLine;
  sLine.Format("--X%sY%s", pUnits->ValueToString(pt.x, kCurrent, kCurrent, FALSE, FALSE).GetString(),
               pUnits->ValueToString(pt.y, kCurrent, kCurrent, FALSE, FALSE).GetString());
  pOutput->OutputText(sLine, pLayer, pPad);
}

RECT RectOf(ITestProbe* pProbe) {
  RECT rc = {0, 0, 0, 0};
  pProbe->GetRect2(&rc);
  return rc;
}

// RECT has no equality operator of its own. The match is exact, with no tolerance.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// Appends to pads the live test-point pads of one side. pLayer is an output and is set before the
// null check, so a missing side gives the caller a null layer and leaves pads as it was. Logic
// layers of polarity 0 are passed over.
void CFunction_ReferTest::CollectSideTestPtPads(CPtrArray& pads, BOOL bTop, IPhysicLayer*& pLayer,
                                                ILayerList* pLayers) {
  pLayer = SideLayer(pLayers, bTop ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM);
  if (pLayer == nullptr) return;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic == nullptr || pLogic->GetPolarity() == 0) continue;
    for (int k = 0; k < pLogic->GetPadCount(); ++k) {
      IPad* pPad = pLogic->GetPad(k);
      if (pPad != nullptr && !pPad->IsDeleted() && pPad->GetTestPoint(nullptr)) pads.Add(pPad);
    }
  }
}

void CFunction_ReferTest::ReportMaskedTestPts(CPtrArray& pads, IPhysicLayer* pLayer, IOutputWnd* pOutput,
                                              IUnitInfo* pUnits) {
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(pads[i]);
    // The pads reported are those for which IsMask() is false; a pad with IsMask() set produces no
    // line.
    if (!pPad->IsMask()) ReportPad(pOutput, pUnits, pLayer, pPad);
  }
}

void CFunction_ReferTest::ReportOverlappedTestPts(CPtrArray& pads, IPhysicLayer* pLayer, IOutputWnd* pOutput,
                                                  IUnitInfo* pUnits) {
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(pads[i]);
    // Reads the sign left in the pad's item data, so this has to run after CheckNailMaskOverlap
    // has had the foot pads signed.
    if (pPad->GetItemData() == kOverlapSign) ReportPad(pOutput, pUnits, pLayer, pPad);
  }
}

// Needs the output window, the layer list and the units; if one is missing it returns before
// writing a heading. A side without a layer has an empty pad list, so its null layer is never used
// by the reports.
void CFunction_ReferTest::CheckNailMaskOverlap(IFunctionModuleInfo* pInfo) {
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  IUnitInfo* pUnits = pInfo->GetUnitInfo();
  IGraphicData* pBoard = pInfo->GetGraphicData();
  ILayerList* pLayers = pBoard != nullptr ? pBoard->GetLayerList() : nullptr;
  if (pOutput == nullptr || pLayers == nullptr || pUnits == nullptr) return;
  pOutput->OutputText(FixturedeskString(IDS_CHECK_NAIL_MASK), nullptr, nullptr);
  CPtrArray topPads;
  CPtrArray botPads;
  IPhysicLayer* pTop = nullptr;
  IPhysicLayer* pBot = nullptr;
  CollectSideTestPtPads(topPads, TRUE, pTop, pLayers);
  CollectSideTestPtPads(botPads, FALSE, pBot, pLayers);
  ReportMaskedTestPts(topPads, pTop, pOutput, pUnits);
  ReportMaskedTestPts(botPads, pBot, pOutput, pUnits);
  pOutput->OutputText(FixturedeskString(IDS_CHECK_NAIL_OVERLAP), nullptr, nullptr);
  auto* pIct = dynamic_cast<IIctGraphicData*>(pBoard);
  const CQvRef<ISignFootPad> marker(CreateISignFootPad());
  if (pIct != nullptr && marker) {
    marker->Create(pIct, pInfo->GetCreateGraphicObj());
    // DoCompareNet_Pads leaves net numbers in the same item data, and net 1 would read as
    // kOverlapSign. The signs are therefore reset before the signing, and the two calls must stay
    // in this order.
    marker->ResetSigns(0);
    marker->SignFootPadsBySide(kOverlapSign, nullptr, kSignSteps, nullptr, 0, nullptr, TRUE);
  }
  ReportOverlappedTestPts(topPads, pTop, pOutput, pUnits);
  ReportOverlappedTestPts(botPads, pBot, pOutput, pUnits);
}

// A side is handled when both its board layer and its reference test layer are present,
// independently of the other side.
void CFunction_ReferTest::ReferAssistHoles(IFunctionModuleInfo* pInfo, const CStringArray& names) {
  if (m_pTopLayer != nullptr && m_pTopTestLayer != nullptr)
    ReferAssistHoles_Side(pInfo, m_pTopLayer, m_pTopTestLayer, names);
  if (m_pBotLayer != nullptr && m_pBotTestLayer != nullptr)
    ReferAssistHoles_Side(pInfo, m_pBotLayer, m_pBotTestLayer, names);
}

// The comparison is exact and case-sensitive. With an empty list no probe is taken over.
BOOL CFunction_ReferTest::IsNameListed(const CString& sName, const CStringArray& names) {
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    if (names[i] == sName) return TRUE;
  }
  return FALSE;
}

void CFunction_ReferTest::AssistHoleMessage(UINT nId, ITestLayer* pTestLayer, ITestProbe* pProbe) {
  CString sName;
  pProbe->GetName(&sName);
  POINT pt = {0, 0};
  pProbe->GetCenter(&pt);
  CString sLine;
  // The arguments go through a variable argument list, hence the explicit character pointers. The
  // temporary strings they point into live until the end of this statement, which covers the whole
  // Format call.
  sLine.Format("%s: %s (X%sY%s)(No.%d)", static_cast<const char*>(FixturedeskString(nId)),
               static_cast<const char*>(sName), static_cast<const char*>(LengthText(pt.x)),
               static_cast<const char*>(LengthText(pt.y)), pProbe->GetNumber());
  m_pOutputWnd->OutputText(sLine, pTestLayer, pProbe);
}

// Goes through the reference probes of one side and creates a board probe for those that are live,
// listed by name, known to the probe database and free of collision. The last two conditions write
// a message when they fail, and the loop goes on with the next probe.
void CFunction_ReferTest::ReferAssistHoles_Side(IFunctionModuleInfo* pInfo, IIctPhysicLayer* pLayer,
                                                ITestLayer* pTestLayer, const CStringArray& names) {
  CString sLayerName;
  pLayer->GetName(&sLayerName);
  m_pOutputWnd->OutputText(FixturedeskString(IDS_REFER_ASSIST_HOLES) + ": " + sLayerName + "--------------", nullptr,
                           nullptr);
  const BOOL bTop = pLayer->GetLayerType() == LAYER_TYPE_TOP;
  auto* pIct = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  IProbeDB* pProbeDB = pIct != nullptr ? pIct->GetProbeDB() : nullptr;
  IPartManager* pParts = pIct != nullptr ? pIct->GetPartManager() : nullptr;
  IProbeList* pProbes = pLayer->GetProbeList();
  // The side's heading is already written at this point, so without a probe database or probe list
  // it stands alone in the output.
  if (pProbeDB == nullptr || pProbes == nullptr) return;
  CProbePlaceCheck check(pInfo->GetGraphicData(), pInfo->GetCreateGraphicObj(), TRUE, TRUE, kAssistPinMargin);
  for (int i = 0; i < pTestLayer->GetTestProbeCount(); ++i) {
    ITestProbe* pRef = pTestLayer->GetTestProbe(i);
    CString sName;
    // GetName fills sName and returns a pointer to it, so the name is both tested here and
    // available for the message at the end of the loop.
    if (pRef == nullptr || pRef->IsDeleted() || !IsNameListed(*pRef->GetName(&sName), names)) continue;
    const int nType = FindAssistProbeType(pProbeDB, pRef);
    if (nType < 0) {
      AssistHoleMessage(IDS_ASSIST_NO_PROBE, pTestLayer, pRef);
      continue;
    }
    POINT pt = {0, 0};
    pRef->GetCenter(&pt);
    // The place is checked before the probe is created, so a collision leaves the board unchanged
    // for this probe and yields a message.
    if (!check.Check(kAssistKind, nType, &pt, pRef->GetInUnit(), bTop)) {
      AssistHoleMessage(IDS_ASSIST_COLLISION, pTestLayer, pRef);
      continue;
    }
    IProbe* pProbe = pProbes->CreateProbe(kAssistKind, nType, pt);
    if (pProbe == nullptr) continue;
    pProbe->SetInUnit(pRef->GetInUnit());
    pProbe->SetAngle(pRef->GetAngle());
    CString sPart;
    pRef->GetRelatePart(&sPart);
    // The probe exists already from here on. An empty related part just means that no component is
    // linked to it.
    if (sPart.IsEmpty()) continue;
    // FindPart gives -1 for an unknown name. The new probe is kept without a link then, and the
    // message points to it on the board layer so that the user can find it.
    if (pParts != nullptr && pParts->FindPart(sPart) != -1) {
      pProbe->SetRelateComponent(sPart);
    } else {
      m_pOutputWnd->OutputText(FixturedeskString(IDS_ASSIST_NO_COMPONENT) + "--" + sPart + ":" + sName, pLayer, pProbe);
    }
  }
}

// Returns the index of the first assistant type that agrees with the reference probe in every
// tested property, or -1. The index counts within kAssistKind, and ReferAssistHoles_Side passes it
// on to the place check and to CreateProbe under that same kind.
int CFunction_ReferTest::FindAssistProbeType(IProbeDB* pProbeDB, ITestProbe* pProbe) {
  CString sName;
  pProbe->GetName(&sName);
  CString sPart;
  const BOOL bRelated = !pProbe->GetRelatePart(&sPart)->IsEmpty();
  ILayer* pPattern = pProbe->GetHoleLayer();
  for (int i = 0; i < pProbeDB->GetProbeCount(kAssistKind); ++i) {
    PROBE_TYPE_ENTRY entry;
    if (!pProbeDB->GetProbeType(kAssistKind, i, &entry)) continue;
    // A test probe keeps the type's shape as its shape and the probe style as its test type.
    if (entry.sName != sName || entry.nSize != pProbe->GetSize() || entry.nShape != pProbe->GetShape()) continue;
    // Just the low byte of the test type takes part: 0x0102 is compared as 2.
    if (entry.nAssistTestType != (pProbe->GetTestType() & 0xFF)) continue;
    // A reference probe tied to a part needs a type with bConnectedComponent set. A probe without
    // a part accepts a type with either setting.
    if (bRelated && !entry.bConnectedComponent) continue;
    ILayer* pTypePattern = entry.pSpecialHole != nullptr ? entry.pSpecialHole->pDrlLayer.Get() : nullptr;
    if (!IsSameHolePattern(pPattern, pTypePattern)) continue;
    const RECT rcType = entry.pSpecialHole != nullptr ? entry.pSpecialHole->rcExtent : RECT{0, 0, 0, 0};
    // The extent is compared just when the reference probe has a pattern. Without one, the test
    // above has already ensured that the type has no drill pattern either.
    if (pPattern != nullptr && !SameRect(RectOf(pProbe), rcType)) continue;
    return i;
  }
  return -1;
}

// Two patterns agree when they have the same number of features with equal centres at equal
// indexes. The order counts: centres (0,0),(100,0) differ from (100,0),(0,0). Feature sizes are
// not looked at.
BOOL CFunction_ReferTest::IsSameHolePattern(ILayer* pFirstLayer, ILayer* pSecondLayer) {
  auto* pFirst = dynamic_cast<IDrlLayer*>(pFirstLayer);
  auto* pSecond = dynamic_cast<IDrlLayer*>(pSecondLayer);
  // A null layer and a layer that is not a drill layer both count as no pattern. The result is
  // true if that holds for both sides and false if it holds for one.
  if (pFirst == nullptr || pSecond == nullptr) return pFirst == pSecond;
  if (pFirst->GetFeatureCount() != pSecond->GetFeatureCount()) return FALSE;
  for (int i = 0; i < pFirst->GetFeatureCount(); ++i) {
    POINT a = {0, 0};
    POINT b = {0, 0};
    pFirst->GetFeature(i)->GetCenter(&a);
    pSecond->GetFeature(i)->GetCenter(&b);
    if (a.x != b.x || a.y != b.y) return FALSE;
  }
  return TRUE;
}

// Runs the base comparison first, then appends the pad under each reference foot. pads, sides and
// stdNets run in parallel, so the three Add calls at the end must stay together.
void CFunction_ReferTest::DoCompareNet_Pads(ITestLayer* pTestLayer, CSearchPadByPos& padIndex, CPtrArray& pads,
                                            CByteArray& sides, CStdNetArray& stdNets, BYTE nSide) {
  CFunction_CompareNet::DoCompareNet_Pads(pTestLayer, padIndex, pads, sides, stdNets, nSide);
  if (pTestLayer == nullptr) return;
  // nSide 0 stands for the top and any other value for the bottom, so the opposite layer of side 0
  // is the bottom one.
  IIctPhysicLayer* pOpposite = nSide ? m_pTopLayer : m_pBotLayer;
  std::unique_ptr<CSearchPadByPos> pOtherIndex;
  BOOL bOtherTried = FALSE;
  for (int i = 0; i < pTestLayer->GetTestPartCount(); ++i) {
    ITestPart* pPart = pTestLayer->GetTestPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    for (int k = 0; k < pPart->GetFootCount(); ++k) {
      ITestFoot* pFoot = pPart->GetFoot(k);
      if (pFoot == nullptr) continue;
      POINT pt = {0, 0};
      pFoot->GetCenter(&pt);
      const BOOL bOther = pFoot->IsOtherSide();
      // The index of the opposite side is built when the first foot needs it. The flag is set
      // before the attempt, so a failed build is not repeated for every further foot; pOtherIndex
      // stays null and those feet are reported as having no pad.
      if (bOther && !bOtherTried) {
        bOtherTried = TRUE;
        pOtherIndex = std::make_unique<CSearchPadByPos>(m_pCreateObj, 0);
        if (pOpposite == nullptr || !pOtherIndex->Create(pOpposite, kCell, kCell)) pOtherIndex.reset();
      }
      CSearchPadByPos* pIndex = bOther ? pOtherIndex.get() : &padIndex;
      IPad* pPad = pIndex != nullptr ? pIndex->SearchPad(pt) : nullptr;
      if (pPad == nullptr) {
        CString sName;
        pPart->GetName(&sName);
        CString sLine;
        sLine.Format(m_sIgnoredPinMsg, static_cast<const char*>(sName), pFoot->GetFootNo());
        m_pOutputWnd->OutputText(sLine, pTestLayer, pFoot);
        continue;
      }
      // If two feet hit the same pad, it is listed twice and its item data keeps the net of the
      // later foot, while stdNets holds the net of both.
      pPad->SetItemData(pFoot->GetNet());
      pads.Add(pPad);
      // A foot on the other side swaps the side value: 0 becomes 1, and 1 becomes 0.
      sides.Add(bOther ? static_cast<BYTE>(nSide ? 0 : 1) : nSide);
      stdNets.Add(pFoot->GetNet());
    }
  }
}
