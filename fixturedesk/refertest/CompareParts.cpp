// The component and pin comparison of the reference test: the test parts of the reference job
// matched with the board's components by name (one-foot test-point parts by position), then
// compared in side, pin count, pin positions and numbers and value.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <common/Saturate.h>
#include <corekit/ICorekit.h>
#include <corekit/IMath.h>
#include <strakel/HtmlFile.h>

#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "refertest/Function_ReferTest.h"
#include "res/FixturedeskResource.h"
#include "refertest/CompareShared.h"

namespace {

// Pairs the reference job's test parts with the board's components and writes one section per kind
// of difference. CompareParts first matches the parts of both test layers and records the pairs in
// m_refMatches, then ComparePartPair sorts the differences of a pair into PART_LISTS, and
// OutputPartSections writes them to the output and, where one is open, to a table. Matching has to
// be finished before output, because the sections look up the board component through MatchedPart.
// The item data of the board parts serves as the matched flag during a run.
constexpr int kNearPin = 100;
const char kTestPointPrefix[] = "VX_TP";

CString NameOf(ITestPart* pPart) {
  CString s;
  pPart->GetName(&s);
  return s;
}

CString NameOf(IPart* pPart) {
  CString s;
  pPart->GetName(&s);
  return s;
}

// A part whose values cannot be read yields an empty string, so it compares equal to a part with
// an empty value.
CString ValueOf(ITestPart* pPart) {
  CString values[5];
  return pPart->GetValues(values) ? values[0] : CString();
}

CString ValueOf(IPart* pPart) {
  CString values[PART_TEXT_COUNT];
  return pPart->GetValues(values) ? values[PART_TEXT_VALUE] : CString();
}

POINT RectCentre(const RECT& rc) {
  return {Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)};
}

POINT FootPosition(ITestFoot* pFoot) {
  POINT pt = {0, 0};
  pFoot->GetCenter(&pt);
  return pt;
}

// A name the test-point selection gives its one-pin parts: "VX_TP" and a whole number.
BOOL IsTestPointRefPart(ITestPart* pPart) {
  const CString sName = NameOf(pPart);
  // sizeof counts the terminating zero, so the prefix length is 6 - 1 = 5. "VX_TP12" leaves "12",
  // a whole number; "VX_TPA" leaves "A" and is matched by name like an ordinary part.
  const int nPrefix = static_cast<int>(sizeof(kTestPointPrefix)) - 1;
  if (pPart->GetFootCount() != 1 || sName.Left(nPrefix) != kTestPointPrefix) return FALSE;
  return ICorekit::IsIntText(sName.Mid(nPrefix)) ? TRUE : FALSE;
}

// The pin's aperture on its layer contains the point.
BOOL PinCovers(IPart* pPart, int nPin, const POINT& pt) {
  auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(nPin, nullptr));
  IPhysicLayer* pLayer = pPart->GetPinLayer(nPin);
  IDCodeManager* pTable = pLayer != nullptr ? pLayer->GetDCodeManager() : nullptr;
  if (pPad == nullptr || pTable == nullptr) return FALSE;
  POINT ptCentre = {0, 0};
  pPad->GetCenter(&ptCentre);
  // HitTest takes the point relative to the pad centre: point (150,80) and centre (100,100) give
  // (50,-20). A result of -1 means the aperture does not contain it.
  const POINT d = {SatSub(pt.x, ptCentre.x), SatSub(pt.y, ptCentre.y)};
  return pTable->HitTest(&d, pPad->GetDCode()) != -1;
}

// Less than nReach from the pin centre in x, in y and in distance.
BOOL PinNear(IPad* pPad, const POINT& pt, long long nReach) {
  POINT ptCentre = {0, 0};
  pPad->GetCenter(&ptCentre);
  // The difference is taken in 64 bits because two far apart 32-bit coordinates could overflow.
  const long long dx = std::llabs(static_cast<long long>(pt.x) - ptCentre.x);
  const long long dy = std::llabs(static_cast<long long>(pt.y) - ptCentre.y);
  // The limits are strict, so a distance equal to nReach fails. With a reach of 100, offsets of 80
  // and 80 pass both axis tests but fail on the distance of about 113.
  return dx < nReach && dy < nReach && IMath::CalDisp(&pt, &ptCentre) < nReach;
}

