// CDraw: the test points of a side layer, drawn on the layer's own canvas: each pad holding a
// test point in the colour of its kind, with a "+" (top) or an "X" (bottom) at the point.
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <algorithm>
#include <vector>

#include "Draw.h"
#include "DrawTools.h"

namespace {

// Test-point kinds: first, assistant, second and backup.
constexpr int TP_KIND_SECOND = 2;
constexpr int TP_KIND_BACKUP = 3;
// Half sizes of the marks in board units and their least pixel sizes, plain and browsed.
constexpr LONG MARK_HALF = 400;
constexpr int MARK_MIN = 2;
constexpr LONG BROWSE_MARK_HALF = 2000;
constexpr int BROWSE_MARK_MIN = 15;

}  // namespace

void CDraw::DrawOnLayerCanvas(CDC* pDC, IZoom* pZoom, IGraphicData* pData, ILayer* pLayer) {
  const int nType = pLayer->GetLayerType();
  if (pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC ||
      (nType != LAYER_TYPE_TOP && nType != LAYER_TYPE_BOTTOM)) {
    return;
  }
  DrawSideTestPoints(pDC, pZoom, pLayer);
  DrawProbes(pDC, pZoom, pLayer);
  DrawSideMap(pDC, pZoom, pData, pLayer);
}

void CDraw::DrawSideTestPoints(CDC* pDC, IZoom* pZoom, ILayer* pLayer) {
  if (!m_geo.bPadVisible || !pLayer->IsPadsVisible()) return;
  auto* pSide = static_cast<IPhysicLayer*>(pLayer);
  // One walk finds the pads with test points near the view; they are drawn kind by kind.
  std::vector<IPad*> byKind[4];
  std::vector<int> pads;
  for (int k = 0; k < pSide->GetLogicLayerCount(); k++) {
    ILogicLayer* pLogic = pSide->GetLogicLayer(k);
    if (pLogic->GetPolarity() != 1) continue;
    PadsInView(pZoom, pSide, pLogic, &pads);
    for (int i : pads) {
      IPad* pPad = pLogic->GetPad(i);
      if (pPad->IsDeleted() || !pPad->GetTestPoint(nullptr)) continue;
      const int nKind = pPad->GetExtInt();
      if (nKind < 0 || nKind > 3) continue;
      byKind[nKind].push_back(pPad);
    }
  }
  for (int nKind = 0; nKind < 4; nKind++) {
    if (nKind == TP_KIND_SECOND && !m_ict.bySecondTpVisible) continue;
    if (nKind == TP_KIND_BACKUP && !m_ict.byBackupTpSignVisible) continue;
    DrawTestPoints(pDC, pZoom, pSide, nKind, byKind[nKind]);
  }
}

void CDraw::DrawTestPoints(CDC* pDC, IZoom* pZoom, IPhysicLayer* pLayer, int nKind,
                           const std::vector<IPad*>& pads) {
  const COLORREF cr = m_ict.crTestPoint[nKind];
  const BOOL bBrowsing = Shared().nBrowseMode != 0;
  const BOOL bLarge = bBrowsing && nKind != TP_KIND_BACKUP;
  const int nHalf = bLarge ? std::max<int>(BROWSE_MARK_MIN, pZoom->LPtoDP(BROWSE_MARK_HALF))
                           : std::max<int>(MARK_MIN, pZoom->LPtoDP(MARK_HALF));
  const COLORREF crMark = bLarge ? RGB(255, 255, 255) : (cr >> 1) & 0x7F7F7F;
  const BOOL bCross = pLayer->GetLayerType() == LAYER_TYPE_BOTTOM;
  for (IPad* pPad : pads) {
    POINT tp;
    pPad->GetTestPoint(&tp);
    if (bBrowsing && !InBrowse(pPad->GetNet())) continue;
    {
      CDrawTools fill(pDC, this, cr, 1, TRUE);
      DrawPad(pDC, pZoom, pPad, pLayer->GetDCodeManager(), cr);
    }
    UnitPoint(&tp);
    pZoom->LPtoDP(&tp);
    CDrawTools pen(pDC, this, crMark, 3, FALSE);
    if (bCross) {
      pDC->MoveTo(tp.x - nHalf, tp.y - nHalf);
      pDC->LineTo(tp.x + nHalf, tp.y + nHalf);
      pDC->MoveTo(tp.x - nHalf, tp.y + nHalf);
      pDC->LineTo(tp.x + nHalf, tp.y - nHalf);
    } else {
      pDC->MoveTo(tp.x - nHalf, tp.y);
      pDC->LineTo(tp.x + nHalf, tp.y);
      pDC->MoveTo(tp.x, tp.y - nHalf);
      pDC->LineTo(tp.x, tp.y + nHalf);
    }
  }
}
