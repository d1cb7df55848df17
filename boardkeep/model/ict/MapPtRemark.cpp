// CMapPtRemark: legend entries, texts, layout rectangle, property rows and the remark record.
#include "model/ict/MapPtRemark.h"

#include <base/Archive.h>
#include <base/Geometry.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <common/GrowRect.h>
#include <corekit/IMath.h>

#include <algorithm>

#include "res/BoardkeepStrings.h"
#include "model/ict/MapText.h"
#include "model/ModuleObjects.h"
#include "model/PropRow.h"
#include "model/UnitText.h"

// Keeps a legend of map points: entries that pair a sample point with a count, laid out in rows
// and columns from m_ptPos. AddEntry builds the sample and refreshes m_szMaxSymbol, the shared
// measure from which text height, text width and the legend's rectangle are derived. GetRect
// combines it with the longest entry text and the layout values, then turns the result by the
// angle. The property rows edit those layout values. Serialize stores the layout but not the
// entries.
void CMapPtRemark::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == GROUP_NORMAL) FillPropGroup(pGroup, IDS_NORMAL, 6);
  if (nGroup == GROUP_ADVANCED) FillPropGroup(pGroup, IDS_ADVANCED, 3);
}

void CMapPtRemark::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  // The key of each row is its caption.
  auto intRow = [&](UINT nCaption, UINT nFlags, int nValue) {
    const CString sCaption = LoadBoardkeepString(nCaption);
    FillIntRow(pRow, nCaption, sCaption, nFlags, nValue);
  };
  if (nGroup == GROUP_NORMAL) {
    switch (nRow) {
      case 0: intRow(IDS_ROW_HEIGHT, PROP_FLAG_LENGTH, m_nRowHeight); break;
      case 1: intRow(IDS_FONT_HEIGHT, PROP_FLAG_LENGTH, m_nFontHeight); break;
      case 2: intRow(IDS_TEXT_SPACE, PROP_FLAG_LENGTH, m_nTextSpace); break;
      case 3: {
        const CString sCaption = LoadBoardkeepString(IDS_UNIT);
        FillPropRow(pRow, IDS_UNIT, sCaption, PROP_KIND_LIST, 0);
        for (const char* pszName : kUnitNames) pRow->asOptions.Add(pszName);
        pRow->nValue = m_nUnit;
        // The unit can also come from Init or a record unchecked, so the range is tested before it
        // indexes kUnitNames.
        if (m_nUnit >= 0 && m_nUnit < 3) pRow->sValue = kUnitNames[m_nUnit];
        break;
      }
      case 4: intRow(IDS_COLUMN_COUNT, 0, m_nColumns); break;
      case 5: intRow(IDS_COLUMN_WIDTH, PROP_FLAG_LENGTH, m_nColumnWidth); break;
      default: break;
    }
    return;
  }
  if (nGroup != GROUP_ADVANCED) return;
  if (nRow == 0) intRow(IDS_START_X, PROP_FLAG_READONLY | PROP_FLAG_X, m_ptPos.x);
  if (nRow == 1) intRow(IDS_START_Y, PROP_FLAG_READONLY | PROP_FLAG_Y, m_ptPos.y);
  if (nRow == 2) intRow(IDS_ANGLE, 0, m_nAngle);
}

BOOL CMapPtRemark::SetPropValue(int nGroup, int nRow, const PROP_ROW& value) {
  // The angle is the one advanced row that can be set; it goes through SetAngle, so the stored
  // value may differ from the one typed.
  if (nGroup == GROUP_ADVANCED && nRow == 2 && value.nKind == PROP_KIND_INT) {
    SetAngle(value.nValue);
    return TRUE;
  }
  if (nGroup != GROUP_NORMAL) return FALSE;
  if (nRow == 3 && value.nKind == PROP_KIND_LIST) {
    for (int n = 0; n < 3; ++n) {
      if (value.sValue == kUnitNames[n]) m_nUnit = n;
    }
    return TRUE;
  }
  if (value.nKind != PROP_KIND_INT) return FALSE;
  switch (nRow) {
    case 0: m_nRowHeight = value.nValue; return TRUE;
    // At 0 the font height no longer counts in UpdateMaxSymbol, and the tallest symbol alone sets
    // the height.
    case 1: m_nFontHeight = std::max(0, value.nValue); return TRUE;
    case 2: m_nTextSpace = value.nValue; return TRUE;
    case 4:
      // At least one column is needed; a refused value leaves the old count in place.
      if (value.nValue <= 0) return FALSE;
      m_nColumns = value.nValue;
      return TRUE;
    case 5: m_nColumnWidth = value.nValue; return TRUE;
    default: return FALSE;
  }
}

CString* CMapPtRemark::GetTypeName(CString* pName) {
  *pName = "MapPtRemark";
  return pName;
}

// Only the start position is tested, so a legend that merely reaches into the area is not hit.
BOOL CMapPtRemark::IsInRect(const RECT* pArea, BOOL) { return ::PtInRect(pArea, m_ptPos); }

