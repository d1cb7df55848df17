// CSideScan: part areas, pin owners and the per-pad scan of SignFootPadsBySide.
#include "sign/SideScan.h"

#include "board/BoardAccess.h"

#include <boardkeep/IDraw.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/ISurface.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

namespace {

// Four vertices whose edges all run along an axis: the part's rectangle says the same.
bool IsAxisRectangle(ISurface* pOutline) {
  if (pOutline->GetPointCount() != 4) return false;
  const POINT* pPoints = pOutline->GetPoints();
  for (int i = 0; i < 4; ++i) {
    const POINT& a = pPoints[i];
    const POINT& b = pPoints[(i + 1) % 4];
    if (a.x != b.x && a.y != b.y) return false;
  }
  return true;
}

bool Holds(const RECT& rc, POINT pt) {
  return pt.x >= std::min(rc.left, rc.right) && pt.x <= std::max(rc.left, rc.right) &&
         pt.y >= std::min(rc.top, rc.bottom) && pt.y <= std::max(rc.top, rc.bottom);
}

}  // namespace

CSideScan::CSideScan(IPhysicLayer* pSide, const APPOINTED& appointed, const CStringArray* pListed, IDraw* pDraw,
                     bool bHoledPins)
    : m_pSide(pSide), m_appointed(appointed), m_pListed(pListed), m_pDraw(pDraw), m_bHoledPins(bHoledPins) {}

void CSideScan::Prepare(const std::vector<SIDE_PART>& parts, const CPtrArray& aPads) {
  m_parts = parts;
  m_pPads = &aPads;
  PrepareAreas();
  FindOwners();
}

void CSideScan::PrepareAreas() {
  std::unordered_set<std::string> listed;
  for (INT_PTR i = 0; m_pListed != nullptr && i < m_pListed->GetSize(); ++i) listed.insert((*m_pListed)[i].GetString());
  std::vector<RECT> rects;
  for (const SIDE_PART& part : m_parts) {
    AREA area{};
    part.pPart->GetRect(&area.rc, nullptr);
    ISurface* pOutline = part.pPart->UpdateOutline();
    area.bOutline = m_pDraw != nullptr && pOutline != nullptr && !IsAxisRectangle(pOutline);
    CString sName;
    part.pPart->GetName(&sName);
    area.bListed = listed.count(sName.GetString()) != 0;
    m_areas.push_back(area);
    rects.push_back(area.rc);
  }
  m_index.Build(rects);
}

// Every holed pin of the side's parts takes its part's position as item data for a moment; the
// pads read their owner from it, and every item data written here gets its old value back.
void CSideScan::FindOwners() {
  const INT_PTR nPads = m_pPads->GetSize();
  std::vector<int> saved(static_cast<size_t>(nPads));
  for (INT_PTR k = 0; k < nPads; ++k) {
    auto* pPad = static_cast<IPad*>((*m_pPads)[k]);
    saved[k] = pPad->GetItemData();
    pPad->SetItemData(-1);
  }
  std::vector<std::pair<IPad*, int>> written;
  for (size_t nPos = 0; nPos < m_parts.size(); ++nPos) {
    IPart* pPart = m_parts[nPos].pPart;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      IPad* pPin = pPart->GetPinLayer(j) == m_pSide ? LivePinPad(pPart, j) : nullptr;
      if (pPin == nullptr || !HasHole(pPin)) continue;
      written.emplace_back(pPin, pPin->GetItemData());
      pPin->SetItemData(static_cast<int>(nPos));
    }
  }
  m_owners.resize(static_cast<size_t>(nPads));
  for (INT_PTR k = 0; k < nPads; ++k) m_owners[k] = static_cast<IPad*>((*m_pPads)[k])->GetItemData();
  for (auto it = written.rbegin(); it != written.rend(); ++it) it->first->SetItemData(it->second);
  for (INT_PTR k = 0; k < nPads; ++k) static_cast<IPad*>((*m_pPads)[k])->SetItemData(saved[k]);
}

int CSideScan::ScanPad(INT_PTR k, int nSignA, int nSignB) {
  auto* pPad = static_cast<IPad*>((*m_pPads)[k]);
  POINT pt{};
  pPad->GetCenter(&pt);
  const bool bHole = HasHole(pPad);
  const int nOwner = bHole ? m_owners[k] : -1;
  m_index.Query(pt, m_candidates);
  const auto itOwner = std::lower_bound(m_candidates.begin(), m_candidates.end(), nOwner);
  if (nOwner >= 0 && (itOwner == m_candidates.end() || *itOwner != nOwner)) m_candidates.insert(itOwner, nOwner);
  bool bNote = false;
  for (const int nPos : m_candidates) {
    if (nPos != nOwner && !InArea(nPos, pt)) continue;
    const int nPin = m_parts[nPos].pPart->FindPin(pPad);
    if (nPin >= 0 && !PinCounts(nPos, nPin, bHole)) continue;
    if (m_areas[nPos].bListed) {
      bNote = true;
      continue;
    }
    return bNote ? nSignA | nSignB : nSignA;
  }
  return bNote ? nSignA | nSignB : 0;
}

bool CSideScan::InArea(int nPos, POINT pt) {
  const AREA& area = m_areas[nPos];
  if (!Holds(area.rc, pt)) return false;
  return !area.bOutline || m_pDraw->PtInObjOutline(&pt, m_parts[nPos].pPart) != -1;
}

// Whether a pin under its own part still marks: only a holed pin, when holed pins are asked for
// and the pin is not appointed as a foot of the part.
bool CSideScan::PinCounts(int nPos, int nPin, bool bHole) const {
  if (!bHole || !m_bHoledPins) return false;
  const auto it = m_appointed.find(m_parts[nPos].nIndex);
  if (it == m_appointed.end()) return true;
  const CByteArray& aFlags = *it->second;
  if (aFlags.IsEmpty()) return false;
  int nValue = -1;
  m_parts[nPos].pPart->GetPin(nPin, &nValue);
  return nValue < 0 || nValue >= aFlags.GetSize() || aFlags[nValue] == 0;
}
