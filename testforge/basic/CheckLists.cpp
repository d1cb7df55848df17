// The check lists of the fixture: the nets probed more than once, every net with its nails and
// pins, the pins of the nets a four-wire test can reach, and the parts that short their own pins.
#include <IFunctionModuleInfo.h>
#include <base/SaveFile.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <testforge/OutputBasicAsc.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "basic/NetPadGroups.h"
#include "common/TestPointKinds.h"

namespace {

// Gathers nails or pads per net into maps first and then writes the text from them, saving it in
// one step at the end. Both nail collectors go through the top map before the bottom one and
// accept a point only if NailOwner finds a live owner on a net. The four-wire and pin-short lists
// choose pins with NetPin and take layer and position from PinPlace, so a change in either helper
// affects both.
constexpr int kMainNailRole = 0;
constexpr int kCheckDecimals = 3;
constexpr int kCheckLabelsPerLine = 6;

// A null owner, an owner that is not a graphic feature and one without a net all end up as -1, so
// callers need a single test.
int OwnerNetOf(IFeature* pOwner) {
  auto* pGraphic = dynamic_cast<IGraphicFeature*>(pOwner);
  return pGraphic == nullptr ? -1 : pGraphic->GetNet();
}

// An owner that is not a pad gives -1, which differs from kMainNailRole, so its nail is never put
// in front as a main nail.
int OwnerRoleOf(IFeature* pOwner) {
  auto* pPad = dynamic_cast<IPad*>(pOwner);
  return pPad == nullptr ? -1 : pPad->GetExtInt();
}

// The map point's owner when the point counts as a nail of the owner's net.
IFeature* NailOwner(IMapPt* pPt) {
  if (pPt == nullptr || pPt->IsDeleted()) return nullptr;
  IFeature* pOwner = pPt->GetOwner();
  return pOwner == nullptr || OwnerNetOf(pOwner) == -1 ? nullptr : pOwner;
}

// A live pin of the part on a net: its pad, else null.
IPad* NetPin(IPart* pPart, int nPos) {
  auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(nPos, nullptr));
  return pPad == nullptr || pPad->IsDeleted() || pPad->GetNet() == -1 ? nullptr : pPad;
}

const char* PartSideText(IPart* pPart) {
  return pPart->IsOnBottom() ? "(B)" : "(T)";
}

CString PartNameOf(IPart* pPart) {
  CString sName;
  pPart->GetName(&sName);
  return sName;
}

// The separator goes only between numbers: nails 12 and 7 with ",$" give "12,$7". An empty list
// gives an empty text.
CString NailsText(const std::vector<int>& nails, const char* pszSeparator) {
  CString sText;
  for (size_t i = 0; i < nails.size(); ++i) sText.AppendFormat("%s%d", i == 0 ? "" : pszSeparator, nails[i]);
  return sText;
}

}  // namespace

