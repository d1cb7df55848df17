// The group matcher. A candidate's item data holds the index of its logic layer while it is
// free and the bitwise complement of that index while a group has taken it.
#include "pattern/GroupMatcher.h"

#include "fit/FeatureGeometry.h"
#include "pattern/CandidateIndex.h"
#include "pattern/LayerPads.h"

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

// Finds the copies of a pattern, a group of features in fixed relative positions. Search gathers
// candidates for each member from the layer given to Bind, SearchPads takes them from the kept
// pads, and Contains from a plain list. Each wraps its lists in an adapter that tells Assemble
// what is free, taken and where. Assemble tries each candidate of one member as the anchor, looks
// for the others at the same offset and reports every complete group to the callback. Features of
// a reported group stay taken until the search ends, so groups never overlap.
constexpr int kSameDCode = 10;
// Angles arrive as floats, so they are compared with this margin rather than for equality.
constexpr double kAngleTolerance = 0.01;

// The complement of any index from 0 up is negative, so the sign alone tells the state. This works
// for layer 0 as well, since ~0 is -1, where a minus sign would not.
bool IsFree(IFeature* pFeature) {
  return pFeature->GetItemData() >= 0;
}

// The complement undoes itself: taking a feature that is already taken would free it. Callers must
// have found it free first.
void Take(IFeature* pFeature) {
  pFeature->SetItemData(~pFeature->GetItemData());
}

// Unlike Take, this may be called in either state; a free feature is left alone.
void Free(IFeature* pFeature) {
  if (!IsFree(pFeature)) pFeature->SetItemData(~pFeature->GetItemData());
}

// The index can be read in both states, so Assemble can ask for the layer of features it has just
// taken: -3 gives layer 2.
int LogicIndex(IFeature* pFeature) {
  const int n = pFeature->GetItemData();
  return n >= 0 ? n : ~n;
}

using groupmatch::CCandidateIndex;
using groupmatch::Near;

bool SameArcAngles(IArc* pFirst, IArc* pSecond) {
  float fStart[2];
  float fSweep[2];
  pFirst->GetAngles(&fStart[0], &fSweep[0]);
  pSecond->GetAngles(&fStart[1], &fSweep[1]);
  if (std::fabs(fSweep[0] - fSweep[1]) > kAngleTolerance) return false;
  // A full circle has no meaningful start, so its start angle is ignored. Testing the first sweep
  // is enough, because the second was just found equal to it within the margin.
  if (std::fabs(fSweep[0] - 360.0F) <= kAngleTolerance) return true;
  return std::fabs(fStart[0] - fStart[1]) <= kAngleTolerance;
}

int DCodeOf(IFeature* pFeature) {
  return static_cast<IGraphicFeature*>(pFeature)->GetDCode();
}

}  // namespace

CGroupMatcher::CGroupMatcher(int nTolerance, BOOL bCompareDCode)
    : m_nTolerance(nTolerance), m_bCompareDCode(bCompareDCode) {}

// The layer is still used here, so it must outlive the matcher. The user value is cleared on the
// same logic layers that the searches visit, those with a polarity other than 0.
CGroupMatcher::~CGroupMatcher() {
  if (m_pLayer == nullptr) return;
  for (int i = 0; i < m_pLayer->GetLogicLayerCount(); ++i) {
    if (m_pLayer->GetLogicLayer(i)->GetPolarity() != 0) m_pLayer->GetLogicLayer(i)->SetUserValue(0);
  }
}

// Gives each feature one point that moves with it, so that the offset between a pattern member and
// its copy is the difference of two such points. A line's middle does not depend on the direction
// it was drawn in. Kinds without a rule, and surfaces without points, give (0,0).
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
  // Flipping both signs makes a line and its reverse agree: (0,0) to (30,-40) and (30,-40) to
  // (0,0) both give dx 30 and dy -40.
  if (record.dx < 0) {
    record.dx = -record.dx;
    record.dy = -record.dy;
  }
  record.nShape = 0;
  // The aperture is read only when D codes count in the comparison; otherwise the shape stays 0
  // for every line and does not tell lines apart.
  if (m_bCompareDCode) {
    pDCodes->GetDCodeInfo(pLine->GetDCode(), &record.nFirst, &record.nSecond, &record.nShape, nullptr, nullptr,
                          nullptr);
  }
  return record;
}

