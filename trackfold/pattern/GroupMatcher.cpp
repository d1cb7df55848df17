// The group matcher. A candidate's item data holds the index of its logic layer while it is
// free and the bitwise complement of that index while a group has taken it.
#include "pattern/GroupMatcher.h"

#include "fit/FeatureGeometry.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/Saturate.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace {

constexpr int kSameDCode = 10;
constexpr double kAngleTolerance = 0.01;

bool IsFree(IFeature* pFeature) {
  return pFeature->GetItemData() >= 0;
}

void Take(IFeature* pFeature) {
  pFeature->SetItemData(~pFeature->GetItemData());
}

void Free(IFeature* pFeature) {
  if (!IsFree(pFeature)) pFeature->SetItemData(~pFeature->GetItemData());
}

int LogicIndex(IFeature* pFeature) {
  const int n = pFeature->GetItemData();
  return n >= 0 ? n : ~n;
}

bool Near(long long a, long long b, int nTolerance) {
  return std::llabs(a - b) < nTolerance;
}

bool SameArcAngles(IArc* pFirst, IArc* pSecond) {
  float fStart[2];
  float fSweep[2];
  pFirst->GetAngles(&fStart[0], &fSweep[0]);
  pSecond->GetAngles(&fStart[1], &fSweep[1]);
  if (std::fabs(fSweep[0] - fSweep[1]) > kAngleTolerance) return false;
  if (std::fabs(fSweep[0] - 360.0F) <= kAngleTolerance) return true;
  return std::fabs(fStart[0] - fStart[1]) <= kAngleTolerance;
}

int DCodeOf(IFeature* pFeature) {
  return static_cast<IGraphicFeature*>(pFeature)->GetDCode();
}

// Candidates of one pattern feature bucketed by reference point in cells of the tolerance, each
// bucket in list order: one sorted array of (cell, candidate) and an open-addressed table from a
// cell to its run of the array, so a layer of many pads is indexed without an allocation per cell.
class CCandidateIndex {
public:
  CCandidateIndex(const std::vector<POINT>& refs, int nTolerance) : m_nCell(std::max(nTolerance, 1)) {
    m_entries.reserve(refs.size());
    for (size_t i = 0; i < refs.size(); ++i) m_entries.emplace_back(Key(Cell(refs[i].x), Cell(refs[i].y)), i);
    std::sort(m_entries.begin(), m_entries.end());
    size_t nSlots = 16;
    while (nSlots < 2 * m_entries.size()) nSlots *= 2;
    m_slots.assign(nSlots, Slot{});
    for (size_t nBegin = 0; nBegin < m_entries.size();) {
      size_t nEnd = nBegin + 1;
      while (nEnd < m_entries.size() && m_entries[nEnd].first == m_entries[nBegin].first) ++nEnd;
      size_t h = Hash(m_entries[nBegin].first);
      while (m_slots[h].nEnd != 0) h = (h + 1) & (m_slots.size() - 1);
      m_slots[h] = {m_entries[nBegin].first, nBegin, nEnd};
      nBegin = nEnd;
    }
  }
  /// The first candidate (list order) accepted by fn among those in the cells around the point.
  template <class Fn>
  long long First(const POINT& at, Fn fn) const {
    long long nBest = -1;
    const long long cx = Cell(at.x);
    const long long cy = Cell(at.y);
    for (long long x = cx - 1; x <= cx + 1; ++x) {
      for (long long y = cy - 1; y <= cy + 1; ++y) {
        const Slot* pSlot = Find(Key(x, y));
        if (pSlot == nullptr) continue;
        for (size_t k = pSlot->nBegin; k < pSlot->nEnd; ++k) {
          const size_t i = m_entries[k].second;
          if (nBest != -1 && static_cast<long long>(i) >= nBest) break;
          if (fn(i)) {
            nBest = static_cast<long long>(i);
            break;
          }
        }
      }
    }
    return nBest;
  }

private:
  struct Slot {
    long long nKey = 0;
    size_t nBegin = 0;
    size_t nEnd = 0;  // 0: an empty slot
  };

