// CDrawBase: drawing of drill holes, slots and drilled circles, colour lines and whole drill
// layers (plain, or tool by tool in the drill colours, with the routed outline of a Roul layer).
#include <boardkeep/IColorLine.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <common/GrowRect.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "DrawBase.h"
#include "DrawTools.h"

namespace {

// Tools above this number are not drawn by the drill colour mode.
constexpr int MAX_COLOR_TOOL = 1000;
// More single hits than this round a drill circle are drawn as the band they make.
constexpr double MAX_CIRCLE_HITS = 2000.0;
// Colour of the routed board outline.
constexpr COLORREF OUTLINE_COLOR = 0x00FFFF;

}  // namespace

void CDrawBase::DrawDrlHole(CDC* pDC, IZoom* pZoom, IDrlHole* pHole, IDrlLayer* pLayer,
                            COLORREF cr) {
  RECT rect;
  pHole->GetRectByLayer(&rect, pLayer);
  UnitRect(&rect);
  if (!pZoom->IsRectVisible(&rect)) return;
  pZoom->LPtoDP(&rect);
  const COLORREF crDraw = pHole->IsSelected() ? m_geo.crHighlight : cr;
  // A hole under 2 pixels wide is set as a single pixel, so that it does not vanish at a far zoom.
  if (rect.right - rect.left < 2) {
    pDC->SetPixelV((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, crDraw);
    return;
  }
  CDrawTools tools(pDC, this, crDraw, 1, m_geo.nLineWidthStyle == 0);
  // Ellipse leaves out the right and bottom edges of its box, hence the extra pixel.
  pDC->Ellipse(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
}

void CDrawBase::DrawDrlSlot(CDC* pDC, IZoom* pZoom, IDrlSlot* pSlot, IDrlLayer* pLayer,
                            COLORREF cr) {
  RECT rect;
  pSlot->GetRectByLayer(&rect, pLayer);
  UnitRect(&rect);
  if (!pZoom->IsRectVisible(&rect)) return;
  POINT a, b;
  pSlot->GetBegin(&a);
  pSlot->GetEnd(&b);
  UnitPoint(&a);
  UnitPoint(&b);
  pZoom->LPtoDP(&a);
  pZoom->LPtoDP(&b);
  const COLORREF crDraw = pSlot->IsSelected() ? m_geo.crHighlight : cr;
  // Without a layer the tool size is 0, and the slot is drawn one pixel wide.
  const LONG nTool = pLayer != nullptr ? pLayer->GetToolSize(pSlot->GetTool()) : 0;
  const int u = std::max<int>(1, pZoom->LPtoDP(nTool));
  if (m_geo.nLineWidthStyle == 1) {
    CDrawTools tools(pDC, this, crDraw, 1, FALSE);
    DrawTrackOutline(pDC, a, b, u);
    return;
  }
  CDrawTools tools(pDC, this, crDraw, m_geo.nLineWidthStyle == 0 ? u : 1, FALSE);
  pDC->MoveTo(a);
  pDC->LineTo(b);
}

// The circle's radius reaches to the outer edge of the cut. In pixels, d is the tool's radius, g
// the outer radius and v = g - d the radius of the tool centre's path: g = 50 and d = 10 give v =
// 40. The cut is drawn as a ring, as a single disc or as separate hits.
void CDrawBase::DrawDrlCircle(CDC* pDC, IZoom* pZoom, IDrlCircle* pCircle, IDrlLayer* pLayer,
                              COLORREF cr) {
  RECT rect;
  pCircle->GetRectByLayer(&rect, pLayer);
  UnitRect(&rect);
  if (!pZoom->IsRectVisible(&rect)) return;
  POINT c;
  pCircle->GetCenter(&c);
  UnitPoint(&c);
  pZoom->LPtoDP(&c);
  const COLORREF crDraw = pCircle->IsSelected() ? m_geo.crHighlight : cr;
  const LONG nTool = pLayer != nullptr ? pLayer->GetToolSize(pCircle->GetTool()) : 0;
  const int d = pZoom->LPtoDP(nTool / 2);
  const int g = pZoom->LPtoDP(pCircle->GetRadius());
  if (d == 0 && g == 0) {
    pDC->SetPixelV(c.x, c.y, crDraw);
    return;
  }
  const int v = g - d;
  const BOOL bThin = m_geo.nLineWidthStyle != 0;
  auto disc = [pDC](const POINT& at, int r) {
    pDC->Ellipse(at.x - r, at.y - r, at.x + r + 1, at.y + r + 1);
  };
  // Hits a third of a tool radius apart along the circle. Hits under a pixel, or so many that
  // they merge (a huge circle seen closely), draw as the band they make, which bounds the work.
  const double fHits = 6.0 * PI_DOUBLE * v / std::max(d, 1);
  if (v > 0 && (pCircle->GetFlag() != 0 || d < 1 || fHits > MAX_CIRCLE_HITS)) {
    // A ring: one wide circle on the middle of the cut.
    CDrawTools tools(pDC, this, crDraw, bThin ? 1 : std::max(1, 2 * d), FALSE);
    disc(c, v);
    return;
  }
  CDrawTools tools(pDC, this, crDraw, 1, !bThin);
  // The path has shrunk to a point, so one disc of the outer radius covers the whole cut.
  if (v < 1) {
    disc(c, g);
    return;
  }
  // Here v and d are both at least 1, since a d below 1 has gone to the ring above. A d of 0 would
  // make the step 0 and the loop endless. With v = 40 and d = 10 the step is about 0.083 radians.
  const double fStep = (static_cast<double>(d) / v) / 3.0;
  RECT client;
  pZoom->GetClientRect(&client);
  for (double a = 0.0; a < 2.0 * PI_DOUBLE; a += fStep) {
    const POINT at = {c.x + static_cast<LONG>(std::lround(v * std::cos(a))),
                      c.y - static_cast<LONG>(std::lround(v * std::sin(a)))};
    // Hits wholly outside the client area are skipped, so a large circle seen in part costs
    // drawing only for its visible hits.
    if (at.x + d < client.left || at.x - d > client.right || at.y + d < client.top ||
        at.y - d > client.bottom) {
      continue;
    }
    disc(at, d);
  }
}

// The type code decides the cast, and other types are ignored. pLayer may be null when DrawObject
// is given a layer of another kind.
void CDrawBase::DrawDrlFeature(CDC* pDC, IZoom* pZoom, IDrlFeature* pFeature, IDrlLayer* pLayer,
                               COLORREF cr) {
  switch (pFeature->GetTypeCode()) {
    case OBJ_DRLHOLE:
      DrawDrlHole(pDC, pZoom, static_cast<IDrlHole*>(pFeature), pLayer, cr);
      break;
    case OBJ_DRLCIRCLE:
      DrawDrlCircle(pDC, pZoom, static_cast<IDrlCircle*>(pFeature), pLayer, cr);
      break;
    case OBJ_DRLSLOT:
      DrawDrlSlot(pDC, pZoom, static_cast<IDrlSlot*>(pFeature), pLayer, cr);
      break;
    case OBJ_DRLARC:
      DrawDrlArc(pDC, pZoom, static_cast<IDrlArc*>(pFeature), pLayer, cr);
      break;
    default:
      break;
  }
}

void CDrawBase::DrawColorLine(CDC* pDC, IZoom* pZoom, IColorLine* pLine) {
  POINT a, b;
  pLine->GetBegin(&a);
  pLine->GetEnd(&b);
  const LONG w = pLine->GetWidth();
  // The box is built from the ends before they are transformed, because UnitRect transforms the
  // box itself. Transforming the ends first would apply the unit twice.
  RECT rect = SpanGrownBy(a, b, w / 2, w / 2);
  UnitRect(&rect);
  if (!pZoom->IsRectVisible(&rect)) return;
  UnitPoint(&a);
  UnitPoint(&b);
  pZoom->LPtoDP(&a);
  pZoom->LPtoDP(&b);
  const COLORREF cr = pLine->IsSelected() ? m_geo.crHighlight : pLine->GetColor();
  const int u = pZoom->LPtoDP(w);
  if (m_geo.nLineWidthStyle == 1 && u > 1) {
    CDrawTools tools(pDC, this, cr, 1, FALSE);
    DrawTrackOutline(pDC, a, b, u);
    return;
  }
  CDrawTools tools(pDC, this, cr, m_geo.nLineWidthStyle == 2 || u <= 1 ? 1 : u, FALSE);
  pDC->MoveTo(a);
  pDC->LineTo(b);
}

void CDrawBase::DrawDrlLayer(CDC* pDC, IZoom* pZoom, IDrlLayer* pLayer) {
  const COLORREF crPad = pLayer->GetPadColor();
  const COLORREF crLine = pLayer->GetLineColor();
  // Browse mode overrides the tool colours: the layer is then drawn in its own two colours, with
  // -1 standing for every tool.
  if (m_geo.nDrillColorMode == 0 || Shared().nBrowseMode != 0) {
    DrawDrlFeatures(pDC, pZoom, pLayer, crPad, crLine, -1);
  } else {
    // Runs before the loop below reads the colours back through GetTool.
    pLayer->ApplyDrillColors(this);
    // Marks the tools that undeleted features use, so that the features are walked again only for
    // those. The extra element lets a tool number be the index. Features with tool 0 or a tool
    // above the limit are not drawn in this mode.
    std::vector<char> used(MAX_COLOR_TOOL + 1, 0);
    for (int i = 0; i < pLayer->GetFeatureCount(); i++) {
      IDrlFeature* p = pLayer->GetFeature(i);
      const int nTool = p->GetTool();
      if (!p->IsDeleted() && nTool >= 1 && nTool <= MAX_COLOR_TOOL) used[nTool] = 1;
    }
    // Tools are drawn in rising order, so where features overlap the higher tool number lies on
    // top.
    for (int nTool = 1; nTool <= MAX_COLOR_TOOL; nTool++) {
      DRL_TOOL tool;
      if (!used[nTool] || !pLayer->GetTool(nTool, &tool)) continue;
      DrawDrlFeatures(pDC, pZoom, pLayer, tool.crColor, tool.crColor, nTool);
    }
  }
  if (pLayer->GetLayerType() != LAYER_TYPE_ROUL || pDC->IsPrinting()) return;
  // The surface is created for this call and must reach the Release below whether or not an
  // outline is found.
  ISurface* pOutline = GetICreateGraphicObj()->CreateSurface();
  if (pLayer->GetOutline(pOutline, nullptr, nullptr, 0, 0) && pOutline->GetPointCount() >= 3) {
    DrawSurfaceOutlines(pDC, pZoom, pOutline, OUTLINE_COLOR);
  }
  pOutline->Release();
}

void CDrawBase::DrawDrlFeatures(CDC* pDC, IZoom* pZoom, IDrlLayer* pLayer, COLORREF crPad,
                                COLORREF crLine, int nTool) {
  const BOOL bFill = m_geo.nLineWidthStyle == 0;
  // Paired with ReleaseReady at the end; a return added between the two would skip the release.
  SelectReady(pDC, crPad, bFill);
  for (int i = 0; i < pLayer->GetFeatureCount(); i++) {
    IDrlFeature* p = pLayer->GetFeature(i);
    // A negative nTool passes every tool. Deleted features and those outside the browsed nets are
    // left out in either case.
    if (p->IsDeleted() || (nTool >= 0 && p->GetTool() != nTool) || !InBrowse(p->GetNet())) {
      continue;
    }
    const int nType = p->GetTypeCode();
    // Holes and circles take the pad colour, slots and arcs the line colour.
    const BOOL bRound = nType == OBJ_DRLHOLE || nType == OBJ_DRLCIRCLE;
    DrawDrlFeature(pDC, pZoom, p, pLayer, bRound ? crPad : crLine);
  }
  ReleaseReady(pDC);
}