// The board components a reference test part can match, so that matching stays one lookup per
// part: the first component of its name, or the one-pin test-point parts in list order.
class CCandidates {
public:
  // Prepares both lookups in one pass over the board parts. The pointers are borrowed, so the
  // parts must outlive this object.
  explicit CCandidates(const CPtrArray& parts) {
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
      auto* pPart = static_cast<IPart*>(parts[i]);
      // emplace leaves an existing entry alone, so of several components with the same name the
      // first in the list wins, as it would in a linear search.
      m_byName.emplace(NameOf(pPart).GetString(), pPart);
      if (pPart->IsTestPointPart() && pPart->GetPinCount() == 1) m_testPoints.Add(pPart);
    }
  }
  // Returns a reference to a member list. The named list holds no or one entry and is refilled by
  // the next call, so the result must be used before For is called again.
  CPtrArray& For(ITestPart* pTestPart) {
    if (IsTestPointRefPart(pTestPart)) return m_testPoints;
    m_named.RemoveAll();
    const auto found = m_byName.find(NameOf(pTestPart).GetString());
    if (found != m_byName.end()) m_named.Add(found->second);
    return m_named;
  }

private:
  std::unordered_map<std::string, IPart*> m_byName;
  CPtrArray m_testPoints;
  CPtrArray m_named;
};

}  // namespace

// The three arrays are read by a common index, so rows must be added through here to keep them the
// same length. The number is used by the pin number list.
void CFunction_ReferTest::PART_ROWS::Add(void* pPart, void* pLayer, int nNumber) {
  parts.Add(pPart);
  layers.Add(pLayer);
  numbers.Add(nNumber);
}

void CFunction_ReferTest::PIN_ROWS::Add(void* pLayer, void* pPart, void* pFoot, int nOffset) {
  layers.Add(pLayer);
  parts.Add(pPart);
  feet.Add(pFoot);
  offsets.Add(nOffset);
}

// Cuts all four arrays to the same length. ComparePartPair uses this to drop the rows of a part
// whose pins turn out not to be comparable one by one.
void CFunction_ReferTest::PIN_ROWS::SetSize(INT_PTR n) {
  layers.SetSize(n);
  parts.SetSize(n);
  feet.SetSize(n);
  offsets.SetSize(n);
}

// A test-point reference part is matched by the place of its single foot, other parts by their
// exact name. The side decides just for test points; a named part on the wrong side is still
// returned, and ComparePartPair then lists it as different in position.
IPart* CFunction_ReferTest::FindBoardPart(ITestPart* pTestPart, CPtrArray& parts, BOOL bTop) {
  if (IsTestPointRefPart(pTestPart)) {
    const POINT pt = FootPosition(pTestPart->GetFoot(0));
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
      auto* pPart = static_cast<IPart*>(parts[i]);
      if (!pPart->IsTestPointPart() || pPart->GetPinCount() != 1) continue;
      // Equal values mean the wrong side: a part on the bottom while bTop is set, or one on the
      // top while it is not.
      if ((pPart->IsOnBottom() != FALSE) == (bTop != FALSE)) continue;
      if (pPart->GetPin(0, nullptr) != nullptr && PinCovers(pPart, 0, pt)) return pPart;
    }
    return nullptr;
  }
  const CString sName = NameOf(pTestPart);
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
    auto* pPart = static_cast<IPart*>(parts[i]);
    if (NameOf(pPart) == sName) return pPart;
  }
  return nullptr;
}