  // The cell of a coordinate, rounded towards minus infinity.
  long long Cell(LONG n) const {
    const long long q = n / m_nCell;
    return (n % m_nCell != 0 && n < 0) ? q - 1 : q;
  }
  static long long Key(long long x, long long y) { return (x << 32) ^ (y & 0xFFFFFFFFLL); }
  size_t Hash(long long nKey) const {
    uint64_t z = static_cast<uint64_t>(nKey) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<size_t>(z ^ (z >> 31)) & (m_slots.size() - 1);
  }
  const Slot* Find(long long nKey) const {
    for (size_t h = Hash(nKey);; h = (h + 1) & (m_slots.size() - 1)) {
      if (m_slots[h].nEnd == 0) return nullptr;
      if (m_slots[h].nKey == nKey) return &m_slots[h];
    }
  }

  int m_nCell;
  std::vector<std::pair<long long, size_t>> m_entries;
  std::vector<Slot> m_slots;
};

}  // namespace

CGroupMatcher::CGroupMatcher(int nTolerance, BOOL bCompareDCode)
    : m_nTolerance(nTolerance), m_bCompareDCode(bCompareDCode) {}

CGroupMatcher::~CGroupMatcher() {
  if (m_pLayer == nullptr) return;
  for (int i = 0; i < m_pLayer->GetLogicLayerCount(); ++i) {
    if (m_pLayer->GetLogicLayer(i)->GetPolarity() != 0) m_pLayer->GetLogicLayer(i)->SetUserValue(0);
  }
}

POINT CGroupMatcher::ReferencePoint(IFeature* pFeature) {
  POINT p = {0, 0};
  switch (pFeature->GetTypeCode()) {
    case OBJ_PAD: static_cast<IPad*>(pFeature)->GetCenter(&p); return p;
    case OBJ_LINE: {
      POINT b;
      static_cast<ILine*>(pFeature)->GetBegin(&b);
      static_cast<ILine*>(pFeature)->GetEnd(&p);
      return Midpoint(b, p);
    }
    case OBJ_ARC: static_cast<IArc*>(pFeature)->GetCenter(&p); return p;
    case OBJ_SURFACE: {
      auto* pSurface = static_cast<ISurface*>(pFeature);
      return pSurface->GetPointCount() > 0 ? pSurface->GetPoints()[0] : p;
    }
    default: return p;
  }
}

CGroupMatcher::LineRecord CGroupMatcher::MakeLineRecord(IFeature* pFeature, IDCodeManager* pDCodes) const {
  LineRecord record;
  auto* pLine = static_cast<ILine*>(pFeature);
  POINT b;
  POINT e;
  pLine->GetBegin(&b);
  pLine->GetEnd(&e);
  record.dx = b.x - e.x;
  record.dy = b.y - e.y;
  if (record.dx < 0) {
    record.dx = -record.dx;
    record.dy = -record.dy;
  }
  record.nShape = 0;
  if (m_bCompareDCode) {
    pDCodes->GetDCodeInfo(pLine->GetDCode(), &record.nFirst, &record.nSecond, &record.nShape, nullptr, nullptr,
                          nullptr);
  }
  return record;
}

void CGroupMatcher::Bind(IPhysicLayer* pLayer) {
  m_pLayer = pLayer;
  m_lineTables.assign(static_cast<size_t>(pLayer->GetLogicLayerCount()), {});
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    std::vector<LineRecord>& table = m_lineTables[static_cast<size_t>(i)];
    table.reserve(static_cast<size_t>(pLogic->GetLineCount()));
    for (int k = 0; k < pLogic->GetLineCount(); ++k) {
      ILine* pLine = pLogic->GetLine(k);
      table.push_back(pLine->IsDeleted() ? LineRecord{} : MakeLineRecord(pLine, pLayer->GetDCodeManager()));
    }
  }
}

bool CGroupMatcher::ArcMatch(IFeature* pPattern, IFeature* pCandidate, IDCodeManager* pPatternDCodes,
                             IDCodeManager* pDCodes) const {
  auto* pFirst = static_cast<IArc*>(pPattern);
  auto* pSecond = static_cast<IArc*>(pCandidate);
  if (!Near(pFirst->GetRadius(), pSecond->GetRadius(), m_nTolerance) || !SameArcAngles(pFirst, pSecond)) return false;
  return !m_bCompareDCode || pPatternDCodes->IsSameDCodeAs(DCodeOf(pPattern), pDCodes, DCodeOf(pCandidate), kSameDCode);
}

