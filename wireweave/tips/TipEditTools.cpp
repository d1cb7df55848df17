// "E_MoveStepText", "E_ChangeSizeStepText" and "E_DeleteStepText": tips moved, turned, resized
// and deleted by hand.
#include <wireweave/TidyStepTextPara.h>
#include <wireweave/TipTools.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <common/Saturate.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <ui/WinDefs.h>

#include <algorithm>
#include <cstdint>
#include <new>

#include "lines/MapToolSupport.h"
#include "map/MapLayerEditor.h"
#include "res/MapToolResource.h"
#include "res/WireweaveResource.h"
#include "tips/StepTextTidier.h"

using maptool::PositionOf;
using maptool::TipOf;

namespace {

// Both are shares of the size moved on each side, so a tip grows to about 1.2 times its size and
// shrinks to about 5/6, which undo each other up to rounding. A width of 105 moves 10 per side to
// 125, and 125 moves 10 per side back to 105.
constexpr double kGrowFactor = 0.09999999999999998;
constexpr double kShrinkFactor = 0.08333333333333331;
// The square repainted around a deleted tip's point: 10000 across.
constexpr LONG kDeleteMargin = 5000;

// The cast drops the fraction, so a small size would give 0; the minimum of 1 makes a step count
// there too.
int64_t StepOf(int64_t nSize, double dFactor) {
  return std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(nSize) * dFactor));
}

// The vertex the leader comes from: the last bend point, or the point itself.
POINT VertexBeforeAnchor(IMapPt* pPt) {
  POINT v = {0, 0};
  pPt->GetVertex(&v, pPt->GetVertexCount() - 2);
  return v;
}

// The plain number stands in when the point yields no text, so that MeasureTipText gets something
// to measure.
CString TipText(IMapPt* pPt) {
  CString sText;
  pPt->FormatTipText(&sText, -1);
  if (sText.IsEmpty()) sText.Format("%d", pPt->GetNumber());
  return sText;
}

// The point the leader reaches on the rectangle: its near edge on each axis, or its middle
// when the vertex lies within its span.
POINT AnchorOf(const RECT& rc, POINT v) {
  // For an edge pair 10 and 30, a vertex at 5 gives 10, one at 40 gives 30, and one at 12 gives
  // the middle, 20.
  auto axis = [](LONG lo, LONG hi, LONG at) { return at < lo ? lo : at > hi ? hi : Midpoint(lo, hi); };
  return {axis(rc.left, rc.right, v.x), axis(rc.top, rc.bottom, v.y)};
}

// A null map also covers a missing drawing, so callers test the map alone and may then use pDraw.
IMapManager* WorkMap(IFunctionModuleInfo* pInfo, IDraw*& pDraw) {
  pDraw = maptool::DrawOf(pInfo);
  return pDraw != nullptr ? CMapLayerEditor().GetWorkMapManager(pInfo) : nullptr;
}

// Call it after the new rectangle is set: TipOf supplies the new place and rcOld the old one. The
// box about the vertex brings in the start of the leader line.
void RepaintTip(IFunctionModuleInfo* pInfo, IMapPt* pPt, const RECT& rcOld) {
  RECT rc = rcOld;
  maptool::Unite(rc, TipOf(pPt));
  maptool::Unite(rc, maptool::BoxAbout(VertexBeforeAnchor(pPt), 1));
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(&rc, TRUE);
}

}  // namespace

// Resizes about the centre. The step is computed once from the given rectangle and then
// multiplied, not compounded: two steps on a width of 105 move each side by 20 and give 145.
RECT SizeStepRect(const RECT& rc, int nSteps) {
  if (nSteps == 0) return rc;
  const int64_t w = static_cast<int64_t>(rc.right) - rc.left;
  const int64_t h = static_cast<int64_t>(rc.bottom) - rc.top;
  const double dFactor = nSteps > 0 ? kGrowFactor : kShrinkFactor;
  const int64_t dx = StepOf(w, dFactor);
  const int64_t dy = StepOf(h, dFactor);
  // Widened before the sign is changed, because the lowest int has no positive counterpart.
  int64_t k = nSteps > 0 ? nSteps : -static_cast<int64_t>(nSteps);
  // A width of 10 has a step of 1, so (10 - 1) / 2 allows 4 steps and leaves 2. The tighter axis
  // limits both. When no step fits, the rectangle comes back unchanged, which StepTipAt checks
  // for.
  if (nSteps < 0) {
    // A shrunk tip keeps at least 1 across on each axis.
    k = std::min({k, std::max<int64_t>(0, (w - 1) / (2 * dx)), std::max<int64_t>(0, (h - 1) / (2 * dy))});
    // The minus sign lets the formula below serve both ways: a negative count moves the sides
    // inwards.
    k = -k;
  }
  return {SatLong(rc.left - k * dx), SatLong(rc.top - k * dy), SatLong(rc.right + k * dx), SatLong(rc.bottom + k * dy)};
}

