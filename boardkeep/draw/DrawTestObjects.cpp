// CDraw: what a test layer holds besides its test pads: test parts with their feet and names,
// and test probes drawn as nails; their point query and selection.
#include <apertory/IDCodeManager.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <algorithm>
#include <vector>

#include "Draw.h"
#include "DrawTools.h"
#include "DrawShared.h"

namespace {

// Zero width or height counts as empty here, unlike in IsEmptyExtent, which accepts left equal to
// right.
BOOL IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// A part's outline when it has enough points to enclose anything.
ISurface* UsableOutline(ITestPart* pPart) {
  ISurface* pOutline = pPart->GetOutline();
  return pOutline != nullptr && pOutline->GetPointCount() >= 3 ? pOutline : nullptr;
}

}  // namespace

// The order sets what covers what: pads first, then feet, then part outlines with their names, and
// nails on top. QueryTestLayer looks at nails first to match.
void CDraw::DrawTestLayer(CDC* pDC, IZoom* pZoom, ITestLayer* pLayer) {
  CDrawBase::DrawTestLayer(pDC, pZoom, pLayer);
  DrawTestFeet(pDC, pZoom, pLayer);
  DrawTestParts(pDC, pZoom, pLayer);
  for (int i = 0; i < pLayer->GetTestProbeCount(); i++) {
    ITestProbe* pProbe = pLayer->GetTestProbe(i);
    if (!pProbe->IsDeleted()) DrawTestProbe(pDC, pZoom, pProbe);
  }
}

void CDraw::DrawTestFeet(CDC* pDC, IZoom* pZoom, ITestLayer* pLayer) {
  const COLORREF crPad = LayerColor(pLayer->GetPadColor());
  // Feet are filled only in width style 0, whereas the test pads of the base class are drawn as
  // outlines in all styles.
  const BOOL bFill = m_geo.nLineWidthStyle == 0;
  IDCodeManager* pDCodes = pLayer->GetDCodeManager();
  for (int i = 0; i < pLayer->GetTestPartCount(); i++) {
    ITestPart* pPart = pLayer->GetTestPart(i);
    if (pPart->IsDeleted()) continue;
    for (int k = 0; k < pPart->GetFootCount(); k++) {
      ITestFoot* pFoot = pPart->GetFoot(k);
      if (pFoot->IsDeleted()) continue;
      // A selected part lights all its feet, even those not selected themselves.
      const BOOL bLit = pFoot->IsSelected() || pPart->IsSelected();
      DrawTestShape(pDC, pZoom, pFoot, pDCodes, bLit ? m_geo.crHighlight : crPad, bFill);
    }
  }
}