bool CGroupMatcher::SurfaceMatch(IFeature* pPattern, IFeature* pCandidate) const {
  auto* pFirst = static_cast<ISurface*>(pPattern);
  auto* pSecond = static_cast<ISurface*>(pCandidate);
  const int nCount = pFirst->GetPointCount();
  if (nCount != pSecond->GetPointCount()) return false;
  const POINT* a = pFirst->GetPoints();
  const POINT* b = pSecond->GetPoints();
  for (int i = 1; i < nCount; ++i) {
    const long long dx = (static_cast<long long>(a[i].x) - a[0].x) - (static_cast<long long>(b[i].x) - b[0].x);
    const long long dy = (static_cast<long long>(a[i].y) - a[0].y) - (static_cast<long long>(b[i].y) - b[0].y);
    if (std::llabs(dx) > m_nTolerance || std::llabs(dy) > m_nTolerance) return false;
  }
  return true;
}

bool CGroupMatcher::SameLine(const LineRecord& a, const LineRecord& b) const {
  return a.nShape == b.nShape && a.nFirst == b.nFirst && a.nSecond == b.nSecond &&
         std::llabs(static_cast<long long>(a.dx) - b.dx) <= m_nTolerance &&
         std::llabs(static_cast<long long>(a.dy) - b.dy) <= m_nTolerance;
}

void CGroupMatcher::GatherOnLayer(IFeature* pPattern, IDCodeManager* pPatternDCodes,
                                  std::vector<Candidate>* pList) const {
  IDCodeManager* pDCodes = m_pLayer->GetDCodeManager();
  const int nKind = pPattern->GetTypeCode();
  const LineRecord pattern = nKind == OBJ_LINE ? MakeLineRecord(pPattern, pPatternDCodes) : LineRecord{};
  const auto add = [pList](IFeature* pFeature, int nLogic) {
    pFeature->SetItemData(nLogic);
    pList->push_back({pFeature, ReferencePoint(pFeature)});
  };
  for (int i = 0; i < m_pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = m_pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    if (nKind == OBJ_PAD) {
      for (int k = 0; k < pLogic->GetPadCount(); ++k) {
        IPad* pPad = pLogic->GetPad(k);
        if (pPad->IsDeleted()) continue;
        if (pPatternDCodes->IsSameDCodeAs(DCodeOf(pPattern), pDCodes, pPad->GetDCode(), kSameDCode)) add(pPad, i);
      }
    } else if (nKind == OBJ_LINE && static_cast<size_t>(i) < m_lineTables.size()) {
      const std::vector<LineRecord>& table = m_lineTables[static_cast<size_t>(i)];
      const int nCount = std::min(pLogic->GetLineCount(), static_cast<int>(table.size()));
      for (int k = 0; k < nCount; ++k) {
        ILine* pLine = pLogic->GetLine(k);
        if (!pLine->IsDeleted() && SameLine(pattern, table[static_cast<size_t>(k)])) add(pLine, i);
      }
    } else if (nKind == OBJ_ARC) {
      for (int k = 0; k < pLogic->GetArcCount(); ++k) {
        IArc* pArc = pLogic->GetArc(k);
        if (!pArc->IsDeleted() && ArcMatch(pPattern, pArc, pPatternDCodes, pDCodes)) add(pArc, i);
      }
    } else if (nKind == OBJ_SURFACE) {
      for (int k = 0; k < pLogic->GetSurfaceCount(); ++k) {
        ISurface* pSurface = pLogic->GetSurface(k);
        if (!pSurface->IsDeleted() && SurfaceMatch(pPattern, pSurface)) add(pSurface, i);
      }
    }
  }
}

