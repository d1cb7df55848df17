// The probe spacing checker: probe-probe and probe-component tests at a position of one side,
// repeated through the board's step units.
#include <common/QvRef.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <common/Saturate.h>
#include <nailsmith/ProbeSpacingChecker.h>
#include <boardkeep/IPartClassTable.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "spacing/ProbeIndex.h"
#include "spacing/RectGrid.h"

namespace {

constexpr int kMechanicalClass = 21;
constexpr int kPressBarType = 3;

// Runs test(position, mirrored) at pos and at pos mapped back through every live unit: the
// position "at" which a probe stands, as the base objects see it.
template <class Test>
BOOL AtPosition(ILayerList* pLayers, const POINT& pos, Test test) {
  // The untransformed position comes first and is the one call with bBase true. The callers' tests
  // use that flag to tell where a probe really stands from where a unit maps it.
  if (!test(pos, false, true)) return FALSE;
  // Without a layer list there are no units to map through, so pos itself is the whole test.
  const int nUnits = pLayers != nullptr ? pLayers->GetUnitCount(TRUE) : 0;
  for (int i = 0; i < nUnits; ++i) {
    IUnit* pUnit = pLayers->GetUnit(i);
    if (pUnit == nullptr || pUnit->IsDeleted()) continue;
    // Each unit maps a fresh copy, because InverseTransformPoint changes its argument and the next
    // unit must start from pos again.
    POINT pt = pos;
    pUnit->InverseTransformPoint(&pt);
    // The first FALSE ends the walk. A test that wants to gather all its findings must therefore
    // return TRUE on a hit and keep the result elsewhere, as the component tests do under
    // m_bCollectAll.
    if (!test(pt, pUnit->IsMirrored() != FALSE, false)) return FALSE;
  }
  return TRUE;
}

// AtPosition for pos, then for an in-unit probe for every live unit's copy of it, with the
// copy on the opposite side in a mirrored unit.
template <class Test>
BOOL Repeated(ILayerList* pLayers, const POINT& pos, BOOL bInUnit, Test test) {
  // No flip is applied here: the probe itself stands on the side the caller named.
  auto base = [&](const POINT& pt, bool bMirrored, bool bBase) { return test(pt, bMirrored, bBase); };
  if (!AtPosition(pLayers, pos, base)) return FALSE;
  if (!bInUnit || pLayers == nullptr) return TRUE;
  // With n live units and no failure, an in-unit probe costs (n + 1) squared tests: n + 1 for pos
  // and n + 1 for each copy. Three units make 16.
  for (int i = 0; i < pLayers->GetUnitCount(TRUE); ++i) {
    IUnit* pUnit = pLayers->GetUnit(i);
    if (pUnit == nullptr || pUnit->IsDeleted()) continue;
    POINT copy = pos;
    pUnit->TransformPoint(&copy);
    const bool bFlip = pUnit->IsMirrored() != FALSE;
    // Two mirrorings cancel. A copy made by a mirrored unit is on the opposite side, and mapping
    // it back through a mirrored unit gives true != true, so the original side is tested again.
    // bBase passes unchanged, so the copy's own position counts as a base position.
    auto flipped = [&](const POINT& pt, bool bMirrored, bool bBase) { return test(pt, bMirrored != bFlip, bBase); };
    if (!AtPosition(pLayers, copy, flipped)) return FALSE;
  }
  return TRUE;
}

// One live pad with a hole is enough. The hole's position and size are fetched because GetHole
// wants them, and are then dropped.
bool HasDrilledPin(IPart* pPart) {
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    auto* pPad = static_cast<IPad*>(pPart->GetPin(i, nullptr));
    if (pPad == nullptr || pPad->IsDeleted()) continue;
    POINT pt;
    int cx = 0;
    int cy = 0;
    if (pPad->GetHole(&pt, &cx, &cy)) return true;
  }
  return false;
}

// Grows rc in place to the box around both. An all-zero rectangle is not treated as empty: it
// would stretch the box to the origin.
void Unite(RECT& rc, const RECT& other) {
  rc = {std::min(rc.left, other.left), std::min(rc.top, other.top), std::max(rc.right, other.right),
        std::max(rc.bottom, other.bottom)};
}

