// CMillZBrushRemark: the depth legend with its record, rows and extent.
#include "model/features/MillZBrushRemark.h"

#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IMillLayer.h>
#include <common/GrowRect.h>
#include <corekit/IMath.h>

#include <algorithm>

#include "res/BoardkeepStrings.h"
#include "model/features/FeatureArea.h"
#include "model/PropRow.h"
#include "model/UnitText.h"

namespace {

// Describes the depth legend to the property grid, computes its extent and reads and writes its
// record. The legend keeps only its layout; the number of entries is asked from the mill layer
// each time GetRect runs, so the extent follows the layer's depths. Area tests use the anchor
// position and not the extent. The column count is held at 1 or more by its setter, the property
// row and the loader, because GetRect divides by it.
constexpr int kUnitCount = 3;

// Rows whose key is their caption in the current language.
void FillCaptionKeyRow(PROP_ROW* pRow, UINT nCaption, UINT nFlags, int nValue) {
  FillIntRow(pRow, nCaption, "", nFlags, nValue);
  // The key is taken from the caption that FillIntRow has just filled in, so this must follow that
  // call.
  pRow->sKey = pRow->sCaption;
}

}  // namespace

void CMillZBrushRemark::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  // The counts 7 and 3 must match the rows that GetPropRow fills.
  if (nGroup == GROUP_NORMAL) FillPropGroup(pGroup, IDS_NORMAL, 7);
  if (nGroup == GROUP_ADVANCED) FillPropGroup(pGroup, IDS_ADVANCED, 3);
}

void CMillZBrushRemark::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup == GROUP_NORMAL) {
    switch (nRow) {
      case 0: FillCaptionKeyRow(pRow, IDS_ROW_HEIGHT, PROP_FLAG_LENGTH, m_nRowHeight); break;
      case 1: FillCaptionKeyRow(pRow, IDS_PANE_LENGTH, PROP_FLAG_LENGTH, m_nPaneLength); break;
      case 2: FillCaptionKeyRow(pRow, IDS_PANE_HEIGHT, PROP_FLAG_LENGTH, m_nPaneHeight); break;
      case 3: FillCaptionKeyRow(pRow, IDS_TEXT_SPACE, PROP_FLAG_LENGTH, m_nTextSpace); break;
      case 4:
        FillPropRow(pRow, IDS_UNIT, "", PROP_KIND_LIST, PROP_FLAG_READONLY);
        pRow->sKey = pRow->sCaption;
        for (const char* pszUnit : kUnitNames) pRow->asOptions.Add(pszUnit);
        // A loaded or set unit can lie outside the list. The check keeps the index valid and shows
        // an empty value instead.
        pRow->sValue = (m_nUnit >= 0 && m_nUnit < kUnitCount) ? kUnitNames[m_nUnit] : "";
        break;
      case 5: FillCaptionKeyRow(pRow, IDS_COLUMN_COUNT, 0, m_nColumnCount); break;
      case 6: FillCaptionKeyRow(pRow, IDS_COLUMN_WIDTH, PROP_FLAG_LENGTH, m_nColumnWidth); break;
      default: break;
    }
    return;
  }
  if (nGroup != GROUP_ADVANCED) return;
  if (nRow == 0) FillCaptionKeyRow(pRow, IDS_START_X, PROP_FLAG_READONLY | PROP_FLAG_X, m_ptPosition.x);
  if (nRow == 1) FillCaptionKeyRow(pRow, IDS_START_Y, PROP_FLAG_READONLY | PROP_FLAG_Y, m_ptPosition.y);
  if (nRow == 2) FillCaptionKeyRow(pRow, IDS_ANGLE, 0, m_nAngle);
}