// Counts the test point pads of each net over both sides, leaving out those in the backup role,
// and lists the nets with two or more, highest count first.
BOOL COutputBasicAsc::WriteNetPins(const CString& sPath, IFunctionModuleInfo* pInfo) {
  std::map<int, int> counts;
  for (int nSide = 0; nSide < 2; ++nSide) {
    ForEachPositivePad(SideLayer(nSide), [&counts](IPad* pPad) {
      if (pPad->GetNet() != -1 && pPad->GetTestPoint(nullptr) && pPad->GetExtInt() != kBackupRole)
        ++counts[pPad->GetNet()];
    });
  }
  COutputText text;
  // Without a single counted pad the file is saved empty, without a title. If there are pads but
  // no net has two, the title and "Total: 0" are written.
  if (counts.empty()) return Save(sPath, text);
  std::vector<std::pair<int, int>> nets(counts.begin(), counts.end());
  // The map delivers the nets in ascending order and the stable sort keeps that order among equal
  // counts: counts 2, 3, 2 for nets 0, 1, 2 list as 1, 0, 2.
  std::stable_sort(nets.begin(), nets.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  const auto nTotal = std::count_if(nets.begin(), nets.end(), [](const auto& net) { return net.second > 1; });
  WriteTitle(text, pInfo);
  text.FormatLine("Total: %d", static_cast<int>(nTotal));
  text.EndLine();
  text.Line("NetName\tTestPinNum");
  text.EndLine();
  for (const auto& [nNet, nCount] : nets) {
    // Counts only fall from here on, so the first one below 2 ends the list. This depends on the
    // sort above.
    if (nCount < 2) break;
    text.FormatLine("%s\t%d", GetNetLabel(nNet).GetString(), nCount);
  }
  return Save(sPath, text);
}

// Adds to whatever the lists already hold, so calls for several maps build up one result. Both
// point lists of the map are read, and points numbered -1 are left out.
void COutputBasicAsc::CollectCheckNetNails(IMapManager* pMap, CNetNails& nails) const {
  if (pMap == nullptr) return;
  for (int nList = 0; nList < 2; ++nList) {
    const int nCount = nList == 0 ? pMap->GetMapPtCount() : pMap->GetMapPt2Count();
    for (int i = 0; i < nCount; ++i) {
      IMapPt* pPt = nList == 0 ? pMap->GetMapPt(i) : pMap->GetMapPt2(i);
      IFeature* pOwner = NailOwner(pPt);
      if (pOwner == nullptr || pPt->GetNumber() == -1) continue;
      std::vector<int>& list = nails[OwnerNetOf(pOwner)];
      // A main nail goes to the front, because OrderNetsByNail sorts by the first entry. Nails 5,
      // 8 and 9 with 8 as the main one become 8, 5, 9; a later main nail goes ahead of an earlier
      // one.
      if (OwnerRoleOf(pOwner) == kMainNailRole)
        list.insert(list.begin(), pPt->GetNumber());
      else
        list.push_back(pPt->GetNumber());
    }
  }
}

std::vector<int> COutputBasicAsc::OrderNetsByNail(const CNetNails& nails) const {
  const int nNets = m_pGraphicData == nullptr ? 0 : m_pGraphicData->GetNetCount();
  std::vector<std::pair<long long, int>> keys;
  // A negative count turned into size_t would be a huge size, so it reserves nothing instead.
  keys.reserve(nNets > 0 ? static_cast<size_t>(nNets) : 0);
  for (int n = 0; n < nNets; ++n) {
    const auto it = nails.find(n);
    const bool bNailed = it != nails.end() && !it->second.empty();
    // Nailed nets by their first nail; the others after every nail number, in net order.
    keys.emplace_back(bNailed ? it->second.front() : static_cast<long long>(INT_MAX) + 1, n);
  }
  std::sort(keys.begin(), keys.end());
  std::vector<int> order;
  order.reserve(keys.size());
  for (const auto& key : keys) order.push_back(key.second);
  return order;
}

// Writes one entry per net in nail order. Nets without pads are skipped, and so are single-pad
// nets unless they have a nail. Without net statistics every net is skipped and an empty text is
// saved.
BOOL COutputBasicAsc::WriteCheckNet(const CString& sPath, IFunctionModuleInfo*, IIctNetInfo* pNetInfo) {
  CNetNails nails;
  CollectCheckNetNails(m_pTopMap, nails);
  CollectCheckNetNails(m_pBottomMap, nails);
  COutputText text;
  for (const int nNet : OrderNetsByNail(nails)) {
    if (pNetInfo == nullptr || pNetInfo->GetPadCountOneNet(nNet) == 0) continue;
    const auto it = nails.find(nNet);
    const bool bNailed = it != nails.end() && !it->second.empty();
    if (!bNailed && pNetInfo->IsSinglePadNet(nNet) != 0) continue;
    CString sLine = bNailed ? NailsText(it->second, ",$") + ", " : CString("(No_Pin)");
    sLine += GetNetLabel(nNet) + "   -->   ";
    // Measured before any label is added, so that continuation lines start in the column of the
    // first label.
    const int nIndent = sLine.GetLength();
    const CStringArray* pLabels = pNetInfo->GetNetFootNames(nNet);
    for (INT_PTR j = 0; pLabels != nullptr && j < pLabels->GetSize(); ++j) {
      if (j != 0) sLine += ", ";
      // The break comes after the comma and before labels 6, 12 and so on, counted from 0: eight
      // labels give a line of six and an indented line of two.
      if (j != 0 && j % kCheckLabelsPerLine == 0) sLine += "\n" + CString(' ', nIndent);
      sLine += pLabels->GetAt(j);
    }
    text.TextLines(sLine + "\n");
  }
  return Save(sPath, text);
}

void COutputBasicAsc::CollectFourWireNails(CNetNails& nails) const {
  for (IMapManager* pMap : {m_pTopMap, m_pBottomMap}) {
    for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
      IMapPt* pPt = pMap->GetMapPt(i);
      IFeature* pOwner = NailOwner(pPt);
      if (pOwner != nullptr) nails[OwnerNetOf(pOwner)].push_back(pPt->GetNumber());
    }
  }
  // Entries exist only for nets with at least one nail, so after this each remaining net has two
  // or more. WriteFourWireList relies on that and only tests whether the net is in the map.
  std::erase_if(nails, [](const auto& net) { return net.second.size() == 1; });
}

// Gives layer 0 for a pad with a hole, else 1 or 2 by the pin's layer, and the pad's centre as
// text in user units. No unit transform is applied, so the place is that on the board itself.
void COutputBasicAsc::PinPlace(IPart* pPart, int nPos, IPad* pPad, int& nLayer, CString& sX, CString& sY) {
  if (pPad->GetHole(nullptr, nullptr, nullptr))
    nLayer = 0;
  else
    nLayer = pPart->GetPinLayer(nPos) == SideLayer(0) ? 1 : 2;
  POINT pt{};
  pPad->GetCenter(&pt);
  ToUserXY(pt);
  sX = ValueText(pt.x, kCheckDecimals);
  sY = ValueText(pt.y, kCheckDecimals);
}