// Everything of the component that a test can meet: body, outline and pin pads.
RECT ReachRectOf(IPart* pPart) {
  RECT rc;
  pPart->GetRect(&rc, nullptr);
  if (ISurface* pOutline = pPart->UpdateOutline()) {
    RECT rcOutline;
    Unite(rc, *pOutline->GetRect(&rcOutline, nullptr));
  }
  // Pads may stick out beyond the body. If they were left out, the grid could pass over a
  // component whose pad is too near while its body is far away, and TestPins would not be asked.
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    IFeature* pPad = pPart->GetPin(i, nullptr);
    if (pPad == nullptr || pPad->IsDeleted()) continue;
    RECT rcPad;
    Unite(rc, *pPad->GetRect(&rcPad, pPart->GetPinLayer(i)));
  }
  return rc;
}

// Left and top edges are inside, right and bottom ones outside: a box from 0 to 100 grown by 10
// holds x from -10 to 109. The 64-bit nGrow keeps the sums from overflowing at the ends of the
// coordinate range.
bool InGrownRect(const RECT& rc, const POINT& pt, int64_t nGrow) {
  return pt.x >= rc.left - nGrow && pt.x < rc.right + nGrow && pt.y >= rc.top - nGrow && pt.y < rc.bottom + nGrow;
}

// Gives pt relative to the pad centre, as IsClearOfPad is called with it. The difference is taken
// in 64 bits, since two far-apart coordinates can differ by more than a LONG holds.
POINT Offset(const POINT& pt, const POINT& centre) {
  return {SatLong(int64_t{pt.x} - centre.x), SatLong(int64_t{pt.y} - centre.y)};
}

}  // namespace

// The skip flags are set before the body runs because CollectParts reads them. The part table is
// gathered once here, and the grids and Query's answers refer to parts by their index in it, so
// m_aParts must keep its order afterwards.
CProbeSpacingChecker::CProbeSpacingChecker(IGraphicData* pGraphicData, ICreateGraphicObj* pFactory,
                                           BOOL bSkipOnePinTestPoints, BOOL bSkipMechanical, int nAssistPadClearance,
                                           BOOL bSkipDrilledParts)
    : m_pGraphicData(pGraphicData),
      m_bSkipOnePinTestPoints(bSkipOnePinTestPoints),
      m_bSkipMechanical(bSkipMechanical),
      m_bSkipDrilledParts(bSkipDrilledParts),
      m_nAssistPadClearance(nAssistPadClearance) {
  auto* pIct = dynamic_cast<IIctGraphicData*>(pGraphicData);
  if (pGraphicData != nullptr) m_pLayerList = pGraphicData->GetLayerList();
  if (pIct != nullptr) {
    m_pProbeDB = pIct->GetProbeDB();
    m_pPartManager = pIct->GetPartManager();
  }
  if (m_pProbeDB != nullptr) m_nHeightThreshold = m_pProbeDB->GetHeightThreshold();
  // The checker starts with an index of its own that reads the lists at each check. A caller with
  // many checks to make hands in a filing one through UseProbeIndex.
  m_pOwnProbeIndex = std::make_unique<CProbeIndex>(m_pProbeDB, false);
  m_pProbeIndex = m_pOwnProbeIndex.get();
  if (m_pLayerList != nullptr) {
    const int nTop = m_pLayerList->FindLayerByType(LAYER_TYPE_TOP);
    const int nBot = m_pLayerList->FindLayerByType(LAYER_TYPE_BOTTOM);
    // A side stays null when the board lacks that layer or the layer is of another class; the
    // checks below handle a null side themselves.
    if (nTop >= 0) m_pTopLayer = dynamic_cast<IIctPhysicLayer*>(m_pLayerList->GetLayer(nTop));
    if (nBot >= 0) m_pBotLayer = dynamic_cast<IIctPhysicLayer*>(m_pLayerList->GetLayer(nBot));
  }
  if (m_pTopLayer != nullptr) m_pTopProbes = m_pTopLayer->GetProbeList();
  if (m_pBotLayer != nullptr) m_pBotProbes = m_pBotLayer->GetProbeList();
  if (pFactory != nullptr) m_pDraw.Reset(pFactory->CreateDraw());
  if (m_pPartManager != nullptr) CollectParts(m_pPartManager);
  CString sList;
  // The press-bar part list is kept in the board's comment text. An empty comment leaves no
  // entries, and PressBarPass then passes.
  if (pIct != nullptr && !pIct->GetComment(&sList)->IsEmpty())
    ParsePressBarPartList(sList, m_aPressBarEntries, m_pPartManager);
}

