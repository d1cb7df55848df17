// CArc: a circular stroke of an aperture: centre, radius, start angle and sweep in degrees.
#include "model/features/Arc.h"

#include <apertory/IDCodeManager.h>
#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>


#include "res/BoardkeepStrings.h"
#include "model/features/ArcGeometry.h"
#include "model/features/FeatureArea.h"
#include "model/features/GraphicFeatureRows.h"
#include "model/PropRow.h"

namespace {

// Implements an arc kept as centre, radius, start and signed sweep, and leaves the geometry to the
// functions of ArcGeometry. End points and rectangles are worked out from those values on each
// call, so there is no cached result to keep in step. Property groups are offered to
// CGraphicFeatureRows first, and the two numbers declared here continue after its own. The stroke
// width is not part of the arc: it is looked up by D-code in the aperture table the caller passes.
enum { GROUP_COORDINATE = 2, GROUP_ANGLE = 3 };

}  // namespace

void CArc::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (CGraphicFeatureRows::FillGroup(nGroup, pGroup)) return;
  if (nGroup == GROUP_COORDINATE) FillPropGroup(pGroup, IDS_COORDINATE, 6);
  if (nGroup == GROUP_ANGLE) FillPropGroup(pGroup, IDS_ANGLE, 3);
}

void CArc::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup == CGraphicFeatureRows::GROUP_DCODE) {
    CGraphicFeatureRows::FillDCodeRow(nRow, ContextLayer(), m_nDCode, pRow);
  } else if (nGroup == CGraphicFeatureRows::GROUP_NET && nRow == 0) {
    CGraphicFeatureRows::FillNetRow(ContextRoot(), m_nNet, pRow);
  } else if (nGroup == GROUP_COORDINATE) {
    FillArcCoordinateRow(nRow, m_ptCenter, m_nRadius, m_fStart, m_fSweep, pRow);
  } else if (nGroup == GROUP_ANGLE) {
    FillArcAngleRow(nRow, m_fStart, m_fSweep, pRow);
  }
}

BOOL CArc::SetPropValue(int, int, const PROP_ROW&) { return FALSE; }

CString* CArc::GetTypeName(CString* pName) {
  *pName = "Arc";
  return pName;
}

// Selection goes by the two end points, not by the curve between them or the stroke's width.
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
  // The cast gives null for a null source or another feature type, and the arc then stays as it
  // was.
  if (pArc == nullptr || pArc == this) return;
  CopyGraphicFrom(pArc);
  // The fields below are written directly, not through the setters, so the edit stamp has to be
  // touched here.
  editstamp::Touch();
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
  // Widths 0 and 1 halve to 0 and are raised to 1; a width of 7 gives 3. A null table or D-code -1
  // leaves the width at 0 and so gives 1 as well.
  return (nWidth >> 1) == 0 ? 1 : (nWidth >> 1);
}

RECT* CArc::GetRectByDCode(RECT* pRect, IDCodeManager* pApertures) {
  return ArcRect(pRect, m_ptCenter, m_nRadius, m_fStart, m_fSweep, GetHalfWidth(pApertures));
}

// Both branches must list the fields in the same order, and a change must be matched in
// GetPlainRecordSize: centre 8, radius 4 and two angles of 4 leave 8 of its 28 bytes for net and
// D-code.
BOOL CArc::Serialize(CArchive& ar, int) {
  if (ar.IsStoring()) {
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

void CArc::GetEnds(POINT ends[2]) {
  ends[0] = ArcPointAt(m_ptCenter, m_nRadius, m_fStart);
  // The sum is taken in double, so it is not rounded to float before the point is computed.
  ends[1] = ArcPointAt(m_ptCenter, m_nRadius, static_cast<double>(m_fStart) + m_fSweep);
}

POINT* CArc::GetStartPoint(POINT* pPt) {
  *pPt = ArcPointAt(m_ptCenter, m_nRadius, m_fStart);
  return pPt;
}

POINT* CArc::GetEndPoint(POINT* pPt) {
  *pPt = ArcPointAt(m_ptCenter, m_nRadius, static_cast<double>(m_fStart) + m_fSweep);
  return pPt;
}

BOOL CArc::IsAngleOnArc(float fDegrees) { return ArcHasAngle(m_fStart, m_fSweep, fDegrees); }

void CArc::GetAngles(float* pStart, float* pSweep) { ArcCounterClockwise(m_fStart, m_fSweep, pStart, pSweep); }

void CArc::SetFromPoints(const POINT* pCenter, const POINT* pStart, const POINT* pEnd, BOOL bClockwise,
                         int nDCode) {
  int nRadius = 0;
  float fStart = 0.0f;
  float fSweep = 0.0f;
  // The direction is kept only as the sign of the sweep: negative for clockwise.
  ArcFromPoints(pCenter, pStart, pEnd, bClockwise, &nRadius, &fStart, &fSweep);
  Set(*pCenter, nRadius, fStart, fSweep, nDCode);
}

void CArc::Set(const POINT& center, int nRadius, float fStart, float fSweep, int nDCode) {
  SetCenter(center);
  SetRadius(nRadius);
  SetStartAngle(fStart);
  SetSweepAngle(fSweep);
  SetDCode(nDCode);
}
