// The component/pin, net and pad/probe/nail searches of the find command.
#include "find/FindSearch.h"

#include <corekit/NumberScan.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/Saturate.h>
#include <corekit/ICorekit.h>
#include <testforge/OutputIctNetList.h>
#include <boardkeep/IPartClassTable.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "common/SideLayer.h"
#include "res/FixturedeskResource.h"

namespace {

// Runs the find searches over a board that it only reads, turning criteria into output-pane lines.
// Part searches go by name, net, nail or a list filter and write their lines as they go or from a
// collected list. Net searches first gather net indexes, and probe searches first fill a result
// vector, side by side, so that numbering and order are settled before anything is written. Net
// names and nail numbers pass through the same two resolvers, where -1 means no net. Each search
// ends in the summary, so its returned count and the count shown agree.
constexpr int kBackupKind = 3;
// Values are compared as doubles, so two that should be equal may differ by rounding; a difference
// below this limit counts as equal.
constexpr double kBomTolerance = 0.0000001;

// Gives null both when there is no pin feature and when the feature is not a graphic one, so
// callers test the result before reading a net or D-code from it.
IGraphicFeature* PinFeature(IPart* pPart, int nPin) {
  return dynamic_cast<IGraphicFeature*>(pPart->GetPin(nPin, nullptr));
}

BOOL IsHoledPad(IFeature* pFeature) {
  auto* pPad = dynamic_cast<IPad*>(pFeature);
  return pPad != nullptr && pPad->GetHole(nullptr, nullptr, nullptr);
}

// A part counts as DIP only when more than half of its pins are pads with a hole. With 8 pins, 5
// holes give 10 > 8 and DIP, while 4 holes give 8 > 8, which fails, so a tie is not DIP. A part
// without pins gives 0 > 0 and is therefore not DIP either.
BOOL PassesMount(IPart* pPart, int nMount) {
  if (nMount == FIND_PART_CRITERIA::MOUNT_ALL) return TRUE;
  const int nPins = pPart->GetPinCount();
  int nHoles = 0;
  for (int i = 0; i < nPins; ++i) nHoles += IsHoledPad(pPart->GetPin(i, nullptr)) ? 1 : 0;
  const BOOL bDip = 2 * nHoles > nPins;
  return nMount == FIND_PART_CRITERIA::MOUNT_DIP ? bDip : !bDip;
}

CString NameOfPart(IPart* pPart) {
  CString s;
  pPart->GetName(&s);
  return s;
}

/// The pin's own text: its name, else its number.
CString PinText(IPart* pPart, int nPin) {
  CString sName;
  pPart->GetPinName(&sName, nPin);
  if (!sName.IsEmpty()) return sName;
  int nValue = 0;
  // Called for the number it stores in nValue; the returned feature is not needed here.
  pPart->GetPin(nPin, &nValue);
  sName.Format("%d", nValue);
  return sName;
}

// Both ends belong to the range, so 2 to 2 accepts exactly 2, and a range whose start is above its
// end accepts nothing.
BOOL InRange(int n, int nFrom, int nTo) {
  return n >= nFrom && n <= nTo;
}

// Gives null when no layer is current or when the current one is not a physical layer, such as a
// drill layer; CollectCurrentLayer relies on this to tell the two apart.
IPhysicLayer* CurrentPhysicLayer(ILayerList* pList) {
  const int n = pList->GetCurrentLayerIndex();
  return n < 0 ? nullptr : dynamic_cast<IPhysicLayer*>(pList->GetLayer(n));
}

ILayer* CurrentAnyLayer(ILayerList* pList) {
  const int n = pList->GetCurrentLayerIndex();
  return n < 0 ? nullptr : pList->GetLayer(n);
}

// Calls f for the logic layers whose polarity is not zero. Objects on zero-polarity layers
// therefore never reach the pad, line and arc searches or the test point count.
template <class F>
void ForEachPositive(IPhysicLayer* pLayer, F f) {
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic != nullptr && pLogic->GetPolarity() != 0) f(pLogic);
  }
}

// A map manager keeps its points in two separate lists, and this visits the first list completely
// before the second. ResolveNail does not use it and looks at the first list only.
template <class F>
void ForEachMapPt(IMapManager* pMap, F f) {
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) f(pMap->GetMapPt(i));
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i) f(pMap->GetMapPt2(i));
}

}  // namespace