BOOL CMapPtRemark::IsInPolygon(const POINT* pPolygon, int nCount, BOOL) {
  return IMath::PtInPolygon(m_ptPos, pPolygon, nCount) ? TRUE : FALSE;
}

void CMapPtRemark::CopyFrom(IFeature* pSource) {
  auto* pRemark = dynamic_cast<CMapPtRemark*>(pSource);
  // Without the self test, RemoveAllEntries would empty the list that is about to be copied.
  if (pRemark == nullptr || pRemark == this) return;
  RemoveAllEntries();
  CopyHeaderFrom(pRemark);
  for (const ENTRY& entry : pRemark->m_entries) {
    // Both legends share the same samples, so each list needs its own reference to release later.
    entry.pSample->AddRef();
    m_entries.push_back(entry);
  }
  m_szMaxSymbol = pRemark->m_szMaxSymbol;
  m_nRowHeight = pRemark->m_nRowHeight;
  m_nTextSpace = pRemark->m_nTextSpace;
  m_ptPos = pRemark->m_ptPos;
  m_nUnit = pRemark->m_nUnit;
  m_nColumns = pRemark->m_nColumns;
  m_nColumnWidth = pRemark->m_nColumnWidth;
  m_nFontHeight = pRemark->m_nFontHeight;
  m_nAngle = pRemark->m_nAngle;
}

IFeature* CMapPtRemark::Clone() {
  IMapPtRemark* pRemark = GetICreateGraphicObj()->CreateMapPtRemark();
  if (pRemark != nullptr) pRemark->CopyFrom(this);
  return pRemark;
}

// Sets the layout and turns the legend back to 0 degrees; the font height and the entries stay as
// they are.
void CMapPtRemark::Init(const POINT& pos, int nRowHeight, int nTextSpace, int nUnit, int nColumns, int nColumnWidth) {
  m_ptPos = pos;
  m_nRowHeight = nRowHeight;
  m_nTextSpace = nTextSpace;
  m_nUnit = nUnit;
  m_nColumns = nColumns;
  m_nColumnWidth = nColumnWidth;
  m_nAngle = 0;
}

POINT* CMapPtRemark::GetMaxSymbolSize(POINT* pSize) {
  *pSize = {m_szMaxSymbol.cx, m_szMaxSymbol.cy};
  return pSize;
}

void CMapPtRemark::AddEntry(IMapPt* pSource, int nCount) {
  IMapPt* pSample = GetICreateGraphicObj()->CreateMapPt();
  if (pSample == nullptr) return;
  // With a target the symbol's size comes from the probe, so style, colour and size are copied
  // only for a point without one.
  if (pSource->GetTarget() != nullptr) {
    pSample->SetTarget(pSource->GetTarget(), POINT{0, 0}, pSource->GetTargetIndex());
  } else {
    pSample->SetSymbolStyle(pSource->GetSymbolStyle());
    pSample->SetColor(pSource->GetColor());
    pSample->SetSymbolSize(pSource->GetSymbolSize());
  }
  pSample->SetNumber(1);
  // The smallest rectangle that is not empty, so the sample counts as having a tip.
  const RECT rcTip = {0, 0, 1, 1};
  pSample->SetTipRect(&rcTip);
  // No AddRef here: the reference that came with CreateMapPt is the one RemoveAllEntries releases.
  m_entries.push_back({pSample, nCount});
  UpdateMaxSymbol();
}

// Width and height are maximised separately and may come from different samples. The font height
// is a lower limit for the height only: a 30 by 30 symbol with font height 50 gives 30 by 50.
void CMapPtRemark::UpdateMaxSymbol() {
  m_szMaxSymbol = {0, 0};
  for (const ENTRY& entry : m_entries) {
    RECT rc;
    entry.pSample->GetSymbolRect(&rc);
    m_szMaxSymbol.cx = std::max(m_szMaxSymbol.cx, rc.right - rc.left);
    m_szMaxSymbol.cy = std::max(m_szMaxSymbol.cy, rc.bottom - rc.top);
  }
  m_szMaxSymbol.cy = std::max<LONG>(m_szMaxSymbol.cy, m_nFontHeight);
}

void CMapPtRemark::RemoveAllEntries() {
  for (const ENTRY& entry : m_entries) entry.pSample->Release();
  m_entries.clear();
}

// Either output may be null. The sample is lent without AddRef, and the index is not checked, so
// it must be below the entry count.
void CMapPtRemark::GetEntry(int i, IMapPt** ppSample, int* pCount) {
  const ENTRY& entry = m_entries[static_cast<size_t>(i)];
  if (ppSample != nullptr) *ppSample = entry.pSample;
  if (pCount != nullptr) *pCount = entry.nCount;
}

POINT* CMapPtRemark::GetPosition(POINT* pPt) {
  *pPt = m_ptPos;
  return pPt;
}

