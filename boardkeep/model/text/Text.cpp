// CText: a stroked text on a graphic layer.
#include "model/text/Text.h"
#include "model/SaturatedRect.h"

#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IVectorFont.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <vector>

#include "res/BoardkeepStrings.h"
#include "model/ModuleObjects.h"
#include "model/PropRow.h"
#include "model/text/TextStroker.h"
#include "model/PenUp.h"

namespace {

// Group numbers as the property view passes them. They run from 0 without a gap, to match the
// count of 3 that GetPropGroupCount reports.
enum { TEXT_GROUP_NORMAL = 0, TEXT_GROUP_FONT = 1, TEXT_GROUP_ADVANCED = 2 };

// FitToRect lays the text out at this height first and scales it from there.
constexpr int kFitHeight = 100000;
// The weight that goes with kFitHeight: 100000 * kWeightPerHeight cut to a whole number. The trial
// layout thus has the same proportions as the final one.
constexpr int kFitWeight = 6666;
constexpr double kWeightPerHeight = 0.06666666666666667;

}  // namespace

// The row counts given here must agree with the cases in FillNormalRow and FillFontRow and with
// the single colour row. A group outside 0 to 2 leaves *pGroup as it was.
void CText::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == TEXT_GROUP_NORMAL) FillPropGroup(pGroup, IDS_NORMAL, 5);
  if (nGroup == TEXT_GROUP_FONT) FillPropGroup(pGroup, IDS_FONT, 5);
  if (nGroup == TEXT_GROUP_ADVANCED) FillPropGroup(pGroup, IDS_ADVANCED, 1);
}

void CText::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup == TEXT_GROUP_NORMAL) FillNormalRow(nRow, pRow);
  if (nGroup == TEXT_GROUP_FONT) FillFontRow(nRow, pRow);
  if (nGroup == TEXT_GROUP_ADVANCED && nRow == 0) {
    FillPropRow(pRow, IDS_COLOR, "Text Color", PROP_KIND_COLOR, 0);
    pRow->crValue = m_crColor;
  }
}

// The content row is the one row here without the read-only flag, in step with SetPropValue, which
// accepts no other row of this group.
void CText::FillNormalRow(int nRow, PROP_ROW* pRow) {
  switch (nRow) {
    case 0: FillTextRow(pRow, IDS_TEXT, "Text Content", 0, m_attr.sText); break;
    case 1: FillIntRow(pRow, IDS_START_X, "Text Location", PROP_FLAG_READONLY | PROP_FLAG_X, m_attr.x); break;
    case 2: FillIntRow(pRow, IDS_START_Y, "Text Location", PROP_FLAG_READONLY | PROP_FLAG_Y, m_attr.y); break;
    case 3: FillIntRow(pRow, IDS_ANGLE, "Text angle", PROP_FLAG_READONLY, m_attr.nAngle); break;
    case 4: FillTextRow(pRow, IDS_MIRROR, "Text mirror", PROP_FLAG_READONLY, m_attr.byMirror ? "True" : "False"); break;
    default: break;
  }
}

void CText::FillFontRow(int nRow, PROP_ROW* pRow) {
  const UINT nLength = PROP_FLAG_READONLY | PROP_FLAG_LENGTH;
  switch (nRow) {
    case 0: {
      CString sName;
      IVectorFont* pFonts = CModuleObjects::GetVectorFont();
      // Without a registered font set the name stays empty and the row is still filled.
      if (pFonts != nullptr) pFonts->GetFontName(&sName, m_attr.nFont);
      FillTextRow(pRow, IDS_FONT, "Text Font", PROP_FLAG_READONLY, sName);
      break;
    }
    case 1: FillIntRow(pRow, IDS_HEIGHT, "Font Height", nLength, m_attr.nHeight); break;
    case 2: FillIntRow(pRow, IDS_WEIGHT, "Font Weight", nLength, m_attr.nWeight); break;
    case 3:
      FillIntRow(pRow, IDS_ROW_SPACE, "", nLength, m_attr.nRowSpace);
      // These two rows are filled with an empty key and take their caption as key, so the copy has
      // to follow FillIntRow.
      pRow->sKey = pRow->sCaption;
      break;
    case 4:
      FillIntRow(pRow, IDS_TEXT_SPACE, "", nLength, m_attr.nTextSpace);
      pRow->sKey = pRow->sCaption;
      break;
    default: break;
  }
}

