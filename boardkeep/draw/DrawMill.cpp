// CDrawBase: mill polygons and mill layers: each milling depth in its colour and fill, the
// tool paths in the outline styles, the printed layer, hit tests, queries and selection. The
// depth legends are in DrawMillLegend.cpp.
#include <boardkeep/IColorLine.h>
#include <boardkeep/IMillFeature.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IMillZBrushRemark.h>
#include <boardkeep/IText.h>
#include <common/QvRef.h>
#include <corekit/IDib.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "DrawBase.h"
#include "DrawTools.h"

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);

// Colours of the depths that neither the layer nor the engine gives a style.
constexpr COLORREF AUTO_COLORS[] = {
    0x0000FF, 0x5BADFF, 0x32CD32, 0x71B33C, 0xCCCC33, 0xC09E7D, 0x800080, 0x7F7F7F,
    0x00008B, 0x2068FF, 0x008B8B, 0x009300, 0x8E8E38, 0xFF0000, 0xC07B7B, 0x666666,
    0xCBC0FF, 0x00D7FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x6680EA, 0xC0C0C0};
constexpr int AUTO_COLOR_COUNT = static_cast<int>(std::size(AUTO_COLORS));
// Fill styles are the hatch styles of the same numbers: horizontal, vertical, forward and
// backward diagonal, cross, diagonal cross.
constexpr int FILL_STYLE_COUNT = 6;
// A printed row writes a run of more equal pixels than this as one line.
constexpr int PRINT_RUN = 10;
// Width of the outline of a selected polygon.
constexpr int HIGHLIGHT_WIDTH = 2;
// Longest hatch period in pixels. Deep zooms (or huge widths in a settings file) would
// otherwise ask for pattern bitmaps and pens of any size; beyond this the hatch keeps its
// proportions at this period.
constexpr int MAX_HATCH_PERIOD = 256;

COLORREF KeyColor(CDC* pDC) { return pDC->IsPrinting() ? WHITE : BLACK; }

// The layer's own depth styles: depth, shown flag, fill style and colour per entry.
struct LAYER_DEPTHS {
  explicit LAYER_DEPTHS(IMillLayer* pLayer) { pLayer->GetZTable(z, shown, fill, color); }
  // The entry of a depth, -1 when the table has none.
  int Find(int nZ) const {
    const INT_PTR n = std::min({z.GetSize(), shown.GetSize(), fill.GetSize(), color.GetSize()});
    for (INT_PTR i = 0; i < n; i++) {
      if (z[i] == nZ) return static_cast<int>(i);
    }
    return -1;
  }
  BOOL IsHidden(int nZ) const {
    const int i = Find(nZ);
    return i >= 0 && shown[i] == 0;
  }
  CArray<int, int> z;
  CByteArray shown;
  CByteArray fill;
  CArray<int, int> color;
};

// The depths of the live polygons in drawing order: ascending, milled-through (0) last.
std::vector<int> DepthsInUse(IMillLayer* pLayer) {
  CArray<int, int> aZ;
  pLayer->ResetZTable(aZ);
  std::vector<int> depths;
  BOOL bThrough = FALSE;
  for (INT_PTR i = 0; i < aZ.GetSize(); i++) {
    if (aZ[i] == 0) {
      bThrough = TRUE;
    } else {
      depths.push_back(aZ[i]);
    }
  }
  if (bThrough) depths.push_back(0);
  return depths;
}

IMillPoly* AsPoly(IMillFeature* pFeature) {
  return pFeature->GetTypeCode() == OBJ_MILLPOLY ? static_cast<IMillPoly*>(pFeature) : nullptr;
}

