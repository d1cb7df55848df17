// The component reference: the board's components rebuilt from the reference test parts whose
// feet all land on board pads.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IPartWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <corekit/IMath.h>
#include <decalwork/PartTool.h>
#include <strakel/SearchPadByPos.h>

#include <memory>

#include "refertest/Function_ReferTest.h"
#include "res/FixturedeskResource.h"
#include "refertest/CompareShared.h"

namespace {

/// A pad index over the layer; null for a missing layer, and FALSE when it cannot be built.
BOOL BuildIndex(ICreateGraphicObj* pFactory, IIctPhysicLayer* pLayer, std::unique_ptr<CSearchPadByPos>& index) {
  if (pLayer == nullptr) return TRUE;
  index = std::make_unique<CSearchPadByPos>(pFactory, 0);
  return index->Create(pLayer, kCell, kCell);
}

/// The pins of one component being built, in foot order.
struct PART_PINS {
  // Entry f of all four arrays belongs to foot f, so they must grow and be cleared together.
  CPtrArray pads;
  CArray<int, int> numbers;
  CStringArray names;
  CPtrArray layers;
  void Clear() {
    pads.RemoveAll();
    numbers.RemoveAll();
    names.RemoveAll();
    layers.RemoveAll();
  }
};

}  // namespace

// Rebuilds the components of both sides and returns FALSE when the part manager is missing or an
// index fails, in both cases before anything is removed.
BOOL CFunction_ReferTest::ReferParts(IFunctionModuleInfo* pInfo) {
  OutputLine("----" + FixturedeskString(IDS_COMPONENT_REFERENCE) + "----");
  auto* pRoot = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IPartManager* pParts = pRoot != nullptr ? pRoot->GetPartManager() : nullptr;
  if (pParts == nullptr) return FALSE;
  // A side takes part only when it has both its board layer and its test layer.
  const BOOL bTopSide = m_pTopLayer != nullptr && m_pTopTestLayer != nullptr;
  const BOOL bBottomSide = m_pBotLayer != nullptr && m_pBotTestLayer != nullptr;
  // Both indexes stand before the components go, so that a failure leaves them as they were.
  std::unique_ptr<CSearchPadByPos> topIndex;
  std::unique_ptr<CSearchPadByPos> botIndex;
  // Both indexes are built even when only one side takes part, because a foot may land on the
  // opposite side.
  if (bTopSide || bBottomSide) {
    const BOOL bTopIndexed = BuildIndex(m_pCreateObj, m_pTopLayer, topIndex);
    const BOOL bBotIndexed = BuildIndex(m_pCreateObj, m_pBotLayer, botIndex);
    if (!bTopIndexed || !bBotIndexed) {
      CString sLine;
      // When both builds fail, the message names the top side only.
      sLine.Format(FixturedeskString(IDS_REFER_SIDE_FAILED), SidePrefix(bTopIndexed ? FALSE : TRUE).GetString());
      OutputLine(sLine);
      return FALSE;
    }
  }
  // Cleared once ahead of both sides. Clearing inside ReferParts_Side would drop the first side's
  // components when the second one starts.
  pParts->RemoveAll();
  // The side's own index exists here, since its layer is not null and its build succeeded. The
  // opposite one may still be null and is passed as a pointer for that reason.
  if (bTopSide) ReferParts_Side(pInfo, pParts, m_pTopLayer, m_pBotLayer, m_pTopTestLayer, *topIndex, botIndex.get());
  if (bBottomSide) ReferParts_Side(pInfo, pParts, m_pBotLayer, m_pTopLayer, m_pBotTestLayer, *botIndex, topIndex.get());
  if (IPartWnd* pPane = pInfo->GetPartWnd()) pPane->Update(nullptr);
  return TRUE;
}