// A hit on the point itself goes before a hit on a tip rectangle. If the point hit has no tip
// text, the search goes on among the tips, so a bare point does not hide a tip drawn over it.
IMapPt* FindTipPoint(IMapManager* pMap, IDraw* pDraw, POINT pt, BOOL bAssist) {
  CMapLayerEditor editor;
  IMapPt* pPt = editor.HitMapPt(pMap, pDraw, CPoint(pt), 0, bAssist);
  if (pPt != nullptr && maptool::HasTipText(pPt)) return pPt;
  pPt = editor.HitTip(pMap, pDraw, CPoint(pt), bAssist);
  return pPt != nullptr && maptool::HasTipText(pPt) ? pPt : nullptr;
}

CFunctionE_MoveStepText::CFunctionE_MoveStepText() : CFunctionE_SelectArea(0) {}

CFunctionE_MoveStepText::~CFunctionE_MoveStepText() {
  Pick(nullptr);
}

int CFunctionE_MoveStepText::GetCommandStr(CString& sText) {
  sText = WireweaveString(IDS_WIREWEAVE_MOVE_TIP) + ":" + WireweaveString(IDS_WIREWEAVE_MOVE_TIP_KEYS);
  return 1;
}

int CFunctionE_MoveStepText::IsWorkLayerOnly() {
  return TRUE;
}

BOOL CFunctionE_MoveStepText::MoveStepText_CanSelect(IFeature* pFeature, void*) {
  if (pFeature->GetTypeCode() != OBJ_MAPPT) return FALSE;
  // The cast relies on the type code tested just above; keep the two in this order.
  const RECT rc = TipOf(static_cast<IMapPt*>(pFeature));
  return !::IsRectEmpty(&rc);
}

IDraw::OBJ_FILTER CFunctionE_MoveStepText::GetFunction_CanSelect() {
  return MoveStepText_CanSelect;
}

bool CFunctionE_MoveStepText::IsAreaMode(IFunctionModuleInfo* pInfo) const {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  return pWnd != nullptr && pWnd->GetSelectMode() == 1;
}

// Holds a shared reference while the point is picked; null lets it go.
void CFunctionE_MoveStepText::Pick(IMapPt* pPt) {
  m_pPicked = CQvRef<IMapPt>::Share(pPt);
}

// Gives the tip's rectangle with its centre at c, for the outline and the final placing alike, so
// both agree. A tip of 100 by 20 gives halves of 50 and 10; turned, it becomes 20 wide and 100
// high. A point without a tip is measured from its text at the shared height, and size steps do
// not apply to it.
RECT CFunctionE_MoveStepText::PlacedTip(IMapPt* pPt, POINT c) const {
  const RECT rcOld = TipOf(pPt);
  int64_t hx = 0;
  int64_t hy = 0;
  if (::IsRectEmpty(&rcOld)) {
    const SIZE extent = MeasureTipText(GetSharedTidyPara().m_nTextHeight, TipText(pPt));
    hx = extent.cx / 2;
    hy = extent.cy / 2;
  } else {
    const RECT rc = SizeStepRect(rcOld, m_nSizeSteps);
    hx = (static_cast<int64_t>(rc.right) - rc.left) / 2;
    hy = (static_cast<int64_t>(rc.bottom) - rc.top) / 2;
  }
  if (m_bTurn) std::swap(hx, hy);
  return {SatLong(c.x - hx), SatLong(c.y - hy), SatLong(c.x + hx), SatLong(c.y + hy)};
}

// The old rectangle, the new one and the old leader vertex are all read before SetTipRect, because
// PlacedTip works from the tip as it stands. The undo record also has to be filled before the
// change.
void CFunctionE_MoveStepText::PlaceTip(IFunctionModuleInfo* pInfo, IMapPt* pPt, POINT c, CMapUndo* pUndo) {
  const RECT rcOld = TipOf(pPt);
  const RECT rcNew = PlacedTip(pPt, c);
  pUndo->SaveTip(pPt);
  RECT rcDirty = ::IsRectEmpty(&rcOld) ? RECT{0, 0, 0, 0} : rcOld;
  if (!::IsRectEmpty(&rcOld)) maptool::Unite(rcDirty, maptool::BoxAbout(VertexBeforeAnchor(pPt), 1));
  pPt->SetTipRect(&rcNew);
  // The sides were swapped in PlacedTip; the text direction has to turn with them.
  if (m_bTurn) pPt->SetTipHorizontal(pPt->IsTipHorizontal() ? 0 : 1);
  RepaintTip(pInfo, pPt, rcDirty);
}

