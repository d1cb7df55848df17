// Referring outlines to the package library.
#include "outline/PackageReference.h"

#include <boardkeep/IDecalTable.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPackageLib.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Finds the library package whose pins coincide with an outline's pads and copies the chosen
// properties from it. The first Match builds the index and later calls reuse it, pad pointers
// included, so the library must keep its packages unchanged while the object is in use. Pin count
// and pad-centre extent are compared first, and only the packages that pass go to the full
// comparison in MatchDecalPads. Refer starts with Match and changes nothing when it finds no
// package.
void Extend(RECT& rc, const POINT& pt, bool& bAny) {
  if (!bAny) {
    rc = RECT{pt.x, pt.y, pt.x, pt.y};
    bAny = true;
    return;
  }
  rc.left = std::min(rc.left, pt.x);
  rc.top = std::min(rc.top, pt.y);
  rc.right = std::max(rc.right, pt.x);
  rc.bottom = std::max(rc.bottom, pt.y);
}

bool Near(long a, long b) {
  // The difference is taken in 64 bits because two far-apart coordinates, such as 2000000000 and
  // -2000000000, would overflow a 32-bit long. The limit is inclusive: 100 apart is near, 101 is
  // not.
  return std::llabs(static_cast<long long>(a) - b) <= CPackageReference::kPadTolerance;
}

bool SameExtent(const RECT& a, const RECT& b) {
  return Near(a.left, b.left) && Near(a.top, b.top) && Near(a.right, b.right) && Near(a.bottom, b.bottom);
}

std::string UpperName(CString sName) {
  sName.MakeUpper();
  return sName.GetString();
}

}  // namespace

BOOL DecalPadCentres(IDecalTable* pTable, int nDecal, RECT* pRect) {
  DECAL_SHAPES shapes;
  if (!pTable->GetDecalShapes(nDecal, &shapes) || shapes.pLayers[2] == nullptr) return FALSE;
  IPhysicLayer* pLayer = shapes.pLayers[2];
  bool bAny = false;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int j = 0; j < pLogic->GetPadCount(); ++j) {
      IPad* pPad = pLogic->GetPad(j);
      POINT pt;
      if (!pPad->IsDeleted()) Extend(*pRect, *pPad->GetCenter(&pt), bAny);
    }
  }
  return bAny ? TRUE : FALSE;
}

CPackageReference::CPackageReference(IPackageLib* pLib, IDecalTable* pTable, IPartManager* pParts)
    : m_pLib(pLib), m_pTable(pTable), m_pParts(pParts) {}

void CPackageReference::Index() {
  m_bIndexed = true;
  const int nCount = m_pLib != nullptr ? m_pLib->GetPackageCount() : 0;
  m_entries.resize(static_cast<size_t>(std::max(nCount, 0)));
  for (int k = 0; k < nCount; ++k) {
    IPackage* pPackage = m_pLib->GetPackage(k);
    Entry& entry = m_entries[static_cast<size_t>(k)];
    entry.nPins = pPackage->GetPinCount();
    // A package without pins keeps this zero extent, the same one that Match uses for an outline
    // without pads, so the two can still be compared.
    entry.rcCentres = RECT{0, 0, 0, 0};
    bool bAny = false;
    for (int i = 0; i < entry.nPins; ++i) {
      auto* pPad = static_cast<IPad*>(pPackage->GetPin(i, nullptr));
      // A null pin is added as well, so that pads and layers stay in step by pin index; it only
      // stays out of the extent.
      entry.pads.Add(pPad);
      entry.layers.Add(pPackage->GetPinLayer(i));
      POINT pt;
      if (pPad != nullptr) Extend(entry.rcCentres, *pPad->GetCenter(&pt), bAny);
    }
    CString sName;
    // Indexes are appended in ascending order, so a search by name tries packages of the same name
    // in library order.
    m_byName[UpperName(*pPackage->GetName(&sName))].push_back(k);
    m_byPins[entry.nPins].emplace_back(entry.rcCentres.left, k);
  }
  // ByPinCount searches these lists with lower_bound, which needs them sorted by left centre.
  for (auto& bucket : m_byPins) std::sort(bucket.second.begin(), bucket.second.end());
}

