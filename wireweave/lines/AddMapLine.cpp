// "E_AddMapLine": chains drawn by hand, nail by nail or a rectangle of nails at a time.
#include <wireweave/IMapTool.h>
#include <wireweave/MapLineTools.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <ui/Wnd.h>

#include <new>
#include <unordered_set>

#include "lines/MapOrientDlg.h"
#include "lines/MapPointOrder.h"
#include "lines/MapToolSupport.h"
#include "map/MapLayerEditor.h"
#include "res/WireweaveResource.h"

using maptool::LineCount;
using maptool::PositionOf;

namespace {

// Draws chains of map lines from nail to nail: a click links one nail, moving with Shift held
// links the nails passed over, and a rectangle links the nails inside it. The chain's open end is
// kept as the position m_ptStart, not as a pointer, and StartPoint looks the nail up again for
// every action. PointAction and RectAction both link through Connect, gather their changes in one
// undo record, move m_ptStart to the last nail and commit. The option to ask for the direction
// lives in IMapTool and not in the tool.
constexpr char kAddMapLineRegPath[] = "Vexa-ICT\\Wireweave\\AddMapLine";
constexpr char kOptionName[] = "m_bMapLineOrientOption";

// All four edges count as inside, unlike PtInRect, which leaves out the right and bottom ones.
bool Holds(const RECT& rc, POINT pt) {
  return pt.x >= rc.left && pt.x <= rc.right && pt.y >= rc.top && pt.y <= rc.bottom;
}

bool IsShiftDown() {
  // The high bit of the key state tells that the key is held down; the low bit is just the toggle
  // state.
  return (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

}  // namespace

CFunctionE_AddMapLine::CFunctionE_AddMapLine() {
  int bOption = 1;
  if (HKEY hKey = IReg::GetRegLoadKey(kAddMapLineRegPath)) {
    IReg::RegLoadInt(hKey, kOptionName, bOption);
    RegCloseKey(hKey);
  }
  IMapTool::SetMapLineOrientOption(bOption);
  // Must follow SetMapLineOrientOption, because Options() reads the value back from IMapTool.
  m_startOptions = Options();
}

CFunctionE_AddMapLine::~CFunctionE_AddMapLine() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunctionE_AddMapLine::Options() const {
  COptionValues options(kAddMapLineRegPath);
  options.DWord(kOptionName, static_cast<DWORD>(IMapTool::IsMapLineOrientOption()));
  return options;
}

int CFunctionE_AddMapLine::GetCommandStr(CString& sText) {
  sText = WireweaveString(IDS_WIREWEAVE_UNDO_ADD_LINE);
  return 1;
}

bool CFunctionE_AddMapLine::IsAreaMode(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  // A rectangle can begin only once the chain has a start, so the first click in this mode still
  // picks a nail. While one is being tracked, clicks stay with the base class.
  return pWnd != nullptr && pWnd->GetSelectMode() == 1 && (!IsUnset(m_ptStart) || m_bTracking);
}

void CFunctionE_AddMapLine::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) {
  if (IsAreaMode(pInfo)) {
    CFunctionE_ZoomArea::OnLButtonDown(pInfo, pDC, pt, bDblClk);
    return;
  }
  // The first call draws with the old start and the second with the one PointAction leaves, so the
  // pair must stay around it.
  DrawMove(pInfo, pDC);
  PointAction(pInfo, maptool::BoardOf(pInfo, pt), TRUE);
  DrawMove(pInfo, pDC);
}

void CFunctionE_AddMapLine::OnMouseMove(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) {
  CFunctionE_ZoomArea::OnMouseMove(pInfo, pDC, pt);
  if (m_bTracking || !IsShiftDown()) return;
  DrawMove(pInfo, pDC);
  // FALSE means that the pointer merely passes by: existing nails are linked, but none is created
  // on empty board.
  PointAction(pInfo, maptool::BoardOf(pInfo, pt), FALSE);
  DrawMove(pInfo, pDC);
}

void CFunctionE_AddMapLine::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CFunctionE_ZoomArea::DrawMove(pInfo, pDC);
  if (m_bTracking || IsUnset(m_ptStart) || IsUnset(m_ptLogic)) return;
  IZoom* pZoom = pInfo->GetGraphicWnd()->GetZoom();
  const CPoint from = ToDevice(pZoom, m_ptStart);
  const CPoint to = ToDevice(pZoom, m_ptLogic);
  pDC->MoveTo(from);
  pDC->LineTo(to);
}

