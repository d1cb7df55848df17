// CDraw: the components of a side layer, drawn after the layer on canvases of their own
// (bodies, selected pins, outlines, centre marks and extra outlines on one, names on another),
// found under a point and picked by area; and a package's footprint for the component commands.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <corekit/ITransparent.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Draw.h"
#include "DrawTools.h"
#include "DrawShared.h"



// Components come from the part manager of the graphic data, which PartsOf looks up; it is null
// when the data is of another kind, and the callers here then do nothing. ComponentShown is the
// shared filter: the body pass, the name pass and area selection ask it which components take
// part, while the point query has a shorter test of its own. DrawAfterLayer starts both passes,
// bodies first. Marks and labels convert their positions in a fixed order, the unit transform
// first and the zoom to pixels second. DrawFootprint needs no part manager and takes its pads
// straight from a package.
IPartManager* CDraw::PartsOf(IGraphicData* pData) {
  auto* pIct = dynamic_cast<IIctGraphicData*>(pData);
  return pIct != nullptr ? pIct->GetPartManager() : nullptr;
}

BOOL CDraw::QueryComponents(ILayer* pLayer, IGraphicData* pData, POINT* pPt,
                            PT_OBJ_INFO* pInfo) {
  // A distance of 0 already in pInfo is a hit that no component could better, so it is kept.
  // Browse mode is refused here, which is why the loop below needs no net test.
  if (!IsSideLayer(pLayer) || !m_ict.byComponentVisible || !m_ict.byEditable[4] ||
      Shared().nBrowseMode != 0 || pInfo->nDistance == 0) {
    return FALSE;
  }
  IPartManager* pParts = PartsOf(pData);
  if (pParts == nullptr) return FALSE;
  for (int i = 0; i < pParts->GetPartCount(); i++) {
    IPart* pPart = pParts->GetPart(i);
    // A negative result means the point lies outside the outline. The first component that passes
    // the filter wins, in part order.
    if (pPart->IsDeleted() || !pPart->IsOnLayer(pLayer) || PtInObjOutline(pPt, pPart) < 0) continue;
    if (pInfo->pfnFilter != nullptr && !pInfo->pfnFilter(pPart, pInfo->pUserData)) continue;
    pInfo->pObject = pPart;
    pInfo->nDistance = 0;
    pInfo->nLayer = pData->GetLayerList()->IndexOf(pLayer);
    pInfo->nSubLayer = -1;
    return TRUE;
  }
  return FALSE;
}

void CDraw::DrawAfterLayer(CDC* pPrinter, IZoom* pZoom, IGraphicData* pData, ILayer* pLayer,
                           ITransparent* pBlend, COLORREF crBack) {
  if (!IsSideLayer(pLayer)) return;
  IPartManager* pParts = PartsOf(pData);
  if (pParts == nullptr || !pParts->AnyPartOnLayer(pLayer)) return;
  // The cast rests on the IsSideLayer test at the top; without it a layer of another kind would be
  // read as a physical one.
  auto* pSide = static_cast<IPhysicLayer*>(pLayer);
  if (m_ict.byComponentVisible) {
    OnFreshCanvas(pPrinter, pBlend, crBack,
                  [&](CDC* pDC) { DrawComponents(pDC, pZoom, pParts, pSide); });
  }
  if (m_ict.byPartNameVisible) {
    OnFreshCanvas(pPrinter, pBlend, crBack,
                  [&](CDC* pDC) { DrawComponentNames(pDC, pZoom, pParts, pLayer); });
  }
}

// Follows the visibility of the components alone: with only the names switched on it returns
// FALSE.
BOOL CDraw::ComponentsRect(ILayer* pLayer, IGraphicData* pData, RECT* pRect) {
  if (!m_ict.byComponentVisible) return FALSE;
  IPartManager* pParts = PartsOf(pData);
  return pParts != nullptr && pParts->CalcRect(pRect, pLayer);
}

