// CSearchPadByPos: the pad bucket grid and the choice of one pad under a click.
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/SearchPadByPos.h>

#include <algorithm>
#include <new>

namespace {
// Files pads in a grid by their rectangles and finds those under a point. Both Create overloads
// turn pads into records of rectangle and centre, and File lays these out cell by cell in m_filed,
// with m_cellStart marking where each cell begins. A search reads the single cell of the point and
// tests its records; the overload that returns one pad then narrows the hits by distance and
// aperture size. The index keeps bare pointers to the pads and the aperture table, so both must
// outlive it.
constexpr int kMaxSearchCells = 1000;
IPad* PadAt(const CPtrArray& pads, INT_PTR i) {
  return static_cast<IPad*>(pads.GetAt(i));
}
}  // namespace

CSearchPadByPos::CSearchPadByPos(ICreateGraphicObj* pFactory, int bItemDataFilter)
    : m_bItemDataFilter(bItemDataFilter) {
  // Without a factory m_pDraw stays empty, and SearchPad can then match a pad only by its exact
  // centre.
  if (pFactory != nullptr) m_pDraw.Reset(pFactory->CreateDraw());
}

CSearchPadByPos::~CSearchPadByPos() = default;

int CSearchPadByPos::Format(long long nValue, int nLow, int nHigh) {
  return static_cast<int>(std::min<long long>(std::max<long long>(nValue, nLow), nHigh));
}

void CSearchPadByPos::ResetContent() {
  m_cellStart.clear();
  m_filed.clear();
  m_nColumns = m_nRows = 0;
  m_nLeft = m_nTop = 0;
  m_nCellWidth = m_nCellHeight = 1;
  m_pApertures = nullptr;
}

// Each pad is read once, while it is taken up: its place goes into the filed record there.
BOOL CSearchPadByPos::Create(IPhysicLayer* pLayer, int nCellWidth, int nCellHeight) {
  if (pLayer == nullptr) return FALSE;
  IDCodeManager* pApertures = pLayer->GetDCodeManager();
  std::vector<FILED_PAD> pads;
  try {
    // This count also takes in deleted pads and skipped layers, so it is an upper bound and the
    // push_back below never has to reallocate.
    size_t nPads = 0;
    for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i)
      nPads += static_cast<size_t>(pLayer->GetLogicLayer(i)->GetPadCount());
    pads.reserve(nPads);
    for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
      ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
      if (pLogic->GetPolarity() == 0) continue;
      for (int k = 0; k < pLogic->GetPadCount(); ++k) {
        IPad* pPad = pLogic->GetPad(k);
        // With no aperture table no pad passes, and File then builds an empty grid, which still
        // counts as success.
        if (!pPad->IsDeleted() && pApertures != nullptr && pApertures->IsDCodeDefined(pPad->GetDCode()))
          pads.push_back(FiledOf(pPad, pApertures));
      }
    }
  } catch (const std::bad_alloc&) {
    ResetContent();
    return FALSE;
  }
  return File(pads, pApertures, nCellWidth, nCellHeight);
}

// Files the list as it stands: unlike the layer overload it does not leave out deleted pads or
// undefined D-codes, and no entry may be null.
BOOL CSearchPadByPos::Create(const CPtrArray& pads, IDCodeManager* pApertures, int nCellWidth, int nCellHeight) {
  std::vector<FILED_PAD> filed;
  try {
    filed.reserve(static_cast<size_t>(pads.GetSize()));
  } catch (const std::bad_alloc&) {
    ResetContent();
    return FALSE;
  }
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) filed.push_back(FiledOf(PadAt(pads, i), pApertures));
  return File(filed, pApertures, nCellWidth, nCellHeight);
}

CSearchPadByPos::FILED_PAD CSearchPadByPos::FiledOf(IPad* pPad, IDCodeManager* pApertures) {
  FILED_PAD filed{pPad, {}, {}};
  pPad->GetRectByDCode(&filed.rc, pApertures);
  pPad->GetCenter(&filed.centre);
  return filed;
}

// The first rectangle seeds the bounds, so the origin is not drawn into them when all pads lie
// away from it. An empty list gives a zero rectangle.
CRect CSearchPadByPos::BoundsOf(const std::vector<FILED_PAD>& pads) {
  CRect rcAll(0, 0, 0, 0);
  for (size_t i = 0; i < pads.size(); ++i) {
    const RECT& rc = pads[i].rc;
    if (i == 0) {
      rcAll = rc;
      continue;
    }
    rcAll.left = std::min(rcAll.left, rc.left);
    rcAll.top = std::min(rcAll.top, rc.top);
    rcAll.right = std::max(rcAll.right, rc.right);
    rcAll.bottom = std::max(rcAll.bottom, rc.bottom);
  }
  return rcAll;
}

