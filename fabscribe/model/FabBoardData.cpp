// The export model: component list, test points, packages matched by pin geometry, copper layer
// order and the kept nets with their pin references.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <fabscribe/FabBoardData.h>
#include <testbench/ISignFootPad.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "model/FabPadStacks.h"
#include "res/FabscribeResource.h"

namespace {

/// Added to the x key of a pin on the far side, so that such pins sort after the near ones.
constexpr int64_t kOtherSideKey = 10000000;
/// How far matched pins may lie apart.
constexpr int64_t kMatchTolerance = 100;

// Collects from the board what the export needs: components, test points, packages, copper layers
// and nets. Prepare runs the steps in a fixed order because they pass results on through item
// data, which later steps overwrite: first the marker's pair numbers, then test point numbers,
// then the pad stack numbers that PartPins reads, and on components the package number that
// PackageOf reads. Components share a package when they have the same decal and their pins agree
// once placement is taken out.
int64_t KeyX(const FAB_PACKAGE_PIN& pin) {
  return pin.x + (pin.bOtherSide ? kOtherSideKey : 0);
}

// The index as last key makes the order definite even for pins at the same spot. A far-side pin at
// x = 500 has the key 10000500 and comes after the near ones.
bool KeyLess(const FAB_PACKAGE_PIN& a, const FAB_PACKAGE_PIN& b) {
  if (KeyX(a) != KeyX(b)) return KeyX(a) < KeyX(b);
  if (a.y != b.y) return a.y < b.y;
  return a.nIndex < b.nIndex;
}

// By pin value; equal values by position and then by index, so that a component always sorts
// like the package it was made from.
void SortPins(std::vector<FAB_PACKAGE_PIN>& pins) {
  std::sort(pins.begin(), pins.end(), [](const FAB_PACKAGE_PIN& a, const FAB_PACKAGE_PIN& b) {
    if (a.nValue != b.nValue) return a.nValue < b.nValue;
    return KeyLess(a, b);
  });
}

// Gives for each rank the index into pins. The sort is stable, so pins at the same position keep
// the order they have in the list, which is by value.
std::vector<int> PositionOrder(const std::vector<FAB_PACKAGE_PIN>& pins) {
  std::vector<int> order(pins.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&pins](int a, int b) {
    if (KeyX(pins[a]) != KeyX(pins[b])) return KeyX(pins[a]) < KeyX(pins[b]);
    return pins[a].y < pins[b].y;
  });
  return order;
}

// The limit is included: keys 100 apart match, 101 apart do not.
bool Within(int64_t a, int64_t b) {
  return std::llabs(a - b) <= kMatchTolerance;
}

// Gives null for a pin that is not a pad; the pin's value is passed on all the same.
IPad* PinPad(IPart* pPart, int nPin, int* pValue = nullptr) {
  int nValue = 0;
  IPad* pPad = dynamic_cast<IPad*>(pPart->GetPin(nPin, &nValue));
  if (pValue != nullptr) *pValue = nValue;
  return pPad;
}

int LayerType(IPhysicLayer* pLayer) {
  return pLayer != nullptr ? pLayer->GetLayerType() : -1;
}

}  // namespace

CFabBoardData::CFabBoardData() = default;

CFabBoardData::~CFabBoardData() {
  Clear();
}

void CFabBoardData::Clear() {
  m_merged.Reset();
  m_stacks.clear();
  m_freePads.clear();
  m_packages.clear();
  m_parts.clear();
  m_copper.clear();
  m_netPins.clear();
  m_keptNets.clear();
  m_keptMap.clear();
  m_testPoints.clear();
}

BOOL CFabBoardData::Prepare(IFunctionModuleInfo* pInfo) {
  Clear();
  m_pInfo = pInfo;
  m_pFactory = pInfo->GetCreateGraphicObj();
  m_merged.Reset(m_pFactory->CreateDCodeManager());
  m_pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  // Without board data the lists stay empty and the call still succeeds.
  if (m_pRoot == nullptr) return TRUE;
  BuildPartList();
  BuildTestPoints();
  BuildFabPadStacks(*this);
  BuildPackages();
  // Resets every listed component first, so one that is in no package keeps -1 and PackageOf
  // reports it as such.
  for (IPart* pPart : m_parts) pPart->SetItemData(-1);
  for (size_t i = 0; i < m_packages.size(); ++i) {
    for (IPart* pPart : m_packages[i].parts) pPart->SetItemData(static_cast<int>(i));
  }
  BuildCopperList();
  BuildNets();
  return TRUE;
}