BOOL CDraw::SelectComponents(ILayer* pLayer, int nOperation, RECT* pDirty) {
  // Components have neither nets nor D-codes: they take part in the other operations.
  if (nOperation == OP_NET || nOperation == OP_DCODE) return FALSE;
  // Clearing works even when components are not editable, so that an earlier selection can still
  // be removed.
  if (nOperation != OP_CLEAR && !m_ict.byEditable[4]) return FALSE;
  IPartManager* pParts = PartsOf(m_pSelectData);
  BOOL bAny = FALSE;
  for (int i = 0; pParts != nullptr && i < pParts->GetPartCount(); i++) {
    IPart* pPart = pParts->GetPart(i);
    if (!pPart->IsOnLayer(pLayer)) continue;
    // A clear also reaches components that are deleted or hidden by browse mode; the other
    // operations touch only those shown.
    if (nOperation != OP_CLEAR && !ComponentShown(pPart, pLayer)) continue;
    if (SelectFeature(pPart, -1, -1, pLayer, nOperation, pDirty)) bAny = TRUE;
  }
  return bAny;
}

// Outside browse mode a component on the layer is shown unless deleted. In browse mode one pin on
// a browsed net is enough, and a component without such a pin is hidden unless
// byShowAllPartBrowseNet is set.
BOOL CDraw::ComponentShown(IPart* pPart, ILayer* pLayer) const {
  if (pPart->IsDeleted() || !pPart->IsOnLayer(pLayer)) return FALSE;
  if (Shared().nBrowseMode == 0 || m_ict.byShowAllPartBrowseNet) return TRUE;
  for (int i = 0; i < pPart->GetPinCount(); i++) {
    IFeature* pPin = pPart->GetPin(i, nullptr);
    // The class is tested before the cast, because GetNet is called through IGraphicFeature.
    if (pPin != nullptr && pPin->GetFeatureClass() == FEATURE_GRAPHIC &&
        InBrowse(static_cast<IGraphicFeature*>(pPin)->GetNet())) {
      return TRUE;
    }
  }
  return FALSE;
}

// Collects the visible components once, then draws them in layers: all filled bodies, then pins,
// frames, numbers and marks component by component, then the extra outlines.
void CDraw::DrawComponents(CDC* pDC, IZoom* pZoom, IPartManager* pParts, IPhysicLayer* pLayer) {
  std::vector<IPart*> shown;
  for (int i = 0; i < pParts->GetPartCount(); i++) {
    IPart* pPart = pParts->GetPart(i);
    RECT rect;
    if (!ComponentShown(pPart, pLayer) || !pZoom->IsRectVisible(pPart->GetRect(&rect, pLayer))) {
      continue;
    }
    shown.push_back(pPart);
  }
  std::vector<POINT> screen;
  // Refills the one shared buffer, so each successful call must be followed by its Polygon before
  // the next call. Fewer than 3 points enclose no area and give FALSE.
  auto outline = [&](IPart* pPart) {
    ISurface* pOutline = pPart->UpdateOutline();
    if (pOutline == nullptr || pOutline->GetPointCount() < 3) return FALSE;
    ToScreen(pZoom, pOutline->GetPoints(), pOutline->GetPointCount(), {0, 0}, &screen);
    return TRUE;
  };
  // Bodies are filled in a loop of their own; filled together with the frames, a later body could
  // cover the frame or pin numbers of an overlapping neighbour. A printer gets the frames only.
  if (m_geo.nLineWidthStyle == 0 && !pDC->IsPrinting()) {
    CDrawTools tools(pDC, this, m_ict.crPartBody, 1, TRUE);
    for (IPart* pPart : shown) {
      if (outline(pPart)) pDC->Polygon(screen.data(), static_cast<int>(screen.size()));
    }
  }
  for (IPart* pPart : shown) {
    const BOOL bSelected = pPart->IsSelected();
    // The pads of a selected component are painted again in the highlight colour, but only those
    // on this layer, since their D-codes are looked up in this layer's table.
    if (bSelected) {
      for (int i = 0; i < pPart->GetPinCount(); i++) {
        IFeature* pPin = pPart->GetPin(i, nullptr);
        if (pPart->GetPinLayer(i) != pLayer || pPin == nullptr || pPin->GetTypeCode() != OBJ_PAD) {
          continue;
        }
        DrawPad(pDC, pZoom, static_cast<IPad*>(pPin), pLayer->GetDCodeManager(),
                m_geo.crHighlight);
      }
    }
    const COLORREF crFrame = bSelected ? m_geo.crHighlight : m_ict.crPartFrame;
    if (outline(pPart)) {
      CDrawTools tools(pDC, this, crFrame, 2, FALSE);
      pDC->Polygon(screen.data(), static_cast<int>(screen.size()));
    }
    if (m_ict.byPartFootVisible) DrawPinNumbers(pDC, pZoom, pPart, pLayer);
    DrawComponentMark(pDC, pZoom, pPart, crFrame);
  }
  if (m_ict.byPartExtraVisible) DrawComponentExtras(pDC, pZoom, shown);
}