// Cuts a typed list at spaces and commas. Spaces before a token are skipped but commas are not, so
// "R1, R2" gives "R1" and "R2", while "R1,,R2" gives an empty token between them. A separator at
// the very end adds no token, and a text that is empty or all spaces gives an empty list.
std::vector<CString> SplitFindList(const CString& sText) {
  std::vector<CString> tokens;
  const std::string& s = sText.str();
  size_t pos = s.find_first_not_of(' ');
  while (pos != std::string::npos && pos < s.size()) {
    // When no separator is left, find_first_of returns npos, and the minimum with the size turns
    // that into the end of the text, so the last token is cut correctly.
    const size_t end = std::min(s.find_first_of(" ,", pos), s.size());
    CString sToken(s.substr(pos, end - pos));
    tokens.push_back(sToken.Trim());
    if (end + 1 >= s.size()) break;
    pos = s.find_first_not_of(' ', end + 1);
  }
  return tokens;
}

// Null and text that does not scan as an integer both give -1. The text "-1" gives the same
// result, so this suits only values where a negative number has no meaning of its own.
int FindTextToInt(const char* psz) {
  int n = 0;
  return psz != nullptr && CNumberScan::Int(psz, n) == NUMBER_OK ? n : -1;
}

CFindSearch::CFindSearch(IIctGraphicData* pRoot, IOutputWnd* pOutput, IUnitInfo* pUnitInfo)
    : m_pRoot(pRoot), m_pOutput(pOutput), m_pUnitInfo(pUnitInfo) {}

// The name is tried first, so a net that is really named "12" wins over the net with index 12. On
// a board with 100 nets and no such names, "12" gives 12, but "100" gives -1 because indexes end
// at 99.
int CFindSearch::ResolveNet(IIctGraphicData* pRoot, const CString& sNet) {
  if (sNet.IsEmpty()) return -1;
  const int nNet = pRoot->FindNet(sNet);
  if (nNet >= 0) return nNet;
  if (!ICorekit::IsIntText(sNet)) return -1;
  const int nNumber = FindTextToInt(sNet);
  return nNumber >= 0 && nNumber < pRoot->GetNetCount() ? nNumber : -1;
}

int CFindSearch::ResolveNail(IIctGraphicData* pRoot, int nNail) {
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    IIctPhysicLayer* pSide = SideLayer(pRoot->GetLayerList(), nType);
    IMapManager* pMap = pSide != nullptr ? pSide->GetMapManager() : nullptr;
    if (pMap == nullptr) continue;
    for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
      IMapPt* pPt = pMap->GetMapPt(i);
      // A point without an owner has no net to offer, so the search goes on to later points of the
      // same number, and then to the other side.
      if (pPt->GetNumber() != nNail || pPt->GetOwner() == nullptr) continue;
      auto* pOwner = dynamic_cast<IGraphicFeature*>(pPt->GetOwner());
      // The first owned point decides: if its owner is not a graphic feature the answer is -1 and
      // the other side is not tried. The maximum folds every negative net into -1, the one value
      // callers take as none.
      return pOwner != nullptr ? std::max(pOwner->GetNet(), -1) : -1;
    }
  }
  return -1;
}

// Components and pins.

int CFindSearch::FindParts(const FIND_PART_CRITERIA& c) {
  int nCount = 0;
  switch (c.nMethod) {
    case FIND_PART_CRITERIA::BY_NAME: nCount = FindByName(c); break;
    case FIND_PART_CRITERIA::BY_NET: nCount = WritePinsOnNet(ResolveNet(m_pRoot, c.sNet)); break;
    case FIND_PART_CRITERIA::BY_NAIL: nCount = WritePinsOnNet(ResolveNail(m_pRoot, c.nNail)); break;
    default: {
      const std::vector<IPart*> parts = ListedParts(c);
      for (IPart* pPart : parts) WritePart(pPart);
      nCount = static_cast<int>(parts.size());
    }
  }
  Summary(nCount);
  return nCount;
}

