// MacroLine: drawing, geometry, transforms, outline and RS-274-X lines of the stroke primitive.
#include "MacroLine.h"

#include <apertory/IDCodeToLineInfo.h>
#include <base/Archive.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "../draw/DrawScope.h"
#include "../draw/ScreenShape.h"

// Measures, transforms, exports and draws a stroke from its two end points and width. The
// transforms change the ends themselves, and the geometry here does not read the inherited
// position. Draw sends both ends through ToScreen and then picks a thin line, an outline or a
// solid stroke by the width in pixels and the context, while WriteAm turns the ends with
// RotatedPoint.
void MacroLine::GetRect(RECT* pOut) const {
  // Half the width on every side makes room for the round ends; an odd unit is dropped. Ends (0,
  // 0) and (10, 0) with width 5 give w = 2 and the box -2, -2, 12, 2.
  const LONG w = m_nWidth / 2;
  *pOut = {SatSub(std::min(m_from.x, m_to.x), w), SatSub(std::min(m_from.y, m_to.y), w),
           SatAdd(std::max(m_from.x, m_to.x), w), SatAdd(std::max(m_from.y, m_to.y), w)};
}

int MacroLine::HitTest(const POINT* pPoint) const {
  const double f = IMath::PointLine(pPoint, &m_from, &m_to);
  // Halved as a double, so width 5 reaches 2.5 here, slightly beyond the 2 that GetRect uses.
  if (f > m_nWidth / 2.0) return -1;
  return IMath::Long(f);
}

BOOL MacroLine::IsSame(const MacroPrimitive* pOther) const {
  // The base test comes first because it rules out null and other types, which makes the cast
  // below valid. The ends are compared in order, so the same stroke stored the other way round is
  // different.
  if (!MacroPrimitive::IsSame(pOther)) return FALSE;
  const auto* p = static_cast<const MacroLine*>(pOther);
  return p->m_from.x == m_from.x && p->m_from.y == m_from.y && p->m_to.x == m_to.x &&
         p->m_to.y == m_to.y && p->m_nWidth == m_nWidth;
}

void MacroLine::CopyFrom(const MacroPrimitive* pOther) { *this = *static_cast<const MacroLine*>(pOther); }

MacroPrimitive* MacroLine::Clone() const { return new MacroLine(*this); }

BOOL MacroLine::Serialize(CArchive& ar) {
  MacroPrimitive::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_from.x << m_from.y << m_to.x << m_to.y << m_nWidth;
    return TRUE;
  }
  ar >> m_from.x >> m_from.y >> m_to.x >> m_to.y >> m_nWidth;
  // Width zero loads, a negative one returns FALSE; by then the fields already hold the loaded
  // values.
  return HasValidSizes();
}

bool MacroLine::HasValidSizes() const { return m_nWidth >= 0; }

BOOL MacroLine::ToLines(IDCodeToLineInfo* pSink) const {
  POINT from = m_from, to = m_to;
  pSink->AddLine(&from, &to, m_nWidth, 1);
  return TRUE;
}

void MacroLine::Scale(double fScaleX, double fScaleY) {
  MacroPrimitive::Scale(fScaleX, fScaleY);
  // Decided before the loop below changes the ends. A line from (0, 0) to (30, 40) is steep, so
  // scaling by 2 and 3 turns width 10 into 30; at exactly 45 degrees the x factor is used.
  const bool bSteep = std::labs(static_cast<long>(m_to.x) - m_from.x) <
                      std::labs(static_cast<long>(m_to.y) - m_from.y);
  m_nWidth = IMath::Long(m_nWidth * (bSteep ? fScaleY : fScaleX));
  for (POINT* p : {&m_from, &m_to}) {
    p->x = IMath::Long(p->x * fScaleX);
    p->y = IMath::Long(p->y * fScaleY);
  }
}

void MacroLine::Rotate(float fAngle, MacroPrimitive** /*ppReplacement*/) {
  IMath::Rotate(&m_from, static_cast<double>(fAngle));
  IMath::Rotate(&m_to, static_cast<double>(fAngle));
}

