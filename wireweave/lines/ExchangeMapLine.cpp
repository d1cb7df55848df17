// "E_ExchangeMapLine": two nails of one chain chosen in turn; the stretch between them is
// reversed and they swap numbers.
#include <wireweave/MapLineTools.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>

#include <new>
#include <unordered_set>

#include "lines/MapToolSupport.h"
#include "map/MapLayerEditor.h"
#include "res/WireweaveResource.h"

using maptool::LineCount;

namespace {

// Whether walking from pFrom along pLine reaches pTarget; pArrive is the line it arrives by.
bool Reaches(IMapPt* pFrom, IMapLine* pLine, IMapPt* pTarget, IMapLine*& pArrive) {
  // The start is in the set from the outset, so on a closed ring the walk ends when it comes back
  // round instead of looping for ever.
  std::unordered_set<IMapPt*> seen{pFrom};
  IMapPt* pPt = pFrom;
  while (pLine != nullptr) {
    IMapPt* pNext = pLine->GetOtherEnd(pPt);
    if (pNext == nullptr || !seen.insert(pNext).second) return false;
    if (pNext == pTarget) {
      pArrive = pLine;
      return true;
    }
    pPt = pNext;
    // Steps to the nail's other line. At the end of a chain there is none, and the null ends the
    // loop.
    pLine = pPt->GetOtherMapLine(pLine);
  }
  return false;
}

void Deselect(IFunctionModuleInfo* pInfo, IMapPt* pPt) {
  pPt->SetSelected(FALSE);
  RECT rc = maptool::SymbolOf(pPt);
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(&rc, TRUE);
}

}  // namespace

CFunctionE_ExchangeMapLine::~CFunctionE_ExchangeMapLine() = default;

int CFunctionE_ExchangeMapLine::GetCommandStr(CString& sText) {
  sText = WireweaveString(IDS_WIREWEAVE_UNDO_EXCHANGE);
  return 1;
}

// Leaves the lines between the two nails alone and only changes how the stretch is tied to the
// rest. A chain P-A-x-B-Q becomes P-B-x-A-Q by replacing P-A and B-Q with P-B and Q-A. The numbers
// of nails between A and B are not touched.
BOOL CFunctionE_ExchangeMapLine::Exchange(IFunctionModuleInfo* pInfo, IMapManager* pMap, IMapPt* pA, IMapPt* pB) {
  if (pA == pB || LineCount(pA) == 0 || LineCount(pB) == 0) return FALSE;
  // When both nails have a single line they are the two ends of a chain, or lie on different
  // chains, so there is no outer line to move.
  if (LineCount(pA) < 2 && LineCount(pB) < 2) return FALSE;
  IMapLine* pAIn = nullptr;
  IMapLine* pBIn = nullptr;
  // B may lie on either side of A, so both lines of A are tried. The one that leads to B is kept
  // as pAIn, and Reaches reports the line arriving at B.
  for (BOOL bFirst : {TRUE, FALSE}) {
    IMapLine* pLine = pA->GetMapLine(bFirst);
    if (pLine != nullptr && Reaches(pA, pLine, pB, pBIn)) {
      pAIn = pLine;
      break;
    }
  }
  if (pAIn == nullptr) return FALSE;
  IMapLine* pAOut = pA->GetOtherMapLine(pAIn);
  IMapLine* pBOut = pB->GetOtherMapLine(pBIn);
  // The outer neighbours are looked up while the outer lines still exist. Either is null where A
  // or B ends the chain, and that side then gets no new line.
  IMapPt* pP = pAOut != nullptr ? pAOut->GetOtherEnd(pA) : nullptr;
  IMapPt* pQ = pBOut != nullptr ? pBOut->GetOtherEnd(pB) : nullptr;
  CQvRef<CMapUndo> undo(new CMapUndo(IDS_WIREWEAVE_UNDO_EXCHANGE));
  RECT rcDirty = maptool::TipOf(pA);
  maptool::Unite(rcDirty, maptool::TipOf(pB));
  for (IMapLine* pOld : {pAOut, pBOut}) {
    if (pOld == nullptr) continue;
    RECT rcLine = {0, 0, 0, 0};
    maptool::Unite(rcDirty, *pOld->GetRect(&rcLine));
    // The old line is recorded before its deleted flag is set, so the undo sees it first in its
    // live state.
    undo->AddMapLine(pOld);
    pOld->SetDeleted(TRUE);
  }
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  // The pairing is crosswise: the neighbour of A goes to B and the neighbour of B goes to A.
  // Joining them straight would rebuild the old chain.
  const std::pair<IMapPt*, IMapPt*> joins[2] = {{pP, pB}, {pQ, pA}};
  for (const auto& [pOuter, pInner] : joins) {
    if (pOuter == nullptr) continue;
    IMapLine* pLine = pFactory->CreateMapLine();
    if (pLine == nullptr) continue;
    pLine->SetEnds(pOuter, pInner);
    pMap->AddMapLine(pLine);
    undo->AddMapLine(pLine);
    RECT rcLine = {0, 0, 0, 0};
    maptool::Unite(rcDirty, *pLine->GetRect(&rcLine));
  }
  // Both numbers must be saved before the swap below overwrites them.
  undo->SaveNumberOf(pA);
  undo->SaveNumberOf(pB);
  const int nNumber = pA->GetNumber();
  pA->SetNumber(pB->GetNumber());
  pB->SetNumber(nNumber);
  return maptool::Commit(pInfo, std::move(undo), rcDirty);
}

// The first hit is remembered in m_pFirst and highlighted, and the second triggers the exchange.
// If Exchange returns FALSE the first nail stays chosen, so another partner can be clicked at
// once.
void CFunctionE_ExchangeMapLine::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint pt, bool) {
  IMapManager* pMap = CMapLayerEditor().GetWorkMapManager(pInfo);
  IDraw* pDraw = maptool::DrawOf(pInfo);
  if (pMap == nullptr || pDraw == nullptr) return;
  IMapPt* pPt = CMapLayerEditor().HitMapPt(pMap, pDraw, CPoint(maptool::BoardOf(pInfo, pt)), 0, FALSE);
  if (pPt == nullptr || LineCount(pPt) == 0) return;
  if (!m_pFirst) {
    m_pFirst = CQvRef<IMapPt>::Share(pPt);
    pPt->SetSelected(TRUE);
    RECT rc = maptool::SymbolOf(pPt);
    if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(&rc, TRUE);
    return;
  }
  if (pPt == m_pFirst.Get()) return;
  if (Exchange(pInfo, pMap, m_pFirst.Get(), pPt)) Drop(pInfo);
}

BOOL CFunctionE_ExchangeMapLine::Drop(IFunctionModuleInfo* pInfo) {
  if (!m_pFirst) return FALSE;
  // Deselect needs the nail, so it comes before the reference is released.
  Deselect(pInfo, m_pFirst.Get());
  m_pFirst.Reset();
  return TRUE;
}

int CFunctionE_ExchangeMapLine::OnRButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  return Drop(pInfo) ? 1 : 0;
}

// Drops the pending choice before the base class leaves the tool, so no nail stays highlighted
// afterwards.
void CFunctionE_ExchangeMapLine::OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) {
  Drop(pInfo);
  CEditFunctionModuleObj::OnExitEdit(pInfo, pDC);
}

IFunctionModule* CreateFunctionE_ExchangeMapLine() {
  return new (std::nothrow) CFunctionE_ExchangeMapLine;
}