BOOL COutputBasicAsc::WriteFourWireList(const CString& sPath, IFunctionModuleInfo* pInfo) {
  CNetNails nails;
  CollectFourWireNails(nails);
  COutputText text;
  WriteTitle(text, pInfo);
  text.Line(DateText());
  text.FormatLine("                %s units", UnitsWord());
  text.EndLine();
  text.TextLines("Part        T/B\nPin   Name      X         Y     Layer  Net               Nail(s)\n\n");
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    CIntArray positions;
    GetPinOrder(pPart, positions);
    // The pins are collected before anything is written, so that a part without a matching pin
    // gets no heading either.
    std::vector<std::pair<int, IPad*>> listed;
    for (INT_PTR k = 0; k < positions.GetSize(); ++k) {
      IPad* pPad = NetPin(pPart, positions[k]);
      if (pPad != nullptr && nails.count(pPad->GetNet()) != 0) listed.emplace_back(positions[k], pPad);
    }
    if (listed.empty()) continue;
    text.FormatLine("Part %-6s %s", PartNameOf(pPart).GetString(), PartSideText(pPart));
    text.EndLine();
    for (size_t k = 0; k < listed.size(); ++k) {
      const auto [nPos, pPad] = listed[k];
      int nLayer = 0;
      CString sX, sY;
      PinPlace(pPart, nPos, pPad, nLayer, sX, sY);
      // Rows are numbered by their place among the listed pins, so they run 1, 2, 3 even where
      // pins were left out. The lookup in nails cannot add an entry, since only pins whose net is
      // in the map were listed.
      text.FormatLine("%4d %4s %9s %9s %5d    %-16s  %s", static_cast<int>(k) + 1, GetFootName(pPart, nPos).GetString(),
                      sX.GetString(), sY.GetString(), nLayer, GetNetLabel(pPad->GetNet()).GetString(),
                      NailsText(nails[pPad->GetNet()], ",").GetString());
    }
    text.EndLine();
  }
  return Save(sPath, text);
}

// Finds the shorts first, because their number stands in the heading above the rows. A short here
// is one part with two or more live pins on the same net.
BOOL COutputBasicAsc::WritePinShorts(const CString& sPath, IFunctionModuleInfo* pInfo) {
  std::vector<std::pair<IPart*, int>> shorts;
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    std::map<int, int> pinsPerNet;
    for (int nPos = 0; nPos < pPart->GetPinCount(); ++nPos) {
      if (IPad* pPad = NetPin(pPart, nPos); pPad != nullptr) ++pinsPerNet[pPad->GetNet()];
    }
    // One entry per part and net: a part with two pins on one net and three on another counts as
    // two shorts and gets two blocks.
    for (const auto& [nNet, nCount] : pinsPerNet) {
      if (nCount > 1) shorts.emplace_back(pPart, nNet);
    }
  }
  COutputText text;
  WriteTitle(text, pInfo);
  text.FormatLine("%d shor_cut found, Unit : %s", static_cast<int>(shorts.size()), UnitsName());
  text.EndLine();
  text.TextLines("Part           T/B      Net\nPin   Name         X           Y   Layer   Net      Nail(s)\n\n");
  for (const auto& [pPart, nNet] : shorts) {
    const CString sNet = GetNetLabel(nNet);
    text.FormatLine("Part%10s%4s   %s", PartNameOf(pPart).GetString(), PartSideText(pPart), sNet.GetString());
    text.EndLine();
    CString sNode;
    // A net without a number leaves the nail column blank.
    if (const int nNode = GetNetNumber(nNet); nNode != -1) sNode.Format("%d", nNode);
    CIntArray positions;
    GetPinOrder(pPart, positions);
    for (INT_PTR k = 0; k < positions.GetSize(); ++k) {
      IPad* pPad = NetPin(pPart, positions[k]);
      // Pins of other nets are passed over but still count in k, so the rows show each pin's place
      // in the part's order: shorted pins in places 2 and 5 print as 2 and 5.
      if (pPad == nullptr || pPad->GetNet() != nNet) continue;
      int nLayer = 0;
      CString sX, sY;
      PinPlace(pPart, positions[k], pPad, nLayer, sX, sY);
      text.FormatLine("%4d %4s %12s %12s %6d     %-6s %8s", static_cast<int>(k) + 1,
                      GetFootName(pPart, positions[k]).GetString(), sX.GetString(), sY.GetString(), nLayer,
                      sNet.GetString(), sNode.GetString());
    }
    text.EndLine();
  }
  return Save(sPath, text);
}
