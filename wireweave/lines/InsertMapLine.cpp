// "E_InsertMapLine": nails put into a selected line one click (or one rectangle) at a time, and
// bend points put into a tip's leader.
#include <wireweave/MapLineTools.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>

#include <new>

#include "lines/MapToolSupport.h"
#include "map/MapLayerEditor.h"
#include "res/MapToolResource.h"
#include "res/WireweaveResource.h"

using maptool::LineCount;
using maptool::PositionOf;

// Splits a selected map line with nails, or a leader with bend points, and keeps the selection so
// that the next click carries on from there. The first click selects a line or a leader segment,
// and later ones insert into it through PointAction, or through RectAction for a rectangle. Select
// holds that state: a line or a leader with its segment, not both at once. Inserting into a line
// retires it, builds the replacement chain with Connect and selects the chain's last piece. Nail
// changes are committed with an undo, while bend points are written to the leader directly.
CFunctionE_InsertMapLine::~CFunctionE_InsertMapLine() {
  Select(nullptr, nullptr, -1);
}

int CFunctionE_InsertMapLine::GetCommandStr(CString& sText) {
  sText = WireweaveString(IDS_WIREWEAVE_INSERT_NODE);
  return 1;
}

// A rectangle makes sense only once a line is chosen, since its nails go into that line. A chosen
// leader rules it out because bends are placed one by one.
bool CFunctionE_InsertMapLine::IsAreaMode(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd == nullptr || pWnd->GetSelectMode() != 1 || m_pLeader) return false;
  return m_pLine || m_bTracking;
}

void CFunctionE_InsertMapLine::Select(IMapLine* pLine, IMapPt* pLeader, int nSegment) {
  m_pLine = CQvRef<IMapLine>::Share(pLine);
  m_pLeader = CQvRef<IMapPt>::Share(pLeader);
  m_nSegment = nSegment;
}

int CFunctionE_InsertMapLine::HasContent() {
  return CFunctionE_AddMapLine::HasContent() || m_pLine || m_pLeader;
}

int CFunctionE_InsertMapLine::ResetContent(IFunctionModuleInfo* pInfo) {
  // While a rectangle is being closed only the base content is reset. The selected line must
  // survive, because the nails are about to go into it.
  if (m_bClosingRect) return CFunctionE_AddMapLine::ResetContent(pInfo);
  // Read before the clearing below, after which the answer would be lost.
  const int bHad = HasContent();
  CFunctionE_AddMapLine::ResetContent(pInfo);
  Select(nullptr, nullptr, -1);
  return bHad;
}

// Previews the insertion as two strokes, from one end to the cursor and on to the other end.
void CFunctionE_InsertMapLine::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CFunctionE_ZoomArea::DrawMove(pInfo, pDC);
  if (m_bTracking || IsUnset(m_ptLogic)) return;
  POINT from = {0, 0};
  POINT to = {0, 0};
  if (m_pLine && m_pLine->GetEnd(TRUE) != nullptr && m_pLine->GetEnd(FALSE) != nullptr) {
    from = PositionOf(m_pLine->GetEnd(TRUE));
    to = PositionOf(m_pLine->GetEnd(FALSE));
  } else if (m_pLeader && m_nSegment >= 1) {
    // Segment n runs from vertex n - 1 to vertex n, which is why a segment below 1 is not
    // accepted.
    m_pLeader->GetVertex(&from, m_nSegment - 1);
    m_pLeader->GetVertex(&to, m_nSegment);
  } else {
    return;
  }
  IZoom* pZoom = pInfo->GetGraphicWnd()->GetZoom();
  pDC->MoveTo(ToDevice(pZoom, from));
  pDC->LineTo(ToDevice(pZoom, m_ptLogic));
  pDC->LineTo(ToDevice(pZoom, to));
}

IMapPt* CFunctionE_InsertMapLine::LowEnd(IMapLine* pLine) {
  IMapPt* pFirst = pLine->GetEnd(TRUE);
  IMapPt* pSecond = pLine->GetEnd(FALSE);
  bool bFound = false;
  const int nSecond = maptool::OwnerNumberBeyond(pSecond, pLine, bFound);
  // The smaller number wins and a tie goes to the first end. With 7 beyond the first end and 4
  // beyond the second, the second is returned.
  return nSecond < maptool::OwnerNumberBeyond(pFirst, pLine, bFound) ? pSecond : pFirst;
}

// Replaces the selected line between low and high with low, the given points in order, then high.
// The caller must have sorted the points starting from the low end.
void CFunctionE_InsertMapLine::InsertInto(IFunctionModuleInfo* pInfo, IMapManager* pMap,
                                          const std::vector<IMapPt*>& points, CMapUndo* pUndo) {
  IMapPt* pLow = LowEnd(m_pLine.Get());
  IMapPt* pHigh = m_pLine->GetOtherEnd(pLow);
  pUndo->AddMapLine(m_pLine.Get());
  m_pLine->SetDeleted(TRUE);
  IMapPt* pLast = Connect(pInfo, pMap, pLow, points, pUndo);
  Connect(pInfo, pMap, pLast, {pHigh}, pUndo);
  // The high nail may have a line on each side, so the one leading back to the last inserted nail
  // is picked. Putting x into 1-5 selects x-5, and a following y then gives 1-x-y-5.
  IMapLine* pNext = pHigh->GetMapLine(TRUE);
  if (pNext == nullptr || pNext->GetOtherEnd(pHigh) != pLast) pNext = pHigh->GetMapLine(FALSE);
  Select(pNext, nullptr, -1);
}