// Looks for a pin on the given side in three passes over all pins: closer than kNearPin, then
// aperture over the point, then closer than nTolerance. A close pin therefore wins over an earlier
// pin that merely covers the point. Within a pass the first pin found is taken, not the nearest. A
// tolerance of 100 or less adds nothing in the last pass. The result is the pin index, or -1.
int CFunction_ReferTest::FindPinAt(IPart* pPart, const POINT* pPoint, BOOL bTop, int nTolerance) {
  for (int nPass = 0; nPass < 3; ++nPass) {
    for (int i = 0; i < pPart->GetPinCount(); ++i) {
      auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(i, nullptr));
      IPhysicLayer* pLayer = pPart->GetPinLayer(i);
      if (pPad == nullptr || pPad->IsDeleted() || pLayer == nullptr) continue;
      if ((pLayer->GetLayerType() == LAYER_TYPE_TOP) != (bTop != FALSE)) continue;
      const BOOL bFound = nPass == 0   ? PinNear(pPad, *pPoint, kNearPin)
                          : nPass == 1 ? PinCovers(pPart, i, *pPoint)
                                       : PinNear(pPad, *pPoint, nTolerance);
      if (bFound) return i;
    }
  }
  return -1;
}

void CFunction_ReferTest::CompareParts(IFunctionModuleInfo* pInfo) {
  WriteStageHeading(FixturedeskString(IDS_PART_COMPARE));
  PART_LISTS lists;
  CPtrArray parts;
  auto* pIct = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IPartManager* pManager = pIct != nullptr ? pIct->GetPartManager() : nullptr;
  for (int i = 0; pManager != nullptr && i < pManager->GetPartCount(); ++i) {
    IPart* pPart = pManager->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    // 0 marks a component as not matched yet. It has to be cleared for all parts before matching,
    // or marks from an earlier run would hide components from the board-only list.
    pPart->SetItemData(0);
    parts.Add(pPart);
  }
  // The map holds raw pointers from the previous run, so it is emptied before new pairs go in.
  m_refMatches.clear();
  CCandidates candidates(parts);
  std::vector<PART_PAIR> pairs;
  // The top layer comes first, which also fixes the order of the rows in the later sections. A
  // missing layer is skipped.
  for (ITestLayer* pLayer : {m_pTopTestLayer, m_pBotTestLayer}) {
    for (int i = 0; pLayer != nullptr && i < pLayer->GetTestPartCount(); ++i) {
      ITestPart* pTestPart = pLayer->GetTestPart(i);
      if (pTestPart == nullptr || pTestPart->IsDeleted()) continue;
      IPart* pPart = FindBoardPart(pTestPart, candidates.For(pTestPart), pLayer == m_pTopTestLayer);
      if (pPart == nullptr) {
        lists.refOnly.Add(pTestPart, pLayer);
        continue;
      }
      // The mark does not take the component out of the search, so two reference parts can be
      // paired with the same component.
      pPart->SetItemData(1);
      m_refMatches[pTestPart] = pPart;
      pairs.push_back({pTestPart, pPart, pLayer});
    }
  }
  CPtrArray boardOnly;
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
    auto* pPart = static_cast<IPart*>(parts[i]);
    // Components without pins and test-point parts are not reported as missing from the reference.
    // The pin test also means that OutputPartList can ask for the layer of pin 0.
    if (pPart->GetItemData() == 0 && pPart->GetPinCount() > 0 && !pPart->IsTestPointPart()) boardOnly.Add(pPart);
  }
  for (const PART_PAIR& pair : pairs) ComparePartPair(pair, lists);
  OutputPartSections(pInfo, lists, boardOnly);
}