// A token without a dot lists parts, and one with a dot lists pins of the matching parts. "u1.3"
// becomes "U1.3" and splits into part "U1" and pin "3"; "U*.3" looks for pin 3 on each matching
// part. The cut is at the first dot, so later dots belong to the pin text. The count adds parts
// for the first form and pins for the second.
int CFindSearch::FindByName(const FIND_PART_CRITERIA& c) {
  CString sText = c.sName;
  sText.MakeUpper();
  int nCount = 0;
  for (const CString& sToken : SplitFindList(sText)) {
    const int nDot = sToken.Find('.');
    const std::vector<IPart*> parts = NamedParts(nDot < 0 ? sToken : sToken.Left(nDot), c.nMount);
    if (nDot < 0) {
      for (IPart* pPart : parts) WritePart(pPart);
      nCount += static_cast<int>(parts.size());
      continue;
    }
    for (IPart* pPart : parts) nCount += WritePinsOf(pPart, sToken.Mid(nDot + 1));
  }
  return nCount;
}

// Without "*" or "?" the name is looked up directly, and a miss is reported in the pane. The same
// message appears when the part exists but is deleted or has the wrong mounting. A pattern tests
// each part in turn and stays silent when nothing matches.
std::vector<IPart*> CFindSearch::NamedParts(const CString& sName, int nMount) {
  IPartManager* pParts = m_pRoot->GetPartManager();
  std::vector<IPart*> found;
  if (sName.FindOneOf("*?") < 0) {
    const int i = pParts->FindPart(sName);
    IPart* pPart = i >= 0 ? pParts->GetPart(i) : nullptr;
    if (pPart != nullptr && !pPart->IsDeleted() && PassesMount(pPart, nMount))
      found.push_back(pPart);
    else
      m_pOutput->OutputText(FixturedeskString(IDS_CANNOT_FIND) + sName, nullptr, nullptr);
    return found;
  }
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->IsDeleted() || !ICorekit::MatchingString(NameOfPart(pPart), sName, true)) continue;
    if (PassesMount(pPart, nMount)) found.push_back(pPart);
  }
  return found;
}

// The pin "*" writes each pin that has a graphic feature, labelled with its own text. Any other
// text is one pin: an integer text is looked up by pin number, the rest by pin name. So a pin
// whose name is "3" is not found through its name here. The line then shows the text as searched,
// and a miss writes a message and counts as 0.
int CFindSearch::WritePinsOf(IPart* pPart, const CString& sPin) {
  if (sPin == "*") {
    int nCount = 0;
    for (int i = 0; i < pPart->GetPinCount(); ++i) {
      if (PinFeature(pPart, i) == nullptr) continue;
      WritePin(pPart, i, PinText(pPart, i));
      ++nCount;
    }
    return nCount;
  }
  const int nPin = ICorekit::IsIntText(sPin) ? pPart->FindPinByValue(FindTextToInt(sPin)) : pPart->FindPinByName(sPin);
  if (nPin >= 0 && PinFeature(pPart, nPin) != nullptr) {
    WritePin(pPart, nPin, sPin);
    return 1;
  }
  m_pOutput->OutputText(FixturedeskString(IDS_CANNOT_FIND) + NameOfPart(pPart) + "." + sPin, nullptr, nullptr);
  return 0;
}

int CFindSearch::WritePinsOnNet(int nNet) {
  // This stops an unresolved net from matching pins whose own net is -1, which would otherwise
  // list unconnected pins as a result.
  if (nNet < 0) return 0;
  IPartManager* pParts = m_pRoot->GetPartManager();
  int nCount = 0;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->IsDeleted()) continue;
    for (int p = 0; p < pPart->GetPinCount(); ++p) {
      IGraphicFeature* pPin = PinFeature(pPart, p);
      if (pPin == nullptr || pPin->IsDeleted() || pPin->GetNet() != nNet) continue;
      WritePin(pPart, p, PinText(pPart, p));
      ++nCount;
    }
  }
  return nCount;
}