// A period S square pattern of the hatch lines of a fill style, L pixels wide, on the key
// colour, three periods wide so that wide lines wrap cleanly; null when it cannot be made.
std::unique_ptr<CBrush> MakePatternBrush(CDC* pDC, int nFill, COLORREF cr, int L, int nGap,
                                         COLORREF crKey) {
  const BOOL bDiagonal = nFill == HS_FDIAGONAL || nFill == HS_BDIAGONAL || nFill == HS_DIAGCROSS;
  int S = L + nGap;
  // Diagonal lines S apart across their direction are S times root 2 apart along a row.
  if (bDiagonal) S = static_cast<int>(std::lround(S * std::sqrt(2.0)));
  const int T = 3 * S;
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, T, T)) return nullptr;
  CBitmap* pOldBitmap = mem.SelectObject(&bitmap);
  mem.FillSolidRect(0, 0, T, T, crKey);
  CPen pen(PS_SOLID, L, cr);
  CPen* pOldPen = mem.SelectObject(&pen);
  // The first line's pixels start (S - L) / 2 from the edge; lines run past the square so that
  // their ends never show.
  const int c = (S - L) / 2 + L / 2;
  auto line = [&mem](int x1, int y1, int x2, int y2) {
    mem.MoveTo(x1, y1);
    mem.LineTo(x2, y2);
  };
  for (int k = -3; k <= 6; k++) {
    const int a = c + k * S;
    if ((nFill == HS_HORIZONTAL || nFill == HS_CROSS) && k >= 0 && k < 3) line(-S, a, T + S, a);
    if ((nFill == HS_VERTICAL || nFill == HS_CROSS) && k >= 0 && k < 3) line(a, -S, a, T + S);
    if (nFill == HS_FDIAGONAL || nFill == HS_DIAGCROSS) line(a - S, -S, a + T + S, T + S);
    if (nFill == HS_BDIAGONAL || nFill == HS_DIAGCROSS) line(a + S, -S, a - T - S, T + S);
  }
  mem.SelectObject(pOldPen);
  mem.SelectObject(pOldBitmap);
  auto pBrush = std::make_unique<CBrush>(&bitmap);
  if (pBrush->GetSafeHandle() == nullptr) return nullptr;
  return pBrush;
}

// Hatch line width L and the gap between lines in pixels; no gap without a spacing.
struct HATCH_PIXELS {
  int L;
  int nGap;
};

HATCH_PIXELS HatchPixels(IZoom* pZoom, int nWidth, int nSpacing) {
  HATCH_PIXELS h = {std::max<int>(1, pZoom->LPtoDP(nWidth)), 0};
  if (nSpacing > 0) h.nGap = std::max<int>(2, pZoom->LPtoDP(nSpacing));
  const double fPeriod = static_cast<double>(h.L) + h.nGap;
  if (fPeriod > MAX_HATCH_PERIOD) {
    h.L = std::max(1, static_cast<int>(h.L * MAX_HATCH_PERIOD / fPeriod));
    if (h.nGap > 0) h.nGap = std::max(2, MAX_HATCH_PERIOD - h.L);
  }
  return h;
}

// The fill brush of a depth in filled style: the hatch of its style, or the pattern of the
// engine's hatch spacing; null (hollow) for a style outside the six.
std::unique_ptr<CBrush> MakeDepthBrush(CDC* pDC, int nFill, COLORREF cr, const HATCH_PIXELS& h) {
  if (nFill < 0 || nFill >= FILL_STYLE_COUNT) return nullptr;
  if (h.nGap > 0) {
    auto pBrush = MakePatternBrush(pDC, nFill, cr, h.L, h.nGap, KeyColor(pDC));
    if (pBrush) return pBrush;
  }
  return std::make_unique<CBrush>(nFill, cr);
}

}  // namespace

void CDrawBase::DrawMillPoly(CDC* pDC, IZoom* pZoom, IMillPoly* pPoly, IMillLayer* pLayer,
                             COLORREF cr) {
  if (pPoly->GetPointCount() < 3) return;
  RECT rect;
  pPoly->GetRect(&rect, pLayer);
  if (pLayer != nullptr) {
    const LONG nReach = std::max(pLayer->GetToolSize(pPoly->GetTool()),
                                 pLayer->GetToolSize(pPoly->GetAccurateTool())) / 2;
    InflateRect(&rect, nReach, nReach);
  }
  UnitRect(&rect);
  if (!pZoom->IsRectVisible(&rect)) return;
  if (m_geo.nLineWidthStyle != 0) {
    if (m_geo.nShowMillPath != 0) DrawMillPaths(pDC, pZoom, pPoly, pLayer, cr);
    DrawMillOutlines(pDC, pZoom, pPoly);
    return;
  }
  const COLORREF crKey = KeyColor(pDC);
  LOGPEN pen = {};
  CPen* pCurrent = pDC->GetCurrentPen();
  if (pCurrent != nullptr) pCurrent->GetLogPen(&pen);
  const int nMargin = std::clamp<int>(pen.lopnWidth.x / 2 + 1, HIGHLIGHT_WIDTH, MAX_HATCH_PERIOD);
  const BOOL bKeyed = DrawKeyed(pDC, pZoom, rect, crKey, nMargin,
                                [&](CDC* pMem, const POINT& origin) {
                                  FillMillPoly(pMem, pDC, pZoom, pPoly, origin, crKey);
                                });
  if (!bKeyed) FillMillPoly(pDC, pDC, pZoom, pPoly, {0, 0}, crKey);
}