bool CGroupMatcher::ListMatch(IFeature* pPattern, IFeature* pCandidate, IDCodeManager* pDCodes) const {
  if (pPattern->GetTypeCode() != pCandidate->GetTypeCode()) return false;
  switch (pPattern->GetTypeCode()) {
    case OBJ_PAD: return pDCodes->IsSameDCode(DCodeOf(pPattern), DCodeOf(pCandidate), kSameDCode) != 0;
    case OBJ_LINE: {
      POINT b[2];
      POINT e[2];
      static_cast<ILine*>(pPattern)->GetBegin(&b[0]);
      static_cast<ILine*>(pPattern)->GetEnd(&e[0]);
      static_cast<ILine*>(pCandidate)->GetBegin(&b[1]);
      static_cast<ILine*>(pCandidate)->GetEnd(&e[1]);
      const long long dx[2] = {static_cast<long long>(e[0].x) - b[0].x, static_cast<long long>(e[1].x) - b[1].x};
      const long long dy[2] = {static_cast<long long>(e[0].y) - b[0].y, static_cast<long long>(e[1].y) - b[1].y};
      const bool bSame = Near(dx[0], dx[1], m_nTolerance) && Near(dy[0], dy[1], m_nTolerance);
      const bool bReversed = Near(dx[0], -dx[1], m_nTolerance) && Near(dy[0], -dy[1], m_nTolerance);
      if (!bSame && !bReversed) return false;
      return !m_bCompareDCode || pDCodes->IsSameDCode(DCodeOf(pPattern), DCodeOf(pCandidate), kSameDCode);
    }
    case OBJ_ARC: return ArcMatch(pPattern, pCandidate, pDCodes, pDCodes);
    case OBJ_SURFACE: return SurfaceMatch(pPattern, pCandidate);
    default: return false;
  }
}

// The key under which pattern features share a candidate list: a pad's D code or a line's
// record; false for the kinds that keep a list of their own.
bool CGroupMatcher::ShareKey(IFeature* pFeature, IDCodeManager* pPatternDCodes, std::array<long long, 6>* pKey) const {
  const int nKind = pFeature->GetTypeCode();
  if (nKind == OBJ_PAD) {
    *pKey = {nKind, DCodeOf(pFeature), 0, 0, 0, 0};
    return true;
  }
  if (nKind != OBJ_LINE) return false;
  const LineRecord r = MakeLineRecord(pFeature, pPatternDCodes);
  *pKey = {nKind, r.dx, r.dy, r.nShape, r.nFirst, r.nSecond};
  return true;
}

int CGroupMatcher::Search(const CPtrArray& pattern, IDCodeManager* pPatternDCodes, const POINT& pos,
                          const GroupFn& fn) {
  if (m_pLayer == nullptr || pattern.GetSize() == 0) return 0;
  std::vector<BOOL> wasDeleted;
  for (INT_PTR i = 0; i < pattern.GetSize(); ++i) {
    wasDeleted.push_back(FeatureAt(pattern, i)->IsDeleted());
    FeatureAt(pattern, i)->SetDeleted(TRUE);
  }
  PatternLists lists;
  std::map<std::array<long long, 6>, size_t> shared;
  bool bAll = true;
  for (INT_PTR i = 0; i < pattern.GetSize() && bAll; ++i) {
    IFeature* pFeature = FeatureAt(pattern, i);
    std::array<long long, 6> key;
    if (ShareKey(pFeature, pPatternDCodes, &key)) {
      const auto [it, bNew] = shared.emplace(key, lists.lists.size());
      if (!bNew) {
        lists.listOf.push_back(it->second);
        continue;
      }
    }
    lists.listOf.push_back(lists.lists.size());
    lists.lists.emplace_back();
    GatherOnLayer(pFeature, pPatternDCodes, &lists.lists.back());
    bAll = !lists.lists.back().empty();
  }
  for (INT_PTR i = 0; i < pattern.GetSize(); ++i) FeatureAt(pattern, i)->SetDeleted(wasDeleted[static_cast<size_t>(i)]);
  return bAll ? Assemble(pattern, lists, pos, fn) : 0;
}

BOOL CGroupMatcher::Contains(const CPtrArray& pattern, const CPtrArray& features, IDCodeManager* pDCodes) {
  if (pattern.GetSize() == 0 || pDCodes == nullptr) return FALSE;
  PatternLists lists;
  for (INT_PTR i = 0; i < pattern.GetSize(); ++i) {
    lists.listOf.push_back(lists.lists.size());
    lists.lists.emplace_back();
    for (INT_PTR k = 0; k < features.GetSize(); ++k) {
      IFeature* pFeature = FeatureAt(features, k);
      if (!ListMatch(FeatureAt(pattern, i), pFeature, pDCodes)) continue;
      pFeature->SetItemData(0);
      lists.lists.back().push_back({pFeature, ReferencePoint(pFeature)});
    }
    if (lists.lists.back().empty()) return FALSE;
  }
  const POINT origin = {0, 0};
  return Assemble(pattern, lists, origin, [](CPtrArray*, POINT*, int) {}) > 0;
}