void CFunctionE_MoveStepText::PlaceOne(IFunctionModuleInfo* pInfo, IMapPt* pPt, POINT c) {
  CQvRef<CMapUndo> undo(new CMapUndo(IDS_WIREWEAVE_MOVE_TIP));
  PlaceTip(pInfo, pPt, c, undo.Get());
  maptool::Commit(pInfo, std::move(undo), TipOf(pPt));
}

// Moves each tip's centre by the distance from the reference point to the click, so the tips keep
// their arrangement. Turn and size steps apply to each tip about its own centre. One record takes
// them all, so they are undone together.
void CFunctionE_MoveStepText::PlaceGroup(IFunctionModuleInfo* pInfo, POINT pt) {
  const int64_t dx = static_cast<int64_t>(pt.x) - m_ptGroupRef.x;
  const int64_t dy = static_cast<int64_t>(pt.y) - m_ptGroupRef.y;
  CQvRef<CMapUndo> undo(new CMapUndo(IDS_WIREWEAVE_MOVE_TIP));
  for (const CQvRef<IMapPt>& tip : m_group) {
    IMapPt* pPt = tip.Get();
    const RECT rc = TipOf(pPt);
    // The group was gathered earlier, so a point may have been deleted or have lost its tip since
    // then.
    if (pPt->IsDeleted() || ::IsRectEmpty(&rc)) continue;
    const POINT c = {SatLong(Midpoint(rc.left, rc.right) + dx), SatLong(Midpoint(rc.top, rc.bottom) + dy)};
    PlaceTip(pInfo, pPt, c, undo.Get());
  }
  // PlaceTip has already repainted the area of each tip, so no further rectangle is passed on.
  maptool::Commit(pInfo, std::move(undo), RECT{0, 0, 0, 0});
}

// The first click picks a tip and the next one puts it down at the click. A double click puts it
// on its own point instead, whether it was already picked or is found under the cursor.
void CFunctionE_MoveStepText::SingleClick(IFunctionModuleInfo* pInfo, POINT pt, bool bDblClk) {
  IDraw* pDraw = nullptr;
  IMapManager* pMap = WorkMap(pInfo, pDraw);
  if (pMap == nullptr) return;
  if (m_pPicked && !bDblClk) {
    PlaceOne(pInfo, m_pPicked.Get(), pt);
    Pick(nullptr);
    return;
  }
  IMapPt* pPt = m_pPicked ? m_pPicked.Get() : FindTipPoint(pMap, pDraw, pt, TRUE);
  if (pPt == nullptr) return;
  if (bDblClk) {
    // Pick(nullptr) drops the tool's reference, so this one holds the point until it has been
    // placed.
    const CQvRef<IMapPt> held = CQvRef<IMapPt>::Share(pPt);
    Pick(nullptr);
    PlaceOne(pInfo, held.Get(), PositionOf(held.Get()));
    return;
  }
  Pick(pPt);
  // Turn and size belong to the tip in hand, so a newly picked one starts without those of the
  // last.
  m_bTurn = 0;
  m_nSizeSteps = 0;
}

void CFunctionE_MoveStepText::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) {
  // DrawMove runs once with the old state to take the outline off and once with the new state to
  // put it on. Changes to the picked tip, the group, the turn or the size belong between the two
  // calls.
  DrawMove(pInfo, pDC);
  const POINT ptBoard = maptool::BoardOf(pInfo, pt);
  if (!IsAreaMode(pInfo)) {
    SingleClick(pInfo, ptBoard, bDblClk);
  } else if (!m_group.empty()) {
    PlaceGroup(pInfo, ptBoard);
    DropAll(pInfo);
  } else {
    m_bTurn = 0;
    m_nSizeSteps = 0;
    // The pair is closed before the base class gets the click to start a new area selection, hence
    // the return without another draw.
    DrawMove(pInfo, pDC);
    CFunctionE_SelectArea::OnLButtonDown(pInfo, pDC, pt, bDblClk);
    return;
  }
  DrawMove(pInfo, pDC);
}