// Joins name, count and size; a sample without a probe and a count of 5 gives "Untitle(5)". The
// size is added only if the database knows the type and its size is above 0.
CString* CMapPtRemark::GetEntryText(CString* pText, int i) {
  const ENTRY& entry = m_entries[static_cast<size_t>(i)];
  IProbe* pProbe = entry.pSample->GetTarget();
  IProbeDB* pDatabase = CModuleObjects::GetProbeDB();
  CString sText = "Untitle";
  PROBE_TYPE_ENTRY type;
  const bool bType = pProbe != nullptr && pDatabase != nullptr &&
                     pDatabase->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &type);
  if (pProbe != nullptr && pDatabase != nullptr) pDatabase->GetProbeTypeName(&sText, pProbe->GetType(), pProbe->GetTypeIndex());
  CString sCount;
  sCount.Format("(%d)", entry.nCount);
  sText += sCount;
  if (bType && type.nSize > 0) {
    CString sSize;
    sSize.Format("(%s)", static_cast<const char*>(BoardValueToText(type.nSize, m_nUnit, -1, TRUE, TRUE)));
    sText += sSize;
  }
  *pText = sText;
  return pText;
}

// Takes the entry with the most characters as the longest, not the one measured widest. Without a
// DC the width is estimated from the font height: a symbol height of 100 gives font height 80, and
// 10 characters give 339. With symbol width 100 and text space 20 the result is 100 + 40 + 339 =
// 479.
int CMapPtRemark::GetTextWidth(CDC* pDC) {
  CString sLongest;
  for (int i = 0; i < GetEntryCount(); ++i) {
    CString sText;
    GetEntryText(&sText, i);
    if (sText.GetLength() > sLongest.GetLength()) sLongest = sText;
  }
  const int nFontHeight = static_cast<int>(m_szMaxSymbol.cy * 0.8);
  int nWidth = 0;
  if (pDC != nullptr) {
    nWidth = MeasureArialText(pDC, nFontHeight, sLongest).cx;
  } else {
    nWidth = static_cast<int>(sLongest.GetLength() * static_cast<double>(nFontHeight) * 0.4238);
  }
  return m_szMaxSymbol.cx + 2 * m_nTextSpace + nWidth;
}

RECT* CMapPtRemark::GetRect(RECT* pRect, ILayer*) {
  const int n = GetEntryCount();
  const int c = LayoutColumns();
  int nRows = 1;
  int nPerRow = n;
  if (n >= c) {
    // Rounds up so that a partly filled row counts: 7 entries in 3 columns give 9 / 3 = 3 rows.
    // Fewer entries than columns stay in one row, only as wide as they need.
    nRows = (n + c - 1) / c;
    nPerRow = c;
  }
  int64_t nHeight = int64_t{m_nRowHeight} * (nRows - 1);
  // A row height of 0 stacks the rows at the height of the largest symbol. With a single row the
  // product is 0 either way.
  if (nHeight == 0) nHeight = int64_t{m_szMaxSymbol.cy} * (nRows - 1);
  const int nTextWidth = GetTextWidth(nullptr);
  const int nColumnWidth = m_nColumnWidth > 0 ? m_nColumnWidth : nTextWidth;
  // One text space is taken off again, since GetTextWidth counts two. A text width of 479, space
  // 20 and three columns of 500 give 479 - 20 + 1000 = 1459. The 64-bit sum cannot overflow before
  // SatLong narrows it.
  const int64_t nWidth = int64_t{nTextWidth} - m_nTextSpace + int64_t{std::max(nPerRow - 1, 0)} * nColumnWidth;
  POINT corner = {SatLong(nWidth), SatLong(-nHeight - m_szMaxSymbol.cy)};
  // The start is the centre of rotation, so only the opposite corner has to turn. It can land on
  // any side of the start, which is why the sides are sorted with min and max below.
  if (m_nAngle != 0) IMath::Rotate(&corner, static_cast<double>(m_nAngle));
  // A legend at one end of the range reaches up to that end.
  const POINT ptFar = MovedPoint(m_ptPos, corner.x, corner.y);
  *pRect = {std::min(m_ptPos.x, ptFar.x), std::min(m_ptPos.y, ptFar.y), std::max(m_ptPos.x, ptFar.x),
            std::max(m_ptPos.y, ptFar.y)};
  return pRect;
}

// The remainder of a negative angle is negative in C++, so 360 is added before rounding down to a
// quarter turn: -45 becomes 315 and then 270, and 450 becomes 90.
void CMapPtRemark::SetAngle(int nAngle) {
  nAngle %= 360;
  if (nAngle < 0) nAngle += 360;
  m_nAngle = nAngle / 90 * 90;
}

BOOL CMapPtRemark::Serialize(CArchive& ar, UINT nVersion) {
  if (ar.IsStoring()) {
    ar << m_nRowHeight << m_nTextSpace << m_ptPos << m_nUnit << m_nColumns << m_nColumnWidth << m_nFontHeight << m_nAngle;
    return TRUE;
  }
  ar >> m_nRowHeight >> m_nTextSpace >> m_ptPos >> m_nUnit >> m_nColumns >> m_nColumnWidth;
  // Version 1 records have neither value and version 2 lacks the angle; zeros replace whatever the
  // legend held before.
  m_nFontHeight = 0;
  m_nAngle = 0;
  if (nVersion >= 2) ar >> m_nFontHeight;
  if (nVersion >= 3) ar >> m_nAngle;
  return TRUE;
}
