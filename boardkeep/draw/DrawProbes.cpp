// CDraw: the probes (nails) of a side layer: the probe filter, the nail shapes by the shape
// code of the probe database and the safety rings round them.
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <corekit/IZoom.h>
#include <gdi/Gdi.h>

#include <algorithm>
#include <cmath>

#include "../model/ModelContext.h"
#include "Draw.h"
#include "DrawTools.h"

namespace {

// Test-point kinds of the pad a probe touches.
constexpr int TP_KIND_SECOND = 2;
constexpr int TP_KIND_BACKUP = 3;
// A probe without a type is drawn as a magenta circle of this diameter.
constexpr COLORREF UNTYPED_COLOR = 0xFF00FF;
constexpr int UNTYPED_DIAMETER = 10000;
// Black is the transparency key of the layer canvases; black probes take a near black.
constexpr COLORREF NEAR_BLACK = 0x0A0A0A;
constexpr double PI = 3.14159265358979323846;

void Cross(CDC* pDC, POINT c, int a) {
  pDC->MoveTo(c.x - a, c.y);
  pDC->LineTo(c.x + a + 1, c.y);
  pDC->MoveTo(c.x, c.y - a);
  pDC->LineTo(c.x, c.y + a + 1);
}

void Circle(CDC* pDC, POINT c, int r) { pDC->Ellipse(c.x - r, c.y - r, c.x + r + 1, c.y + r + 1); }

// A regular polygon of n corners on the circle of radius a, the first at fStart degrees
// (counted anticlockwise from the right on the board, so screen y is negated).
void RegularPolygon(CDC* pDC, POINT c, int a, int n, double fStart) {
  POINT pts[8];
  for (int i = 0; i < n; i++) {
    const double f = (fStart + 360.0 * i / n) * PI / 180.0;
    pts[i] = {c.x + static_cast<LONG>(std::lround(a * std::cos(f))),
              c.y - static_cast<LONG>(std::lround(a * std::sin(f)))};
  }
  pDC->Polygon(pts, n);
}

void Square(CDC* pDC, POINT c, int a) {
  const int h = static_cast<int>(std::lround(a * 0.7071));
  pDC->Rectangle(c.x - h, c.y - h, c.x + h + 1, c.y + h + 1);
}

void Triangle(CDC* pDC, POINT c, int a) {
  const LONG dx = std::lround(a * std::cos(PI / 6));
  const LONG dy = std::lround(a * std::sin(PI / 6));
  const POINT pts[3] = {{c.x, c.y - a}, {c.x + dx, c.y + dy}, {c.x - dx, c.y + dy}};
  pDC->Polygon(pts, 3);
}

// The base shape of the codes that repeat one of 0, 1, 3, 4, 6 with a cross.
void BaseShape(CDC* pDC, POINT c, int a, int nCode) {
  switch (nCode) {
    case 0: Circle(pDC, c, a); break;
    case 1: Square(pDC, c, a); break;
    case 2: Triangle(pDC, c, a); break;
    case 3: RegularPolygon(pDC, c, a, 6, 0.0); break;
    case 4: RegularPolygon(pDC, c, a, 4, 0.0); break;
    case 6: RegularPolygon(pDC, c, a, 8, 22.5); break;
    default: break;
  }
}

void XCross(CDC* pDC, POINT c, int d) {
  pDC->MoveTo(c.x - d, c.y - d);
  pDC->LineTo(c.x + d + 1, c.y + d + 1);
  pDC->MoveTo(c.x - d, c.y + d);
  pDC->LineTo(c.x + d + 1, c.y - d - 1);
}

}  // namespace

BOOL CDraw::ProbeRecord(IProbe* pProbe, PROBE_TYPE_ENTRY* pEntry) {
  const int nIndex = pProbe->GetTypeIndex();
  if (nIndex == -1) {
    pEntry->crColor = UNTYPED_COLOR;
    pEntry->nShape = 0;
    pEntry->nSize = UNTYPED_DIAMETER;
    pEntry->nShownSize = 0;
    pEntry->nProbeSpacing = 0;
    return TRUE;
  }
  IProbeDB* pDB = CModelContext::GetProbeDB();
  if (pDB == nullptr) return FALSE;
  const int nKind = std::min<int>(pProbe->GetType(), PROBE_KIND_ASSIST);
  return nKind >= 0 && pDB->GetProbeType(nKind, nIndex, pEntry);
}

void CDraw::DrawNailShape(CDC* pDC, POINT c, int a, int nCode, COLORREF cr) {
  switch (nCode) {
    case 5:
      Circle(pDC, c, a);
      Cross(pDC, c, 2 * a);
      break;
    case 7: case 8: case 9: case 10: case 11: {
      static const int BASE[] = {0, 1, 3, 4, 6};
      BaseShape(pDC, c, a, BASE[nCode - 7]);
      Cross(pDC, c, a);
      break;
    }
    case 12: Cross(pDC, c, a); break;
    case 13: {
      pDC->MoveTo(c.x - a, c.y);
      pDC->LineTo(c.x + a + 1, c.y);
      XCross(pDC, c, static_cast<int>(std::lround(a * std::cos(PI / 4))));
      break;
    }
    case 14: {
      Circle(pDC, c, a);
      const int r = a / 2;
      if (r < 4) {
        pDC->SetPixel(c.x, c.y, cr);
        break;
      }
      CDrawTools dot(pDC, this, cr, 1, TRUE);
      Circle(pDC, c, r);
      break;
    }
    case 15: Circle(pDC, c, a); XCross(pDC, c, static_cast<int>(std::lround(a * 0.7071))); break;
    case 16: {
      CDrawTools fill(pDC, this, cr, 1, TRUE);
      Circle(pDC, c, a);
      break;
    }
    default: BaseShape(pDC, c, a, nCode); break;
  }
}

