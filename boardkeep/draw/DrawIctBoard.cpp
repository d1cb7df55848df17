// CDraw: what the ICT engine changes in the board-geometry drawing: probes, components and map
// points among the features, graphic layers kept for their probes and maps, the maps that
// Document layers hold, and prints without colour.
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/IProbe.h>
#include <gdi/Gdi.h>

#include "Draw.h"

void CDraw::DrawFeature(CDC* pDC, IZoom* pZoom, IFeature* pFeature, IDCodeManager* pDCodes,
                        COLORREF cr) {
  switch (pFeature->GetTypeCode()) {
    case OBJ_PART:
    case OBJ_MAPPT:
      return;
    case OBJ_PROBE:
      DrawProbe(pDC, pZoom, static_cast<IProbe*>(pFeature));
      return;
    default:
      CDrawBase::DrawFeature(pDC, pZoom, pFeature, pDCodes, cr);
  }
}

void CDraw::DrawObject(CDC* pDC, IZoom* pZoom, IFeature* pFeature, ILayer* pLayer,
                       COLORREF cr) {
  if (pFeature->GetTypeCode() == OBJ_PROBE) {
    DrawProbe(pDC, pZoom, static_cast<IProbe*>(pFeature));
    return;
  }
  CDrawBase::DrawObject(pDC, pZoom, pFeature, pLayer, cr);
}

BOOL CDraw::KeepsHiddenGraphicLayers() const {
  return m_ict.byProbeVisible || m_ict.byMapVisible || m_ict.byMapOnOtherLayers;
}

void CDraw::DrawOtherLayerMap(CDC* pDC, IZoom* pZoom, ILayer* pLayer) {
  if (pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC || !m_ict.byMapOnOtherLayers ||
      Shared().nBrowseMode != 0) {
    return;
  }
  // The map of a Document layer follows its own option, not the sides' map option.
  const BYTE byMapVisible = m_ict.byMapVisible;
  m_ict.byMapVisible = 1;
  DrawMap(pDC, pZoom, pLayer);
  m_ict.byMapVisible = byMapVisible;
}

std::vector<COLORREF*> CDraw::MonochromeColors(DRAW_ICT_OPTIONS* p) {
  std::vector<COLORREF*> colors = {&p->crReserved,     &p->crRegionFrame, &p->crUnmapped,
                                   &p->crMapText,      &p->crAssistTpText, &p->crTextLeader,
                                   &p->crPartBody};
  for (COLORREF& cr : p->crMapLine) colors.push_back(&cr);
  for (COLORREF& cr : p->crTestPoint) colors.push_back(&cr);
  for (COLORREF& cr : p->crSizeClass) colors.push_back(&cr);
  for (COLORREF& cr : p->crSection) colors.push_back(&cr);
  return colors;
}

void CDraw::DrawLayers(CDC* pDC, IZoom* pZoom, IGraphicData* pData, ITransparent* pTransparent) {
  if (!pDC->IsPrinting() || m_geo.bColorPrint) {
    CDrawBase::DrawLayers(pDC, pZoom, pData, pTransparent);
    return;
  }
  const std::vector<COLORREF*> colors = MonochromeColors(&m_ict);
  std::vector<COLORREF> saved;
  for (COLORREF* pColor : colors) {
    saved.push_back(*pColor);
    *pColor = 0;
  }
  CDrawBase::DrawLayers(pDC, pZoom, pData, pTransparent);
  for (size_t i = 0; i < colors.size(); i++) *colors[i] = saved[i];
}