void CDrawBase::FillMillPoly(CDC* pDC, CDC* pTools, IZoom* pZoom, IMillPoly* pPoly,
                             const POINT& origin, COLORREF crKey) {
  CPen highlight(PS_SOLID, HIGHLIGHT_WIDTH, m_geo.crHighlight);
  CPen* pPen = pPoly->IsSelected() ? &highlight : pTools->GetCurrentPen();
  CPen* pOldPen = pDC->SelectObject(pPen);
  CBrush* pOldBrush = pDC->SelectObject(pTools->GetCurrentBrush());
  std::vector<POINT> screen;
  ToScreen(pZoom, pPoly->GetPoints(), pPoly->GetPointCount(), origin, &screen);
  pDC->Polygon(screen.data(), static_cast<int>(screen.size()));
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
  CDrawTools key(pDC, this, crKey, 1, TRUE);
  for (int i = 0; i < pPoly->GetVoidCount(); i++) {
    if (pPoly->GetVoidPointCount(i) < 3) continue;
    ToScreen(pZoom, pPoly->GetVoidPoints(i), pPoly->GetVoidPointCount(i), origin, &screen);
    pDC->Polygon(screen.data(), static_cast<int>(screen.size()));
  }
}

void CDrawBase::DrawMillOutlines(CDC* pDC, IZoom* pZoom, IMillPoly* pPoly) {
  std::vector<POINT> screen;
  ToScreen(pZoom, pPoly->GetPoints(), pPoly->GetPointCount(), {0, 0}, &screen);
  if (pPoly->IsSelected()) {
    CPen highlight(PS_SOLID, HIGHLIGHT_WIDTH, m_geo.crHighlight);
    CPen* pOld = pDC->SelectObject(&highlight);
    pDC->Polygon(screen.data(), static_cast<int>(screen.size()));
    pDC->SelectObject(pOld);
  } else {
    pDC->Polygon(screen.data(), static_cast<int>(screen.size()));
  }
  for (int i = 0; i < pPoly->GetVoidCount(); i++) {
    if (pPoly->GetVoidPointCount(i) < 3) continue;
    ToScreen(pZoom, pPoly->GetVoidPoints(i), pPoly->GetVoidPointCount(i), {0, 0}, &screen);
    pDC->Polygon(screen.data(), static_cast<int>(screen.size()));
  }
}

void CDrawBase::DrawMillPaths(CDC* pDC, IZoom* pZoom, IMillPoly* pPoly, IMillLayer* pLayer,
                              COLORREF cr) {
  const BOOL bThin = m_geo.nLineWidthStyle == 2;
  auto toolPixels = [&](int nTool) {
    const LONG nSize = pLayer != nullptr ? pLayer->GetToolSize(nTool) : 0;
    return std::max<int>(1, pZoom->LPtoDP(nSize));
  };
  auto stroke = [&](const POINT* pPoints, int nCount, COLORREF crPen, int nWidth, int nStyle) {
    if (nCount < 2) return;
    CDrawTools tools(pDC, this, crPen, nWidth, FALSE, nStyle);
    DrawPenUpPath(pDC, pZoom, pPoints, nCount);
  };
  const int nTool = toolPixels(pPoly->GetTool());
  const POINT* pPath = pPoly->GetPath();
  const int nPath = pPoly->GetPathPointCount();
  stroke(pPath, nPath, Halved(cr), bThin ? 1 : nTool, PS_SOLID);
  const int nAccurate = bThin ? 1 : toolPixels(pPoly->GetAccurateTool());
  const POINT* pAccurate = pPoly->GetAccuratePath();
  const int nAccuratePath = pPoly->GetAccuratePathPointCount();
  stroke(pAccurate, nAccuratePath, Halved(cr), nAccurate, PS_SOLID);
  // A wide path gets its centre line in the full colour, so the tool's track stays readable.
  if (nAccurate > 1) stroke(pAccurate, nAccuratePath, cr, 1, PS_DOT);
  if (nTool > 1 && m_geo.nLineWidthStyle == 1) stroke(pPath, nPath, cr, 1, PS_SOLID);
}