// A counting sort in which a pad is copied into each cell its rectangle touches. The first pass
// counts, a running sum turns counts into start positions, and the second pass places the records.
// Cell counts of 2, 0 and 3 give m_cellStart 0, 2, 2, 5.
BOOL CSearchPadByPos::File(const std::vector<FILED_PAD>& pads, IDCodeManager* pApertures, int nCellWidth,
                           int nCellHeight) {
  ResetContent();
  if (nCellWidth < 1 || nCellHeight < 1) return FALSE;
  m_pApertures = pApertures;
  const CRect rcAll = BoundsOf(pads);
  const long long nWidth = static_cast<long long>(rcAll.right) - rcAll.left;
  const long long nHeight = static_cast<long long>(rcAll.bottom) - rcAll.top;
  const int nColumns = Format(nWidth / nCellWidth, 1, kMaxSearchCells);
  const int nRows = Format(nHeight / nCellHeight, 1, kMaxSearchCells);
  // The added 1 keeps the right edge inside the last column and the cell width above zero. A width
  // of 25000 with cells of 10000 gives 2 columns of 12501, and 25000 / 12501 is column 1.
  const long long nCellW = nWidth / nColumns + 1;
  const long long nCellH = nHeight / nRows + 1;
  struct SPAN {
    int c0, c1, r0, r1;
  };
  try {
    std::vector<SPAN> spans(pads.size());
    m_cellStart.assign(static_cast<size_t>(nRows) * nColumns + 1, 0);
    for (size_t i = 0; i < pads.size(); ++i) {
      const RECT& rc = pads[i].rc;
      SPAN& span = spans[i];
      span.c0 = Format((rc.left - static_cast<long long>(rcAll.left)) / nCellW, 0, nColumns - 1);
      span.c1 = Format((rc.right - static_cast<long long>(rcAll.left)) / nCellW, 0, nColumns - 1);
      span.r0 = Format((rc.top - static_cast<long long>(rcAll.top)) / nCellH, 0, nRows - 1);
      span.r1 = Format((rc.bottom - static_cast<long long>(rcAll.top)) / nCellH, 0, nRows - 1);
      for (int r = span.r0; r <= span.r1; ++r) {
        // Counting one slot further on leaves the start of cell k in slot k after the running sum.
        for (int c = span.c0; c <= span.c1; ++c) ++m_cellStart[static_cast<size_t>(r) * nColumns + c + 1];
      }
    }
    for (size_t k = 1; k < m_cellStart.size(); ++k) m_cellStart[k] += m_cellStart[k - 1];
    m_filed.resize(static_cast<size_t>(m_cellStart.back()));
    // The write positions advance in a copy, because SearchPad needs the starts in m_cellStart
    // intact.
    std::vector<int> next(m_cellStart.begin(), m_cellStart.end() - 1);
    for (size_t i = 0; i < pads.size(); ++i) {
      const SPAN& span = spans[i];
      for (int r = span.r0; r <= span.r1; ++r) {
        for (int c = span.c0; c <= span.c1; ++c)
          m_filed[static_cast<size_t>(next[static_cast<size_t>(r) * nColumns + c]++)] = pads[i];
      }
    }
  } catch (const std::bad_alloc&) {
    ResetContent();
    return FALSE;
  }
  // The grid's shape is stored only after the allocations have succeeded; a failure leaves the
  // index reset.
  m_nColumns = nColumns;
  m_nRows = nRows;
  m_nLeft = rcAll.left;
  m_nTop = rcAll.top;
  m_nCellWidth = static_cast<int>(nCellW);
  m_nCellHeight = static_cast<int>(nCellH);
  return TRUE;
}