int CFunctionE_AddMapLine::HasContent() {
  return CFunctionE_ZoomArea::HasContent() || !IsUnset(m_ptStart);
}

int CFunctionE_AddMapLine::ResetContent(IFunctionModuleInfo* pInfo) {
  // TrackRectDone sets this flag so that the next reset clears the rectangle alone and keeps
  // m_ptStart, which lets the chain go on. The flag works once; a later reset ends the chain.
  if (m_bClosingRect) {
    m_bClosingRect = false;
    return CFunctionE_ZoomArea::ResetContent(pInfo);
  }
  const int bHad = HasContent();
  CFunctionE_ZoomArea::ResetContent(pInfo);
  m_ptStart = {kUnset, kUnset};
  return bHad;
}

// Follows the chain from pPt to its other end: in A-B-C, starting at A gives C. A nail without
// lines is its own far end. The set of visited nails stops the walk on a closed loop.
IMapPt* CFunctionE_AddMapLine::FarEnd(IMapPt* pPt) {
  std::unordered_set<IMapPt*> seen{pPt};
  IMapLine* pLine = pPt->GetMapLine(TRUE) != nullptr ? pPt->GetMapLine(TRUE) : pPt->GetMapLine(FALSE);
  IMapPt* pEnd = pPt;
  while (pLine != nullptr) {
    IMapPt* pNext = pLine->GetOtherEnd(pEnd);
    if (pNext == nullptr || !seen.insert(pNext).second) break;
    pEnd = pNext;
    pLine = pEnd->GetOtherMapLine(pLine);
  }
  return pEnd;
}

IMapPt* CFunctionE_AddMapLine::StartPoint(IMapManager* pMap) {
  if (IsUnset(m_ptStart)) return nullptr;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    // A nail with two lines is inside a chain and cannot take another.
    if (pPt->IsDeleted() || LineCount(pPt) >= 2) continue;
    if (Holds(maptool::SymbolOf(pPt), m_ptStart)) return pPt;
  }
  return nullptr;
}

// Links pFrom to the first nail, that one to the second and so on. Returns the last nail reached,
// which is an earlier one if a line could not be created and pFrom if none was.
IMapPt* CFunctionE_AddMapLine::Connect(IFunctionModuleInfo* pInfo, IMapManager* pMap, IMapPt* pFrom,
                                       const std::vector<IMapPt*>& points, CMapUndo* pUndo) {
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  IMapPt* pLast = pFrom;
  for (IMapPt* pPt : points) {
    IMapLine* pLine = pFactory->CreateMapLine();
    if (pLine == nullptr) break;
    pLine->SetEnds(pLast, pPt);
    pMap->AddMapLine(pLine);
    pUndo->AddMapLine(pLine);
    pLast = pPt;
  }
  return pLast;
}

void CFunctionE_AddMapLine::PointAction(IFunctionModuleInfo* pInfo, POINT pt, BOOL bClick) {
  IMapManager* pMap = CMapLayerEditor().GetWorkMapManager(pInfo);
  IDraw* pDraw = maptool::DrawOf(pInfo);
  if (pMap == nullptr || pDraw == nullptr) return;
  IMapPt* pB = CMapLayerEditor().HitMapPt(pMap, pDraw, CPoint(pt), 0, FALSE);
  if (pB != nullptr && LineCount(pB) >= 2) return;
  if (pB == nullptr && !bClick) return;
  if (IsUnset(m_ptStart)) {
    if (pB != nullptr) m_ptStart = PositionOf(pB);
    // The first nail picked just becomes the start; a click on empty board starts nothing.
    return;
  }
  IMapPt* pA = StartPoint(pMap);
  // Linking to the far end would close the chain into a loop: in A-B-C with the start at C, a
  // click on A is refused.
  if (pA == nullptr || pB == pA || (pB != nullptr && pB == FarEnd(pA))) return;
  CQvRef<CMapUndo> undo(new CMapUndo(FALSE, nullptr));
  if (pB == nullptr) {
    // The new nail shares the undo record with its line, so both belong to one undo step.
    pB = pInfo->GetCreateGraphicObj()->CreateMapPt();
    if (pB == nullptr) return;
    pB->SetPosition(pt);
    pMap->AddMapPt(pB);
    undo->AddMapPt(pB);
  }
  Connect(pInfo, pMap, pA, {pB}, undo.Get());
  RECT rcDirty = maptool::SymbolOf(pA);
  maptool::Unite(rcDirty, maptool::SymbolOf(pB));
  m_ptStart = PositionOf(pB);
  maptool::Commit(pInfo, std::move(undo), rcDirty);
}