// Collects the parts that are not deleted once, then filters that list by the chosen method. A
// method not handled here leaves the result empty, which shows as a count of 0.
std::vector<IPart*> CFindSearch::ListedParts(const FIND_PART_CRITERIA& c) {
  IPartManager* pParts = m_pRoot->GetPartManager();
  std::vector<IPart*> all;
  for (int i = 0; i < pParts->GetPartCount(); ++i)
    if (!pParts->GetPart(i)->IsDeleted()) all.push_back(pParts->GetPart(i));
  std::vector<IPart*> found;
  // Appends the matches to what is already found and does not replace it, so the BOM branch can
  // call it once for each token. The results then follow the order of the tokens, and within a
  // token the order of the parts.
  auto keep = [&](auto test) { std::copy_if(all.begin(), all.end(), std::back_inserter(found), test); };
  switch (c.nMethod) {
    case FIND_PART_CRITERIA::BY_OUTLINE: keep([&](IPart* p) { return p->GetDecal() == c.nOutline; }); break;
    case FIND_PART_CRITERIA::BY_BOM:
      for (const CString& sToken : SplitFindList(c.sBom)) {
        double dWanted = 0.0;
        CString sWantedUnit;
        // The typed value and the part's value go through the same formatter, so both are compared
        // as a number with a unit. The typed text belongs to no part and passes -1 as its class.
        FormatBomValue(sToken, -1, dWanted, sWantedUnit);
        keep([&](IPart* p) {
          CString asValues[PART_TEXT_COUNT];
          if (!p->GetValues(asValues)) return false;
          double dValue = 0.0;
          CString sUnit;
          FormatBomValue(asValues[PART_TEXT_VALUE], p->GetPartClass(), dValue, sUnit);
          // The number alone is not enough; equal numbers with different units do not match.
          return std::fabs(dValue - dWanted) < kBomTolerance && sUnit == sWantedUnit;
        });
      }
      break;
    // Looks only at pins on the current layer, and only if that layer is the Top or Bottom side;
    // otherwise nothing is found. One fitting pin is enough to take the part, which is then listed
    // once.
    case FIND_PART_CRITERIA::BY_DCODE: {
      ILayer* pCurrent = CurrentAnyLayer(m_pRoot->GetLayerList());
      if (pCurrent == nullptr) break;
      const int nType = pCurrent->GetLayerType();
      if (nType != LAYER_TYPE_TOP && nType != LAYER_TYPE_BOTTOM) break;
      keep([&](IPart* p) {
        for (int i = 0; i < p->GetPinCount(); ++i) {
          IGraphicFeature* pPin = PinFeature(p, i);
          if (pPin != nullptr && p->GetPinLayer(i) == pCurrent && pPin->GetDCode() == c.nDCode) return true;
        }
        return false;
      });
      break;
    }
    case FIND_PART_CRITERIA::BY_CLASS: {
      // A wanted class outside the built-in range stands for all classes outside it. With -1
      // wanted, parts of class -1 and of any class from PART_CLASS_BUILTIN_COUNT upwards match.
      const BOOL bOther = c.nClass < 0 || c.nClass >= PART_CLASS_BUILTIN_COUNT;
      keep([&](IPart* p) {
        const int n = p->GetPartClass();
        return bOther ? (n < 0 || n >= PART_CLASS_BUILTIN_COUNT) : n == c.nClass;
      });
      break;
    }
    case FIND_PART_CRITERIA::BY_PIN_COUNT:
      keep([&](IPart* p) { return InRange(p->GetPinCount(), c.nPinFrom, c.nPinTo); });
      break;
    default: break;
  }
  return found;
}

void CFindSearch::WritePart(IPart* pPart) {
  // The line points to the layer of the first pin; a part without pins has no such layer and
  // passes null.
  ILayer* pLayer = pPart->GetPinCount() > 0 ? pPart->GetPinLayer(0) : nullptr;
  m_pOutput->OutputText(NameOfPart(pPart), pLayer, pPart);
}

// The caller has to check beforehand that the pin has a graphic feature, since the line is linked
// to that feature.
void CFindSearch::WritePin(IPart* pPart, int nPin, const CString& sPinText) {
  m_pOutput->OutputText(NameOfPart(pPart) + "." + sPinText, pPart->GetPinLayer(nPin), PinFeature(pPart, nPin));
}

// Nets.

