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
constexpr int kMaxSearchCells = 1000;
IPad* PadAt(const CPtrArray& pads, INT_PTR i) {
  return static_cast<IPad*>(pads.GetAt(i));
}
}  // namespace

CSearchPadByPos::CSearchPadByPos(ICreateGraphicObj* pFactory, int bItemDataFilter)
    : m_bItemDataFilter(bItemDataFilter) {
  if (pFactory != nullptr) m_pDraw.Reset(pFactory->CreateDraw());
}

CSearchPadByPos::~CSearchPadByPos() = default;

int CSearchPadByPos::Format(long long nValue, int nLow, int nHigh) {
  return static_cast<int>(std::min<long long>(std::max<long long>(nValue, nLow), nHigh));
}

void CSearchPadByPos::ResetContent() {
  m_buckets.clear();
  m_nColumns = m_nRows = 0;
  m_nLeft = m_nTop = 0;
  m_nCellWidth = m_nCellHeight = 1;
  m_pApertures = nullptr;
}

BOOL CSearchPadByPos::Create(IPhysicLayer* pLayer, int nCellWidth, int nCellHeight) {
  if (pLayer == nullptr) return FALSE;
  IDCodeManager* pApertures = pLayer->GetDCodeManager();
  CPtrArray pads;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int k = 0; k < pLogic->GetPadCount(); ++k) {
      IPad* pPad = pLogic->GetPad(k);
      if (!pPad->IsDeleted() && pApertures != nullptr && pApertures->IsDCodeDefined(pPad->GetDCode())) pads.Add(pPad);
    }
  }
  return Create(pads, pApertures, nCellWidth, nCellHeight);
}

CRect CSearchPadByPos::RecPadsRect(const CPtrArray& pads) {
  CRect rcAll(0, 0, 0, 0);
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) {
    RECT rc;
    PadAt(pads, i)->GetRectByDCode(&rc, m_pApertures);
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

BOOL CSearchPadByPos::Create(const CPtrArray& pads, IDCodeManager* pApertures, int nCellWidth, int nCellHeight) {
  ResetContent();
  if (nCellWidth < 1 || nCellHeight < 1) return FALSE;
  m_pApertures = pApertures;
  const CRect rcAll = RecPadsRect(pads);
  const long long nWidth = static_cast<long long>(rcAll.right) - rcAll.left;
  const long long nHeight = static_cast<long long>(rcAll.bottom) - rcAll.top;
  const int nColumns = Format(nWidth / nCellWidth, 1, kMaxSearchCells);
  const int nRows = Format(nHeight / nCellHeight, 1, kMaxSearchCells);
  const long long nCellW = nWidth / nColumns + 1;
  const long long nCellH = nHeight / nRows + 1;
  try {
    m_buckets.resize(static_cast<size_t>(nRows) * nColumns);
    for (INT_PTR i = 0; i < pads.GetSize(); ++i) {
      RECT rc;
      PadAt(pads, i)->GetRectByDCode(&rc, pApertures);
      const int c0 = Format((rc.left - static_cast<long long>(rcAll.left)) / nCellW, 0, nColumns - 1);
      const int c1 = Format((rc.right - static_cast<long long>(rcAll.left)) / nCellW, 0, nColumns - 1);
      const int r0 = Format((rc.top - static_cast<long long>(rcAll.top)) / nCellH, 0, nRows - 1);
      const int r1 = Format((rc.bottom - static_cast<long long>(rcAll.top)) / nCellH, 0, nRows - 1);
      for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) m_buckets[static_cast<size_t>(r) * nColumns + c].push_back(PadAt(pads, i));
      }
    }
  } catch (const std::bad_alloc&) {
    ResetContent();
    return FALSE;
  }
  m_nColumns = nColumns;
  m_nRows = nRows;
  m_nLeft = rcAll.left;
  m_nTop = rcAll.top;
  m_nCellWidth = static_cast<int>(nCellW);
  m_nCellHeight = static_cast<int>(nCellH);
  return TRUE;
}

int CSearchPadByPos::SearchPad(POINT pt, CPtrArray& result) {
  // An index never built (or built from nothing but reset) has no cell to look in.
  if (m_buckets.empty()) return 0;
  const int c = Format((pt.x - static_cast<long long>(m_nLeft)) / m_nCellWidth, 0, m_nColumns - 1);
  const int r = Format((pt.y - static_cast<long long>(m_nTop)) / m_nCellHeight, 0, m_nRows - 1);
  const std::vector<IPad*>& bucket = m_buckets[static_cast<size_t>(r) * m_nColumns + c];
  if (bucket.empty()) return 0;
  for (IPad* pPad : bucket) {
    if (m_bItemDataFilter && pPad->GetItemData() == 0) continue;
    POINT centre;
    pPad->GetCenter(&centre);
    const bool bCentre = centre.x == pt.x && centre.y == pt.y;
    if (bCentre || (m_pDraw && m_pDraw->PtInPad(&pt, pPad, m_pApertures) != -1)) result.Add(pPad);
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
    if (std::llabs(dx) <= r && std::llabs(dy) <= r && dx * dx + dy * dy <= r * r) result.Add(PadAt(source, i));
  }
}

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
  if (pAll != nullptr) pAll->Copy(hits);
  if (hits.GetSize() == 1) return PadAt(hits, 0);
  return ChooseByDistance(hits, pt);
}