// Must come before Search or SearchPads, which find nothing without a layer. The old line tables
// describe the previous layer and are dropped; new ones are not built until they are needed.
void CGroupMatcher::Bind(IPhysicLayer* pLayer) {
  m_pLayer = pLayer;
  m_lineTables.clear();
  m_bLineTables = false;
}

// The tables are read when a line pattern first needs them; the searches between the binding and
// then change no line, so they read the lines as the binding found them.
const std::vector<CGroupMatcher::LineRecord>& CGroupMatcher::LineTable(int nLogic) {
  // The first call builds the tables of all logic layers at once, whichever index was asked for.
  if (!m_bLineTables) {
    m_bLineTables = true;
    m_lineTables.assign(static_cast<size_t>(m_pLayer->GetLogicLayerCount()), {});
    for (int i = 0; i < m_pLayer->GetLogicLayerCount(); ++i) {
      ILogicLayer* pLogic = m_pLayer->GetLogicLayer(i);
      if (pLogic->GetPolarity() == 0) continue;
      std::vector<LineRecord>& table = m_lineTables[static_cast<size_t>(i)];
      table.reserve(static_cast<size_t>(pLogic->GetLineCount()));
      for (int k = 0; k < pLogic->GetLineCount(); ++k) {
        ILine* pLine = pLogic->GetLine(k);
        // A deleted line still gets an entry, a blank one, so that entry k keeps belonging to
        // GetLine(k).
        table.push_back(pLine->IsDeleted() ? LineRecord{} : MakeLineRecord(pLine, m_pLayer->GetDCodeManager()));
      }
    }
  }
  // The result is a reference, so an index beyond the tables needs an empty table that outlives
  // the call.
  static const std::vector<LineRecord> kNone;
  return static_cast<size_t>(nLogic) < m_lineTables.size() ? m_lineTables[static_cast<size_t>(nLogic)] : kNone;
}

bool CGroupMatcher::ArcMatch(IFeature* pPattern, IFeature* pCandidate, IDCodeManager* pPatternDCodes,
                             IDCodeManager* pDCodes) const {
  auto* pFirst = static_cast<IArc*>(pPattern);
  auto* pSecond = static_cast<IArc*>(pCandidate);
  // The cheap geometric tests come first. Near demands a difference below the tolerance, so with a
  // tolerance of 5 radii may differ by 4 but not by 5.
  if (!Near(pFirst->GetRadius(), pSecond->GetRadius(), m_nTolerance) || !SameArcAngles(pFirst, pSecond)) return false;
  return !m_bCompareDCode || pPatternDCodes->IsSameDCodeAs(DCodeOf(pPattern), pDCodes, DCodeOf(pCandidate), kSameDCode);
}

bool CGroupMatcher::SurfaceMatch(IFeature* pPattern, IFeature* pCandidate) const {
  auto* pFirst = static_cast<ISurface*>(pPattern);
  auto* pSecond = static_cast<ISurface*>(pCandidate);
  // Points are compared one by one in stored order, so both outlines must start at the
  // corresponding corner and run the same way round.
  const int nCount = pFirst->GetPointCount();
  if (nCount != pSecond->GetPointCount()) return false;
  const POINT* a = pFirst->GetPoints();
  const POINT* b = pSecond->GetPoints();
  for (int i = 1; i < nCount; ++i) {
    // Both outlines are measured from their own first point, which removes their position. Points
    // (0,0), (100,0) against (500,500), (603,500) give 100 - 103 = -3, a match for a tolerance of
    // 5. Point 0 is skipped because its difference is always zero.
    const long long dx = (static_cast<long long>(a[i].x) - a[0].x) - (static_cast<long long>(b[i].x) - b[0].x);
    const long long dy = (static_cast<long long>(a[i].y) - a[0].y) - (static_cast<long long>(b[i].y) - b[0].y);
    if (std::llabs(dx) > m_nTolerance || std::llabs(dy) > m_nTolerance) return false;
  }
  return true;
}

bool CGroupMatcher::SameLine(const LineRecord& a, const LineRecord& b) const {
  // The aperture must agree exactly, while the extent may differ by up to and including the
  // tolerance.
  return a.nShape == b.nShape && a.nFirst == b.nFirst && a.nSecond == b.nSecond &&
         std::llabs(static_cast<long long>(a.dx) - b.dx) <= m_nTolerance &&
         std::llabs(static_cast<long long>(a.dy) - b.dy) <= m_nTolerance;
}