int CFindSearch::FindNets(const FIND_NET_CRITERIA& c) {
  const int nNets = std::max(m_pRoot->GetNetCount(), 0);
  std::vector<int> found;
  if (c.nMethod == FIND_NET_CRITERIA::BY_NAME || c.nMethod == FIND_NET_CRITERIA::BY_NAIL) {
    const int nNet =
        c.nMethod == FIND_NET_CRITERIA::BY_NAME ? ResolveNet(m_pRoot, c.sNet) : ResolveNail(m_pRoot, c.nNail);
    if (nNet >= 0) found.push_back(nNet);
  } else {
    std::vector<int> counts(static_cast<size_t>(nNets), 0);
    if (c.nMethod == FIND_NET_CRITERIA::BY_PART_COUNT) {
      // Remembers for each net the last part that was counted on it. Parts are handled one after
      // another, so a part with three pins on net 5 raises counts[5] only at the first of them.
      // The start value -1 is no part index, so the first part is counted too.
      std::vector<int> lastPart(static_cast<size_t>(nNets), -1);
      IPartManager* pParts = m_pRoot->GetPartManager();
      for (int i = 0; i < pParts->GetPartCount(); ++i) {
        IPart* pPart = pParts->GetPart(i);
        if (pPart->IsDeleted()) continue;
        for (int p = 0; p < pPart->GetPinCount(); ++p) {
          IGraphicFeature* pPin = PinFeature(pPart, p);
          const int nNet = pPin != nullptr ? pPin->GetNet() : -1;
          // The bounds test must come before lastPart is read, because the net number serves as
          // its index.
          if (nNet < 0 || nNet >= nNets || lastPart[nNet] == i) continue;
          lastPart[nNet] = i;
          ++counts[nNet];
        }
      }
    } else {
      for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
        IIctPhysicLayer* pSide = SideLayer(m_pRoot->GetLayerList(), nType);
        if (pSide == nullptr) continue;
        ForEachPositive(pSide, [&](ILogicLayer* pLogic) {
          for (int i = 0; i < pLogic->GetPadCount(); ++i) {
            IPad* pPad = pLogic->GetPad(i);
            const int nNet = pPad->GetNet();
            // Counts test point pads only, and leaves out deleted pads and those whose extra
            // number is kBackupKind.
            if (pPad->IsDeleted() || !pPad->GetTestPoint(nullptr) || pPad->GetExtInt() == kBackupKind) continue;
            if (nNet >= 0 && nNet < nNets) ++counts[nNet];
          }
        });
      }
    }
    const BOOL bParts = c.nMethod == FIND_NET_CRITERIA::BY_PART_COUNT;
    // Nets with a count of 0 are tested as well, so a range from 0 to 0 lists the nets without any
    // part or test point.
    for (int n = 0; n < nNets; ++n)
      if (bParts ? InRange(counts[n], c.nPartFrom, c.nPartTo) : InRange(counts[n], c.nTpFrom, c.nTpTo))
        found.push_back(n);
  }
  for (int nNet : found) {
    CString sName, sLine;
    m_pRoot->GetNetName(&sName, nNet);
    if (sName.IsEmpty())
      sLine.Format("Net%d", nNet);
    else
      sLine.Format("%s (%d)", sName.GetString(), nNet);
    m_pOutput->OutputNet(sLine, nNet);
  }
  const int nCount = static_cast<int>(found.size());
  Summary(nCount);
  return nCount;
}

// Pads, probes and nails.

int CFindSearch::FindProbes(const FIND_PROBE_CRITERIA& c) {
  std::vector<PROBE_RESULT> results;
  const int nNet = c.bNet ? ResolveNet(m_pRoot, c.sNet) : -1;
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    IIctPhysicLayer* pSide = SideLayer(m_pRoot->GetLayerList(), nType);
    if (pSide == nullptr) continue;
    if (c.nMode == FIND_PROBE_CRITERIA::BY_NAILS)
      CollectByNails(c, pSide, results);
    else
      CollectBelow(c, nNet, pSide, results);
  }
  // A pad search by D-code without kind or probe filter may also mean a layer other than the two
  // sides. The kind and probe filters concern test points and probes, so with either of them set
  // the sides are enough.
  if (c.nMode == FIND_PROBE_CRITERIA::BY_BELOW && c.nObject == FIND_PROBE_CRITERIA::OBJECT_PAD && c.bDCode &&
      !c.bKind && !c.bProbe)
    CollectCurrentLayer(c, nNet, results);
  for (size_t i = 0; i < results.size(); ++i) WriteProbeResult(static_cast<int>(i) + 1, results[i]);
  const int nCount = static_cast<int>(results.size());
  Summary(nCount);
  return nCount;
}

