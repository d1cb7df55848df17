// CDrawBase: drawing of surfaces and texts. A filled surface is painted straight into the target
// in one pass over its rows with its voids near the target's clip over it in their order, each over
// the ones before it: a cut-out lets what lies below show through, an island is painted.
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>
#include <common/GrowRect.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <algorithm>
#include <vector>

#include "ClippedOutline.h"
#include "DrawBase.h"
#include "DrawTools.h"
#include "OutlineIndex.h"
#include "VoidIndex.h"
#include "model/PenUp.h"
#include "model/SaturatedRect.h"

namespace {

// Outlines of more points than this are drawn through their index where the cache is set.
constexpr int kIndexedPoints = 64;

// The common part of two normalised world rectangles; FALSE when they do not meet.
BOOL IntersectWorld(const RECT& a, const RECT& b, RECT* pOut) {
  *pOut = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
  return pOut->left <= pOut->right && pOut->top <= pOut->bottom;
}

// The box of the target's clip in the points drawn, as GetClipBox gives it; ERROR where the
// target scales its points, so that no pixel can be told from a point.
int TargetClipBox(CDC* pDC, RECT* pBox) {
  if (pDC->GetMapMode() != MM_TEXT) return ERROR;
  return pDC->GetClipBox(pBox);
}

// Narrows a rectangle of target points to the target's clip box, a point wider on every side for
// the clip's rounding: the pixels beyond it never show. A target that scales its points keeps the
// whole rectangle. FALSE when nothing of it can show.
BOOL ClipToTarget(CDC* pDC, RECT* pRect) {
  RECT box;
  const int nKind = TargetClipBox(pDC, &box);
  if (nKind == ERROR) return TRUE;
  if (nKind == NULLREGION) return FALSE;
  *pRect = {std::max(pRect->left, box.left - 1), std::max(pRect->top, box.top - 1),
            std::min(pRect->right, box.right + 1), std::min(pRect->bottom, box.bottom + 1)};
  return pRect->left < pRect->right && pRect->top < pRect->bottom;
}

// Whether two rectangles, the first of inclusive pixel bounds, meet, in 64 bits.
bool PixelsMeetBox(const RECT& rcPixels, const RECT& box) {
  return static_cast<long long>(rcPixels.left) < box.right && static_cast<long long>(rcPixels.right) >= box.left &&
         static_cast<long long>(rcPixels.top) < box.bottom && static_cast<long long>(rcPixels.bottom) >= box.top;
}

// Whether a rectangle lies strictly inside a closed polygon of few points, by either fill rule:
// no edge comes near it, and its corner is inside by crossings and by winding. An edge whose
// box meets the rectangle counts as near.
bool RectInsidePolygon(const RECT& rc, const POINT* pPoints, int nCount) {
  const double x = rc.left;
  const double y = rc.top;
  int nCrossings = 0;
  int nWinding = 0;
  for (int i = 0; i < nCount; ++i) {
    const POINT& a = pPoints[i];
    const POINT& b = pPoints[i + 1 < nCount ? i + 1 : 0];
    if (std::min(a.x, b.x) <= rc.right && std::max(a.x, b.x) >= rc.left && std::min(a.y, b.y) <= rc.bottom &&
        std::max(a.y, b.y) >= rc.top) {
      return false;
    }
    // Edges spanning the corner's row, taken from their upper end to the row before the lower.
    if ((a.y <= y) == (b.y <= y)) continue;
    const double fCross = a.x + (y - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
    if (fCross > x) continue;
    ++nCrossings;
    nWinding += b.y > a.y ? 1 : -1;
  }
  return nCrossings % 2 == 1 && nWinding != 0;
}

}  // namespace

void CDrawBase::ToScreen(IZoom* pZoom, const POINT* pPoints, int nCount, const POINT& origin,
                         std::vector<POINT>* pOut) const {
  pOut->resize(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; i++) {
    POINT p = pPoints[i];
    UnitPoint(&p);
    pZoom->LPtoDP(&p);
    (*pOut)[static_cast<size_t>(i)] = {p.x - origin.x, p.y - origin.y};
  }
  m_nPaintPoints += nCount;
}

void CDrawBase::GetPaintWork(long long* pPoints, long long* pEdges) const {
  if (pPoints != nullptr) *pPoints = m_nPaintPoints.Get();
  if (pEdges != nullptr) *pEdges = m_nPaintEdges.Get();
}

void CDrawBase::GetIndexWork(long long* pCells, long long* pEdges, long long* pChords) const {
  if (pCells != nullptr) *pCells = m_nIndexCells.Get();
  if (pEdges != nullptr) *pEdges = m_nIndexEdges.Get();
  if (pChords != nullptr) *pChords = m_nArcChords.Get();
}

void CDrawBase::DrawSurface(CDC* pDC, IZoom* pZoom, ISurface* pSurface, COLORREF cr) {
  if (pSurface->GetPointCount() < 3) return;
  RECT rect;
  SurfaceRect(pSurface, &rect);
  UnitRect(&rect);
  if (!pZoom->IsRectVisible(&rect)) return;
  const COLORREF crDraw = pSurface->IsSelected() ? m_geo.crHighlight : cr;
  if (m_geo.nLineWidthStyle != 0) {
    DrawSurfaceOutlines(pDC, pZoom, pSurface, crDraw);
    return;
  }
  const int nEdge = std::max<int>(1, pZoom->LPtoDP(pSurface->GetLineWidth()));
  std::vector<int> voids;
  const int nHoldingCutOut = VoidsNearClip(pDC, pZoom, pSurface, &voids);
  if (NothingShowsInClip(pDC, pZoom, pSurface, rect, nEdge, voids, nHoldingCutOut)) return;
  DrawSurfaceFilled(pDC, pZoom, pSurface, crDraw, nEdge, voids);
}

void CDrawBase::SurfaceRect(ISurface* pSurface, RECT* pRect) const {
  const int nCount = pSurface->GetPointCount();
  if (m_pOutlineCache == nullptr || nCount <= kIndexedPoints) {
    pSurface->GetRectByDCode(pRect, nullptr);
    return;
  }
  // The surface's own rectangle, from the points' box its index keeps: half the edge's width
  // round the points.
  *pRect = m_pOutlineCache->Get(pSurface->GetPoints(), nCount).Bounds();
  const int nWidth = pSurface->GetLineWidth();
  if (nWidth <= 0) return;
  const LONG n = nWidth / 2;
  *pRect = SaturatedRect(static_cast<double>(pRect->left) - n, static_cast<double>(pRect->top) - n,
                         static_cast<double>(pRect->right) + n, static_cast<double>(pRect->bottom) + n);
}

int CDrawBase::VoidsNearClip(CDC* pDC, IZoom* pZoom, ISurface* pSurface, std::vector<int>* pVoids) const {
  pVoids->clear();
  const int nVoids = pSurface->GetVoidCount();
  if (nVoids == 0) return -1;
  RECT box;
  const int nKind = TargetClipBox(pDC, &box);
  if (nKind == NULLREGION) return -1;
  // The clip's box on the board, a pixel or two wider for the rounding, for telling whether it
  // lies inside a cut-out.
  RECT rcClip = box;
  pZoom->DPtoLP(&rcClip);
  rcClip = GrownRect(rcClip, static_cast<int64_t>(pZoom->DPtoLP(2)) + 2);
  const bool bInsideTold = nKind != ERROR && m_pUnit == nullptr;
  int nHolding = -1;
  // The look can stop at a cut-out the clip lies inside that comes after every island near the
  // clip: nothing of the surface shows there. Until the islands are known, it goes on.
  int nLastIsland = nVoids;
  const auto take = [&](int i) {
    const int nCount = pSurface->GetVoidPointCount(i);
    if (nCount < 3 || !VoidMeetsClip(pDC, pZoom, pSurface, i)) return true;
    pVoids->push_back(i);
    if (!bInsideTold || pSurface->IsVoidIsland(i) || nCount > kIndexedPoints) return true;
    if (i > nHolding && RectInsidePolygon(rcClip, pSurface->GetVoidPoints(i), nCount)) nHolding = i;
    return nHolding <= nLastIsland;
  };
  if (m_pVoidCache == nullptr || !bInsideTold) {
    m_nVoidTests += nVoids;
    for (int i = 0; i < nVoids; i++) take(i);
    return nHolding;
  }
  // The voids near the clip's box, wide enough for the rounding of the points and for a void's
  // edge, which may lie a pixel or two beyond its points.
  RECT rcBoard = GrownRect(box, 3);
  pZoom->DPtoLP(&rcBoard);
  rcBoard = {std::min(rcBoard.left, rcBoard.right), std::min(rcBoard.top, rcBoard.bottom),
             std::max(rcBoard.left, rcBoard.right), std::max(rcBoard.top, rcBoard.bottom)};
  rcBoard = GrownRect(rcBoard, static_cast<int64_t>(pZoom->DPtoLP(2)) + 2);
  const CVoidIndex& index = m_pVoidCache->Get(pSurface);
  long long nTests = 0;
  index.ForEachMeeting(true, rcBoard, nTests, take);
  nLastIsland = pVoids->empty() ? -1 : *std::max_element(pVoids->begin(), pVoids->end());
  index.ForEachMeeting(false, rcBoard, nTests, take);
  m_nVoidTests += nTests;
  std::sort(pVoids->begin(), pVoids->end());
  return nHolding;
}

// A surface shows nothing in a clip where its rectangle and edge pen do not reach it, nor where the
// clip lies inside a cut-out after which no island near the clip comes: that cut-out takes every
// pixel there from the outline and the voids before it, with its own edge's.
BOOL CDrawBase::NothingShowsInClip(CDC* pDC, IZoom* pZoom, ISurface* pSurface, const RECT& rect, int nEdge,
                                   const std::vector<int>& voids, int nHoldingCutOut) const {
  RECT box;
  const int nKind = TargetClipBox(pDC, &box);
  if (nKind == ERROR) return FALSE;
  if (nKind == NULLREGION) return TRUE;
  const bool bIslandLater = std::any_of(voids.begin(), voids.end(), [pSurface, nHoldingCutOut](int i) {
    return i > nHoldingCutOut && pSurface->IsVoidIsland(i);
  });
  if (bIslandLater) return FALSE;
  RECT rc = rect;
  pZoom->LPtoDP(&rc);
  if (!PixelsMeetBox(GrownRect(rc, static_cast<int64_t>(nEdge) + 2), box)) return TRUE;
  return nHoldingCutOut >= 0;
}

void CDrawBase::DrawSurfaceOutlines(CDC* pDC, IZoom* pZoom, ISurface* pSurface, COLORREF cr) {
  CDrawTools tools(pDC, this, cr, 1, FALSE);
  std::vector<POINT> screen;
  ToScreen(pZoom, pSurface->GetPoints(), pSurface->GetPointCount(), {0, 0}, &screen);
  pDC->Polygon(screen.data(), static_cast<int>(screen.size()));
  for (int i = 0; i < pSurface->GetVoidCount(); i++) {
    if (pSurface->GetVoidPointCount(i) < 3) continue;
    ToScreen(pZoom, pSurface->GetVoidPoints(i), pSurface->GetVoidPointCount(i), {0, 0}, &screen);
    pDC->Polygon(screen.data(), static_cast<int>(screen.size()));
  }
}

void CDrawBase::DrawSurfaceFilled(CDC* pDC, IZoom* pZoom, ISurface* pSurface, COLORREF cr, int nEdge,
                                  const std::vector<int>& voids) {
  const bool bCutOut = std::any_of(voids.begin(), voids.end(), [pSurface](int i) { return !pSurface->IsVoidIsland(i); });
  if (bCutOut) {
    CDrawTools tools(pDC, this, cr, nEdge, TRUE);
    DrawCutOutline(pDC, pZoom, pSurface, nEdge, voids);
    return;
  }
  // Islands alone only add to the outline, in any order.
  DrawOutline(pDC, pZoom, pSurface->GetPoints(), pSurface->GetPointCount(), {0, 0}, cr, nEdge);
  for (int i : voids) DrawOutline(pDC, pZoom, pSurface->GetVoidPoints(i), pSurface->GetVoidPointCount(i), {0, 0}, cr, 1);
}

void CDrawBase::DrawCutOutline(CDC* pDC, IZoom* pZoom, ISurface* pSurface, int nPen, const std::vector<int>& voids) {
  std::vector<POINT> voidPoints;
  std::vector<INT> voidCounts;
  std::vector<BYTE> islands;
  std::vector<POINT> screen;
  for (int i : voids) {
    ToScreen(pZoom, pSurface->GetVoidPoints(i), pSurface->GetVoidPointCount(i), {0, 0}, &screen);
    voidPoints.insert(voidPoints.end(), screen.begin(), screen.end());
    voidCounts.push_back(static_cast<INT>(screen.size()));
    islands.push_back(pSurface->IsVoidIsland(i) ? 1 : 0);
  }
  m_nPaintEdges += static_cast<long long>(voidPoints.size());
  const vx::FIGURES voidFigures{voidPoints.data(), voidCounts.data(), static_cast<int>(voidCounts.size())};
  const BYTE* pIslands = std::find(islands.begin(), islands.end(), 1) != islands.end() ? islands.data() : nullptr;
  CClippedOutline clipped;
  const CClippedOutline::EResult eResult =
      ClipOutline(pDC, pZoom, pSurface->GetPoints(), pSurface->GetPointCount(), {0, 0}, nPen, &clipped);
  if (eResult == CClippedOutline::EResult::Nothing) {
    // Nothing of the outline shows, but an island may lie beyond it.
    if (pIslands != nullptr) vx::FillCutOut(pDC->GetSafeHdc(), {}, {}, FALSE, voidFigures, pIslands);
    return;
  }
  if (eResult == CClippedOutline::EResult::Whole) {
    ToScreen(pZoom, pSurface->GetPoints(), pSurface->GetPointCount(), {0, 0}, &screen);
    const INT nCount = static_cast<INT>(screen.size());
    const vx::FIGURES whole{screen.data(), &nCount, 1};
    vx::FillCutOut(pDC->GetSafeHdc(), whole, whole, TRUE, voidFigures, pIslands);
    m_nPaintEdges += 2LL * nCount;
    return;
  }
  const std::vector<POINT>& fill = clipped.Fill();
  const INT nFill = static_cast<INT>(fill.size());
  const vx::FIGURES fillFigures{fill.data(), &nFill, fill.size() >= 3 ? 1 : 0};
  const std::vector<DWORD>& strokeCounts = clipped.StrokeCounts();
  const std::vector<INT> counts(strokeCounts.begin(), strokeCounts.end());
  const vx::FIGURES edge{clipped.StrokePoints().data(), counts.data(), static_cast<int>(counts.size())};
  vx::FillCutOut(pDC->GetSafeHdc(), fillFigures, edge, FALSE, voidFigures, pIslands);
  m_nPaintEdges += static_cast<long long>(fill.size() + clipped.StrokePoints().size() - counts.size());
}

void CDrawBase::DrawOutline(CDC* pDC, IZoom* pZoom, const POINT* pPoints, int nCount, const POINT& origin,
                            COLORREF cr, int nPen) {
  CDrawTools tools(pDC, this, cr, nPen, TRUE);
  if (DrawOutlineClipped(pDC, pZoom, pPoints, nCount, origin, nPen)) return;
  std::vector<POINT> screen;
  ToScreen(pZoom, pPoints, nCount, origin, &screen);
  pDC->Polygon(screen.data(), nCount);
  m_nPaintEdges += 2LL * nCount;
}

CClippedOutline::EResult CDrawBase::ClipOutline(CDC* pDC, IZoom* pZoom, const POINT* pPoints, int nCount,
                                                const POINT& origin, int nPen, CClippedOutline* pClipped) {
  using EResult = CClippedOutline::EResult;
  if (m_pOutlineCache == nullptr || m_pUnit != nullptr || nCount <= kIndexedPoints) return EResult::Whole;
  RECT box;
  const int nKind = TargetClipBox(pDC, &box);
  if (nKind == ERROR) return EResult::Whole;
  if (nKind == NULLREGION) return EResult::Nothing;
  // The pen reaches half its width past an edge; a few pixels more for the rounding.
  const RECT rcBox = GrownRect(box, nPen + 4);
  RECT rcWorld = rcBox;
  SatOffsetRect(rcWorld, origin.x, origin.y);
  pZoom->DPtoLP(&rcWorld);
  rcWorld = GrownRect(rcWorld, static_cast<int64_t>(pZoom->DPtoLP(2)) + 2);
  const COutlineIndex& index = m_pOutlineCache->Get(pPoints, nCount);
  const RECT& bounds = index.Bounds();
  if (bounds.left >= rcWorld.left && bounds.right <= rcWorld.right && bounds.top >= rcWorld.top &&
      bounds.bottom <= rcWorld.bottom) {
    return EResult::Whole;
  }
  const auto toTarget = [pZoom, &origin](const POINT& p) {
    POINT q = p;
    pZoom->LPtoDP(&q);
    return POINT{q.x - origin.x, q.y - origin.y};
  };
  const EResult eResult =
      pClipped->Make(index, pPoints, nCount, rcBox, rcWorld, nPen, pDC->GetPolyFillMode() == WINDING, toTarget);
  m_nPaintPoints += pClipped->Converted();
  m_nIndexCells += pClipped->CellsWalked();
  m_nIndexEdges += pClipped->EdgesHanded();
  return eResult;
}

BOOL CDrawBase::DrawOutlineClipped(CDC* pDC, IZoom* pZoom, const POINT* pPoints, int nCount,
                                   const POINT& origin, int nPen) {
  CClippedOutline clipped;
  const CClippedOutline::EResult eResult = ClipOutline(pDC, pZoom, pPoints, nCount, origin, nPen, &clipped);
  if (eResult == CClippedOutline::EResult::Whole) return FALSE;
  if (eResult == CClippedOutline::EResult::Nothing) return TRUE;
  const std::vector<POINT>& fill = clipped.Fill();
  if (fill.size() >= 3) {
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    pDC->Polygon(fill.data(), static_cast<int>(fill.size()));
    pDC->SelectObject(pOldPen);
    m_nPaintEdges += static_cast<long long>(fill.size());
  }
  const std::vector<DWORD>& counts = clipped.StrokeCounts();
  if (!counts.empty()) {
    pDC->PolyPolyline(clipped.StrokePoints().data(), counts.data(), static_cast<int>(counts.size()));
    m_nPaintEdges += static_cast<long long>(clipped.StrokePoints().size() - counts.size());
  }
  return TRUE;
}

BOOL CDrawBase::VoidMeetsClip(CDC* pDC, IZoom* pZoom, ISurface* pSurface, int nVoid) const {
  RECT box;
  const int nKind = TargetClipBox(pDC, &box);
  if (nKind == ERROR) return TRUE;
  if (nKind == NULLREGION) return FALSE;
  const POINT* pPoints = pSurface->GetVoidPoints(nVoid);
  const int nCount = pSurface->GetVoidPointCount(nVoid);
  RECT rc;
  if (m_pOutlineCache != nullptr && nCount > kIndexedPoints) {
    rc = m_pOutlineCache->Get(pPoints, nCount).Bounds();
  } else {
    rc = {pPoints[0].x, pPoints[0].y, pPoints[0].x, pPoints[0].y};
    for (int i = 1; i < nCount; i++) JoinRect(&rc, {pPoints[i].x, pPoints[i].y, pPoints[i].x, pPoints[i].y});
  }
  UnitRect(&rc);
  pZoom->LPtoDP(&rc);
  // A void's one-pixel edge lies on the pixels of its points' box; two more for the rounding.
  return PixelsMeetBox(GrownRect(rc, 2), box);
}

BOOL CDrawBase::DrawKeyed(CDC* pDC, IZoom* pZoom, const RECT& rect, COLORREF crKey, int nMargin,
                          const std::function<void(CDC*, const POINT&)>& paint) {
  RECT client;
  pZoom->GetClientRect(&client);
  pZoom->DPtoLP(&client);
  RECT visible;
  if (!IntersectWorld(rect, client, &visible)) return TRUE;
  pZoom->LPtoDP(&visible);
  // The margin on every side keeps the edge pen inside the bitmap; of that, only what the
  // target's clip lets through is painted.
  RECT painted = {visible.left - nMargin, visible.top - nMargin, visible.right + nMargin + 1,
                  visible.bottom + nMargin + 1};
  if (!ClipToTarget(pDC, &painted)) return TRUE;
  const POINT origin = {painted.left, painted.top};
  const int nWidth = painted.right - painted.left;
  const int nHeight = painted.bottom - painted.top;
  CDC mem;
  if (!mem.CreateCompatibleDC(pDC)) return FALSE;
  HBITMAP hBitmap = ::CreateCompatibleBitmap(pDC->GetSafeHdc(), nWidth, nHeight);
  if (hBitmap == nullptr) return FALSE;
  HGDIOBJ hOldBitmap = mem.SelectObject(hBitmap);
  mem.FillSolidRect(0, 0, nWidth, nHeight, crKey);
  // Hatches and patterns keep the phase they have on the target, so neighbours line up.
  mem.SetBrushOrg(-origin.x, -origin.y);
  mem.SetBkMode(pDC->GetBkMode());
  mem.SetBkColor(pDC->GetBkColor());
  paint(&mem, origin);
  pDC->TransparentBlt(origin.x, origin.y, nWidth, nHeight, &mem, 0, 0, nWidth, nHeight, crKey);
  mem.SelectObject(hOldBitmap);
  mem.DeleteDC();
  ::DeleteObject(hBitmap);
  return TRUE;
}

void CDrawBase::UnitTextAttr(TEXT_ATTR* pAttr) const {
  if (m_pUnit == nullptr) return;
  POINT pos = {pAttr->x, pAttr->y};
  m_pUnit->TransformPoint(&pos);
  pAttr->x = pos.x;
  pAttr->y = pos.y;
  int nAngle = pAttr->nAngle + m_pUnit->GetAngle();
  const BOOL bMirrorX = m_pUnit->GetMirrorX();
  const BOOL bMirrorY = m_pUnit->GetMirrorY();
  // Mirroring in y is mirroring in x turned half round; both mirrors are a half turn.
  if (bMirrorY) nAngle += 180;
  if (bMirrorX != bMirrorY) pAttr->byMirror = pAttr->byMirror ? 0 : 1;
  if (nAngle > 360) nAngle -= 360;
  pAttr->nAngle = nAngle;
}

void CDrawBase::DrawText(CDC* pDC, IZoom* pZoom, IText* pText, COLORREF cr) {
  TEXT_ATTR attr;
  pText->GetAttr(&attr);
  UnitTextAttr(&attr);
  int nCount = 0;
  pText->GetStrokes(&attr, nullptr, &nCount);
  if (nCount <= 0) return;
  std::vector<POINT> strokes(static_cast<size_t>(nCount));
  pText->GetStrokes(&attr, strokes.data(), &nCount);
  strokes.resize(static_cast<size_t>(std::max(nCount, 0)));
  // The strokes already carry the unit's transform; the view's alone remains.
  IUnit* pUnit = m_pUnit;
  m_pUnit = nullptr;
  DrawStrokes(pDC, pZoom, strokes, attr.nWeight, pText->IsSelected() ? m_geo.crHighlight : cr);
  m_pUnit = pUnit;
}

void CDrawBase::DrawStrokes(CDC* pDC, IZoom* pZoom, const std::vector<POINT>& strokes,
                            int nWeight, COLORREF cr) {
  RECT rect = {0, 0, -1, -1};
  for (const POINT& p : strokes) {
    if (IsPenUp(p)) continue;
    rect = rect.right < rect.left ? RECT{p.x, p.y, p.x, p.y}
                                  : RECT{std::min(rect.left, p.x), std::min(rect.top, p.y),
                                         std::max(rect.right, p.x), std::max(rect.bottom, p.y)};
  }
  if (rect.right < rect.left) return;
  InflateRect(&rect, nWeight / 2, nWeight / 2);
  if (!pZoom->IsRectVisible(&rect)) return;
  const int nPixels = pZoom->LPtoDP(nWeight);
  CDrawTools tools(pDC, this, cr, m_geo.nLineWidthStyle == 0 && nPixels > 1 ? nPixels : 1, FALSE);
  std::vector<POINT> run;
  auto flush = [&]() {
    if (run.size() == 1) run.push_back(run.front());
    if (run.size() >= 2) pDC->Polyline(run.data(), static_cast<int>(run.size()));
    run.clear();
  };
  for (const POINT& p : strokes) {
    if (IsPenUp(p)) {
      flush();
      continue;
    }
    POINT s = p;
    pZoom->LPtoDP(&s);
    run.push_back(s);
  }
  flush();
}
