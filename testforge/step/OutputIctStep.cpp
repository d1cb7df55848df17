// The test-step list: the board's nails and the net nodes they give, their number check, the
// second nails of part pins, node and pin texts of each step, and the grid cell and designator
// services of the vendor writers.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <common/QvRef.h>
#include <corekit/ISort.h>
#include <testforge/OutputIctStep.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "res/TestforgeResource.h"
#include "step/StepNails.h"

namespace {

// The same value that MarkNailOwners resets item data to, so one comparison covers a nail without
// a number and a pad without a nail.
constexpr int kNoNail = -1;

// Packs x into the high half and y into the low half. Going through uint32 first keeps the sign of
// a negative y out of the x half: (1, -1) gives 0x00000001FFFFFFFF.
std::uint64_t CentreKey(const POINT& pt) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pt.x)) << 32) | static_cast<std::uint32_t>(pt.y);
}

// Gives -1 when there is no pin at the position or it is not a graphic feature, which callers
// treat as no net.
int PinNetOf(IPart* pPart, int nPos) {
  auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(nPos, nullptr));
  return pPin == nullptr ? -1 : pPin->GetNet();
}

// A pin or pad that carries a second nail: a test point and the second-nail role.
bool IsSecondNailPad(IPad* pPad) {
  return pPad != nullptr && pPad->GetTestPoint(nullptr) && pPad->GetExtInt() == steputil::kSecondNailRole;
}

// An empty result means the class has no letter, and GetClassPrefix then leaves the name alone.
const char* ClassLetter(int nClass) {
  switch (nClass) {
    case 1:
    case 8: return "D";
    case 2: return "Q";
    case 3:
    case 4:
    case 22:
    case 23:
    case 24: return "R";
    case 5:
    case 6:
    case 15:
    case 25:
    case 26:
    case 27: return "C";
    case 7: return "Z";
    case 9:
    case 16:
    case 17: return "J";
    case 14:
    case 19: return "L";
    default: return "";
  }
}

}  // namespace

COutputIctStep::COutputIctStep(BOOL bOutputBySelect) : COutputIctTest(bOutputBySelect) {
  m_bPrepareSteps = TRUE;
}

COutputIctStep::~COutputIctStep() = default;

BOOL COutputIctStep::PrepareOutput(IFunctionModuleInfo* pInfo) {
  // Runs ahead of the other preparation because building the relation overwrites item data on
  // layers, probes and parts. It fetches the output window itself for the same reason of order.
  if (m_bSpecialProbes) CollectEcNails(pInfo);
  if (!COutputIctTest::PrepareOutput(pInfo)) return FALSE;
  m_bNetFilter = m_bOutputBySelect;
  m_abNetFilter.RemoveAll();
  // Needs m_aParts, so it follows the base preparation, and it must precede CollectSideNails,
  // which drops nails by these flags.
  if (m_bNetFilter) MarkPartNets(m_abNetFilter, m_aParts);
  m_aNails.RemoveAll();
  m_aNetNail.RemoveAll();
  m_nMinNail = INT_MAX;
  m_nMaxNail = 0;
  auto* pTop = dynamic_cast<IIctPhysicLayer*>(m_pTopLayer);
  auto* pBottom = dynamic_cast<IIctPhysicLayer*>(m_pBottomLayer);
  m_pTopMap = pTop == nullptr ? nullptr : pTop->GetMapManager();
  m_pBottomMap = pBottom == nullptr ? nullptr : pBottom->GetMapManager();
  CollectSideNails(m_pTopMap, 0);
  CollectSideNails(m_pBottomMap, 1);
  // INT_MAX still standing means that no nail gave a net its node, so the range is reported as 0
  // to 0.
  if (m_nMinNail == INT_MAX) m_nMinNail = 0;
  if (m_aNails.GetSize() > 1) {
    // CheckNailNumbers compares neighbours, so equal numbers must first be brought together. A
    // failed check ends the preparation before the pin table is built.
    SortMapPtsByNumber(m_aNails);
    if (m_bCheckNails && !CheckNailNumbers()) return FALSE;
  }
  if (m_bUsePinNails) BuildPinNailTable();
  return TRUE;
}

void COutputIctStep::ClearData() {
  COutputIctTest::ClearData();
  m_pTopMap = m_pBottomMap = nullptr;
  m_aNails.RemoveAll();
  m_aNetNail.RemoveAll();
  m_aPinNails.RemoveAll();
  m_pinNailIndex.clear();
}

