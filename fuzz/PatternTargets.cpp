// The package recognition target. The contract: a match either succeeds with the pads
// rearranged (the same pads, each once) and one number per pin (and one name per pin or none),
// or fails with the pads untouched and no numbers or names; every placement maps each pin to a
// distinct pad, at one of the eight angles; and the indexed pin assignment equals the pairwise one.
#include "PatternTargets.h"

#include <PairwiseAssign.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <decalwork/CustomPackageSetting.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/PackageTemplateMatcher.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace vxfuzz {
namespace {

// The pads kept small enough that a run stays quick even for the pairwise reference.
constexpr size_t kMaxPads = 400;

class CBytes {
public:
  CBytes(const BYTE* pData, size_t nSize) : m_pData(pData), m_nSize(nSize) {}
  int Int32() {
    BYTE b[4] = {0, 0, 0, 0};
    for (BYTE& x : b) x = Byte();
    int32_t n;
    std::memcpy(&n, b, sizeof n);
    return n;
  }
  BYTE Byte() { return m_nPos < m_nSize ? m_pData[m_nPos++] : 0; }
  size_t Left() const { return m_nSize - std::min(m_nPos, m_nSize); }

private:
  const BYTE* m_pData;
  size_t m_nSize;
  size_t m_nPos = 0;
};

struct PATTERN_CASE {
  int nType;
  int nAngle;
  int nTolerance;
  int nFirstPin;
  int nNumbering;
  BOOL bHorizontal;
  BOOL bAAAfterA;
  BOOL bClockwise;
  int nRowTolerance;
  CustomPackageSetting custom;
  std::vector<POINT> points;
};

// Small values most of the time, so that the rules get past their first checks; the full range
// when the selector byte says so.
int Pick(CBytes* pBytes, int nSmall) {
  const BYTE nSelector = pBytes->Byte();
  return (nSelector & 0x80) != 0 ? pBytes->Int32() : static_cast<int>(nSelector % nSmall) - (nSelector & 0x40 ? 1 : 0);
}

PATTERN_CASE ReadCase(CBytes* pBytes) {
  PATTERN_CASE c;
  c.nType = Pick(pBytes, 7);
  const BYTE nAngle = pBytes->Byte();
  c.nAngle = (nAngle & 0x80) != 0 ? pBytes->Int32() : (nAngle % 8) * 45;
  c.nTolerance = Pick(pBytes, 1200);
  c.nFirstPin = Pick(pBytes, 64);
  c.nNumbering = Pick(pBytes, 4);
  const BYTE nFlags = pBytes->Byte();
  c.bHorizontal = nFlags & 1;
  c.bAAAfterA = (nFlags >> 1) & 1;
  c.bClockwise = (nFlags >> 2) & 1;
  c.custom.m_bOneOrTwoRows = (nFlags >> 3) & 1;
  c.nRowTolerance = Pick(pBytes, 1000);
  c.custom.m_nStartCorner = Pick(pBytes, 5);
  c.custom.m_nOrient = Pick(pBytes, 4);
  for (int& n : c.custom.m_nRowPair) n = Pick(pBytes, 5);
  for (int& n : c.custom.m_nPairMode) n = Pick(pBytes, 5);
  for (int& n : c.custom.m_bPairAscending) n = Pick(pBytes, 2);
  // Grid-like points by default (small steps of a pitch), raw words when asked.
  const LONG nPitch = 1 + (Pick(pBytes, 5000) & 0xffff);
  while (pBytes->Left() >= 2 && c.points.size() < kMaxPads) {
    const BYTE nKind = pBytes->Byte();
    if ((nKind & 0x80) != 0) {
      const LONG x = pBytes->Int32();
      c.points.push_back({x, pBytes->Int32()});
    } else {
      const LONG x = (nKind % 16) * nPitch + static_cast<signed char>(pBytes->Byte()) % 8;
      c.points.push_back({x, ((nKind >> 4) % 8) * nPitch + static_cast<signed char>(pBytes->Byte()) % 8});
    }
  }
  return c;
}

bool SamePads(const CPtrArray& before, CPtrArray after, bool bSameOrder) {
  if (before.GetSize() != after.GetSize()) return false;
  std::vector<void*> a(before.GetData(), before.GetData() + before.GetSize());
  std::vector<void*> b(after.GetData(), after.GetData() + after.GetSize());
  if (bSameOrder) return a == b;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b && std::adjacent_find(a.begin(), a.end()) == a.end();
}

bool MatchKeepsContract(const PATTERN_CASE& c, IPhysicLayer* pLayer, CPtrArray* pPads) {
  const CPtrArray before = *pPads;
  CArray<int, int> numbers;
  CStringArray names;
  numbers.Add(77);
  names.Add("stale");
  const PackagePatternMatcher matcher(c.nTolerance);
  const BOOL bMatched = matcher.Match(pPads, &numbers, &names, c.nAngle, c.nType, &c.custom, c.nFirstPin, c.nNumbering,
                                      c.bHorizontal, c.bAAAfterA, c.nRowTolerance, c.bClockwise);
  if (!bMatched) return SamePads(before, *pPads, true) && numbers.IsEmpty() && names.IsEmpty();
  PackagePatternMatcher::MakeContinuous(&numbers);
  const POINT pick = c.points.empty() ? POINT{0, 0} : c.points[0];
  PackagePatternMatcher::FindPadAtPoint(pPads, pLayer->GetDCodeManager(), pick);
  return SamePads(before, *pPads, false) && numbers.GetSize() == pPads->GetSize() &&
         (names.IsEmpty() || names.GetSize() == pPads->GetSize());
}

// The pads' own pattern, turned by the case's angle as a part would be, placed back on them.
bool PlacementKeepsContract(const PATTERN_CASE& c, IPhysicLayer* pLayer, CPtrArray* pPads) {
  CQvRef<IPart> part(GetICreateGraphicObj()->CreatePart());
  for (INT_PTR i = 0; i < pPads->GetSize(); ++i) part->AddPin(static_cast<IPad*>(pPads->GetAt(i)), 1, pLayer);
  part->SetAngle(((c.nAngle % 360) + 360) % 360);
  part->CalcRects();
  CQvRef<IPackage> package(GetICreateGraphicObj()->CreatePackage());
  package->CreateFromPart(part.Get());
  CPtrArray layers;
  for (INT_PTR i = 0; i < pPads->GetSize(); ++i) layers.Add(pLayer);
  PackageTemplateMatcher placer;
  placer.Init(pPads, &layers, GetICreateGraphicObj());
  CPtrArray placements;
  const int nFound = placer.FindPlacements(package.Get(), &placements);
  bool bKept = nFound == placements.GetSize();
  for (INT_PTR p = 0; p < placements.GetSize(); ++p) {
    const auto* pPlacement = static_cast<const TEMPLATE_PLACEMENT*>(placements.GetAt(p));
    std::vector<int> map(pPlacement->arrPinMap.GetData(),
                         pPlacement->arrPinMap.GetData() + pPlacement->arrPinMap.GetSize());
    std::sort(map.begin(), map.end());
    for (size_t i = 0; i < map.size(); ++i) bKept = bKept && map[i] == static_cast<int>(i);
    bKept = bKept && pPlacement->nAngle % 45 == 0 && pPlacement->nAngle >= 0 && pPlacement->nAngle < 360;
  }
  PackageTemplateMatcher::FreePlacements(&placements);
  return bKept;
}

// The indexed assignment against the pairwise one, on the points and a jittered copy of them.
bool AssignmentAgrees(const PATTERN_CASE& c) {
  std::vector<POINT> pattern = c.points;
  std::reverse(pattern.begin(), pattern.end());
  const POINT shift = {c.nFirstPin, c.nRowTolerance};
  const int nTolerance = c.nTolerance % 2000;
  CArray<int, int> indexed;
  CArray<int, int> pairwise;
  const BOOL bIndexed = PackageTemplateMatcher::AssignPins(c.points, pattern, shift, nTolerance, &indexed);
  const BOOL bPairwise = decaltest::AssignPinsPairwise(c.points, pattern, shift, nTolerance, &pairwise);
  if (bIndexed != bPairwise) return false;
  if (!bIndexed) return true;
  for (INT_PTR i = 0; i < indexed.GetSize(); ++i)
    if (indexed[i] != pairwise[i]) return false;
  return true;
}

}  // namespace

LoadResult RunPatternMatch(const BYTE* pData, size_t nSize) {
  CBytes bytes(pData, nSize);
  const PATTERN_CASE c = ReadCase(&bytes);
  CQvRef<IPhysicLayer> layer(GetICreateGraphicObj()->CreatePhysicLayer());
  layer->AddLogicLayer();
  const int nDCode = layer->GetDCodeManager()->AddCircle(300, -1, 0);
  CPtrArray pads;
  for (const POINT& pt : c.points) {
    IPad* pPad = layer->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode(pt, nDCode);
    pads.Add(pPad);
  }
  if (!AssignmentAgrees(c) || !PlacementKeepsContract(c, layer.Get(), &pads)) return LoadResult::ContractBroken;
  const CPtrArray before = pads;
  if (!MatchKeepsContract(c, layer.Get(), &pads)) return LoadResult::ContractBroken;
  return SamePads(before, pads, true) ? LoadResult::Refused : LoadResult::Loaded;
}

}  // namespace vxfuzz
