// CLine: a straight stroke of an aperture from a begin to an end point.
#include "model/features/Line.h"
#include "model/SaturatedRect.h"

#include <apertory/IDCodeManager.h>
#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>

#include <algorithm>
#include <cstring>

#include "res/BoardkeepStrings.h"
#include "model/features/FeatureArea.h"
#include "model/features/GraphicFeatureRows.h"
#include "model/PropRow.h"

namespace {

// Implements a line as two end points, begin at index 0 and end at index 1, plus the net and
// aperture number held by the base class. Property rows read the layer and root last given to
// SetPropContext, which all lines share, so the context must be set for the right layer before
// rows are filled or a net is edited. Aperture and net groups are delegated to
// CGraphicFeatureRows, and the coordinates follow as group 2. The bounding rectangle depends on an
// aperture table, while storing and loading share one fixed field order.
enum { GROUP_COORDINATE = 2 };

}  // namespace

void CLine::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (CGraphicFeatureRows::FillGroup(nGroup, pGroup)) return;
  if (nGroup == GROUP_COORDINATE) FillPropGroup(pGroup, IDS_COORDINATE, 4);
}

void CLine::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup == CGraphicFeatureRows::GROUP_DCODE) {
    CGraphicFeatureRows::FillDCodeRow(nRow, ContextLayer(), m_nDCode, pRow);
  } else if (nGroup == CGraphicFeatureRows::GROUP_NET && nRow == 0) {
    CGraphicFeatureRows::FillNetRow(ContextRoot(), m_nNet, pRow);
  } else if (nGroup == GROUP_COORDINATE) {
    const UINT nX = PROP_FLAG_READONLY | PROP_FLAG_X;
    const UINT nY = PROP_FLAG_READONLY | PROP_FLAG_Y;
    switch (nRow) {
      case 0: FillIntRow(pRow, IDS_START_X, "BeginPoint X Coordinate", nX, m_ptEnds[0].x); break;
      case 1: FillIntRow(pRow, IDS_START_Y, "BeginPoint Y Coordinate", nY, m_ptEnds[0].y); break;
      case 2: FillIntRow(pRow, IDS_END_X, "EndPoint X Coordinate", nX, m_ptEnds[1].x); break;
      case 3: FillIntRow(pRow, IDS_END_Y, "EndPoint Y Coordinate", nY, m_ptEnds[1].y); break;
      default: break;
    }
  }
}

BOOL CLine::SetPropValue(int nGroup, int nRow, const PROP_ROW& value) {
  // The net is the single editable row; aperture and coordinates are shown read-only and refused
  // here.
  if (nGroup != CGraphicFeatureRows::GROUP_NET || nRow != 0) return FALSE;
  int nNet = -1;
  if (!CGraphicFeatureRows::ResolveNet(ContextRoot(), value, &nNet)) return FALSE;
  SetNet(nNet);
  return TRUE;
}

CString* CLine::GetTypeName(CString* pName) {
  *pName = "Line";
  return pName;
}

// Only the two end points are handed to the test, so the stroke's width has no influence on the
// result.
BOOL CLine::IsInRect(const RECT* pArea, BOOL bWhole) { return PointsInRect(m_ptEnds, 2, pArea, bWhole); }

BOOL CLine::IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) {
  return PointsInPolygon(m_ptEnds, 2, pPolygon, nCount, bWhole);
}

void CLine::CopyFrom(IFeature* pSource) {
  auto* pLine = dynamic_cast<CLine*>(pSource);
  // A null source or another feature kind fails the cast. Both cases, and copying onto itself,
  // return before anything is changed.
  if (pLine == nullptr || pLine == this) return;
  CopyGraphicFrom(pLine);
  editstamp::Touch();
  m_ptEnds[0] = pLine->m_ptEnds[0];
  m_ptEnds[1] = pLine->m_ptEnds[1];
}

IFeature* CLine::Clone() {
  // A null from the factory is passed on to the caller, so the result of Clone must be checked.
  ILine* pClone = GetICreateGraphicObj()->CreateLine();
  if (pClone != nullptr) pClone->CopyFrom(this);
  return pClone;
}

void CLine::GetHalfSize(IDCodeManager* pApertures, LONG* pdx, LONG* pdy) {
  LONG nWidth = 0;
  LONG nHeight = 0;
  // Without a table or an aperture number both sizes stay 0, and each half size then becomes 1, so
  // even a bare line gets a rectangle with some area. Width 10 gives 5, 7 gives 3, and 1 gives 1
  // instead of 0.
  if (pApertures != nullptr && m_nDCode != -1) {
    pApertures->GetDCodeInfo(m_nDCode, &nWidth, &nHeight, nullptr, nullptr, nullptr, nullptr);
  }
  *pdx = (nWidth >> 1) == 0 ? 1 : (nWidth >> 1);
  *pdy = (nHeight >> 1) == 0 ? 1 : (nHeight >> 1);
}

RECT* CLine::GetRectByDCode(RECT* pRect, IDCodeManager* pApertures) {
  LONG dx = 1;
  LONG dy = 1;
  // Each side is then pushed out by the half size: (0,0) to (100,0) with a 10 by 10 aperture gives
  // -5, -5, 105, 5. Min and max make the direction of the line irrelevant, and the sums are done
  // in double so that ends near the LONG limits do not overflow.
  GetHalfSize(pApertures, &dx, &dy);
  *pRect = SaturatedRect(static_cast<double>(std::min(m_ptEnds[0].x, m_ptEnds[1].x)) - dx,
                         static_cast<double>(std::min(m_ptEnds[0].y, m_ptEnds[1].y)) - dy,
                         static_cast<double>(std::max(m_ptEnds[0].x, m_ptEnds[1].x)) + dx,
                         static_cast<double>(std::max(m_ptEnds[0].y, m_ptEnds[1].y)) + dy);
  return pRect;
}

BOOL CLine::Serialize(CArchive& ar, int) {
  if (ar.IsStoring()) {
    // This order fixes the offsets used when loading: net at 0, aperture at 4, ends at 8. A new
    // field must change both branches and the record length of 24.
    ar << m_nNet << m_nDCode << m_ptEnds[0] << m_ptEnds[1];
    return TRUE;
  }
  // Net, aperture and both ends: one fixed record, taken from the buffer at once.
  static_assert(sizeof(m_ptEnds) == 16, "two POINTs of two 32-bit LONGs");
  const BYTE* pRecord = ar.Peek(24);
  std::memcpy(&m_nNet, pRecord, 4);
  std::memcpy(&m_nDCode, pRecord + 4, 4);
  std::memcpy(m_ptEnds, pRecord + 8, 16);
  // Moves past the record just copied, so that the next object starts reading behind it.
  ar.Skip(24);
  return TRUE;
}

POINT* CLine::GetBegin(POINT* pPt) {
  *pPt = m_ptEnds[0];
  return pPt;
}

POINT* CLine::GetEnd(POINT* pPt) {
  *pPt = m_ptEnds[1];
  return pPt;
}

// Replaces both ends and the aperture but leaves the net as it was.
void CLine::Set(const POINT& begin, const POINT& end, int nDCode) {
  SetBegin(begin);
  SetEnd(end);
  SetDCode(nDCode);
}
