// MacroMoire: drawing, geometry, turning and RS-274-X line of the moire primitive.
#include "MacroMoire.h"

#include <common/Saturate.h>
#include <base/Archive.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>

#include <algorithm>

#include "../draw/DrawScope.h"

// Measures, turns, exports and draws concentric rings with a two-bar crosshair about one position.
// The angle matters only to the bars, so Rotate and Mirror move the position through the base
// class and then adjust the angle. GetRect calls this method once for each bar, with the lengths
// exchanged, when the bars are not parallel to the axes. Draw places the rings around the
// transformed centre and then calls DrawBar twice, 90 degrees apart.
void MacroMoire::AddBarBox(RECT* pRect, LONG nAlong, LONG nAcross) const {
  const LONG a = nAlong / 2, b = nAcross / 2;
  const POINT corners[4] = {{a, b}, {-a, b}, {-a, -b}, {a, -b}};
  for (POINT p : corners) {
    IMath::Rotate(&p, static_cast<double>(m_fAngle));
    p.x = SatAdd(p.x, m_pos.x);
    p.y = SatAdd(p.y, m_pos.y);
    IMath::RectOrPt(pRect, &p);
  }
}

void MacroMoire::GetRect(RECT* pOut) const {
  // At a quarter turn the bars lie along the axes, so the larger of diameter and bar length
  // decides the box: 100 and 140 give r = 70. Bar thickness is not looked at here.
  if (TruncTo<int>(m_fAngle) % 90 == 0) {
    const LONG r = std::max(m_nDiameter, m_nCrosshairLength) / 2;
    *pOut = {SatSub(m_pos.x, r), SatSub(m_pos.y, r), SatAdd(m_pos.x, r), SatAdd(m_pos.y, r)};
    return;
  }
  const LONG r = m_nDiameter / 2;
  // Starts from the rings alone, then grows by the turned corners of both bars. With diameter 100,
  // bar length 200 and a very thin bar at 45 degrees, the box grows from 50 to about 71 on each
  // side.
  RECT rect{SatSub(m_pos.x, r), SatSub(m_pos.y, r), SatAdd(m_pos.x, r), SatAdd(m_pos.y, r)};
  AddBarBox(&rect, m_nCrosshairLength, m_nCrosshairThickness);
  AddBarBox(&rect, m_nCrosshairThickness, m_nCrosshairLength);
  *pOut = rect;
}

int MacroMoire::HitTest(const POINT* pPoint) const {
  // The hit area is an upright square that ignores the angle, so the gaps between rings and the
  // square's corners count as inside. With diameter 100 and bar length 140, the point 70 right and
  // 70 up from the position is a hit.
  const LONG r = std::max(m_nDiameter, m_nCrosshairLength) / 2;
  if (pPoint->x < SatSub(m_pos.x, r) || pPoint->x > SatAdd(m_pos.x, r) || pPoint->y < SatSub(m_pos.y, r) ||
      pPoint->y > SatAdd(m_pos.y, r))
    return -1;
  return IMath::CalDisp(pPoint, &m_pos);
}

BOOL MacroMoire::IsSame(const MacroPrimitive* pOther) const {
  // The angle is compared exactly, so 0 and 360 degrees count as different although they draw
  // alike.
  if (!MacroPrimitive::IsSame(pOther)) return FALSE;
  const auto* p = static_cast<const MacroMoire*>(pOther);
  return p->m_nDiameter == m_nDiameter && p->m_nRingThickness == m_nRingThickness &&
         p->m_nGap == m_nGap && p->m_nMaxRings == m_nMaxRings &&
         p->m_nCrosshairLength == m_nCrosshairLength &&
         p->m_nCrosshairThickness == m_nCrosshairThickness && p->m_fAngle == m_fAngle;
}

void MacroMoire::CopyFrom(const MacroPrimitive* pOther) { *this = *static_cast<const MacroMoire*>(pOther); }

MacroPrimitive* MacroMoire::Clone() const { return new MacroMoire(*this); }

BOOL MacroMoire::Serialize(CArchive& ar) {
  MacroPrimitive::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nDiameter << m_nRingThickness << m_nGap << m_nMaxRings << m_nCrosshairLength
       << m_nCrosshairThickness << m_fAngle;
    return TRUE;
  }
  ar >> m_nDiameter >> m_nRingThickness >> m_nGap >> m_nMaxRings >> m_nCrosshairLength >>
      m_nCrosshairThickness >> m_fAngle;
  // Cleaned up before use because GetRect and WriteAm turn the angle into whole degrees, and
  // converting a NaN or a huge float to int is undefined.
  m_fAngle = LoadedAngle(m_fAngle);
  return HasValidSizes();
}

bool MacroMoire::HasValidSizes() const {
  return m_nDiameter >= 0 && m_nRingThickness >= 0 && m_nGap >= 0 && m_nMaxRings >= 0 &&
         m_nCrosshairLength >= 0 && m_nCrosshairThickness >= 0;
}