CProbeSpacingChecker::~CProbeSpacingChecker() = default;

void CProbeSpacingChecker::CollectParts(IPartManager* pParts) {
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    // A test-point component with two or more pins stays in the table even when the option is set.
    if (m_bSkipOnePinTestPoints && pPart->GetPartClass() == PART_CLASS_TEST_POINT && pPart->GetPinCount() == 1)
      continue;
    if (m_bSkipMechanical && pPart->GetPartClass() == kMechanicalClass) continue;
    // This walks the pins, so it comes after the two class tests, which can drop a part without
    // that.
    if (m_bSkipDrilledParts && HasDrilledPin(pPart)) continue;
    m_aParts.Add(pPart);
  }
}

// Null goes back to the checker's own index. The pointer is just borrowed: the caller must keep
// the index alive until it is replaced here or the checker is done.
void CProbeSpacingChecker::UseProbeIndex(CProbeIndex* pIndex) {
  m_pProbeIndex = pIndex != nullptr ? pIndex : m_pOwnProbeIndex.get();
}

IIctPhysicLayer* CProbeSpacingChecker::Side(BOOL bTop) const {
  return bTop ? m_pTopLayer : m_pBotLayer;
}

IProbeList* CProbeSpacingChecker::Probes(BOOL bTop) const {
  return bTop ? m_pTopProbes : m_pBotProbes;
}

// Probes are tested first, and components are looked at once the probes pass. m_bProbeFailed is
// written on failure alone, so it has a meaning only after FALSE. After a probe failure the hit
// names and part flags are still those of an earlier component check.
BOOL CProbeSpacingChecker::CheckPosition(int nKind, int nType, const POINT* pPos, BOOL bInUnit, BOOL bTop,
                                         BOOL bCollectAll) {
  if (!CheckProbes(nKind, nType, pPos, bInUnit, bTop)) {
    m_bProbeFailed = TRUE;
    return FALSE;
  }
  if (!CheckComponents(nKind, nType, pPos, bInUnit, bTop, bCollectAll)) {
    m_bProbeFailed = FALSE;
    return FALSE;
  }
  return TRUE;
}

BOOL CProbeSpacingChecker::CheckProbes(int nKind, int nType, const POINT* pPos, BOOL bInUnit, BOOL bTop) {
  // A mirrored unit shows the other side's probes here; a board with one side shows its own.
  auto test = [&](const POINT& pt, bool bMirrored, bool bBase) {
    BOOL bSide = bMirrored ? !bTop : bTop;
    // On a board with just a top side, a mirrored unit asks for the bottom, finds none and falls
    // back to the top.
    if (Side(bSide) == nullptr) bSide = !bSide;
    IProbeList* pList = Probes(bSide);
    // With no probe list on either side the position is refused, unlike a missing component layer,
    // which passes.
    if (pList == nullptr) return FALSE;
    // bBase becomes bWithFixture: fixture probes are met where the probe or its unit copy stands,
    // while positions mapped back through a unit meet the test-point probes alone.
    return m_pProbeIndex->CheckSpacing(pList, nKind, nType, pt, bBase ? TRUE : FALSE);
  };
  return Repeated(m_pLayerList, *pPos, bInUnit, test);
}

BOOL CProbeSpacingChecker::CheckComponents(int nKind, int nType, const POINT* pPos, BOOL bInUnit, BOOL bTop,
                                           BOOL bCollectAll) {
  // Results are cleared before the early returns, so an unknown type yields FALSE with no names
  // and no flags.
  m_aHitNames.RemoveAll();
  m_bCollectAll = bCollectAll;
  m_bHitSmdPart = FALSE;
  m_bHitDrilledPart = FALSE;
  PROBE_TYPE_ENTRY type;
  if (m_pProbeDB == nullptr || !m_pProbeDB->GetProbeType(nKind, nType, &type)) return FALSE;
  // Two zero spacings switch off the whole component check, pad clearance and press bar included.
  if (type.nComponentSpacingLow == 0 && type.nComponentSpacingHigh == 0) return TRUE;
  COMPONENT_RULE rule;
  rule.nLowSpacing = type.nComponentSpacingLow;
  rule.nHighSpacing = type.nComponentSpacingHigh;
  // Measured from the probe's centre, hence the half size: a size of 1000 with a clearance of 650
  // keeps the centre 1150 from the pad. For other kinds it is 0, which makes TestPart skip the
  // pads.
  rule.nPadClearance = nKind == PROBE_KIND_ASSIST ? SatAdd(type.nSize / 2, m_nAssistPadClearance) : 0;
  rule.nBarWidth = type.nSize;
  rule.bPressBar = type.nAssistTestType == kPressBarType;
  auto test = [&](const POINT& pt, bool bMirrored, bool) {
    return CheckComponentsAt(rule, pt, bMirrored ? !bTop : bTop);
  };
  if (!Repeated(m_pLayerList, *pPos, bInUnit, test)) return FALSE;
  // When collecting, hits do not stop the walk, so the gathered names decide the result.
  return m_aHitNames.IsEmpty() ? TRUE : FALSE;
}