// Takes a different object from the same map point for each kind of search: its owner for pads,
// its target for probes, or the point itself for nails, provided it has at least one of the two.
// The number is kept in the result so that the line can show it.
void CFindSearch::CollectByNails(const FIND_PROBE_CRITERIA& c, IIctPhysicLayer* pSide,
                                 std::vector<PROBE_RESULT>& results) {
  IMapManager* pMap = pSide->GetMapManager();
  if (pMap == nullptr) return;
  for (const CString& sToken : SplitFindList(c.sNails)) {
    const int nNail = FindTextToInt(sToken);
    ForEachMapPt(pMap, [&](IMapPt* pPt) {
      if (pPt->GetNumber() != nNail) return;
      IFeature* pFound = nullptr;
      if (c.nObject == FIND_PROBE_CRITERIA::OBJECT_PAD) pFound = pPt->GetOwner();
      if (c.nObject == FIND_PROBE_CRITERIA::OBJECT_PROBE) pFound = pPt->GetTarget();
      if (c.nObject == FIND_PROBE_CRITERIA::OBJECT_NAIL && (pPt->GetOwner() != nullptr || pPt->GetTarget() != nullptr))
        pFound = pPt;
      if (pFound != nullptr) results.push_back({pFound, pSide, nNail});
    });
  }
}

void CFindSearch::CollectBelow(const FIND_PROBE_CRITERIA& c, int nNet, IIctPhysicLayer* pSide,
                               std::vector<PROBE_RESULT>& results) {
  // D-codes are looked up in a table taken from the layer, so a D-code search is limited to the
  // side that is current.
  if (c.bDCode && !pSide->IsCurrent()) return;
  if (c.nObject == FIND_PROBE_CRITERIA::OBJECT_PROBE) return CollectProbes(c, nNet, pSide, results);
  if (c.nObject == FIND_PROBE_CRITERIA::OBJECT_NAIL) return CollectNails(c, nNet, pSide, results);
  if (!c.bProbe) return CollectLayerFeatures(c, nNet, pSide, c.bDCode && !c.bKind, results);
  // Pads filtered by probe are reached through the probes: the probes that pass are collected
  // first, with the pad tests applied to their attached pad, and then replaced by that pad. The
  // cast is valid because CollectProbes puts nothing but probes into this list.
  std::vector<PROBE_RESULT> probes;
  CollectProbes(c, nNet, pSide, probes);
  for (const PROBE_RESULT& r : probes) {
    IFeature* pPad = static_cast<IProbe*>(r.pObject)->GetAttached();
    if (pPad != nullptr) results.push_back({pPad, pSide, -1});
  }
}

void CFindSearch::CollectProbes(const FIND_PROBE_CRITERIA& c, int nNet, IIctPhysicLayer* pSide,
                                std::vector<PROBE_RESULT>& results) {
  IProbeList* pProbes = pSide->GetProbeList();
  if (pProbes == nullptr) return;
  for (int i = 0; i < pProbes->GetCount(); ++i) {
    IProbe* pProbe = pProbes->GetAt(i);
    if (pProbe == nullptr || pProbe->IsDeleted()) continue;
    // An unattached probe passes a null feature. It can still match if only the probe filter is
    // on, but any filter on kind, D-code, net or size rejects it.
    if (Passes(c, nNet, pProbe->GetAttached(), pProbe, pSide)) results.push_back({pProbe, pSide, -1});
  }
}

void CFindSearch::CollectNails(const FIND_PROBE_CRITERIA& c, int nNet, IIctPhysicLayer* pSide,
                               std::vector<PROBE_RESULT>& results) {
  IMapManager* pMap = pSide->GetMapManager();
  if (pMap == nullptr) return;
  ForEachMapPt(pMap, [&](IMapPt* pPt) {
    if (!pPt->IsDeleted() && Passes(c, nNet, pPt->GetOwner(), pPt->GetTarget(), pSide))
      results.push_back({pPt, pSide, -1});
  });
}