BOOL MacroMoire::ToLines(IDCodeToLineInfo* /*pSink*/) const { return FALSE; }

void MacroMoire::Rotate(float fAngle, MacroPrimitive** ppReplacement) {
  MacroPrimitive::Rotate(fAngle, ppReplacement);
  m_fAngle = AddAngleOnce(m_fAngle, fAngle);
}

void MacroMoire::Mirror(BOOL bMirrorX, BOOL bMirrorY) {
  MacroPrimitive::Mirror(bMirrorX, bMirrorY);
  m_fAngle = MirrorAngle(m_fAngle, bMirrorX, bMirrorY);
}

void MacroMoire::WriteAm(int nRotation, double fDivisor, CString* pOut) const {
  const POINT p = RotatedPosition(nRotation);
  // Bar thickness is written before bar length, the reverse of the archive order. The angle field
  // is the sum in whole degrees, not reduced to one turn: 90 and 30.7 give 120.00. This line
  // carries no exposure.
  pOut->AppendFormat("6, %.6f, %.6f, %.6f, %.6f, %.6f, %d, %.6f, %.6f, %2.2f*\n", p.x / fDivisor,
                     p.y / fDivisor, m_nDiameter / fDivisor, m_nRingThickness / fDivisor,
                     m_nGap / fDivisor, m_nMaxRings, m_nCrosshairThickness / fDivisor,
                     m_nCrosshairLength / fDivisor,
                     static_cast<double>(nRotation + static_cast<int>(m_fAngle)));
}

void MacroMoire::Draw(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext,
                      int nAngle, BOOL bMirrorX, BOOL bMirrorY) const {
  IZoom* pZoom = pContext->pZoom;
  const POINT c = ToScreen(m_pos, pOrigin, pContext, nAngle, bMirrorX, bMirrorY);
  {
    CPen pen(PS_SOLID, pZoom->LPtoDP(m_nRingThickness), pContext->crColor);
    CDrawScope scope(pDC, pContext->bOutlineOnly ? nullptr : &pen,
                     pContext->bOutlineOnly ? nullptr : CDrawScope::NullBrush());
    const LONG nPitch = pZoom->LPtoDP(m_nRingThickness + m_nGap);
    // A wide pen is centred on its path, so the radius runs along the middle of the ring. At one
    // pixel per unit, diameter 100 and thickness 10 give r = 45, inked from 40 to 50; with gap 5
    // the next radii are 30, 15 and 0.
    LONG r = pZoom->LPtoDP((m_nDiameter - m_nRingThickness) / 2);
    // Each ring is at least one pixel smaller, so a stored ring count cannot run away.
    for (int i = 0; i < m_nMaxRings && r >= 0; ++i, r -= nPitch) {
      pDC->Ellipse(c.x - r, c.y - r, c.x + r + 1, c.y + r + 1);
      // When thickness and gap together shrink to no pixels the radius would stay the same, so one
      // ring is drawn and the loop ends.
      if (nPitch <= 0) break;
    }
  }
  DrawBar(pDC, pOrigin, pContext, nAngle, bMirrorX, bMirrorY, m_fAngle);
  DrawBar(pDC, pOrigin, pContext, nAngle, bMirrorX, bMirrorY, m_fAngle + 90);
}

// A crosshair bar about the position, turned by fAngle, through the drawing transform.
void MacroMoire::DrawBar(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext,
                         int nAngle, BOOL bMirrorX, BOOL bMirrorY, float fAngle) const {
  const LONG a = m_nCrosshairLength / 2, b = m_nCrosshairThickness / 2;
  const POINT corners[4] = {{a, b}, {-a, b}, {-a, -b}, {a, -b}};
  POINT screen[5];
  for (int i = 0; i < 4; ++i) {
    POINT p = corners[i];
    // Turned about the bar's own centre before the position is added; the other order would swing
    // the bar around the macro's origin.
    IMath::Rotate(&p, static_cast<double>(fAngle));
    p.x += m_pos.x;
    p.y += m_pos.y;
    screen[i] = ToScreen(p, pOrigin, pContext, nAngle, bMirrorX, bMirrorY);
  }
  screen[4] = screen[0];
  // Checked on the final pixels, after every turn and mirror: two neighbouring sides parallel to
  // the axes make the bar an upright rectangle, for which opposite corners are enough.
  const bool bUpright = (screen[0].x == screen[1].x || screen[0].y == screen[1].y) &&
                        (screen[1].x == screen[2].x || screen[1].y == screen[2].y);
  if (!bUpright) {
    pDC->Polygon(screen, 5);
    return;
  }
  CRect r(screen[0], screen[2]);
  // Turning or mirroring can leave the corners in any order: (50, 20) and (10, 40) become left 10,
  // top 20, right 50, bottom 40.
  r.NormalizeRect();
  pDC->Rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
}