void CDraw::DrawComponentExtras(CDC* pDC, IZoom* pZoom, const std::vector<IPart*>& parts) {
  std::vector<POINT> screen;
  for (IPart* pPart : parts) {
    ISurface* pExtra = pPart->GetOutline();
    if (pExtra == nullptr || pExtra->GetPointCount() < 2) continue;
    ToScreen(pZoom, pExtra->GetPoints(), pExtra->GetPointCount(), {0, 0}, &screen);
    // Polyline does not close a shape as Polygon does, so the first point is repeated: 4 corners
    // become 5 points and 4 sides.
    screen.push_back(screen.front());
    CDrawTools tools(pDC, this, pPart->IsSelected() ? m_geo.crHighlight : m_ict.crPartExtra, 2,
                     FALSE);
    pDC->Polyline(screen.data(), static_cast<int>(screen.size()));
  }
}

void CDraw::DrawPinNumbers(CDC* pDC, IZoom* pZoom, IPart* pPart, IPhysicLayer* pLayer) {
  const COLORREF crBack = pDC->GetBkColor();
  COLORREF cr = m_ict.crPartBody;
  // In the filled style the numbers take the background colour, or 0x010101 when that equals the
  // body colour. The other styles keep the body colour.
  if (m_geo.nLineWidthStyle == 0) cr = crBack == m_ict.crPartBody ? 0x010101 : crBack;
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF crOldText = pDC->SetTextColor(cr);
  IDCodeManager* pDCodes = pLayer->GetDCodeManager();
  for (int i = 0; i < pPart->GetPinCount(); i++) {
    int nValue = 0;
    IFeature* pPin = pPart->GetPin(i, &nValue);
    if (pPart->GetPinLayer(i) != pLayer || pPin == nullptr || pPin->GetTypeCode() != OBJ_PAD) {
      continue;
    }
    CString sNumber;
    sNumber.Format("%d", nValue);
    DrawPadLabel(pDC, pZoom, static_cast<IPad*>(pPin), pDCodes, sNumber);
  }
  pDC->SetTextColor(crOldText);
  pDC->SetBkMode(nOldMode);
}

// Fits a text into the box of the pad's aperture. The extent is relative to the aperture's centre,
// so it is moved to the pad before the transforms. Without a D-code table or a known D-code
// nothing is drawn.
void CDraw::DrawPadLabel(CDC* pDC, IZoom* pZoom, IPad* pPad, IDCodeManager* pDCodes,
                         const CString& sText) {
  RECT extent;
  float fAngle = 0.0f;
  if (pDCodes == nullptr || !pDCodes->GetDCodeInfo(pPad->GetDCode(), nullptr, nullptr, nullptr,
                                                    &extent, nullptr, &fAngle)) {
    return;
  }
  POINT c;
  pPad->GetCenter(&c);
  RECT rect = MovedRect(extent, c.x, c.y);
  UnitRect(&rect);
  pZoom->LPtoDP(&rect);
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  // A box of one pixel or less in either direction has no room for a label.
  if (w <= 1 || h <= 1) return;
  // An aperture turned off the axes carries its label along its own angle.
  const int nAngle = ((static_cast<int>(std::lround(fAngle)) % 180) + 180) % 180;
  if (nAngle % 90 != 0) {
    DrawFittedText(pDC, sText, rect, nAngle, 90, TRUE);
    return;
  }
  // On the axes the label runs along the longer side: a box 20 wide and 60 high gets 90 degrees.
  DrawFittedText(pDC, sText, rect, h > w ? 90 : 0, 90);
}