void CDraw::DrawTestParts(CDC* pDC, IZoom* pZoom, ITestLayer* pLayer) {
  const COLORREF crLine = LayerColor(pLayer->GetLineColor());
  // The background mode and text colour are set once for all names and put back after the loop, so
  // parts are skipped with continue and not with return.
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF crOldText = pDC->SetTextColor(crLine);
  const int nPercent = pDC->IsPrinting() ? NAME_FIT_PRINT : NAME_FIT_SCREEN;
  for (int i = 0; i < pLayer->GetTestPartCount(); i++) {
    ITestPart* pPart = pLayer->GetTestPart(i);
    if (pPart->IsDeleted()) continue;
    RECT rect;
    pPart->GetRect(&rect);
    ISurface* pOutline = UsableOutline(pPart);
    // A part with neither a usable outline nor an area gives nothing to draw or to fit the name
    // into, so its name is left out too.
    if (pOutline == nullptr && IsEmptyRect(rect)) continue;
    // Conversion goes in two steps: to the zoom's units for the visibility test, then to device
    // pixels, in which the frame and the name are drawn.
    UnitRect(&rect);
    if (!pZoom->IsRectVisible(&rect)) continue;
    pZoom->LPtoDP(&rect);
    {
      // The pen lives only in this block, so it is gone before the name is drawn.
      CDrawTools pen(pDC, this, pPart->IsSelected() ? m_geo.crHighlight : crLine, 2, FALSE);
      if (pOutline != nullptr) {
        std::vector<POINT> screen;
        ToScreen(pZoom, pOutline->GetPoints(), pOutline->GetPointCount(), {0, 0}, &screen);
        pDC->Polygon(screen.data(), static_cast<int>(screen.size()));
      } else {
        // GDI leaves out the right and bottom edges of a rectangle: for pixels 10 to 20 it has to
        // be given 21 to reach 20.
        pDC->Rectangle(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
      }
    }
    CString sName;
    pPart->GetName(&sName);
    DrawFittedText(pDC, sName, rect, pPart->GetAngle(), nPercent, TRUE);
  }
  pDC->SetTextColor(crOldText);
  pDC->SetBkMode(nOldMode);
}

void CDraw::DrawTestProbe(CDC* pDC, IZoom* pZoom, ITestProbe* pProbe) {
  RECT tip;
  pProbe->GetTipRect(&tip);
  UnitRect(&tip);
  if (!pZoom->IsRectVisible(&tip)) return;
  // The mask drops the top byte of the probe's colour, so 0xFF000000 becomes 0 and is then
  // replaced by the near black below. The test applies to the highlight colour as well.
  COLORREF cr = pProbe->IsSelected() ? m_geo.crHighlight
                                     : static_cast<COLORREF>(pProbe->GetColor()) & 0xFFFFFF;
  if (cr == 0) cr = NEAR_BLACK;
  POINT c;
  pProbe->GetCenter(&c);
  UnitPoint(&c);
  pZoom->LPtoDP(&c);
  CDrawTools pen(pDC, this, cr, 3, FALSE);
  // The size is converted to pixels before it is halved, which gives the nail's half size on
  // screen.
  DrawNailShape(pDC, c, pZoom->LPtoDP(pProbe->GetSize()) / 2, pProbe->GetShape(), cr);
}

// Looks at nails, then pads, then feet, then part bodies, and passes one pInfo through all of
// them. Each loop ends once the distance in it is 0, so an exact hit on a nail keeps the later
// groups from being searched.
BOOL CDraw::QueryTestLayer(ILayer* pLayer, int nLayer, POINT* pPt, PT_OBJ_INFO* pInfo) {
  if (Shared().nBrowseMode != 0) return FALSE;
  auto* pTest = static_cast<ITestLayer*>(pLayer);
  BOOL bFound = FALSE;
  // Nails lie over the pads and parts they stand on: they are looked at first.
  for (int i = pTest->GetTestProbeCount() - 1; i >= 0 && pInfo->nDistance != 0; i--) {
    ITestProbe* pProbe = pTest->GetTestProbe(i);
    if (pProbe->IsDeleted()) continue;
    POINT c;
    pProbe->GetCenter(&c);
    // Integer halving turns a size of 1 into 0, so the reach is raised to at least 1; a size of 7
    // gives 3.
    const double fReach = std::max(pProbe->GetSize() / 2, 1);
    // A point within reach counts as distance 0 and not as its true distance from the centre, and
    // -1 stands for a miss.
    const int d = IMath::CalDispDouble(pPt, &c) <= fReach ? 0 : -1;
    if (ConsiderHit(pProbe, d, nLayer, pInfo)) bFound = TRUE;
  }
  if (CDrawBase::QueryTestLayer(pLayer, nLayer, pPt, pInfo)) bFound = TRUE;
  IDCodeManager* pDCodes = pTest->GetDCodeManager();
  for (int i = pTest->GetTestPartCount() - 1; i >= 0 && pInfo->nDistance != 0; i--) {
    ITestPart* pPart = pTest->GetTestPart(i);
    if (pPart->IsDeleted()) continue;
    for (int k = pPart->GetFootCount() - 1; k >= 0 && pInfo->nDistance != 0; k--) {
      ITestFoot* pFoot = pPart->GetFoot(k);
      if (pFoot->IsDeleted()) continue;
      if (ConsiderHit(pFoot, PtInTestPad(pPt, pFoot, pDCodes), nLayer, pInfo)) bFound = TRUE;
    }
  }
  // A part body is an area: any pad, foot or nail under the point is the better hit.
  for (int i = pTest->GetTestPartCount() - 1; i >= 0 && pInfo->nDistance != 0; i--) {
    ITestPart* pPart = pTest->GetTestPart(i);
    if (!pPart->IsDeleted() && ConsiderHit(pPart, PtInTestPart(pPt, pPart), nLayer, pInfo)) {
      bFound = TRUE;
    }
  }
  return bFound;
}

// Uses the same outline test as DrawTestParts, so the shape that is drawn is the shape that is
// hit. Without an outline the rectangle decides, edges included, and an empty one can't be hit.
int CDraw::PtInTestPart(POINT* pPt, ITestPart* pPart) {
  ISurface* pOutline = UsableOutline(pPart);
  if (pOutline != nullptr) return PtInSurface(pPt, pOutline);
  RECT r;
  pPart->GetRect(&r);
  if (IsEmptyRect(r)) return -1;
  const BOOL bInside =
      pPt->x >= r.left && pPt->x <= r.right && pPt->y >= r.top && pPt->y <= r.bottom;
  return bInside ? DISTANCE_INSIDE : -1;
}

BOOL CDraw::SelectTestLayer(ILayer* pLayer, int nOperation, RECT* pDirty) {
  BOOL bAny = CDrawBase::SelectTestLayer(pLayer, nOperation, pDirty);
  auto* pTest = static_cast<ITestLayer*>(pLayer);
  // Parts and nails have neither nets nor D-codes; a part follows the browse through its
  // feet, and nails, which touch no net, are left alone while browsing.
  const BOOL bWhole = nOperation != OP_NET && nOperation != OP_DCODE;
  // Clearing is never filtered, so selections on parts and nails outside the browsed nets can
  // still be removed.
  const BOOL bFiltered = nOperation != OP_CLEAR && Shared().nBrowseMode != 0;
  for (int i = 0; i < pTest->GetTestPartCount(); i++) {
    ITestPart* pPart = pTest->GetTestPart(i);
    if (pPart->IsDeleted()) continue;
    for (int k = 0; k < pPart->GetFootCount(); k++) {
      ITestFoot* pFoot = pPart->GetFoot(k);
      // Feet are offered for every operation, with their own net and D-code, before it is decided
      // whether the part itself takes part.
      if (SelectFeature(pFoot, pFoot->GetNet(), pFoot->GetDCode(), pLayer, nOperation, pDirty)) {
        bAny = TRUE;
      }
    }
    if (!bWhole || (bFiltered && !TestPartInBrowse(pPart))) continue;
    // The two -1 values stand for no net and no D-code.
    if (SelectFeature(pPart, -1, -1, pLayer, nOperation, pDirty)) bAny = TRUE;
  }
  // The two flags sit in the loop condition, so for a net or D-code operation, or while browsing,
  // the loop ends before its first nail.
  for (int i = 0; bWhole && !bFiltered && i < pTest->GetTestProbeCount(); i++) {
    if (SelectFeature(pTest->GetTestProbe(i), -1, -1, pLayer, nOperation, pDirty)) bAny = TRUE;
  }
  return bAny;
}

// One live foot on a browsed net is enough. A part without feet, or with deleted ones only, is
// never in the browse.
BOOL CDraw::TestPartInBrowse(ITestPart* pPart) {
  for (int k = 0; k < pPart->GetFootCount(); k++) {
    ITestFoot* pFoot = pPart->GetFoot(k);
    if (!pFoot->IsDeleted() && InBrowse(pFoot->GetNet())) return TRUE;
  }
  return FALSE;
}