// Writes pads first, then lines, then arcs, each in its own pass over the logic layers, so results
// stay grouped by type. Callers set bStrokes only when a D-code is wanted, which is why strokes
// are compared with it without asking c.bDCode.
void CFindSearch::CollectLayerFeatures(const FIND_PROBE_CRITERIA& c, int nNet, IPhysicLayer* pLayer, BOOL bStrokes,
                                       std::vector<PROBE_RESULT>& results) {
  ForEachPositive(pLayer, [&](ILogicLayer* pLogic) {
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      if (!pPad->IsDeleted() && Passes(c, nNet, pPad, nullptr, pLayer)) results.push_back({pPad, pLayer, -1});
    }
  });
  if (!bStrokes) return;
  auto stroke = [&](IGraphicFeature* p) {
    if (!p->IsDeleted() && p->GetDCode() == c.nDCode && (!c.bNet || p->GetNet() == nNet))
      results.push_back({p, pLayer, -1});
  };
  ForEachPositive(pLayer, [&](ILogicLayer* pLogic) {
    for (int i = 0; i < pLogic->GetLineCount(); ++i) stroke(pLogic->GetLine(i));
  });
  ForEachPositive(pLayer, [&](ILogicLayer* pLogic) {
    for (int i = 0; i < pLogic->GetArcCount(); ++i) stroke(pLogic->GetArc(i));
  });
}

void CFindSearch::CollectCurrentLayer(const FIND_PROBE_CRITERIA& c, int nNet, std::vector<PROBE_RESULT>& results) {
  ILayerList* pList = m_pRoot->GetLayerList();
  ILayer* pCurrent = CurrentAnyLayer(pList);
  if (pCurrent == nullptr) return;
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM})
    if (pCurrent == SideLayer(pList, nType)) return;
  if (auto* pGraphic = CurrentPhysicLayer(pList); pGraphic != nullptr && pCurrent->GetLayerKind() == LAYER_KIND_GRAPHIC)
    return CollectLayerFeatures(c, nNet, pGraphic, TRUE, results);
  auto* pDrill = dynamic_cast<IDrlLayer*>(pCurrent);
  if (pDrill == nullptr) return;
  for (int i = 0; i < pDrill->GetFeatureCount(); ++i) {
    IDrlFeature* p = pDrill->GetFeature(i);
    // Drill features have no D-code to compare, so the wanted number is matched against their tool
    // number.
    if (p != nullptr && !p->IsDeleted() && p->GetTool() == c.nDCode && (!c.bNet || p->GetNet() == nNet))
      results.push_back({p, pCurrent, -1});
  }
}

// Each filter that is switched on must hold, and one that is off is not looked at. A null feature
// or probe therefore fails only the filters that need it, and with no filter on everything passes.
BOOL CFindSearch::Passes(const FIND_PROBE_CRITERIA& c, int nNet, IFeature* pFeature, IProbe* pProbe,
                         IPhysicLayer* pLayer) {
  auto* pPad = dynamic_cast<IPad*>(pFeature);
  if (c.bKind && (pPad == nullptr || !pPad->GetTestPoint(nullptr) || pPad->GetExtInt() != c.nKind)) return FALSE;
  if (c.bProbe) {
    if (pProbe == nullptr) return FALSE;
    if (c.nProbeBy == FIND_PROBE_CRITERIA::PROBE_BY_NAME) {
      if (pProbe->GetType() != c.nProbeType || pProbe->GetTypeIndex() != c.nProbeNumber) return FALSE;
    } else {
      IProbeDB* pDB = m_pRoot->GetProbeDB();
      const int nType = pProbe->GetType();
      if ((nType != 0 && nType != 1) || pDB == nullptr) return FALSE;
      // The chosen index counts from 0 while type numbers are compared from 1, so index 0 matches
      // type number 1.
      if (pDB->GetProbeTypeNo(nType, pProbe->GetTypeIndex()) != c.nSizeIndex + 1) return FALSE;
    }
  }
  auto* pGraphic = dynamic_cast<IGraphicFeature*>(pFeature);
  if (c.bDCode && (pGraphic == nullptr || pGraphic->GetDCode() != c.nDCode)) return FALSE;
  if (c.bNet && (pGraphic == nullptr || pGraphic->GetNet() != nNet)) return FALSE;
  if (!c.bSize) return TRUE;
  IDCodeManager* pTable = pLayer->GetDCodeManager();
  LONG cx = 0, cy = 0;
  if (pPad == nullptr || pTable == nullptr ||
      !pTable->GetDCodeInfo(pPad->GetDCode(), &cx, &cy, nullptr, nullptr, nullptr, nullptr))
    return FALSE;
  // The smaller side of the pad decides. A pad of 40 by 60 is tested as 40, so it fails a range of
  // 50 to 100 although its longer side would fit.
  return InRange(std::min(cx, cy), c.nMinSize, c.nMaxSize);
}

