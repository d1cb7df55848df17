// The behaviour every aperture-macro primitive shares: exposure and position.
#include "MacroPrimitive.h"

#include <base/Archive.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>

#include <cmath>
#include <common/Saturate.h>

// Handles the exposure and position common to the shapes and supplies their point and angle
// helpers. The shapes' IsSame and Serialize call the versions here first and then deal with their
// own fields. Points bound for the screen go through ToScreen, and those bound for macro text
// through RotatedPoint.
BOOL MacroPrimitive::IsSame(const MacroPrimitive* pOther) const {
  return pOther != nullptr && pOther->GetType() == GetType() && pOther->m_nExposure == m_nExposure &&
         pOther->m_pos.x == m_pos.x && pOther->m_pos.y == m_pos.y;
}

void MacroPrimitive::CopyFrom(const MacroPrimitive* pOther) {
  m_nExposure = pOther->m_nExposure;
  m_pos = pOther->m_pos;
}

BOOL MacroPrimitive::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nExposure << m_pos.x << m_pos.y;
  } else {
    ar >> m_nExposure >> m_pos.x >> m_pos.y;
  }
  return TRUE;
}

void MacroPrimitive::Scale(double fScaleX, double fScaleY) {
  m_pos.x = IMath::Long(m_pos.x * fScaleX);
  m_pos.y = IMath::Long(m_pos.y * fScaleY);
}

void MacroPrimitive::Rotate(float fAngle, MacroPrimitive** /*ppReplacement*/) {
  IMath::Rotate(&m_pos, static_cast<double>(fAngle));
}

void MacroPrimitive::Mirror(BOOL bMirrorX, BOOL bMirrorY) {
  if (bMirrorX) m_pos.x = SatNeg(m_pos.x);
  if (bMirrorY) m_pos.y = SatNeg(m_pos.y);
}

void MacroPrimitive::Offset(const POINT* pDelta) {
  m_pos.x = SatAdd(m_pos.x, pDelta->x);
  m_pos.y = SatAdd(m_pos.y, pDelta->y);
}

POINT MacroPrimitive::RotatedPosition(int nRotation) const { return RotatedPoint(m_pos, nRotation); }

POINT MacroPrimitive::ToScreen(POINT p, const POINT* pOrigin, const DCodeDrawContext* pContext,
                               int nAngle, BOOL bMirrorX, BOOL bMirrorY) {
  // The order matters. Turning comes before mirroring, since with 90 degrees and mirror X the
  // swapped order sends (10, 0) to the opposite side. The origin is added afterwards so that both
  // work about the macro's own origin, and the zoom comes last because the origin is in board
  // units.
  IMath::RotateInt(&p, nAngle);
  if (bMirrorX) p.x = SatNeg(p.x);
  if (bMirrorY) p.y = SatNeg(p.y);
  p.x = SatAdd(p.x, pOrigin->x);
  p.y = SatAdd(p.y, pOrigin->y);
  pContext->pZoom->LPtoDP(&p);
  return p;
}

float LoadedAngle(float fAngle) {
  if (!std::isfinite(fAngle)) return 0;
  // Smaller angles pass unchanged, so 400 stays 400; 1000090 becomes 10, and -1000090 becomes -10.
  if (std::fabs(fAngle) >= 1e6f) return std::fmod(fAngle, 360.0f);
  return fAngle;
}

float AddAngleOnce(float fAngle, float fTurn) {
  float f = fAngle + fTurn;
  if (!std::isfinite(f)) return fAngle;
  // A sum of more than a turn either way (an angle from a file) is reduced whole.
  if (f >= 720 || f < -360) f = std::fmod(f, 360.0f);
  // One step is enough after the reduction above: 350 + 20 = 370 gives 10, and -400 is first cut
  // to -40 and then becomes 320.
  if (f >= 360) f -= 360;
  else if (f < 0) f += 360;
  return f;
}

float MirrorAngle(float fAngle, BOOL bMirrorX, BOOL bMirrorY) {
  // With both flags the x result feeds the y step: 30 becomes 150, then 210. In the y step 0 gives
  // 360, which folds back to 0.
  if (bMirrorX) {
    fAngle = 180 - fAngle;
    if (fAngle < 0) fAngle += 360;
  }
  if (bMirrorY) {
    fAngle = 360 - fAngle;
    if (fAngle >= 360) fAngle -= 360;
  }
  return fAngle;
}

POINT RotatedPoint(const POINT& p, int nRotation) {
  POINT q = p;
  if (nRotation != 0) IMath::Rotate(&q, static_cast<double>(nRotation));
  return q;
}