int CGroupMatcher::Assemble(const CPtrArray& pattern, const PatternLists& shared, const POINT& pos,
                            const GroupFn& fn) const {
  const size_t nMembers = shared.listOf.size();
  const auto listAt = [&shared](size_t i) -> const std::vector<Candidate>& { return shared.lists[shared.listOf[i]]; };
  size_t nAnchor = 0;
  for (size_t i = 1; i < nMembers; ++i) {
    if (listAt(i).size() < listAt(nAnchor).size()) nAnchor = i;
  }
  std::vector<POINT> patternRefs;
  for (size_t i = 0; i < nMembers; ++i)
    patternRefs.push_back(ReferencePoint(FeatureAt(pattern, static_cast<INT_PTR>(i))));
  std::vector<CCandidateIndex> indexes;
  for (const std::vector<Candidate>& list : shared.lists) {
    std::vector<POINT> refs;
    refs.reserve(list.size());
    for (const Candidate& c : list) refs.push_back(c.ref);
    indexes.emplace_back(refs, m_nTolerance);
  }
  // The first free candidate of member i for the anchor's offset, -1 when there is none.
  const auto findMember = [&](size_t i, long long ox, long long oy) {
    const long long x = patternRefs[i].x + ox;
    const long long y = patternRefs[i].y + oy;
    const POINT at = {SatLong(x), SatLong(y)};
    const std::vector<Candidate>& list = listAt(i);
    return indexes[shared.listOf[i]].First(at, [&](size_t k) {
      return IsFree(list[k].pFeature) && Near(list[k].ref.x, x, m_nTolerance) && Near(list[k].ref.y, y, m_nTolerance);
    });
  };
  // The member farthest from the anchor is looked at first: an anchor whose copy would run past
  // the features there is passed over at once. Members only become less free while a copy is
  // assembled, so this changes no result.
  size_t nProbe = nAnchor;
  long long nFarthest = -1;
  for (size_t i = 0; i < nMembers; ++i) {
    const long long nDistance = std::llabs(static_cast<long long>(patternRefs[i].x) - patternRefs[nAnchor].x) +
                                std::llabs(static_cast<long long>(patternRefs[i].y) - patternRefs[nAnchor].y);
    if (nDistance <= nFarthest) continue;
    nFarthest = nDistance;
    nProbe = i;
  }
  int nGroups = 0;
  std::vector<IFeature*> members(nMembers);
  for (const Candidate& anchor : listAt(nAnchor)) {
    if (!IsFree(anchor.pFeature)) continue;
    const long long ox = static_cast<long long>(anchor.ref.x) - patternRefs[nAnchor].x;
    const long long oy = static_cast<long long>(anchor.ref.y) - patternRefs[nAnchor].y;
    if (nProbe != nAnchor && findMember(nProbe, ox, oy) == -1) continue;
    Take(anchor.pFeature);
    members[nAnchor] = anchor.pFeature;
    bool bComplete = true;
    for (size_t i = 0; i < nMembers && bComplete; ++i) {
      if (i == nAnchor) continue;
      const long long nFound = findMember(i, ox, oy);
      bComplete = nFound != -1;
      if (!bComplete) break;
      members[i] = listAt(i)[static_cast<size_t>(nFound)].pFeature;
      Take(members[i]);
    }
    if (!bComplete) {
      for (size_t i = 0; i < nMembers; ++i) {
        if (members[i] != nullptr) Free(members[i]);
        members[i] = nullptr;
      }
      continue;
    }
    CPtrArray group;
    int nLogic = 0;
    for (IFeature*& pMember : members) {
      group.Add(pMember);
      nLogic = std::max(nLogic, LogicIndex(pMember));
      pMember = nullptr;
    }
    POINT at = {SatLong(pos.x + ox), SatLong(pos.y + oy)};
    fn(&group, &at, nLogic);
    ++nGroups;
  }
  return nGroups;
}
