// MacroThermal: drawing, geometry, turning and RS-274-X line of the thermal primitive.
#include "MacroThermal.h"

#include <common/Saturate.h>
#include <base/Archive.h>
#include <corekit/IMath.h>
#include <gdi/DC.h>

#include <cmath>

#include "DCodeMacro.h"

// Models a ring with two crossing gaps as a centre, two diameters, a gap width and an angle.
// Bounds and hit tests look at the ring alone, while drawing composes a temporary macro from
// circles and lines. Turning and mirroring go through the base class first and then adjust the
// thermal's own angle. That angle also takes part in comparison, storage and the RS-274-X line, so
// a change to how it is kept touches them all.
void MacroThermal::GetRect(RECT* pOut) const {
  const LONG r = m_nOuter / 2;
  *pOut = {SatSub(m_pos.x, r), SatSub(m_pos.y, r), SatAdd(m_pos.x, r), SatAdd(m_pos.y, r)};
}

int MacroThermal::HitTest(const POINT* pPoint) const {
  // The ring's middle radius is (outer + inner) / 4 and half its width is (outer - inner) / 4.
  // Diameters 100 and 60 give 40 and 10, so a point 45 from the centre yields 5 and one 25 away
  // yields -1.
  const double fDist = IMath::CalDispDouble(pPoint, &m_pos);
  const double d = std::fabs((m_nOuter + m_nInner) / 4.0 - fDist);
  if (d > (m_nOuter - m_nInner) / 4.0) return -1;
  return IMath::Long(d);
}

BOOL MacroThermal::IsSame(const MacroPrimitive* pOther) const {
  if (!MacroPrimitive::IsSame(pOther)) return FALSE;
  const auto* p = static_cast<const MacroThermal*>(pOther);
  return p->m_nOuter == m_nOuter && p->m_nInner == m_nInner && p->m_nGap == m_nGap &&
         p->m_fAngle == m_fAngle;
}

// pOther must be a MacroThermal, because the cast is unchecked.
void MacroThermal::CopyFrom(const MacroPrimitive* pOther) {
  *this = *static_cast<const MacroThermal*>(pOther);
}

MacroPrimitive* MacroThermal::Clone() const { return new MacroThermal(*this); }

BOOL MacroThermal::Serialize(CArchive& ar) {
  MacroPrimitive::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nOuter << m_nInner << m_nGap << m_fAngle;
    return TRUE;
  }
  ar >> m_nOuter >> m_nInner >> m_nGap >> m_fAngle;
  m_fAngle = LoadedAngle(m_fAngle);
  // The sizes are tested after the members were overwritten, so on FALSE the object already holds
  // the loaded values.
  return HasValidSizes();
}

bool MacroThermal::HasValidSizes() const { return m_nOuter >= 0 && m_nInner >= 0 && m_nGap >= 0; }

BOOL MacroThermal::ToLines(IDCodeToLineInfo* /*pSink*/) const { return FALSE; }

void MacroThermal::Rotate(float fAngle, MacroPrimitive** ppReplacement) {
  MacroPrimitive::Rotate(fAngle, ppReplacement);
  m_fAngle = AddAngleOnce(m_fAngle, fAngle);
}

void MacroThermal::Mirror(BOOL bMirrorX, BOOL bMirrorY) {
  MacroPrimitive::Mirror(bMirrorX, bMirrorY);
  m_fAngle = MirrorAngle(m_fAngle, bMirrorX, bMirrorY);
}

void MacroThermal::WriteAm(int nRotation, double fDivisor, CString* pOut) const {
  const POINT p = RotatedPosition(nRotation);
  // The thermal's own angle is cut to whole degrees before the rotation is added: 45.7 turned by
  // 90 is written as 135.00.
  pOut->AppendFormat("7, %.6f, %.6f, %.6f, %.6f, %.6f, %2.2f*\n", p.x / fDivisor, p.y / fDivisor,
                     m_nOuter / fDivisor, m_nInner / fDivisor, m_nGap / fDivisor,
                     static_cast<double>(nRotation) + TruncTo<int>(m_fAngle));
}

void MacroThermal::Draw(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext,
                        int nAngle, BOOL bMirrorX, BOOL bMirrorY) const {
  // The ring with its gaps cut out: a dark outer circle, then clear primitives, drawn as a
  // macro of its own so that the clear parts cut the ring and nothing beneath it.
  POINT v{m_nOuter / 2, 0};
  const int a = static_cast<int>(m_fAngle);
  // Quarter turns are set directly to avoid rounding. A half turn needs no work, since the gap
  // line runs from -v to +v and maps onto itself.
  if (a == 90 || a == 270) v = POINT{0, m_nOuter / 2};
  else if (a != 180 && m_fAngle != 0) IMath::Rotate(&v, static_cast<double>(m_fAngle));
  // This is v turned by 90 degrees, so (50, 0) becomes (0, 50) and the second gap crosses the
  // first at right angles.
  const POINT across{SatNeg(v.y), v.x};
  const POINT p1{SatSub(m_pos.x, v.x), SatSub(m_pos.y, v.y)}, p2{SatAdd(m_pos.x, v.x), SatAdd(m_pos.y, v.y)};
  const POINT q1{SatSub(m_pos.x, across.x), SatSub(m_pos.y, across.y)};
  const POINT q2{SatAdd(m_pos.x, across.x), SatAdd(m_pos.y, across.y)};
  CDCodeMacro ring;
  ring.AddCircle(&m_pos, m_nOuter, 1);
  ring.AddCircle(&m_pos, m_nInner, 0);
  ring.AddLine(&p1, &p2, m_nGap, 0);
  ring.AddLine(&q1, &q2, m_nGap, 0);
  ring.Draw(pDC, pOrigin, pContext, nAngle, bMirrorX, bMirrorY);
}