void CDrawBase::DrawPenUpPath(CDC* pDC, IZoom* pZoom, const POINT* pPoints, int nCount) {
  std::vector<POINT> run;
  auto flush = [&]() {
    if (run.size() >= 2) pDC->Polyline(run.data(), static_cast<int>(run.size()));
    run.clear();
  };
  for (int i = 0; i < nCount; i++) {
    if (pPoints[i].x == IMath::PEN_UP) {
      flush();
      continue;
    }
    POINT p = pPoints[i];
    UnitPoint(&p);
    pZoom->LPtoDP(&p);
    run.push_back(p);
  }
  flush();
}

void CDrawBase::DrawMillFeature(CDC* pDC, IZoom* pZoom, IMillFeature* pFeature,
                                IMillLayer* pLayer, COLORREF cr) {
  if (IMillPoly* pPoly = AsPoly(pFeature)) DrawMillPoly(pDC, pZoom, pPoly, pLayer, cr);
}

int CDrawBase::PtInMillPoly(POINT* pPt, IMillPoly* pPoly, IMillLayer* pLayer) {
  if (pPoly->GetPointCount() < 3) return -1;
  RECT r;
  pPoly->GetRect(&r, pLayer);
  if (pPt->x < r.left || pPt->x > r.right || pPt->y < r.top || pPt->y > r.bottom) return -1;
  return IMath::PtInPolygon(*pPt, pPoly->GetPoints(), pPoly->GetPointCount()) ? DISTANCE_INSIDE
                                                                              : -1;
}

int CDrawBase::PtInMillFeature(POINT* pPt, IMillFeature* pFeature, IMillLayer* pLayer) {
  IMillPoly* pPoly = AsPoly(pFeature);
  return pPoly != nullptr ? PtInMillPoly(pPt, pPoly, pLayer) : -1;
}

void CDrawBase::DrawMillLayer(CDC* pDC, IZoom* pZoom, IMillLayer* pLayer) {
  // Mill areas carry no nets: a browsed net shows without them.
  if (Shared().nBrowseMode != 0) return;
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  std::map<int, std::vector<IMillPoly*>> byDepth;
  for (int i = 0; i < pLayer->GetFeatureCount(); i++) {
    IMillPoly* pPoly = AsPoly(pLayer->GetFeature(i));
    if (pPoly != nullptr && !pPoly->IsDeleted()) byDepth[pPoly->GetZ()].push_back(pPoly);
  }
  const LAYER_DEPTHS table(pLayer);
  const std::vector<int> depths = DepthsInUse(pLayer);
  int nAuto = 0;
  for (size_t p = 0; p < depths.size(); p++) {
    const int nZ = depths[p];
    const int i = table.Find(nZ);
    if (i >= 0 && table.shown[i] == 0) continue;
    BYTE byFill = 0;
    COLORREF cr = 0;
    if (i >= 0) {
      byFill = table.fill[i];
      cr = static_cast<COLORREF>(table.color[i]);
    } else if (!LookupMillZStyle(nZ, &byFill, &cr)) {
      cr = AUTO_COLORS[nAuto % AUTO_COLOR_COUNT];
      byFill = static_cast<BYTE>(nAuto % FILL_STYLE_COUNT);
      nAuto++;
    }
    DrawMillDepth(pDC, pZoom, pLayer, byDepth[nZ], static_cast<int>(p), nZ, byFill, cr);
  }
  DrawMillRemarks(pDC, pZoom, pLayer);
  pDC->SetBkMode(nOldMode);
}