bool CPackageReference::Matches(int nPackage, int nDecal, int nPins, const RECT& rc) {
  Entry& entry = m_entries[static_cast<size_t>(nPackage)];
  if (entry.nPins != nPins || !SameExtent(entry.rcCentres, rc)) return false;
  return m_pTable->MatchDecalPads(nDecal, &entry.pads, &entry.layers) != FALSE;
}

std::vector<int> CPackageReference::ByPinCount(int nPins, const RECT& rc) {
  std::vector<int> candidates;
  const auto bucket = m_byPins.find(nPins);
  if (bucket == m_byPins.end()) return candidates;
  const auto& sorted = bucket->second;
  const long nLow = static_cast<long>(rc.left) - kPadTolerance;
  // The scan covers left centres within the tolerance on both sides: for rc.left = 500 it runs
  // from 400 to 600. The -1 sorts before every library index, so a package lying exactly at 400 is
  // included.
  auto it = std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(nLow, -1));
  for (; it != sorted.end() && Near(it->first, rc.left); ++it) {
    if (SameExtent(m_entries[static_cast<size_t>(it->second)].rcCentres, rc)) candidates.push_back(it->second);
  }
  // The candidates come out ordered by left centre; sorting by index restores library order, on
  // which Match relies to return the first package.
  std::sort(candidates.begin(), candidates.end());
  return candidates;
}

int CPackageReference::Match(int nDecal, const PACKAGE_REFER_OPTIONS& options) {
  CString sName;
  if (m_pTable == nullptr || !m_pTable->GetDecalName(nDecal, &sName)) return -1;
  if (!m_bIndexed) Index();
  const int nPins = m_pTable->GetDecalPadCount(nDecal);
  RECT rc = {0, 0, 0, 0};
  // An outline that reports pads but yields no pad centre cannot be compared. One with no pads
  // goes on with the zero extent.
  if (nPins > 0 && !DecalPadCentres(m_pTable, nDecal, &rc)) return -1;
  // A search by name does not fall back to the pin count: an unknown name, or a known one whose
  // pads differ, ends with -1.
  if (options.bByName) {
    const auto found = m_byName.find(UpperName(sName));
    if (found == m_byName.end()) return -1;
    for (int k : found->second) {
      if (Matches(k, nDecal, nPins, rc)) return k;
    }
    return -1;
  }
  for (int k : ByPinCount(nPins, rc)) {
    if (Matches(k, nDecal, nPins, rc)) return k;
  }
  return -1;
}

BOOL CPackageReference::Refer(int nDecal, const CArray<int, int>* pParts, const PACKAGE_REFER_OPTIONS& options) {
  const int k = Match(nDecal, options);
  if (k < 0) return FALSE;
  IPackage* pPackage = m_pLib->GetPackage(k);
  if (options.bOutline && pPackage->GetOutline() != nullptr) {
    // CopyFrom needs a surface to write into, so one is built for an outline that has none and
    // then fetched again, as building may still leave none.
    if (m_pTable->GetDecalSurface(nDecal) == nullptr) m_pTable->BuildDecalSurface(nDecal, FALSE);
    ISurface* pSurface = m_pTable->GetDecalSurface(nDecal);
    if (pSurface != nullptr) pSurface->CopyFrom(pPackage->GetOutline());
  }
  for (INT_PTR i = 0; options.bHeight && pParts != nullptr && i < pParts->GetSize(); ++i) {
    IPart* pPart = m_pParts->GetPart(pParts->GetAt(i));
    if (pPart != nullptr) pPart->SetHeight(pPackage->GetHeight());
  }
  if (options.bMillInflate) m_pTable->SetDecalValue(nDecal, pPackage->GetMillInflate());
  CString sName;
  if (options.bRename) m_pTable->SetDecalName(nDecal, *pPackage->GetName(&sName));
  POINT pt;
  if (options.bProbePos) m_pTable->SetDecalPos(nDecal, *pPackage->GetOrigin(&pt));
  return TRUE;
}