// Handles each test part in two passes over its feet. The first finds a pad for every foot and
// gives the part up at the first miss; the second measures how far each foot stands from its pad.
// Only then is the component added.
BOOL CFunction_ReferTest::ReferParts_Side(IFunctionModuleInfo* pInfo, IPartManager* pParts, IIctPhysicLayer* pLayer,
                                          IIctPhysicLayer* pOther, ITestLayer* pTestLayer, CSearchPadByPos& index,
                                          CSearchPadByPos* pOtherIndex) {
  const CString sSide = SidePrefix(pLayer->GetLayerType() == LAYER_TYPE_TOP);
  CPtrArray ignored;
  // These three arrays and the offsets run in parallel, one entry per foot beyond the tolerance,
  // and go to OutputPinPosDiff together.
  CPtrArray offsetLayers;
  CPtrArray offsetParts;
  CPtrArray offsetFeet;
  CArray<int, int> offsets;
  int nOffsetParts = 0;
  int nBuilt = 0;
  PART_PINS pins;
  CString sName;
  for (int p = 0; p < pTestLayer->GetTestPartCount(); ++p) {
    ITestPart* pTestPart = pTestLayer->GetTestPart(p);
    // A part without feet has to be left out here: it would pass the pad count test below with 0
    // of 0 and become a component without pins.
    if (pTestPart->IsDeleted() || pTestPart->GetFootCount() == 0) continue;
    pins.Clear();
    for (int f = 0; f < pTestPart->GetFootCount(); ++f) {
      ITestFoot* pFoot = pTestPart->GetFoot(f);
      POINT at{};
      pFoot->GetCenter(&at);
      const BOOL bOther = pFoot->IsOtherSide();
      // A foot of the opposite side finds no pad when that side has no index, and its whole part
      // is then ignored.
      CSearchPadByPos* pIndex = bOther ? pOtherIndex : &index;
      IPad* pPad = pIndex != nullptr ? pIndex->SearchPad(at, nullptr) : nullptr;
      if (pPad == nullptr) break;
      pins.pads.Add(pPad);
      pins.numbers.Add(pFoot->GetFootNo());
      pins.names.Add(*pFoot->GetName(&sName));
      // The array stores untyped pointers, so the cast to the base class fixes which address goes
      // in. A reader must cast back to that same type.
      pins.layers.Add(static_cast<IPhysicLayer*>(bOther ? pOther : pLayer));
    }
    // The loop above stops at the first miss: a part of 8 feet whose sixth finds no pad arrives
    // here with 5 pads and is ignored.
    if (pins.pads.GetSize() < pTestPart->GetFootCount()) {
      ignored.Add(pTestPart);
      continue;
    }
    // Remembered so that a part counts once however many of its feet are off: three such feet add
    // three entries but only one to nOffsetParts.
    const INT_PTR nOffsetsBefore = offsets.GetSize();
    for (int f = 0; f < pTestPart->GetFootCount(); ++f) {
      ITestFoot* pFoot = pTestPart->GetFoot(f);
      POINT at{};
      POINT centre{};
      pFoot->GetCenter(&at);
      static_cast<IPad*>(pins.pads[f])->GetCenter(&centre);
      const LONG nOffset = IMath::CalDisp(&at, &centre);
      // An offset equal to the tolerance still passes: with a tolerance of 100, 100 is accepted
      // and 101 is listed.
      if (nOffset <= m_nNailTor) continue;
      offsetLayers.Add(pTestLayer);
      offsetParts.Add(pTestPart);
      offsetFeet.Add(pFoot);
      offsets.Add(nOffset);
    }
    if (offsets.GetSize() > nOffsetsBefore) ++nOffsetParts;
    IPart* pPart = IPartTool::AddPart(pParts, &pins.pads, &pins.numbers, &pins.names, &pins.layers, pLayer, pInfo);
    // The name is read again because the foot loop used the same string for the foot names.
    pTestPart->GetName(&sName);
    // A component that cannot be added costs only itself. It is left out of nBuilt, while its foot
    // offsets, recorded above, stay in the list.
    if (pPart == nullptr) {
      CString sLine;
      sLine.Format(FixturedeskString(IDS_ADD_PART_FAILED), sName.GetString());
      if (m_pOutputWnd != nullptr) m_pOutputWnd->OutputText(sSide + sLine, pTestLayer, pTestPart);
      continue;
    }
    pPart->SetName(sName);
    pPart->SetAngle(pTestPart->GetAngle());
    ++nBuilt;
  }
  CString sLine;
  sLine.Format("%s%s: %d", sSide.GetString(), FixturedeskString(IDS_COMPONENT_REFERENCE).GetString(), nBuilt);
  OutputLine(sLine);
  if (ignored.GetSize() > 0) {
    sLine.Format(FixturedeskString(IDS_PART_IGNORED_COUNT), static_cast<int>(ignored.GetSize()));
    OutputLine(sSide + sLine);
    for (INT_PTR k = 0; k < ignored.GetSize(); ++k) {
      auto* pTestPart = static_cast<ITestPart*>(ignored[k]);
      OutputEntry(static_cast<int>(k + 1), *pTestPart->GetName(&sName), pTestLayer, pTestPart);
    }
  }
  // The offsets are listed here only while the component comparison is off, and to the output
  // alone, not to the report.
  if (!m_bComparePart) OutputPinPosDiff(offsetLayers, offsetParts, offsetFeet, offsets, sSide, nOffsetParts, FALSE);
  return TRUE;
}

// The arrays must have equal lengths, since entry k of each describes the same foot. nParts is the
// number of parts these feet belong to and appears only in the title.
void CFunction_ReferTest::OutputPinPosDiff(CPtrArray& testLayers, CPtrArray& testParts, CPtrArray& feet,
                                           CArray<int, int>& offsets, CString sSide, int nParts, BOOL bReport) {
  if (feet.GetSize() == 0) return;
  CString sTitle;
  sTitle.Format(FixturedeskString(IDS_PIN_POS_DIFF), static_cast<int>(feet.GetSize()), nParts);
  // The result decides whether rows are written below, and EndSection must get the same value.
  const BOOL bTable = BeginSection(sSide + sTitle, {IDS_NUMBER, IDS_COMPONENT, IDS_OFFSET, IDS_XY, IDS_NET}, bReport);
  CString sName;
  CString sPin;
  CString sText;
  for (INT_PTR k = 0; k < feet.GetSize(); ++k) {
    auto* pFoot = static_cast<ITestFoot*>(feet[k]);
    static_cast<ITestPart*>(testParts[k])->GetName(&sName);
    // Foot 12 of part U5 becomes "U5.12". The next format pads this to ten characters so that the
    // offsets line up.
    sPin.Format("%s.%d", sName.GetString(), pFoot->GetFootNo());
    const CString sOffset = LengthText(offsets[k]);
    sText.Format("%-10s [%s]", sPin.GetString(), sOffset.GetString());
    OutputEntry(static_cast<int>(k + 1), sText, static_cast<ITestLayer*>(testLayers[k]), pFoot);
    if (!bTable) continue;
    POINT at{};
    pFoot->GetCenter(&at);
    CString sEntry;
    // The row carries the same number as the output line, counted from 1, so the two can be
    // matched.
    sEntry.Format("%d", static_cast<int>(k + 1));
    WriteRow({sEntry, sPin, sOffset, PositionText(at), RefNetName(pFoot->GetNet())});
  }
  EndSection(bTable);
}