void CFunctionE_MoveStepText::EndSelect(IFunctionModuleInfo* pInfo, CRect& rcDirty) {
  CFunctionE_SelectArea::EndSelect(pInfo, rcDirty);
  CPtrArray features;
  CRect rcExtent;
  // When no selection can be read, the previous group stays as it is.
  if (!GetSelectedFeatures(pInfo, features, rcExtent)) return;
  m_group.clear();
  m_rcGroup = {0, 0, 0, 0};
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    // Of the selected features, those that are no map points or have no tip are left out, which
    // also makes the cast below valid.
    if (!MoveStepText_CanSelect(pFeature, nullptr)) continue;
    auto* pPt = static_cast<IMapPt*>(pFeature);
    m_group.push_back(CQvRef<IMapPt>::Share(pPt));
    maptool::Unite(m_rcGroup, TipOf(pPt));
  }
  // The cursor position at the end of the selection becomes the reference: the outline and
  // PlaceGroup measure their shift from here.
  m_ptGroupRef = m_ptLogic;
}

// Tells whether anything was in hand, which lets OnRButtonDown decide between using up the click
// and passing it on.
BOOL CFunctionE_MoveStepText::DropAll(IFunctionModuleInfo* pInfo) {
  const BOOL bHad = m_pPicked || !m_group.empty();
  Pick(nullptr);
  if (!m_group.empty()) {
    m_group.clear();
    ResetSelect(pInfo);
  }
  m_rcGroup = {0, 0, 0, 0};
  return bHad;
}

int CFunctionE_MoveStepText::OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) {
  DrawMove(pInfo, pDC);
  const BOOL bDropped = DropAll(pInfo);
  DrawMove(pInfo, pDC);
  // The first right click only lets go of what is held; with nothing held, the base class decides.
  return bDropped ? 1 : CFunctionE_SelectArea::OnRButtonDown(pInfo, pDC, pt);
}

void CFunctionE_MoveStepText::OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) {
  DrawMove(pInfo, pDC);
  DropAll(pInfo);
  DrawMove(pInfo, pDC);
  CFunctionE_SelectArea::OnExitEdit(pInfo, pDC);
}

int CFunctionE_MoveStepText::OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) {
  if (nChar != VK_SPACE && nChar != ',' && nChar != '.') return 0;
  DrawMove(pInfo, pDC);
  if (nChar == VK_SPACE) m_bTurn = m_bTurn ? 0 : 1;
  // The step count stops at kMaxTipLength either way, so a key held down cannot run the counter
  // off its range.
  if (nChar == ',' && m_nSizeSteps > -kMaxTipLength) --m_nSizeSteps;
  if (nChar == '.' && m_nSizeSteps < kMaxTipLength) ++m_nSizeSteps;
  DrawMove(pInfo, pDC);
  return 1;
}

void CFunctionE_MoveStepText::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CFunctionE_SelectArea::DrawMove(pInfo, pDC);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd == nullptr || IsUnset(m_ptLogic)) return;
  IZoom* pZoom = pWnd->GetZoom();
  if (m_pPicked) {
    RECT rc = PlacedTip(m_pPicked.Get(), m_ptLogic);
    // Computed while rc is still in board coordinates; LPtoDP on the next line overwrites it with
    // device coordinates.
    const POINT anchor = AnchorOf(rc, VertexBeforeAnchor(m_pPicked.Get()));
    pZoom->LPtoDP(&rc);
    pDC->Rectangle(&rc);
    pDC->MoveTo(ToDevice(pZoom, VertexBeforeAnchor(m_pPicked.Get())));
    pDC->LineTo(ToDevice(pZoom, anchor));
  }
  if (!m_group.empty() && !IsUnset(m_ptGroupRef)) {
    // A copy of the common box is shifted, so m_rcGroup stays where the tips are. Turn and size
    // take effect when PlaceGroup runs.
    RECT rc = m_rcGroup;
    SatOffsetRect(rc, static_cast<int64_t>(m_ptLogic.x) - m_ptGroupRef.x,
                  static_cast<int64_t>(m_ptLogic.y) - m_ptGroupRef.y);
    pZoom->LPtoDP(&rc);
    pDC->Rectangle(&rc);
  }
}

