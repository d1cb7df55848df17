// "E_DeleteMapLine" and "E_DeleteMapPt": lines and nails taken out of the chains by a click or a
// rectangle, and leader bend points removed by a click.
#include <wireweave/MapLineTools.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>

#include <new>

#include "lines/MapToolSupport.h"
#include "map/MapLayerEditor.h"
#include "res/MapToolResource.h"
#include "res/WireweaveResource.h"

using maptool::LineCount;
using maptool::PositionOf;

namespace {

// Takes copper-map items out of the work layer, either the one under a click or those caught by a
// dragged rectangle. In rectangle mode both tools hand the press to CFunctionE_ZoomArea, and
// TrackRectDone then receives the finished rectangle. ClickContext supplies the draw object and
// the map for each path, and a null map ends the action with nothing touched. Removal goes through
// CMapLayerEditor, which is given a CMapUndo to fill, and maptool::Commit then receives that undo
// with the area to repaint. Bend points are the exception: they are removed from the nail directly
// and reported through MarkChanged.
bool IsRectMode(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  return pWnd != nullptr && pWnd->GetSelectMode() == 1;
}

RECT LineBox(IMapLine* pLine) {
  RECT rc = {0, 0, 0, 0};
  pLine->GetRect(&rc);
  return rc;
}

// The board point of the click and the map of the work layer; null when either is missing.
IMapManager* ClickContext(IFunctionModuleInfo* pInfo, IDraw*& pDraw) {
  pDraw = maptool::DrawOf(pInfo);
  if (pDraw == nullptr || pInfo->GetGraphicWnd() == nullptr) return nullptr;
  return CMapLayerEditor().GetWorkMapManager(pInfo);
}

}  // namespace

int CFunctionE_DeleteMapLine::GetCommandStr(CString& sText) {
  sText = WireweaveString(IDS_WIREWEAVE_UNDO_DELETE_LINES);
  return 1;
}

void CFunctionE_DeleteMapLine::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) {
  if (IsRectMode(pInfo)) {
    CFunctionE_ZoomArea::OnLButtonDown(pInfo, pDC, pt, bDblClk);
    return;
  }
  IDraw* pDraw = nullptr;
  IMapManager* pMap = ClickContext(pInfo, pDraw);
  if (pMap == nullptr) return;
  CMapLayerEditor editor;
  IMapLine* pLine = editor.HitMapLine(pMap, pInfo->GetGraphicWnd()->GetZoom(), pt, pDraw);
  if (pLine == nullptr) return;
  CQvRef<CMapUndo> undo(new CMapUndo(TRUE, nullptr));
  // The box is copied while the line is still in place, because the area it used to cover is what
  // has to be repainted.
  const RECT rcDirty = LineBox(pLine);
  editor.RemoveMapLine(pLine, pInfo->GetGraphicWnd(), pMap, undo.Get());
  maptool::Commit(pInfo, std::move(undo), rcDirty);
}

// One undo object collects the whole rectangle, so its removals are committed as a single step.
void CFunctionE_DeleteMapLine::TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo) {
  IDraw* pDraw = nullptr;
  IMapManager* pMap = ClickContext(pInfo, pDraw);
  if (pMap == nullptr) return;
  CMapLayerEditor editor;
  CQvRef<CMapUndo> undo(new CMapUndo(TRUE, nullptr));
  for (int i = 0; i < pMap->GetMapLineCount(); ++i) {
    IMapLine* pLine = pMap->GetMapLine(i);
    // Lines that are already deleted stay in the list with a flag, so they have to be passed over,
    // as do lines the view is not showing.
    if (pLine->IsDeleted() || !pDraw->IsMapLineShown(pLine, FALSE, nullptr, nullptr)) continue;
    IMapPt* pFirst = pLine->GetEnd(TRUE);
    IMapPt* pSecond = pLine->GetEnd(FALSE);
    if (pFirst == nullptr || pSecond == nullptr) continue;
    // Tests the straight run between the two ends, not the bounding box. A line from (0,0) to
    // (100,100) is not hit by a rectangle from (80,5) to (95,20), although its box contains that
    // rectangle.
    if (!IMath::LineCrossRect(CPoint(PositionOf(pFirst)), CPoint(PositionOf(pSecond)), rect)) continue;
    editor.RemoveMapLine(pLine, pInfo->GetGraphicWnd(), pMap, undo.Get());
  }
  maptool::Commit(pInfo, std::move(undo), rect);
}