BOOL CMillZBrushRemark::SetPropValue(int nGroup, int nRow, const PROP_ROW& value) {
  // The unit row carries a list value, so it is handled before the test that admits only integers.
  if (nGroup == GROUP_NORMAL && nRow == 4) {
    if (value.nKind != PROP_KIND_LIST) return FALSE;
    for (int i = 0; i < kUnitCount; ++i) {
      // The chosen text is turned back into its index, the form in which the unit is stored.
      if (value.sValue == kUnitNames[i]) m_nUnit = i;
    }
    return TRUE;
  }
  if (value.nKind != PROP_KIND_INT) return FALSE;
  const int n = value.nValue;
  if (nGroup == GROUP_ADVANCED) {
    if (nRow != 2) return FALSE;
    // Goes through SetAngle so that typed angles also snap to quarter turns: 100 becomes 90.
    SetAngle(n);
    return TRUE;
  }
  if (nGroup != GROUP_NORMAL) return FALSE;
  switch (nRow) {
    case 0: m_nRowHeight = n; return TRUE;
    case 1: m_nPaneLength = n; return TRUE;
    case 2: m_nPaneHeight = n; return TRUE;
    case 3: m_nTextSpace = n; return TRUE;
    case 5:
      // A count of 0 or less is refused here, while SetColumnCount would raise it to 1.
      if (n <= 0) return FALSE;
      m_nColumnCount = n;
      return TRUE;
    case 6: m_nColumnWidth = n; return TRUE;
    default: return FALSE;
  }
}

CString* CMillZBrushRemark::GetTypeName(CString* pName) {
  *pName = "MillZBrushRemark";
  return pName;
}

RECT* CMillZBrushRemark::GetRect(RECT* pRect, ILayer* pOwner) {
  int nDepths = 0;
  // Without a mill layer the depth count stays 0, which still yields one row and the width of one
  // column.
  if (auto* pLayer = dynamic_cast<IMillLayer*>(pOwner)) {
    CArray<int, int> aZ;
    pLayer->ResetZTable(aZ);
    nDepths = static_cast<int>(aZ.GetSize());
  }
  // Guards the division below even if the member were below 1.
  const int nColumnCount = std::max(1, m_nColumnCount);
  int nRows = 1;
  int nColumns = nDepths;
  // Once the depths fill a row, the column count is the limit and the rows are rounded up. With 7
  // depths and 3 columns there are 7 / 3 + 1 = 3 rows of 3 columns. With 2 depths and 3 columns
  // there is one row of 2.
  if (nDepths >= nColumnCount) {
    nRows = nDepths / nColumnCount + (nDepths % nColumnCount != 0 ? 1 : 0);
    nColumns = nColumnCount;
  }
  // One column holds a pane and its depth text; further columns start a column step apart.
  const int64_t nColumnSpan = int64_t{m_nPaneLength} + 5 * int64_t{m_nPaneHeight} + m_nTextSpace;
  // A set column width is the step between columns; otherwise it is derived from pane and text
  // sizes. Defaults give a span of 2000 + 5 * 2000 + 1000 = 13000 and a step of 2000 + 6 * 2000 +
  // 2 * 1000 = 16000. The sums use 64 bits because 32-bit sizes could overflow.
  const int64_t nStep =
      m_nColumnWidth >= 1 ? m_nColumnWidth : int64_t{m_nPaneLength} + 6 * int64_t{m_nPaneHeight} + 2 * int64_t{m_nTextSpace};
  // The last column adds its span, not a full step: three columns with the defaults measure 2 *
  // 16000 + 13000 = 45000.
  const int64_t nWidth = nColumns < 2 ? nColumnSpan : (nColumns - 1) * nStep + nColumnSpan;
  int64_t nHeight = int64_t{nRows} * m_nRowHeight;
  if (nHeight == 0) nHeight = m_nRowHeight;
  // The table grows to the right and toward smaller y from its position, hence the negative
  // height. Three default rows give the vector (45000, -12000).
  POINT vec = {SatLong(nWidth), SatLong(-nHeight)};
  // Only the diagonal is turned. After a quarter turn it may point in any direction, so the
  // rectangle below is sorted with min and max. This works because angles set through SetAngle are
  // multiples of 90.
  if (m_nAngle != 0) IMath::Rotate(&vec, static_cast<double>(m_nAngle));
  // A legend at one end of the range reaches up to that end.
  const POINT ptFar = MovedPoint(m_ptPosition, vec.x, vec.y);
  *pRect = RECT{std::min(m_ptPosition.x, ptFar.x), std::min(m_ptPosition.y, ptFar.y),
                std::max(m_ptPosition.x, ptFar.x), std::max(m_ptPosition.y, ptFar.y)};
  return pRect;
}

