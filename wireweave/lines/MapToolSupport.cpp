// The shared helpers of the hand-editing map tools.
#include "lines/MapToolSupport.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapPt.h>
#include <common/Saturate.h>
#include <corekit/IZoom.h>
#include <corekit/NumberScan.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace maptool {

POINT PositionOf(IMapPt* pPt) {
  POINT pt = {0, 0};
  pPt->GetPosition(&pt);
  return pt;
}

RECT SymbolOf(IMapPt* pPt) {
  RECT rc = {0, 0, 0, 0};
  pPt->GetSymbolRect(&rc);
  return rc;
}

RECT TipOf(IMapPt* pPt) {
  RECT rc = {0, 0, 0, 0};
  pPt->GetTipRect(&rc);
  return rc;
}

// Gives 0 for a loose nail, 1 for the end of a chain and 2 for a nail inside one.
int LineCount(IMapPt* pPt) {
  return (pPt->GetMapLine(TRUE) != nullptr ? 1 : 0) + (pPt->GetMapLine(FALSE) != nullptr ? 1 : 0);
}

// pEnd itself is tested first. The set of visited nails ends the walk on a closed chain. bFound is
// needed beside the result because an owned nail may itself carry the number -1.
int OwnerNumberBeyond(IMapPt* pEnd, IMapLine* pLine, bool& bFound) {
  std::unordered_set<IMapPt*> seen;
  IMapPt* pPt = pEnd;
  bFound = false;
  while (pPt != nullptr && seen.insert(pPt).second) {
    if (pPt->GetOwner() != nullptr) {
      bFound = true;
      return pPt->GetNumber();
    }
    pLine = pPt->GetOtherMapLine(pLine);
    if (pLine == nullptr) break;
    pPt = pLine->GetOtherEnd(pPt);
  }
  return -1;
}

bool ParseNumber(const CString& sText, double& dValue) {
  return CNumberScan::Double(sText.GetString(), dValue) == NUMBER_OK;
}

bool HasTipText(IMapPt* pPt) {
  if (pPt->GetNumber() != -1) return true;
  CString sText;
  pPt->FormatTipText(&sText, -1);
  return !sText.IsEmpty();
}

POINT BoardOf(IFunctionModuleInfo* pInfo, CPoint pt) {
  POINT ptBoard = {pt.x, pt.y};
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd != nullptr && pWnd->GetZoom() != nullptr) pWnd->GetZoom()->DPtoLP(&ptBoard);
  return ptBoard;
}

IDraw* DrawOf(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  return pWnd != nullptr ? pWnd->GetDraw() : nullptr;
}

// An empty rc is replaced, not united: callers start from {0, 0, 0, 0}, and uniting that with
// {100, 200, 300, 400} would give {0, 0, 300, 400} and drag the box to the origin.
void Unite(RECT& rc, const RECT& other) {
  if (::IsRectEmpty(&other)) return;
  if (::IsRectEmpty(&rc)) {
    rc = other;
    return;
  }
  rc = {std::min(rc.left, other.left), std::min(rc.top, other.top), std::max(rc.right, other.right),
        std::max(rc.bottom, other.bottom)};
}

RECT BoxAbout(POINT pt, LONG n) {
  return {SatSub(pt.x, n), SatSub(pt.y, n), SatAdd(pt.x, n), SatAdd(pt.y, n)};
}

// Without a graphic window nothing is repainted and the modified flag is not set either.
void MarkChanged(IFunctionModuleInfo* pInfo, const RECT* pDirty) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd == nullptr) return;
  RECT rc = pDirty != nullptr ? *pDirty : RECT{0, 0, 0, 0};
  pWnd->Invalidate(pDirty != nullptr && !::IsRectEmpty(&rc) ? &rc : nullptr, TRUE);
  pWnd->SetModifiedFlag(TRUE);
}

// The emptiness test must come before Detach, which gives the record up. Without an undo window
// the change still stands and is marked, but the record goes with the parameter.
BOOL Commit(IFunctionModuleInfo* pInfo, CQvRef<CMapUndo> undo, const RECT& rcDirty) {
  if (undo->IsEmpty()) return FALSE;
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd()) pUndoWnd->Add(undo.Detach());
  MarkChanged(pInfo, &rcDirty);
  return TRUE;
}

}  // namespace maptool