// A value is taken only when group, row and kind all fit. Anything else returns FALSE and changes
// nothing.
BOOL CText::SetPropValue(int nGroup, int nRow, const PROP_ROW& value) {
  if (nGroup == TEXT_GROUP_NORMAL && nRow == 0 && value.nKind == PROP_KIND_TEXT) {
    m_attr.sText = value.sValue;
    return TRUE;
  }
  if (nGroup == TEXT_GROUP_ADVANCED && nRow == 0 && value.nKind == PROP_KIND_COLOR) {
    m_crColor = value.crValue;
    return TRUE;
  }
  return FALSE;
}

CString* CText::GetTypeName(CString* pName) {
  *pName = "Text";
  return pName;
}

BOOL CText::IsInRect(const RECT* pArea, BOOL) {
  RECT rc;
  GetRectByDCode(&rc, nullptr);
  return IMath::RectInRect(pArea, &rc);
}

// The upright box is tested, not the strokes, so a slanted text can be refused although its
// strokes would fit.
BOOL CText::IsInPolygon(const POINT* pPolygon, int nCount, BOOL) {
  RECT rc;
  GetRectByDCode(&rc, nullptr);
  return IMath::RectInPolygon(rc, pPolygon, nCount);
}

// Another kind of feature is ignored, and so is the text itself as source.
void CText::CopyFrom(IFeature* pSource) {
  auto* pText = dynamic_cast<CText*>(pSource);
  if (pText == nullptr || pText == this) return;
  CopyGraphicFrom(pText);
  m_attr = pText->m_attr;
  m_crColor = pText->m_crColor;
}

IFeature* CText::Clone() {
  IText* pClone = GetICreateGraphicObj()->CreateText();
  if (pClone != nullptr) pClone->CopyFrom(this);
  return pClone;
}

RECT* CText::GetRectByDCode(RECT* pRect, IDCodeManager*) {
  int nCount = 0;
  // The first call, without a buffer, only counts; the second fills a buffer of that size and
  // reports how many points it wrote.
  GetStrokes(&m_attr, nullptr, &nCount);
  std::vector<POINT> points(static_cast<size_t>(nCount));
  if (nCount > 0) GetStrokes(&m_attr, points.data(), &nCount);
  points.resize(static_cast<size_t>(std::max(nCount, 0)));
  bool bAny = false;
  for (const POINT& p : points) {
    // Pen-up pairs are separators and not positions; counted in, they would stretch the box.
    if (IsPenUp(p)) continue;
    // The caller's rectangle holds nothing usable on entry, so the first real point starts it.
    if (!bAny) *pRect = RECT{p.x, p.y, p.x, p.y};
    IMath::RectOrPt(pRect, &p);
    bAny = true;
  }
  // A text without strokes, such as an empty one or one without a font set, still gets a small box
  // about its position.
  if (!bAny) {
    *pRect = SaturatedRect(POINT{m_attr.x, m_attr.y}, 1);
    return pRect;
  }
  // Half the pen width on each side; a weight of 15 adds 7.
  const LONG h = m_attr.nWeight >> 1;
  *pRect = SaturatedRect(static_cast<double>(pRect->left) - h, static_cast<double>(pRect->top) - h,
                         static_cast<double>(pRect->right) + h, static_cast<double>(pRect->bottom) + h);
  return pRect;
}

BOOL CText::Serialize(CArchive& ar, int nVersion) {
  if (!ar.IsStoring()) {
    Load(ar, nVersion);
    return TRUE;
  }
  // The order of the fields is the version 6 layout and must match what Load reads for that
  // version. nVersion plays no part in storing.
  ar << m_attr.sText << POINT{m_attr.x, m_attr.y} << m_attr.nFont << m_attr.nHeight << m_attr.nWeight
     << m_attr.nAngle << m_attr.byMirror << m_attr.byHorzAlign << m_attr.byVertAlign << m_crColor
     << m_attr.nRowSpace << m_attr.nTextSpace;
  return TRUE;
}

