// CDrawBase: panels (step-and-repeat entries) and panel layers: the placed outline of each
// panel and the panel's layers whose names the panel layer registers; their hit test, query
// and selection.
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/ISurface.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <vector>

#include "DrawBase.h"
#include "DrawTools.h"

namespace {

// The panel's placed outline as a surface; null without one.
ISurface* OutlineOf(IPanel* pPanel) {
  IFeature* pOutline = pPanel->GetOutline();
  return pOutline != nullptr && pOutline->GetTypeCode() == OBJ_SURFACE
             ? static_cast<ISurface*>(pOutline)
             : nullptr;
}

}  // namespace

// Draws the outline first and the registered inner layers second. The two parts are independent: a
// panel without an outline, or with its outline out of view, still goes on to its layers.
void CDrawBase::DrawPanel(CDC* pDC, IZoom* pZoom, IPanel* pPanel, IPanelLayer* pLayer,
                          COLORREF cr) {
  ISurface* pOutline = OutlineOf(pPanel);
  if (pOutline != nullptr && pOutline->GetPointCount() >= 2) {
    RECT rect;
    pOutline->GetRectByDCode(&rect, nullptr);
    UnitRect(&rect);
    if (pZoom->IsRectVisible(&rect)) {
      // The tools live only inside this block, so they are gone before the inner layers are drawn.
      CDrawTools tools(pDC, this, pPanel->IsSelected() ? m_geo.crHighlight : cr, 1, FALSE);
      // Runs between pen-up marks, each closed back to its first point.
      const POINT* pPoints = pOutline->GetPoints();
      std::vector<POINT> run;
      // Polygon joins the last point to the first itself. A run of fewer than two points is
      // dropped, and clearing the run lets the next one start fresh.
      auto flush = [&]() {
        if (run.size() >= 2) pDC->Polygon(run.data(), static_cast<int>(run.size()));
        run.clear();
      };
      for (int i = 0; i < pOutline->GetPointCount(); i++) {
        POINT p = pPoints[i];
        // The mark has to be recognised in the raw coordinates; after UnitPoint and LPtoDP it
        // would no longer compare equal to PEN_UP.
        if (p.x == IMath::PEN_UP && p.y == IMath::PEN_UP) {
          flush();
          continue;
        }
        UnitPoint(&p);
        pZoom->LPtoDP(&p);
        run.push_back(p);
      }
      // Draws the run after the last mark. If the points end with a mark, the run is empty and
      // nothing happens.
      flush();
    }
  }
  if (pLayer == nullptr || !pLayer->HasNames()) return;
  for (int i = 0; i < pPanel->GetLayerCount(); i++) {
    ILayer* pInner = pPanel->GetLayer(i);
    CString sName;
    if (pInner != nullptr && pLayer->LookupName(*pInner->GetName(&sName))) {
      DrawLayer(pDC, pZoom, pInner);
    }
  }
}

// SelectReady and ReleaseReady bracket the whole loop, so an early return added between them would
// skip the release.
void CDrawBase::DrawPanelLayer(CDC* pDC, IZoom* pZoom, IPanelLayer* pLayer) {
  const COLORREF cr = LayerColor(pLayer->GetLineColor());
  SelectReady(pDC, cr, FALSE);
  for (int i = 0; i < pLayer->GetPanelCount(); i++) {
    IPanel* pPanel = pLayer->GetPanel(i);
    if (!pPanel->IsDeleted()) DrawPanel(pDC, pZoom, pPanel, pLayer, cr);
  }
  ReleaseReady(pDC);
}

// Gives -1, a miss, for a panel whose outline is absent or not a surface; such a panel cannot be
// picked.
int CDrawBase::PtInPanel(POINT* pPt, IPanel* pPanel) {
  ISurface* pOutline = OutlineOf(pPanel);
  return pOutline != nullptr ? PtInSurface(pPt, pOutline) : -1;
}

BOOL CDrawBase::QueryPanelLayer(ILayer* pLayer, int nLayer, POINT* pPt, PT_OBJ_INFO* pInfo) {
  if (Shared().nBrowseMode != 0) return FALSE;
  auto* pPanels = static_cast<IPanelLayer*>(pLayer);
  BOOL bFound = FALSE;
  // Runs backwards so that panels drawn later, on top, are tried first. A distance of 0 cannot be
  // beaten, so the search ends there.
  for (int i = pPanels->GetPanelCount() - 1; i >= 0 && pInfo->nDistance != 0; i--) {
    IPanel* p = pPanels->GetPanel(i);
    if (p->IsDeleted()) continue;
    if (ConsiderHit(p, PtInPanel(pPt, p), nLayer, pInfo)) bFound = TRUE;
  }
  return bFound;
}

BOOL CDrawBase::SelectPanelLayer(ILayer* pLayer, int nOperation, RECT* pDirty) {
  // Panels carry neither nets nor D-codes.
  if (nOperation == OP_NET || nOperation == OP_DCODE) return FALSE;
  auto* pPanels = static_cast<IPanelLayer*>(pLayer);
  BOOL bAny = FALSE;
  for (int i = 0; i < pPanels->GetPanelCount(); i++) {
    if (SelectFeature(pPanels->GetPanel(i), -1, -1, pLayer, nOperation, pDirty)) bAny = TRUE;
  }
  return bAny;
}