void CFabBoardData::BuildPartList() {
  IPartManager* pParts = m_pRoot->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    // The position in this list is the component number used by the test points and net pins, so
    // it must not change afterwards.
    if (!pPart->IsDeleted() && !pPart->IsTestPointPart()) m_parts.push_back(pPart);
  }
}

void CFabBoardData::BuildTestPoints() {
  // The opposite pad of each listed pin is taken from the marker's pair list while the marker
  // still exists: the pins' item data only index that list.
  std::vector<std::vector<IPad*>> opposite(m_parts.size());
  {
    CQvRef<ISignFootPad> marker(CreateISignFootPad());
    if (marker) {
      marker->Create(m_pRoot, m_pFactory);
      marker->AssignFootPads(m_pInfo->GetProgressBar(), 100);
    }
    for (size_t p = 0; p < m_parts.size(); ++p) {
      for (int q = 0; q < m_parts[p]->GetPinCount(); ++q) {
        IFeature* pPin = m_parts[p]->GetPin(q, nullptr);
        const FOOT_PAD_PAIR* pPair = marker && pPin != nullptr ? marker->GetFootPadPair(pPin->GetItemData()) : nullptr;
        opposite[p].push_back(pPair != nullptr ? pPair->pPad : nullptr);
      }
    }
  }
  ILayerList* pLayers = m_pRoot->GetLayerList();
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    const int nIndex = pLayers->FindLayerByType(nType);
    auto* pSide = nIndex >= 0 ? dynamic_cast<IPhysicLayer*>(pLayers->GetLayer(nIndex)) : nullptr;
    // Clears the marker's pair numbers, which would otherwise be taken for indexes into
    // m_testPoints further down.
    if (pSide != nullptr) pSide->SetItemDataAll(-1, OBJ_PAD);
  }
  IPartManager* pParts = m_pRoot->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->IsDeleted() || !pPart->IsTestPointPart()) continue;
    int nOuter = -1;
    int nOuterCount = 0;
    for (int q = 0; q < pPart->GetPinCount(); ++q) {
      const int nType = LayerType(pPart->GetPinLayer(q));
      if (nType != LAYER_TYPE_TOP && nType != LAYER_TYPE_BOTTOM) continue;
      nOuter = q;
      ++nOuterCount;
    }
    // Only a test point with exactly one pin on the outer layers is listed; with none or several
    // the side would be undecided.
    IPad* pPad = nOuterCount == 1 ? PinPad(pPart, nOuter) : nullptr;
    if (pPad == nullptr) continue;
    // The size before the insertion is the index the new entry gets, so this has to come before
    // push_back.
    pPad->SetItemData(static_cast<int>(m_testPoints.size()));
    m_testPoints.push_back({pPad, -1, -1, LayerType(pPart->GetPinLayer(nOuter)) == LAYER_TYPE_TOP});
  }
  const auto point = [this](IFeature* pFeature) -> FAB_TEST_POINT* {
    if (pFeature == nullptr) return nullptr;
    const int n = pFeature->GetItemData();
    return n >= 0 && n < static_cast<int>(m_testPoints.size()) ? &m_testPoints[n] : nullptr;
  };
  for (size_t p = 0; p < m_parts.size(); ++p) {
    for (int q = 0; q < m_parts[p]->GetPinCount(); ++q) {
      // Looks at the pin itself and at its opposite pad. If several pins lead to the same test
      // point, the last one found stays.
      for (IFeature* pFeature : {m_parts[p]->GetPin(q, nullptr), static_cast<IFeature*>(opposite[p][q])}) {
        if (FAB_TEST_POINT* pPoint = point(pFeature)) {
          pPoint->nPart = static_cast<int>(p);
          pPoint->nPin = q;
        }
      }
    }
  }
}