// Reads each version's layout: the mirror came with version 3, the alignments with 4, the colour
// with 5 and the spacings with 6.
void CText::Load(CArchive& ar, int nVersion) {
  POINT pt;
  ar >> m_attr.sText >> pt >> m_attr.nFont >> m_attr.nHeight >> m_attr.nWeight >> m_attr.nAngle;
  m_attr.x = pt.x;
  m_attr.y = pt.y;
  m_attr.byMirror = 0;
  if (nVersion == 0) {
    // Version 0 has two bytes here that are read only to keep the following record in step.
    BYTE bySkipped[2];
    ar >> bySkipped[0] >> bySkipped[1];
  } else if (nVersion >= 3) {
    ar >> m_attr.byMirror;
  }
  m_attr.byHorzAlign = 0;
  m_attr.byVertAlign = 0;
  if (nVersion >= 4) ar >> m_attr.byHorzAlign >> m_attr.byVertAlign;
  if (nVersion >= 5) ar >> m_crColor;
  if (nVersion >= 6) {
    ar >> m_attr.nRowSpace >> m_attr.nTextSpace;
  } else {
    // The same default as in Set: a height of 250 gives a space of 25.
    m_attr.nTextSpace = m_attr.nHeight / 10;
  }
  // The first layouts kept the position at the top of the characters.
  if (nVersion < 2) m_attr.y = SatSub(m_attr.y, m_attr.nHeight);
}

void CText::FitToRect(const CString& sText, const RECT* pBox, int nAngle, int nFont, BOOL bMirror) {
  // Brings the angle into 0 to 359, so -90 becomes 270. An angle that is no quarter turn, such as
  // 45, is laid out level.
  int nTurn = nAngle % 360;
  if (nTurn < 0) nTurn += 360;
  if (nTurn % 90 != 0) nTurn = 0;
  const POINT origin = {0, 0};
  // The trial is unturned, unmirrored and centred on the origin; only its measured size is used.
  Set(sText, &origin, kFitHeight, kFitWeight, 0, nFont, 0, 1, 1);
  RECT rc;
  GetRectByDCode(&rc, nullptr);
  const double w = rc.right - rc.left;
  const double h = rc.bottom - rc.top;
  // Guards the divisions below.
  if (w == 0.0 || h == 0.0) return;
  const double fBoxWidth = pBox->right - pBox->left;
  const double fBoxHeight = pBox->bottom - pBox->top;
  const bool bUpright = nTurn == 90 || nTurn == 270;
  // At a quarter turn the text's width runs along the box's height. With w = 400000, h = 100000
  // and a box of 25000 by 200000 the scale is min(0.25, 0.5) = 0.25, which gives height 25000 and
  // weight 1666.
  const double fScale = bUpright ? std::min(fBoxWidth / h, fBoxHeight / w) : std::min(fBoxWidth / w, fBoxHeight / h);
  const int nHeight = TruncTo<int>(fScale * kFitHeight);
  if (nHeight < 1) return;
  Set(sText, &origin, nHeight, static_cast<int>(nHeight * kWeightPerHeight), nTurn, nFont, bMirror ? 1 : 0, 1, 1);
  // The text is measured again at its final size and angle, still at the origin, so the distance
  // between the two centres is the position it needs.
  GetRectByDCode(&rc, nullptr);
  m_attr.x = SatSub(Midpoint(pBox->left, pBox->right), Midpoint(rc.left, rc.right));
  m_attr.y = SatSub(Midpoint(pBox->top, pBox->bottom), Midpoint(rc.top, rc.bottom));
}

// Also resets both spacings; a caller that wants others has to set them afterwards through
// SetAttr. The colour is kept.
void CText::Set(const CString& sText, const POINT* pPosition, int nHeight, int nWeight, int nAngle, int nFont,
                BYTE byMirror, BYTE byHorzAlign, BYTE byVertAlign) {
  m_attr.sText = sText;
  m_attr.x = pPosition->x;
  m_attr.y = pPosition->y;
  m_attr.nHeight = nHeight;
  m_attr.nWeight = nWeight;
  m_attr.nAngle = nAngle;
  m_attr.nFont = nFont;
  m_attr.byMirror = byMirror;
  m_attr.byHorzAlign = byHorzAlign;
  m_attr.byVertAlign = byVertAlign;
  m_attr.nRowSpace = 0;
  m_attr.nTextSpace = nHeight / 10;
}

CString* CText::GetText(CString* pText) {
  *pText = m_attr.sText;
  return pText;
}

// Strokes the attributes passed in, not the text's own, so a caller can measure or draw a variant
// without changing the text.
void CText::GetStrokes(const TEXT_ATTR* pAttr, POINT* pBuffer, int* pCount) {
  CTextStroker::Stroke(CModuleObjects::GetVectorFont(), *pAttr, pBuffer, pCount);
}