void CDraw::DrawComponentMark(CDC* pDC, IZoom* pZoom, IPart* pPart, COLORREF cr) {
  RECT rect;
  pPart->GetRect(&rect, nullptr);
  UnitRect(&rect);
  pZoom->LPtoDP(&rect);
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  POINT c;
  pPart->GetCenter(&c);
  UnitPoint(&c);
  pZoom->LPtoDP(&c);
  CDrawTools tools(pDC, this, cr, 1, FALSE);
  const int nAngle = pPart->GetAngle();
  if (nAngle % 90 == 0) {
    // Sizes follow the shorter side: a box of 80 by 48 pixels gives 6 for the centre mark and 3
    // for the decal mark.
    const int a = std::min(w, h) / 8;
    DrawPlus(pDC, c, a);
    DrawDecalMark(pDC, pZoom, pPart, std::min(w, h) / 16);
    return;
  }
  // Two diameters along the component's turned axes.
  const double fHalf = w / 8.0;
  for (int k = 0; k < 2; k++) {
    const double f = (static_cast<double>(nAngle) + 90 * k) * PI_DOUBLE / 180.0;
    const int dx = static_cast<int>(std::lround(fHalf * std::cos(f)));
    const int dy = static_cast<int>(std::lround(fHalf * std::sin(f)));
    // Screen y grows downwards, so dy is added at the start and subtracted at the end. With w = 80
    // and 30 degrees, fHalf is 10, dx 9 and dy 5; the second pass, at 120 degrees, gives -5 and 9.
    pDC->MoveTo(c.x - dx, c.y + dy);
    pDC->LineTo(c.x + dx, c.y - dy);
  }
  DrawDecalMark(pDC, pZoom, pPart, std::min(w, h) / 16);
}

// Draws with the pen the caller has selected. The callers pass a sixteenth of the shorter side, so
// a component under 32 pixels gets no mark.
void CDraw::DrawDecalMark(CDC* pDC, IZoom* pZoom, IPart* pPart, int a) {
  POINT p;
  if (a <= 1 || !pPart->GetDecalPoint(&p)) return;
  UnitPoint(&p);
  pZoom->LPtoDP(&p);
  pDC->MoveTo(p.x - a, p.y);
  // LineTo leaves out its end point; the extra pixel makes both arms equally long.
  pDC->LineTo(p.x + a + 1, p.y);
  pDC->MoveTo(p.x, p.y - a);
  pDC->LineTo(p.x, p.y + a + 1);
  // Two short strokes across the upper corners tell the mark from the centre's.
  const int b = std::max(1, a / 2);
  pDC->MoveTo(p.x - b, p.y - b);
  pDC->LineTo(p.x, p.y);
  pDC->MoveTo(p.x + b, p.y - b);
  pDC->LineTo(p.x, p.y);
}