void CDraw::DrawProbe(CDC* pDC, IZoom* pZoom, IProbe* pProbe) {
  PROBE_TYPE_ENTRY entry;
  if (!ProbeRecord(pProbe, &entry)) return;
  COLORREF cr = pProbe->IsSelected() ? GetHighlightColor() : entry.crColor;
  if (cr == 0) cr = NEAR_BLACK;
  POINT c;
  pProbe->GetPosition(&c);
  UnitPoint(&c);
  pZoom->LPtoDP(&c);
  const int nDiameter = entry.nShownSize > 0 ? entry.nShownSize : entry.nSize;
  {
    CDrawTools pen(pDC, this, cr, 3, FALSE);
    DrawNailShape(pDC, c, pZoom->LPtoDP(nDiameter) / 2, entry.nShape, cr);
  }
  if (m_ict.byProbeSpaceVisible) DrawProbeSpace(pDC, pZoom, pProbe);
}

void CDraw::DrawProbeSpace(CDC* pDC, IZoom* pZoom, IProbe* pProbe) {
  PROBE_TYPE_ENTRY entry;
  if (!ProbeRecord(pProbe, &entry)) return;
  const COLORREF cr = entry.crColor == 0 ? 0x404040 : entry.crColor;
  const int nDiameter = entry.nShownSize > 0 ? entry.nShownSize : entry.nSize;
  POINT c;
  pProbe->GetPosition(&c);
  UnitPoint(&c);
  pZoom->LPtoDP(&c);
  const int r = pZoom->LPtoDP(nDiameter / 2 + entry.nProbeSpacing / 2);
  CDrawTools pen(pDC, this, cr, 2, FALSE, PS_DOT);
  Circle(pDC, c, r);
}

BOOL CDraw::ProbeShown(IProbe* pProbe) {
  const int nType = pProbe->GetType();
  if (nType == PROBE_KIND_SMD || nType == PROBE_KIND_HOLE) return TestPointProbeShown(pProbe);
  if (m_pUnit != nullptr && !pProbe->GetInUnit()) return FALSE;
  if (nType == PROBE_KIND_GUIDE) return m_ict.byProbeKind[2] != 0;
  if (!m_ict.byProbeKind[3]) return FALSE;
  CString sName;
  IProbeDB* pDB = CModelContext::GetProbeDB();
  if (pDB != nullptr) pDB->GetProbeTypeName(&sName, PROBE_KIND_ASSIST, pProbe->GetTypeIndex());
  return NameVisible(1, sName);
}

BOOL CDraw::TestPointProbeShown(IProbe* pProbe) {
  const BOOL bBrowsing = Shared().nBrowseMode != 0;
  if (!bBrowsing && AllTestPointProbesShown()) return TRUE;
  auto* pPad = dynamic_cast<IPad*>(pProbe->GetAttached());
  if (bBrowsing && (pPad == nullptr || !InBrowse(pPad->GetNet()))) return FALSE;
  const int nTpKind = pPad != nullptr ? pPad->GetExtInt() : 0;
  if (nTpKind == TP_KIND_BACKUP && !m_ict.byBackupTpSignVisible) return FALSE;
  if (nTpKind == TP_KIND_SECOND && !m_ict.bySecondTpVisible) return FALSE;
  if (!m_ict.byProbeKind[pProbe->GetType()]) return FALSE;
  if (pProbe->GetTypeIndex() == -1) return TRUE;
  IProbeDB* pDB = CModelContext::GetProbeDB();
  const int nClass =
      pDB != nullptr ? pDB->GetProbeTypeNo(pProbe->GetType(), pProbe->GetTypeIndex()) : 1;
  return GetProbeSizeVisible(nClass);
}

BOOL CDraw::AllTestPointProbesShown() {
  if (!m_ict.byBackupTpSignVisible || !m_ict.bySecondTpVisible) return FALSE;
  if (!m_ict.byProbeKind[0] || !m_ict.byProbeKind[1]) return FALSE;
  for (int nClass = 1; nClass <= 8; nClass++) {
    if (!GetProbeSizeVisible(nClass)) return FALSE;
  }
  return TRUE;
}

void CDraw::DrawProbes(CDC* pDC, IZoom* pZoom, ILayer* pLayer) {
  auto* pSide = dynamic_cast<IIctPhysicLayer*>(pLayer);
  IProbeList* pList = pSide != nullptr ? pSide->GetProbeList() : nullptr;
  if (pList == nullptr || !m_ict.byProbeVisible) return;
  for (int i = 0; i < pList->GetProbeCount(); i++) {
    IProbe* pProbe = pList->GetProbe(i);
    if (!pProbe->IsDeleted() && ProbeShown(pProbe)) DrawProbe(pDC, pZoom, pProbe);
  }
  if (Shared().nBrowseMode != 0 || (!m_ict.byProbeKind[2] && !m_ict.byProbeKind[3])) return;
  for (int i = 0; i < pList->GetProbe2Count(); i++) {
    IProbe* pProbe = pList->GetProbe2(i);
    if (!pProbe->IsDeleted() && ProbeShown(pProbe)) DrawProbe(pDC, pZoom, pProbe);
  }
}
