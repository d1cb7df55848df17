// CDrlArc: a cut along a circular arc.
#include "model/features/DrlArc.h"

#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>

#include "res/BoardkeepStrings.h"
#include "model/features/ArcGeometry.h"
#include "model/features/FeatureArea.h"
#include "model/PropRow.h"

namespace {

// Keeps a drilled arc as centre, radius, start angle and sweep, and derives its end points, bounds
// and property rows from these through the shared arc functions. The area tests look only at the
// two computed end points, so an arc that merely passes through an area with both ends outside is
// not found. Net and tool live in the base class and come first in the archive record. Property
// groups 0 and 1 are answered by the base; this class fills group 2 and the angle group.
enum { DRILL_ARC_GROUP_ANGLE = 3 };

}  // namespace

CString* CDrlArc::GetTypeName(CString* pName) {
  *pName = "DrlArc";
  return pName;
}

BOOL CDrlArc::IsInRect(const RECT* pArea, BOOL bWhole) {
  POINT ends[2];
  GetEnds(ends);
  return PointsInRect(ends, 2, pArea, bWhole);
}

BOOL CDrlArc::IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) {
  POINT ends[2];
  GetEnds(ends);
  return PointsInPolygon(ends, 2, pPolygon, nCount, bWhole);
}

void CDrlArc::CopyFrom(IFeature* pSource) {
  auto* pArc = dynamic_cast<CDrlArc*>(pSource);
  // A source of another class leaves this arc unchanged. A copy onto itself stops here too, before
  // the header copy would note a deletion again for a deleted arc.
  if (pArc == nullptr || pArc == this) return;
  CopyDrlFrom(pArc);
  m_ptCenter = pArc->m_ptCenter;
  m_nRadius = pArc->m_nRadius;
  m_fStart = pArc->m_fStart;
  m_fSweep = pArc->m_fSweep;
}

IFeature* CDrlArc::Clone() {
  IDrlArc* pClone = GetICreateGraphicObj()->CreateDrlArc();
  // CopyFrom carries the flags and item data over as well, so the clone of a deleted or selected
  // arc starts out deleted or selected. A failed creation returns null.
  if (pClone != nullptr) pClone->CopyFrom(this);
  return pClone;
}

POINT* CDrlArc::GetCenter(POINT* pPt) {
  *pPt = m_ptCenter;
  return pPt;
}

RECT* CDrlArc::GetRectByLayer(RECT* pRect, IDrlLayer* pLayer) {
  return ArcRect(pRect, m_ptCenter, m_nRadius, m_fStart, m_fSweep, CDrlFeatureRows::HalfToolSize(pLayer, m_nTool));
}

BOOL CDrlArc::Serialize(CArchive& ar, int) {
  if (ar.IsStoring()) {
    // Store and load must name the fields in the same order. The version argument is ignored, so
    // moving or adding a field would misread archives already written.
    ar << m_nNet << m_nTool << m_ptCenter << m_nRadius << m_fStart << m_fSweep;
  } else {
    ar >> m_nNet >> m_nTool >> m_ptCenter >> m_nRadius >> m_fStart >> m_fSweep;
  }
  return TRUE;
}

void CDrlArc::GetEnds(POINT ends[2]) {
  GetStartPoint(&ends[0]);
  GetEndPoint(&ends[1]);
}

POINT* CDrlArc::GetStartPoint(POINT* pPt) {
  *pPt = ArcPointAt(m_ptCenter, m_nRadius, m_fStart);
  return pPt;
}

// The sum is formed in double to avoid rounding it to float first. It is not wrapped: start 350
// and sweep 20 ask for the point at 370 degrees.
POINT* CDrlArc::GetEndPoint(POINT* pPt) {
  *pPt = ArcPointAt(m_ptCenter, m_nRadius, static_cast<double>(m_fStart) + m_fSweep);
  return pPt;
}

// Only the centre is kept as given. The other two points are reduced to an integer radius and
// float angles, from which GetStartPoint and GetEndPoint later recompute them.
void CDrlArc::SetFromPoints(const POINT* pCenter, const POINT* pStart, const POINT* pEnd, BOOL bClockwise,
                            int nTool) {
  int nRadius = 0;
  float fStart = 0.0f;
  float fSweep = 0.0f;
  ArcFromPoints(pCenter, pStart, pEnd, bClockwise, &nRadius, &fStart, &fSweep);
  Set(*pCenter, nRadius, fStart, fSweep, nTool);
}

void CDrlArc::Set(const POINT& center, int nRadius, float fStart, float fSweep, int nTool) {
  SetCenter(center);
  SetRadius(nRadius);
  SetStartAngle(fStart);
  SetSweepAngle(fSweep);
  SetTool(nTool);
}

BOOL CDrlArc::IsAngleOnArc(float fDegrees) { return ArcHasAngle(m_fStart, m_fSweep, fDegrees); }

void CDrlArc::GetAngles(float* pStart, float* pSweep) { ArcCounterClockwise(m_fStart, m_fSweep, pStart, pSweep); }

void CDrlArc::FillOwnGroup(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == CDrlFeatureRows::GROUP_OWN) FillPropGroup(pGroup, IDS_COORDINATE, 6);
  if (nGroup == DRILL_ARC_GROUP_ANGLE) FillPropGroup(pGroup, IDS_ANGLE, 3);
}

void CDrlArc::FillOwnRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup == CDrlFeatureRows::GROUP_OWN) FillArcCoordinateRow(nRow, m_ptCenter, m_nRadius, m_fStart, m_fSweep, pRow);
  if (nGroup == DRILL_ARC_GROUP_ANGLE) FillArcAngleRow(nRow, m_fStart, m_fSweep, pRow);
}
