// CArc: a circular stroke of an aperture: centre, radius, start angle and sweep in degrees.
#include "Arc.h"

#include <apertory/IDCodeManager.h>
#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cmath>

#include "../res/BoardkeepStrings.h"
#include "FeatureArea.h"
#include "GraphicFeatureRows.h"
#include "PropRow.h"

namespace {

// Keeps an arc as centre, radius, start angle and signed sweep, and computes the rest from these
// when asked. A negative sweep runs clockwise, towards smaller angles. PointAt turns an angle into
// a board point, GetEnds applies it to both ends, and the property rows, hit tests and bounding
// rectangle build on that. SetFromPoints goes the other way, from points to angles, through
// AngleOf. The group numbers below tie GetPropGroupInfo, which announces the row counts, to
// GetPropRow, which fills the rows.
enum { GROUP_COORDINATE = 2, GROUP_ANGLE = 3 };

// Degrees from +X of the point seen from the centre: acos of the clamped cosine, turned over
// when the point lies below the centre.
double AngleOf(const POINT* pCenter, const POINT* pPoint) {
  const double r = IMath::CalDispDouble(pCenter, pPoint);
  double fCos = (pPoint->x - pCenter->x) / r;
  // A point equal to the centre gives 0/0, which is NaN; it is turned into -1, so the angle comes
  // out as 180 degrees.
  if (std::isnan(fCos)) fCos = -1.0;
  fCos = std::clamp(fCos, -1.0, 1.0);
  double fAngle = std::acos(fCos) * IMath::RAD_TO_DEG;
  // acos only covers 0 to 180. A point at (0, -10) from the centre has cosine 0, so 90 becomes
  // 270.
  if (pPoint->y < pCenter->y) fAngle = 360.0 - fAngle;
  return fAngle;
}

}  // namespace

void CArc::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (CGraphicFeatureRows::FillGroup(nGroup, pGroup)) return;
  // The counts 6 and 3 must match the cases in GetPropRow; a row added there stays unannounced
  // until its count is raised here.
  if (nGroup == GROUP_COORDINATE) FillPropGroup(pGroup, IDS_COORDINATE, 6);
  if (nGroup == GROUP_ANGLE) FillPropGroup(pGroup, IDS_ANGLE, 3);
}

void CArc::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup == CGraphicFeatureRows::GROUP_DCODE) {
    CGraphicFeatureRows::FillDCodeRow(nRow, ContextLayer(), m_nDCode, pRow);
  } else if (nGroup == CGraphicFeatureRows::GROUP_NET && nRow == 0) {
    CGraphicFeatureRows::FillNetRow(ContextRoot(), m_nNet, pRow);
  } else if (nGroup == GROUP_COORDINATE) {
    const UINT nX = PROP_FLAG_READONLY | PROP_FLAG_X;
    const UINT nY = PROP_FLAG_READONLY | PROP_FLAG_Y;
    POINT ends[2];
    GetEnds(ends);
    switch (nRow) {
      case 0: FillIntRow(pRow, IDS_X, "CenterPoint X Coordinate", nX, m_ptCenter.x); break;
      case 1: FillIntRow(pRow, IDS_Y, "CenterPoint Y Coordinate", nY, m_ptCenter.y); break;
      case 2: FillIntRow(pRow, IDS_START_X, "StartPoint X Coordinate", nX, ends[0].x); break;
      case 3: FillIntRow(pRow, IDS_START_Y, "StartPoint Y Coordinate", nY, ends[0].y); break;
      case 4: FillIntRow(pRow, IDS_END_X, "EndPoint X Coordinate", nX, ends[1].x); break;
      case 5: FillIntRow(pRow, IDS_END_Y, "EndPoint Y Coordinate", nY, ends[1].y); break;
      default: break;
    }
  } else if (nGroup == GROUP_ANGLE) {
    CString sText;
    switch (nRow) {
      case 0:
        sText.Format("%.2f", static_cast<double>(m_fStart));
        FillTextRow(pRow, IDS_START_ANGLE, "StartAngle", PROP_FLAG_READONLY, sText);
        break;
      case 1:
        // The sweep is shown without its sign, because the direction has a row of its own below.
        sText.Format("%.2f", std::fabs(static_cast<double>(m_fSweep)));
        FillTextRow(pRow, IDS_SWEEP_ANGLE, "SweepAngle", PROP_FLAG_READONLY, sText);
        break;
      case 2:
        FillPropRow(pRow, IDS_CLOCKWISE, "Clockwise", PROP_KIND_BOOL, 0);
        pRow->bValue = m_fSweep < 0.0f;
        break;
      default:
        break;
    }
  }
}

BOOL CArc::SetPropValue(int, int, const PROP_ROW&) { return FALSE; }

CString* CArc::GetTypeName(CString* pName) {
  *pName = "Arc";
  return pName;
}

// The arc is represented by its two computed end points, and bWhole is passed on to the shared
// point test.
BOOL CArc::IsInRect(const RECT* pArea, BOOL bWhole) {
  POINT ends[2];
  GetEnds(ends);
  return PointsInRect(ends, 2, pArea, bWhole);
}

BOOL CArc::IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) {
  POINT ends[2];
  GetEnds(ends);
  return PointsInPolygon(ends, 2, pPolygon, nCount, bWhole);
}

void CArc::CopyFrom(IFeature* pSource) {
  auto* pArc = dynamic_cast<CArc*>(pSource);
  // A source of another type, null or the arc itself leaves this object unchanged.
  if (pArc == nullptr || pArc == this) return;
  CopyGraphicFrom(pArc);
  m_ptCenter = pArc->m_ptCenter;
  m_nRadius = pArc->m_nRadius;
  m_fStart = pArc->m_fStart;
  m_fSweep = pArc->m_fSweep;
}