// Files the differences of one pair. The value check stands apart and comes first, so it is made
// even if the pin counts or sides differ and the method returns early.
void CFunction_ReferTest::ComparePartPair(const PART_PAIR& pair, PART_LISTS& lists) {
  if (m_bCompareBom && ValueOf(pair.pPart) != ValueOf(pair.pTestPart)) lists.bom.Add(pair.pTestPart, pair.pLayer);
  // With 8 feet against 10 pins the pins cannot be paired, so the comparison ends here. The part
  // goes to the pin count list, or to the position list when the foot comparison is off.
  if (pair.pTestPart->GetFootCount() != pair.pPart->GetPinCount()) {
    (m_bCompareFoot ? lists.pinCount : lists.position).Add(pair.pTestPart, pair.pLayer);
    return;
  }
  const BOOL bRefBottom = pair.pLayer != m_pTopTestLayer;
  // A part on the other side is different from the start, and the loop over the feet does not run
  // for it.
  BOOL bDifferent = (pair.pPart->IsOnBottom() != FALSE) != bRefBottom;
  BOOL bPinNoDiff = FALSE;
  int nPinNo = 0;
  // Marks where this part's pin rows begin, so they can be taken back if the part ends up listed
  // as a whole.
  const INT_PTR nRowsBefore = lists.pinPos.feet.GetSize();
  IDCodeManager* pTable = pair.pLayer->GetDCodeManager();
  for (int k = 0; !bDifferent && k < pair.pTestPart->GetFootCount(); ++k) {
    ITestFoot* pFoot = pair.pTestPart->GetFoot(k);
    RECT rc;
    const POINT pt = RectCentre(*pFoot->GetRectByDCode(&rc, pTable));
    // Turns "other side" into a board side: a foot on the other side of a bottom part is on the
    // top, and so is a foot on the own side of a top part.
    const BOOL bFootTop = (pFoot->IsOtherSide() != FALSE) == bRefBottom;
    const int nPin = FindPinAt(pair.pPart, &pt, bFootTop, m_nNailTor);
    // One foot without a pin is enough to make the whole part different in position, so the
    // remaining feet are not looked at.
    if (nPin < 0) {
      bDifferent = TRUE;
      break;
    }
    int nValue = 0;
    auto* pPad = static_cast<IPad*>(pair.pPart->GetPin(nPin, &nValue));
    // The later mismatch overwrites the earlier one. If feet 1 and 2 sit on pins 2 and 1, nPinNo
    // ends as 1, and the part still gets a single row.
    if (nValue != pFoot->GetFootNo()) {
      bPinNoDiff = TRUE;
      nPinNo = nValue;
    }
    POINT ptPin = {0, 0};
    pPad->GetCenter(&ptPin);
    const POINT ptFoot = FootPosition(pFoot);
    const LONG nDist = IMath::CalDisp(&ptFoot, &ptPin);
    // A pin can be found and still be too far off, because the first pass of FindPinAt accepts
    // anything under 100. With a tolerance of 50, a pin at a distance of 80 is found and gets a
    // row here.
    if (nDist > m_nNailTor) lists.pinPos.Add(pair.pLayer, pair.pTestPart, pFoot, nDist);
  }
  const BOOL bPinRows = lists.pinPos.feet.GetSize() > nRowsBefore;
  // Without the foot comparison the details are dropped: pin rows are taken back, pin number
  // differences are not listed, and any deviation becomes one row in the position list.
  if (!m_bCompareFoot) {
    lists.pinPos.SetSize(nRowsBefore);
    if (bDifferent || bPinRows) lists.position.Add(pair.pTestPart, pair.pLayer);
    return;
  }
  // Rows added before the failing foot are removed, so the part appears in the position list alone
  // and not with an incomplete set of pins.
  if (bDifferent) {
    lists.pinPos.SetSize(nRowsBefore);
    lists.position.Add(pair.pTestPart, pair.pLayer);
    return;
  }
  // The lists do not exclude each other: a part with swapped numbers and displaced pins is listed
  // under both.
  if (bPinNoDiff) lists.pinNo.Add(pair.pTestPart, pair.pLayer, nPinNo);
  if (bPinRows) {
    // Counts parts, not pins, since one part may have added several rows to pinPos.
    ++lists.nPinPosParts;
    lists.position.Add(pair.pTestPart, pair.pLayer);
  }
}

