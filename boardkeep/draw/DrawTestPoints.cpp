// CDraw: the test points of a side layer, drawn on the layer's own canvas: each pad holding a
// test point in the colour of its kind (first test points in the colour of their probe's size
// class when it has its own), with a "+" (top) or an "X" (bottom) at the point; and the copies
// of test points and probes in the step units.
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/IUnit.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

#include "model/ModuleObjects.h"
#include "Draw.h"
#include "DrawTools.h"
#include "DrawShared.h"

namespace {

// Half sizes of the marks in board units and their least pixel sizes, plain and browsed.
constexpr LONG MARK_HALF = 400;
constexpr int MARK_MIN = 2;
constexpr LONG BROWSE_MARK_HALF = 2000;
constexpr int BROWSE_MARK_MIN = 15;
// Size classes of probes that may give first test points a colour of their own.
constexpr int FIRST_COLORED_CLASS = 2;
constexpr int LAST_SIZE_CLASS = 8;

}  // namespace

void CDraw::DrawOnLayerCanvas(CDC* pDC, IZoom* pZoom, IGraphicData* pData, ILayer* pLayer) {
  if (!IsSideLayer(pLayer)) return;
  DrawSideTestPoints(pDC, pZoom, pLayer);
  DrawProbes(pDC, pZoom, pLayer);
  DrawSideMap(pDC, pZoom, pData, pLayer);
  DrawSideUnitCopies(pDC, pZoom, pData, pLayer);
  DrawMapUnitCopies(pDC, pZoom, pData, pLayer);
}

void CDraw::DrawSideUnitCopies(CDC* pDC, IZoom* pZoom, IGraphicData* pData, ILayer* pLayer) {
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (!m_geo.bShowUnitGraphic || pList == nullptr) return;
  for (int i = 0; i < pList->GetUnitCount(TRUE); i++) {
    IUnit* pUnit = pList->GetUnit(i);
    if (pUnit->IsDeleted()) continue;
    // A mirrored unit shows the other side's objects, as the layers' own copies do.
    ILayer* pShown = UnitLayer(pList, pUnit, pLayer);
    if (!IsSideLayer(pShown)) continue;
    m_pUnit = pUnit;
    DrawSideTestPoints(pDC, pZoom, pShown);
    DrawProbes(pDC, pZoom, pShown);
    m_pUnit = nullptr;
  }
}

void CDraw::DrawSideTestPoints(CDC* pDC, IZoom* pZoom, ILayer* pLayer) {
  if (!m_geo.bPadVisible || !pLayer->IsPadsVisible()) return;
  auto* pSide = static_cast<IPhysicLayer*>(pLayer);
  // One walk finds the pads with test points near the view; they are drawn kind by kind. In a
  // step unit the pads move, so every pad is taken and culled on its own.
  std::vector<IPad*> byKind[4];
  std::vector<int> pads;
  for (int k = 0; k < pSide->GetLogicLayerCount(); k++) {
    ILogicLayer* pLogic = pSide->GetLogicLayer(k);
    if (pLogic->GetPolarity() != 1) continue;
    if (m_pUnit == nullptr) {
      PadsInView(pZoom, pSide, pLogic, &pads);
    } else {
      pads.resize(pLogic->GetPadCount());
      std::iota(pads.begin(), pads.end(), 0);
    }
    for (int i : pads) {
      IPad* pPad = pLogic->GetPad(i);
      if (pPad->IsDeleted() || !pPad->GetTestPoint(nullptr)) continue;
      const int nKind = pPad->GetExtInt();
      if (nKind < 0 || nKind > 3) continue;
      byKind[nKind].push_back(pPad);
    }
  }
  DrawTestPoints(pDC, pZoom, pSide, TP_KIND_FIRST, m_ict.crTestPoint[TP_KIND_FIRST],
                 byKind[TP_KIND_FIRST]);
  DrawSizeClassTestPoints(pDC, pZoom, pSide, byKind[TP_KIND_FIRST]);
  for (int nKind = 1; nKind < 4; nKind++) {
    if (nKind == TP_KIND_SECOND && !m_ict.bySecondTpVisible) continue;
    if (nKind == TP_KIND_BACKUP && !m_ict.byBackupTpSignVisible) continue;
    DrawTestPoints(pDC, pZoom, pSide, nKind, m_ict.crTestPoint[nKind], byKind[nKind]);
  }
}

void CDraw::DrawSizeClassTestPoints(CDC* pDC, IZoom* pZoom, IPhysicLayer* pLayer,
                                    const std::vector<IPad*>& firsts) {
  const COLORREF crFirst = m_ict.crTestPoint[TP_KIND_FIRST];
  const BOOL bOwnColors = std::any_of(std::begin(m_ict.crSizeClass), std::end(m_ict.crSizeClass),
                                      [crFirst](COLORREF cr) { return cr != crFirst; });
  auto* pSide = dynamic_cast<IIctPhysicLayer*>(pLayer);
  IProbeList* pProbes = pSide != nullptr ? pSide->GetProbeList() : nullptr;
  if (!bOwnColors || firsts.empty() || pProbes == nullptr) return;
  IProbeDB* pDB = CModuleObjects::GetProbeDB();
  std::map<IFeature*, int> classOf;
  for (int i = 0; i < pProbes->GetProbeCount(); i++) {
    IProbe* pProbe = pProbes->GetProbe(i);
    IFeature* pPad = pProbe->GetAttached();
    if (pProbe->IsDeleted() || pPad == nullptr) continue;
    const int nIndex = pProbe->GetTypeIndex();
    const BOOL bTyped = nIndex != -1 && pDB != nullptr;
    classOf[pPad] = bTyped ? pDB->GetProbeTypeNo(pProbe->GetType(), nIndex) : 1;
  }
  std::vector<IPad*> ofClass;
  for (int nClass = FIRST_COLORED_CLASS; nClass <= LAST_SIZE_CLASS; nClass++) {
    const COLORREF cr = m_ict.crSizeClass[nClass - FIRST_COLORED_CLASS];
    if (cr == crFirst) continue;
    ofClass.clear();
    for (IPad* pPad : firsts) {
      const auto it = classOf.find(pPad);
      if (it != classOf.end() && it->second == nClass) ofClass.push_back(pPad);
    }
    DrawTestPoints(pDC, pZoom, pLayer, TP_KIND_FIRST, cr, ofClass);
  }
}

void CDraw::DrawTestPoints(CDC* pDC, IZoom* pZoom, IPhysicLayer* pLayer, int nKind,
                           COLORREF cr, const std::vector<IPad*>& pads) {
  const BOOL bBrowsing = Shared().nBrowseMode != 0;
  const BOOL bLarge = bBrowsing && nKind != TP_KIND_BACKUP;
  const int nHalf = bLarge ? std::max<int>(BROWSE_MARK_MIN, pZoom->LPtoDP(BROWSE_MARK_HALF))
                           : std::max<int>(MARK_MIN, pZoom->LPtoDP(MARK_HALF));
  const COLORREF crMark = bLarge ? RGB(255, 255, 255) : Halved(cr);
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