// Leaves one flag for each net of the board, set to 1 where at least one pin of the given parts
// lies on the net. Pins without a valid net are passed over.
void COutputIctStep::MarkPartNets(CByteArray& flags, const CPartArray& parts) {
  const int nNetCount = m_pGraphicData == nullptr ? 0 : m_pGraphicData->GetNetCount();
  flags.RemoveAll();
  flags.SetSize(nNetCount > 0 ? nNetCount : 0);
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
    for (int nPos = 0; nPos < parts[i]->GetPinCount(); ++nPos) {
      const int nNet = PinNetOf(parts[i], nPos);
      if (nNet >= 0 && nNet < nNetCount) flags[nNet] = 1;
    }
  }
}

// With the filter on, a nail without a valid net is dropped too; with it off, nothing is.
BOOL COutputIctStep::IsFilteredOut(int nNet) const {
  if (!m_bNetFilter) return FALSE;
  return nNet < 0 || nNet >= m_abNetFilter.GetSize() || m_abNetFilter[nNet] == 0;
}

// Walks the two nail lists of one side. Nails of both go into m_aNails, but just those of the
// first list can become the node of their net.
void COutputIctStep::CollectSideNails(IMapManager* pMap, int nSide) {
  if (pMap == nullptr) return;
  const int nNetCount = m_pGraphicData == nullptr ? 0 : m_pGraphicData->GetNetCount();
  const UINT nOutOfRange = IDS_TESTFORGE_NAIL_NO_RANGE;
  for (int nList = 0; nList < 2; ++nList) {
    const int nCount = nList == 0 ? pMap->GetMapPtCount() : pMap->GetMapPt2Count();
    for (int i = 0; i < nCount; ++i) {
      IMapPt* pPt = nList == 0 ? pMap->GetMapPt(i) : pMap->GetMapPt2(i);
      if (pPt == nullptr || pPt->IsDeleted() || pPt->GetOwner() == nullptr || pPt->GetNumber() == kNoNail) continue;
      const int nNet = steputil::OwnerNet(pPt->GetOwner(), nNetCount);
      if (IsFilteredOut(nNet)) continue;
      const int nNumber = pPt->GetNumber();
      // INT_MAX must not get further: it is also the starting value of m_nMinNail, by which
      // PrepareOutput sees that no nail was found.
      if (nNumber == INT_MAX) {
        if (m_pOutputWnd != nullptr) {
          CString sLine;
          sLine.Format("%s%d", TestforgeString(nOutOfRange).GetString(), nNumber);
          m_pOutputWnd->OutputText(sLine, SideLayer(nSide), pPt);
        }
        continue;
      }
      m_aNails.Add(pPt);
      // CheckNailNumbers reads the side back from here to name the layer of a nail it reports.
      pPt->SetItemData(nSide);
      // Second nails and nails without a net stay in m_aNails for the number check and for marking
      // owners, but they neither set a net's node nor widen the number range.
      if (nList != 0 || steputil::NailRole(pPt->GetOwner()) == steputil::kSecondNailRole || nNet < 0) continue;
      steputil::SetNetNail(m_aNetNail, nNet, nNumber);
      m_nMinNail = std::min(m_nMinNail, nNumber);
      m_nMaxNail = std::max(m_nMaxNail, nNumber);
    }
  }
}

// Sorts through records that carry the pointer next to its number; a double holds any 32-bit
// number exactly. Without a sorter the array keeps the order it was collected in.
void COutputIctStep::SortMapPtsByNumber(CMapPtArray& nails) {
  const CQvRef<ISort> sort(CreateISort());
  if (!sort || nails.GetSize() < 2) return;
  std::vector<SORT_DOUBLE_RECORD> records(static_cast<size_t>(nails.GetSize()));
  for (size_t i = 0; i < records.size(); ++i) {
    records[i].data.pData = nails[static_cast<INT_PTR>(i)];
    records[i].fKey = nails[static_cast<INT_PTR>(i)]->GetNumber();
  }
  sort->SortDoubleRecord(records.data(), static_cast<int>(records.size()));
  for (size_t i = 0; i < records.size(); ++i)
    nails[static_cast<INT_PTR>(i)] = static_cast<IMapPt*>(records[i].data.pData);
}

// Side 0 is the top and any other value the bottom; the result is null when that layer is absent.
IPhysicLayer* COutputIctStep::SideLayer(int nSide) const {
  return dynamic_cast<IPhysicLayer*>(nSide == 0 ? m_pTopLayer : m_pBottomLayer);
}