// pos may already have been mapped back through one unit by Repeated. It is mapped again here, so
// a position can pass through two units before it reaches the components.
BOOL CProbeSpacingChecker::CheckComponentsAt(const COMPONENT_RULE& rule, const POINT& pos, BOOL bTop) {
  IIctPhysicLayer* pLayer = Side(bTop);
  if (pLayer == nullptr) return TRUE;
  auto test = [&](const POINT& pt, bool bMirrored, bool) {
    IIctPhysicLayer* pSide = bMirrored && Side(!bTop) != nullptr ? Side(!bTop) : pLayer;
    return CheckComponentsOnLayer(rule, pSide, pt);
  };
  return AtPosition(m_pLayerList, pos, test);
}

// Builds a layer's grid on its first use and returns the same one afterwards, without reading the
// parts again. An item's order is its index in m_aParts, which leads from a query's answer back to
// the part.
CRectGrid& CProbeSpacingChecker::IndexFor(IIctPhysicLayer* pLayer) {
  std::unique_ptr<CRectGrid>& pIndex = m_indexes[pLayer];
  if (pIndex != nullptr) return *pIndex;
  std::vector<CRectGrid::ITEM> items;
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    auto* pPart = static_cast<IPart*>(m_aParts[i]);
    if (pPart->IsOnLayer(pLayer)) items.push_back({static_cast<int>(i), ReachRectOf(pPart)});
  }
  pIndex = std::make_unique<CRectGrid>(std::move(items));
  return *pIndex;
}

BOOL CProbeSpacingChecker::CheckComponentsOnLayer(const COMPONENT_RULE& rule, IIctPhysicLayer* pLayer,
                                                  const POINT& pos) {
  // The widest distance a rule can ask for, plus one below, so the grid offers every part that
  // TestPart could refuse. Being offered decides nothing yet.
  const int64_t nMargin =
      std::max({int64_t{rule.nLowSpacing}, int64_t{rule.nHighSpacing}, int64_t{rule.nPadClearance}});
  std::vector<int> orders;
  IndexFor(pLayer).Query(pos, nMargin + 1, orders);
  // The orders ascend, so names are collected in table order, and without collecting it is the
  // first part in the table that gets named.
  for (int nOrder : orders) {
    if (!TestPart(rule, static_cast<IPart*>(m_aParts[nOrder]), pos)) return FALSE;
  }
  return rule.bPressBar ? PressBarPass(rule, pLayer, pos) : TRUE;
}

// Reached in collecting mode alone: otherwise a hit returns before its part is sorted into drilled
// or SMD.
void CProbeSpacingChecker::MarkHit(IPart* pPart) {
  if (HasDrilledPin(pPart)) {
    m_bHitDrilledPart = TRUE;
  } else {
    m_bHitSmdPart = TRUE;
  }
}

BOOL CProbeSpacingChecker::TestPart(const COMPONENT_RULE& rule, IPart* pPart, const POINT& pos) {
  // A height equal to the threshold still takes the low spacing. A negative spacing counts as
  // zero.
  const int nSpacing = std::max(0, pPart->GetHeight() > m_nHeightThreshold ? rule.nHighSpacing : rule.nLowSpacing);
  POINT pt = pos;
  bool bHit = false;
  if (ISurface* pOutline = pPart->UpdateOutline()) {
    // A stroke reaches half its width beyond the edge, so twice the spacing makes PtInSurface hit
    // within the spacing: 90000 needs a width of 180000. The outline is the part's own, so the
    // width must go back to 0 before any return.
    pOutline->SetLineWidth(SatLong(int64_t{nSpacing} * 2));
    bHit = m_pDraw && m_pDraw->PtInSurface(&pt, pOutline) != -1;
    pOutline->SetLineWidth(0);
  } else {
    RECT rc;
    bHit = InGrownRect(*pPart->GetRect(&rc, nullptr), pos, nSpacing);
  }
  CString sName;
  if (bHit) {
    m_aHitNames.Add(*pPart->GetName(&sName));
    // A body hit names the whole part, so its pins are then left untested.
    if (!m_bCollectAll) return FALSE;
  } else if (rule.nPadClearance > 0 && !TestPins(rule, pPart, pos, bHit)) {
    return FALSE;
  }
  // bHit may also have been set by TestPins.
  if (bHit) MarkHit(pPart);
  return TRUE;
}