void CFunctionE_InsertMapLine::InsertBend(IFunctionModuleInfo* pInfo, POINT pt) {
  POINT before = {0, 0};
  POINT after = {0, 0};
  m_pLeader->GetVertex(&before, m_nSegment - 1);
  m_pLeader->GetVertex(&after, m_nSegment);
  m_pLeader->InsertVertex(m_nSegment, pt);
  // The selection moves on to the part after the new bend. Inserting in segment 2 makes the new
  // point vertex 2 and the old vertex 2 number 3, so segment 3 is selected.
  ++m_nSegment;
  RECT rcDirty = maptool::BoxAbout(before, 1);
  maptool::Unite(rcDirty, maptool::BoxAbout(after, 1));
  maptool::Unite(rcDirty, maptool::BoxAbout(pt, 1));
  maptool::MarkChanged(pInfo, &rcDirty);
}

// The point comes in board coordinates, but the line and leader tests expect device coordinates,
// hence the converted copy.
void CFunctionE_InsertMapLine::PointAction(IFunctionModuleInfo* pInfo, POINT pt, BOOL bClick) {
  CMapLayerEditor editor;
  IMapManager* pMap = editor.GetWorkMapManager(pInfo);
  IDraw* pDraw = maptool::DrawOf(pInfo);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pMap == nullptr || pDraw == nullptr || pWnd == nullptr) return;
  if (m_pLeader) {
    InsertBend(pInfo, pt);
    return;
  }
  POINT ptScreen = pt;
  pWnd->GetZoom()->LPtoDP(&ptScreen);
  // The chosen line may have been deleted since it was selected, in which case this click selects
  // afresh instead of inserting.
  if (!m_pLine || m_pLine->IsDeleted()) {
    Select(nullptr, nullptr, -1);
    if (IMapLine* pLine = editor.HitMapLine(pMap, pWnd->GetZoom(), CPoint(ptScreen), pDraw)) {
      Select(pLine, nullptr, -1);
      return;
    }
    int nSegment = -1;
    BOOL bOnTip = FALSE;
    IMapPt* pLeader = editor.HitTipOrLeader(pMap, pWnd->GetZoom(), CPoint(ptScreen), nSegment, bOnTip);
    if (pLeader != nullptr && nSegment >= 1) Select(nullptr, pLeader, nSegment);
    return;
  }
  IMapPt* pB = editor.HitMapPt(pMap, pDraw, CPoint(pt), 0, FALSE);
  // A nail that already has lines is refused, so an insertion cannot pull it into a second place.
  if (pB != nullptr && LineCount(pB) != 0) return;
  // Without a nail under the point, only a real click may create one.
  if (pB == nullptr && !bClick) return;
  CQvRef<CMapUndo> undo(new CMapUndo(FALSE, nullptr));
  if (pB == nullptr) {
    pB = pInfo->GetCreateGraphicObj()->CreateMapPt();
    if (pB == nullptr) return;
    pB->SetPosition(pt);
    pMap->AddMapPt(pB);
    undo->AddMapPt(pB);
  }
  // Collected before InsertInto, which replaces m_pLine and would leave the old line's area
  // unpainted.
  RECT rcDirty = {0, 0, 0, 0};
  m_pLine->GetRect(&rcDirty);
  maptool::Unite(rcDirty, maptool::SymbolOf(pB));
  InsertInto(pInfo, pMap, {pB}, undo.Get());
  maptool::Commit(pInfo, std::move(undo), rcDirty);
}

void CFunctionE_InsertMapLine::RectAction(IFunctionModuleInfo* pInfo, const CRect& rect) {
  IMapManager* pMap = CMapLayerEditor().GetWorkMapManager(pInfo);
  if (pMap == nullptr || !m_pLine || m_pLine->IsDeleted()) return;
  IMapPt* pLow = LowEnd(m_pLine.Get());
  std::vector<IMapPt*> points = Collect(pInfo, pMap, rect, {pLow, m_pLine->GetOtherEnd(pLow)}, false);
  // With nothing collected, or when ordering returns false, the method leaves before any undo is
  // made or the line is touched.
  if (points.empty() || !OrderPoints(points, PositionOf(pLow))) return;
  CQvRef<CMapUndo> undo(new CMapUndo(FALSE, nullptr));
  RECT rcDirty = rect;
  RECT rcLine = {0, 0, 0, 0};
  // The line's ends can lie outside the rectangle, so its own box is added, again before
  // InsertInto changes the selection.
  maptool::Unite(rcDirty, *m_pLine->GetRect(&rcLine));
  InsertInto(pInfo, pMap, points, undo.Get());
  maptool::Commit(pInfo, std::move(undo), rcDirty);
}

IFunctionModule* CreateFunctionE_InsertMapLine() {
  return new (std::nothrow) CFunctionE_InsertMapLine;
}