// Writes the sections in a fixed order; a list without rows is skipped by the part, count,
// position and value sections. The same title text serves for both one-sided lists, filled with
// the test job's name for the first and the view's for the second.
void CFunction_ReferTest::OutputPartSections(IFunctionModuleInfo* pInfo, PART_LISTS& lists, CPtrArray& boardOnly) {
  const CString sView = ViewTitle(pInfo);
  CString sTitle;
  sTitle.Format(FixturedeskString(IDS_PARTS_EXIT_ONLY), static_cast<const char*>(m_sTestJob));
  OutputPartList(lists.refOnly.parts, &lists.refOnly.layers, nullptr, sTitle);
  sTitle.Format(FixturedeskString(IDS_PARTS_EXIT_ONLY), static_cast<const char*>(sView));
  OutputPartList(boardOnly, nullptr, nullptr, sTitle);
  OutputPinCountDiff(lists.pinCount.parts, lists.pinCount.layers, pInfo);
  OutputPartPosDiff(lists.position.parts, lists.position.layers, pInfo);
  OutputPartList(lists.pinNo.parts, &lists.pinNo.layers, &lists.pinNo.numbers, FixturedeskString(IDS_PIN_NO_DIFFERENT));
  OutputPinPosDiff(lists.pinPos.layers, lists.pinPos.parts, lists.pinPos.feet, lists.pinPos.offsets, CString(),
                   lists.nPinPosParts, TRUE);
  OutputBomDiff(lists.bom.parts, lists.bom.layers, pInfo);
  // The pin position rows need no test of their own, because a part that keeps such rows has been
  // added to the position list as well.
  const bool bSame = lists.refOnly.parts.IsEmpty() && boardOnly.IsEmpty() && lists.pinCount.parts.IsEmpty() &&
                     lists.position.parts.IsEmpty() && lists.pinNo.parts.IsEmpty();
  if (bSame) OutputLine("OK");
}

CString CFunction_ReferTest::SidePosition(BOOL bTop, const POINT& pt) {
  CString s;
  s.Format("%s(%s,%s)", bTop ? "TOP" : "BOTTOM", LengthText(pt.x).GetString(), LengthText(pt.y).GetString());
  return s;
}

// pLayers decides what the rows are: with it they are ITestPart pointers, without it IPart
// pointers. The rows are untyped, so a list passed with the wrong choice would be cast to the
// wrong type.
void CFunction_ReferTest::OutputPartList(CPtrArray& rows, CPtrArray* pLayers, CArray<int, int>* pNumbers,
                                         CString sTitle) {
  if (rows.IsEmpty()) return;
  const BOOL bTable = BeginSection(sTitle + Number(rows.GetSize()), {IDS_NUMBER, IDS_COMPONENT, IDS_XY}, TRUE);
  for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
    CString sName;
    POINT pt = {0, 0};
    ILayer* pLayer = nullptr;
    BOOL bTop = FALSE;
    if (pLayers != nullptr) {
      auto* pTestPart = static_cast<ITestPart*>(rows[i]);
      sName = NameOf(pTestPart);
      RECT rc;
      pt = RectCentre(*pTestPart->GetRect(&rc));
      pLayer = static_cast<ILayer*>(pLayers->GetAt(i));
      bTop = pLayer == m_pTopTestLayer;
    } else {
      auto* pPart = static_cast<IPart*>(rows[i]);
      sName = NameOf(pPart);
      pPart->GetCenter(&pt);
      pLayer = pPart->GetPinLayer(0);
      bTop = pLayer != nullptr && pLayer == m_pTopLayer;
    }
    // The pin number is appended to the name: R5 with number 3 becomes "R5(.3)", in the output as
    // well as in the table.
    if (pNumbers != nullptr && i < pNumbers->GetSize()) sName.AppendFormat("(.%d)", pNumbers->GetAt(i));
    OutputEntry(static_cast<int>(i + 1), sName, pLayer, static_cast<IFeature*>(rows[i]));
    if (bTable) WriteRow({Number(i + 1), sName, SidePosition(bTop, pt)});
  }
  EndSection(bTable);
}

// Gives the component recorded by the latest CompareParts, or null for a part that found no
// partner.
IPart* CFunction_ReferTest::MatchedPart(IFeature* pTestPart) const {
  const auto found = m_refMatches.find(pTestPart);
  return found != m_refMatches.end() ? static_cast<IPart*>(found->second) : nullptr;
}