BOOL CProbeSpacingChecker::TestPins(const COMPONENT_RULE& rule, IPart* pPart, const POINT& pos, bool& bHit) {
  CString sName;
  pPart->GetName(&sName);
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    int nValue = 0;
    auto* pPad = static_cast<IPad*>(pPart->GetPin(i, &nValue));
    IPhysicLayer* pPinLayer = pPart->GetPinLayer(i);
    // The pin's layer supplies the D-code table that describes the pad's shape, so a pin without a
    // layer cannot be measured.
    if (pPad == nullptr || pPad->IsDeleted() || pPinLayer == nullptr) continue;
    POINT ptCentre;
    pPad->GetCenter(&ptCentre);
    if (IsClearOfPad(Offset(pos, ptCentre), pPinLayer->GetDCodeManager(), pPad->GetDCode(), rule.nPadClearance)) {
      continue;
    }
    CString sPin;
    // Pins are named as part and pin value, such as U1.3, and when collecting each pin too close
    // adds its own name.
    sPin.Format("%s.%d", static_cast<const char*>(sName), nValue);
    m_aHitNames.Add(sPin);
    if (!m_bCollectAll) return FALSE;
    bHit = true;
  }
  return TRUE;
}

// Each entry names a part, or a pair of parts (A in the low 16 bits, B + 1 in the high 16).
BOOL CProbeSpacingChecker::PressBarPass(const COMPONENT_RULE& rule, IIctPhysicLayer* pLayer, const POINT& pos) {
  for (INT_PTR i = 0; i < m_aPressBarEntries.GetSize(); ++i) {
    // Unsigned, so that the shift brings in no sign bits. Parts 1 and 2 as a pair are stored as 3
    // * 65536 + 1 = 196609, which gives a high half of 3 and the indexes 1 and 2. A high half of 0
    // marks a single part.
    const auto nEntry = static_cast<unsigned>(m_aPressBarEntries[i]);
    const int nHigh = static_cast<int>(nEntry >> 16);
    const int nParts[2] = {nHigh == 0 ? static_cast<int>(nEntry) : static_cast<int>(nEntry & 0xFFFFu), nHigh - 1};
    for (int n = 0; n < (nHigh == 0 ? 1 : 2); ++n) {
      IPart* pPart =
          nParts[n] >= 0 && nParts[n] < m_pPartManager->GetPartCount() ? m_pPartManager->GetPart(nParts[n]) : nullptr;
      // Listed parts on the tested layer are passed over, so this test concerns those that are not
      // on it. Indexes beyond the part table were turned into null above.
      if (pPart == nullptr || pPart->IsDeleted() || pPart->IsOnLayer(pLayer)) continue;
      if (!TestPressBarPart(rule, pPart, pos)) return FALSE;
    }
  }
  return TRUE;
}

BOOL CProbeSpacingChecker::TestPressBarPart(const COMPONENT_RULE& rule, IPart* pPart, const POINT& pos) {
  const CQvRef<ISurface> body(pPart->CreateRectOutline());
  if (!body) return TRUE;
  // The reach is half the bar width, so a type of size 1000 hits up to 500 outside the rectangle.
  // This outline was created for the test, so its width need not be put back as in TestPart.
  body->SetLineWidth(std::max(0, rule.nBarWidth));
  POINT pt = pos;
  const bool bHit = m_pDraw && m_pDraw->PtInSurface(&pt, body.Get()) != -1;
  if (!bHit) return TRUE;
  CString sName;
  m_aHitNames.Add(*pPart->GetName(&sName));
  if (!m_bCollectAll) return FALSE;
  MarkHit(pPart);
  return TRUE;
}
