// CDraw: the wiring map of a side with what goes round it: the side's fixture region, the map's
// copies in the step units with their numbers running on, and the map's legend blocks.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMapPtRemark.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IUnit.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <algorithm>
#include <iterator>

#include "Draw.h"
#include "DrawTools.h"
#include "DrawShared.h"

namespace {

// A board point of a legend, given relative to its corner, turned with the legend and moved to
// its corner, on screen.
POINT LegendPoint(IZoom* pZoom, POINT pt, const POINT& corner, int nAngle) {
  if (nAngle != 0) IMath::Rotate(&pt, static_cast<double>(nAngle));
  pt.x += corner.x;
  pt.y += corner.y;
  pZoom->LPtoDP(&pt);
  return pt;
}

}  // namespace

IMapManager* CDraw::MapOf(ILayer* pLayer) {
  auto* pSide = dynamic_cast<IIctPhysicLayer*>(pLayer);
  return pSide != nullptr ? pSide->GetMapManager() : nullptr;
}

IMapManager* CDraw::ShownMapOf(ILayer* pLayer) const {
  if (pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return nullptr;
  if (IsSideLayer(pLayer)) return m_ict.byMapVisible ? MapOf(pLayer) : nullptr;
  if (pLayer->GetLayerType() != LAYER_TYPE_DOCUMENT || !m_ict.byMapOnOtherLayers) return nullptr;
  return MapOf(pLayer);
}

BOOL CDraw::FixtureRegionOf(IGraphicData* pData, ILayer* pLayer, IDrlLayer** ppHoles,
                            RECT* pPlate, POINT* pShift) {
  auto* pIct = dynamic_cast<IIctGraphicData*>(pData);
  if (pIct == nullptr || !IsSideLayer(pLayer)) return FALSE;
  *ppHoles = pIct->GetMapRegion(pLayer->GetLayerType() == LAYER_TYPE_TOP, pPlate);
  pIct->GetMapRegionPoint2(pShift);
  return TRUE;
}

void CDraw::DrawSideMap(CDC* pDC, IZoom* pZoom, IGraphicData* pData, ILayer* pLayer) {
  DrawMap(pDC, pZoom, pLayer);
  DrawFixtureRegion(pDC, pZoom, pData, pLayer);
}

void CDraw::DrawMapUnitCopies(CDC* pDC, IZoom* pZoom, IGraphicData* pData, ILayer* pLayer) {
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (!m_ict.byMapVisible || !m_geo.bShowUnitGraphic || pList == nullptr) return;
  int counts[MAP_NUMBER_KIND_COUNT] = {};
  if (auto* pIct = dynamic_cast<IIctGraphicData*>(pData)) pIct->GetNumberCounts(counts);
  std::fill(std::begin(m_mapNumberOffset), std::end(m_mapNumberOffset), 0);
  for (int i = 0; i < pList->GetUnitCount(TRUE); i++) {
    IUnit* pUnit = pList->GetUnit(i);
    if (pUnit->IsDeleted()) continue;
    // A unit without a first nail of its own numbers on after the units before it.
    if (pUnit->GetStartNail() == -1) {
      for (int k = 0; k < MAP_NUMBER_KIND_COUNT; k++) m_mapNumberOffset[k] += counts[k];
    }
    ILayer* pShown = UnitLayer(pList, pUnit, pLayer);
    m_pUnit = pUnit;
    DrawMap(pDC, pZoom, pShown);
  }
  m_pUnit = nullptr;
  std::fill(std::begin(m_mapNumberOffset), std::end(m_mapNumberOffset), 0);
}

void CDraw::DrawFixtureRegion(CDC* pDC, IZoom* pZoom, IGraphicData* pData, ILayer* pLayer) {
  IDrlLayer* pHoles = nullptr;
  RECT plate = {0, 0, 0, 0};
  POINT shift = {0, 0};
  if (!m_ict.byFixtureHolesVisible || m_pUnit != nullptr ||
      !FixtureRegionOf(pData, pLayer, &pHoles, &plate, &shift)) {
    return;
  }
  const COLORREF cr = m_ict.crRegionFrame;
  if (plate.right > plate.left && plate.bottom > plate.top) {
    POINT corners[4] = {{plate.left, plate.top}, {plate.right, plate.top},
                        {plate.right, plate.bottom}, {plate.left, plate.bottom}};
    for (POINT& pt : corners) {
      pt.x += shift.x;
      pt.y += shift.y;
      pZoom->LPtoDP(&pt);
    }
    CDrawTools tools(pDC, this, cr, 1, FALSE);
    pDC->Polygon(corners, 4);
  }
  if (pHoles == nullptr) return;
  // The holes are drawn through a unit that only moves them by the shift.
  IUnit* pShift = GetICreateGraphicObj()->CreateUnit();
  if (pShift == nullptr) return;
  pShift->Apply(shift, nullptr, 0, {0, 0});
  m_pUnit = pShift;
  {
    CDrawTools tools(pDC, this, cr, 1, m_geo.nLineWidthStyle == 0);
    for (int i = 0; i < pHoles->GetFeatureCount(); i++) {
      IDrlFeature* pHole = pHoles->GetFeature(i);
      if (!pHole->IsDeleted()) DrawDrlFeature(pDC, pZoom, pHole, pHoles, cr);
    }
  }
  m_pUnit = nullptr;
  pShift->Release();
}

void CDraw::DrawMapRemark(CDC* pDC, IZoom* pZoom, IMapPtRemark* pRemark) {
  const int nEntries = pRemark->GetEntryCount();
  RECT bound;
  if (nEntries == 0 || !pZoom->IsRectVisible(pRemark->GetRect(&bound, nullptr))) return;
  // The entries run in rows of the column count from the corner, rightwards and downwards, as
  // the legend's rectangle is laid out: a sample in a cell as large as the largest one, then
  // the text between the text spaces.
  POINT sample;
  pRemark->GetMaxSymbolSize(&sample);
  const int nColumns = std::max(1, pRemark->GetColumns());
  const int nPerRow = std::min(nEntries, nColumns);
  int nRowHeight = pRemark->GetRowHeight();
  if (nRowHeight <= 0) nRowHeight = sample.y;
  int nColumnWidth = pRemark->GetColumnWidth();
  if (nColumnWidth <= 0) nColumnWidth = pRemark->GetTextWidth(nullptr);
  const int nSpace = pRemark->GetTextSpace();
  const int nAngle = pRemark->GetAngle();
  POINT corner;
  pRemark->GetPosition(&corner);
  const BOOL bSelected = pRemark->IsSelected();
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF crOldText = pDC->SetTextColor(bSelected ? m_geo.crHighlight : m_ict.crMapText);
  for (int i = 0; i < nEntries; i++) {
    IMapPt* pSample = nullptr;
    int nCount = 0;
    pRemark->GetEntry(i, &pSample, &nCount);
    const LONG x = static_cast<LONG>(i % nPerRow) * nColumnWidth;
    const LONG y = -static_cast<LONG>(i / nPerRow) * nRowHeight;
    DrawRemarkSample(pDC, pZoom, pSample,
                     LegendPoint(pZoom, {x + sample.x / 2, y - sample.y / 2}, corner, nAngle),
                     bSelected);
    // A column set narrower than the sample and its spaces leaves no room for the text.
    if (nColumnWidth - nSpace <= sample.x + nSpace) continue;
    const POINT a = LegendPoint(pZoom, {x + sample.x + nSpace, y - sample.y}, corner, nAngle);
    const POINT b = LegendPoint(pZoom, {x + nColumnWidth - nSpace, y}, corner, nAngle);
    const RECT text = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                       std::max(a.y, b.y)};
    CString sText;
    pRemark->GetEntryText(&sText, i);
    DrawFittedText(pDC, sText, text, nAngle, 100);
  }
  pDC->SetTextColor(crOldText);
  pDC->SetBkMode(nOldMode);
}

void CDraw::DrawRemarkSample(CDC* pDC, IZoom* pZoom, IMapPt* pSample, POINT c, BOOL bSelected) {
  RECT symbol;
  pSample->GetSymbolRect(&symbol);
  COLORREF cr = pSample->GetColor();
  int nShape = 0;
  PROBE_TYPE_ENTRY entry;
  IProbe* pTarget = pSample->GetTarget();
  if (pTarget != nullptr && ProbeRecord(pTarget, &entry)) {
    cr = entry.crColor;
    nShape = entry.nShape;
  }
  if (bSelected) cr = m_geo.crHighlight;
  const int a = pZoom->LPtoDP(symbol.right - symbol.left) / 2;
  const int nWidth = std::max<int>(2, pZoom->LPtoDP(m_ict.nLineWidth[WIDTH_NAIL]));
  CDrawTools pen(pDC, this, cr, nWidth, FALSE);
  DrawNailShape(pDC, c, a, nShape, cr);
}