BOOL CFunctionE_ChangeSizeStepText::StepTipAt(IFunctionModuleInfo* pInfo, POINT pt, int nStep) {
  IDraw* pDraw = nullptr;
  IMapManager* pMap = WorkMap(pInfo, pDraw);
  if (pMap == nullptr) return FALSE;
  IMapPt* pPt = FindTipPoint(pMap, pDraw, pt, TRUE);
  if (pPt == nullptr) return FALSE;
  const RECT rcOld = TipOf(pPt);
  if (::IsRectEmpty(&rcOld)) return FALSE;
  const RECT rcNew = SizeStepRect(rcOld, nStep);
  // A tip that cannot shrink further comes back unchanged. Leaving here avoids an empty undo step,
  // and the right click then reports that it was not used.
  if (::EqualRect(&rcNew, &rcOld)) return FALSE;
  CQvRef<CMapUndo> undo(new CMapUndo(IDS_WIREWEAVE_CHANGE_TIP_SIZE));
  undo->SaveTip(pPt);
  pPt->SetTipRect(&rcNew);
  RECT rcDirty = rcOld;
  maptool::Unite(rcDirty, rcNew);
  maptool::Unite(rcDirty, maptool::BoxAbout(VertexBeforeAnchor(pPt), 1));
  return maptool::Commit(pInfo, std::move(undo), rcDirty);
}

void CFunctionE_ChangeSizeStepText::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint pt, bool) {
  StepTipAt(pInfo, maptool::BoardOf(pInfo, pt), 1);
}

int CFunctionE_ChangeSizeStepText::OnRButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint pt) {
  return StepTipAt(pInfo, maptool::BoardOf(pInfo, pt), -1) ? 1 : 0;
}

int CFunctionE_ChangeSizeStepText::GetCommandStr(CString& sText) {
  sText = WireweaveString(IDS_WIREWEAVE_CHANGE_TIP_SIZE);
  return 1;
}

int CFunctionE_DeleteStepText::GetCommandStr(CString& sText) {
  sText = WireweaveString(IDS_WIREWEAVE_UNDO_DELETE_TIP);
  return 1;
}

void CFunctionE_DeleteStepText::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd != nullptr && pWnd->GetSelectMode() == 1) {
    CFunctionE_ZoomArea::OnLButtonDown(pInfo, pDC, pt, bDblClk);
    return;
  }
  IDraw* pDraw = nullptr;
  IMapManager* pMap = WorkMap(pInfo, pDraw);
  if (pMap == nullptr) return;
  // Assist points are left out by the FALSE here, whereas the move and size tools pass TRUE.
  IMapPt* pPt = FindTipPoint(pMap, pDraw, maptool::BoardOf(pInfo, pt), FALSE);
  if (pPt == nullptr) return;
  CQvRef<CMapUndo> undo(new CMapUndo(IDS_WIREWEAVE_UNDO_DELETE_TIP));
  // The area is collected before ClearTip, since the tip's rectangle cannot be read afterwards.
  RECT rcDirty = TipOf(pPt);
  maptool::Unite(rcDirty, maptool::BoxAbout(PositionOf(pPt), kDeleteMargin));
  CMapLayerEditor().ClearTip(pPt, undo.Get(), nullptr);
  maptool::Commit(pInfo, std::move(undo), rcDirty);
}

void CFunctionE_DeleteStepText::TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo) {
  IDraw* pDraw = nullptr;
  IMapManager* pMap = WorkMap(pInfo, pDraw);
  if (pMap == nullptr) return;
  CQvRef<CMapUndo> undo(new CMapUndo(IDS_WIREWEAVE_UNDO_DELETE_TIP));
  RECT rcDirty = rect;
  // The edges count as inside. The test needs left <= right and top <= bottom, otherwise no point
  // passes.
  auto inside = [&rect](POINT pt) {
    return pt.x >= rect.left && pt.x <= rect.right && pt.y >= rect.top && pt.y <= rect.bottom;
  };
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    const RECT rcTip = TipOf(pPt);
    // Tips of points that are not shown stay, so the drag removes nothing the user could not see.
    if (pPt->IsDeleted() || ::IsRectEmpty(&rcTip) || !pDraw->IsProbeShown(pPt, FALSE)) continue;
    const POINT centre = {Midpoint(rcTip.left, rcTip.right), Midpoint(rcTip.top, rcTip.bottom)};
    // Either the point or the centre of its tip has to lie in the dragged area; a tip that merely
    // reaches into it is kept.
    if (!inside(PositionOf(pPt)) && !inside(centre)) continue;
    maptool::Unite(rcDirty, rcTip);
    // All tips go into one record, so a single undo brings the whole area back.
    CMapLayerEditor().ClearTip(pPt, undo.Get(), nullptr);
  }
  maptool::Commit(pInfo, std::move(undo), rcDirty);
}

IFunctionModule* CreateFunctionE_MoveStepText() {
  return new (std::nothrow) CFunctionE_MoveStepText;
}

IFunctionModule* CreateFunctionE_ChangeSizeStepText() {
  return new (std::nothrow) CFunctionE_ChangeSizeStepText;
}

IFunctionModule* CreateFunctionE_DeleteStepText() {
  return new (std::nothrow) CFunctionE_DeleteStepText;
}