void CDrawBase::DrawMillDepth(CDC* pDC, IZoom* pZoom, IMillLayer* pLayer,
                              const std::vector<IMillPoly*>& polys, int nPos, int nZ, int nFill,
                              COLORREF cr) {
  const HATCH_PIXELS hatch = HatchPixels(pZoom, m_geo.nMillFillWidth, m_geo.nMillFillSpacing);
  CPen pen(PS_SOLID, hatch.L, cr);
  std::unique_ptr<CBrush> pBrush;
  if (m_geo.nLineWidthStyle == 0) pBrush = MakeDepthBrush(pDC, nFill, cr, hatch);
  CPen* pOldPen = pDC->SelectObject(&pen);
  CGdiObject* pOldBrush = pBrush ? pDC->SelectObject(pBrush.get())
                                 : pDC->SelectStockObject(NULL_BRUSH);
  for (IMillPoly* pPoly : polys) DrawMillPoly(pDC, pZoom, pPoly, pLayer, cr);
  for (int i = 0; i < pLayer->GetRemarkCount(); i++) {
    IFeature* pRemark = pLayer->GetRemark(i);
    if (pRemark->IsDeleted() || pRemark->GetTypeCode() != OBJ_MILLZBRUSHREMARK) continue;
    DrawMillLegendEntry(pDC, pZoom, static_cast<IMillZBrushRemark*>(pRemark), nPos, nZ, cr);
  }
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
}

