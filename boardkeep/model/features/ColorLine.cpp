// CColorLine: a plain segment with its own width and colour.
#include "model/features/ColorLine.h"
#include "model/SaturatedRect.h"

#include <base/Archive.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>

#include <algorithm>

#include "res/BoardkeepStrings.h"
#include "model/features/FeatureArea.h"
#include "model/PropRow.h"

namespace {

// Implements a segment that carries its own width and colour, so its rectangle needs neither an
// aperture table nor the owner layer. The end points are shown read-only, while width and colour
// can be changed through SetPropValue, whose row numbers must agree with those GetPropRow fills.
// Selection tests look at the two end points only. Clone relies on CopyFrom, and CopyFrom on Set,
// so a copy takes just what Set assigns.
enum { LINE_GROUP_COORDINATE = 0, LINE_GROUP_ADVANCED = 1 };

}  // namespace

void CColorLine::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == LINE_GROUP_COORDINATE) FillPropGroup(pGroup, IDS_COORDINATE, 4);
  if (nGroup == LINE_GROUP_ADVANCED) FillPropGroup(pGroup, IDS_ADVANCED, 2);
}

void CColorLine::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  const UINT nX = PROP_FLAG_READONLY | PROP_FLAG_X;
  const UINT nY = PROP_FLAG_READONLY | PROP_FLAG_Y;
  if (nGroup == LINE_GROUP_COORDINATE) {
    switch (nRow) {
      case 0: FillIntRow(pRow, IDS_START_X, "BeginPoint X Coordinate", nX, m_ptBegin.x); break;
      case 1: FillIntRow(pRow, IDS_START_Y, "BeginPoint Y Coordinate", nY, m_ptBegin.y); break;
      case 2: FillIntRow(pRow, IDS_END_X, "EndPoint X Coordinate", nX, m_ptEnd.x); break;
      case 3: FillIntRow(pRow, IDS_END_Y, "EndPoint Y Coordinate", nY, m_ptEnd.y); break;
      default: break;
    }
  } else if (nGroup == LINE_GROUP_ADVANCED) {
    if (nRow == 0) FillIntRow(pRow, IDS_WIDTH, "Line Width", PROP_FLAG_LENGTH, m_nWidth);
    if (nRow == 1) {
      FillPropRow(pRow, IDS_COLOR, "Line Color", PROP_KIND_COLOR, 0);
      pRow->crValue = m_crColor;
    }
  }
}

BOOL CColorLine::SetPropValue(int nGroup, int nRow, const PROP_ROW& value) {
  if (nGroup != LINE_GROUP_ADVANCED) return FALSE;
  // The kind is checked along with the row because each kind has its own value field; a mismatch
  // changes nothing and returns FALSE.
  if (nRow == 0 && value.nKind == PROP_KIND_INT) {
    m_nWidth = value.nValue;
    return TRUE;
  }
  if (nRow == 1 && value.nKind == PROP_KIND_COLOR) {
    m_crColor = value.crValue;
    return TRUE;
  }
  return FALSE;
}

CString* CColorLine::GetTypeName(CString* pName) {
  *pName = "ColorLine";
  return pName;
}

// The sides are computed in double, so ends near the 32-bit limits do not wrap when h is applied,
// before SaturatedRect clamps them. Minimum and maximum let the ends come in either order.
RECT* CColorLine::GetRect(RECT* pRect, ILayer*) {
  LONG h = m_nWidth / 2;
  // Widths 0 and 1 halve to 0; raising h to 1 gives a horizontal line at y = 50 a rectangle from
  // 49 to 51, not one without height.
  if (h == 0) h = 1;
  *pRect = SaturatedRect(static_cast<double>(std::min(m_ptBegin.x, m_ptEnd.x)) - h,
                         static_cast<double>(std::min(m_ptBegin.y, m_ptEnd.y)) - h,
                         static_cast<double>(std::max(m_ptBegin.x, m_ptEnd.x)) + h,
                         static_cast<double>(std::max(m_ptBegin.y, m_ptEnd.y)) + h);
  return pRect;
}

BOOL CColorLine::IsInRect(const RECT* pArea, BOOL bWhole) {
  const POINT ends[2] = {m_ptBegin, m_ptEnd};
  return PointsInRect(ends, 2, pArea, bWhole);
}

BOOL CColorLine::IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) {
  const POINT ends[2] = {m_ptBegin, m_ptEnd};
  return PointsInPolygon(ends, 2, pPolygon, nCount, bWhole);
}

void CColorLine::CopyFrom(IFeature* pSource) {
  auto* pLine = dynamic_cast<CColorLine*>(pSource);
  // A null source, another feature type or the line itself leaves everything unchanged.
  if (pLine == nullptr || pLine == this) return;
  // A field added to the class must also be added to Set and this call, or copies and clones would
  // lose it.
  Set(pLine->m_ptBegin, pLine->m_ptEnd, pLine->m_nWidth, pLine->m_crColor);
}

IFeature* CColorLine::Clone() {
  IColorLine* pClone = GetICreateGraphicObj()->CreateColorLine();
  // A null from the factory is passed on to the caller.
  if (pClone != nullptr) pClone->CopyFrom(this);
  return pClone;
}

POINT* CColorLine::GetBegin(POINT* pPt) {
  *pPt = m_ptBegin;
  return pPt;
}

POINT* CColorLine::GetEnd(POINT* pPt) {
  *pPt = m_ptEnd;
  return pPt;
}

void CColorLine::Set(const POINT& begin, const POINT& end, int nWidth, COLORREF cr) {
  m_ptBegin = begin;
  m_ptEnd = end;
  m_nWidth = nWidth;
  m_crColor = cr;
}

// The field order is the stored layout, so both branches must change together. The version
// argument is ignored: the same four fields are read whatever version is given.
BOOL CColorLine::Serialize(CArchive& ar, int) {
  if (ar.IsStoring()) {
    ar << m_ptBegin << m_ptEnd << m_nWidth << m_crColor;
  } else {
    ar >> m_ptBegin >> m_ptEnd >> m_nWidth >> m_crColor;
  }
  return TRUE;
}