// Fails when one number is used on two different nets; sharing a number within one net is allowed.
// Without an output window the result is the same, but nothing is listed.
BOOL COutputIctStep::CheckNailNumbers() {
  const CString sFormat = TestforgeString(IDS_TESTFORGE_NAIL_TWO_NETS);
  const int nNetCount = m_pGraphicData == nullptr ? 0 : m_pGraphicData->GetNetCount();
  auto netName = [this, nNetCount](int nNet) {
    CString sName;
    if (nNet >= 0 && nNet < nNetCount) m_pGraphicData->GetNetName(&sName, nNet);
    return sName;
  };
  BOOL bPassed = TRUE;
  // Neighbours are enough: if a run of equal numbers holds two nets, some adjacent pair differs.
  // Nets 5, 5, 9 under one number give one report, for the second and third nail.
  for (INT_PTR i = 1; i < m_aNails.GetSize(); ++i) {
    IMapPt* pEarlier = m_aNails[i - 1];
    IMapPt* pLater = m_aNails[i];
    if (pEarlier->GetNumber() != pLater->GetNumber()) continue;
    const int nNet1 = steputil::OwnerNet(pEarlier->GetOwner(), nNetCount);
    const int nNet2 = steputil::OwnerNet(pLater->GetOwner(), nNetCount);
    if (nNet1 == nNet2) continue;
    bPassed = FALSE;
    if (m_pOutputWnd == nullptr) continue;
    CString sLine;
    // The resource text has to take its arguments in this order and type: number, name, net, name,
    // net.
    sLine.Format(sFormat, pEarlier->GetNumber(), netName(nNet1).GetString(), nNet1, netName(nNet2).GetString(), nNet2);
    m_pOutputWnd->OutputText(sLine, nullptr, nullptr);
    m_pOutputWnd->OutputText("    1", SideLayer(pEarlier->GetItemData()), pEarlier);
    m_pOutputWnd->OutputText("    2", SideLayer(pLater->GetItemData()), pLater);
  }
  return bPassed;
}

// Stamps each nail's number into the item data of the pad or feature that owns it, so that later
// passes can read a pin's nail from the pin. An owner with several nails keeps the last one
// stamped.
void COutputIctStep::MarkNailOwners(BOOL bListedOnly) {
  for (int nSide = 0; nSide < 2; ++nSide) {
    // Clears numbers left by an earlier pass, since readers take -1 as having no nail.
    if (IPhysicLayer* pLayer = SideLayer(nSide)) pLayer->SetItemDataAll(-1, 0);
  }
  if (bListedOnly) {
    // The listed nails have passed the net filter and include the second list; the walk below
    // ignores the filter and takes the first list alone.
    for (INT_PTR i = 0; i < m_aNails.GetSize(); ++i) m_aNails[i]->GetOwner()->SetItemData(m_aNails[i]->GetNumber());
    return;
  }
  for (IMapManager* pMap : {m_pTopMap, m_pBottomMap}) {
    for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
      IMapPt* pPt = pMap->GetMapPt(i);
      if (pPt == nullptr || pPt->IsDeleted() || pPt->GetOwner() == nullptr || pPt->GetNumber() == kNoNail) continue;
      pPt->GetOwner()->SetItemData(pPt->GetNumber());
    }
  }
}