// One cell is enough, since a pad is filed wherever its rectangle reaches, and for the same reason
// no pad is found twice. Hits are appended and the return value is the size of the whole list, so
// pass in an empty one.
int CSearchPadByPos::SearchPad(POINT pt, CPtrArray& result) {
  // An index never built (or built from nothing but reset) has no cell to look in.
  if (m_cellStart.empty()) return 0;
  const int c = Format((pt.x - static_cast<long long>(m_nLeft)) / m_nCellWidth, 0, m_nColumns - 1);
  const int r = Format((pt.y - static_cast<long long>(m_nTop)) / m_nCellHeight, 0, m_nRows - 1);
  const size_t nCell = static_cast<size_t>(r) * m_nColumns + c;
  const int nBegin = m_cellStart[nCell];
  const int nEnd = m_cellStart[nCell + 1];
  if (nBegin == nEnd) return 0;
  for (int i = nBegin; i < nEnd; ++i) {
    const FILED_PAD& filed = m_filed[static_cast<size_t>(i)];
    // Item data is read at search time, so changing it takes effect without building the index
    // again.
    if (m_bItemDataFilter && filed.pPad->GetItemData() == 0) continue;
    // An exact centre counts as a hit even where the hit test would say no, as it can for a shape
    // with a hole in the middle.
    const bool bCentre = filed.centre.x == pt.x && filed.centre.y == pt.y;
    // A pad's shape lies within its rectangle, so a point outside it needs no hit test.
    const bool bInRect =
        pt.x >= filed.rc.left && pt.x <= filed.rc.right && pt.y >= filed.rc.top && pt.y <= filed.rc.bottom;
    if (bCentre || (bInRect && m_pDraw && m_pDraw->PtInPad(&pt, filed.pPad, m_pApertures) != -1))
      result.Add(filed.pPad);
  }
  return static_cast<int>(result.GetSize());
}

void CSearchPadByPos::GetNearPads(const CPtrArray& source, POINT pt, CPtrArray& result, int nRadius) {
  const long long r = nRadius;
  for (INT_PTR i = 0; i < source.GetSize(); ++i) {
    POINT centre;
    PadAt(source, i)->GetCenter(&centre);
    const long long dx = static_cast<long long>(pt.x) - centre.x;
    const long long dy = static_cast<long long>(pt.y) - centre.y;
    // The per-axis tests come first to bound dx and dy by the radius, which keeps the squares
    // within 64 bits. The circle includes its edge: offsets 6 and 8 pass for radius 10, as 36 + 64
    // = 100.
    if (std::llabs(dx) <= r && std::llabs(dy) <= r && dx * dx + dy * dy <= r * r) result.Add(PadAt(source, i));
  }
}

// Compares the longer side, so 60 x 20 beats 50 x 50, and on a tie the earlier pad stays. If no
// pad has a usable size the first one is returned, so the list must not be empty.
IPad* CSearchPadByPos::ChooseLargest(const CPtrArray& pads) {
  IPad* pBest = nullptr;
  LONG nBest = 0;
  for (INT_PTR i = 0; i < pads.GetSize() && m_pApertures != nullptr; ++i) {
    LONG nWidth = 0;
    LONG nHeight = 0;
    if (!m_pApertures->GetDCodeInfo(PadAt(pads, i)->GetDCode(), &nWidth, &nHeight, nullptr, nullptr, nullptr,
                                    nullptr)) {
      continue;
    }
    const LONG nValue = std::max(nWidth, nHeight);
    if (nValue > nBest) {
      nBest = nValue;
      pBest = PadAt(pads, i);
    }
  }
  return pBest != nullptr ? pBest : PadAt(pads, 0);
}

// Looks within 400 first, then tightens to 10 and widens to 100, stopping at the first radius that
// holds a pad; size decides between several. With centres 50, 80 and 300 away, radius 10 finds
// none, 100 finds two, and the larger of those wins.
IPad* CSearchPadByPos::ChooseByDistance(const CPtrArray& hits, POINT pt) {
  CPtrArray near4;
  GetNearPads(hits, pt, near4, 400);
  if (near4.GetSize() == 0) return ChooseLargest(hits);
  if (near4.GetSize() == 1) return PadAt(near4, 0);
  for (const int nRadius : {10, 100}) {
    CPtrArray nearer;
    GetNearPads(near4, pt, nearer, nRadius);
    if (nearer.GetSize() == 1) return PadAt(nearer, 0);
    if (nearer.GetSize() > 1) return ChooseLargest(nearer);
  }
  return ChooseLargest(near4);
}

IPad* CSearchPadByPos::SearchPad(POINT pt, CPtrArray* pAll) {
  CPtrArray hits;
  if (SearchPad(pt, hits) == 0) return nullptr;
  // The caller gets all hits, not just the chosen one; when nothing is hit, pAll is left
  // untouched.
  if (pAll != nullptr) pAll->Copy(hits);
  if (hits.GetSize() == 1) return PadAt(hits, 0);
  return ChooseByDistance(hits, pt);
}
