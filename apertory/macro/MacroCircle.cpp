// MacroCircle: drawing, geometry, outline and RS-274-X line of the circle primitive.
#include "MacroCircle.h"

#include <apertory/IDCodeToLineInfo.h>
#include <base/Archive.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <common/Saturate.h>

void MacroCircle::GetRect(RECT* pOut) const {
  const LONG r = m_nDiameter / 2;
  *pOut = {SatSub(m_pos.x, r), SatSub(m_pos.y, r), SatAdd(m_pos.x, r), SatAdd(m_pos.y, r)};
}

// Returns the distance from the centre, so 0 is a hit at the centre and only -1 is a miss. The
// edge itself counts as inside.
int MacroCircle::HitTest(const POINT* pPoint) const {
  const double f = IMath::CalDispDouble(pPoint, &m_pos);
  if (f > m_nDiameter / 2.0) return -1;
  return IMath::Long(f);
}

BOOL MacroCircle::IsSame(const MacroPrimitive* pOther) const {
  if (!MacroPrimitive::IsSame(pOther)) return FALSE;
  // Safe to read only after the base comparison, because the cast itself checks nothing.
  return static_cast<const MacroCircle*>(pOther)->m_nDiameter == m_nDiameter;
}

void MacroCircle::CopyFrom(const MacroPrimitive* pOther) {
  MacroPrimitive::CopyFrom(pOther);
  m_nDiameter = static_cast<const MacroCircle*>(pOther)->m_nDiameter;
}

MacroPrimitive* MacroCircle::Clone() const { return new MacroCircle(*this); }

BOOL MacroCircle::Serialize(CArchive& ar) {
  MacroPrimitive::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nDiameter;
    return TRUE;
  }
  ar >> m_nDiameter;
  return HasValidSizes();
}

// A zero diameter is accepted; AddPrimitive and loading both rely on this check.
bool MacroCircle::HasValidSizes() const { return m_nDiameter >= 0; }

BOOL MacroCircle::ToLines(IDCodeToLineInfo* pSink) const {
  POINT from = m_pos, to = m_pos;
  // A line of no length with the diameter as its width stands for the disc.
  pSink->AddLine(&from, &to, m_nDiameter, 1);
  return TRUE;
}

void MacroCircle::WriteAm(int nRotation, double fDivisor, CString* pOut) const {
  // Only the centre has to be turned, as a circle looks the same at every angle.
  const POINT p = RotatedPosition(nRotation);
  pOut->AppendFormat("1, %d, %.6f, %.6f, %.6f*\n", ExposureFlag(), m_nDiameter / fDivisor,
                     p.x / fDivisor, p.y / fDivisor);
}

void MacroCircle::Draw(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext,
                       int nAngle, BOOL bMirrorX, BOOL bMirrorY) const {
  const POINT c = ToScreen(m_pos, pOrigin, pContext, nAngle, bMirrorX, bMirrorY);
  const LONG r = pContext->pZoom->LPtoDP(m_nDiameter) / 2;
  // Ellipse leaves out the right and bottom edges, so one is added to keep the disc centred: r = 5
  // covers 11 pixels, five on each side of c.
  pDC->Ellipse(c.x - r, c.y - r, c.x + r + 1, c.y + r + 1);
}