void CFunction_ReferTest::OutputPinCountDiff(CPtrArray& rows, CPtrArray& layers, IFunctionModuleInfo* pInfo) {
  if (rows.IsEmpty()) return;
  const CString sCount = " " + FixturedeskString(IDS_PIN_COUNT);
  const BOOL bTable = BeginSectionCells(FixturedeskString(IDS_PART_PIN_DIFFERENT) + Number(rows.GetSize()),
                                        {FixturedeskString(IDS_NUMBER), FixturedeskString(IDS_COMPONENT),
                                         m_sTestJob + sCount, ViewTitle(pInfo) + sCount});
  for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
    auto* pTestPart = static_cast<ITestPart*>(rows[i]);
    IPart* pPart = MatchedPart(pTestPart);
    OutputEntry(static_cast<int>(i + 1), NameOf(pTestPart), static_cast<ILayer*>(layers[i]), pTestPart);
    if (bTable)
      WriteRow({Number(i + 1), NameOf(pTestPart), Number(pTestPart->GetFootCount()),
                Number(pPart != nullptr ? pPart->GetPinCount() : 0)});
  }
  EndSection(bTable);
}

void CFunction_ReferTest::OutputPartPosDiff(CPtrArray& rows, CPtrArray& layers, IFunctionModuleInfo* pInfo) {
  if (rows.IsEmpty()) return;
  const BOOL bTable = BeginSectionCells(FixturedeskString(IDS_PART_POS_DIFFERENT) + Number(rows.GetSize()),
                                        {FixturedeskString(IDS_NUMBER), FixturedeskString(IDS_COMPONENT),
                                         m_sTestJob + " XY", ViewTitle(pInfo) + " XY", FixturedeskString(IDS_OFFSET)});
  for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
    auto* pTestPart = static_cast<ITestPart*>(rows[i]);
    IPart* pPart = MatchedPart(pTestPart);
    RECT rc;
    const POINT ptRef = RectCentre(*pTestPart->GetRect(&rc));
    // Starts from the reference centre, so that a part without a partner shows an offset of 0
    // rather than a distance to the origin. A matched part at (30,40) against (0,0) shows 50. A
    // part listed for its side or a single pin can also show 0.
    POINT ptBoard = ptRef;
    if (pPart != nullptr) ptBoard = RectCentre(*pPart->GetRect(&rc, nullptr));
    const BOOL bBoardTop = pPart != nullptr && !pPart->IsOnBottom();
    OutputEntry(static_cast<int>(i + 1), NameOf(pTestPart), static_cast<ILayer*>(layers[i]), pTestPart);
    if (bTable)
      WriteRow({Number(i + 1), NameOf(pTestPart), SidePosition(layers[i] == m_pTopTestLayer, ptRef),
                SidePosition(bBoardTop, ptBoard), LengthText(IMath::CalDisp(&ptRef, &ptBoard))});
  }
  EndSection(bTable);
}

void CFunction_ReferTest::OutputBomDiff(CPtrArray& rows, CPtrArray& layers, IFunctionModuleInfo* pInfo) {
  if (rows.IsEmpty()) return;
  const BOOL bTable = BeginSectionCells(FixturedeskString(IDS_BOM_DIFFERENT) + Number(rows.GetSize()),
                                        {FixturedeskString(IDS_NUMBER), FixturedeskString(IDS_COMPONENT),
                                         m_sTestJob + " Bom", ViewTitle(pInfo) + " Bom"});
  for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
    auto* pTestPart = static_cast<ITestPart*>(rows[i]);
    IPart* pPart = MatchedPart(pTestPart);
    const CString sRef = ValueOf(pTestPart);
    const CString sBoard = pPart != nullptr ? ValueOf(pPart) : CString();
    CString sText;
    // The output line puts the board value first and the reference value second, such as "R1
    // (10k,22k)" for a board value of 10k. The table row has them the other way round, following
    // its column heads.
    sText.Format("%s (%s,%s)", NameOf(pTestPart).GetString(), sBoard.GetString(), sRef.GetString());
    OutputEntry(static_cast<int>(i + 1), sText, static_cast<ILayer*>(layers[i]), pTestPart);
    if (bTable) WriteRow({Number(i + 1), NameOf(pTestPart), sRef, sBoard});
  }
  EndSection(bTable);
}