// One point is either inside or outside, so the whole-or-partly flag has no effect.
BOOL CMillZBrushRemark::IsInRect(const RECT* pArea, BOOL) { return PointsInRect(&m_ptPosition, 1, pArea, FALSE); }

BOOL CMillZBrushRemark::IsInPolygon(const POINT* pPolygon, int nCount, BOOL) {
  return PointsInPolygon(&m_ptPosition, 1, pPolygon, nCount, FALSE);
}

// Another type, null or the object itself is ignored. Each layout member has to be listed here,
// since Clone depends on it.
void CMillZBrushRemark::CopyFrom(IFeature* pSource) {
  auto* pRemark = dynamic_cast<CMillZBrushRemark*>(pSource);
  if (pRemark == nullptr || pRemark == this) return;
  CopyHeaderFrom(pRemark);
  m_nPaneLength = pRemark->m_nPaneLength;
  m_nPaneHeight = pRemark->m_nPaneHeight;
  m_nRowHeight = pRemark->m_nRowHeight;
  m_nTextSpace = pRemark->m_nTextSpace;
  m_ptPosition = pRemark->m_ptPosition;
  m_nUnit = pRemark->m_nUnit;
  m_nColumnCount = pRemark->m_nColumnCount;
  m_nColumnWidth = pRemark->m_nColumnWidth;
  m_nAngle = pRemark->m_nAngle;
}

IFeature* CMillZBrushRemark::Clone() {
  IMillZBrushRemark* pClone = GetICreateGraphicObj()->CreateMillZBrushRemark();
  if (pClone != nullptr) pClone->CopyFrom(this);
  return pClone;
}

// Both pointers are dereferenced unchecked and must not be null. The count passes through
// SetColumnCount for its lower limit, and the angle returns to 0.
void CMillZBrushRemark::Set(const POINT* pPosition, int nRowHeight, const POINT* pPaneSize, int nTextSpace, int nUnit,
                            int nColumnCount, int nColumnWidth) {
  m_ptPosition = *pPosition;
  m_nRowHeight = nRowHeight;
  m_nPaneLength = pPaneSize->x;
  m_nPaneHeight = pPaneSize->y;
  m_nTextSpace = nTextSpace;
  m_nUnit = nUnit;
  SetColumnCount(nColumnCount);
  m_nColumnWidth = nColumnWidth;
  m_nAngle = 0;
}

void CMillZBrushRemark::SetPaneSize(int nLength, int nHeight) {
  m_nPaneLength = nLength;
  m_nPaneHeight = nHeight;
}

POINT* CMillZBrushRemark::GetPaneSize(POINT* pSize) {
  *pSize = POINT{m_nPaneLength, m_nPaneHeight};
  return pSize;
}

POINT* CMillZBrushRemark::GetPosition(POINT* pPt) {
  *pPt = m_ptPosition;
  return pPt;
}

void CMillZBrushRemark::SetAngle(int nDegrees) {
  // The remainder keeps the sign of its operand, so negative angles are lifted by a full turn.
  // Then n is rounded down to a quarter turn: -30 becomes 330 and then 270, and 450 becomes 90.
  int n = nDegrees % 360;
  if (n < 0) n += 360;
  m_nAngle = n / 90 * 90;
}

BOOL CMillZBrushRemark::Serialize(CArchive& ar, int nVersion) {
  if (ar.IsStoring()) {
    ar << m_nPaneLength << m_nPaneHeight << m_nRowHeight << m_nTextSpace << m_ptPosition << m_nUnit
       << m_nColumnCount << m_nColumnWidth << m_nAngle;
    return TRUE;
  }
  ar >> m_nPaneLength >> m_nPaneHeight >> m_nRowHeight >> m_nTextSpace >> m_ptPosition >> m_nUnit >> m_nColumnCount;
  // The table divides by its column count: a damaged count must not reach it.
  if (m_nColumnCount < 1) m_nColumnCount = 1;
  // Records of version 0 end before these two fields and version 1 before the angle, so both are
  // cleared first. A width of 0 makes GetRect derive the step.
  m_nColumnWidth = 0;
  m_nAngle = 0;
  if (nVersion >= 1) ar >> m_nColumnWidth;
  if (nVersion >= 2) ar >> m_nAngle;
  return TRUE;
}