IFeature* CArc::Clone() {
  IArc* pClone = GetICreateGraphicObj()->CreateArc();
  if (pClone != nullptr) pClone->CopyFrom(this);
  return pClone;
}

LONG CArc::GetHalfWidth(IDCodeManager* pApertures) {
  LONG nWidth = 0;
  if (pApertures != nullptr && m_nDCode != -1) {
    pApertures->GetDCodeInfo(m_nDCode, &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  // The half width is at least 1, also without an aperture table or with D-code -1. Width 7 gives
  // 3; widths 0 and 1 give 1.
  return (nWidth >> 1) == 0 ? 1 : (nWidth >> 1);
}

RECT* CArc::GetRectByDCode(RECT* pRect, IDCodeManager* pApertures) {
  const LONG h = GetHalfWidth(pApertures);
  POINT ends[2];
  GetEnds(ends);
  const POINT& s = ends[0];
  const POINT& e = ends[1];
  // Where the arc crosses an axis direction, its extreme is centre plus or minus radius; otherwise
  // the farther end decides. The half width h then widens each side.
  pRect->right = (IsAngleOnArc(0.0f) ? m_ptCenter.x + m_nRadius : std::max(s.x, e.x)) + h;
  pRect->bottom = (IsAngleOnArc(90.0f) ? m_ptCenter.y + m_nRadius : std::max(s.y, e.y)) + h;
  pRect->left = (IsAngleOnArc(180.0f) ? m_ptCenter.x - m_nRadius : std::min(s.x, e.x)) - h;
  pRect->top = (IsAngleOnArc(270.0f) ? m_ptCenter.y - m_nRadius : std::min(s.y, e.y)) - h;
  return pRect;
}

BOOL CArc::Serialize(CArchive& ar, int) {
  if (ar.IsStoring()) {
    // The field order is the stored format, so both branches must list the same fields in the same
    // order.
    ar << m_nNet << m_nDCode << m_ptCenter << m_nRadius << m_fStart << m_fSweep;
  } else {
    ar >> m_nNet >> m_nDCode >> m_ptCenter >> m_nRadius >> m_fStart >> m_fSweep;
  }
  return TRUE;
}

POINT* CArc::GetCenter(POINT* pPt) {
  *pPt = m_ptCenter;
  return pPt;
}

POINT CArc::PointAt(double fDegrees) {
  const double a = fDegrees * IMath::DEG_TO_RAD;
  // The cast cuts the offset towards zero before the centre is added: radius 100 at 45 degrees
  // gives 70, at 225 degrees -70.
  return POINT{m_ptCenter.x + static_cast<LONG>(m_nRadius * std::cos(a)),
               m_ptCenter.y + static_cast<LONG>(m_nRadius * std::sin(a))};
}

void CArc::GetEnds(POINT ends[2]) {
  ends[0] = PointAt(m_fStart);
  ends[1] = PointAt(static_cast<double>(m_fStart) + m_fSweep);
}

POINT* CArc::GetStartPoint(POINT* pPt) {
  *pPt = PointAt(m_fStart);
  return pPt;
}

POINT* CArc::GetEndPoint(POINT* pPt) {
  *pPt = PointAt(static_cast<double>(m_fStart) + m_fSweep);
  return pPt;
}

BOOL CArc::IsAngleOnArc(float fDegrees) {
  float s = m_fStart;
  float w = m_fSweep;
  // A clockwise arc is first rewritten as the same arc run the other way: start 30, sweep -60
  // becomes start 330, sweep 60.
  if (w < 0.0f) {
    s += w;
    if (s < 0.0f) s += 360.0f;
    w = -w;
  }
  float x = fDegrees;
  // Angles before the start are moved on by one turn, so an arc across zero works: with start 330
  // and sweep 60, angle 0 becomes 360, and 30 <= 60 holds.
  if (x < s) x += 360.0f;
  return x - s <= w;
}

void CArc::GetAngles(float* pStart, float* pSweep) {
  if (m_fSweep >= 0.0f) {
    *pStart = m_fStart;
    *pSweep = m_fSweep;
    return;
  }
  // The old end becomes the start, so callers receive a sweep that is not negative.
  float s = m_fStart + m_fSweep;
  if (s < 0.0f) s += 360.0f;
  *pStart = s;
  *pSweep = -m_fSweep;
}

void CArc::SetFromPoints(const POINT* pCenter, const POINT* pStart, const POINT* pEnd, BOOL bClockwise,
                         int nDCode) {
  // The radius comes from the start point alone; the end point only contributes its direction.
  const double r = IMath::CalDispDouble(pCenter, pStart);
  const double fStart = AngleOf(pCenter, pStart);
  const double fEnd = AngleOf(pCenter, pEnd);
  double fSweep = 0.0;
  if (bClockwise) {
    const double d = fStart - fEnd;
    // From 90 to 0 gives -90, and from 0 to 90 gives -270. Equal angles give -360, a full circle.
    fSweep = d > 0.0 ? -d : -(d + 360.0);
  } else {
    fSweep = fEnd - fStart;
    // From 350 to 10 the difference is -340, which becomes 20. Equal angles give a full 360.
    if (fSweep <= 0.0) fSweep += 360.0;
  }
  Set(*pCenter, IMath::Long(r), static_cast<float>(fStart), static_cast<float>(fSweep), nDCode);
}

void CArc::Set(const POINT& center, int nRadius, float fStart, float fSweep, int nDCode) {
  SetCenter(center);
  SetRadius(nRadius);
  SetStartAngle(fStart);
  SetSweepAngle(fSweep);
  SetDCode(nDCode);
}
