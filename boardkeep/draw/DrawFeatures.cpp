// CDrawBase: drawing of single features: pads, lines, arcs, surfaces, texts and the
// dispatchers. Every operation culls the feature by its rectangle first, takes the highlight
// colour for a selected feature and leaves the DC's pen and brush as it found them.
#include <apertory/IDCodeManager.h>
#include <boardkeep/ArcTurn.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IMillFeature.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>
#include <common/GrowRect.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "DrawBase.h"
#include "DrawTools.h"

namespace {

// A run is drawn in batches of this many pads: its boxes stay in a little memory that is used
// again, where a board of a million pads would otherwise collect them all in fresh memory first.
// Pads of one colour cover the same pixels whether drawn together or batch by batch.
constexpr size_t kRoundPadBatch = 8192;

// Mirror modes of the view relative to the normal one (mode 0, y up): modes 1 and 2 flip x,
// modes 2 and 3 flip y.
BOOL ViewFlipsX(IZoom* pZoom) {
  const UINT nMode = pZoom->GetMirrorMode();
  return nMode == 1 || nMode == 2;
}

BOOL ViewFlipsY(IZoom* pZoom) {
  const UINT nMode = pZoom->GetMirrorMode();
  return nMode == 2 || nMode == 3;
}

float NormalizeAngle(float f) {
  f = std::fmod(f, 360.0f);
  return f < 0.0f ? f + 360.0f : f;
}

// The diagonal rule of wide tracks: a run and rise that differ by one pixel become exactly
// diagonal, so that 45-degree tracks keep their look at every zoom.
void SnapDiagonal(const POINT& a, POINT* pB) {
  const int dx = std::abs(pB->x - a.x);
  const int dy = std::abs(pB->y - a.y);
  if (std::abs(dx - dy) != 1 || dx <= 5) return;
  if (std::abs(pB->x + 1 - a.x) == dy) {
    pB->x += 1;
  } else {
    pB->x -= 1;
  }
}

// Whether a segment of the client, in pixels, widened by nReach on every side, meets the client
// rectangle grown as the view's visible rectangle is (a hundredth of its width): a line that does
// not paints nothing there, however long, and is passed over before its rows are walked.
bool SegmentMeetsClient(IZoom* pZoom, const POINT& a, const POINT& b, int nReach) {
  RECT client;
  pZoom->GetClientRect(&client);
  const double m = nReach + (static_cast<double>(client.right) - client.left) / 100;
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - (client.left - m), client.right + m - a.x, a.y - (client.top - m),
                       client.bottom + m - a.y};
  double t0 = 0;
  double t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

void CDrawBase::DrawApertureAt(CDC* pDC, IZoom* pZoom, POINT center, int nDCode,
                               IDCodeManager* pDCodes, BOOL bOutline, COLORREF cr) {
  // The view's mirror modes flip on top of the unit's own mirror.
  BOOL bMirrorX = m_pUnit != nullptr && m_pUnit->GetMirrorX();
  BOOL bMirrorY = m_pUnit != nullptr && m_pUnit->GetMirrorY();
  if (ViewFlipsX(pZoom)) bMirrorX = !bMirrorX;
  if (ViewFlipsY(pZoom)) bMirrorY = !bMirrorY;
  const DCodeDrawContext context{pZoom, bOutline, cr};
  UnitPoint(&center);
  pDCodes->DrawDCode(pDC, &center, nDCode, &context, m_pUnit != nullptr ? m_pUnit->GetAngle() : 0,
                     bMirrorX, bMirrorY);
}

BOOL CDrawBase::PadFlash(IZoom* pZoom, IPad* pPad, IDCodeManager* pDCodes,
                         PAD_FLASH* pFlash) const {
  if (pDCodes == nullptr) return FALSE;
  pFlash->nDCode = pPad->GetDCode();
  LONG w = 0, h = 0;
  RECT extent;
  if (!pDCodes->GetDCodeInfo(pFlash->nDCode, &w, &h, &pFlash->nShape, &extent, &pFlash->nExtra,
                             &pFlash->fAngle)) {
    return FALSE;
  }
  pPad->GetCenter(&pFlash->center);
  pFlash->rect = MovedRect(extent, pFlash->center.x, pFlash->center.y);
  UnitRect(&pFlash->rect);
  return pZoom->IsRectVisible(&pFlash->rect);
}

void CDrawBase::DrawPad(CDC* pDC, IZoom* pZoom, IPad* pPad, IDCodeManager* pDCodes,
                        COLORREF cr) {
  PAD_FLASH flash;
  if (PadFlash(pZoom, pPad, pDCodes, &flash)) DrawFlash(pDC, pZoom, pPad, pDCodes, flash, cr);
}

void CDrawBase::DrawFlash(CDC* pDC, IZoom* pZoom, IPad* pPad, IDCodeManager* pDCodes,
                          const PAD_FLASH& flash, COLORREF cr) {
  const BOOL bOutline = m_geo.nLineWidthStyle != 0;
  const COLORREF crDraw = pPad->IsSelected() ? m_geo.crHighlight : cr;
  CDrawTools tools(pDC, this, crDraw, 1, !bOutline);
  // Macros and turned apertures are drawn by the aperture table itself, which knows their shape.
  if (flash.nShape == DCODE_MACRO || flash.fAngle != 0.0f) {
    DrawApertureAt(pDC, pZoom, flash.center, flash.nDCode, pDCodes, bOutline, crDraw);
    return;
  }
  RECT rect = flash.rect;
  pZoom->LPtoDP(&rect);
  if (flash.nShape == DCODE_ROUND) {
    pDC->Ellipse(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
  } else if (flash.nShape == DCODE_DONUT) {
    DrawDonut(pDC, pZoom, rect, flash.nExtra, crDraw);
  } else if (flash.nShape == DCODE_ROUNDRECT || flash.nShape == DCODE_OBLONG) {
    const int nCorner = std::max<int>(1, pZoom->LPtoDP(flash.nExtra));
    pDC->RoundRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1, nCorner, nCorner);
  } else {
    pDC->Rectangle(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
  }
}

void CDrawBase::DrawPadInRun(CDC* pDC, IZoom* pZoom, IPad* pPad, IDCodeManager* pDCodes,
                             COLORREF cr, ROUND_PADS* pRun) {
  PAD_FLASH flash;
  if (!PadFlash(pZoom, pPad, pDCodes, &flash)) return;
  if (flash.nShape != DCODE_ROUND || flash.fAngle != 0.0f) {
    FlushRoundPads(pDC, pRun);
    DrawFlash(pDC, pZoom, pPad, pDCodes, flash, cr);
    return;
  }
  // Order decides what covers what only between colours: a selected pad ends the run of the
  // layer's colour, and the next plain one ends the highlighted run.
  const COLORREF crDraw = pPad->IsSelected() ? m_geo.crHighlight : cr;
  if (!pRun->boxes.empty() && crDraw != pRun->cr) FlushRoundPads(pDC, pRun);
  pRun->cr = crDraw;
  RECT rect = flash.rect;
  pZoom->LPtoDP(&rect);
  pRun->boxes.push_back({rect.left, rect.top, rect.right + 1, rect.bottom + 1});
  if (pRun->boxes.size() >= kRoundPadBatch) FlushRoundPads(pDC, pRun);
}

void CDrawBase::FlushRoundPads(CDC* pDC, ROUND_PADS* pRun) {
  if (pRun->boxes.empty()) return;
  {
    CDrawTools tools(pDC, this, pRun->cr, 1, m_geo.nLineWidthStyle == 0);
    vx::FillEllipses(pDC->GetSafeHdc(), pRun->boxes.data(), static_cast<int>(pRun->boxes.size()));
  }
  pRun->boxes.clear();
}

void CDrawBase::DrawDonut(CDC* pDC, IZoom* pZoom, const RECT& rect, LONG nInner,
                          COLORREF cr) {
  const int nOuter = rect.right - rect.left;
  const int nHole = pZoom->LPtoDP(nInner);
  const int nRing = std::max(1, (nOuter - nHole) / 2);
  if (m_geo.nLineWidthStyle != 0) {
    pDC->Ellipse(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    const int r = nHole / 2;
    if (r > 0) pDC->Ellipse(cx - r, cy - r, cx + r + 1, cy + r + 1);
    return;
  }
  // The ring alone is painted, so that what lies below shows through the hole.
  CDrawTools ring(pDC, this, cr, nRing, FALSE);
  const int nInset = nRing / 2;
  pDC->Ellipse(rect.left + nInset, rect.top + nInset, rect.right + 1 - nInset,
               rect.bottom + 1 - nInset);
}

void CDrawBase::DrawLine(CDC* pDC, IZoom* pZoom, ILine* pLine, IDCodeManager* pDCodes,
                         COLORREF cr) {
  RECT rect;
  pLine->GetRectByDCode(&rect, pDCodes);
  UnitRect(&rect);
  if (!pZoom->IsRectVisible(&rect)) return;
  POINT a, b;
  pLine->GetBegin(&a);
  pLine->GetEnd(&b);
  UnitPoint(&a);
  UnitPoint(&b);
  LONG w = 0, h = 0;
  int nShape = DCODE_ROUND;
  int u = 1;
  const BOOL bKnown = pDCodes != nullptr &&
                      pDCodes->GetDCodeInfo(pLine->GetDCode(), &w, &h, &nShape, nullptr, nullptr,
                                            nullptr);
  if (bKnown) u = pZoom->LPtoDP(w);
  const COLORREF crDraw = pLine->IsSelected() ? m_geo.crHighlight : cr;
  const int nStyle = m_geo.nLineWidthStyle;
  if (nStyle == 2 || u < 1 || !bKnown) {
    POINT sa = a, sb = b;
    pZoom->LPtoDP(&sa);
    pZoom->LPtoDP(&sb);
    if (!SegmentMeetsClient(pZoom, sa, sb, 2)) return;
    CDrawTools tools(pDC, this, crDraw, 1, FALSE);
    pDC->MoveTo(sa);
    pDC->LineTo(sb);
    return;
  }
  const BOOL bAxis = a.x == b.x || a.y == b.y;
  if (nShape == DCODE_RECT && bAxis) {
    RECT covered = SpanGrownBy(a, b, w / 2, h / 2);
    pZoom->LPtoDP(&covered);
    CDrawTools tools(pDC, this, crDraw, 1, nStyle == 0);
    pDC->Rectangle(covered.left, covered.top, covered.right + 1, covered.bottom + 1);
    return;
  }
  POINT sa = a, sb = b;
  pZoom->LPtoDP(&sa);
  pZoom->LPtoDP(&sb);
  if (a.x == b.x || a.y == b.y) u = EqualAxisWidth(pZoom, a, b, w, &sa, &sb);
  if (!SegmentMeetsClient(pZoom, sa, sb, u / 2 + 3)) return;
  if (nStyle == 1) {
    CDrawTools tools(pDC, this, crDraw, 1, FALSE);
    DrawTrackOutline(pDC, sa, sb, u);
    return;
  }
  SnapDiagonal(sa, &sb);
  CDrawTools tools(pDC, this, crDraw, u, FALSE);
  pDC->MoveTo(sa);
  pDC->LineTo(sb);
}

int CDrawBase::EqualAxisWidth(IZoom* pZoom, const POINT& a, const POINT& b, LONG w, POINT* pSa,
                              POINT* pSb) {
  // Both edges are converted on their own, so tracks of one width look equally wide whether
  // they run across or along the screen.
  const BOOL bVertical = a.x == b.x;
  const LONG nHalf = w / 2;
  POINT lo = bVertical ? MovedPoint(a, -nHalf, 0) : MovedPoint(a, 0, -nHalf);
  POINT hi = bVertical ? MovedPoint(a, nHalf, 0) : MovedPoint(a, 0, nHalf);
  pZoom->LPtoDP(&lo);
  pZoom->LPtoDP(&hi);
  if (bVertical) {
    const int x = (lo.x + hi.x + 1) / 2;
    pSa->x = x;
    pSb->x = x;
    return std::abs(hi.x - lo.x) + 1;
  }
  const int y = (lo.y + hi.y + 1) / 2;
  pSa->y = y;
  pSb->y = y;
  return std::abs(hi.y - lo.y) + 1;
}

void CDrawBase::DrawTrackOutline(CDC* pDC, const POINT& sa, const POINT& sb, int u) {
  const int nHalf = u / 2;
  const double dx = sb.x - sa.x;
  const double dy = sb.y - sa.y;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len == 0.0 || nHalf == 0) {
    if (len == 0.0 && nHalf > 0) {
      pDC->Ellipse(sa.x - nHalf, sa.y - nHalf, sa.x + nHalf + 1, sa.y + nHalf + 1);
      return;
    }
    pDC->MoveTo(sa);
    pDC->LineTo(sb);
    return;
  }
  const POINT n = {IMath::Long(-dy / len * nHalf), IMath::Long(dx / len * nHalf)};
  pDC->MoveTo(sa.x + n.x, sa.y + n.y);
  pDC->ArcTo(sb.x - nHalf, sb.y - nHalf, sb.x + nHalf, sb.y + nHalf, sb.x + n.x, sb.y + n.y,
             sb.x - n.x, sb.y - n.y);
  pDC->ArcTo(sa.x - nHalf, sa.y - nHalf, sa.x + nHalf, sa.y + nHalf, sa.x - n.x, sa.y - n.y,
             sa.x + n.x, sa.y + n.y);
}

void CDrawBase::DrawArc(CDC* pDC, IZoom* pZoom, IArc* pArc, IDCodeManager* pDCodes,
                        COLORREF cr) {
  LONG w = 0;
  if (pDCodes != nullptr) {
    pDCodes->GetDCodeInfo(pArc->GetDCode(), &w, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  DrawArcWidth(pDC, pZoom, pArc, w, pArc->IsSelected() ? m_geo.crHighlight : cr);
}

template <class TArc>
void CDrawBase::DrawArcWidth(CDC* pDC, IZoom* pZoom, TArc* pArc, LONG w, COLORREF cr) {
  POINT c;
  pArc->GetCenter(&c);
  const int r = pArc->GetRadius();
  RECT rect = MovedRect({c.x, c.y, c.x, c.y}, 0, 0, static_cast<double>(r) + w / 2);
  UnitRect(&rect);
  if (!pZoom->IsRectVisible(&rect)) return;
  float fStart = pArc->GetStartAngle();
  float fSweep = pArc->GetSweepAngle();
  // A sweep of a whole turn or more is drawn as the one circle it covers, from its start: its
  // turns drawn over again would share the chords of one turn among them.
  const bool bWhole = IsWholeTurn(fSweep);
  if (bWhole) fSweep = 360.0f;
  const UINT nMode = pZoom->GetMirrorMode();
  BOOL bFromEnd = fSweep < 0.0f;
  if (nMode == 1 || nMode == 3) bFromEnd = !bFromEnd;
  POINT from;
  if (bFromEnd && !bWhole) {
    pArc->GetEndPoint(&from);
  } else {
    pArc->GetStartPoint(&from);
  }
  if (fSweep < 0.0f) {
    fStart = NormalizeAngle(fStart + fSweep);
    fSweep = -fSweep;
  }
  if (m_pUnit != nullptr) m_pUnit->TransformAngle(&fStart, &fSweep);
  if (nMode == 1 || nMode == 2) {
    fStart = 180.0f - fStart;
    fSweep = -fSweep;
  }
  if (nMode == 2 || nMode == 3) {
    fStart = 360.0f - fStart;
    fSweep = -fSweep;
  }
  if (fSweep < 0.0f) {
    fStart = NormalizeAngle(fStart + fSweep);
    fSweep = -fSweep;
  }
  UnitPoint(&c);
  UnitPoint(&from);
  pZoom->LPtoDP(&c);
  pZoom->LPtoDP(&from);
  const int nPixels = pZoom->LPtoDP(w);
  const int nPen = m_geo.nLineWidthStyle == 0 && nPixels >= 2 ? nPixels : 1;
  CDrawTools tools(pDC, this, cr, nPen, FALSE);
  pDC->MoveTo(from);
  long long nChords = 0;
  vx::StrokeAngleArc(pDC->GetSafeHdc(), c.x, c.y, static_cast<DWORD>(pZoom->LPtoDP(r)), NormalizeAngle(fStart), fSweep,
                     &nChords);
  m_nArcChords += nChords;
}

void CDrawBase::DrawDrlArc(CDC* pDC, IZoom* pZoom, IDrlArc* pArc, IDrlLayer* pLayer,
                           COLORREF cr) {
  const LONG w = pLayer != nullptr ? pLayer->GetToolSize(pArc->GetTool()) : 0;
  DrawArcWidth(pDC, pZoom, pArc, w, pArc->IsSelected() ? m_geo.crHighlight : cr);
}

void CDrawBase::DrawFeature(CDC* pDC, IZoom* pZoom, IFeature* pFeature, IDCodeManager* pDCodes,
                            COLORREF cr) {
  switch (pFeature->GetTypeCode()) {
    case OBJ_PAD:
      DrawPad(pDC, pZoom, static_cast<IPad*>(pFeature), pDCodes, cr);
      break;
    case OBJ_LINE:
      DrawLine(pDC, pZoom, static_cast<ILine*>(pFeature), pDCodes, cr);
      break;
    case OBJ_ARC:
      DrawArc(pDC, pZoom, static_cast<IArc*>(pFeature), pDCodes, cr);
      break;
    case OBJ_SURFACE:
      DrawSurface(pDC, pZoom, static_cast<ISurface*>(pFeature), cr);
      break;
    case OBJ_TEXT:
      DrawText(pDC, pZoom, static_cast<IText*>(pFeature), cr);
      break;
    default:
      break;
  }
}

void CDrawBase::DrawObject(CDC* pDC, IZoom* pZoom, IFeature* pFeature, ILayer* pLayer,
                           COLORREF cr) {
  // Each family draws with what the layer holds for it, when the layer is of its kind.
  const int nKind = pLayer != nullptr ? pLayer->GetLayerKind() : -1;
  switch (pFeature->GetFeatureClass()) {
    case FEATURE_GRAPHIC: {
      IDCodeManager* pDCodes = nKind == LAYER_KIND_GRAPHIC
                                   ? static_cast<IPhysicLayer*>(pLayer)->GetDCodeManager()
                                   : nullptr;
      DrawFeature(pDC, pZoom, pFeature, pDCodes, cr);
      return;
    }
    case FEATURE_DRILL:
      DrawDrlFeature(pDC, pZoom, static_cast<IDrlFeature*>(pFeature),
                     nKind == LAYER_KIND_DRILL ? static_cast<IDrlLayer*>(pLayer) : nullptr, cr);
      return;
    case FEATURE_MILL:
      DrawMillFeature(pDC, pZoom, static_cast<IMillFeature*>(pFeature),
                      nKind == LAYER_KIND_MILL ? static_cast<IMillLayer*>(pLayer) : nullptr, cr);
      return;
    default:
      break;
  }
  if (pFeature->GetTypeCode() == OBJ_TESTPAD) {
    DrawTestPad(pDC, pZoom, static_cast<ITestPad*>(pFeature),
                nKind == LAYER_KIND_TEST ? static_cast<ITestLayer*>(pLayer)->GetDCodeManager()
                                         : nullptr,
                cr);
  } else if (pFeature->GetTypeCode() == OBJ_PANEL) {
    DrawPanel(pDC, pZoom, static_cast<IPanel*>(pFeature),
              nKind == LAYER_KIND_PANEL ? static_cast<IPanelLayer*>(pLayer) : nullptr, cr);
  }
}
