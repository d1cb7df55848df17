// CDrawBase: test pads and test layers: a test pad is always drawn as the thin outline of its
// aperture, whatever the width style; its hit test, the layer's query and selection.
#include <apertory/IDCodeManager.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include "DrawBase.h"
#include "DrawTools.h"

// Draws, hit-tests and selects the test pads of a layer, taking each pad's shape from the layer's
// D-code manager. Drawing goes from the layer loop through the single pad to DrawTestShape, which
// looks up the aperture extent, skips what is out of view and draws at the pad's centre. Queries
// run from the last pad to the first, the reverse of the drawing order, so a pad drawn later is
// looked at earlier. Without a D-code manager nothing is drawn or hit.
void CDrawBase::DrawTestPad(CDC* pDC, IZoom* pZoom, ITestPad* pPad, IDCodeManager* pDCodes,
                            COLORREF cr) {
  DrawTestShape(pDC, pZoom, pPad, pDCodes, pPad->IsSelected() ? m_geo.crHighlight : cr, FALSE);
}

void CDrawBase::DrawTestShape(CDC* pDC, IZoom* pZoom, ITestPad* pPad, IDCodeManager* pDCodes,
                              COLORREF cr, BOOL bFill) {
  if (pDCodes == nullptr) return;
  const int nDCode = pPad->GetDCode();
  RECT extent;
  // An unknown D-code has no extent to place, so the pad is left out.
  if (!pDCodes->GetDCodeInfo(nDCode, nullptr, nullptr, nullptr, &extent, nullptr, nullptr)) return;
  POINT center;
  pPad->GetCenter(&center);
  // The extent is relative to the aperture's origin: one from -5 to 5 at centre x 100 covers 95 to
  // 105.
  RECT rect = MovedRect(extent, center.x, center.y);
  UnitRect(&rect);
  if (!pZoom->IsRectVisible(&rect)) return;
  CDrawTools tools(pDC, this, cr, 1, bFill);
  DrawApertureAt(pDC, pZoom, center, nDCode, pDCodes, !bFill, cr);
}

int CDrawBase::PtInTestPad(POINT* pPt, ITestPad* pPad, IDCodeManager* pDCodes) {
  if (pDCodes == nullptr) return -1;
  POINT c;
  pPad->GetCenter(&c);
  return HitAperture(pPt, c, pPad->GetDCode(), pDCodes);
}

void CDrawBase::DrawTestLayer(CDC* pDC, IZoom* pZoom, ITestLayer* pLayer) {
  const COLORREF cr = LayerColor(pLayer->GetLineColor());
  IDCodeManager* pDCodes = pLayer->GetDCodeManager();
  // Paired with ReleaseReady after the loop, so an early return in between would skip the release.
  SelectReady(pDC, cr, FALSE);
  for (int i = 0; i < pLayer->GetTestPadCount(); i++) {
    ITestPad* pPad = pLayer->GetTestPad(i);
    if (!pPad->IsDeleted()) DrawTestPad(pDC, pZoom, pPad, pDCodes, cr);
  }
  ReleaseReady(pDC);
}

BOOL CDrawBase::QueryTestLayer(ILayer* pLayer, int nLayer, POINT* pPt, PT_OBJ_INFO* pInfo) {
  if (Shared().nBrowseMode != 0) return FALSE;
  auto* pTest = static_cast<ITestLayer*>(pLayer);
  IDCodeManager* pDCodes = pTest->GetDCodeManager();
  BOOL bFound = FALSE;
  // A distance of 0 can't be bettered, so the search ends there, or never starts if the caller
  // passes one in.
  for (int i = pTest->GetTestPadCount() - 1; i >= 0 && pInfo->nDistance != 0; i--) {
    ITestPad* pPad = pTest->GetTestPad(i);
    if (pPad->IsDeleted()) continue;
    if (ConsiderHit(pPad, PtInTestPad(pPt, pPad, pDCodes), nLayer, pInfo)) bFound = TRUE;
  }
  return bFound;
}

BOOL CDrawBase::SelectTestLayer(ILayer* pLayer, int nOperation, RECT* pDirty) {
  auto* pTest = static_cast<ITestLayer*>(pLayer);
  BOOL bAny = FALSE;
  for (int i = 0; i < pTest->GetTestPadCount(); i++) {
    ITestPad* pPad = pTest->GetTestPad(i);
    if (SelectFeature(pPad, pPad->GetNet(), pPad->GetDCode(), pLayer, nOperation, pDirty)) {
      bAny = TRUE;
    }
  }
  return bAny;
}
