// CDrlCircle: a circle of a radius cut around a centre.
#include "model/features/DrlCircle.h"
#include "model/SaturatedRect.h"

#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>

#include <algorithm>

#include "res/BoardkeepStrings.h"
#include "model/features/FeatureArea.h"
#include "model/PropRow.h"

namespace {

// Represents a drilled circle by centre, radius and flag, with net and tool from the drill base
// class. The area tests use the centre alone, while the bounding rectangle also takes the radius
// and the tool into account. Copying and archiving cover the same fields, and the property rows
// show them read-only, except for the flag, which has no row.
enum { CIRCLE_GROUP_ADVANCED = 3 };

}  // namespace

CString* CDrlCircle::GetTypeName(CString* pName) {
  *pName = "DrlCircle";
  return pName;
}

// With a single point, "any" and "all" mean the same, so bWhole is ignored. A circle whose rim
// reaches into the area while its centre lies outside does not count.
BOOL CDrlCircle::IsInRect(const RECT* pArea, BOOL) { return PointsInRect(&m_ptCenter, 1, pArea, FALSE); }

BOOL CDrlCircle::IsInPolygon(const POINT* pPolygon, int nCount, BOOL) {
  return PointsInPolygon(&m_ptCenter, 1, pPolygon, nCount, FALSE);
}

void CDrlCircle::CopyFrom(IFeature* pSource) {
  auto* pCircle = dynamic_cast<CDrlCircle*>(pSource);
  if (pCircle == nullptr || pCircle == this) return;
  CopyDrlFrom(pCircle);
  m_nRadius = pCircle->m_nRadius;
  m_nFlag = pCircle->m_nFlag;
  m_ptCenter = pCircle->m_ptCenter;
}

IFeature* CDrlCircle::Clone() {
  IDrlCircle* pClone = GetICreateGraphicObj()->CreateDrlCircle();
  if (pClone != nullptr) pClone->CopyFrom(this);
  return pClone;
}

POINT* CDrlCircle::GetCenter(POINT* pPt) {
  *pPt = m_ptCenter;
  return pPt;
}

RECT* CDrlCircle::GetRectByLayer(RECT* pRect, IDrlLayer* pLayer) {
  // The two sizes are compared, not added: radius 100 with tool size 300 gives 150, and radius 400
  // with tool size 100 gives 400.
  const LONG e = std::max<LONG>(CDrlFeatureRows::HalfToolSize(pLayer, m_nTool), m_nRadius);
  *pRect = SaturatedRect(m_ptCenter, e);
  return pRect;
}

BOOL CDrlCircle::Serialize(CArchive& ar, int) {
  if (ar.IsStoring()) {
    // The load below reads in this same order, which differs from the order of the members in the
    // class.
    ar << m_nNet << m_nTool << m_ptCenter << m_nRadius << m_nFlag;
  } else {
    ar >> m_nNet >> m_nTool >> m_ptCenter >> m_nRadius >> m_nFlag;
  }
  return TRUE;
}

void CDrlCircle::Set(const POINT& center, int nRadius, int nFlag, int nTool) {
  SetCenter(center);
  SetTool(nTool);
  SetRadius(nRadius);
  SetFlag(nFlag);
}

void CDrlCircle::FillOwnGroup(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == CDrlFeatureRows::GROUP_OWN) FillPropGroup(pGroup, IDS_COORDINATE, 2);
  if (nGroup == CIRCLE_GROUP_ADVANCED) FillPropGroup(pGroup, IDS_ADVANCED, 1);
}

void CDrlCircle::FillOwnRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup == CDrlFeatureRows::GROUP_OWN) {
    if (nRow == 0) {
      FillIntRow(pRow, IDS_X, "Circle CenterPoint X Coordinate", PROP_FLAG_READONLY | PROP_FLAG_X, m_ptCenter.x);
    } else if (nRow == 1) {
      FillIntRow(pRow, IDS_Y, "Circle CenterPoint Y Coordinate", PROP_FLAG_READONLY | PROP_FLAG_Y, m_ptCenter.y);
    }
  } else if (nGroup == CIRCLE_GROUP_ADVANCED && nRow == 0) {
    // The radius is stored but the diameter is shown, so a radius of 250 appears as 500.
    FillIntRow(pRow, IDS_DIAMETER, "Circle Diameter", PROP_FLAG_READONLY | PROP_FLAG_LENGTH, m_nRadius * 2);
  }
}