int CFunctionE_DeleteMapPt::GetCommandStr(CString& sText) {
  sText = WireweaveString(IDS_WIREWEAVE_DELETE_NODE);
  return 1;
}

// A nail takes precedence over a bend point at the same place. A nail without lines has nothing to
// be taken out of, so a click on one goes on to the bend test.
void CFunctionE_DeleteMapPt::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) {
  if (IsRectMode(pInfo)) {
    CFunctionE_ZoomArea::OnLButtonDown(pInfo, pDC, pt, bDblClk);
    return;
  }
  IDraw* pDraw = nullptr;
  IMapManager* pMap = ClickContext(pInfo, pDraw);
  if (pMap == nullptr) return;
  CMapLayerEditor editor;
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  const POINT ptBoard = maptool::BoardOf(pInfo, pt);
  IMapPt* pPt = editor.HitMapPt(pMap, pDraw, CPoint(ptBoard), 0, FALSE);
  if (pPt != nullptr && LineCount(pPt) > 0) {
    CQvRef<CMapUndo> undo(new CMapUndo(TRUE, nullptr));
    const RECT rcDirty = maptool::SymbolOf(pPt);
    editor.RemoveFromChain(pInfo, pPt, pWnd, pMap, undo.Get());
    maptool::Commit(pInfo, std::move(undo), rcDirty);
    return;
  }
  int nVertex = -1;
  // This test takes the raw click point and the zoom, whereas the nail test above takes the board
  // point.
  IMapPt* pBent = editor.HitBendPoint(pMap, pWnd->GetZoom(), pt, nVertex);
  if (pBent == nullptr) return;
  POINT before = {0, 0};
  POINT after = {0, 0};
  // Both neighbours are read before the removal because it shifts the indexes. With nVertex 2 they
  // are vertices 1 and 3, and afterwards the old vertex 3 is number 2.
  pBent->GetVertex(&before, nVertex - 1);
  pBent->GetVertex(&after, nVertex + 1);
  pBent->RemoveVertex(nVertex);
  RECT rcDirty = maptool::BoxAbout(before, 1);
  maptool::Unite(rcDirty, maptool::BoxAbout(after, 1));
  // Five device pixels are turned into board units, so the repainted patch round the click keeps
  // its size on screen at every zoom.
  maptool::Unite(rcDirty, maptool::BoxAbout(ptBoard, pWnd->GetZoom()->DPtoLP(5)));
  maptool::MarkChanged(pInfo, &rcDirty);
}

void CFunctionE_DeleteMapPt::TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo) {
  IDraw* pDraw = nullptr;
  IMapManager* pMap = ClickContext(pInfo, pDraw);
  if (pMap == nullptr) return;
  CMapLayerEditor editor;
  CQvRef<CMapUndo> undo(new CMapUndo(TRUE, nullptr));
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (pPt->IsDeleted() || LineCount(pPt) == 0 || !pDraw->IsProbeShown(pPt, FALSE)) continue;
    const POINT pos = PositionOf(pPt);
    // All four edges count as inside, unlike PtInRect, which leaves out right and bottom. The
    // comparison relies on a normalized rectangle: with left greater than right no nail would
    // pass.
    if (pos.x < rect.left || pos.x > rect.right || pos.y < rect.top || pos.y > rect.bottom) continue;
    editor.RemoveFromChain(pInfo, pPt, pInfo->GetGraphicWnd(), pMap, undo.Get());
  }
  maptool::Commit(pInfo, std::move(undo), rect);
}

IFunctionModule* CreateFunctionE_DeleteMapLine() {
  return new (std::nothrow) CFunctionE_DeleteMapLine;
}

IFunctionModule* CreateFunctionE_DeleteMapPt() {
  return new (std::nothrow) CFunctionE_DeleteMapPt;
}