void CDrawBase::DrawMillRemarks(CDC* pDC, IZoom* pZoom, IMillLayer* pLayer) {
  for (int i = 0; i < pLayer->GetRemarkCount(); i++) {
    IFeature* pRemark = pLayer->GetRemark(i);
    if (pRemark->IsDeleted()) continue;
    const int nType = pRemark->GetTypeCode();
    if (nType == OBJ_TEXT) {
      auto* pText = static_cast<IText*>(pRemark);
      DrawText(pDC, pZoom, pText, pText->GetColor());
    } else if (nType == OBJ_COLORLINE) {
      DrawColorLine(pDC, pZoom, static_cast<IColorLine*>(pRemark));
    } else if (nType == OBJ_MILLZBRUSHREMARK && pRemark->IsSelected()) {
      RECT rect;
      pRemark->GetRect(&rect, pLayer);
      UnitRect(&rect);
      if (!pZoom->IsRectVisible(&rect)) continue;
      pZoom->LPtoDP(&rect);
      CDrawTools tools(pDC, this, m_geo.crHighlight, 1, FALSE);
      pDC->Rectangle(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    }
  }
}

void CDrawBase::PrintMillLayer(CDC* pDC, IZoom* pZoom, IMillLayer* pLayer) {
  if (Shared().nBrowseMode != 0) return;
  RECT client;
  pZoom->GetClientRect(&client);
  const int nWidth = client.right - client.left;
  const int nHeight = client.bottom - client.top;
  if (nWidth <= 0 || nHeight <= 0) return;
  const CQvRef<IDib> canvas(CreateIDib());
  IDib* pCanvas = canvas.Get();
  if (pCanvas == nullptr) return;
  CDC* pMem = pCanvas->Create(nWidth, nHeight, 32) ? pCanvas->GetDC(WHITE, TRUE) : nullptr;
  if (pMem == nullptr) return;
  // The canvas takes the printer's rules: white is the key of voids and hatch gaps.
  pMem->m_bPrinting = TRUE;
  DrawMillLayer(pMem, pZoom, pLayer);
  pCanvas->ReleaseDC();
  // Rows go to the printer without their white; long runs of a colour as one line.
  std::unique_ptr<CPen> pPen;
  COLORREF crPen = WHITE;
  CPen* pOldPen = nullptr;
  const auto* pRows = reinterpret_cast<const DWORD*>(pCanvas->GetBits(nullptr));
  auto colorAt = [&](int x, int y) {
    const DWORD v = pRows[static_cast<size_t>(y) * nWidth + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  };
  for (int y = 0; y < nHeight; y++) {
    for (int x = 0; x < nWidth;) {
      const COLORREF cr = colorAt(x, y);
      int xEnd = x + 1;
      while (xEnd < nWidth && colorAt(xEnd, y) == cr) xEnd++;
      if (cr != WHITE && xEnd - x > PRINT_RUN) {
        if (!pPen || crPen != cr) {
          auto pNext = std::make_unique<CPen>(PS_SOLID, 1, cr);
          CPen* pPrevious = pDC->SelectObject(pNext.get());
          if (pOldPen == nullptr) pOldPen = pPrevious;
          pPen = std::move(pNext);
          crPen = cr;
        }
        pDC->MoveTo(client.left + x, client.top + y);
        pDC->LineTo(client.left + xEnd, client.top + y);
      } else if (cr != WHITE) {
        for (int k = x; k < xEnd; k++) pDC->SetPixelV(client.left + k, client.top + y, cr);
      }
      x = xEnd;
    }
  }
  if (pOldPen != nullptr) pDC->SelectObject(pOldPen);
}

BOOL CDrawBase::QueryMillLayer(ILayer* pLayer, int nLayer, POINT* pPt, PT_OBJ_INFO* pInfo) {
  if (Shared().nBrowseMode != 0) return FALSE;
  auto* pMill = static_cast<IMillLayer*>(pLayer);
  BOOL bFound = FALSE;
  auto consider = [&](IFeature* p, int d) {
    if (ConsiderHit(p, d, nLayer, pInfo)) bFound = TRUE;
  };
  const LAYER_DEPTHS table(pMill);
  for (int nZ : DepthsInUse(pMill)) {
    if (table.IsHidden(nZ)) continue;
    for (int i = pMill->GetFeatureCount() - 1; i >= 0 && pInfo->nDistance != 0; i--) {
      IMillPoly* pPoly = AsPoly(pMill->GetFeature(i));
      if (pPoly == nullptr || pPoly->IsDeleted() || pPoly->GetZ() != nZ) continue;
      consider(pPoly, PtInMillPoly(pPt, pPoly, pMill));
    }
  }
  for (int i = pMill->GetRemarkCount() - 1; i >= 0 && pInfo->nDistance != 0; i--) {
    IFeature* pRemark = pMill->GetRemark(i);
    if (pRemark->IsDeleted()) continue;
    const int nType = pRemark->GetTypeCode();
    int d = -1;
    if (nType == OBJ_TEXT) {
      d = PtInText(pPt, static_cast<IText*>(pRemark));
    } else if (nType == OBJ_COLORLINE) {
      d = PtInColorLine(pPt, static_cast<IColorLine*>(pRemark));
    } else {
      RECT r;
      pRemark->GetRect(&r, pMill);
      const BOOL bInside =
          pPt->x >= r.left && pPt->x <= r.right && pPt->y >= r.top && pPt->y <= r.bottom;
      d = bInside ? DISTANCE_INSIDE : -1;
    }
    consider(pRemark, d);
  }
  return bFound;
}

BOOL CDrawBase::SelectMillLayer(ILayer* pLayer, int nOperation, RECT* pDirty) {
  auto* pMill = static_cast<IMillLayer*>(pLayer);
  // What is hidden cannot be picked, but it is still cleared and collected.
  const BOOL bPicking = nOperation != OP_CLEAR && nOperation != OP_COLLECT;
  const LAYER_DEPTHS table(pMill);
  BOOL bAny = FALSE;
  for (int i = 0; i < pMill->GetFeatureCount(); i++) {
    IMillFeature* p = pMill->GetFeature(i);
    if (bPicking && table.IsHidden(p->GetZ())) continue;
    if (SelectFeature(p, -1, p->GetTool(), pLayer, nOperation, pDirty)) bAny = TRUE;
  }
  // Remarks have no tool: the tool selection passes them by.
  if (nOperation == OP_DCODE) return bAny;
  for (int i = 0; i < pMill->GetRemarkCount(); i++) {
    if (SelectFeature(pMill->GetRemark(i), -1, -1, pLayer, nOperation, pDirty)) bAny = TRUE;
  }
  return bAny;
}