// Finds the second nail of each part pin in two ways: on the pin itself, or on a pad of the
// opposite side that shares the pin's hole centre. GetNodeText later looks the result up by part
// and pin position.
void COutputIctStep::BuildPinNailTable() {
  m_aPinNails.RemoveAll();
  m_pinNailIndex.clear();
  MarkNailOwners(FALSE);
  std::vector<PIN_NAIL> sidePins[2];
  std::vector<POINT> sideCentres[2];
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    for (int nPos = 0; nPos < pPart->GetPinCount(); ++nPos) {
      auto* pPin = dynamic_cast<IPad*>(pPart->GetPin(nPos, nullptr));
      if (pPin == nullptr) continue;
      if (IsSecondNailPad(pPin) && pPin->GetItemData() != kNoNail) {
        m_aPinNails.Add(PIN_NAIL{pPart, nPos, pPin->GetItemData()});
        // A pin with its own second nail is not noted for the opposite side, so that nail cannot
        // be joined by another.
        continue;
      }
      POINT ptHole;
      if (!pPin->GetHole(&ptHole, nullptr, nullptr)) continue;
      // A pin that is not on the top layer counts as a bottom pin.
      const int nSide = pPart->GetPinLayer(nPos) == SideLayer(0) && SideLayer(0) != nullptr ? 0 : 1;
      sidePins[nSide].push_back(PIN_NAIL{pPart, nPos, kNoNail});
      sideCentres[nSide].push_back(ptHole);
    }
  }
  // The sides are crossed on purpose: pins noted on the bottom are matched with pads of the top
  // layer, and the other way round.
  if (IPhysicLayer* pTop = SideLayer(0)) AddOppositePinNails(pTop, sidePins[1], sideCentres[1]);
  if (IPhysicLayer* pBottom = SideLayer(1)) AddOppositePinNails(pBottom, sidePins[0], sideCentres[0]);
  // emplace keeps the first nail of a pin, so further matches stay in m_aPinNails but do not
  // change the node text.
  for (INT_PTR i = 0; i < m_aPinNails.GetSize(); ++i)
    m_pinNailIndex[m_aPinNails[i].pPart].emplace(m_aPinNails[i].nPin, m_aPinNails[i].nNail);
}

// Matches hole centres exactly, with no tolerance. Item data must still hold the numbers set by
// MarkNailOwners.
void COutputIctStep::AddOppositePinNails(IPhysicLayer* pLayer, const std::vector<PIN_NAIL>& holePins,
                                         const std::vector<POINT>& holeCentres) {
  if (holePins.empty()) return;
  // The first noted pin at each centre, as a walk over the notes in order would find it.
  std::unordered_map<std::uint64_t, size_t> firstAt;
  firstAt.reserve(holeCentres.size());
  // If pins 0 and 3 of the notes share a centre, emplace keeps 0, and a pad there gives its nail
  // to pin 0.
  for (size_t i = 0; i < holeCentres.size(); ++i) firstAt.emplace(CentreKey(holeCentres[i]), i);
  for (int nLogic = 0; nLogic < pLayer->GetLogicLayerCount(); ++nLogic) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(nLogic);
    if (pLogic == nullptr || pLogic->GetPolarity() == 0) continue;
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      POINT ptHole;
      // The order matters: the first test rules out a null pad, and the second fills ptHole for
      // the lookup below.
      if (!IsSecondNailPad(pPad) || !pPad->GetHole(&ptHole, nullptr, nullptr) || pPad->GetItemData() == kNoNail)
        continue;
      const auto it = firstAt.find(CentreKey(ptHole));
      if (it == firstAt.end()) continue;
      const PIN_NAIL& noted = holePins[it->second];
      m_aPinNails.Add(PIN_NAIL{noted.pPart, noted.nPin, pPad->GetItemData()});
    }
  }
}

// Entries are read as nail number plus one, so 13 means nail 12 and an empty 0 becomes -1. That,
// like a net outside the table, turns into 0 when m_bUnmappedNetIsZero is set.
int COutputIctStep::GetNetNumber(int nNet) {
  int nNumber = nNet >= 0 && nNet < m_aNetNail.GetSize() ? m_aNetNail[nNet] - 1 : -1;
  if (nNumber == -1 && m_bUnmappedNetIsZero) nNumber = 0;
  return nNumber;
}

// A second nail of the pin itself wins over the nail of its net. Pass nPos as the position within
// the part, or -1 to ask for the net alone.
void COutputIctStep::GetNodeText(CString& sNode, int nNet, IPart* pPart, int nPos) {
  if (m_bUsePinNails && pPart != nullptr && nPos != -1) {
    const auto itPart = m_pinNailIndex.find(pPart);
    if (itPart != m_pinNailIndex.end()) {
      const auto itPin = itPart->second.find(nPos);
      if (itPin != itPart->second.end()) {
        sNode.Format("%d", itPin->second);
        return;
      }
    }
  }
  sNode.Format("%d", GetNetNumber(nNet));
}

void COutputIctStep::DispatchStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1,
                                  const CString& sNode2, int nPin1, int nPin2, int nValue, BOOL bIcGround) {
  CString sPinText;
  QueryPinText(sPinText, pPart, nPin1, nPin2, nValue, bIcGround);
  WriteStep(file, pPart, nIndex, sNode1, sNode2, sPinText, bIcGround);
}