void MacroLine::Mirror(BOOL bMirrorX, BOOL bMirrorY) {
  for (POINT* p : {&m_from, &m_to}) {
    if (bMirrorX) p->x = SatNeg(p->x);
    if (bMirrorY) p->y = SatNeg(p->y);
  }
}

void MacroLine::Offset(const POINT* pDelta) {
  for (POINT* p : {&m_from, &m_to}) {
    p->x = SatAdd(p->x, pDelta->x);
    p->y = SatAdd(p->y, pDelta->y);
  }
}

void MacroLine::WriteAm(int nRotation, double fDivisor, CString* pOut) const {
  const POINT a = RotatedPoint(m_from, nRotation), b = RotatedPoint(m_to, nRotation);
  const int e = ExposureFlag();
  const double w = m_nWidth / fDivisor;
  pOut->AppendFormat("1, %d, %.6f, %.6f, %.6f*\n", e, w, a.x / fDivisor, a.y / fDivisor);
  // The ends are already turned, so the closing rotation field stays 0; nRotation here would turn
  // the line a second time.
  pOut->AppendFormat("20, %d, %.6f, %.6f, %.6f, %.6f, %.6f, 0*\n", e, w, a.x / fDivisor,
                     a.y / fDivisor, b.x / fDivisor, b.y / fDivisor);
  pOut->AppendFormat("1, %d, %.6f, %.6f, %.6f*\n", e, w, b.x / fDivisor, b.y / fDivisor);
}

void MacroLine::Draw(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext,
                     int nAngle, BOOL bMirrorX, BOOL bMirrorY) const {
  const POINT a = ToScreen(m_from, pOrigin, pContext, nAngle, bMirrorX, bMirrorY);
  const POINT b = ToScreen(m_to, pOrigin, pContext, nAngle, bMirrorX, bMirrorY);
  const LONG w = pContext->pZoom->LPtoDP(m_nWidth);
  const bool bPoint = a.x == b.x && a.y == b.y;
  if (w <= 1) {
    if (bPoint) {
      // LineTo leaves out its end pixel, so a stroke that shrinks to one pixel would vanish
      // without this.
      pDC->SetPixel(a, pContext->crColor);
    } else {
      pDC->MoveTo(a);
      pDC->LineTo(b);
    }
    return;
  }
  if (pContext->bOutlineOnly) {
    // Two straight sides joined by half circles, in pixels.
    const double fLength = std::hypot(double(b.x - a.x), double(b.y - a.y));
    const double fAngle =
        bPoint ? 0 : std::atan2(double(b.y - a.y), double(b.x - a.x)) * IMath::RAD_TO_DEG;
    // The half circles add w / 2 beyond each end: pixel ends (0, 0) and (30, 40) with w = 10 give
    // a length of 50 + 10 = 60.
    CScreenShape::DrawClosed(pDC, CScreenShape::RoundRectOutline((a.x + b.x) / 2.0,
                                                                 (a.y + b.y) / 2.0, fLength + w,
                                                                 w, w, fAngle));
    return;
  }
  // Pen and brush are declared before the scope so that they outlive it, since locals are
  // destroyed in reverse order.
  CPen pen(PS_SOLID, w, pContext->crColor);
  CBrush brush(pContext->crColor);
  CDrawScope scope(pDC, &pen, &brush);
  if (bPoint) {
    // A stroke without length is the dot of its round end.
    const LONG r = w / 2;
    CPen none(PS_NULL, 0, pContext->crColor);
    CDrawScope dot(pDC, &none, nullptr);
    // GDI excludes the right and bottom edges, hence the + 1: w = 7 gives r = 3 and a box seven
    // pixels wide.
    pDC->Ellipse(a.x - r, a.y - r, a.x + r + 1, a.y + r + 1);
    return;
  }
  pDC->MoveTo(a);
  pDC->LineTo(b);
}