std::vector<IMapPt*> CFunctionE_AddMapLine::Collect(IFunctionModuleInfo* pInfo, IMapManager* pMap, const CRect& rect,
                                                    const std::vector<IMapPt*>& excluded, bool bChainEnd) {
  std::vector<IMapPt*> points;
  IDraw* pDraw = maptool::DrawOf(pInfo);
  if (pDraw == nullptr) return points;
  const std::unordered_set<IMapPt*> skip(excluded.begin(), excluded.end());
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (pPt->IsDeleted() || skip.count(pPt) != 0 || !pDraw->IsProbeShown(pPt, FALSE)) continue;
    if (!Holds(rect, PositionOf(pPt))) continue;
    const int nLines = LineCount(pPt);
    if (nLines == 0) {
      points.push_back(pPt);
      continue;
    }
    // A nail that already ends a chain is taken alone, and only if no free nail came before it in
    // the map's order. Once a free nail is found, such ends are passed over.
    if (nLines == 1 && bChainEnd && points.empty()) return {pPt};
  }
  return points;
}

// Returns FALSE with points unchanged when the dialog is cancelled. A single nail needs no
// direction, so nothing is asked.
BOOL CFunctionE_AddMapLine::OrderPoints(std::vector<IMapPt*>& points, POINT ptStart) {
  std::vector<POINT> positions;
  for (IMapPt* pPt : points) positions.push_back(PositionOf(pPt));
  MAP_ORDER order = ProposeOrder(positions, ptStart);
  if (points.size() > 1 && IMapTool::IsMapLineOrientOption()) {
    CResourceScope scope(WireweaveResources());
    CMapOrientDlg dlg;
    dlg.bColumns = order.bColumns;
    dlg.bLeftStart = order.bXAscending;
    dlg.bBottomStart = order.bYAscending;
    dlg.bZ = order.bSame;
    if (dlg.DoModal() != IDOK) return FALSE;
    order.bColumns = dlg.bColumns;
    order.bSame = dlg.bZ;
    // The check box has the opposite sense of the option: ticking it stores 0, and later calls use
    // the proposed order without asking.
    IMapTool::SetMapLineOrientOption(dlg.bDoNotShowLater ? 0 : 1);
    Options().StoreConfirmed(m_startOptions);
  }
  const std::vector<int> indices = OrderMapPoints(positions, order);
  std::vector<IMapPt*> ordered;
  ordered.reserve(points.size());
  // The indices refer to the old list: {2, 0, 1} puts the third nail first.
  for (int i : indices) ordered.push_back(points[static_cast<size_t>(i)]);
  points.swap(ordered);
  return TRUE;
}

void CFunctionE_AddMapLine::TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo) {
  RectAction(pInfo, rect);
  // Set after every rectangle, even one that linked nothing, so the start survives in that case
  // too.
  m_bClosingRect = true;
}

void CFunctionE_AddMapLine::RectAction(IFunctionModuleInfo* pInfo, const CRect& rect) {
  IMapManager* pMap = CMapLayerEditor().GetWorkMapManager(pInfo);
  if (pMap == nullptr) return;
  IMapPt* pA = StartPoint(pMap);
  if (pA == nullptr) return;
  // Leaving out the start nail and its far end keeps the chain from linking to itself.
  std::vector<IMapPt*> points = Collect(pInfo, pMap, rect, {pA, FarEnd(pA)}, true);
  if (points.empty() || !OrderPoints(points, PositionOf(pA))) return;
  CQvRef<CMapUndo> undo(new CMapUndo(FALSE, nullptr));
  IMapPt* pLast = Connect(pInfo, pMap, pA, points, undo.Get());
  m_ptStart = PositionOf(pLast);
  RECT rcDirty = rect;
  // The start nail may lie outside the rectangle, and the line leaving it has to be repainted too.
  maptool::Unite(rcDirty, maptool::SymbolOf(pA));
  maptool::Unite(rcDirty, maptool::SymbolOf(pLast));
  maptool::Commit(pInfo, std::move(undo), rcDirty);
}

IFunctionModule* CreateFunctionE_AddMapLine() {
  return new (std::nothrow) CFunctionE_AddMapLine;
}
