// CMapLine: ends, deletion with its links, chain ends and the line record.
#include "model/ict/MapLine.h"

#include <base/Archive.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>

#include <algorithm>

namespace {

// A point that ends a chain of lines: it serves a pad or a probe, or carries a number.
bool IsChainEnd(IMapPt* pPt) { return pPt->GetOwner() != nullptr || pPt->GetTarget() != nullptr || pPt->GetNumber() != -1; }

IMapPt* FollowChain(IMapLine* pLine, IMapPt* pPt) {
  // Each step leaves through the point's other line; a closed ring of free points ends after
  // as many steps as lines could ever be visited.
  for (int nSteps = 0; pPt != nullptr && nSteps < 1000000; ++nSteps) {
    if (IsChainEnd(pPt)) return pPt;
    pLine = pPt->GetOtherMapLine(pLine);
    if (pLine == nullptr) return nullptr;
    pPt = pLine->GetOtherEnd(pPt);
  }
  return nullptr;
}

}  // namespace

CMapLine::~CMapLine() { ReleaseEnds(); }

void CMapLine::ReleaseEnds() {
  if (m_pFirst != nullptr) m_pFirst->Release();
  if (m_pSecond != nullptr) m_pSecond->Release();
  m_pFirst = nullptr;
  m_pSecond = nullptr;
}

void CMapLine::SetEnds(IMapPt* pFirst, IMapPt* pSecond) {
  if (pFirst != nullptr) pFirst->AddRef();
  if (pSecond != nullptr) pSecond->AddRef();
  ReleaseEnds();
  m_pFirst = pFirst;
  m_pSecond = pSecond;
  if (m_pFirst != nullptr) m_pFirst->AttachMapLine(this, TRUE);
  if (m_pSecond != nullptr) m_pSecond->AttachMapLine(this, TRUE);
}

BOOL CMapLine::SetDeleted(BOOL bDeleted) {
  const signed char bNew = bDeleted ? 1 : 0;
  if (bNew == m_bDeleted) return TRUE;
  const BOOL bAttach = bDeleted ? FALSE : TRUE;
  if (m_pFirst != nullptr && !m_pFirst->AttachMapLine(this, bAttach)) return FALSE;
  if (m_pSecond != nullptr && !m_pSecond->AttachMapLine(this, bAttach)) {
    // The first end must not keep a changed link to a line that stays as it was.
    if (m_pFirst != nullptr) m_pFirst->AttachMapLine(this, !bAttach);
    return FALSE;
  }
  m_bDeleted = bNew;
  return TRUE;
}

RECT* CMapLine::GetRect(RECT* pRect) {
  *pRect = {0, 0, 0, 0};
  if (m_pFirst == nullptr || m_pSecond == nullptr) return pRect;
  POINT a;
  POINT b;
  m_pFirst->GetPosition(&a);
  m_pSecond->GetPosition(&b);
  *pRect = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return pRect;
}

int CMapLine::GetChainEnds(IMapPt** ppFirst, IMapPt** ppSecond) {
  IMapPt* pFirst = FollowChain(this, m_pFirst);
  IMapPt* pSecond = FollowChain(this, m_pSecond);
  if (ppFirst != nullptr) *ppFirst = pFirst;
  if (ppSecond != nullptr) *ppSecond = pSecond;
  if (pFirst != nullptr) return pFirst->GetNumberKind();
  if (pSecond != nullptr) return pSecond->GetNumberKind();
  return -1;
}

BOOL CMapLine::Serialize(CArchive& ar, IMapManager* pMap, UINT nVersion) {
  if (ar.IsStoring()) {
    ar << (m_pFirst != nullptr ? pMap->IndexOfMapPt(m_pFirst, FALSE) : -1);
    ar << (m_pSecond != nullptr ? pMap->IndexOfMapPt(m_pSecond, FALSE) : -1);
    ar << static_cast<BYTE>(m_bFlag);
    return TRUE;
  }
  int nFirst = -1;
  int nSecond = -1;
  ar >> nFirst >> nSecond;
  auto resolve = [&](int n) { return n >= 0 && n < pMap->GetMapPtCount() ? pMap->GetMapPt(n) : nullptr; };
  SetEnds(resolve(nFirst), resolve(nSecond));
  if (nVersion < 1) {
    m_bFlag = 1;
    return FALSE;
  }
  BYTE bFlag = 1;
  ar >> bFlag;
  m_bFlag = static_cast<signed char>(bFlag);
  return TRUE;
}
