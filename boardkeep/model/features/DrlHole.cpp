// CDrlHole: one drill hit at a centre.
#include "model/features/DrlHole.h"
#include "model/SaturatedRect.h"

#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>

#include "res/BoardkeepStrings.h"
#include "model/features/FeatureArea.h"
#include "model/PropRow.h"

// Represents a single drill hit, whose one field beyond the shared net and tool is its centre. The
// area tests check that point alone and ignore bWhole, and the bounds grow it by half the tool
// size taken from the layer. Unlike the other drill features, its load can report failure.
CString* CDrlHole::GetTypeName(CString* pName) {
  *pName = "DrlHole";
  return pName;
}

BOOL CDrlHole::IsInRect(const RECT* pArea, BOOL) { return PointsInRect(&m_ptCenter, 1, pArea, FALSE); }

BOOL CDrlHole::IsInPolygon(const POINT* pPolygon, int nCount, BOOL) {
  return PointsInPolygon(&m_ptCenter, 1, pPolygon, nCount, FALSE);
}

void CDrlHole::CopyFrom(IFeature* pSource) {
  auto* pHole = dynamic_cast<CDrlHole*>(pSource);
  // A null source, one of another class and the hole itself all end here without a change.
  if (pHole == nullptr || pHole == this) return;
  CopyDrlFrom(pHole);
  m_ptCenter = pHole->m_ptCenter;
}

IFeature* CDrlHole::Clone() {
  IDrlHole* pClone = GetICreateGraphicObj()->CreateDrlHole();
  if (pClone != nullptr) pClone->CopyFrom(this);
  return pClone;
}

POINT* CDrlHole::GetCenter(POINT* pPt) {
  *pPt = m_ptCenter;
  return pPt;
}

RECT* CDrlHole::GetRectByLayer(RECT* pRect, IDrlLayer* pLayer) {
  // Tool size 40 gives h = 20, so a centre at (100, 200) yields the rectangle 80, 180, 120, 220.
  const LONG h = CDrlFeatureRows::HalfToolSize(pLayer, m_nTool);
  *pRect = SaturatedRect(m_ptCenter, h);
  return pRect;
}

BOOL CDrlHole::Serialize(CArchive& ar, int) {
  if (ar.IsStoring()) {
    ar << m_nNet << m_nTool << m_ptCenter;
    return TRUE;
  }
  ar >> m_nNet >> m_nTool;
  // A FALSE here leaves the centre as it was, while net and tool have already been read over.
  if (!ar.CanHold(1, sizeof(POINT))) return FALSE;
  ar >> m_ptCenter;
  return TRUE;
}

void CDrlHole::Set(const POINT& center, int nTool) {
  SetCenter(center);
  SetTool(nTool);
}

void CDrlHole::FillOwnGroup(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == CDrlFeatureRows::GROUP_OWN) FillPropGroup(pGroup, IDS_COORDINATE, 2);
}

void CDrlHole::FillOwnRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup != CDrlFeatureRows::GROUP_OWN) return;
  if (nRow == 0) {
    FillIntRow(pRow, IDS_X, "Hole CenterPoint X Coordinate", PROP_FLAG_READONLY | PROP_FLAG_X, m_ptCenter.x);
  } else if (nRow == 1) {
    FillIntRow(pRow, IDS_Y, "Hole CenterPoint Y Coordinate", PROP_FLAG_READONLY | PROP_FLAG_Y, m_ptCenter.y);
  }
}