// Gives the pins as the package sees them, sorted by value: relative to the centre, mirrored back
// for a component on the bottom, then turned back. With the centre at x = 5000, a pad at 5200
// becomes 200, or -200 on the bottom. An angle of 90 is undone by a turn of 270, which completes
// the circle. The pads' item data must hold their pad stack numbers by now.
std::vector<FAB_PACKAGE_PIN> CFabBoardData::PartPins(IPart* pPart) const {
  POINT centre{};
  pPart->GetCenter(&centre);
  const bool bBottom = pPart->IsOnBottom() != FALSE;
  const int nAngle = pPart->GetAngle();
  const int nSide = bBottom ? LAYER_TYPE_BOTTOM : LAYER_TYPE_TOP;
  std::vector<FAB_PACKAGE_PIN> pins;
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    FAB_PACKAGE_PIN pin;
    IPad* pPad = PinPad(pPart, i, &pin.nValue);
    // A pin without a pad counts as lying at the centre and gets stack -1.
    POINT pt = centre;
    if (pPad != nullptr) pPad->GetCenter(&pt);
    pt = {SatSub(pt.x, centre.x), SatSub(pt.y, centre.y)};
    if (bBottom) pt.x = SatSub(0, pt.x);
    if (nAngle != 0) IMath::Rotate(&pt, 360.0 - nAngle);
    CString sName;
    pPart->GetPinName(&sName, i);
    pin.sName = sName;
    pin.x = pt.x;
    pin.y = pt.y;
    pin.nStack = pPad != nullptr ? pPad->GetItemData() : -1;
    // Compared with the component's own side, so components on top and bottom can share a package.
    pin.bOtherSide = LayerType(pPart->GetPinLayer(i)) != nSide;
    // Keeps the component's own pin number, which sorting would lose.
    pin.nIndex = i;
    pins.push_back(pin);
  }
  SortPins(pins);
  return pins;
}

// Pairs the pins of component and package by their rank in position order and requires each pair
// to agree in position, value and pad stack. The result maps the component's pin number to the
// place in package.pins; the first difference ends the search with no result.
std::optional<std::vector<int>> CFabBoardData::MatchPackage(IPart* pPart, const FAB_PACKAGE& package) const {
  if (pPart->GetPinCount() != static_cast<int>(package.pins.size())) return std::nullopt;
  const std::vector<FAB_PACKAGE_PIN> pins = PartPins(pPart);
  const std::vector<int> order = PositionOrder(pins);
  std::vector<int> map(pins.size(), 0);
  for (size_t r = 0; r < order.size(); ++r) {
    const FAB_PACKAGE_PIN& mine = pins[order[r]];
    const FAB_PACKAGE_PIN& theirs = package.pins[package.order[r]];
    if (!Within(KeyX(mine), KeyX(theirs)) || !Within(mine.y, theirs.y)) return std::nullopt;
    if (mine.nValue != theirs.nValue || mine.nStack != theirs.nStack) return std::nullopt;
    // If pin 3 of the component has rank 0 and package.order[0] is 5, map[3] becomes 5.
    map[mine.nIndex] = package.order[r];
  }
  return map;
}

void CFabBoardData::Warn(UINT nId, const char* pszSeparator, IPart* pPart) {
  IOutputWnd* pOutput = m_pInfo->GetOutputWnd();
  if (pOutput == nullptr) return;
  CString sName;
  pPart->GetName(&sName);
  const CString sLine = FabscribeString(nId) + pszSeparator + sName;
  pOutput->OutputText(sLine, pPart->GetPinCount() > 0 ? pPart->GetPinLayer(0) : nullptr, pPart);
}

void CFabBoardData::BuildPackages() {
  IDecalTable* pDecals = m_pRoot->GetDecalTable();
  const int nDecals = pDecals != nullptr ? pDecals->GetDecalCount() : 0;
  // Leads from a decal's index to its package; -1 stays for a decal whose name cannot be read.
  std::vector<int> byDecal(static_cast<size_t>(std::max(nDecals, 0)), -1);
  for (int i = 0; i < nDecals; ++i) {
    CString sName;
    if (!pDecals->GetDecalName(i, &sName)) continue;
    byDecal[i] = static_cast<int>(m_packages.size());
    m_packages.push_back({sName, i, {}, {}, {}});
  }
  IPartManager* pParts = m_pRoot->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->IsDeleted()) continue;
    const int nDecal = pPart->GetDecal();
    if (nDecal >= 0 && nDecal < nDecals && byDecal[nDecal] >= 0) {
      m_packages[byDecal[nDecal]].parts.push_back(pPart);
    } else if (!pPart->IsTestPointPart()) {
      Warn(IDS_FAB_NO_PACKAGE, " -- ", pPart);
    }
  }
  // Moves the remaining packages up, so byDecal is no longer valid from here on. SplitPackage
  // needs this step, as it takes the first part of each package.
  std::erase_if(m_packages, [](const FAB_PACKAGE& package) { return package.parts.empty(); });
  const size_t nOriginal = m_packages.size();
  // The size is read anew on each pass, because packages appended by SplitPackage have to be split
  // in turn. This ends, since the first part always stays behind and each appended package is
  // smaller.
  for (size_t j = 0; j < m_packages.size(); ++j) SplitPackage(j);
  // Names are completed after all splitting, since a split copies the name and would otherwise
  // pile up suffixes. With three original packages the first new one, at index 3, gets "_4".
  for (size_t j = nOriginal; j < m_packages.size(); ++j) {
    CString sSuffix;
    sSuffix.Format("_%d", static_cast<int>(j + 1));
    m_packages[j].sName += sSuffix;
  }
}

