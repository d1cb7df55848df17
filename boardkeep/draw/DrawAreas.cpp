// CDrawBase: drawing of surfaces and texts. A filled surface with voids is painted through an
// off-screen bitmap keyed on a colour, so that what lies below shows through its voids.
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <algorithm>
#include <vector>

#include "DrawBase.h"
#include "DrawTools.h"
#include "model/PenUp.h"

namespace {

// The common part of two normalised world rectangles; FALSE when they do not meet.
BOOL IntersectWorld(const RECT& a, const RECT& b, RECT* pOut) {
  *pOut = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
  return pOut->left <= pOut->right && pOut->top <= pOut->bottom;
}

// Narrows a rectangle of target points to the target's clip box, a point wider on every side for
// the clip's rounding: the pixels beyond it never show. A target that scales its points keeps the
// whole rectangle. FALSE when nothing of it can show.
BOOL ClipToTarget(CDC* pDC, RECT* pRect) {
  if (pDC->GetMapMode() != MM_TEXT) return TRUE;
  RECT box;
  const int nKind = pDC->GetClipBox(&box);
  if (nKind == ERROR) return TRUE;
  if (nKind == NULLREGION) return FALSE;
  *pRect = {std::max(pRect->left, box.left - 1), std::max(pRect->top, box.top - 1),
            std::min(pRect->right, box.right + 1), std::min(pRect->bottom, box.bottom + 1)};
  return pRect->left < pRect->right && pRect->top < pRect->bottom;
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
}

void CDrawBase::DrawSurface(CDC* pDC, IZoom* pZoom, ISurface* pSurface, COLORREF cr) {
  if (pSurface->GetPointCount() < 3) return;
  RECT rect;
  pSurface->GetRectByDCode(&rect, nullptr);
  UnitRect(&rect);
  if (!pZoom->IsRectVisible(&rect)) return;
  const COLORREF crDraw = pSurface->IsSelected() ? m_geo.crHighlight : cr;
  if (m_geo.nLineWidthStyle != 0) {
    DrawSurfaceOutlines(pDC, pZoom, pSurface, crDraw);
    return;
  }
  const int nEdge = std::max<int>(1, pZoom->LPtoDP(pSurface->GetLineWidth()));
  if (pSurface->GetVoidCount() > 0 && DrawSurfaceKeyed(pDC, pZoom, pSurface, rect, crDraw, nEdge)) {
    return;
  }
  DrawSurfaceDirect(pDC, pZoom, pSurface, crDraw, nEdge);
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

void CDrawBase::DrawSurfaceDirect(CDC* pDC, IZoom* pZoom, ISurface* pSurface, COLORREF cr,
                                  int nEdge) {
  std::vector<POINT> screen;
  ToScreen(pZoom, pSurface->GetPoints(), pSurface->GetPointCount(), {0, 0}, &screen);
  {
    CDrawTools tools(pDC, this, cr, nEdge, TRUE);
    pDC->Polygon(screen.data(), static_cast<int>(screen.size()));
  }
  for (int i = 0; i < pSurface->GetVoidCount(); i++) {
    if (pSurface->GetVoidPointCount(i) < 3) continue;
    CDrawTools tools(pDC, this, pSurface->IsVoidIsland(i) ? cr : RGB(0, 0, 0), 1, TRUE);
    ToScreen(pZoom, pSurface->GetVoidPoints(i), pSurface->GetVoidPointCount(i), {0, 0}, &screen);
    pDC->Polygon(screen.data(), static_cast<int>(screen.size()));
  }
}

BOOL CDrawBase::DrawSurfaceKeyed(CDC* pDC, IZoom* pZoom, ISurface* pSurface, const RECT& rect,
                                 COLORREF cr, int nEdge) {
  const COLORREF crKey = cr == RGB(0, 0, 0) ? RGB(255, 255, 255) : RGB(0, 0, 0);
  return DrawKeyed(pDC, pZoom, rect, crKey, 2, [&](CDC* pMem, const POINT& origin) {
    std::vector<POINT> screen;
    ToScreen(pZoom, pSurface->GetPoints(), pSurface->GetPointCount(), origin, &screen);
    {
      CDrawTools tools(pMem, this, cr, nEdge, TRUE);
      pMem->Polygon(screen.data(), static_cast<int>(screen.size()));
    }
    for (int i = 0; i < pSurface->GetVoidCount(); i++) {
      if (pSurface->GetVoidPointCount(i) < 3) continue;
      CDrawTools tools(pMem, this, pSurface->IsVoidIsland(i) ? cr : crKey, 1, TRUE);
      ToScreen(pZoom, pSurface->GetVoidPoints(i), pSurface->GetVoidPointCount(i), origin,
               &screen);
      pMem->Polygon(screen.data(), static_cast<int>(screen.size()));
    }
  });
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