void CFindSearch::WriteProbeResult(int k, const PROBE_RESULT& r) {
  CString sLine;
  CString sNail;
  if (r.nNail >= 0) sNail.Format("Nail%d ", r.nNail);
  POINT a = {0, 0}, b = {0, 0};
  IFeature* p = r.pObject;
  switch (p->GetTypeCode()) {
    case OBJ_PAD:
      sLine.Format("Pad%d %s%s", k, sNail.GetString(), XY(*static_cast<IPad*>(p)->GetCenter(&a)).GetString());
      break;
    case OBJ_PROBE: {
      auto* pProbe = static_cast<IProbe*>(p);
      CString sName;
      if (IProbeDB* pDB = m_pRoot->GetProbeDB(); pDB != nullptr)
        pDB->GetProbeTypeName(&sName, pProbe->GetType(), pProbe->GetTypeIndex());
      sLine.Format("Probe%d %s%s %s", k, sNail.GetString(), sName.GetString(),
                   XY(*pProbe->GetPosition(&a)).GetString());
      break;
    }
    // A nail shows its own number in place of the running number k, so the prefix built from
    // r.nNail is not used here.
    case OBJ_MAPPT: {
      auto* pPt = static_cast<IMapPt*>(p);
      sLine.Format("Nail%d %s", pPt->GetNumber(), XY(*pPt->GetPosition(&a)).GetString());
      break;
    }
    case OBJ_LINE: {
      auto* pLine = static_cast<ILine*>(p);
      sLine.Format("Line%d [X%s Y%s X%s Y%s]", k, Coord(pLine->GetBegin(&a)->x).GetString(), Coord(a.y).GetString(),
                   Coord(pLine->GetEnd(&b)->x).GetString(), Coord(b.y).GetString());
      break;
    }
    case OBJ_ARC: {
      auto* pArc = static_cast<IArc*>(p);
      sLine.Format("Arc%d [X%s Y%s X%s Y%s]", k, Coord(pArc->GetStartPoint(&a)->x).GetString(), Coord(a.y).GetString(),
                   Coord(pArc->GetEndPoint(&b)->x).GetString(), Coord(b.y).GetString());
      break;
    }
    default:
      if (auto* pDrill = dynamic_cast<IDrlFeature*>(p); pDrill != nullptr)
        sLine.Format("Drl%d %s", k, XY(*pDrill->GetCenter(&a)).GetString());
      break;
  }
  m_pOutput->OutputText(sLine, r.pLayer, p);
}

// Without unit information the board value is written as a plain integer.
CString CFindSearch::Coord(LONG n) {
  if (m_pUnitInfo != nullptr) return m_pUnitInfo->ValueToString(n, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
  CString s;
  s.Format("%d", static_cast<int>(n));
  return s;
}

CString CFindSearch::XY(const POINT& pt) {
  return "[X" + Coord(pt.x) + " Y" + Coord(pt.y) + "]";
}

// The resource text is used as a format, so any translation of it must keep exactly one integer
// placeholder. The jump to the first entry comes last, once all lines are in the pane.
void CFindSearch::Summary(int nCount) {
  CString sFound;
  sFound.Format(FixturedeskString(IDS_FOUND_COUNT), nCount);
  m_pOutput->OutputText("", nullptr, nullptr);
  m_pOutput->OutputText(sFound, nullptr, nullptr);
  m_pOutput->NextSel(0);
}