void CGroupMatcher::GatherOnLayer(IFeature* pPattern, IDCodeManager* pPatternDCodes, std::vector<Candidate>* pList) {
  IDCodeManager* pDCodes = m_pLayer->GetDCodeManager();
  const int nKind = pPattern->GetTypeCode();
  // The pattern line is reduced to a record once, with its own table, so each line of the layer
  // costs only a comparison of records.
  const LineRecord pattern = nKind == OBJ_LINE ? MakeLineRecord(pPattern, pPatternDCodes) : LineRecord{};
  const auto add = [pList](IFeature* pFeature, int nLogic) {
    // Storing the index also marks the feature free, which wipes whatever mark an earlier search
    // left on it.
    pFeature->SetItemData(nLogic);
    pList->push_back({pFeature, ReferencePoint(pFeature)});
  };
  for (int i = 0; i < m_pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = m_pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    if (nKind == OBJ_PAD) {
      for (int k = 0; k < pLogic->GetPadCount(); ++k) {
        IPad* pPad = pLogic->GetPad(k);
        // Skipping deleted features is also what keeps the pattern out of its own search, as
        // Search flags the pattern's features deleted while it gathers.
        if (pPad->IsDeleted()) continue;
        // For pads the aperture is always compared, whatever m_bCompareDCode says, because a pad
        // has no other shape to go by.
        if (pPatternDCodes->IsSameDCodeAs(DCodeOf(pPattern), pDCodes, pPad->GetDCode(), kSameDCode)) add(pPad, i);
      }
    } else if (nKind == OBJ_LINE) {
      const std::vector<LineRecord>& table = LineTable(i);
      // Lines added after the tables were read have no record and are not considered; the smaller
      // count keeps both accesses in range.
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

// Here both features use one aperture table, unlike in GatherOnLayer, where the pattern may bring
// its own.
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
      // A line drawn the other way round counts as the same: (0,0) to (100,0) and (100,50) to
      // (0,50) have dx 100 and -100, which agree once the sign is turned.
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
  // The kind comes first in the key, so a pad and a line can never share a list by accident of
  // their numbers.
  const int nKind = pFeature->GetTypeCode();
  if (nKind == OBJ_PAD) {
    *pKey = {nKind, DCodeOf(pFeature), 0, 0, 0, 0};
    return true;
  }
  if (nKind != OBJ_LINE) return false;
  // Keys must be exactly equal. Two pattern lines that differ by one unit get separate lists which
  // may hold the same features; the taken mark then stops one feature from serving both.
  const LineRecord r = MakeLineRecord(pFeature, pPatternDCodes);
  *pKey = {nKind, r.dx, r.dy, r.nShape, r.nFirst, r.nSecond};
  return true;
}

// The lists of a search over gathered candidates: free and taken, and the logic layer, live in the
// candidates' item data; each list is indexed when the search assembles its groups.
class CGroupMatcher::CItemDataLists {
public:
  // Keeps a reference to the lists, so they must outlive this object and stay unchanged. The index
  // stores positions in a list, not points, so the local refs may go after each round.
  CItemDataLists(const PatternLists& lists, int nTolerance) : m_lists(lists) {
    for (const std::vector<Candidate>& list : lists.lists) {
      std::vector<POINT> refs;
      refs.reserve(list.size());
      for (const Candidate& c : list) refs.push_back(c.ref);
      m_indexes.emplace_back(refs, nTolerance, nTolerance);
    }
  }
  size_t Members() const { return m_lists.listOf.size(); }
  size_t ListOf(size_t i) const { return m_lists.listOf[i]; }
  size_t Size(size_t l) const { return m_lists.lists[l].size(); }
  // Size chooses the anchor and Length bounds the loop over its candidates. They are the same here
  // but not for the kept pads.
  size_t Length(size_t l) const { return Size(l); }
  const CCandidateIndex& Index(size_t l) const { return m_indexes[l]; }
  // There is no filter for these lists, so every place is passed on to the index.
  static bool MayHave(size_t, long long, long long) { return true; }
  const POINT& Ref(size_t l, size_t k) const { return m_lists.lists[l][k].ref; }
  IFeature* Feature(size_t l, size_t k) const { return m_lists.lists[l][k].pFeature; }
  // The leading :: reaches the free function; without it the name would mean this member.
  bool IsFree(size_t l, size_t k) const { return ::IsFree(Feature(l, k)); }
  void Take(size_t l, size_t k) { ::Take(Feature(l, k)); }
  void Free(size_t l, size_t k) { ::Free(Feature(l, k)); }
  int Logic(size_t l, size_t k) const { return LogicIndex(Feature(l, k)); }

private:
  const PatternLists& m_lists;
  std::vector<CCandidateIndex> m_indexes;
};

// The lists of a search over the kept pads of the layer: free and taken live in the kept flags, a
// pad flagged deleted is never free, and the size of a list counts its pads that are free when the
// search begins.
class CGroupMatcher::CKeptPadLists {
public:
  CKeptPadLists(CLayerPads* pPads, std::vector<const CLayerPads::Set*> sets, std::vector<size_t> listOf)
      : m_pPads(pPads), m_taken(pPads->Taken()), m_sets(std::move(sets)), m_listOf(std::move(listOf)) {
    // With one list the sizes choose nothing: only then are the pads not counted.
    m_sizes.assign(m_sets.size(), 0);
    for (size_t l = 0; l < m_sets.size() && m_sets.size() > 1; ++l) {
      for (size_t k = 0; k < m_sets[l]->pads.size(); ++k) m_sizes[l] += IsFree(l, k) ? 1 : 0;
    }
  }
  size_t Members() const { return m_listOf.size(); }
  size_t ListOf(size_t i) const { return m_listOf[i]; }
  size_t Size(size_t l) const { return m_sizes[l]; }
  size_t Length(size_t l) const { return m_sets[l]->pads.size(); }
  const CCandidateIndex& Index(size_t l) const { return *m_sets[l]->index; }
  bool MayHave(size_t l, long long x, long long y) const { return m_sets[l]->filter->MayHave(x, y); }
  const POINT& Ref(size_t l, size_t k) const { return m_sets[l]->refs[k]; }
  IFeature* Feature(size_t l, size_t k) const { return m_pPads->Pad(m_sets[l]->pads[k]); }
  // Deletion is asked afresh each time, so a pad that the callback flags deleted stops being a
  // candidate at once.
  bool IsFree(size_t l, size_t k) const { return m_taken[m_sets[l]->pads[k]] == 0 && !Feature(l, k)->IsDeleted(); }
  void Take(size_t l, size_t k) { m_taken[m_sets[l]->pads[k]] = 1; }
  void Free(size_t l, size_t k) { m_taken[m_sets[l]->pads[k]] = 0; }
  int Logic(size_t l, size_t k) const { return m_pPads->Logic(m_sets[l]->pads[k]); }

private:
  CLayerPads* m_pPads;
  std::vector<unsigned char>& m_taken;
  std::vector<const CLayerPads::Set*> m_sets;
  std::vector<size_t> m_listOf;
  std::vector<size_t> m_sizes;
};

int CGroupMatcher::Search(const CPtrArray& pattern, IDCodeManager* pPatternDCodes, const POINT& pos,
                          const GroupFn& fn) {
  // Returns the number of groups reported. A pattern with a member that has no candidate at all
  // ends with 0 before any assembly.
  if (m_pLayer == nullptr || pattern.GetSize() == 0) return 0;
  for (INT_PTR i = 0; i < pattern.GetSize(); ++i) {
    // The line tables must be read before the pattern is flagged deleted below. Otherwise pattern
    // lines lying on this layer would be stored as blank entries and stay unfindable for later
    // searches too. One call builds every table, so the index 0 is arbitrary.
    if (FeatureAt(pattern, i)->GetTypeCode() == OBJ_LINE) LineTable(0);
  }
  std::vector<BOOL> wasDeleted;
  for (INT_PTR i = 0; i < pattern.GetSize(); ++i) {
    // The former flags are remembered, as a pattern feature may already have been deleted before
    // the search.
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
      // The value offered is the index the next list will get; if the key is known, the earlier
      // index is kept and used instead. Three pads of one D code followed by an arc give listOf 0,
      // 0, 0, 1 and only two gatherings.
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
  // Restored before either way out and before Assemble, so the callback sees the pattern with its
  // own flags.
  for (INT_PTR i = 0; i < pattern.GetSize(); ++i) FeatureAt(pattern, i)->SetDeleted(wasDeleted[static_cast<size_t>(i)]);
  if (!bAll) return 0;
  CItemDataLists search(lists, m_nTolerance);
  return Assemble(pattern, search, pos, fn);
}

int CGroupMatcher::SearchPads(const CPtrArray& pattern, IDCodeManager* pPatternDCodes, const POINT& pos,
                              CLayerPads* pPads, const GroupFn& fn) {
  if (m_pLayer == nullptr || pattern.GetSize() == 0) return 0;
  std::vector<const CLayerPads::Set*> sets;
  std::vector<size_t> listOf;
  std::map<int, size_t> shared;
  for (INT_PTR i = 0; i < pattern.GetSize(); ++i) {
    // Every member is treated as a pad and known by its D code alone, so the pattern must hold
    // nothing but pads.
    const int nDCode = DCodeOf(FeatureAt(pattern, i));
    const auto [it, bNew] = shared.emplace(nDCode, sets.size());
    // The address is kept while further sets are requested, so this relies on SetFor returning
    // references that stay valid.
    if (bNew) sets.push_back(&pPads->SetFor(pPatternDCodes, nDCode, kSameDCode, m_nTolerance));
    listOf.push_back(it->second);
  }
  std::vector<unsigned char>& taken = pPads->Taken();
  // The flags outlive a single search; clearing them frees the pads that the groups of the
  // previous one had taken.
  std::fill(taken.begin(), taken.end(), 0);
  // A pattern pad that lies on the layer itself is no candidate of its own search.
  for (INT_PTR i = 0; i < pattern.GetSize(); ++i) {
    const long long n = pPads->Find(FeatureAt(pattern, i));
    // Marking the pad as taken does here what the deleted flag does in Search, without touching
    // the feature.
    if (n >= 0) taken[static_cast<size_t>(n)] = 1;
  }
  for (const CLayerPads::Set* pSet : sets) {
    if (pSet->pads.empty()) return 0;
  }
  CKeptPadLists search(pPads, std::move(sets), std::move(listOf));
  return Assemble(pattern, search, pos, fn);
}

BOOL CGroupMatcher::Contains(const CPtrArray& pattern, const CPtrArray& features, IDCodeManager* pDCodes) {
  // Needs no bound layer, as the candidates come from the caller's list.
  if (pattern.GetSize() == 0 || pDCodes == nullptr) return FALSE;
  PatternLists lists;
  for (INT_PTR i = 0; i < pattern.GetSize(); ++i) {
    lists.listOf.push_back(lists.lists.size());
    lists.lists.emplace_back();
    for (INT_PTR k = 0; k < features.GetSize(); ++k) {
      IFeature* pFeature = FeatureAt(features, k);
      if (!ListMatch(FeatureAt(pattern, i), pFeature, pDCodes)) continue;
      // Any value from 0 up means free; with no logic layers involved 0 will do. The previous item
      // data of matching features is lost, and one feature may enter several lists, since its mark
      // is shared by all of them.
      pFeature->SetItemData(0);
      lists.lists.back().push_back({pFeature, ReferencePoint(pFeature)});
    }
    if (lists.lists.back().empty()) return FALSE;
  }
  const POINT origin = {0, 0};
  CItemDataLists search(lists, m_nTolerance);
  // The callback does nothing because only the number of groups matters.
  return Assemble(pattern, search, origin, [](CPtrArray*, POINT*, int) {}) > 0;
}

template <class Lists>
int CGroupMatcher::Assemble(const CPtrArray& pattern, Lists& lists, const POINT& pos, const GroupFn& fn) const {
  const size_t nMembers = lists.Members();
  const auto sizeOf = [&lists](size_t i) { return lists.Size(lists.ListOf(i)); };
  size_t nAnchor = 0;
  for (size_t i = 1; i < nMembers; ++i) {
    // The member with the fewest candidates becomes the anchor, as each of its candidates starts
    // one attempt. With sizes 40, 3 and 12 the second member is chosen; on a tie the earlier one
    // stays.
    if (sizeOf(i) < sizeOf(nAnchor)) nAnchor = i;
  }
  std::vector<POINT> patternRefs;
  for (size_t i = 0; i < nMembers; ++i)
    patternRefs.push_back(ReferencePoint(FeatureAt(pattern, static_cast<INT_PTR>(i))));
  // The first free candidate of member i for the anchor's offset, -1 when there is none.
  const auto findMember = [&](size_t i, long long ox, long long oy) {
    const long long x = patternRefs[i].x + ox;
    const long long y = patternRefs[i].y + oy;
    const size_t l = lists.ListOf(i);
    // A no from the filter is final, while a yes only means that the index has to be asked.
    if (!lists.MayHave(l, x, y)) return -1LL;
    return lists.Index(l).First(x, y, [&](size_t k) {
      const POINT& ref = lists.Ref(l, k);
      // The cells searched also contain points beyond the tolerance, so nearness is tested again
      // here, before the state of the candidate.
      return Near(ref.x, x, m_nTolerance) && Near(ref.y, y, m_nTolerance) && lists.IsFree(l, k);
    });
  };
  // The member farthest from the anchor is looked at first: an anchor whose copy would run past
  // the features there is passed over at once. Members only become less free while a copy is
  // assembled, so this changes no result.
  size_t nProbe = nAnchor;
  // Starting below zero lets a member at distance 0 be accepted, so a pattern with a single member
  // simply probes itself.
  long long nFarthest = -1;
  for (size_t i = 0; i < nMembers; ++i) {
    const long long nDistance = std::llabs(static_cast<long long>(patternRefs[i].x) - patternRefs[nAnchor].x) +
                                std::llabs(static_cast<long long>(patternRefs[i].y) - patternRefs[nAnchor].y);
    if (nDistance <= nFarthest) continue;
    nFarthest = nDistance;
    nProbe = i;
  }
  int nGroups = 0;
  const size_t nAnchorList = lists.ListOf(nAnchor);
  // Holds each member's taken candidate, -1 for none. Every entry must be -1 again before the next
  // anchor, or the undo step could free features of a group already reported.
  std::vector<long long> found(nMembers, -1);
  for (size_t a = 0; a < lists.Length(nAnchorList); ++a) {
    const POINT& ref = lists.Ref(nAnchorList, a);
    // The offset carries the pattern to the place of this candidate. With the anchor at (100,100)
    // and a candidate at (600,350) it is (500,250), so a member at (150,100) is looked for near
    // (650,350).
    const long long ox = static_cast<long long>(ref.x) - patternRefs[nAnchor].x;
    const long long oy = static_cast<long long>(ref.y) - patternRefs[nAnchor].y;
    if (nProbe != nAnchor &&
        !lists.MayHave(lists.ListOf(nProbe), patternRefs[nProbe].x + ox, patternRefs[nProbe].y + oy))
      continue;
    // The candidate may have gone to an earlier group, as another member can draw on the same
    // list.
    if (!lists.IsFree(nAnchorList, a)) continue;
    // The probe takes nothing; the member is looked up again below, when others may have taken the
    // candidate seen here.
    if (nProbe != nAnchor && findMember(nProbe, ox, oy) == -1) continue;
    // Taken before the others are looked up, so that a member sharing this list cannot pick the
    // anchor itself.
    lists.Take(nAnchorList, a);
    found[nAnchor] = static_cast<long long>(a);
    bool bComplete = true;
    for (size_t i = 0; i < nMembers && bComplete; ++i) {
      if (i == nAnchor) continue;
      found[i] = findMember(i, ox, oy);
      bComplete = found[i] != -1;
      // Taken at once for the same reason: two members of one list at nearly the same place must
      // not get the same feature.
      if (bComplete) lists.Take(lists.ListOf(i), static_cast<size_t>(found[i]));
    }
    if (!bComplete) {
      // A failed attempt gives back everything it took, the anchor included, so those features
      // remain available to later anchors.
      for (size_t i = 0; i < nMembers; ++i) {
        if (found[i] != -1) lists.Free(lists.ListOf(i), static_cast<size_t>(found[i]));
        found[i] = -1;
      }
      continue;
    }
    CPtrArray group;
    int nLogic = 0;
    for (size_t i = 0; i < nMembers; ++i) {
      const size_t l = lists.ListOf(i);
      // Features are added in pattern order, so entry i of the group is the copy of pattern member
      // i.
      group.Add(lists.Feature(l, static_cast<size_t>(found[i])));
      // The callback gets the highest logic layer index among the members.
      nLogic = std::max(nLogic, lists.Logic(l, static_cast<size_t>(found[i])));
      found[i] = -1;
    }
    // The caller's position is moved by the same offset as the features, so it marks the same spot
    // on the copy.
    POINT at = {SatLong(pos.x + ox), SatLong(pos.y + oy)};
    // Group and position are locals, so the callback must copy whatever it wants to keep after it
    // returns.
    fn(&group, &at, nLogic);
    ++nGroups;
  }
  return nGroups;
}