// A part with one or two pins needs no pin text, except for an IC ground step or when
// m_bReversePair is set and the pins come as 2 and 1. Parts with three pins or more are passed on
// to GetPinText.
void COutputIctStep::QueryPinText(CString& sText, IPart* pPart, int nPin1, int nPin2, int nValue, BOOL bIcGround) {
  const bool bReversed = m_bReversePair && nPin1 == 2 && nPin2 == 1;
  if (pPart->GetPinCount() < 3 && !bIcGround && !bReversed) {
    sText.Empty();
    return;
  }
  GetPinText(sText, pPart, nPin1, nPin2, nValue, bIcGround);
}

void COutputIctStep::GetPinText(CString& sText, IPart*, int, int, int, BOOL) {
  sText.Empty();
}

// WriteSpecialSteps calls this once, ahead of the pin and switch steps.
void COutputIctStep::BeginSpecialSteps(COutputText&, IFunctionModuleInfo*) {}

void COutputIctStep::WritePinNailStep(COutputText&, IPart*, int, int, int) {}

void COutputIctStep::WriteSwitchStep(COutputText&, IPart*, int, int) {}

// Gives the cell as column letter and row digit, so column 2 and row 0, counted from 0, read "C1".
// A board without a grid gives "A1", and pPt is then not read.
void COutputIctStep::GetGridLocation(CString& sText, BOOL bNoExchange, const POINT* pPt) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  const ICT_PARA* pPara = pBoard == nullptr ? nullptr : pBoard->GetIctPara();
  const int nColumns = pPara == nullptr ? 0 : pPara->nRegionCountX;
  const int nRows = pPara == nullptr ? 0 : pPara->nRegionCountY;
  if (nColumns <= 0 || nRows <= 0) {
    sText = "A1";
  } else {
    const RECT& rc = pPara->rcMapRegion;
    // The added 1 keeps the far edge in the last column: a span of 100 in 4 columns gives width
    // 26, and offset 100 falls in column 3, not 4. It also keeps the width above zero for a very
    // small region.
    const long long nWidth = (static_cast<long long>(rc.right) - rc.left) / nColumns + 1;
    const long long nHeight = (static_cast<long long>(rc.bottom) - rc.top) / nRows + 1;
    // The width can still be 0 when right lies to the left of left, for instance a span of -4 in 4
    // columns.
    long long nColumn = nWidth == 0 ? 0 : (static_cast<long long>(pPt->x) - rc.left) / nWidth;
    long long nRow = nHeight == 0 ? 0 : (static_cast<long long>(pPt->y) - rc.top) / nHeight;
    // Points outside the region go to the nearest edge cell. Clamping before the flips below keeps
    // the flipped index in range as well.
    nColumn = std::clamp<long long>(nColumn, 0, nColumns - 1);
    nRow = std::clamp<long long>(nRow, 0, nRows - 1);
    if (!pPara->bBottomToTop) nRow = nRows - 1 - nRow;
    if (!pPara->bLeftToRight) nColumn = nColumns - 1 - nColumn;
    sText.Format("%c%c", static_cast<char>('A' + nColumn), static_cast<char>('1' + nRow));
  }
  // The swap also applies to the default cell, which becomes "1A".
  if (m_bGridExchange && !bNoExchange && sText.GetLength() == 2) sText.Format("%c%c", sText[1], sText[0]);
}

// The type from the class table goes before the built-in letter. sPrefix is filled even when
// bApply is off; a name that already starts with it is not prefixed twice, so "12" becomes "R12"
// and "R12" stays.
void COutputIctStep::GetClassPrefix(CString& sName, int nClass, CString& sPrefix, BOOL bApply) {
  PART_CLASS* pClass = m_pPartClassTable == nullptr ? nullptr : m_pPartClassTable->GetClass(nClass);
  sPrefix = pClass != nullptr && !pClass->sType.IsEmpty() ? pClass->sType : CString(ClassLetter(nClass));
  if (!bApply || sPrefix.IsEmpty() || sName.Left(sPrefix.GetLength()) == sPrefix) return;
  sName = sPrefix + sName;
}

// The part is shown on the layer of its first pin, or without a layer when it has no pins.
void COutputIctStep::ReportPartLine(UINT nMessage, IPart* pPart) {
  if (m_pOutputWnd == nullptr) return;
  CString sName;
  pPart->GetName(&sName);
  m_pOutputWnd->OutputText(TestforgeString(nMessage) + sName,
                           pPart->GetPinCount() > 0 ? pPart->GetPinLayer(0) : nullptr, pPart);
}
