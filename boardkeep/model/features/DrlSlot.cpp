// CDrlSlot: a straight cut from a begin to an end point.
#include "model/features/DrlSlot.h"
#include "model/SaturatedRect.h"

#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <common/Saturate.h>

#include <algorithm>

#include "res/BoardkeepStrings.h"
#include "model/features/FeatureArea.h"
#include "model/PropRow.h"

// Represents a straight cut by its begin and end points and a flag, with net and tool from the
// drill base class. The area tests see only the two end points, so a slot that crosses an area
// with both ends outside is not found. Centre and bounds are computed from the points on each
// call, and the four property rows show the coordinates read-only.
CString* CDrlSlot::GetTypeName(CString* pName) {
  *pName = "DrlSlot";
  return pName;
}

BOOL CDrlSlot::IsInRect(const RECT* pArea, BOOL bWhole) {
  const POINT ends[2] = {m_ptBegin, m_ptEnd};
  return PointsInRect(ends, 2, pArea, bWhole);
}

BOOL CDrlSlot::IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) {
  const POINT ends[2] = {m_ptBegin, m_ptEnd};
  return PointsInPolygon(ends, 2, pPolygon, nCount, bWhole);
}

void CDrlSlot::CopyFrom(IFeature* pSource) {
  auto* pSlot = dynamic_cast<CDrlSlot*>(pSource);
  // The self check also keeps a deleted slot from noting its deletion a second time through the
  // header copy.
  if (pSlot == nullptr || pSlot == this) return;
  CopyDrlFrom(pSlot);
  m_ptBegin = pSlot->m_ptBegin;
  m_ptEnd = pSlot->m_ptEnd;
  m_nFlag = pSlot->m_nFlag;
}

IFeature* CDrlSlot::Clone() {
  IDrlSlot* pClone = GetICreateGraphicObj()->CreateDrlSlot();
  // The clone takes over flags and item data too, so a selected slot gives a selected clone.
  if (pClone != nullptr) pClone->CopyFrom(this);
  return pClone;
}

// Each axis is halved on its own: (10, 0) and (21, 8) give (15, 4).
POINT* CDrlSlot::GetCenter(POINT* pPt) {
  *pPt = POINT{Midpoint(m_ptBegin.x, m_ptEnd.x), Midpoint(m_ptBegin.y, m_ptEnd.y)};
  return pPt;
}

RECT* CDrlSlot::GetRectByLayer(RECT* pRect, IDrlLayer* pLayer) {
  // Taking the smaller and larger coordinate per axis makes the direction of the cut irrelevant:
  // begin (100, 50), end (20, 80) and h = 10 give 10, 40, 110, 90. The sums are formed in double
  // so that a point near the limit of LONG cannot wrap before SaturatedRect gets it.
  const LONG h = CDrlFeatureRows::HalfToolSize(pLayer, m_nTool);
  *pRect = SaturatedRect(static_cast<double>(std::min(m_ptBegin.x, m_ptEnd.x)) - h,
                         static_cast<double>(std::min(m_ptBegin.y, m_ptEnd.y)) - h,
                         static_cast<double>(std::max(m_ptBegin.x, m_ptEnd.x)) + h,
                         static_cast<double>(std::max(m_ptBegin.y, m_ptEnd.y)) + h);
  return pRect;
}

BOOL CDrlSlot::Serialize(CArchive& ar, int) {
  if (ar.IsStoring()) {
    // The load must read in this order, and the ignored version argument offers no way to tell a
    // changed layout apart.
    ar << m_nNet << m_nTool << m_ptBegin << m_ptEnd << m_nFlag;
  } else {
    ar >> m_nNet >> m_nTool >> m_ptBegin >> m_ptEnd >> m_nFlag;
  }
  return TRUE;
}

POINT* CDrlSlot::GetBegin(POINT* pPt) {
  *pPt = m_ptBegin;
  return pPt;
}

POINT* CDrlSlot::GetEnd(POINT* pPt) {
  *pPt = m_ptEnd;
  return pPt;
}

void CDrlSlot::Set(const POINT& begin, const POINT& end, int nFlag, int nTool) {
  SetBegin(begin);
  SetEnd(end);
  SetTool(nTool);
  SetFlag(nFlag);
}

void CDrlSlot::FillOwnGroup(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == CDrlFeatureRows::GROUP_OWN) FillPropGroup(pGroup, IDS_COORDINATE, 4);
}

void CDrlSlot::FillOwnRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup != CDrlFeatureRows::GROUP_OWN) return;
  const UINT nX = PROP_FLAG_READONLY | PROP_FLAG_X;
  const UINT nY = PROP_FLAG_READONLY | PROP_FLAG_Y;
  switch (nRow) {
    case 0: FillIntRow(pRow, IDS_START_X, "BeginPoint X Coordinate", nX, m_ptBegin.x); break;
    case 1: FillIntRow(pRow, IDS_START_Y, "BeginPoint Y Coordinate", nY, m_ptBegin.y); break;
    case 2: FillIntRow(pRow, IDS_END_X, "EndPoint X Coordinate", nX, m_ptEnd.x); break;
    case 3: FillIntRow(pRow, IDS_END_Y, "EndPoint Y Coordinate", nY, m_ptEnd.y); break;
    default: break;
  }
}