void CDraw::DrawComponentNames(CDC* pDC, IZoom* pZoom, IPartManager* pParts, ILayer* pLayer) {
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF crOldText = pDC->GetTextColor();
  const int nPercent = pDC->IsPrinting() ? NAME_FIT_PRINT : NAME_FIT_SCREEN;
  for (int i = 0; i < pParts->GetPartCount(); i++) {
    IPart* pPart = pParts->GetPart(i);
    RECT rect;
    // The visibility test also fills rect, which is converted below to become the box of the name.
    if (!ComponentShown(pPart, pLayer) || !pZoom->IsRectVisible(pPart->GetRect(&rect, pLayer))) {
      continue;
    }
    CString sName;
    pPart->GetName(&sName);
    if (m_ict.byNailTextDetail) {
      CString texts[PART_TEXT_COUNT];
      // The value replaces the name in this mode; when there is none the text is empty and becomes
      // a question mark below.
      sName = pPart->GetValues(texts) ? texts[PART_TEXT_VALUE] : CString();
    }
    if (sName.IsEmpty()) sName = "?";
    // A selected name takes the complement of its colour, masked to the three colour bytes:
    // 0x00FFFF becomes 0xFF0000.
    const COLORREF cr = pPart->IsSelected() ? ~m_ict.crPartName & 0xFFFFFF : m_ict.crPartName;
    pDC->SetTextColor(cr);
    int nAngle = pPart->GetAngle();
    // Seen from the other side a turn runs the opposite way: 30 degrees becomes 330.
    if (pPart->IsOnBottom()) nAngle = 360 - nAngle;
    UnitRect(&rect);
    pZoom->LPtoDP(&rect);
    DrawFittedText(pDC, sName, rect, nAngle, nPercent, TRUE);
  }
  pDC->SetTextColor(crOldText);
  pDC->SetBkMode(nOldMode);
}

void CDraw::DrawFootprint(CDC* pDC, IZoom* pZoom, IPackage* pPackage, COLORREF crPad,
                          COLORREF crOutline, COLORREF crText) {
  if (pPackage == nullptr) return;
  RECT rect;
  pPackage->CalcRect(&rect);
  // A rectangle with its sides reversed counts as empty, and nothing is drawn.
  if (rect.left > rect.right || rect.top > rect.bottom || !pZoom->IsRectVisible(&rect)) return;
  struct PIN {
    IPad* pPad;
    IDCodeManager* pDCodes;
    CString sLabel;
  };
  std::vector<PIN> pins;
  for (int i = 0; i < pPackage->GetPinCount(); i++) {
    int nValue = 0;
    IFeature* pPin = pPackage->GetPin(i, &nValue);
    if (pPin == nullptr || pPin->GetTypeCode() != OBJ_PAD) continue;
    IPhysicLayer* pLayer = pPackage->GetPinLayer(i);
    CString sNumber;
    sNumber.Format("%d", nValue);
    CString sName;
    pPackage->GetPinName(&sName, i);
    CString sLabel = sNumber;
    // The name is added only when it says more than the number: pin 3 named A1 reads 3[A1], while
    // a pin 3 named 3 reads 3.
    if (!sName.IsEmpty() && sName != sNumber) sLabel += "[" + sName + "]";
    pins.push_back({static_cast<IPad*>(pPin),
                    pLayer != nullptr ? pLayer->GetDCodeManager() : nullptr, sLabel});
  }
  {
    CDrawTools tools(pDC, this, crPad, 1, TRUE);
    for (const PIN& pin : pins) DrawPad(pDC, pZoom, pin.pPad, pin.pDCodes, crPad);
  }
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF crOldText = pDC->SetTextColor(crText);
  // Labels wait until all pads are painted, so that no pad covers the label of a neighbour.
  for (const PIN& pin : pins) DrawPadLabel(pDC, pZoom, pin.pPad, pin.pDCodes, pin.sLabel);
  // The text state is put back before the outline, because the test below may return early.
  pDC->SetTextColor(crOldText);
  pDC->SetBkMode(nOldMode);
  ISurface* pOutline = pPackage->GetOutline();
  if (pOutline == nullptr || pOutline->GetPointCount() < 2) return;
  std::vector<POINT> screen;
  ToScreen(pZoom, pOutline->GetPoints(), pOutline->GetPointCount(), {0, 0}, &screen);
  CDrawTools tools(pDC, this, crOutline, 2, FALSE);
  pDC->Polygon(screen.data(), static_cast<int>(screen.size()));
}