// Takes the package's pins from its first part and moves the parts that do not match them to a
// new package appended to the list.
void CFabBoardData::SplitPackage(size_t nPackage) {
  FAB_PACKAGE& package = m_packages[nPackage];
  package.pins = PartPins(package.parts.front());
  package.order = PositionOrder(package.pins);
  FAB_PACKAGE moved{package.sName, package.nDecal, {}, {}, {}};
  // Runs backwards so that erasing does not shift the parts still to be checked, and stops before
  // part 0, which supplied the pins. The moved parts end up in reverse order.
  for (size_t k = package.parts.size(); k-- > 1;) {
    if (MatchPackage(package.parts[k], package)) continue;
    moved.parts.push_back(package.parts[k]);
    package.parts.erase(package.parts.begin() + static_cast<std::ptrdiff_t>(k));
  }
  // Must stay last: the insertion may move the list's storage and leave the reference package
  // dangling.
  if (!moved.parts.empty()) m_packages.push_back(std::move(moved));
}

// Puts the first top layer at the front and the first bottom layer at the end, with the inner
// layers between them in list order. A list of bottom, signal, top, ground becomes top, signal,
// ground, bottom.
void CFabBoardData::BuildCopperList() {
  ILayerList* pLayers = m_pRoot->GetLayerList();
  IPhysicLayer* pTop = nullptr;
  IPhysicLayer* pBottom = nullptr;
  for (int i = 0; i < pLayers->GetLayerCount(); ++i) {
    auto* pLayer = dynamic_cast<IPhysicLayer*>(pLayers->GetLayer(i));
    const int nType = LayerType(pLayer);
    if (nType == LAYER_TYPE_TOP && pTop == nullptr) pTop = pLayer;
    if (nType == LAYER_TYPE_BOTTOM && pBottom == nullptr) pBottom = pLayer;
    if (nType == LAYER_TYPE_SIGNAL || nType == LAYER_TYPE_POWERGROUND) m_copper.push_back(pLayer);
  }
  if (pTop != nullptr) m_copper.insert(m_copper.begin(), pTop);
  if (pBottom != nullptr) m_copper.push_back(pBottom);
}

void CFabBoardData::BuildNets() {
  const int nNets = std::max(m_pRoot->GetNetCount(), 0);
  m_netPins.assign(static_cast<size_t>(nNets), {});
  for (size_t p = 0; p < m_parts.size(); ++p) {
    IPart* pPart = m_parts[p];
    const int nPackage = PackageOf(pPart);
    // Matches again to get the pin map. A component without a package or a match is reported and
    // adds no pins to any net.
    const auto map = nPackage >= 0 ? MatchPackage(pPart, m_packages[nPackage]) : std::nullopt;
    if (!map) {
      Warn(IDS_FAB_NOT_SAME_PACKAGE, "--", pPart);
      continue;
    }
    for (int i = 0; i < pPart->GetPinCount(); ++i) {
      IPad* pPad = PinPad(pPart, i);
      const int nNet = pPad != nullptr ? pPad->GetNet() : -1;
      // Stores the component's number and the pin's place in the package, not its number in the
      // component.
      if (nNet >= 0 && nNet < nNets) m_netPins[nNet].push_back({static_cast<int>(p), (*map)[i]});
    }
  }
  m_keptMap.assign(static_cast<size_t>(nNets), -1);
  for (int v = 0; v < nNets; ++v) {
    CString sName;
    m_pRoot->GetNetName(&sName, v);
    // Both conditions are needed to drop a net: an "NC_" net with pins is kept, and so is an empty
    // net of another name.
    if (m_netPins[v].empty() && sName.Left(3) == "NC_") continue;
    // For nets A, an empty NC_1 and B the map becomes 0, -1, 1, and FabNet gives 1, 0 and 2.
    m_keptMap[v] = static_cast<int>(m_keptNets.size());
    m_keptNets.push_back(v);
  }
}

// Export numbers start at 1; 0 means no net, and the -1 of a dropped net turns into 0 by the
// addition.
int CFabBoardData::FabNet(int nNet) const {
  if (nNet < 0 || nNet >= static_cast<int>(m_keptMap.size())) return 0;
  return m_keptMap[nNet] + 1;
}

// Valid only while the components' item data still holds what Prepare stored; a number outside the
// list gives -1.
int CFabBoardData::PackageOf(IPart* pPart) const {
  const int n = pPart->GetItemData();
  return n >= 0 && n < static_cast<int>(m_packages.size()) ? n : -1;
}
